/*
 * Checks which line ends count as a break, and when joining keeps the hyphen, with a single
 * pattern that makes the outcome predictable.
 */
#include "reader/hyphen_join.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(HyphenJoin, BreakHyphens) {
  EXPECT_TRUE(endsInBreakHyphen("a hy-"));
  EXPECT_TRUE(endsInBreakHyphen("well-"));
  EXPECT_FALSE(endsInBreakHyphen("a -"));
  EXPECT_FALSE(endsInBreakHyphen("--"));
  EXPECT_FALSE(endsInBreakHyphen("-"));
  EXPECT_FALSE(endsInBreakHyphen("word"));
}

TEST(HyphenJoin, PatternsTellAHyphenOfTheirOwnFromAHardOne) {
  // "hy1phen": a break between "hy" and "phen".
  HyphenPatterns patterns =
      HyphenPatterns::parse("UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\nhy1phen\n");
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(rejoinedWord("hy-", "phen", patterns), "hyphen");
  // The bracket shifts the join to offset 3, and the break must shift with it.
  EXPECT_EQ(rejoinedWord("(hy-", "phen),", patterns), "(hyphen),");
  EXPECT_EQ(rejoinedWord("well-", "known", patterns), "well-known");
  // The joined text is the same "hyphen", but the halves meet at 3, not 2.
  EXPECT_EQ(rejoinedWord("hyp-", "hen", patterns), "hyp-hen");
}

}  // namespace
}  // namespace orvex
