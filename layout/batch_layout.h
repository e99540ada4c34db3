// Laying a batch of text blocks out on a worker thread. Choosing a
// paragraph's breaks needs nothing of the run (layout/text_block.h), but
// setting a justified block depends on the run-wide side from which its
// lines are widened, which only the blocks before tell: so a worker sets
// each justified block from either side, keeping both texts and the side
// each leaves, for the reading thread to pick from in its turn
// (layout/batch_hand_back.h).
#pragma once

#include <ostream>

#include "layout/layout_scratch.h"
#include "layout/layout_state.h"
#include "layout/paragraph_plan.h"
#include "layout/text_block_batch.h"
#include "layout/worker_pool.h"
#include "toolkit/console.h"

namespace orvex {

// What one thread lays batches out with: a layout state of its own (its
// break cache), its working memory and a plan, used again from batch to
// batch.
class BatchLayout : public PoolRunner {
 public:
  // Plans and sets every block of `batch` (a TextBlockBatch) in order,
  // from the left side into `out[0]` and, for a justified block, from the
  // right into `out[1]`; the text of a block that justifies nothing is
  // `out[0]`'s alone. Records what planning a block printed, pauses and
  // all, in its `laid` entry. When a block throws, the blocks before it
  // are laid out (`laidOut`) and `error` holds the exception.
  void run(PoolJob& batch) override;

 private:
  void layOutBlocks(TextBlockBatch& batch);

  LayoutState layout_;
  LayoutScratch scratch_;
  ParagraphPlan plan_;
  // For blocks without messages: prints nothing.
  std::ostream nowhere_{nullptr};
  Console quiet_{nowhere_};
};

}  // namespace orvex
