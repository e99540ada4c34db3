#include "language/shared_word_breaks.h"

#include <algorithm>
#include <new>
#include <utility>

namespace orvex {

std::shared_ptr<const WordBreakCache> SharedWordBreaks::latest() const {
  std::lock_guard<std::mutex> lock(latestMutex_);
  return latest_;
}

void SharedWordBreaks::offer(WordBreakCache& learned) {
  std::size_t shared = sharedWords_.load(std::memory_order_relaxed);
  if (learned.size() < std::max(FEWEST_OFFERED, shared / 4)) return;
  std::shared_ptr<const WordBreakCache> made;
  try {
    // Made while the others read the one before: only the swap is locked
    // against them.
    std::lock_guard<std::mutex> merging(merging_);
    std::shared_ptr<const WordBreakCache> before = latest();
    if (before != nullptr && before->bytes() > budget_ / 2) return;
    auto next = std::make_shared<WordBreakCache>(budget_);
    if (before != nullptr) next->absorb(*before);
    next->absorb(learned);
    sharedWords_.store(next->size(), std::memory_order_relaxed);
    made = std::move(next);
    std::lock_guard<std::mutex> lock(latestMutex_);
    latest_ = made;
  } catch (const std::bad_alloc&) {
    // Sharing saves work but is not needed: the thread keeps its own.
    return;
  }
  learned.clear();
  learned.share(std::move(made));
}

}  // namespace orvex
