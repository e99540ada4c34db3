#include "layout/break_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "layout/break_costs.h"
#include "tests/support/line_costs.h"
#include "tests/support/random_text.h"

namespace orvex {
namespace {

// The break after a part of a word: a blank at the word's end, else a
// hyphenation point when a line that ends there ends in "-", else a place
// next to a wide character when `wide`, else a soft hyphen of a block
// without hyphenation.
BreakKind after(bool wordEnd, bool hyphen, bool wide) {
  if (wordEnd) return BreakKind::BLANK;
  if (hyphen) return BreakKind::HYPHENATION;
  return wide ? BreakKind::WIDE : BreakKind::SOFT_HYPHEN;
}

// Every way to break a short stretch, against the breaker's choice: its
// cost must be the least of all (the breaks may differ where costs tie).
// `hyphens`: some parts of words end in a "-" when a line ends there. About
// half the other breaks inside words are places next to a wide character.
// Every other stretch ends at a "\line".
void expectLeastCostOfEveryBreaking(bool hyphens, bool justified) {
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    RandomNumbers r{seed};
    LineEnd lastEnd = seed % 2 == 0 ? LineEnd::FORCED : LineEnd::LAST;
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
        items.push_back(BreakItem{static_cast<uint32_t>(width),
                                  after(wordEnd, hyphen, r.next(2) == 0), tooBig,
                                  hyphen});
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
      if (fits) {
        least = std::min(least, breaksCost(items, ends, usable, justified, lastEnd));
      }
    }
    std::vector<std::size_t> chosen = chooseBreaks(items, usable, justified, lastEnd);
    ASSERT_FALSE(chosen.empty()) << "seed " << seed;
    ASSERT_EQ(chosen.back(), n) << "seed " << seed;
    std::size_t begin = 0;
    for (std::size_t end : chosen) {
      ASSERT_GT(end, begin) << "seed " << seed;
      ASSERT_TRUE(lineFits(items, begin, end, usable)) << "seed " << seed;
      begin = end;
    }
    ASSERT_EQ(breaksCost(items, chosen, usable, justified, lastEnd), least)
        << "seed " << seed;
  }
}

TEST(BreakChooser, LeastCostOfEveryBreaking) {
  expectLeastCostOfEveryBreaking(false, false);
  expectLeastCostOfEveryBreaking(false, true);
}

TEST(BreakChooser, LeastCostOfEveryBreakingWithHyphens) {
  expectLeastCostOfEveryBreaking(true, false);
  expectLeastCostOfEveryBreaking(true, true);
}

// The least cost of a stretch, as the plain rule finds it: every line
// that fits, from every place and state, weighed with breaksCost's terms.
double leastCostByEveryLine(const std::vector<BreakItem>& items, int64_t usable,
                            bool justified, LineEnd lastEnd) {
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
          cost += lineCost(items, a, j, usable, justified, lastEnd);  // the last line
        } else {
          double slack =
              static_cast<double>(usable) - static_cast<double>(lineWidth(items, a, j));
          std::size_t spaces = 0;
          for (std::size_t i = a; i + 1 < j; ++i) spaces += items[i].blank() ? 1 : 0;
          bool alone = j - a == 1 && items[a].tooBig;
          std::size_t wide = 0;
          for (std::size_t i = a; i + 1 < j; ++i)
            wide += items[i].after == BreakKind::WIDE;
          if (!alone) {
            cost += slack * slack;
            if (justified && spaces > 0 && slack > static_cast<double>(spaces))
              cost += WIDE_GAP_COST;
            if (wide > spaces && slack > WIDE_SLACK_FREE) cost += shortWideCost(usable);
          }
          if (!items[j - 1].endsWord()) {
            cost += hyphenCost(usable) + (h > 0 ? NEXT_HYPHEN_COST : 0) +
                    (h > 1 ? THIRD_HYPHEN_COST : 0);
          }
        }
        int next = items[j - 1].endsWord() ? 0 : std::min(h + 1, 2);
        best[j][next] = std::min(best[j][next], cost);
      }
    }
  }
  return std::min({best[n][0], best[n][1], best[n][2]});
}

// Long stretches, where trying every breaking is out of reach: the breaker
// that tries only the lines that could still cost less finds the least
// cost all the same.
TEST(BreakChooser, LeastCostOfLongStretches) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    RandomNumbers r{seed};
    int64_t usable = 1 + r.next(40);
    bool justified = r.next(2) == 0;
    LineEnd lastEnd = r.next(2) == 0 ? LineEnd::FORCED : LineEnd::LAST;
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
        items.push_back(
            BreakItem{width, after(wordEnd, hyphen, r.next(2) == 0), tooBig, hyphen});
        if (tooBig) break;
      }
    }
    std::vector<std::size_t> chosen = chooseBreaks(items, usable, justified, lastEnd);
    ASSERT_EQ(chosen.back(), items.size()) << "seed " << seed;
    std::size_t begin = 0;
    for (std::size_t end : chosen) {
      ASSERT_TRUE(end > begin && lineFits(items, begin, end, usable)) << "seed " << seed;
      begin = end;
    }
    EXPECT_DOUBLE_EQ(breaksCost(items, chosen, usable, justified, lastEnd),
                     leastCostByEveryLine(items, usable, justified, lastEnd))
        << "seed " << seed;
  }
}

// A "-" counts in the width of the line it ends, and a third line in a row
// that ends inside a word costs more than any slack.
TEST(BreakChooser, HyphensInTheWidthAndInARow) {
  // One word in four parts of 2, each ending in a "-" when broken there.
  std::vector<BreakItem> items = {{2, BreakKind::HYPHENATION, false, true},
                                  {2, BreakKind::HYPHENATION, false, true},
                                  {2, BreakKind::HYPHENATION, false, true},
                                  {2, BreakKind::BLANK, false, false}};
  EXPECT_EQ(lineWidth(items, 0, 1), 3u);
  EXPECT_EQ(lineWidth(items, 0, 2), 5u);
  EXPECT_EQ(lineWidth(items, 2, 4), 4u);
  EXPECT_TRUE(lineFits(items, 0, 1, 3));
  EXPECT_FALSE(lineFits(items, 0, 2, 4));
  EXPECT_TRUE(lineFits(items, 0, 2, 5));
  const std::size_t allFour[] = {1, 2, 3, 4};
  const std::size_t two[] = {2, 4};
  EXPECT_EQ(breaksCost(items, allFour, 3, false),
            3 * hyphenCost(3) + 2 * NEXT_HYPHEN_COST + THIRD_HYPHEN_COST +
                fragmentCost(3));  // the last line: only the end of a word
  EXPECT_EQ(breaksCost(items, two, 5, false), hyphenCost(5) + fragmentCost(5));
  EXPECT_GT(THIRD_HYPHEN_COST, 72.0 * 72.0);
  // At width 3 every part is a line of its own: no choice.
  EXPECT_EQ(chooseBreaks(items, 3, false), (std::vector<std::size_t>{1, 2, 3, 4}));
  // At width 5 the parts go two by two.
  EXPECT_EQ(chooseBreaks(items, 5, false), (std::vector<std::size_t>{2, 4}));
}

}  // namespace
}  // namespace orvex
