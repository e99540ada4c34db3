// Laying a batch of text blocks out on a worker thread. Choosing a
// paragraph's breaks needs nothing of the run (layout/text_block.h), but
// setting a justified block depends on the run-wide side from which its
// lines are widened, which only the blocks before tell: so a worker plans
// every block of the batch first, then sets each block once, from the side
// the run will be on, which the batch before tells (layout/batch_sides.h),
// for the reading thread to append in its turn (layout/batch_hand_back.h).
// When that side is not known yet once the batch is planned, the worker
// leaves it, planned, and takes the next job: the thread that sets the
// batch before sets it too, as soon as it holds the side.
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
// break cache) and its working memory, used again from batch to batch.
class BatchLayout : public PoolRunner {
 public:
  // With `shared` (not null), its break cache reads the words the run's
  // threads share, and offers those it learns (SharedWordBreaks); `shared`
  // must outlive it.
  explicit BatchLayout(SharedWordBreaks* shared = nullptr) : shared_(shared) {}

  // Plans every block of `batch` (a TextBlockBatch) into its plans, then,
  // when the side it begins on is known (BatchSides::planned), sets them in
  // order into its `out`, each from the side the blocks before leave, and
  // passes on the side the last leaves (BatchSides::pass); then sets in
  // the same way each batch after it that was left planned, and completes
  // each batch it set (WorkerPool::complete). Records what laying a block
  // out printed, pauses and all, in its `laid` entry. When a block throws,
  // the blocks before it are laid out (`laidOut`) and `error` holds the
  // exception; a side is passed on all the same.
  void run(PoolJob& batch) override;

 private:
  // Plans the blocks into plans_, up to one that throws, into the batch's
  // `error`.
  void planBlocks(TextBlockBatch& batch);
  // Sets the planned blocks of `batch`, planned into plans_ and knowing
  // its side, then those of every batch after it left planned, each with
  // its own plans; completes each.
  void setInTurn(TextBlockBatch& batch);
  // Sets the planned blocks with `plans` from side `fromRight`, what
  // throws into `error`; returns the side they leave. Clears the plans.
  bool setAll(TextBlockBatch& batch, std::vector<ParagraphPlan>& plans, bool fromRight,
              std::exception_ptr& error);
  void setBlocks(TextBlockBatch& batch, const std::vector<ParagraphPlan>& plans);

  SharedWordBreaks* shared_;
  LayoutState layout_;
  LayoutScratch scratch_;
  std::vector<ParagraphPlan> plans_;  // for the blocks of a batch, kept
  // For blocks without messages: prints nothing.
  std::ostream nowhere_{nullptr};
  Console quiet_{nowhere_};
};

}  // namespace orvex
