#include "language/word_break_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/word_breaks.h"

namespace orvex {
namespace {

// A second dictionary beside EVERY_B: it breaks before every "c", also
// leaving a word's first letter.
const char* EVERY_C = "UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\n1c\n";

// `k` in letters that neither dictionary breaks before: a word with a digit
// gets no breaks at all.
std::string letters(int k) {
  std::string out;
  do {
    out.push_back(static_cast<char>('d' + k % 10));
    k /= 10;
  } while (k > 0);
  return out;
}

std::string cached(WordBreakCache& cache, std::string_view word,
                   const HyphenPatterns& patterns) {
  std::vector<WordBreak> found{{99, true}};  // appended to, not replaced
  cache.append(word, patterns, found);
  found.erase(found.begin());
  return shown(found);
}

// Blocks of two languages in turn: each word gets the breaks of the
// dictionary asked, and each dictionary keeps the words it met, so that
// meeting them again adds none and forgets none.
TEST(WordBreakCache, AlternatingDictionariesKeepTheirWords) {
  HyphenPatterns everyB = HyphenPatterns::parse(EVERY_B);
  HyphenPatterns everyC = HyphenPatterns::parse(EVERY_C);
  std::vector<std::string> words;
  for (int k = 0; k < 300; ++k) {
    // Short and long, every one with a "b" and a "c".
    words.push_back(std::string(static_cast<std::size_t>(k % 20), 'a') + "bc" +
                    letters(k));
  }
  WordBreakCache cache;
  EXPECT_EQ(cache.size(everyB), 0u);
  for (int time = 0; time < 3; ++time) {
    for (const std::string& word : words) {
      ASSERT_EQ(cached(cache, word, everyB), shown(wordBreaks(word, everyB))) << word;
      ASSERT_EQ(cached(cache, word, everyC), shown(wordBreaks(word, everyC))) << word;
    }
    EXPECT_EQ(cache.size(everyB), words.size()) << time;
    EXPECT_EQ(cache.size(everyC), words.size()) << time;
    EXPECT_EQ(cache.size(), 2 * words.size()) << time;
  }
  // Word by word in turn, the same.
  for (int k = 0; k < 1000; ++k) {
    ASSERT_EQ(cached(cache, "abcb", everyB), "1 3") << k;
    ASSERT_EQ(cached(cache, "abcb", everyC), "2") << k;
  }
  EXPECT_EQ(cache.size(), 2 * words.size() + 2);
}

// A cache's budget holds for each dictionary's words alone.
TEST(WordBreakCache, BudgetForEachDictionary) {
  HyphenPatterns everyB = HyphenPatterns::parse(EVERY_B);
  HyphenPatterns everyC = HyphenPatterns::parse(EVERY_C);
  WordBreakCache cache(4096);
  for (int k = 0; k < 5000; ++k) {
    std::string word = "abc" + letters(k);
    ASSERT_EQ(cached(cache, word, everyB), shown(wordBreaks(word, everyB))) << word;
  }
  std::size_t kept = cache.size(everyB);
  EXPECT_LT(kept, 500u);
  EXPECT_EQ(cached(cache, "abcb", everyC), "2");
  EXPECT_EQ(cache.size(everyC), 1u);
  EXPECT_EQ(cache.size(everyB), kept);
}

}  // namespace
}  // namespace orvex
