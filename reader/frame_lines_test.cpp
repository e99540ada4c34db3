/*
 * Checks frame lines against text written at several widths, and that blank ones match nothing.
 * Both tests measure in columns and build the line outside a verb block.
 */
#include "reader/frame_lines.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// The rows cover fills of one byte, of two bytes and of a three-byte UTF-8 character, whose
// columns and bytes differ, along with near misses that share the start of a right line.
TEST(FrameLine, KnowsItsLineAtAnyWidth) {
  struct Row {
    const char* raw;
    const char* line;
    bool matches;
  } rows[] = {
      {"+\\rep{=}+", "+==+", true},
      {"+\\rep{=}+",
       "+"
       "=========================================="
       "+",
       true},
      {"+\\rep{=}+", "+=+", true},
      {"+\\rep{=}+", "++", false},  // never written: one copy at the least
      {"+\\rep{=}+", "+=-=+", false},
      {"+\\rep{=}+", "+===", false},
      {"\\rep{-}", "------", true},
      {"\\rep{-}", "--", true},
      {"\\rep{-}", "-- text", false},
      {"    +\\rep{-}+      ", "    +-----+", true},
      {"  \\rep{.}", "  .......", true},
      {"\\rep{-=}", "-=-=-", true},  // a part of the pattern at the end
      {"\\rep{-=}", "-=-==", false},
      {"\xe2\x95\x94\\rep{\xe2\x95\x90}\xe2\x95\x97",
       "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x90\xe2\x95\x97", true},
      {"fixed text  ", "fixed text", true},
      {"fixed text", "fixed tex", false},
  };
  for (const Row& row : rows) {
    FrameLine frame(row.raw, false, WidthRule::COLUMNS);
    EXPECT_FALSE(frame.blank()) << row.raw;
    EXPECT_EQ(frame.matches(row.line), row.matches) << row.raw << " / " << row.line;
    // What the filter tells lines that cannot be this one by.
    if (row.matches) {
      // Compared for matching rows alone, because a line that fails to match may start with any
      // byte.
      EXPECT_EQ(frame.firstByte(), row.line[0]) << row.raw;
    }
  }
}

TEST(FrameLine, BlankLinesMatchOnlyEmptyLines) {
  // A fixed blank text, a fill of blanks and an empty fill between blanks must all count as blank.
  for (const char* raw : {" ", "   ", "\\rep{ }", " \\rep{} "}) {
    FrameLine frame(raw, false, WidthRule::COLUMNS);
    EXPECT_TRUE(frame.blank()) << raw;
    EXPECT_FALSE(frame.matches("")) << raw;
  }
}

}  // namespace
}  // namespace orvex
