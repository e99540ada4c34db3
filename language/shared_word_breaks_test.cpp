#include "language/shared_word_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/word_breaks.h"

namespace orvex {
namespace {

// The `k`th of words that all differ, each with breaks before its "b"s.
std::string word(int k) {
  std::string out = "ab";
  do {
    out.push_back(static_cast<char>('c' + k % 20));
    out.push_back('b');
    k /= 20;
  } while (k > 0);
  return out;
}

// What `cache` answers for the words [from, to), each checked against
// wordBreaks; the first wrong word, or "" when all are right.
std::string firstWrong(WordBreakCache& cache, const HyphenPatterns& patterns, int from,
                       int to) {
  for (int k = from; k < to; ++k) {
    std::vector<WordBreak> found{{99, true}};  // appended to, not replaced
    cache.append(word(k), patterns, found);
    found.erase(found.begin());
    if (shown(found) != shown(wordBreaks(word(k), patterns))) return word(k);
    WordBreakTable::Codes codes;
    if (!cache.find(word(k), patterns, codes) || codes.count != found.size())
      return word(k) + " (find)";
  }
  return "";
}

// A cache that offers few words keeps them; one that offers enough hands
// them over: it forgets its own and reads them shared, as does any cache
// that takes the shared ones, without learning them again. A later offer
// makes a new shared cache with the words of both, while the caches that
// read the one before still find their words there.
TEST(SharedWordBreaks, HandsWordsOnToEveryCache) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  constexpr int FEW = SharedWordBreaks::FEWEST_OFFERED;
  SharedWordBreaks shared;
  WordBreakCache first;
  ASSERT_EQ(firstWrong(first, patterns, 0, FEW - 1), "");
  shared.offer(first);
  EXPECT_EQ(shared.latest(), nullptr);
  EXPECT_EQ(first.size(), std::size_t{FEW - 1});

  ASSERT_EQ(firstWrong(first, patterns, FEW - 1, FEW), "");
  shared.offer(first);
  std::shared_ptr<const WordBreakCache> handed = shared.latest();
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->size(patterns), std::size_t{FEW});
  EXPECT_EQ(first.shared(), handed);
  EXPECT_EQ(first.size(), 0u);
  EXPECT_EQ(firstWrong(first, patterns, 0, FEW), "");
  EXPECT_EQ(first.size(), 0u);

  WordBreakCache second;
  second.share(shared.latest());
  EXPECT_EQ(firstWrong(second, patterns, 0, 2 * FEW), "");
  EXPECT_EQ(second.size(), std::size_t{FEW});
  shared.offer(second);
  EXPECT_EQ(shared.latest()->size(patterns), std::size_t{2 * FEW});
  EXPECT_EQ(second.size(), 0u);
  EXPECT_EQ(first.shared(), handed);
  EXPECT_EQ(firstWrong(first, patterns, 0, FEW), "");
  EXPECT_EQ(first.size(), 0u);
  first.share(shared.latest());
  EXPECT_EQ(firstWrong(first, patterns, 0, 2 * FEW), "");
  EXPECT_EQ(first.size(), 0u);
}

// Once the shared cache takes half its budget, nothing more is shared: a
// cache that offers enough words then keeps them and goes on learning on
// its own.
TEST(SharedWordBreaks, SharesWithinItsBudget) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  SharedWordBreaks shared(64 << 10);
  WordBreakCache cache;
  int learned = 0;
  std::size_t sharedWords = 0;
  while (cache.size() == 0) {
    // Always enough to be taken while there is room.
    int more = static_cast<int>(SharedWordBreaks::FEWEST_OFFERED + sharedWords / 4);
    ASSERT_EQ(firstWrong(cache, patterns, learned, learned + more), "");
    learned += more;
    shared.offer(cache);
    ASSERT_NE(shared.latest(), nullptr);
    if (cache.size() == 0) sharedWords = shared.latest()->size();
    ASSERT_LT(learned, 100000);
  }
  EXPECT_GT(shared.latest()->bytes(), std::size_t{32 << 10});
  EXPECT_LE(shared.latest()->bytes(), std::size_t{64 << 10});
  EXPECT_EQ(shared.latest()->size(), sharedWords);
  EXPECT_EQ(sharedWords + cache.size(), std::size_t(learned));
  EXPECT_EQ(firstWrong(cache, patterns, 0, learned), "");
}

// Threads that learn words of their own and of the others, offering them
// as they go, always find the breaks wordBreaks gives.
TEST(SharedWordBreaks, ThreadsLearnAndReadAtOnce) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  constexpr int FEW = SharedWordBreaks::FEWEST_OFFERED;
  SharedWordBreaks shared;
  std::vector<std::string> wrong(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      WordBreakCache cache;
      for (int round = 0; round < 8 && wrong[t].empty(); ++round) {
        cache.share(shared.latest());
        // A stretch of its own, then one another thread has learned.
        wrong[t] =
            firstWrong(cache, patterns, (8 * t + round) * FEW, (8 * t + round + 1) * FEW);
        if (wrong[t].empty())
          wrong[t] = firstWrong(cache, patterns, (8 * ((t + 1) % 4) + round) * FEW,
                                (8 * ((t + 1) % 4) + round) * FEW + FEW / 2);
        shared.offer(cache);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(wrong[t], "") << t;
  EXPECT_GE(shared.latest()->size(), std::size_t{FEW});
}

}  // namespace
}  // namespace orvex
