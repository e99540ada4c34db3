/*
 * Checks how a block's text is cut into words, mostly by comparing the single string toString
 * makes of a whole list, so that word count, word text and break forms are checked together. Fixed
 * tables cover blanks, escape words and soft hyphens, and further tests cover the accessors and
 * breaking a word. The last test builds its expected words by a second route and compares them
 * with splitWords on generated texts.
 */
#include "layout/words.h"

#include <gtest/gtest.h>

#include "toolkit/strings.h"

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
      {"a\nb c", "<a\nb><c>"},  // line ends do not separate
      {"\\tab text", "<TAB><text>"},
      {"\\tabx", "<\\tabx>"},
      {"\\\\tab", "<TAB>"},  // substituted first
      {"hy\\-phen\\-ation", "<hyphenation|hy phen ation>"},
      {"\\-abc", "<abc| abc>"},
      {"abc\\-", "<abc|abc >"},
      {"a\\spechar-b", "<ab|a b>"},
      {"\\opacc x\\closeacc", "<{><x}>"},
      {"\\line", "<\\line>"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(toString(splitWords(row.text, "TAB", WidthRule::COLUMNS)), row.expected)
        << row.text;
  }
}

TEST(SplitWords, TabTextKeepsItsSpaces) {
  WordList words = splitWords("\\tab x", "    ", WidthRule::COLUMNS);
  ASSERT_EQ(words.count(), 2u);
  EXPECT_EQ(words.word(0), "    ");
  EXPECT_FALSE(words.hasHyphen(0));
  EXPECT_EQ(words.breakForm(0), "");
}

TEST(SplitWords, TabTextWithSoftHyphen) {
  // The tab text replaces the word before marks are looked for, so a mark inside the tab text
  // breaks too.
  EXPECT_EQ(toString(splitWords("\\tab", "a\\-b", WidthRule::COLUMNS)), "<ab|a b>");
}

// A soft hyphen before a combining accent would cut a character in two:
// it is no break point in columns, and one in bytes.
TEST(SplitWords, SoftHyphensNeverCutACharacter) {
  // In the third row the settled word has the accent in bytes 1 and 2, so characters start at 0
  // and 3. The first mark falls at 1 and is dropped, the second at 3 and becomes a space.
  struct Row {
    const char* text;
    WidthRule rule;
    std::string expected;
  } rows[] = {
      {"cafe\\-\u0301s", WidthRule::COLUMNS, "<cafe\u0301s>"},
      {"caf\u00e9\\-s", WidthRule::COLUMNS, "<caf\u00e9s|caf\u00e9 s>"},
      {"e\\-\u0301\\-x", WidthRule::COLUMNS, "<e\u0301x|e\u0301 x>"},
      {"\u5b57\\-\u5b57", WidthRule::COLUMNS, "<\u5b57\u5b57|\u5b57 \u5b57>"},
      {"cafe\\-\u0301s", WidthRule::BYTES, "<cafe\u0301s|cafe \u0301s>"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(toString(splitWords(row.text, "", row.rule)), row.expected) << row.text;
  }
}

TEST(SplitWords, BreakingKeepsTheRest) {
  WordList words = splitWords("hy\\-phen\\-ation", "", WidthRule::COLUMNS);
  EXPECT_EQ(words.firstFragment(0), "hy");
  // The length counts bytes of the word without its marks: 2 takes "hy" off "hyphenation". The old
  // break form stays stored, so only the cleared flag tells that it no longer applies.
  words.keepRest(0, 2);
  EXPECT_EQ(words.word(0), "phenation");
  EXPECT_FALSE(words.hasHyphen(0));
}

TEST(SplitWords, ManyWords) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "w" + std::to_string(i) + " ";
  WordList words = splitWords(text, "", WidthRule::COLUMNS);
  ASSERT_EQ(words.count(), 20000u);
  EXPECT_EQ(words.word(19999), "w19999");
}

}  // namespace
}  // namespace orvex

namespace orvex {
namespace {

// Words are substituted one by one; substituting the whole text first and
// then cutting it at its blanks must give the same words.
TEST(SplitWords, SubstitutingWordByWordIsSubstitutingTheText) {
  const std::string pieces[] = {"\\", "spechar", "opacc", "closeacc", "tab", "-",
                                " ",  "\t",      "x",     "\\\\",     "\\-", "line"};
  // A fixed seed and wrapping unsigned arithmetic give the same texts on every run.
  unsigned x = 12345;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    int length = round % 14;
    for (int i = 0; i < length; ++i) {
      x = x * 1103515245u + 12345u;
      // The modulus must equal the number of pieces.
      text += pieces[(x >> 16) % 12];
    }
    std::string substituted = substituteSpecials(text);
    std::string expected;
    WordScratch scratch;
    bool any = false;
    for (std::size_t i = 0; i < substituted.size();) {
      while (i < substituted.size() && isBlank(substituted[i])) ++i;
      if (i == substituted.size()) break;
      std::size_t start = i;
      while (i < substituted.size() && !isBlank(substituted[i])) ++i;
      any = true;
      bool hyphen = settleWord(substituted.substr(start, i - start), "T",
                               WidthRule::COLUMNS, scratch);
      // The form is read only when a mark was held, as it may otherwise be left from an earlier
      // word.
      expected += "<" + scratch.word + (hyphen ? "|" + scratch.form : "") + ">";
    }
    // Empty or blank text still yields one empty word.
    if (!any) expected = "<>";
    EXPECT_EQ(toString(splitWords(text, "T", WidthRule::COLUMNS)), expected)
        << "<" << text << ">";
  }
}

}  // namespace
}  // namespace orvex
