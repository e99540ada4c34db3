#include "layout/break_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/words.h"
#include "tests/support/word_breaks.h"

namespace orvex {
namespace {

// Soft hyphens and the breaks the patterns and hard hyphens give, as one
// ascending run with one point an offset; also in a long word with many
// of both, where every found break comes before every soft hyphen.
TEST(BreakPoints, SoftHyphensAmongTheFoundBreaks) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  WordBreakCache cache;
  WordScratch scratch;
  auto points = [&](const std::string& written) {
    BlockWord entry = backslashWord(written, "", WidthRule::COLUMNS, scratch);
    std::vector<WordBreak> found;
    breakPoints(entry, onlySoftHyphens(written), patterns, cache, found);
    return shown(found);
  };
  struct Row {
    std::string written;
    std::string expected;
  } rows[] = {
      {"ab\\-ab", "1 2 3"},      // a soft hyphen between two found breaks
      {"a\\-bab", "1 3"},        // one at the offset of a found break
      {"a-\\-b", "2="},          // right after a hard hyphen
      {"aaa\\-aab", "3 5"},      // found after the soft hyphen
      {"bab\\-a\\-a", "2 3 4"},  // found before both
      {"\\-ab\\-", "1"},         // soft hyphens at the edges give none
  };
  for (const Row& row : rows) EXPECT_EQ(points(row.written), row.expected) << row.written;
  std::string written, expected;
  constexpr int MANY = 3000;
  for (int k = 1; k <= MANY; ++k) {
    written += "a-";
    expected += std::to_string(2 * k) + "= ";
  }
  written += "a";
  for (int k = 1; k <= MANY; ++k) {
    written += "c\\-";
    expected += std::to_string(2 * MANY + 1 + k) + (k < MANY ? " " : "");
  }
  written += "c";
  EXPECT_EQ(points(written), expected);
}

}  // namespace
}  // namespace orvex
