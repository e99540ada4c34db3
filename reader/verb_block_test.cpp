/*
 * Tests, on small literal inputs, how a verbatim block is framed, where its tabs are replaced and
 * which lines close it.
 */
#include "reader/verb_block.h"

#include <gtest/gtest.h>

#include "tests/support/test_console.h"

namespace orvex {
namespace {

TEST(FormatVerbBlock, FramesAndReplacesTabs) {
  VerbBlockFormat format;
  format.in = {"", "in\t"};
  format.out = {"out", ""};
  format.tab = "..";
  formatVerbBlock(format, "a\tb\n");
  EXPECT_EQ(format.formattedText, "in..\na..b\nout\n");
}

TEST(AppendVerbBlock, ReplacesTabsOnlyInWhatItAppends) {
  VerbBlockFormat format;
  // The out line's tab is replaced too, while the one already in `out` before the call has to
  // stay.
  format.out = {"\t"};
  format.tab = "-";
  std::string out = "before\t\n";
  appendVerbBlock(out, format, "x\ty\n");
  EXPECT_EQ(out, "before\t\nx-y\n-\n");
}

TEST(ClosesVerbBlock, EmptyEscapeClosesOnAnEmptyArgument) {
  TestConsole console;
  VerbBlockFormat format;
  // The blank inside the braces still matches the empty escape; without braces there is no
  // argument to compare, and without the backslash no command.
  EXPECT_TRUE(closesVerbBlock("\\x{ }", format, console.console));
  EXPECT_FALSE(closesVerbBlock("\\x", format, console.console));
  EXPECT_FALSE(closesVerbBlock("x{}", format, console.console));
}

TEST(ClosesVerbBlock, TooManyBracesIsReportedAndGathered) {
  TestConsole console;
  VerbBlockFormat format;
  format.escape = "verb";
  EXPECT_FALSE(closesVerbBlock("\\a{{{{{{{{{{{verb}", format, console.console));
  EXPECT_EQ(console.pauses(), 1);
}

}  // namespace
}  // namespace orvex
