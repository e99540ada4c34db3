#include "reader/repeat.h"

#include <gtest/gtest.h>

#include "tests/support/test_console.h"

namespace orvex {
namespace {

TEST(ExpandRepeat, Expansions) {
  struct Row {
    std::string line;
    int32_t width;
    std::string expected;
  } rows[] = {
      {"no command \\opacc", 10, "no command \\opacc"},  // no substitution
      {"\\rep{-}", 10, "----------"},
      {"\\rep{ab}", 5, "ababa"},
      {"Title \\rep{.} 12", 20, "Title ........... 12"},
      {"\\rep{}", 3, "   "},
      {"\\rep{  }", 3, "   "},
      {"\\rep{\\spechar}", 4, "\\\\\\\\"},
      {"\\rep{\\opacc}", 3, "{{{"},
      {"\\rep{abcdef}", 4, "abcdef"},            // never cut
      {"ab\\rep{-}", 2, "ab-"},                  // no room: whole pattern
      {"\\repx{=}", 4, "===="},                  // any name starting with rep
      {"\\rep{-}x\\rep{-}", 10, "--x--"},        // the copy gets the same fill
      {"\\rep{-}x\\rep{=}", 10, "--x\\rep{=}"},  // a different one stays
      {"\\opacc\\rep{-}\\closeacc", 6, "{----}"},
      {"\\rep{\\spechar\\spechar}", 3, "\\\\\\"},  // substituted twice
  };
  for (const Row& row : rows) {
    TestConsole console;
    EXPECT_EQ(
        expandRepeat(row.line, row.width, false, WidthRule::COLUMNS, console.console),
        row.expected)
        << "line <" << row.line << "> width " << row.width;
    EXPECT_EQ(console.text(), "") << row.line;
  }
}

TEST(ExpandRepeat, Errors) {
  struct Row {
    std::string line;
    int32_t width;
    std::string transcript;
    bool inVerbBlock = false;
  } rows[] = {
      {"a}b\\rep{-}", 10, "ERROR: incorrect \\rep command in <a}b\\rep{-}>\n"},
      {"\\rep{-", 10, "ERROR: incorrect \\rep command in <\\rep{->\n"},
      {"0123456789x\\rep{-}", 10,
       "ERROR: <0123456789x\\rep{-}> is too long ! (or the width is too small...)\n"},
      {"\\rep{-}", -3,
       "ERROR: <\\rep{-}> is too long ! (or the width is too small...)\n"},
      // Only inside a verbatim block does the parser let a brace-less
      // command text through.
      {"\\rep}", 10, "ERROR: The \\rep command could not be parsed in <\\rep}\n", true},
  };
  for (const Row& row : rows) {
    TestConsole console;
    EXPECT_EQ(expandRepeat(row.line, row.width, row.inVerbBlock, WidthRule::COLUMNS,
                           console.console),
              row.line);
    EXPECT_EQ(console.text(), row.transcript + PAUSE) << row.line;
    EXPECT_EQ(console.pauses(), 1) << row.line;
  }
}

TEST(ExpandRepeat, ParserErrorComesFirst) {
  TestConsole console;
  std::string line = "\\rep{{-}";
  EXPECT_EQ(expandRepeat(line, 10, false, WidthRule::COLUMNS, console.console), line);
  EXPECT_EQ(console.text(),
            "ERROR: The command <\\rep{{-}> cannot be parsed: the number of "
            "arguments is ambiguous.\n" +
                std::string(PAUSE) +
                "ERROR: The \\rep command could not be parsed in <\\rep{{-}\n" + PAUSE);
  // Inside a verbatim block the same command parses.
  TestConsole verb;
  EXPECT_EQ(expandRepeat(line, 4, true, WidthRule::COLUMNS, verb.console), "{-{-");
  EXPECT_EQ(verb.text(), "");
}

TEST(RepeatToWidth, Cases) {
  EXPECT_EQ(repeatToWidth("ab", 5, WidthRule::COLUMNS), "ababa");
  EXPECT_EQ(repeatToWidth("ab", 0, WidthRule::COLUMNS), "ab");
  EXPECT_EQ(repeatToWidth("abc", 3, WidthRule::COLUMNS), "abc");
  EXPECT_EQ(repeatToWidth("", 3, WidthRule::COLUMNS), "");
}

// Patterns fill with whole characters; what a wide one would overshoot is
// blank, so the fill is exactly as wide as asked.
TEST(RepeatToWidth, WholeCharacters) {
  struct Row {
    const char* pattern;
    uint64_t width;
    WidthRule rule;
    std::string expected;
  } rows[] = {
      {"\u2550", 5, WidthRule::COLUMNS, "\u2550\u2550\u2550\u2550\u2550"},
      {"\u5b57", 5, WidthRule::COLUMNS, "\u5b57\u5b57 "},  // two columns, odd room
      {"\u5b57", 1, WidthRule::COLUMNS, "\u5b57"},         // wider than the room: once
      {"ab\u5b57", 5, WidthRule::COLUMNS, "ab\u5b57a"},
      {"a\u5b57", 5, WidthRule::COLUMNS, "a\u5b57a "},
      {"e\u0301", 3, WidthRule::COLUMNS, "e\u0301e\u0301e\u0301"},  // accent kept
      {"\u0301", 3, WidthRule::COLUMNS, "\u0301   "},           // takes no column at all
      {"\u5b57\u5b57", 3, WidthRule::COLUMNS, "\u5b57\u5b57"},  // wider: once
      {"\xff", 3, WidthRule::COLUMNS, "\xff\xff\xff"},   // a stray byte is a column
      {"\u1100", 7, WidthRule::COLUMNS, "\u1100     "},  // copies of a jamo would join
      // Counted in bytes, a character of three bytes is three columns, and
      // room for part of one is blank.
      {"\u2550", 4, WidthRule::BYTES, "\u2550 "},
      {"\u2550", 8, WidthRule::BYTES, "\u2550\u2550  "},
      {"a\u2550", 7, WidthRule::BYTES, "a\u2550a  "},
      {"\u2550a", 6, WidthRule::BYTES, "\u2550a  "},
      {"e\u0301x", 6, WidthRule::BYTES, "e\u0301x  "},  // the accent stays with its e
      {"e\u0301x", 7, WidthRule::BYTES, "e\u0301xe\u0301"},
      {"\xff\xe2", 5, WidthRule::BYTES, "\xff\xe2\xff\xe2\xff"},  // stray bytes, one each
      {"ab", 5, WidthRule::BYTES, "ababa"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(repeatToWidth(row.pattern, row.width, row.rule), row.expected)
        << row.pattern << " " << row.width;
  }
}

TEST(ExpandRepeat, MeasuresColumns) {
  struct Row {
    const char* line;
    int32_t width;
    std::string expected;
  } rows[] = {
      {"\u2554\\rep{\u2550}\u2557", 6, "\u2554\u2550\u2550\u2550\u2550\u2557"},
      {"Caf\u00e9 \\rep{.}", 8, "Caf\u00e9 ..."},
      {"\u65e5\u672c \\rep{-}", 8, "\u65e5\u672c ---"},
      {"\u2502\\rep{\u5b57}\u2502", 7, "\u2502\u5b57\u5b57 \u2502"},
  };
  for (const Row& row : rows) {
    TestConsole console;
    EXPECT_EQ(
        expandRepeat(row.line, row.width, false, WidthRule::COLUMNS, console.console),
        row.expected)
        << row.line;
    EXPECT_EQ(console.text(), "") << row.line;
  }
  // The same line counted in bytes is too long for its width.
  TestConsole console;
  std::string line = "\u65e5\u672c \\rep{-}";
  EXPECT_EQ(expandRepeat(line, 6, false, WidthRule::BYTES, console.console), line);
  EXPECT_EQ(console.pauses(), 1);
}

}  // namespace
}  // namespace orvex
