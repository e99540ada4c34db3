/*
 * Lays out small paragraphs through the Layout helper and compares the result, mostly character
 * for character, with the text expected; where messages matter, the console's text is compared
 * too. The expected strings include the fill and the newlines, so one space more or less fails a
 * test. A Layout carries its state from one block to the next, so a test makes a new one where
 * cases must not affect each other, and keeps one where the run itself is tested. The long and the
 * odd inputs are checked by properties of their output instead.
 */
#include "layout/text_block.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "layout/margins.h"
#include "tests/support/layout_run.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

struct TextRow {
  std::string text;
  std::string expected;
};

// Each text laid out as a block of its own run, without margins.
void expectEachAlone(int32_t width, Alignment align, const std::vector<TextRow>& rows) {
  // A new Layout per row keeps the justification side a row ends on from deciding where the next
  // row's extra spaces go, so rows can be added or reordered freely.
  for (const TextRow& row : rows) {
    Layout layout;
    EXPECT_EQ(layout.block(plain(width, align), row.text), row.expected) << row.text;
  }
}

// "ab cd" takes 5 of 10 columns, so 5 are left to fill: all at one side for LEFT and RIGHT, 2
// before and 3 after for CENTER. The space that ends the input is not counted as part of the line.
TEST(FormatTextBlock, Alignments) {
  struct Row {
    Alignment align;
    std::string expected;
  } rows[] = {
      {Alignment::LEFT, "ab cd     \n"},
      {Alignment::RIGHT, "     ab cd\n"},
      {Alignment::CENTER, "  ab cd   \n"},
      {Alignment::JUST, "ab cd     \n"},  // a last line of 50% stays left
  };
  for (const Row& row : rows) {
    Layout layout;
    EXPECT_EQ(layout.block(plain(10, row.align), "ab cd "), row.expected)
        << static_cast<int>(row.align);
  }
  Layout layout;
  EXPECT_EQ(layout.block(plain(20, Alignment::LEFT), "aaa bbb "),
            "aaa bbb             \n");
}

// Lines are filled, aligned and justified by the columns their characters
// take, not by their bytes: accents are one column, ideographs two.
TEST(FormatTextBlock, ColumnsNotBytes) {
  // "Café au" is 7 columns, and "lait," with its space would make 13, over the 12 allowed. The
  // second line is 11 columns, so centering has one odd space, which goes right. JUST widens both
  // lines to 12, the last one too, since 11 of 12 is well over the share that stays left.
  struct Row {
    Alignment align;
    std::string expected;
  } rows[] = {
      {Alignment::LEFT, "Caf\u00e9 au     \nlait, na\u00efve \n"},
      {Alignment::RIGHT, "     Caf\u00e9 au\n lait, na\u00efve\n"},
      {Alignment::CENTER, "  Caf\u00e9 au   \nlait, na\u00efve \n"},
      {Alignment::JUST, "Caf\u00e9      au\nlait,  na\u00efve\n"},
  };
  for (const Row& row : rows) {
    Layout layout;
    EXPECT_EQ(layout.block(plain(12, row.align), "Caf\u00e9 au lait, na\u00efve"),
              row.expected)
        << alignmentName(row.align);
  }
  // Five ideographs fill the 10 columns exactly, so the next word starts a line. The Greek words
  // take 5 + 1 + 3 = 9 columns, and the single gap grows by one space. The row with stray bytes
  // fits at 3 + 1 + 3 + 1 + 2 = 10; one more letter breaks it, and the first line then gets 10 - 6
  // = 4 spaces.
  expectEachAlone(10, Alignment::JUST,
                  {
                      {"\u65e5\u672c\u8a9e\u306e\u6587 \u3067\u3059",
                       "\u65e5\u672c\u8a9e\u306e\u6587\n\u3067\u3059      \n"},
                      {"\u0391\u03b8\u03ae\u03bd\u03b1 \u03ba\u03b1\u03b9 "
                       "\u03a3\u03c0\u03ac\u03c1\u03c4\u03b7",
                       "\u0391\u03b8\u03ae\u03bd\u03b1  "
                       "\u03ba\u03b1\u03b9\n\u03a3\u03c0\u03ac\u03c1\u03c4\u03b7    \n"},
                      // A stray byte is one column and is copied as it is.
                      {"ab\xff cd\xfe ef", "ab\xff cd\xfe ef\n"},
                      {"ab\xff cd\xfe efg", "ab\xff    cd\xfe\nefg       \n"},
                  });
}

TEST(FormatTextBlock, MarginsAndWordsInColumns) {
  TextBlockFormat format = plain(12, Alignment::LEFT);
  format.leftin = {"\u2022 "};
  format.left = "  ";
  format.right = " \u2502";
  Layout layout;
  // The margins are measured in columns as well: 12 - 2 - 2 = 8, though the bullet and the bar
  // take several bytes each. Three ideographs use 6 of the 8, and a fourth with its space would
  // need 9, so it moves to the next line, which it fills exactly: 2 + 1 + 3 + 1 + 1.
  EXPECT_EQ(operatingWidth(format), 8);
  EXPECT_EQ(layout.block(format, "\u5b57\u5b57\u5b57 \u5b57 \u00e9t\u00e9 x"),
            "\u2022 \u5b57\u5b57\u5b57   \u2502\n"
            "  \u5b57 \u00e9t\u00e9 x \u2502\n");
  // A word wider than the room is reported with the figures in columns.
  Layout narrow;
  EXPECT_EQ(narrow.block(plain(3, Alignment::LEFT), "\u5b57\u5b57"), "\u5b57\u5b57\n");
  EXPECT_EQ(
      narrow.console.text(),
      "ERROR: the word <\u5b57\u5b57> is too big! You MUST either cut it or augment "
      "operating width (now 3 among which 3 are usable).\n" +
          std::string(PAUSE) +
          "ERROR: the word <\u5b57\u5b57> is too big! You MUST either cut it or "
          "augment operating width (now 3 among which 3 are usable).\n" +
          PAUSE);
}

// The same text counted in bytes: every byte is a column, as in a
// single-byte code page.
TEST(FormatTextBlock, BytesOnRequest) {
  // In UTF-8 the accented letters are two bytes each, so "Café au" counts 8 and gets 4 spaces of
  // fill, and "lait, naïve" counts 12 and gets none. By columns, the same lines would get 5 and 1.
  TextBlockFormat format = plain(12, Alignment::LEFT);
  format.widthRule = WidthRule::BYTES;
  Layout layout;
  EXPECT_EQ(layout.block(format, "Caf\u00e9 au lait, na\u00efve"),
            "Caf\u00e9 au    \nlait, na\u00efve\n");
}

TEST(FormatTextBlock, WorkedJustificationExample) {
  Layout layout;
  // A last line of 5 out of 9 columns (56%) is too short to be justified. In the next block the
  // same words are ended by "dddddd" and so are widened: 9 - 3 letters leaves 6 spaces, 3 for each
  // gap. An even split looks the same from either side, so the order of these blocks does not
  // matter.
  EXPECT_EQ(layout.block(plain(9, Alignment::JUST), "a b c"), "a b c    \n");
  EXPECT_EQ(layout.block(plain(9, Alignment::JUST), "a b c dddddd"),
            "a   b   c\ndddddd   \n");
  EXPECT_EQ(layout.console.text(), "");
}

TEST(FormatTextBlock, JustificationAlternatesOverTheRun) {
  // Three extra spaces over two gaps: the run's first justified line favours
  // the left gap, the next one the right gap, across blocks.
  Layout layout;
  EXPECT_EQ(layout.block(plain(8, Alignment::JUST), "a b c dddddd"),
            "a   b  c\ndddddd  \n");
  // Must run on the same Layout as the block above: the side is kept in its state, and a new one
  // would give "a   b  c" again. The 5 spaces of the line split into 3 and 2, and only the place
  // of the 3 changes.
  EXPECT_EQ(layout.block(plain(8, Alignment::JUST), "a b c dddddd"),
            "a  b   c\ndddddd  \n");
  EXPECT_EQ(layout.console.text(), "");
}

TEST(FormatTextBlock, JustifiedLineEnds) {
  // A line is left as it is at exactly 75% when it ends the paragraph and at exactly 60% when
  // "\line" ends it; the rows take the lengths on both sides of each limit. A justified line of
  // one word has no gap to widen and gets no fill either, hence the bare "a" and "aaaa".
  expectEachAlone(
      20, Alignment::JUST,
      {
          // last line: 15 of 20 columns (75%) stays left, 16 is justified
          {"aaaaaaa bbbbbbb", "aaaaaaa bbbbbbb     \n"},
          {"aaaaaaa bbbbbbbb", "aaaaaaa     bbbbbbbb\n"},
          // "\line": 12 of 20 (60%) stays left, 13 is justified
          {"aaaaa bbbbbb \\line x", "aaaaa bbbbbb        \nx                   \n"},
          {"aaaaa bbbbbbb \\line x", "aaaaa        bbbbbbb\nx                   \n"},
          // ended by the next word: justified whatever its length
          {"a bbbbbbbbbbbbbbbbbbbb bb",
           "a\nbbbbbbbbbbbbbbbbbbbb\nbb                  \n"},
          {"aaaa bbbbbbbbbbbbbbbbbbbb", "aaaa\nbbbbbbbbbbbbbbbbbbbb\n"},
          {"a b bbbbbbbbbbbbbbbbbbbb", "a                  b\nbbbbbbbbbbbbbbbbbbbb\n"},
      });
}

TEST(FormatTextBlock, JustifiedSingleWordIsNotWidened) {
  Layout layout;
  TextBlockFormat format = plain(21, Alignment::JUST);
  format.right = "|";
  // The operating width is 21 - 1 = 20. The right margin follows the lone word directly instead of
  // standing at column 21, and the side for the next justified line must not change, or later
  // blocks of the run would be spaced differently.
  EXPECT_EQ(layout.block(format, "aaaaaaaaaa bbbbbbbbbbbbbbbbbbbb"),
            "aaaaaaaaaa|\nbbbbbbbbbbbbbbbbbbbb|\n");
  EXPECT_FALSE(layout.state.justifyFromRight);  // nothing was widened
}

TEST(FormatTextBlock, FirstAndLastLineMargins) {
  TextBlockFormat format = plain(5, Alignment::LEFT);
  format.left = "L";
  format.right = "R";
  format.leftin = {"i"};
  format.leftout = {"A", "B"};
  format.rightin = {"1"};
  format.rightout = {"9"};
  // Operating width 5 - 1 - 1 = 3.
  Layout layout;
  // Five lines take the first-line margins at the top, the two leftout entries on the last two
  // lines and the rightout entry on the last; the lines between use left and right.
  EXPECT_EQ(layout.block(format, "aaa bbb ccc ddd eee"),
            "iaaa1\nLbbbR\nLcccR\nAdddR\nBeee9\n");
  // One line: leftin wins over leftout; leftout is not used at all.
  EXPECT_EQ(layout.block(format, "aaa"), "iaaa1\n");
  format.leftin.clear();
  format.rightin.clear();
  // One line is fewer than leftout's two entries, so the ordinary "L" is used, while rightout,
  // with a single entry, applies. Two lines are enough for both "A" and "B".
  EXPECT_EQ(layout.block(format, "aaa"), "Laaa9\n");
  EXPECT_EQ(layout.block(format, "aaa bbb"), "AaaaR\nBbbb9\n");
}

TEST(FormatTextBlock, MarginListsLongerThanTheParagraph) {
  TextBlockFormat format = plain(5, Alignment::LEFT);
  format.left = "-";
  format.leftin = {"1", "2", "3"};
  format.rightout = {"x", "y", "z"};
  Layout layout;
  // The two kinds of list differ when the paragraph is too short: leftin is used from its start as
  // far as the lines go, while rightout, with three entries for two lines, is not used at all.
  EXPECT_EQ(layout.block(format, "aaaa bbbb"), "1aaaa\n2bbbb\n");
}

TEST(FormatTextBlock, LongParagraphKeepsItsOrderAndLastMargins) {
  // Far more output than the filler keeps at once, with last lines held
  // back for their margins.
  TextBlockFormat format = plain(12, Alignment::LEFT);
  format.left = "|";
  format.leftin = {">"};
  format.leftout = {"a", "b"};
  std::string text;
  const int words = 40000;
  for (int i = 0; i < words; ++i) text += "w" + std::to_string(i) + " ";
  Layout layout;
  std::string out = layout.block(format, text);
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(out.substr(start, end - start));
  }
  // The checks below index the second line from the end and expect ordinary lines between the
  // first and the last two.
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines.front()[0], '>');
  EXPECT_EQ(lines[lines.size() - 2][0], 'a');
  EXPECT_EQ(lines.back()[0], 'b');
  int next = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0 && k < lines.size() - 2) {
      EXPECT_EQ(lines[k][0], '|') << k;
    }
    // Dropping the one-character margin and reading by words skips the fill, so the numbers must
    // run on without a gap, a repeat or a swap across all line ends.
    std::istringstream in(lines[k].substr(1));
    for (std::string word; in >> word; ++next) {
      ASSERT_EQ(word, "w" + std::to_string(next)) << "line " << k;
    }
  }
  EXPECT_EQ(next, words);
}

TEST(FormatTextBlock, ShorterMarginsGiveShorterLines) {
  TextBlockFormat format = plain(30, Alignment::LEFT);
  format.left = "  ";
  format.leftin = {"    "};
  format.right = "|";
  Layout layout;
  // The widest left margin counts, 30 - 4 - 1 = 25, and every line's text is filled to those 25
  // columns. The first line is therefore 4 + 25 + 1 = 30 wide and the second only 2 + 25 + 1 = 28.
  EXPECT_EQ(operatingWidth(format), 25);
  std::string text;
  for (int i = 0; i < 12; ++i) text += "word ";
  std::string out = layout.block(format, text);
  std::size_t first = out.find('\n');
  EXPECT_EQ(first, 30u);
  EXPECT_EQ(out.find('\n', first + 1) - first - 1, 28u);
}

TEST(FormatTextBlock, SoftHyphens) {
  Layout layout;
  // The word breaks at the mark because "aaaa hyphen" takes 11 of 12 columns; no hyphen is
  // printed, and the mark itself is dropped.
  EXPECT_EQ(layout.block(plain(12, Alignment::LEFT), "aaaa hyphen\\-ation"),
            "aaaa hyphen \nation       \n");
  // Broken at the first mark, the rest goes on unbroken.
  EXPECT_EQ(layout.block(plain(12, Alignment::LEFT), "aaaa hy\\-phen\\-ation"),
            "aaaa hy     \nphenation   \n");
  EXPECT_EQ(layout.console.text(), "");
}

TEST(FormatTextBlock, ForcedBreaks) {
  // A "\line" standing as its own word ends the current line even when that line is empty, which
  // gives a blank line padded to the width. At the end of the text it adds no further line after
  // its own.
  expectEachAlone(
      5, Alignment::LEFT,
      {
          {"a \\line b", "a    \nb    \n"},
          {"a \\line \\line b", "a    \n     \nb    \n"},
          {"\\line a", "     \na    \n"},
          {"end.\\line", "end.\\line\n"},  // glued: an ordinary (too big) word
          {"\\line \\line", "     \n     \n"},
      });
}

TEST(FormatTextBlock, InAndOutLinesFrameTheBody) {
  Layout layout;
  TextBlockFormat format = plain(12, Alignment::CENTER);
  format.in = {"+----------+", ""};
  format.out = {"============"};
  // The empty second entry of `in` prints nothing, not even a newline. "title" leaves 12 - 5 = 7
  // columns, 3 before it and 4 after.
  EXPECT_EQ(layout.block(format, "title"),
            "+----------+\n"
            "   title    \n"
            "============\n");
  // A block without text still has its in and out lines.
  EXPECT_EQ(layout.block(format, ""), "+----------+\n============\n");
}

TEST(FormatTextBlock, WordTooBigIsReportedAndKept) {
  struct Row {
    std::string text;
    std::string expected;
    std::string word;  // reported twice (lines counted, then written)
  } rows[] = {
      {"abcdefg xy", "abcdefg\nxy   \n", "abcdefg"},
      {"ab abcdefg", "ab   \nabcdefg\n", "abcdefg"},
      {"ab\\-cdefgh", "ab   \ncdefgh\n", "cdefgh"},  // the rest is too big
      {"\\line", "\n", "\\line"},                    // "\line" is checked too (O = 4)
  };
  for (const Row& row : rows) {
    Layout layout;
    // "\line" is five characters, so a width of 4 makes it too big while it still works as a
    // break, giving one blank line of four spaces. There are no margins, so both figures in the
    // message equal the width.
    TextBlockFormat format = plain(row.word == "\\line" ? 4 : 5, Alignment::LEFT);
    std::string out = layout.block(format, row.text);
    if (row.word == "\\line") {
      EXPECT_EQ(out, "    \n");
    } else {
      EXPECT_EQ(out, row.expected) << row.text;
    }
    std::string message = "ERROR: the word <" + row.word +
                          "> is too big! You MUST either cut it or augment "
                          "operating width (now " +
                          std::to_string(format.width) + " among which " +
                          std::to_string(format.width) + " are usable).\n" + PAUSE;
    EXPECT_EQ(layout.console.text(), message + message) << row.text;
  }
}

TEST(FormatTextBlock, WordAsLongAsTheWidthFits) {
  Layout layout;
  EXPECT_EQ(layout.block(plain(5, Alignment::LEFT), "abcde ab"), "abcde\nab   \n");
  EXPECT_EQ(layout.console.text(), "");
}

TEST(FormatTextBlock, NonPositiveOperatingWidth) {
  // Less the two columns of "ab", the widths give -2, 0 and -7, so zero itself is covered. The
  // body is left out and reported once, but the lines around it are still written.
  for (int32_t width : {0, 2, -5}) {
    Layout layout;
    TextBlockFormat format = plain(width, Alignment::LEFT);
    format.left = "ab";
    format.in = {"in"};
    format.out = {"out"};
    EXPECT_EQ(layout.block(format, "some words here"), "in\nout\n") << width;
    EXPECT_EQ(
        layout.console.text(),
        std::string("ERROR: in formatBody, non-positive operating width !\n") + PAUSE)
        << width;
  }
}

TEST(FormatTextBlock, OddInputsEnd) {
  // Marks with no text around them, and words too big for 3 columns, must still move the breaking
  // forward. A loop that stopped advancing would hang here or repeat output, so only the size is
  // bounded.
  const std::string texts[] = {"\\-\\-\\-", "\\- \\- x", "\\tab \\tab", "\\-abcdefghij",
                               std::string(50, 'x')};
  for (const std::string& text : texts) {
    Layout layout;
    layout.state.styleTab = "";
    std::string out = layout.block(plain(3, Alignment::JUST), text);
    EXPECT_LT(out.size(), 200u) << text;
  }
}

TEST(FormatListBlock, ItemsAreParagraphs) {
  TextBlockFormat format = plain(10, Alignment::LEFT);
  format.leftin = {"* "};
  format.left = "  ";
  format.in = {"in"};
  Layout layout;
  // Each item starts again with the leftin margin, while the `in` line comes once for the whole
  // list. With 10 - 2 = 8 usable columns, "two three" needs 9, so every word of the second item
  // gets its own line.
  EXPECT_EQ(layout.list(format, {"one", "two three four"}),
            "in\n* one     \n* two     \n  three   \n  four    \n");
}

}  // namespace
}  // namespace orvex
