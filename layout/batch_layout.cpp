#include "layout/batch_layout.h"

#include <exception>

#include "layout/text_block.h"

namespace orvex {

void BatchLayout::run(PoolJob& job) {
  TextBlockBatch& batch = static_cast<TextBlockBatch&>(job);
  std::size_t planned = planBlocks(batch);
  std::optional<bool> start = BatchSides::awaitStart(batch);
  if (!start) {
    // The queue ends: nothing of the batch is used.
    batch.laidOut = 0;
    return;
  }
  bool side = *start;
  try {
    side = setBlocks(batch, planned, side);
  } catch (...) {
    batch.error = std::current_exception();
  }
  BatchSides::pass(batch, side);
}

std::size_t BatchLayout::planBlocks(TextBlockBatch& batch) {
  std::size_t k = 0;
  try {
    if (plans_.size() < batch.blocks.size()) plans_.resize(batch.blocks.size());
    batch.laid.resize(batch.blocks.size());
    for (; k < batch.blocks.size(); ++k) {
      planTextBlock(*batch.blocks[k].format, batch.words(k), batch.styleTab,
                    layout_.wordBreaks, scratch_.optimal.planning, plans_[k]);
    }
  } catch (...) {
    batch.error = std::current_exception();
  }
  return k;
}

bool BatchLayout::setBlocks(TextBlockBatch& batch, std::size_t planned, bool fromRight) {
  layout_.justifyFromRight = fromRight;
  for (std::size_t k = 0; k < planned; ++k) {
    const TextBlockFormat& format = *batch.blocks[k].format;
    ParagraphPlan& plan = plans_[k];
    TextBlockBatch::Laid& laid = batch.laid[k];
    if (!plan.messages.empty()) {
      RecordingConsole recording;
      appendPlannedTextBlock(batch.out, format, plan, layout_, scratch_,
                             recording.console());
      laid.messages = recording.record();
    } else {
      appendPlannedTextBlock(batch.out, format, plan, layout_, scratch_, quiet_);
    }
    plan.clear();  // it refers to the batch's words
    laid.end = batch.out.size();
    laid.sideAfter = layout_.justifyFromRight;
    batch.laidOut = k + 1;
  }
  return layout_.justifyFromRight;
}

}  // namespace orvex
