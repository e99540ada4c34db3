// The word breaks that the threads of one run have learned, handed from
// thread to thread: each thread keeps a cache of its own
// (language/word_break_cache.h) that reads, before its own words, the
// latest shared cache, one that no thread changes any more. A thread that
// has learned enough words of its own offers them: a new shared cache then
// holds them and every word shared before, and the threads read it from
// their next look at latest() on. So a word is worked out about once a
// run, not once a thread, and no look-up of a word takes a lock. One run's:
// whoever lays blocks out on several threads owns one
// (layout/text_block_queue.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>

#include "language/word_break_cache.h"

namespace orvex {

class SharedWordBreaks {
 public:
  // The fewest words of its own a cache offers.
  static constexpr std::size_t FEWEST_OFFERED = 512;

  // Shares caches of at most `budget` bytes (WordBreakCache's budget);
  // once the shared cache takes half of it, nothing more is shared and
  // each thread keeps learning on its own.
  explicit SharedWordBreaks(std::size_t budget = WordBreakCache::DEFAULT_BUDGET)
      : budget_(budget) {}
  SharedWordBreaks(const SharedWordBreaks&) = delete;
  SharedWordBreaks& operator=(const SharedWordBreaks&) = delete;

  // The latest shared cache; null before anything was shared. It stays as
  // it is as long as it is held.
  std::shared_ptr<const WordBreakCache> latest() const;

  // Offers the words `learned` keeps of its own: when they are at least
  // FEWEST_OFFERED and a quarter of the words shared, a new shared cache
  // holds them with the words of latest(), and `learned` forgets its own
  // and reads the new one (WordBreakCache::share); else, or when there is
  // no memory for it, `learned` stays as it was. Any thread may call it.
  void offer(WordBreakCache& learned);

 private:
  std::size_t budget_;
  std::atomic<std::size_t> sharedWords_ = 0;  // the words latest() holds
  std::mutex merging_;                        // one new shared cache at a time
  mutable std::mutex latestMutex_;            // guards latest_
  std::shared_ptr<const WordBreakCache> latest_;
};

}  // namespace orvex
