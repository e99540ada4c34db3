#include "language/word_break_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/word_breaks.h"

namespace orvex {
namespace {

std::string cached(WordBreakTable& table, std::string_view word) {
  std::vector<WordBreak> found{{99, true}};  // appended to, not replaced
  table.append(word, found);
  found.erase(found.begin());
  return shown(found);
}

// What find() answers, as cached() shows it; "?" for a word it leaves to
// append().
std::string looked(const WordBreakTable& table, std::string_view word) {
  WordBreakTable::Codes codes{nullptr, 99};
  if (!table.find(word, codes)) return "?";
  std::vector<WordBreak> found;
  for (std::size_t k = 0; k < codes.count; ++k) {
    uint8_t code = codes.codes[k];
    found.push_back({static_cast<std::size_t>(code & WordBreakTable::OFFSET),
                     (code & WordBreakTable::ADDS_HYPHEN) != 0});
  }
  return shown(found);
}

// Words of every size the table treats its own way.
std::vector<std::string> wordsOfEverySize() {
  std::string longest(WordBreakTable::LONGEST_KEPT, 'a');
  longest.replace(60, 1, "b");
  return {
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
}

// Words of every size the table treats its own way, met first and again,
// by a table that keeps them and by one too small to keep much.
TEST(WordBreakTable, AnswersAsWordBreaks) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  std::vector<std::string> words = wordsOfEverySize();
  WordBreakTable table(patterns);
  WordBreakTable small(patterns, 1200);
  EXPECT_EQ(&table.patterns(), &patterns);
  for (int time = 0; time < 2; ++time) {
    for (const std::string& word : words) {
      std::string expected = shown(wordBreaks(word, patterns));
      EXPECT_EQ(cached(table, word), expected) << word;
      EXPECT_EQ(cached(small, word), expected) << word;
      // Once met, a word is found as it was answered, unless too long to
      // keep.
      bool kept = word.size() <= WordBreakTable::LONGEST_KEPT;
      EXPECT_EQ(looked(table, word), kept ? expected : "?") << word;
    }
  }
  EXPECT_EQ(cached(table, "abbbbbbb"), "1 2 3 4 5 6 7");
  EXPECT_EQ(cached(table, "a-b"), "2=");
}

// A table that absorbs another finds every word the other keeps, with the
// other's breaks, beside its own; absorbing them again adds none, and a
// small table stays within its budget.
TEST(WordBreakTable, AbsorbsAnotherTablesWords) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  WordBreakTable learned(patterns);
  for (const std::string& word : wordsOfEverySize()) cached(learned, word);
  WordBreakTable table(patterns);
  cached(table, "bab");
  cached(table, "abbbbbbb");  // kept by both
  for (int time = 0; time < 2; ++time) {
    table.absorb(learned);
    EXPECT_EQ(table.size(), learned.size() + 1) << time;
  }
  EXPECT_EQ(looked(table, "bab"), "2");
  for (const std::string& word : wordsOfEverySize()) {
    bool kept = word.size() <= WordBreakTable::LONGEST_KEPT;
    EXPECT_EQ(looked(table, word), kept ? shown(wordBreaks(word, patterns)) : "?")
        << word;
  }
  WordBreakTable small(patterns, 1200);
  for (int time = 0; time < 50; ++time) small.absorb(learned);
  EXPECT_LE(small.bytes(), 1200u);
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(looked(table, "bab"), "?");
}

// find() works nothing out: a word not met yet, one too long to keep and
// one with a non-standard point are left to append(); a word too short for
// any point and without a hard hyphen needs no look-up.
TEST(WordBreakTable, FindsOnlyWhatItKeeps) {
  HyphenPatterns everyB = HyphenPatterns::parse(EVERY_B);
  // Breaks "abab" with a hyphen, and "xbbx" at its point as "xb-" / "bx".
  HyphenPatterns replaced = HyphenPatterns::parse(
      "UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\nb1b/b=b,1,2\n1b\n");
  std::string longest(WordBreakTable::LONGEST_KEPT + 1, 'a');
  struct Row {
    const HyphenPatterns& patterns;
    std::string word;
    std::string before;  // found before append() met it
    std::string after;   // and after
  };
  const Row rows[] = {
      {everyB, "", "", ""},
      {everyB, "a", "", ""},
      {everyB, "a-b", "?", "2="},
      {everyB, "abab", "?", "1 3"},
      {everyB, "aaaaaaaaab", "?", "9"},
      {everyB, longest + "b", "?", "?"},
      {replaced, "abba", "?", "?"},
  };
  for (const Row& row : rows) {
    WordBreakTable table(row.patterns);
    EXPECT_EQ(looked(table, row.word), row.before) << row.word;
    cached(table, row.word);
    EXPECT_EQ(looked(table, row.word), row.after) << row.word;
  }
  // "abba" has a non-standard point.
  bool nonStandard = false;
  for (const WordBreak& b : wordBreaks("abba", replaced)) {
    nonStandard = nonStandard || b.replacedBefore > 0;
  }
  EXPECT_TRUE(nonStandard);
}

// Endless distinct words: a small table forgets and starts again rather
// than grow, and still answers right.
TEST(WordBreakTable, StaysWithinItsBudget) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  WordBreakTable table(patterns, 4096);
  std::size_t most = 0;
  for (int k = 0; k < 5000; ++k) {
    std::string word = "ab" + std::to_string(k * 7919) + "abab";
    word = word.substr(0, 3 + static_cast<std::size_t>(k) % 14);
    ASSERT_EQ(cached(table, word), shown(wordBreaks(word, patterns))) << word;
    most = std::max(most, table.size());
  }
  EXPECT_LT(most, 500u);  // far fewer than the words it met
}

// A table with room for a few long words beside its first slots forgets
// every few words, more times than it has numbers for the words it
// forgets: each answer stays that of the patterns.
TEST(WordBreakTable, ForgetsMoreTimesThanItCounts) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  WordBreakTable table(patterns, 1024 + 40);
  for (int k = 0; k < 4 * 70000; ++k) {
    // Distinct words of letters (a digit stops every break), 9 to 11 bytes.
    std::string word = "aaaaaaa";
    for (int rest = k % 1000; rest > 0 || word.size() == 7; rest /= 10) {
      word.push_back(static_cast<char>('c' + rest % 10));
    }
    word.push_back('b');
    ASSERT_EQ(cached(table, word), std::to_string(word.size() - 1)) << k;
    ASSERT_EQ(cached(table, "abab"), "1 3") << k;
  }
}

}  // namespace
}  // namespace orvex
