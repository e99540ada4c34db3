/*
 * Checks trimming of single lines, of a whole text in place, and of lines appended to an output.
 */
#include "reader/line_ends.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(LineEnds, TrailingBlanksOff) {
  struct Row {
    const char* text;
    const char* trimmed;
  } rows[] = {
      {"", ""},
      {"   ", ""},
      {"word", "word"},
      {"word ", "word"},
      {"two  words   \t ", "two  words"},
      {"a                          ", "a"},  // more than eight at a time
      {"         x       ", "         x"},
      {"\xc3\xa9                ", "\xc3\xa9"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(withoutTrailingBlanks(row.text), row.trimmed) << "<" << row.text << ">";
  }
}

TEST(LineEnds, EveryLine) {
  // The first line is shortened, so the later ones also test the moving; "last  " has no line feed
  // and keeps its blanks.
  std::string text = "aa   \n\n   \nbb\t\ncc                         \nlast  ";
  trimLineEnds(text);
  EXPECT_EQ(text, "aa\n\n\nbb\ncc\nlast  ");
  std::string out = "kept\n";
  // The middle line is a single blank, so its prefix loses its own blank too.
  appendPrefixedLines(out, "> ", "aa   \n \nbb");
  EXPECT_EQ(out, "kept\n> aa\n>\n> bb\n");
  appendLine(out, "  cc  ");
  EXPECT_EQ(out, "kept\n> aa\n>\n> bb\n  cc\n");
}

}  // namespace
}  // namespace orvex
