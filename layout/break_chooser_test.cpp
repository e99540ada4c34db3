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

// The least-cost search without its shortcuts: every start of every line
// weighed, in the breaker's own order and arithmetic, so that where costs
// tie it must choose the same breaks as the breaker does.
class PlainSearch {
 public:
  PlainSearch(const std::vector<BreakItem>& items, int64_t usable, bool justified,
              LineEnd lastEnd)
      : items_(items),
        n_(items.size()),
        usable_(usable),
        justified_(justified),
        lastEnd_(lastEnd),
        columns_(n_ + 1, 0),
        blanks_(n_ + 1, 0),
        reached_(n_ + 1, NONE),
        inWord_(n_ + 1, NONE),
        back_(n_ + 1, 0),
        backInWord_(n_ + 1, 0),
        sources_(n_ + 1, 0) {
    for (std::size_t i = 0; i < n_; ++i) {
      columns_[i + 1] = columns_[i] + items[i].width + (items[i].blank() ? 1 : 0);
      blanks_[i + 1] = blanks_[i] + (items[i].blank() ? 1 : 0);
    }
  }

  std::vector<std::size_t> breaks() {
    settle(0, 0, NONE);
    for (std::size_t j = 1; j < n_; ++j) {
      double first = NONE, second = NONE;
      if (items_[j - 1].tooBig) {
        first = reached_[j - 1];
        back_[j] = 1;
      } else if (items_[j - 1].endsWord()) {
        first = least(j, false, reached_, 0, back_[j], NONE);
      } else {
        first = least(j, false, reached_, hyphenCost(usable_), back_[j], NONE);
        second = least(j, true, inWord_, hyphenCost(usable_), backInWord_[j], first);
      }
      settle(j, first, second);
    }
    double best = NONE;
    for (std::size_t a = 0; a < n_; ++a) {
      int64_t width = columns_[n_] - 1 - columns_[a];
      bool alone = a + 1 == n_ && items_[a].tooBig;
      if (!alone && (width > usable_ || crossesTooBig(a, n_))) continue;
      double cost =
          reached_[a] + lineCostOf(items_, a, n_, static_cast<std::size_t>(width),
                                   blanks_[n_ - 1] - blanks_[a], usable_, justified_,
                                   afterWordEnd(a) ? 0 : 1, lastEnd_);
      if (cost < best) {
        best = cost;
        back_[n_] = n_ - a;
      }
    }
    std::vector<std::size_t> ends;
    bool second = false;
    for (std::size_t j = n_; j > 0;) {
      ends.insert(ends.begin(), j);
      std::size_t a = j - (second ? backInWord_[j] : back_[j]);
      if (j == n_ || afterWordEnd(j)) {
        second = (sources_[a] & 1) != 0;
      } else if (second) {
        second = (sources_[a] & 2) != 0;
      }
      j = a;
    }
    return ends;
  }

 private:
  static constexpr double NONE = std::numeric_limits<double>::infinity();

  bool afterWordEnd(std::size_t a) const { return a == 0 || items_[a - 1].endsWord(); }
  bool crossesTooBig(std::size_t a, std::size_t j) const {
    for (std::size_t i = a; i < j; ++i) {
      if (items_[i].tooBig) return true;
    }
    return false;
  }

  // The least cost of a line that ends at j, from the places after a
  // word's end (or, `inside`, inside a word) whose costs are `costs`; the
  // first start of that cost goes to `back`, as j less it.
  double least(std::size_t j, bool inside, const std::vector<double>& costs, double extra,
               std::size_t& back, double ceiling) const {
    const BreakItem& end = items_[j - 1];
    int64_t right =
        columns_[j] - (end.blank() ? 1 : 0) + (end.addsHyphen ? 1 : 0) + end.endShift;
    double best = ceiling;
    for (std::size_t a = 0; a < j; ++a) {
      bool kind = end.endsWord() || afterWordEnd(a) != inside;
      int64_t slack = usable_ - (right - columns_[a]);
      if (!kind || slack < 0 || crossesTooBig(a, j)) continue;
      int64_t spaces = blanks_[j - 1] - blanks_[a];
      double wide = justified_ && spaces > 0 && slack > spaces ? WIDE_GAP_COST : 0;
      double cost = costs[a] + (static_cast<double>(slack * slack) + extra) + wide;
      if (slack > WIDE_SLACK_FREE && wideTextLine(items_, a, j))
        cost += shortWideCost(usable_);
      if (cost < best) {
        best = cost;
        back = j - a;
      }
    }
    return best;
  }

  void settle(std::size_t a, double first, double second) {
    if (afterWordEnd(a)) {
      reached_[a] = first;
      return;
    }
    reached_[a] = std::min(first, second);
    inWord_[a] =
        std::min(first + NEXT_HYPHEN_COST, second + NEXT_HYPHEN_COST + THIRD_HYPHEN_COST);
    sources_[a] = (second < first ? 1 : 0) | (second + THIRD_HYPHEN_COST < first ? 2 : 0);
  }

  const std::vector<BreakItem>& items_;
  std::size_t n_;
  int64_t usable_;
  bool justified_;
  LineEnd lastEnd_;
  std::vector<int64_t> columns_, blanks_;
  std::vector<double> reached_, inWord_;
  std::vector<std::size_t> back_, backInWord_;
  std::vector<int> sources_;
};

// Long stretches like Chinese or Japanese text: runs of pieces two columns
// wide, each joined to the next at a place next to a wide character
// (WIDE), among short Latin words, pieces of no width, punctuation of one
// column, and words too big for a line; some parts end in a "-" when
// `hyphens`. Without `insides`, every Latin word is one part: a line ends
// only at a blank or next to a wide character.
std::vector<BreakItem> wideStretch(RandomNumbers& r, int64_t usable, bool hyphens,
                                   bool insides) {
  std::vector<BreakItem> items;
  std::size_t count = 40 + r.next(200);
  while (items.size() < count) {
    bool run = r.next(3) != 0;
    std::size_t parts = run ? 1 + r.next(30) : 1 + r.next(3);
    if (!run && !insides) parts = 1;
    for (std::size_t k = 0; k < parts; ++k) {
      uint32_t width = run ? 2 : 1 + r.next(8);
      if (r.next(12) == 0) width = r.next(2);  // a mark alone, a comma
      if (r.next(150) == 0) width = static_cast<uint32_t>(usable) + 1;
      bool tooBig = static_cast<int64_t>(width) > usable;
      bool wordEnd = k + 1 == parts || tooBig;
      bool hyphen = hyphens && !run && !wordEnd && r.next(2) == 0 &&
                    static_cast<int64_t>(width) + 2 < usable;
      items.push_back(BreakItem{width, after(wordEnd, hyphen, run), tooBig, hyphen});
      if (tooBig) break;
    }
  }
  return items;
}

TEST(BreakChooser, TheBreaksOfThePlainSearchOnWideText) {
  for (bool insides : {true, false}) {
    for (unsigned seed = 1; seed <= 1500; ++seed) {
      RandomNumbers r{seed};
      int64_t usable = 2 + r.next(50);
      bool justified = r.next(3) != 0;
      LineEnd lastEnd = r.next(2) == 0 ? LineEnd::FORCED : LineEnd::LAST;
      bool hyphens = r.next(3) == 0 && insides;
      std::vector<BreakItem> items = wideStretch(r, usable, hyphens, insides);
      ASSERT_EQ(chooseBreaks(items, usable, justified, lastEnd),
                PlainSearch(items, usable, justified, lastEnd).breaks())
          << "seed " << seed << (insides ? "" : ", no place inside a word");
    }
  }
}

// Long stretches of narrow parts, where many breakings cost the same, of
// every kind of break and with non-standard points: the breaker chooses
// what weighing every line in its order chooses.
TEST(BreakChooser, TheBreaksOfThePlainSearch) {
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    RandomNumbers r{seed};
    int64_t usable = 1 + r.next(30);
    bool justified = r.next(3) != 0;
    LineEnd lastEnd = r.next(2) == 0 ? LineEnd::FORCED : LineEnd::LAST;
    std::vector<BreakItem> items;
    std::size_t count = 20 + r.next(120);
    while (items.size() < count) {
      std::size_t parts = r.next(3) == 0 ? 2 + r.next(3) : 1;
      for (std::size_t k = 0; k < parts; ++k) {
        uint32_t width = r.next(6) == 0 ? 0 : 1 + r.next(4);
        if (r.next(80) == 0) width = static_cast<uint32_t>(usable) + 1;
        bool tooBig = static_cast<int64_t>(width) > usable;
        bool wordEnd = k + 1 == parts || tooBig;
        bool hyphen =
            !wordEnd && r.next(2) == 0 && static_cast<int64_t>(width) + 2 < usable;
        BreakKind kind = after(wordEnd, hyphen, !wordEnd && !hyphen && r.next(3) == 0);
        BreakItem item{width, kind, tooBig, hyphen};
        if (hyphen && r.next(4) == 0) item.endShift = r.next(2) == 0 ? 1 : -1;
        items.push_back(item);
        if (tooBig) break;
      }
    }
    ASSERT_EQ(chooseBreaks(items, usable, justified, lastEnd),
              PlainSearch(items, usable, justified, lastEnd).breaks())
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

// An item wider than the line that the caller did not mark too big leaves
// no line through it: the stretch gets one item a line, as any stretch
// the search finds no way through, and nothing is read past the tables.
TEST(BreakChooser, AnItemWiderThanTheLineNotMarkedTooBig) {
  std::vector<BreakItem> items = {{3, BreakKind::BLANK, false},
                                  {9, BreakKind::BLANK, false},
                                  {3, BreakKind::BLANK, false},
                                  {3, BreakKind::BLANK, false}};
  for (bool justified : {false, true}) {
    EXPECT_EQ(chooseBreaks(items, 6, justified), (std::vector<std::size_t>{1, 2, 3, 4}));
  }
}

}  // namespace
}  // namespace orvex
