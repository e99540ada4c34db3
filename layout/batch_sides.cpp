/*
 * Carries the justification side along a chain of batches, one step at a time. link() hooks a
 * batch to the one before, planned() and pass() push news on through `next`, and awaitStart()
 * sleeps on the batch's own condition until its side is told or cancel() ends the wait. The mutex
 * of the shared BatchSides guards the links and the list of waiting batches; a batch without
 * `sides` takes no lock.
 */
#include "layout/batch_sides.h"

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
    // Copied because an earlier planned(before) found no `next` to tell; a later one sets it
    // through `next`.
    link.beforePlanned = before->sideLink.planned;
    before->sideLink.next = &batch;
  }
}

void BatchSides::unlink(TextBlockBatch* before, TextBlockBatch& batch) {
  std::lock_guard<std::mutex> lock(mutex_);
  // link() leaves `next` alone when `before` had already passed, so only a pointer to this very
  // batch is cleared.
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

bool BatchSides::planned(TextBlockBatch& batch) {
  BatchSideLink& link = batch.sideLink;
  if (link.sides == nullptr) return true;
  std::lock_guard<std::mutex> lock(link.sides->mutex_);
  link.planned = true;
  if (link.next != nullptr) link.next->sideLink.beforePlanned = true;
  return link.known || link.beforePlanned;
}

std::optional<bool> BatchSides::awaitStart(TextBlockBatch& batch) {
  BatchSideLink& link = batch.sideLink;
  if (link.sides == nullptr) return link.start;
  BatchSides& sides = *link.sides;
  std::unique_lock<std::mutex> lock(sides.mutex_);
  if (!link.known && !sides.cancelled_) {
    sides.startWaiting(batch);
    batch.sideTold.wait(lock, [&] { return link.known || sides.cancelled_; });
    sides.stopWaiting(batch);
  }
  // A side told before the cancel still counts: only an unknown one gives nullopt.
  if (!link.known) return std::nullopt;
  return link.start;
}

void BatchSides::pass(TextBlockBatch& batch, bool end) {
  BatchSideLink& link = batch.sideLink;
  if (link.sides == nullptr) {
    link.passed = true;
    link.end = end;
    return;
  }
  BatchSides& sides = *link.sides;
  std::lock_guard<std::mutex> lock(sides.mutex_);
  link.passed = true;
  link.end = end;
  // With no batch after it yet, `end` stays here for a later link() to read.
  if (link.next == nullptr) return;
  link.next->sideLink.start = end;
  link.next->sideLink.known = true;
  // Under the lock: once told, the batch after may be handed back and
  // used again by another thread.
  link.next->sideTold.notify_one();
}

void BatchSides::cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Set under the lock, so a thread reaching awaitStart() later sees it and does not sleep.
  cancelled_ = true;
  for (TextBlockBatch* batch = waiting_; batch != nullptr;
       batch = batch->sideLink.waitingAfter)
    batch->sideTold.notify_one();
}

void BatchSides::startWaiting(TextBlockBatch& batch) {
  batch.sideLink.waitingBefore = nullptr;
  batch.sideLink.waitingAfter = waiting_;
  if (waiting_ != nullptr) waiting_->sideLink.waitingBefore = &batch;
  waiting_ = &batch;
}

// Threads wake in any order, hence the double links: with B queued ahead of A, B leaving makes A
// the head, while A leaving just ends the list at B.
void BatchSides::stopWaiting(TextBlockBatch& batch) {
  BatchSideLink& link = batch.sideLink;
  if (link.waitingBefore != nullptr) {
    link.waitingBefore->sideLink.waitingAfter = link.waitingAfter;
  } else {
    waiting_ = link.waitingAfter;
  }
  if (link.waitingAfter != nullptr)
    link.waitingAfter->sideLink.waitingBefore = link.waitingBefore;
  link.waitingBefore = nullptr;
  link.waitingAfter = nullptr;
}

}  // namespace orvex
