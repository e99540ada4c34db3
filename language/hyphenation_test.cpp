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
  // "c2h" replaces "1ch" (the same letters, the later line wins, as in
  // libhyphen); the replacement pattern counts.
  EXPECT_EQ(patterns.size(), 8u);
  EXPECT_EQ(patterns.problem(), "");
  EXPECT_TRUE(patterns.hasReplacements());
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
    std::string problem;
  } rows[] = {
      {"empty", "", 0, "the encoding \"\" of its first line is unknown"},
      {"unknown encoding", "EBCDIC\n1ba\n", 0,
       "the encoding \"EBCDIC\" of its first line is unknown"},
      {"no line end", "UTF-8", 0, "it holds no patterns"},
      {"only keywords", "UTF-8\nLEFTHYPHENMIN\nRIGHTHYPHENMIN x\n", 0,
       "it holds no patterns"},
      {"digits only", "UTF-8\n123\n", 0, "it holds no patterns"},
      {"two levels", "UTF-8\n1ba\nNEXTLEVEL\n1na\n", 2, ""},
      {"nothing after NEXTLEVEL", "UTF-8\n1ba\nNEXTLEVEL\n", 0,
       "no patterns follow NEXTLEVEL"},
      {"NEXTLEVEL twice", "UTF-8\n1ba\nNEXTLEVEL\n1na\nNEXTLEVEL\n1ta\n", 0,
       "NEXTLEVEL comes a second time at line 5"},
      {"CR LF", "UTF-8\r\n1ba\r\n1na\r\n", 2, ""},
      {"NUL byte", std::string("UTF-8\n1ba\n1n\0a\n", 14), 0, "line 3 holds a NUL byte"},
      {"overlong line", "UTF-8\n1ba\n" + std::string(99, 'a') + "\n", 0,
       "line 3 is longer than 98 bytes"},
      {"long comment", "UTF-8\n1ba\n%" + std::string(200, 'a') + "\n", 1, ""},
      {"replacement past its letters", "UTF-8\nf1f/f=f,2,3\n", 0,
       "line 2: the replacement of f1f runs past its letters"},
      {"replacement without =", "UTF-8\nf1f/ff,1,2\n", 0,
       "line 2: the replacement of f1f has no \"=\""},
      {"Latin-1",
       std::string("ISO8859-1\n\xe9"
                   "1t\n"),
       1, ""},
  };
  for (const Row& row : rows) {
    HyphenPatterns patterns = HyphenPatterns::parse(row.text);
    EXPECT_EQ(patterns.size(), row.patterns) << row.what;
    EXPECT_EQ(patterns.problem(), row.problem) << row.what;
    if (!row.problem.empty()) {
      EXPECT_EQ(patterns.points("bananas").size(), 0u) << row.what;
    }
  }
  // libhyphen's minimums of 2 where a dictionary names 0.
  HyphenPatterns none =
      HyphenPatterns::parse("UTF-8\nLEFTHYPHENMIN 0\nRIGHTHYPHENMIN 0\n.1b\na1\n");
  EXPECT_EQ(none.points("ba"), std::vector<std::size_t>{});
  EXPECT_EQ(none.points("baba"), std::vector<std::size_t>{2});
}

// Dictionaries in the 8-bit sets: the document's UTF-8 words are converted
// for the look-up; a character the set lacks leaves the word unbroken.
TEST(HyphenPatterns, Encodings) {
  struct Row {
    const char* what;
    std::string text;
    const char* word;
    std::string expected;
  } rows[] = {
      {"ISO8859-2",
       "ISO8859-2\n\xb6"
       "1l\n",
       "domy\u015blnie", "domy\u015b-lnie"},
      {"ISO8859-2 upper case",
       "ISO8859-2\n\xb6"
       "1l\n",
       "DOMY\u015aLNIe", "DOMY\u015a-LNIe"},
      {"KOI8-R",
       "KOI8-R\n\xc1"
       "1\xd3\n",
       "\u043a\u0430\u0441\u0430", "\u043a\u0430-\u0441\u0430"},
      {"ISO8859-7",
       "ISO8859-7\n\xe1"
       "1\xe2\n",
       "\u03b3\u03b1\u03b2\u03b1", "\u03b3\u03b1-\u03b2\u03b1"},
      {"ISO8859-15",
       "ISO8859-15\n\xbd"
       "1t\n",
       "k\u0153tre", "k\u0153-tre"},
      {"a letter the set lacks",
       "ISO8859-2\n\xb6"
       "1l\n",
       "domy\u015blni\u00e5", "domy\u015blni\u00e5"},
  };
  for (const Row& row : rows) {
    HyphenPatterns patterns = HyphenPatterns::parse(row.text);
    EXPECT_EQ(patterns.problem(), "") << row.what;
    std::vector<WordBreak> breaks;
    for (std::size_t offset : patterns.points(row.word)) breaks.push_back({offset, true});
    EXPECT_EQ(shown(row.word, breaks), row.expected) << row.what;
  }
}

// Two levels: the first finds the parts of a compound, the second
// hyphenates each part, keeping the compound minimums at its inner edges;
// NOHYPHEN of the first level forbids breaks next to its texts.
TEST(HyphenPatterns, TwoLevelsAndNoHyphen) {
  HyphenPatterns two = HyphenPatterns::parse(
      "UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\nCOMPOUNDLEFTHYPHENMIN 3\n"
      "COMPOUNDRIGHTHYPHENMIN 3\nhaus1tür\nNEXTLEVEL\n1t\n1s\n");
  std::vector<HyphenPoint> points;
  two.hyphenate("haustürtasse", points);
  std::vector<std::size_t> offsets;
  for (const HyphenPoint& p : points) offsets.push_back(p.offset);
  // "haus-" at the compound; in the part "türtasse" no break before its
  // third letter ("t" is its first), then "tür-ta-s-se".
  EXPECT_EQ(offsets, (std::vector<std::size_t>{4, 8, 10, 11}));
  // A dictionary of one level: an apostrophe parts the word as a hyphen
  // does, the part after it keeping three letters before a break.
  HyphenPatterns single = HyphenPatterns::parse("UTF-8\n1b\n1c\n");
  EXPECT_EQ(single.points("l'abricot"), (std::vector<std::size_t>{6}));
}

// A pattern with a replacement: the line shows the replacement's letters.
TEST(HyphenPatterns, Replacements) {
  HyphenPatterns hu = HyphenPatterns::parse("UTF-8\nas5szon2y/sz=,2,1\n");
  std::vector<HyphenPoint> points;
  hu.hyphenate("asszony", points);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].offset, 2u);
  EXPECT_EQ(points[0].replacedBefore, 1u);
  EXPECT_EQ(points[0].replacedAfter, 0u);
  EXPECT_EQ(points[0].before, "sz");
  EXPECT_EQ(points[0].after, "");
  EXPECT_EQ(hu.points("asszony"), std::vector<std::size_t>{});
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
