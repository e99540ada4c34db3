// Blocks with hyphenation, through both line breakers: words broken at the
// points of a small dictionary, at soft hyphens and after hard hyphens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "language/hyphenation.h"
#include "layout/text_block.h"
#include "tests/support/layout_run.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

// Breaks between "c" and "a": "abcabcabc" is abc-abc-abc.
const char* DICTIONARY = "UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\nc1a\n";

std::shared_ptr<const HyphenPatterns> patterns() {
  static const auto parsed =
      std::make_shared<const HyphenPatterns>(HyphenPatterns::parse(DICTIONARY));
  return parsed;
}

TextBlockFormat hyphenated(int32_t width, Fill fill, Alignment align = Alignment::LEFT) {
  TextBlockFormat format;
  format.width = width;
  format.align = align;
  format.fill = fill;
  format.hyphenateLanguage = "zz";
  format.hyphenate = patterns();
  return format;
}

struct Row {
  int32_t width;
  std::string text;
  std::string expected;
};

void expectRows(Fill fill, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    Layout layout;
    EXPECT_EQ(layout.block(hyphenated(row.width, fill), row.text), row.expected)
        << row.text << " at " << row.width;
    EXPECT_EQ(layout.console.text(), "") << row.text;
  }
}

// What both breakers give where a word must be broken: it is longer than
// a line, or the line it starts would be far too short.
const std::vector<Row> FORCED = {
    // The latest point whose part, "-" included, fits.
    {10, "abcabcabcabc", "abcabcabc-\nabc       \n"},
    // "abcabcabc" would fit without its "-": the point before is taken.
    {9, "abcabcabcabc", "abcabc-  \nabcabc   \n"},
    // A word broken more than once.
    {5, "abcabcabcabc", "abc- \nabc- \nabc- \nabc  \n"},
    // After a hard hyphen no "-" is added.
    {5, "well-known", "well-\nknown\n"},
    // Punctuation stays with its side of the break.
    {5, "(abcabc),", "(abc-\nabc),\n"},
    // All capitals, or a digit: never broken automatically.
    {10, "xx ABCABCABC", "xx        \nABCABCABC \n"},
    {10, "xx abc2abcabc", "xx        \nabc2abcabc\n"},
    // A capital at the front only: broken.
    {7, "Abcabcabc", "Abcabc-\nabc    \n"},
    // A soft hyphen shows its "-" in a block with hyphenation.
    {5, "abc\\-def", "abc- \ndef  \n"},
    // A soft hyphen after a hard one adds nothing.
    {5, "abc-\\-def", "abc- \ndef  \n"},
    // Soft hyphens and automatic points together: the latest that fits.
    {8, "abcab\\-xabc", "abcab-  \nxabc    \n"},
    {8, "abcab\\-xyzabcabc", "abcab-  \nxyzabc- \nabc     \n"},
    // A word that fits is not broken.
    {9, "abcabcabc", "abcabcabc\n"},
};

TEST(Hyphenate, GreedyBreaksAtTheLatestPointThatFits) {
  expectRows(Fill::GREEDY, FORCED);
  expectRows(Fill::GREEDY,
             {
                 // Greedy breaks whatever the line before the
                 // break looks like.
                 {10, "xx abcabcabc", "xx abcabc-\nabc       \n"},
                 {8, "x abcabcabc", "x abc-  \nabcabc  \n"},
                 // A line that ends at no point that fits is
                 // ended and the word taken again.
                 {7, "xxxxx abcabc", "xxxxx  \nabcabc \n"},
                 // Several words broken in one paragraph.
                 {8, "ab abcabc ab abcabc", "ab abc- \nabc ab  \nabcabc  \n"},
             });
}

TEST(Hyphenate, OptimalBreaksAtThePointsToo) { expectRows(Fill::OPTIMAL, FORCED); }

// A break costs as much as a line's slack of about 6: the optimal breaker
// takes one only when it pays, where the greedy one takes any that fits.
TEST(Hyphenate, OptimalBreaksWhenItPays) {
  struct FillRow {
    int32_t width;
    std::string text;
    std::string greedy;
    std::string optimal;
  } rows[] = {
      {10, "xxxxx abcabcabc", "xxxxx abc-\nabcabc    \n", "xxxxx     \nabcabcabc \n"},
      {10, "xx abcabcabc", "xx abcabc-\nabc       \n", "xx abcabc-\nabc       \n"},
      {20, "aaaaaaaaaa abcabcabcabc bb", "aaaaaaaaaa abcabc-  \nabcabc bb           \n",
       "aaaaaaaaaa abcabc-  \nabcabc bb           \n"},
  };
  for (const FillRow& row : rows) {
    Layout greedy;
    Layout optimal;
    EXPECT_EQ(greedy.block(hyphenated(row.width, Fill::GREEDY), row.text), row.greedy);
    EXPECT_EQ(optimal.block(hyphenated(row.width, Fill::OPTIMAL), row.text), row.optimal);
  }
}

// Without hyphenate a soft hyphen adds nothing, and no other point is used.
TEST(Hyphenate, OnlyWithHyphenate) {
  for (Fill fill : {Fill::GREEDY, Fill::OPTIMAL}) {
    TextBlockFormat plain = hyphenated(5, fill);
    plain.hyphenate = nullptr;
    Layout layout;
    EXPECT_EQ(layout.block(plain, "abc\\-def"), "abc  \ndef  \n") << fillName(fill);
    EXPECT_EQ(layout.block(plain, "xx abcabc"), "xx   \nabcabc\n") << fillName(fill);
  }
}

// A part too big for a line even when broken is reported, once, as the
// words too big for a line always are.
TEST(Hyphenate, TooBigEvenBroken) {
  for (Fill fill : {Fill::GREEDY, Fill::OPTIMAL}) {
    Layout layout;
    EXPECT_EQ(layout.block(hyphenated(4, fill), "x abcdefabc"), "x   \nabcdefabc\n")
        << fillName(fill);
    EXPECT_EQ(layout.console.text(),
              "ERROR: the word <abcdefabc> is too big! You MUST either cut it or augment "
              "operating width (now 4 among which 4 are usable).\n" +
                  std::string(PAUSE) +
                  "ERROR: the word <abcdefabc> is too big! You MUST "
                  "either cut it or augment operating width (now 4 among which 4 are "
                  "usable).\n" +
                  PAUSE)
        << fillName(fill);
  }
}

// The "-" is part of the line for every alignment.
TEST(Hyphenate, EveryAlignment) {
  struct AlignRow {
    Alignment align;
    std::string expected;
  } rows[] = {
      {Alignment::LEFT, "x abcabcabc- \nabc          \n"},
      {Alignment::RIGHT, " x abcabcabc-\n          abc\n"},
      {Alignment::CENTER, "x abcabcabc- \n     abc     \n"},
      {Alignment::JUST, "x  abcabcabc-\nabc          \n"},
  };
  for (Fill fill : {Fill::GREEDY, Fill::OPTIMAL}) {
    for (const AlignRow& row : rows) {
      Layout layout;
      EXPECT_EQ(layout.block(hyphenated(13, fill, row.align), "x abcabcabcabc"),
                row.expected)
          << alignmentName(row.align) << " " << fillName(fill);
    }
  }
}

// Justified lines that start inside a word, end at a point (with its "-")
// or after a hard hyphen are widened as any other: the optimal breaker
// writes such lines of plain words at once.
TEST(Hyphenate, JustifiedLinesInsideWords) {
  const Row rows[] = {
      {11, "ab abcabcabcabc c d e", "ab  abcabc-\nabcabc c  d\ne          \n"},
      {9, "ab abcabcabcabc c d e", "ab   abc-\nabcabcabc\nc d e    \n"},
      {8, "x y well-known z w v", "x\ny  well-\nknown  z\nw v     \n"},
  };
  for (const Row& row : rows) {
    Layout layout;
    EXPECT_EQ(
        layout.block(hyphenated(row.width, Fill::OPTIMAL, Alignment::JUST), row.text),
        row.expected)
        << row.text;
  }
}

// List items are broken as paragraphs are.
TEST(Hyphenate, ListItems) {
  for (Fill fill : {Fill::GREEDY, Fill::OPTIMAL}) {
    TextBlockFormat format = hyphenated(5, fill);
    Layout layout;
    EXPECT_EQ(layout.list(format, {"abcabc", "well-known"}),
              "abc- \nabc  \nwell-\nknown\n")
        << fillName(fill);
  }
}

}  // namespace
}  // namespace orvex

namespace orvex {
namespace {

// A dictionary's non-standard points, through both breakers: the line
// before the break writes the pattern's letters ("asszony" is "asz-" /
// "szony", "col·legi" is "col-" / "legi"), and its width is theirs.
TEST(Hyphenate, NonStandardPointsWriteTheirLetters) {
  const auto replacing = std::make_shared<const HyphenPatterns>(HyphenPatterns::parse(
      "UTF-8\nas5szon2y/sz=,2,1\nl\u00b79l/=,2,1\noc1cs/cs=cs,2,3\n"));
  ASSERT_EQ(replacing->problem(), "");
  struct ReplacedRow {
    int32_t width;
    std::string text;
    std::string expected;
  } rows[] = {
      {5, "asszony", "asz- \nszony\n"},
      // The point's "asz-" is 4 columns: it fits where "as-" with one more
      // letter would not be asked about.
      {4, "asszony", "asz-\nszony\n"},
      {6, "col\u00b7legi", "col-  \nlegi  \n"},
      {5, "loccsan", "locs-\ncsan \n"},
  };
  for (Fill fill : {Fill::GREEDY, Fill::OPTIMAL}) {
    for (const ReplacedRow& row : rows) {
      TextBlockFormat format;
      format.width = row.width;
      format.fill = fill;
      format.hyphenateLanguage = "hu";
      format.hyphenate = replacing;
      Layout layout;
      EXPECT_EQ(layout.block(format, row.text), row.expected)
          << row.text << " at " << row.width
          << (fill == Fill::GREEDY ? " greedy" : " optimal");
    }
  }
}

}  // namespace
}  // namespace orvex
