#include "layout/break_opportunities.h"

#include <gtest/gtest.h>

#include <string>

#include "layout/words.h"

namespace orvex {
namespace {

// Breaks before every "b" that has a letter before it.
const char* EVERY_B = "UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\n1b\n";

// The breaks, each as its offset and kind: "s" a soft hyphen, "h" a point
// of the patterns, "a" after a hard hyphen; "-" when it adds a hyphen.
std::string shown(std::span<const BreakOpportunity> breaks) {
  std::string text;
  for (const BreakOpportunity& b : breaks) {
    if (!text.empty()) text += ' ';
    text += std::to_string(b.offset);
    switch (b.kind) {
      case BreakKind::BLANK: text += 'b'; break;
      case BreakKind::SOFT_HYPHEN: text += 's'; break;
      case BreakKind::HYPHENATION: text += 'h'; break;
      case BreakKind::AFTER_HYPHEN: text += 'a'; break;
    }
    if (b.addsHyphen) text += '-';
  }
  return text;
}

// The breaks inside words as written, with and without hyphenation.
TEST(BreakOpportunities, InsideWords) {
  HyphenPatterns patterns = HyphenPatterns::parse(EVERY_B);
  WordBreakCache cache;
  BreakScratch scratch;
  struct Row {
    std::string written;
    std::string plain;       // without hyphenation
    std::string hyphenated;  // with the patterns
  } rows[] = {
      {"abab", "", "1h- 3h-"},
      {"ab\\-ab", "2s", "1h- 2s- 3h-"},
      {"a\\-bab", "1s", "1s- 3h-"},  // a soft hyphen where the patterns break too
      {"a-\\-b", "2s", "2a"},        // a soft hyphen after a hard one adds nothing
      {"aa-aa", "", "3a"},           // after a hard hyphen
      // A soft hyphen that starts the word: without hyphenation, a line may
      // end before the word; none at the word's end.
      {"\\-aa\\-", "0s", ""},
      {"a\\-\\-a", "1s", "1s-"},   // one break an offset
      {"\\\\b\\-b", "2s", "2s-"},  // other backslashes: no points of the patterns
  };
  for (const Row& row : rows) {
    WordScratch words;
    BlockWord entry = backslashWord(row.written, "", WidthRule::COLUMNS, words);
    bool automatic = onlySoftHyphens(row.written);
    BreakFinder plain(nullptr, cache, scratch);
    EXPECT_EQ(shown(plain.inside(entry, automatic)), row.plain) << row.written;
    EXPECT_EQ(shown(plain.softHyphens(entry)), row.plain) << row.written;
    BreakFinder hyphenating(&patterns, cache, scratch);
    EXPECT_EQ(shown(hyphenating.inside(entry, automatic)), row.hyphenated) << row.written;
    EXPECT_EQ(shown(hyphenating.softHyphens(entry)), row.plain) << row.written;
  }
}

TEST(BreakOpportunities, CostClasses) {
  EXPECT_TRUE(costsAsWordEnd(BreakKind::BLANK));
  for (BreakKind kind :
       {BreakKind::SOFT_HYPHEN, BreakKind::HYPHENATION, BreakKind::AFTER_HYPHEN}) {
    EXPECT_FALSE(costsAsWordEnd(kind));
  }
}

}  // namespace
}  // namespace orvex
