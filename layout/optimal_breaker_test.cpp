#include "layout/optimal_breaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "layout/margins.h"
#include "layout/text_block.h"
#include "layout/words.h"
#include "tests/support/layout_run.h"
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
  formatListBlock(format,
                  {"aaaa bbbbb cc dddddddddd", "x", "aaaa bbbbb cc dddddddddd eeee"},
                  layout.state, layout.console.console);
  EXPECT_EQ(format.formattedText,
            "- aaaa        \n  bbbbb cc    \n  dddddddddd  \n- x           \n"
            "- aaaa        \n  bbbbb cc    \n  dddddddddd  \n  eeee        \n");
}

struct Random {
  unsigned x;
  unsigned next(unsigned n) {
    x = x * 1103515245u + 12345u;
    return (x >> 8) % n;
  }
};

// Every way to break a short stretch, against the breaker's choice: its
// cost must be the least of all (the breaks may differ where costs tie).
// `hyphens`: some parts of words end in a "-" when a line ends there.
void expectLeastCostOfEveryBreaking(bool hyphens, bool justified) {
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    Random r{seed};
    int64_t usable = 1 + r.next(16);
    std::vector<BreakItem> items;
    // At most 10 words and 14 items, so that every breaking can be tried.
    std::size_t words = 1 + r.next(10);
    for (std::size_t w = 0; w < words && items.size() < 12; ++w) {
      std::size_t parts = r.next(3) == 0 ? 2 + r.next(2) : 1;
      for (std::size_t k = 0; k < parts; ++k) {
        std::size_t width = r.next(7) == 0 ? 0 : 1 + r.next(8);
        if (r.next(20) == 0) width = static_cast<std::size_t>(usable) + 1 + r.next(4);
        // A part too big for a line is taken with the rest of its word.
        bool tooBig = static_cast<int64_t>(width) > usable;
        bool wordEnd = k + 1 == parts || tooBig;
        bool hyphen =
            hyphens && !wordEnd && r.next(2) == 0 && static_cast<int64_t>(width) < usable;
        items.push_back(BreakItem{static_cast<uint32_t>(width), wordEnd, tooBig, hyphen});
        if (tooBig) break;
      }
    }
    const std::size_t n = items.size();
    double least = std::numeric_limits<double>::infinity();
    // Bit k of `cuts` set: a line ends after item k.
    for (uint64_t cuts = 0; cuts < (uint64_t{1} << (n - 1)); ++cuts) {
      std::vector<std::size_t> ends;
      for (std::size_t k = 0; k + 1 < n; ++k) {
        if ((cuts >> k & 1) != 0) ends.push_back(k + 1);
      }
      ends.push_back(n);
      bool fits = true;
      std::size_t begin = 0;
      for (std::size_t end : ends) {
        fits = fits && lineFits(items, begin, end, usable);
        begin = end;
      }
      if (fits) least = std::min(least, breaksCost(items, ends, usable, justified));
    }
    std::vector<std::size_t> chosen = chooseBreaks(items, usable, justified);
    ASSERT_FALSE(chosen.empty()) << "seed " << seed;
    ASSERT_EQ(chosen.back(), n) << "seed " << seed;
    std::size_t begin = 0;
    for (std::size_t end : chosen) {
      ASSERT_GT(end, begin) << "seed " << seed;
      ASSERT_TRUE(lineFits(items, begin, end, usable)) << "seed " << seed;
      begin = end;
    }
    ASSERT_EQ(breaksCost(items, chosen, usable, justified), least) << "seed " << seed;
  }
}

TEST(OptimalBreaker, LeastCostOfEveryBreaking) {
  expectLeastCostOfEveryBreaking(false, false);
  expectLeastCostOfEveryBreaking(false, true);
}

TEST(OptimalBreaker, LeastCostOfEveryBreakingWithHyphens) {
  expectLeastCostOfEveryBreaking(true, false);
  expectLeastCostOfEveryBreaking(true, true);
}

// The least cost of a stretch, as the plain rule finds it: every line
// that fits, from every place and state, weighed with breaksCost's terms.
double leastCostByEveryLine(const std::vector<BreakItem>& items, int64_t usable,
                            bool justified) {
  const std::size_t n = items.size();
  constexpr double NONE = std::numeric_limits<double>::infinity();
  // best[j][h]: lines up to j, the last h of them (2 at most) ending inside
  // a word.
  std::vector<std::array<double, 3>> best(n + 1, {NONE, NONE, NONE});
  best[0][0] = 0;
  for (std::size_t j = 1; j <= n; ++j) {
    for (std::size_t a = 0; a < j; ++a) {
      if (!lineFits(items, a, j, usable)) continue;
      for (int h = 0; h < 3; ++h) {
        if (best[a][h] == NONE) continue;
        double cost = best[a][h];
        if (j == n) {
          cost += lineCost(items, a, j, usable, justified);  // the last line
        } else {
          double slack =
              static_cast<double>(usable) - static_cast<double>(lineWidth(items, a, j));
          std::size_t spaces = 0;
          for (std::size_t i = a; i + 1 < j; ++i) spaces += items[i].wordEnd ? 1 : 0;
          bool alone = j - a == 1 && items[a].tooBig;
          if (!alone) {
            cost += slack * slack;
            if (justified && spaces > 0 && slack > static_cast<double>(spaces))
              cost += WIDE_GAP_COST;
          }
          if (!items[j - 1].wordEnd) {
            cost += HYPHEN_COST + (h > 0 ? NEXT_HYPHEN_COST : 0) +
                    (h > 1 ? THIRD_HYPHEN_COST : 0);
          }
        }
        int next = items[j - 1].wordEnd ? 0 : std::min(h + 1, 2);
        best[j][next] = std::min(best[j][next], cost);
      }
    }
  }
  return std::min({best[n][0], best[n][1], best[n][2]});
}

// Long stretches, where trying every breaking is out of reach: the breaker
// that tries only the lines that could still cost less finds the least
// cost all the same.
TEST(OptimalBreaker, LeastCostOfLongStretches) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    Random r{seed};
    int64_t usable = 1 + r.next(40);
    bool justified = r.next(2) == 0;
    std::vector<BreakItem> items;
    std::size_t count = 50 + r.next(150);
    while (items.size() < count) {
      std::size_t parts = r.next(3) == 0 ? 2 + r.next(3) : 1;
      for (std::size_t k = 0; k < parts; ++k) {
        uint32_t width = r.next(9) == 0 ? 0 : 1 + r.next(7);
        if (r.next(60) == 0) width = static_cast<uint32_t>(usable) + 1;
        bool tooBig = static_cast<int64_t>(width) > usable;
        bool wordEnd = k + 1 == parts || tooBig;
        bool hyphen = !wordEnd && r.next(2) == 0 && static_cast<int64_t>(width) < usable;
        items.push_back(BreakItem{width, wordEnd, tooBig, hyphen});
        if (tooBig) break;
      }
    }
    std::vector<std::size_t> chosen = chooseBreaks(items, usable, justified);
    ASSERT_EQ(chosen.back(), items.size()) << "seed " << seed;
    std::size_t begin = 0;
    for (std::size_t end : chosen) {
      ASSERT_TRUE(end > begin && lineFits(items, begin, end, usable)) << "seed " << seed;
      begin = end;
    }
    EXPECT_DOUBLE_EQ(breaksCost(items, chosen, usable, justified),
                     leastCostByEveryLine(items, usable, justified))
        << "seed " << seed;
  }
}

// A "-" counts in the width of the line it ends, and a third line in a row
// that ends inside a word costs more than any slack.
TEST(OptimalBreaker, HyphensInTheWidthAndInARow) {
  // One word in four parts of 2, each ending in a "-" when broken there.
  std::vector<BreakItem> items = {{2, false, false, true},
                                  {2, false, false, true},
                                  {2, false, false, true},
                                  {2, true, false, false}};
  EXPECT_EQ(lineWidth(items, 0, 1), 3u);
  EXPECT_EQ(lineWidth(items, 0, 2), 5u);
  EXPECT_EQ(lineWidth(items, 2, 4), 4u);
  EXPECT_TRUE(lineFits(items, 0, 1, 3));
  EXPECT_FALSE(lineFits(items, 0, 2, 4));
  EXPECT_TRUE(lineFits(items, 0, 2, 5));
  const std::size_t allFour[] = {1, 2, 3, 4};
  const std::size_t two[] = {2, 4};
  EXPECT_EQ(breaksCost(items, allFour, 3, false),
            3 * HYPHEN_COST + 2 * NEXT_HYPHEN_COST + THIRD_HYPHEN_COST +
                fragmentCost(3));  // the last line: only the end of a word
  EXPECT_EQ(breaksCost(items, two, 5, false), HYPHEN_COST + fragmentCost(5));
  EXPECT_GT(THIRD_HYPHEN_COST, 72.0 * 72.0);
  // At width 3 every part is a line of its own: no choice.
  EXPECT_EQ(chooseBreaks(items, 3, false), (std::vector<std::size_t>{1, 2, 3, 4}));
  // At width 5 the parts go two by two.
  EXPECT_EQ(chooseBreaks(items, 5, false), (std::vector<std::size_t>{2, 4}));
}

TEST(OptimalBreaker, CostsOfLines) {
  // a b|c: "a", then a word broken in two ("b" and "c").
  std::vector<BreakItem> items = {{1, true, false}, {1, false, false}, {1, true, false}};
  struct Row {
    std::size_t begin, end;
    int64_t usable;
    bool justified;
    double cost;
  } rows[] = {
      {0, 1, 10, false, 81},                                   // slack 9
      {0, 1, 10, true, 81},                                    // no gap to widen
      {0, 2, 10, false, 49 + HYPHEN_COST},                     // "a b" at a hyphen
      {0, 2, 10, true, 49 + HYPHEN_COST + WIDE_GAP_COST},      // a gap of 8
      {0, 2, 4, true, 1 + HYPHEN_COST},                        // a gap of 2
      {0, 2, 5, true, 4 + HYPHEN_COST + WIDE_GAP_COST},        // a gap of 3
      {1, 2, 10, false, 81 + HYPHEN_COST},                     // "b"
      {0, 3, 10, false, 0},                                    // one line: no short cost
      {1, 3, 10, false, shortLastCost(10)},                    // "bc", short
      {2, 3, 10, true, shortLastCost(10) + fragmentCost(10)},  // only a word's end
      {2, 3, 3, false, fragmentCost(3)},                       // not short at width 3
  };
  for (const Row& row : rows) {
    EXPECT_EQ(lineCost(items, row.begin, row.end, row.usable, row.justified), row.cost)
        << row.begin << "-" << row.end << " at " << row.usable;
  }
  std::vector<BreakItem> hyphens = {
      {2, false, false}, {2, false, false}, {2, true, false}};
  EXPECT_EQ(lineCost(hyphens, 1, 2, 4, false), 4 + HYPHEN_COST + NEXT_HYPHEN_COST);
  EXPECT_EQ(lineWidth(items, 0, 3), 4u);
  EXPECT_EQ(shortLastCost(50), 12.5);
  EXPECT_EQ(fragmentCost(50), 100);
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
    Random r{seed};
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

}  // namespace
}  // namespace orvex
