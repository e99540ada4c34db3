#include "language/hyphenation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace orvex {
namespace {

// The word with a "-" at each break, "=" at a break after a hard hyphen.
std::string shown(std::string_view word, const std::vector<WordBreak>& breaks) {
  std::string out;
  std::size_t from = 0;
  for (const WordBreak& b : breaks) {
    out.append(word.substr(from, b.offset - from)).append(b.addsHyphen ? "-" : "=");
    from = b.offset;
  }
  return out.append(word.substr(from));
}

const char* SMALL =
    "UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\n% a comment\n"
    "1ba\n1na\n.ba2\nn1n\n1ti\n1ch\nc2h\né1t\n1ff/f=f,1,2\n";

TEST(HyphenPatterns, ParsesAndFindsPoints) {
  HyphenPatterns patterns = HyphenPatterns::parse(SMALL);
  // "1ch" and "c2h" are one pattern; the replacement pattern is passed over.
  EXPECT_EQ(patterns.size(), 7u);
  EXPECT_EQ(patterns.leftMin(), 2u);
  EXPECT_EQ(patterns.rightMin(), 2u);
  struct Row {
    const char* word;
    std::string expected;
  } rows[] = {
      {"banana", "bana-na"},  // ".ba2" outweighs "1na" after the first "ba"
      {"Banana", "Bana-na"},  // any case
      {"bananas", "bana-nas"},
      {"ab", "ab"},  // too short for any break
      {"annotation", "an-nota-tion"},
      {"a\u00e9t\u00e9s", "a\u00e9-t\u00e9s"},  // points count characters, not bytes
      {"\u00e9t\u00e9", "\u00e9t\u00e9"},       // "é1t" leaves one letter before
      {"ba\xffna", "ba\xffna"},                 // no UTF-8: not hyphenated
  };
  for (const Row& row : rows) {
    std::vector<WordBreak> breaks;
    for (std::size_t offset : patterns.points(row.word)) breaks.push_back({offset, true});
    EXPECT_EQ(shown(row.word, breaks), row.expected) << row.word;
  }
}

TEST(WordBreaks, OnlyTheAlphabeticCoreOfPlainWords) {
  HyphenPatterns patterns = HyphenPatterns::parse(SMALL);
  struct Row {
    const char* word;
    std::string expected;
  } rows[] = {
      {"(banana),", "(bana-na),"},
      {"\u201cbanana\u201d", "\u201cbana-na\u201d"},
      {"BANANA", "BANANA"},    // all capitals: an acronym
      {"banana2", "banana2"},  // digits
      {"ba/nana", "ba/nana"},  // a path or an address
      {"x@banana", "x@banana"},
      {"banana_annotation", "banana_annotation"},  // a name in a program
      {"`banana`", "`banana`"},                    // code, as Markdown writes it
      {"`banana", "`banana"},
      {"banana.annotation", "banana.annotation"},  // a file or host name
      {"bananas.", "bana-nas."},                   // a sentence's end
      {"ba\\nana", "ba\\nana"},
      {"banana-annotation", "bana-na-=an-nota-tion"},  // after a hard hyphen
      {"-banana", "-bana-na"},
      {"banana-", "bana-na-"},
      {"a--b", "a--b"},
      {"", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(shown(row.word, wordBreaks(row.word, patterns)), row.expected) << row.word;
  }
}

TEST(HyphenPatterns, OddDictionaries) {
  struct Row {
    const char* what;
    std::string text;
    std::size_t patterns;
  } rows[] = {
      {"empty", "", 0},
      {"no line end", "UTF-8", 0},
      {"only keywords", "UTF-8\nLEFTHYPHENMIN\nRIGHTHYPHENMIN x\n", 0},
      {"digits only", "UTF-8\n123\n", 0},
      {"dots only", "UTF-8\n.\n1.2\n..\n", 0},
      {"second level passed over", "UTF-8\n1ba\nNEXTLEVEL\n1na\n", 1},
      {"CR LF", "UTF-8\r\n1ba\r\n1na\r\n", 2},
      {"stray bytes", std::string("UTF-8\n1b\xff\n\x01x\n1na\n"), 1},
      {"Latin-1",
       std::string("ISO8859-1\n\xe9"
                   "1t\n"),
       1},
  };
  for (const Row& row : rows) {
    HyphenPatterns patterns = HyphenPatterns::parse(row.text);
    EXPECT_EQ(patterns.size(), row.patterns) << row.what;
    EXPECT_TRUE(patterns.points("bananas").size() <= 3) << row.what;
  }
  // A Latin-1 dictionary's letters match UTF-8 words.
  HyphenPatterns latin =
      HyphenPatterns::parse(std::string("ISO8859-1\n\xe9"
                                        "1t\n"));
  EXPECT_EQ(latin.points("a\u00e9t\u00e9s"), std::vector<std::size_t>{3});
  // No minimum at all still keeps a letter on each side of a break.
  HyphenPatterns none =
      HyphenPatterns::parse("UTF-8\nLEFTHYPHENMIN 0\nRIGHTHYPHENMIN 0\n.1b\na1\n");
  EXPECT_EQ(none.points("ba"), std::vector<std::size_t>{});
  EXPECT_EQ(none.points("bab"), std::vector<std::size_t>{2});
}

// The dictionary a system ships, when it is there.
TEST(HyphenPatterns, SystemDictionary) {
  std::string text = fileText("/usr/share/hyphen/hyph_en_US.dic");
  if (text.empty())
    GTEST_SKIP() << "no /usr/share/hyphen/hyph_en_US.dic (package hyphen-en-us)";
  HyphenPatterns patterns = HyphenPatterns::parse(text);
  EXPECT_GT(patterns.size(), 4000u);
  EXPECT_EQ(shown("hyphenation", wordBreaks("hyphenation", patterns)), "hy-phen-ation");
  EXPECT_EQ(shown("typesetting", wordBreaks("typesetting", patterns)), "type-set-ting");
}

}  // namespace
}  // namespace orvex
