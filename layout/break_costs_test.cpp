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

}  // namespace
}  // namespace orvex
