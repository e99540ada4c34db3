#include "layout/break_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/words.h"

namespace orvex {
namespace {

// Breaks before every "b" but a word's first letter: short words break
// too, and a word of eight bytes can have more breaks than fit its slot.
const char* EVERY_B = "UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\n1b\n";

// The breaks as "offset" or "offset=" (no hyphen added), space-separated.
std::string shown(const std::vector<WordBreak>& breaks) {
  std::string out;
  for (const WordBreak& b : breaks) {
    if (!out.empty()) out.push_back(' ');
    out.append(std::to_string(b.offset)).append(b.addsHyphen ? "" : "=");
  }
  return out;
}

std::string cached(WordBreakCache& cache, std::string_view word,
                   const HyphenPatterns& patterns) {
  std::vector<WordBreak> found{{99, true}};  // appended to, not replaced
  cache.append(word, patterns, found);
  found.erase(found.begin());
  return shown(found);
}

// Words of every size the cache treats its own way, met first and again,
// by a cache that keeps them and by one too small to keep much.
TEST(WordBreakCache, AnswersAsWordBreaks) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  std::string longest(WordBreakCache::LONGEST_KEPT, 'a');
  longest.replace(60, 1, "b");
  std::vector<std::string> words = {
      "",
      "a",
      "ab",
      "a-",
      "a-b",
      "abbbbbbb",
      "bbbbbbbb",
      "aaaaaaab",
      "aaaaaaaab",
      "abababab-ababa",
      "(ab),",
      "abcdefghijklmnob",
      "abcdefghijklmnopb",
      longest,
      longest + "b",
      "\u00e9b\u00e9b",
      "AB",
      "ab2",
      "ab-ab-ab-ab-ab-ab-ab-ab",
      // Of one size and start, different further on.
      "aaaaaaaabaaa",
      "aaaaaaaaabaa",
      "aaaaaaaabaaaaaaaaa",
      "aaaaaaaaabaaaaaaaa",
  };
  WordBreakCache cache;
  WordBreakCache small(1200);
  for (int time = 0; time < 2; ++time) {
    for (const std::string& word : words) {
      std::string expected = shown(wordBreaks(word, patterns));
      EXPECT_EQ(cached(cache, word, patterns), expected) << word;
      EXPECT_EQ(cached(small, word, patterns), expected) << word;
    }
  }
  EXPECT_EQ(cached(cache, "abbbbbbb", patterns), "1 2 3 4 5 6 7");
  EXPECT_EQ(cached(cache, "a-b", patterns), "2=");
}

// Endless distinct words: a small cache forgets and starts again rather
// than grow, and still answers right.
TEST(WordBreakCache, StaysWithinItsBudget) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  WordBreakCache cache(4096);
  std::size_t most = 0;
  for (int k = 0; k < 5000; ++k) {
    std::string word = "ab" + std::to_string(k * 7919) + "abab";
    word = word.substr(0, 3 + static_cast<std::size_t>(k) % 14);
    ASSERT_EQ(cached(cache, word, patterns), shown(wordBreaks(word, patterns))) << word;
    most = std::max(most, cache.size());
  }
  EXPECT_LT(most, 500u);  // far fewer than the words it met
}

// Patterns switched back and forth, more times than the cache has numbers
// for the words it forgets: each answer is that of the patterns asked.
TEST(WordBreakCache, FollowsThePatternsAsked) {
  HyphenPatterns everyB = HyphenPatterns::parse(EVERY_B);
  HyphenPatterns none = HyphenPatterns::parse("UTF-8\n1x\n");
  WordBreakCache cache;
  for (int k = 0; k < 70000; ++k) {
    ASSERT_EQ(cached(cache, "abab", everyB), "1 3") << k;
    ASSERT_EQ(cached(cache, "abab", none), "") << k;
  }
}

// Soft hyphens and the breaks the patterns and hard hyphens give, as one
// ascending run with one point an offset; also in a long word with many
// of both, where every found break comes before every soft hyphen.
TEST(BreakPoints, SoftHyphensAmongTheFoundBreaks) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  WordBreakCache cache;
  WordScratch scratch;
  auto points = [&](const std::string& written) {
    BlockWord entry = backslashWord(written, "", WidthRule::COLUMNS, scratch);
    std::vector<WordBreak> found;
    breakPoints(entry, onlySoftHyphens(written), patterns, cache, found);
    return shown(found);
  };
  struct Row {
    std::string written;
    std::string expected;
  } rows[] = {
      {"ab\\-ab", "1 2 3"},      // a soft hyphen between two found breaks
      {"a\\-bab", "1 3"},        // one at the offset of a found break
      {"a-\\-b", "2="},          // right after a hard hyphen
      {"aaa\\-aab", "3 5"},      // found after the soft hyphen
      {"bab\\-a\\-a", "2 3 4"},  // found before both
      {"\\-ab\\-", "1"},         // soft hyphens at the edges give none
  };
  for (const Row& row : rows) EXPECT_EQ(points(row.written), row.expected) << row.written;
  std::string written, expected;
  constexpr int MANY = 3000;
  for (int k = 1; k <= MANY; ++k) {
    written += "a-";
    expected += std::to_string(2 * k) + "= ";
  }
  written += "a";
  for (int k = 1; k <= MANY; ++k) {
    written += "c\\-";
    expected += std::to_string(2 * MANY + 1 + k) + (k < MANY ? " " : "");
  }
  written += "c";
  EXPECT_EQ(points(written), expected);
}

}  // namespace
}  // namespace orvex
