#include "layout/batch_layout.h"

#include <exception>

#include "layout/text_block.h"

namespace orvex {

void BatchLayout::run(PoolJob& job) {
  TextBlockBatch& batch = static_cast<TextBlockBatch&>(job);
  try {
    layOutBlocks(batch);
  } catch (...) {
    batch.error = std::current_exception();
  }
}

void BatchLayout::layOutBlocks(TextBlockBatch& batch) {
  batch.laid.resize(batch.blocks.size());
  for (std::size_t k = 0; k < batch.blocks.size(); ++k) {
    const TextBlockFormat& format = *batch.blocks[k].format;
    planTextBlock(format, batch.words(k), batch.styleTab, layout_.wordBreaks,
                  scratch_.optimal.planning, plan_);
    TextBlockBatch::Laid& laid = batch.laid[k];
    // Only a justified block widens lines from one side or the other.
    int sides = format.align == Alignment::JUST ? 2 : 1;
    for (int side = 0; side < sides; ++side) {
      layout_.justifyFromRight = side == 1;
      if (side == 0 && !plan_.messages.empty()) {
        RecordingConsole recording;
        appendPlannedTextBlock(batch.out[0], format, plan_, layout_, scratch_,
                               recording.console());
        laid.messages = recording.record();
      } else {
        appendPlannedTextBlock(batch.out[side], format, plan_, layout_, scratch_, quiet_);
      }
      laid.ends[side] = batch.out[side].size();
      laid.sideAfter[side] = layout_.justifyFromRight;
    }
    laid.oneText = sides == 1;
    if (laid.oneText) laid.ends[1] = batch.out[1].size();
    batch.laidOut = k + 1;
  }
  plan_.clear();
}

}  // namespace orvex
