/*
 * Checks alignLine's padding, centring and justification on literal lines; one side flag runs
 * through the calls, so their order matters.
 */
#include "layout/line_placement.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(AlignLine, Cases) {
  bool fromRight = false;
  EXPECT_EQ(alignLine("abc", 2, Alignment::LEFT, '.', fromRight, WidthRule::COLUMNS),
            "abc");
  EXPECT_EQ(alignLine("a b", -1, Alignment::JUST, ' ', fromRight, WidthRule::COLUMNS),
            "a b");
  EXPECT_EQ(alignLine("ab", 5, Alignment::RIGHT, '.', fromRight, WidthRule::COLUMNS),
            "...ab");
  EXPECT_EQ(alignLine("ab", 7, Alignment::CENTER, '.', fromRight, WidthRule::COLUMNS),
            "..ab...");
  // From 5 columns to 8: the two gaps share 3 more, and the first takes the odd one.
  EXPECT_EQ(alignLine("a.b.c", 8, Alignment::JUST, '.', fromRight, WidthRule::COLUMNS),
            "a...b..c");
  EXPECT_TRUE(fromRight);
  // With adjacent gaps the text is the same from either side; only the flag tells.
  EXPECT_EQ(alignLine("a..b", 7, Alignment::JUST, '.', fromRight, WidthRule::COLUMNS),
            "a.....b");
  EXPECT_FALSE(fromRight);
}

}  // namespace
}  // namespace orvex
