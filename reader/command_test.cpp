/*
 * Parses single lines and compares the outcome, the text printed and the argument slots left
 * empty. Lines that parse quietly, commands or not, share one table; the two errors have tests of
 * their own, as they print and pause.
 */
#include "reader/command.h"

#include <gtest/gtest.h>

#include "tests/support/test_console.h"

namespace orvex {
namespace {

TEST(ParseCommand, Shapes) {
  // `expected` ends with the argument count in parentheses, so one empty argument, "a{} (1)",
  // differs from no argument at all, "end (0)".
  struct Row {
    std::string line;
    bool inVerbBlock;
    std::string expected;
  } rows[] = {
      {"\\", false, "not a command"},
      {"  \\  ", false, "not a command"},
      {"style{DEFAULT}", false, "not a command"},
      {"x \\a{b}", false, "not a command"},
      {" \t\\style{DEFAULT}\t ", false, "style{DEFAULT} (1)"},
      {"\\style {DEFAULT}", false, "style{DEFAULT} (1)"},
      {"\\ style{x}", false, " style{x} (1)"},
      {"\\style{a}{b}", false, "style{a}{b} (2)"},
      {"\\end", false, "end (0)"},
      {"\\end of it", false, "end of it (0)"},
      {"\\a{x}junk{y}tail", false, "a{x}{y} (2)"},
      {"\\a{b{c}d}", false, "a{b{c}{c} (2)"},
      {"\\a{ }", false, "a{} (1)"},
      {"\\a{  two words  }", false, "a{two words} (1)"},
      {"\\a}{", false, "a}{} (1)"},
      {"\\x{\\opacc\\closeacc}", false, "x{{}} (1)"},
      {"\\x{\\spechar-}", false, "x{\\-} (1)"},
      {"\\a{x", true, "a{x} (1)"},  // no balance check in a verb block
      {"\\a{x}}", true, "a{x} (1)"},
      {"\\1{a}{b}{c}{d}{e}{f}{g}{h}{i}{j}", false,
       "1{a}{b}{c}{d}{e}{f}{g}{h}{i}{j} (10)"},
  };
  // No row may print anything, not even the unbalanced ones, which are parsed as lines of a
  // verbatim block.
  for (const Row& row : rows) {
    TestConsole console;
    Command command = parseCommand(row.line, row.inVerbBlock, console.console);
    EXPECT_EQ(toString(command), row.expected) << "line <" << row.line << ">";
    EXPECT_EQ(console.text(), "") << "line <" << row.line << ">";
    for (uint32_t i = command.argCount; i < MAX_ARGS; ++i) {
      EXPECT_EQ(command.args[i], "") << "line <" << row.line << ">";
    }
  }
}

TEST(ParseCommand, AmbiguousBraces) {
  TestConsole console;
  // Trimming comes before the brace check, so the error quotes the line without its outer blanks.
  Command command = parseCommand("  \\a{x  ", false, console.console);
  EXPECT_FALSE(command.isCommand);
  EXPECT_EQ(command.argCount, 0u);
  EXPECT_EQ(command.name, "");
  EXPECT_EQ(console.text(),
            std::string("ERROR: The command <\\a{x> cannot be parsed: the "
                        "number of arguments is ambiguous.\n") +
                PAUSE);
  EXPECT_EQ(console.pauses(), 1);
}

TEST(ParseCommand, TooManyArguments) {
  for (bool inVerb : {false, true}) {
    TestConsole console;
    // Eleven balanced pairs, one more than MAX_ARGS: the line passes the balance check outside a
    // verbatim block, so both runs reach the limit, which holds whatever `inVerb` is.
    std::string line = "\\a{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}{11}";
    Command command = parseCommand(line, inVerb, console.console);
    EXPECT_TRUE(command.isCommand);
    // The full count is kept although only ten slots exist, so code that walks `args` by argCount
    // has to bound its index.
    EXPECT_EQ(command.argCount, 11u);
    EXPECT_EQ(command.name, "");
    for (const std::string& arg : command.args) EXPECT_EQ(arg, "");
    EXPECT_EQ(console.text(),
              "ERROR: The command <" + line +
                  "> cannot be parsed: the number of arguments is too great.\n" + PAUSE);
  }
}

}  // namespace
}  // namespace orvex
