#include "layout/batch_layout.h"

#include <exception>

#include "layout/text_block.h"

namespace orvex {

void BatchLayout::run(PoolJob& job) {
  TextBlockBatch& batch = static_cast<TextBlockBatch&>(job);
  if (shared_ != nullptr) layout_.wordBreaks.share(shared_->latest());
  planBlocks(batch);
  if (shared_ != nullptr) shared_->offer(layout_.wordBreaks);
  if (BatchSides::planned(batch, plans_)) setInTurn(batch);
}

void BatchLayout::planBlocks(TextBlockBatch& batch) {
  batch.planned = 0;
  batch.error = nullptr;
  try {
    if (plans_.size() < batch.blocks.size()) plans_.resize(batch.blocks.size());
    batch.laid.resize(batch.blocks.size());
    for (; batch.planned < batch.blocks.size(); ++batch.planned) {
      std::size_t k = batch.planned;
      planTextBlock(*batch.blocks[k].format, batch.words(k), batch.styleTab,
                    layout_.wordBreaks, scratch_.optimal.planning, plans_[k]);
    }
  } catch (...) {
    batch.error = std::current_exception();
  }
}

void BatchLayout::setInTurn(TextBlockBatch& first) {
  // The first with this thread's plans, the others with their own: by the
  // time one is set, `first` may be handed back and in use again.
  bool own = true;
  for (TextBlockBatch* batch = &first; batch != nullptr; own = false) {
    std::exception_ptr setting;
    std::vector<ParagraphPlan>& plans = own ? plans_ : batch->plans;
    bool end = setAll(*batch, plans, *BatchSides::knownStart(*batch), setting);
    // The first block that failed: one that was planned and could not be
    // set comes before the one that could not be planned.
    if (setting) batch->error = setting;
    TextBlockBatch* next = BatchSides::pass(*batch, end);
    // Done: the reading thread may take it back from here on.
    WorkerPool::complete(*batch);
    batch = next;
  }
}

bool BatchLayout::setAll(TextBlockBatch& batch, std::vector<ParagraphPlan>& plans,
                         bool fromRight, std::exception_ptr& error) {
  batch.out.clear();
  batch.laidOut = 0;
  layout_.justifyFromRight = fromRight;
  try {
    setBlocks(batch, plans);
  } catch (...) {
    error = std::current_exception();
  }
  for (std::size_t k = 0; k < batch.planned; ++k)
    plans[k].clear();  // they refer to the batch
  return layout_.justifyFromRight;
}

void BatchLayout::setBlocks(TextBlockBatch& batch,
                            const std::vector<ParagraphPlan>& plans) {
  for (std::size_t k = 0; k < batch.planned; ++k) {
    const TextBlockFormat& format = *batch.blocks[k].format;
    const ParagraphPlan& plan = plans[k];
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
