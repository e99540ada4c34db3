#include "layout/batch_sides.h"

#include <new>
#include <utility>

#include "layout/text_block_batch.h"

namespace orvex {

void BatchSides::link(TextBlockBatch* before, TextBlockBatch& batch, bool runSide) {
  std::lock_guard<std::mutex> lock(mutex_);
  BatchSideLink& link = batch.sideLink;
  link = BatchSideLink{};
  link.sides = this;
  if (before == nullptr) {
    link.start = runSide;
  } else if (before->sideLink.passed) {
    link.start = before->sideLink.end;
  } else {
    link.known = false;
    before->sideLink.next = &batch;
  }
}

void BatchSides::unlink(TextBlockBatch* before, TextBlockBatch& batch) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (before != nullptr && before->sideLink.next == &batch)
    before->sideLink.next = nullptr;
  batch.sideLink = BatchSideLink{};
}

std::optional<bool> BatchSides::knownStart(TextBlockBatch& batch) {
  BatchSideLink& link = batch.sideLink;
  if (link.sides == nullptr) return link.start;
  std::lock_guard<std::mutex> lock(link.sides->mutex_);
  if (!link.known) return std::nullopt;
  return link.start;
}

bool BatchSides::planned(TextBlockBatch& batch, std::vector<ParagraphPlan>& plans) {
  BatchSideLink& link = batch.sideLink;
  if (link.sides == nullptr) return true;
  BatchSides& sides = *link.sides;
  std::lock_guard<std::mutex> lock(sides.mutex_);
  if (link.known) return true;
  link.left = true;
  batch.plans.swap(plans);
  if (!sides.spares_.empty()) {
    plans.swap(sides.spares_.back());
    sides.spares_.pop_back();
  }
  return false;
}

TextBlockBatch* BatchSides::pass(TextBlockBatch& batch, bool end) {
  BatchSideLink& link = batch.sideLink;
  if (link.sides == nullptr) {
    link.passed = true;
    link.end = end;
    return nullptr;
  }
  BatchSides& sides = *link.sides;
  std::lock_guard<std::mutex> lock(sides.mutex_);
  link.passed = true;
  link.end = end;
  if (link.left) {
    try {
      sides.spares_.push_back(std::move(batch.plans));
    } catch (const std::bad_alloc&) {
      // Without room to keep them, the plans go.
    }
    batch.plans = {};
  }
  TextBlockBatch* next = link.next;
  if (next == nullptr) return nullptr;
  BatchSideLink& after = next->sideLink;
  after.start = end;
  after.known = true;
  return after.left ? next : nullptr;
}

}  // namespace orvex
