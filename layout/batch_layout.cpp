#include "layout/batch_layout.h"

#include <exception>

#include "layout/text_block.h"

namespace orvex {

void BatchLayout::run(PoolJob& job) {
  TextBlockBatch& batch = static_cast<TextBlockBatch&>(job);
  std::exception_ptr planning;
  if (shared_ != nullptr) layout_.wordBreaks.share(shared_->latest());
  std::size_t planned = planBlocks(batch, planning);
  if (shared_ != nullptr) shared_->offer(layout_.wordBreaks);
  std::exception_ptr setting;
  if (BatchSides::planned(batch)) {
    // Its side is known, or comes once the batch before, planned too, is
    // set: it is set once, from that side.
    std::optional<bool> start = BatchSides::awaitStart(batch);
    if (!start) return giveUp(batch);
    BatchSides::pass(batch, setAll(batch, planned, *start, setting));
  } else {
    // Every line a justified block widens turns the side over, whichever
    // side it begins on: so setting the batch from either side tells the
    // side it leaves. It is set from the left while the batch before may
    // still be planning, and once more when that was the wrong side; the
    // batch after it need not wait for that.
    bool end = setAll(batch, planned, false, setting);
    std::optional<bool> start = BatchSides::awaitStart(batch);
    if (!start) return giveUp(batch);
    BatchSides::pass(batch, *start ? !end : end);
    if (*start) {
      setting = nullptr;
      setAll(batch, planned, true, setting);
    }
  }
  // The first block that failed: one that was planned and could not be
  // set comes before the one that could not be planned.
  batch.error = setting ? setting : planning;
  for (std::size_t k = 0; k < planned; ++k) plans_[k].clear();  // they refer to the batch
}

void BatchLayout::giveUp(TextBlockBatch& batch) {
  // The queue ends: nothing of the batch is used.
  batch.laidOut = 0;
  for (ParagraphPlan& plan : plans_) plan.clear();  // they refer to the batch
}

std::size_t BatchLayout::planBlocks(TextBlockBatch& batch, std::exception_ptr& error) {
  std::size_t k = 0;
  try {
    if (plans_.size() < batch.blocks.size()) plans_.resize(batch.blocks.size());
    batch.laid.resize(batch.blocks.size());
    for (; k < batch.blocks.size(); ++k) {
      planTextBlock(*batch.blocks[k].format, batch.words(k), batch.styleTab,
                    layout_.wordBreaks, scratch_.optimal.planning, plans_[k]);
    }
  } catch (...) {
    error = std::current_exception();
  }
  return k;
}

bool BatchLayout::setAll(TextBlockBatch& batch, std::size_t planned, bool fromRight,
                         std::exception_ptr& error) {
  batch.out.clear();
  batch.laidOut = 0;
  layout_.justifyFromRight = fromRight;
  try {
    setBlocks(batch, planned);
  } catch (...) {
    error = std::current_exception();
  }
  return layout_.justifyFromRight;
}

void BatchLayout::setBlocks(TextBlockBatch& batch, std::size_t planned) {
  for (std::size_t k = 0; k < planned; ++k) {
    const TextBlockFormat& format = *batch.blocks[k].format;
    const ParagraphPlan& plan = plans_[k];
    TextBlockBatch::Laid& laid = batch.laid[k];
    laid.messages = {};
    if (!plan.messages.empty()) {
      RecordingConsole recording;
      appendPlannedTextBlock(batch.out, format, plan, layout_, scratch_,
                             recording.console());
      laid.messages = recording.record();
    } else {
      appendPlannedTextBlock(batch.out, format, plan, layout_, scratch_, quiet_);
    }
    laid.end = batch.out.size();
    laid.sideAfter = layout_.justifyFromRight;
    batch.laidOut = k + 1;
  }
}

}  // namespace orvex
