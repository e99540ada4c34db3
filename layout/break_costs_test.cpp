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
  std::vector<BreakItem> hyphens = {{2, BreakKind::SOFT_HYPHEN, false},
                                    {2, BreakKind::SOFT_HYPHEN, false},
                                    {2, BreakKind::BLANK, false}};
  EXPECT_EQ(lineCost(hyphens, 1, 2, 4, false), 4 + HYPHEN_COST + NEXT_HYPHEN_COST);
  EXPECT_EQ(lineWidth(items, 0, 3), 4u);
  EXPECT_EQ(shortLastCost(50), 12.5);
  EXPECT_EQ(fragmentCost(50), 100);
}

}  // namespace
}  // namespace orvex
