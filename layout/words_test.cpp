#include "layout/words.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(SplitWords, Cases) {
  struct Row {
    std::string text;
    std::string expected;
  } rows[] = {
      {"", "<>"},
      {" \t  ", "<>"},
      {"one  two\tthree", "<one><two><three>"},
      {"  lead and trail \t", "<lead><and><trail>"},
      {"a\nb c", "<a\nb><c>"},                    // line ends do not separate
      {"\\tab text", "<TAB><text>"},
      {"\\tabx", "<\\tabx>"},
      {"\\\\tab", "<TAB>"},                        // substituted first
      {"hy\\-phen\\-ation", "<hyphenation|hy phen ation>"},
      {"\\-abc", "<abc| abc>"},
      {"abc\\-", "<abc|abc >"},
      {"a\\spechar-b", "<ab|a b>"},
      {"\\opacc x\\closeacc", "<{><x}>"},
      {"\\line", "<\\line>"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(toString(splitWords(row.text, "TAB")), row.expected) << row.text;
  }
}

TEST(SplitWords, TabTextKeepsItsSpaces) {
  WordList words = splitWords("\\tab x", "    ");
  ASSERT_EQ(words.count(), 2u);
  EXPECT_EQ(words.word(0), "    ");
  EXPECT_FALSE(words.hasHyphen(0));
  EXPECT_EQ(words.breakForm(0), "");
}

TEST(SplitWords, TabTextWithSoftHyphen) {
  EXPECT_EQ(toString(splitWords("\\tab", "a\\-b")), "<ab|a b>");
}

TEST(SplitWords, BreakingKeepsTheRest) {
  WordList words = splitWords("hy\\-phen\\-ation", "");
  EXPECT_EQ(words.firstFragment(0), "hy");
  words.keepRest(0, 2);
  EXPECT_EQ(words.word(0), "phenation");
  EXPECT_FALSE(words.hasHyphen(0));
}

TEST(SplitWords, ManyWords) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "w" + std::to_string(i) + " ";
  WordList words = splitWords(text, "");
  ASSERT_EQ(words.count(), 20000u);
  EXPECT_EQ(words.word(19999), "w19999");
}

}  // namespace
}  // namespace orvex
