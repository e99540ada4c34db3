// Laying a batch of text blocks out on a worker thread. Choosing a
// paragraph's breaks needs nothing of the run (layout/text_block.h), but
// setting a justified block depends on the run-wide side from which its
// lines are widened, which only the blocks before tell: so a worker plans
// every block of the batch first, then sets each block from the side the
// run will be on, which the batch before tells (layout/batch_sides.h), for
// the reading thread to append in its turn (layout/batch_hand_back.h).
// When that side is not known yet once the batch is planned, the worker
// waits for it if the batch before is planned too (it is then being set,
// or waits in the same way); else it sets the batch from the left
// meanwhile, which tells the side the batch leaves whichever side it
// begins on, and sets it once more only when the left turns out to be the
// wrong side.
#pragma once

#include <cstddef>
#include <exception>
#include <ostream>
#include <vector>

#include "language/shared_word_breaks.h"
#include "layout/layout_scratch.h"
#include "layout/layout_state.h"
#include "layout/paragraph_plan.h"
#include "layout/text_block_batch.h"
#include "layout/worker_pool.h"
#include "toolkit/console.h"

namespace orvex {

// What one thread lays batches out with: a layout state of its own (its
// break cache), its working memory and the plans of a batch's blocks, used
// again from batch to batch.
class BatchLayout : public PoolRunner {
 public:
  // With `shared` (not null), its break cache reads the words the run's
  // threads share, and offers those it learns (SharedWordBreaks); `shared`
  // must outlive it.
  explicit BatchLayout(SharedWordBreaks* shared = nullptr) : shared_(shared) {}

  // Plans every block of `batch` (a TextBlockBatch), then sets them in
  // order into `out`, each from the side the blocks before leave, the first
  // from the side the batch begins on (BatchSides::awaitStart), and passes
  // on the side the last leaves (BatchSides::pass) as soon as that is
  // known. Records what laying a block out printed, pauses and all, in its
  // `laid` entry. When a block throws, the blocks before it are laid out
  // (`laidOut`) and `error` holds the exception; a side is passed on all
  // the same.
  void run(PoolJob& batch) override;

 private:
  // Drops what was laid out of `batch` when the queue ends.
  void giveUp(TextBlockBatch& batch);
  // Plans the blocks into plans_; returns how many were planned before
  // one threw, into `error`.
  std::size_t planBlocks(TextBlockBatch& batch, std::exception_ptr& error);
  // Sets the first `planned` blocks anew from side `fromRight`, what
  // throws into `error`; returns the side they leave.
  bool setAll(TextBlockBatch& batch, std::size_t planned, bool fromRight,
              std::exception_ptr& error);
  void setBlocks(TextBlockBatch& batch, std::size_t planned);

  SharedWordBreaks* shared_;
  LayoutState layout_;
  LayoutScratch scratch_;
  std::vector<ParagraphPlan> plans_;  // one per block of the batch, kept
  // For blocks without messages: prints nothing.
  std::ostream nowhere_{nullptr};
  Console quiet_{nowhere_};
};

}  // namespace orvex
