/*
 * Pins down edge cases mostly through tables: each row holds one call's arguments and its expected
 * result, and a loop makes the call. EXPECT_EQ carries on after a mismatch, so one run reports
 * each failing row, and the streamed text shows its inputs. The lower-case test has no table and
 * calls the function directly.
 */
#include "toolkit/strings.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(TrimBlanks, BothModes) {
  struct Row {
    std::string text;
    bool endsOnly;
    std::string expected;
  } rows[] = {
      {"", true, ""},
      {" \t \t", true, ""},
      {" a b ", true, "a b"},
      {"\ta\t", true, "a"},
      {" a b ", false, "ab"},
      {"a\tb c", false, "abc"},
      {" a\n ", true, "a\n"},  // line ends are no blanks
      {"\r a \r", false, "\ra\r"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(trimBlanks(row.text, row.endsOnly), row.expected)
        << "text <" << row.text << "> endsOnly " << row.endsOnly;
  }
}

TEST(ReplaceText, Cases) {
  struct Row {
    std::string find, replacement, text;
    int32_t maxCount;
    // With start 1, "aaa" keeps its first byte and is hit at 1 and 2, giving "abb"; 99 is clamped
    // to 3, where nothing is found.
    std::size_t start;
    std::string expected;
  } rows[] = {
      {"ab", "b", "aab", -1, 0, "ab"},        // inserted text not rescanned
      {"a", "b", "aaa", 1, 0, "baa"},         // only the first
      {"a", "xyz", "aXa", -1, 0, "xyzXxyz"},  // grows by the difference
      {"aa", "b", "aaaa", -1, 0, "bb"},       // no overlap
      {"a", "b", "aaa", -1, 1, "abb"},        // before start not searched
      {"a", "b", "aaa", 0, 0, "aaa"},
      {"", "b", "aaa", -1, 0, "aaa"},
      {"abcd", "b", "abc", -1, 0, "abc"},
      {"a", "b", "", -1, 0, ""},
      {"a", "b", "aaa", -1, 99, "aaa"},  // start past the end
      {"\\-", "", "hy\\-phen\\-ation", -1, 0, "hyphenation"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(replaceText(row.find, row.replacement, row.text, row.maxCount, row.start),
              row.expected)
        << "find <" << row.find << "> in <" << row.text << ">";
  }
}

// Only the "aa" row reaches the find loop; the others return early or take the one-byte path.
TEST(CountOccurrences, Cases) {
  struct Row {
    std::string pattern, text;
    std::size_t expected;
  } rows[] = {
      {"aa", "aaa", 2},   {"{", "no braces", 0}, {"{", "", 0},     {"", "abc", 0},
      {"abcd", "abc", 0}, {"}", "}x}", 2},       {".", "a.b.", 2},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(countOccurrences(row.pattern, row.text), row.expected)
        << "pattern <" << row.pattern << "> text <" << row.text << ">";
  }
}

TEST(ToLowerCase, OnlyAsciiLetters) {
  EXPECT_EQ(toLowerCase("JuSt"), "just");
  // 0xC9 and 0xE9 are a Latin-1 case pair, so a locale-aware conversion could change the first.
  EXPECT_EQ(toLowerCase("\xC9t\xE9 1-Z"), "\xC9t\xE9 1-z");
}

}  // namespace
}  // namespace orvex
