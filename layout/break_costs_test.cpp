#include "layout/break_costs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "tests/support/line_costs.h"

namespace orvex {
namespace {

TEST(BreakCosts, CostsOfLines) {
  // a b|c: "a", then a word broken in two ("b" and "c").
  std::vector<BreakItem> items = {{1, BreakKind::BLANK, false},
                                  {1, BreakKind::SOFT_HYPHEN, false},
                                  {1, BreakKind::BLANK, false}};
  struct Row {
    std::size_t begin, end;
    int64_t usable;
    bool justified;
    double cost;
    LineEnd lastEnd = LineEnd::LAST;
  } rows[] = {
      {0, 1, 10, false, 81},                                   // slack 9
      {0, 1, 10, true, 81},                                    // no gap to widen
      {0, 2, 10, false, 49 + hyphenCost(10)},                  // "a b" at a hyphen
      {0, 2, 10, true, 49 + hyphenCost(10) + WIDE_GAP_COST},   // a gap of 8
      {0, 2, 4, true, 1 + hyphenCost(4)},                      // a gap of 2
      {0, 2, 5, true, 4 + hyphenCost(5) + WIDE_GAP_COST},      // a gap of 3
      {1, 2, 10, false, 81 + hyphenCost(10)},                  // "b"
      {0, 3, 10, false, 0},                                    // one line: no short cost
      {1, 3, 10, false, shortLastCost(10)},                    // "bc", short
      {2, 3, 10, true, shortLastCost(10) + fragmentCost(10)},  // only a word's end
      {2, 3, 3, false, fragmentCost(3)},                       // not short at width 3
      // A last line that a justified block widens costs its slack and gaps.
      {0, 3, 5, true, 1},                                   // "a bc", 4 > 75 % of 5
      {0, 3, 5, false, 0},                                  // set left
      {0, 3, 6, true, 0},                                   // 4 of 6: set left
      {0, 3, 6, true, 4 + WIDE_GAP_COST, LineEnd::FORCED},  // 4 > 60 % of 6
      {0, 3, 7, true, 0, LineEnd::FORCED},                  // 4 of 7: set left
      {1, 3, 2, true, 0},                                   // "bc" fills the line
      {1, 3, 3, true, 0},                                   // "bc", 2 of 3: set left
  };
  for (const Row& row : rows) {
    EXPECT_EQ(lineCost(items, row.begin, row.end, row.usable, row.justified, row.lastEnd),
              row.cost)
        << row.begin << "-" << row.end << " at " << row.usable << " justified "
        << row.justified << " forced " << (row.lastEnd == LineEnd::FORCED);
  }
  std::vector<BreakItem> hyphens = {{2, BreakKind::SOFT_HYPHEN, false},
                                    {2, BreakKind::SOFT_HYPHEN, false},
                                    {2, BreakKind::BLANK, false}};
  EXPECT_EQ(lineCost(hyphens, 1, 2, 4, false), 4 + hyphenCost(4) + NEXT_HYPHEN_COST);
  EXPECT_EQ(lineWidth(items, 0, 3), 4u);
  EXPECT_EQ(hyphenCost(40), 35);
  EXPECT_EQ(hyphenCost(72), 35.0 * 54 / 86);
  EXPECT_EQ(hyphenCost(41), 35.0 * 54 / 55);
  EXPECT_EQ(hyphenCost(20), 35);
  EXPECT_EQ(shortLastCost(50), 12.5);
  EXPECT_EQ(fragmentCost(50), 100);
}

// A line of wide text, more of the places inside it next to a wide
// character than blanks, that lacks more than a wide character costs more,
// whether it ends there, between words or inside a word: "日本" "語" "は"
// "abc" "de", the first three 2 columns a character, the break after "語"
// each row's.
TEST(BreakCosts, ShortLinesOfWideText) {
  struct Row {
    BreakKind end;  // the break after "語"
    std::size_t begin, end_;
    int64_t usable;
    double cost;
  } rows[] = {
      {BreakKind::WIDE, 0, 2, 10, 16 + shortWideCost(10)},   // "日本語", 4 short
      {BreakKind::BLANK, 0, 2, 10, 16 + shortWideCost(10)},  // the same between words
      {BreakKind::SOFT_HYPHEN, 0, 2, 10, 16 + shortWideCost(10) + hyphenCost(10)},
      {BreakKind::WIDE, 0, 2, 8, 4},                        // 2 short: one character
      {BreakKind::WIDE, 0, 2, 9, 9 + shortWideCost(9)},     // 3 short
      {BreakKind::WIDE, 1, 2, 10, 64},                      // "語": no place inside
      {BreakKind::WIDE, 0, 4, 16, 16 + shortWideCost(16)},  // "日本語は abc": 2 to 1
      {BreakKind::BLANK, 0, 4, 16, 9},  // "日本 語は abc": 1 to 2, mostly words
  };
  for (const Row& row : rows) {
    std::vector<BreakItem> items = {{4, BreakKind::WIDE, false},
                                    {2, row.end, false},
                                    {2, BreakKind::BLANK, false},
                                    {3, BreakKind::BLANK, false},
                                    {2, BreakKind::BLANK, false}};
    EXPECT_EQ(lineCost(items, row.begin, row.end_, row.usable, false), row.cost)
        << row.begin << "-" << row.end_ << " at " << row.usable << " after 語 "
        << static_cast<int>(row.end);
  }
  // Nor does the stretch's last line, widened or not: 10 of 13 columns.
  std::vector<BreakItem> last = {{8, BreakKind::WIDE, false},
                                 {2, BreakKind::BLANK, false}};
  EXPECT_EQ(lineCost(last, 0, 2, 13, true), 9);
  EXPECT_EQ(lineCost(last, 0, 2, 13, false), 0);
  EXPECT_EQ(shortWideCost(72), 72.0 * 72 / 50);
  EXPECT_EQ(shortWideCost(40), 32);
}

}  // namespace
}  // namespace orvex
