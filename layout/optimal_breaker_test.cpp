#include "layout/optimal_breaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "language/hyphenation.h"
#include "layout/joined_words.h"
#include "layout/margins.h"
#include "layout/paragraph_plan.h"
#include "layout/text_block.h"
#include "layout/words.h"
#include "tests/support/layout_run.h"
#include "tests/support/random_text.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

TextBlockFormat optimal(int32_t width, Alignment align) {
  TextBlockFormat format;
  format.width = width;
  format.align = align;
  format.fill = Fill::OPTIMAL;
  return format;
}

// The same text both ways, each as a block of its own run.
struct BothWays {
  std::string greedy;
  std::string optimal;
};

BothWays layBoth(int32_t width, Alignment align, std::string_view text) {
  TextBlockFormat format = optimal(width, align);
  Layout forOptimal;
  std::string best = forOptimal.block(format, text);
  format.fill = Fill::GREEDY;
  Layout forGreedy;
  return {forGreedy.block(format, text), best};
}

TEST(OptimalBreaker, KnownBreaks) {
  struct Row {
    const char* what;
    int32_t width;
    std::string text;
    std::string greedy;
    std::string optimal;
  } rows[] = {
      {"greedy leaves a loose line, optimal evens them", 10,
       "aaaa bbbbb cc dddddddddd eeee",
       "aaaa bbbbb\ncc        \ndddddddddd\neeee      \n",
       "aaaa      \nbbbbb cc  \ndddddddddd\neeee      \n"},
      {"a word moves down to a short last line", 40,
       "aaaaaaaaaa bbbbbbbbbb cccccccccc ddddd c eeeeeeeeeeee",
       "aaaaaaaaaa bbbbbbbbbb cccccccccc ddddd c\neeeeeeeeeeee" + std::string(28, ' ') +
           "\n",
       "aaaaaaaaaa bbbbbbbbbb cccccccccc ddddd  \nc eeeeeeeeeeee" + std::string(26, ' ') +
           "\n"},
      {"unless the last line stays short", 12, "aaaaaa bbb c dd",
       "aaaaaa bbb c\ndd          \n", "aaaaaa bbb c\ndd          \n"},
      {"a hyphen that saves little is not taken", 12, "aaaaaaa bbb\\-bbbb ccc",
       "aaaaaaa bbb \nbbbb ccc    \n", "aaaaaaa     \nbbbbbbb ccc \n"},
      {"a hyphen that saves a lot is taken", 20, "aaaaaaaaaa bbbbbbbbb\\-ccccccccc dd",
       "aaaaaaaaaa bbbbbbbbb\nccccccccc dd        \n",
       "aaaaaaaaaa bbbbbbbbb\nccccccccc dd        \n"},
      {"two hyphen breaks in a row cost more", 11, "aaaa\\-bbbbb\\-ccccc dddd\\-eeee fff",
       "aaaa       \nbbbbbccccc \nddddeeee   \nfff        \n",
       "aaaabbbbb  \nccccc      \nddddeeee   \nfff        \n"},
      {"one line", 20, "aa bb cc", "aa bb cc            \n", "aa bb cc            \n"},
  };
  for (const Row& row : rows) {
    BothWays got = layBoth(row.width, Alignment::LEFT, row.text);
    EXPECT_EQ(got.greedy, row.greedy) << row.what;
    EXPECT_EQ(got.optimal, row.optimal) << row.what;
  }
}

// Justified, a line whose gaps would widen to three blanks or more costs
// more: the breaks that are best ragged are not the best justified.
TEST(OptimalBreaker, JustifiedLinesAvoidWideGaps) {
  std::string text = "aaaa bbb cccccc d eeeeee";
  Layout ragged;
  EXPECT_EQ(ragged.block(optimal(11, Alignment::LEFT), text),
            "aaaa bbb   \ncccccc d   \neeeeee     \n");
  Layout justified;
  EXPECT_EQ(justified.block(optimal(11, Alignment::JUST), text),
            "aaaa\nbbb  cccccc\nd eeeeee   \n");
}

// "\line" ends a stretch: each one is broken on its own, its last line
// forced (justified only past 60 % of the width), the block's last one LAST.
TEST(OptimalBreaker, ForcedEnds) {
  struct Row {
    std::string text;
    std::string expected;
  } rows[] = {
      {"aaaa bbbbb cc dddddddddd eeee \\line aaaa bbbbb cc dddddddddd eeee",
       "aaaa\nbbbbb     cc\ndddddddddd\neeee        \n"
       "aaaa\nbbbbb     cc\ndddddddddd\neeee        \n"},
      {"aa bbb cc dddd \\line e", "aa   bbb  cc\ndddd        \ne           \n"},
      {"aaaaa bbbb c \\line", "aaaaa bbbb c\n"},
      {"aaaaa bbbb \\line", "aaaaa   bbbb\n"},
      {"aaaaa bbbb c\\line", "aaaaa   bbbb\nc\\line      \n"},  // a word, not a break
      {"\\line \\line x", "            \n            \nx           \n"},
      {"x \\line", "x           \n"},
  };
  for (const Row& row : rows) {
    Layout layout;
    EXPECT_EQ(layout.block(optimal(12, Alignment::JUST), row.text), row.expected)
        << row.text;
    EXPECT_EQ(layout.console.text(), "") << row.text;
  }
}

// A word wider than the operating width is set alone and reported as the
// greedy breaker reports it: once when it is met, once more when the
// paragraph is finished.
TEST(OptimalBreaker, TooBigWords) {
  struct Row {
    std::string text;
    std::string expected;
  } rows[] = {
      {"aa wwwwwwwwwwww bb", "aa        \nwwwwwwwwwwww\nbb        \n"},
      {"wwwwwwwwwwww", "wwwwwwwwwwww\n"},
      {"aa bb wwwwwwwwwwww\\-x cc", "aa bb     \nwwwwwwwwwwwwx\ncc        \n"},
      {"a b\\-wwwwwwwwwwww", "a b       \nwwwwwwwwwwww\n"},
      {"aa wwwwwwwwwwww \\line wwwwwwwwwwwww",
       "aa        \nwwwwwwwwwwww\nwwwwwwwwwwwww\n"},
  };
  for (const Row& row : rows) {
    BothWays got = layBoth(10, Alignment::LEFT, row.text);
    EXPECT_EQ(got.optimal, row.expected) << row.text;
  }
  // Broken at every soft hyphen, a word the greedy breaker finds too big
  // (it breaks at the first only) may fit.
  Layout fits;
  EXPECT_EQ(fits.block(optimal(4, Alignment::LEFT), "x\\-yy\\-zzz ab"),
            "xyy \nzzz \nab  \n");
  EXPECT_EQ(fits.console.text(), "");
  // The messages, word for word and as many as the greedy breaker prints.
  std::string texts[] = {"aa wwwwwwwwwwww bb", "aa bb wwwwwwwwwwww\\-x cc",
                         "a b\\-wwwwwwwwwwww", "aa wwwwwwwwwwww \\line wwwwwwwwwwwww",
                         "\\line ab",          "x\\-yyyyy ab"};
  for (const std::string& text : texts) {
    for (int32_t width : {4, 10}) {
      TextBlockFormat format = optimal(width, Alignment::LEFT);
      Layout forOptimal;
      forOptimal.block(format, text);
      format.fill = Fill::GREEDY;
      Layout forGreedy;
      forGreedy.block(format, text);
      EXPECT_EQ(forOptimal.console.text(), forGreedy.console.text())
          << text << " at " << width;
    }
  }
  Layout layout;
  layout.block(optimal(10, Alignment::LEFT), "aa wwwwwwwwwwww bb");
  std::string message =
      "ERROR: the word <wwwwwwwwwwww> is too big! You MUST either cut it or augment "
      "operating width (now 10 among which 10 are usable).\n" +
      std::string(PAUSE);
  EXPECT_EQ(layout.console.text(), message + message);
}

TEST(OptimalBreaker, EveryAlignment) {
  struct Row {
    Alignment align;
    std::string expected;
  } rows[] = {
      {Alignment::LEFT, "aaaa        \nbbbbb cc    \ndddddddddd  \n"},
      {Alignment::RIGHT, "        aaaa\n    bbbbb cc\n  dddddddddd\n"},
      {Alignment::CENTER, "    aaaa    \n  bbbbb cc  \n dddddddddd \n"},
      {Alignment::JUST, "aaaa\nbbbbb     cc\ndddddddddd\n"},
  };
  for (const Row& row : rows) {
    Layout layout;
    EXPECT_EQ(layout.block(optimal(12, row.align), "aaaa bbbbb cc dddddddddd"),
              row.expected)
        << alignmentName(row.align);
  }
  // Justified lines take their extra spaces from the left and the right in
  // turn, across paragraphs, as greedy ones do.
  Layout layout;
  TextBlockFormat format = optimal(12, Alignment::JUST);
  EXPECT_EQ(layout.block(format, "a b c d e f g h i j k l m n o"),
            "a  b c d e f\ng h i j k  l\nm n o       \n");
}

// The last lines' margins depend on how many lines the chosen breaks give.
// Every line has the block's operating width, however wide its own
// margins: the breaks are those of the same text without margins.
TEST(OptimalBreaker, MarginsOfTheLastLines) {
  TextBlockFormat format = optimal(14, Alignment::LEFT);
  format.leftin = {"> "};
  format.leftout = {"< ", "= "};
  format.rightout = {"|"};
  format.left = "  ";
  Layout layout;
  EXPECT_EQ(layout.block(format, "aaaa bbbbb cc dddddddddd eeee"),
            "> aaaa       \n  bbbbb cc   \n< dddddddddd \n= eeee       |\n");
  EXPECT_EQ(layout.block(format, "aaaaa bbb c dd"), "> aaaaa bbb c\n= dd         |\n");
  Layout bare;
  EXPECT_EQ(bare.block(optimal(11, Alignment::LEFT), "aaaa bbbbb cc dddddddddd eeee"),
            "aaaa       \nbbbbb cc   \ndddddddddd \neeee       \n");
}

TEST(OptimalBreaker, ListItemsAreParagraphs) {
  TextBlockFormat format = optimal(14, Alignment::LEFT);
  format.leftin = {"- "};
  format.left = "  ";
  Layout layout;
  EXPECT_EQ(layout.list(format, {"aaaa bbbbb cc dddddddddd", "x",
                                 "aaaa bbbbb cc dddddddddd eeee"}),
            "- aaaa        \n  bbbbb cc    \n  dddddddddd  \n- x           \n"
            "- aaaa        \n  bbbbb cc    \n  dddddddddd  \n  eeee        \n");
}

// Random paragraphs: every word comes back, in order, and no line is wider
// than the operating width but a line of one word too big for any.
TEST(OptimalBreaker, RandomBlocksKeepTheirWords) {
  static const std::string pieces[] = {"a",
                                       "bb",
                                       "ccc",
                                       "dddddd",
                                       "elevenchars",
                                       "\\line",
                                       "x\\-y",
                                       "hy\\-phen\\-ation",
                                       "\\-",
                                       "wordwordwordwordwordword",
                                       "\u65e5\u672c\u8a9e",
                                       "e\u0301t\u00e9",
                                       "\u5b57\\-\u5b57\\-\u5b57",
                                       "ab\\-cdefghijklmnopqrst\\-uv"};
  constexpr unsigned N = sizeof pieces / sizeof pieces[0];
  static const Alignment aligns[] = {Alignment::LEFT, Alignment::RIGHT, Alignment::CENTER,
                                     Alignment::JUST};
  for (unsigned seed = 1; seed <= 400; ++seed) {
    RandomNumbers r{seed};
    TextBlockFormat f = optimal(static_cast<int32_t>(1 + r.next(30)), aligns[r.next(4)]);
    std::string text;
    std::size_t count = r.next(40);
    for (std::size_t k = 0; k < count; ++k) text += pieces[r.next(N)] + " ";
    Layout layout;
    std::string out = layout.block(f, text);
    // The words as the greedy breaker would see them, without "\line".
    std::string words;
    WordList list = splitWords(text, "", f.widthRule);
    for (std::size_t i = 0; i < list.count(); ++i) {
      if (list.word(i) != "\\line") words += list.word(i);
    }
    std::string back;
    std::size_t start = 0;
    while (start < out.size()) {
      std::size_t end = out.find('\n', start);
      ASSERT_NE(end, std::string::npos) << "seed " << seed;
      std::string_view line(out.data() + start, end - start);
      std::size_t first = line.find_first_not_of(' ');
      std::size_t last = line.find_last_not_of(' ');
      std::string_view ink =
          first == std::string_view::npos ? "" : line.substr(first, last - first + 1);
      if (static_cast<int32_t>(displayWidth(line, f.widthRule)) > f.width) {
        EXPECT_EQ(ink.find(' '), std::string_view::npos)
            << "seed " << seed << " line <" << line << ">";
      }
      for (char c : ink) {
        if (c != ' ') back += c;
      }
      start = end + 1;
    }
    EXPECT_EQ(back, words) << "seed " << seed << " text <" << text << ">";
  }
}

// A line set at once from the joined words (no margin depends on the
// number of lines) reads as the same line set word by word, which a block
// whose last line has a margin of its own (here an empty one) has: on
// random paragraphs of hundreds of bytes, with hyphenation points, hard
// and soft hyphens, "\line", "\tab" and words past ASCII.
TEST(OptimalBreaker, LinesSetAtOnceReadAsLinesSetWordByWord) {
  // Breaks between "c" and "a".
  const auto patterns = std::make_shared<const HyphenPatterns>(
      HyphenPatterns::parse("UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\nc1a\n"));
  static const std::string pieces[] = {
      "a",       "bb",     "ccc",          "abcabcabca",
      "dddddd",  "x-y",    "cabcab-cabca", "cacacacacacacacacaca",
      "ab\\-cd", "\\line", "\\tab",        "été"};
  constexpr unsigned N = sizeof pieces / sizeof pieces[0];
  static const Alignment aligns[] = {Alignment::LEFT, Alignment::RIGHT, Alignment::CENTER,
                                     Alignment::JUST};
  for (unsigned seed = 1; seed <= 300; ++seed) {
    RandomNumbers r{seed};
    TextBlockFormat atOnce =
        optimal(static_cast<int32_t>(8 + r.next(80)), aligns[r.next(4)]);
    if (r.next(2) == 0) atOnce.hyphenate = patterns;
    std::string text;
    std::size_t count = r.next(150);
    // Mostly ASCII words, so that most lines are set at once.
    unsigned kinds = r.next(3) == 0 ? N : N - 4;
    for (std::size_t k = 0; k < count; ++k) text += pieces[r.next(kinds)] + " ";
    TextBlockFormat byWord = atOnce;
    byWord.leftout = {""};
    Layout first;
    Layout second;
    EXPECT_EQ(first.block(atOnce, text), second.block(byWord, text))
        << "seed " << seed << " text <" << text << ">";
  }
}

// The items a plan is made of: each part of a word with the break after
// it, as the break model gives them, with and without hyphenation, and
// each as wide as its text.
TEST(OptimalBreaker, ItemsTellTheBreakAfterThem) {
  // Breaks between "c" and "a".
  const auto patterns = std::make_shared<const HyphenPatterns>(
      HyphenPatterns::parse("UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\nc1a\n"));
  struct Row {
    std::string text;
    bool hyphenate;
    std::string expected;  // each item's text, then its break: "b" a blank,
                           // "s" a soft hyphen, "h" a point of the patterns,
                           // "a" after a hard hyphen, "w" a place next to
                           // a wide character; "-" when it adds one
  } rows[] = {
      {"ab\\-cd ef", false, "ab s|cd b|ef b"},
      {"\\-ab\\-cd\\-", false, "ab s|cd b"},  // soft hyphens at the edges break nothing
      {"abcabc x-y", false, "abcabc b|x-y b"},
      {"abcabc x-y", true, "abc h-|abc b|x- a|y b"},
      {"ab\\-cab", true, "ab s-|c h-|ab b"},
      {"\\line ab", false, "ab b"},
      {"日本語。です x", false, "日 w|本 w|語。 w|で w|す b|x b"},
      {"日本 abcabc", true, "日 w|本 b|abc h-|abc b"},
      // Three undecodable bytes between two ideographs: three columns.
      {"日\xE0\x81\x81日ｶﾞ", false, "日 w|\xE0\x81\x81 w|日 w|ｶﾞ b"},
  };
  for (const Row& row : rows) {
    TextBlockFormat format = optimal(20, Alignment::LEFT);
    if (row.hyphenate) format.hyphenate = patterns;
    std::vector<char> joined;
    std::vector<std::size_t> slashes;
    WordBreakCache cache;
    PlanningScratch scratch;
    ParagraphPlan plan;
    planOptimal(joinText(row.text, joined, slashes), 20, format, "", cache, scratch,
                plan);
    std::string shown;
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
      const BreakItem& item = plan.items[i];
      if (!shown.empty()) shown += '|';
      shown += std::string(plan.piece(i, i + 1)) + ' ';
      shown += "bshaw"[static_cast<int>(item.after)];
      if (item.addsHyphen) shown += '-';
      EXPECT_EQ(item.blank(), item.after == BreakKind::BLANK) << row.text;
      EXPECT_EQ(item.endsWord(),
                item.after == BreakKind::BLANK || item.after == BreakKind::WIDE)
          << row.text;
      EXPECT_EQ(item.width, displayWidth(plan.piece(i, i + 1), WidthRule::COLUMNS))
          << row.text << " item " << i;
    }
    EXPECT_EQ(shown, row.expected) << row.text;
  }
}

}  // namespace
}  // namespace orvex
