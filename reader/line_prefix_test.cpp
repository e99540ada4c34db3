/*
 * Checks how prefixes are found, written back and compared, and how comment lines are told.
 * Expected lengths count the bytes taken from the line, which can differ from the length of the
 * prefix written back.
 */
#include "reader/line_prefix.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// In "    /// doc" the length 8 is four blanks, three slashes and one blank. ">> deeper" takes 3
// bytes but is written as "> > ", which has 4.
TEST(LinePrefix, FoundAndWrittenBack) {
  struct Row {
    const char* line;
    bool inComment;
    PrefixKind kind;
    uint32_t count;
    std::size_t length;
    const char* written;
  } rows[] = {
      {"plain text", false, PrefixKind::NONE, 0, 0, ""},
      {"   indented", false, PrefixKind::NONE, 0, 0, ""},
      {"> quoted", false, PrefixKind::QUOTE, 1, 2, "> "},
      {">> deeper", false, PrefixKind::QUOTE, 2, 3, "> > "},
      {"> > > deep", false, PrefixKind::QUOTE, 3, 6, "> > > "},
      {"> >  two blanks", false, PrefixKind::QUOTE, 2, 4, "> > "},
      {">   >", false, PrefixKind::QUOTE, 1, 2, "> "},  // one blank between at most
      {">text", false, PrefixKind::QUOTE, 1, 1, "> "},
      {"  > indented quote", false, PrefixKind::QUOTE, 1, 4, "  > "},
      {"# shell", false, PrefixKind::MARK, 1, 2, "# "},
      {"## heading", false, PrefixKind::MARK, 2, 3, "## "},
      {"#include", false, PrefixKind::MARK, 1, 1, "# "},
      {"// line", false, PrefixKind::MARK, 2, 3, "// "},
      {"    /// doc", false, PrefixKind::MARK, 3, 8, "    /// "},
      {"/ one slash", false, PrefixKind::NONE, 0, 0, ""},
      {"-- sql", false, PrefixKind::MARK, 2, 3, "-- "},
      {"- item", false, PrefixKind::NONE, 0, 0, ""},
      {";; lisp", false, PrefixKind::MARK, 2, 3, ";; "},
      {"% tex", false, PrefixKind::MARK, 1, 2, "% "},
      {" * inside", true, PrefixKind::STAR, 1, 3, " * "},
      {" * outside", false, PrefixKind::NONE, 0, 0, ""},
      {" */", true, PrefixKind::NONE, 0, 0, ""},
      {"#", false, PrefixKind::MARK, 1, 1, "# "},
      {"\xc2\xbb guillemet", false, PrefixKind::NONE, 0, 0, ""},
  };
  for (const Row& row : rows) {
    LinePrefix prefix = findPrefix(row.line, row.inComment);
    EXPECT_EQ(prefix.kind, row.kind) << row.line;
    EXPECT_EQ(prefix.count, row.count) << row.line;
    EXPECT_EQ(prefix.length, row.length) << row.line;
    // The prefix goes back with the line it came from, as its indent is copied out of that line.
    EXPECT_EQ(writtenPrefix(prefix, row.line), row.written) << row.line;
  }
}

TEST(LinePrefix, SameOnlyWithTheSameMarksAndIndent) {
  // The lengths are 4 and 2, yet both have depth 2 and no indent, so spacing between the marks
  // does not matter.
  EXPECT_TRUE(findPrefix("> > a", false).same(findPrefix(">>b", false)));
  EXPECT_FALSE(findPrefix("> a", false).same(findPrefix("> > a", false)));
  EXPECT_FALSE(findPrefix("# a", false).same(findPrefix("## a", false)));
  EXPECT_FALSE(findPrefix("# a", false).same(findPrefix("  # a", false)));
  // One "-" is no mark, so both sides are the NONE prefix.
  EXPECT_TRUE(findPrefix("- a", false).same(findPrefix("b", false)));
}

TEST(LinePrefix, CommentLines) {
  EXPECT_TRUE(opensComment("/*"));
  EXPECT_TRUE(opensComment("  /* text"));
  // Closed on the same line, so no comment is left open for the next one.
  EXPECT_FALSE(opensComment("/* one line */"));
  // An opening after other text does not count, whereas a closing may stand anywhere in its line.
  EXPECT_FALSE(opensComment("x /*"));
  EXPECT_TRUE(closesComment(" */"));
  EXPECT_TRUE(closesComment(" * last words */"));
  EXPECT_FALSE(closesComment(" * words"));
}

}  // namespace
}  // namespace orvex
