/*
 * Checks how configuration text becomes block formats. Most cases load a small text into a store,
 * run a loader on one group, and compare either single fields or the whole record as toString()
 * prints it. The console is checked as well where a repeat command could print, so that a silent
 * success and a reported error are told apart. The keyword and width conversions are tested
 * directly.
 */
#include "reader/style_loader.h"

#include <gtest/gtest.h>

#include "config/loader.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

// Besides the four keywords in mixed case, the rows hold near misses ("centre", "justify", a
// leading blank), which must fall back to LEFT and not match in part.
TEST(ParseAlignment, Keywords) {
  struct Row {
    std::string keyword;
    Alignment expected;
  } rows[] = {
      {"just", Alignment::JUST},     {"JUST", Alignment::JUST},
      {"Just", Alignment::JUST},     {"left", Alignment::LEFT},
      {"right", Alignment::RIGHT},   {"center", Alignment::CENTER},
      {"CENTER", Alignment::CENTER}, {"centre", Alignment::LEFT},
      {"justify", Alignment::LEFT},  {"", Alignment::LEFT},
      {" right", Alignment::LEFT},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(parseAlignment(row.keyword), row.expected) << row.keyword;
  }
}

// The fractions show that the cut goes toward zero on both sides: -3.5 gives -3, where rounding
// down would give -4. The huge values must stop at the limits.
TEST(ToWidth, TruncatesTowardZeroAndLimits) {
  EXPECT_EQ(toWidth(72.9), 72);
  EXPECT_EQ(toWidth(-3.5), -3);
  EXPECT_EQ(toWidth(1e300), INT32_MAX);
  EXPECT_EQ(toWidth(-1e300), INT32_MIN);
}

// A fresh store and console for one load, so that neither settings nor printed text carry over
// from another case.
struct Loaded {
  TestConsole console;
  ConfigStore store;
};

TEST(LoadTextBlockFormat, ReadsEveryKey) {
  Loaded run;
  // The width 40.7 is cut to 40, so each "\rep" in the in and out lists becomes 40 characters. The
  // same command under leftin must come back unexpanded. A list's further entries stand on lines
  // of their own, as "end" and "\rep{=}" do for out.
  loadConfigText(run.store,
                 "{S\n{body\n% width = 40.7\n$ align = Just\n$ left = \"  \"\n"
                 "$ right = |\n$() in = \\rep{-}\n\n$() out = end\n\\rep{=}\n"
                 "$() leftin = \\rep{-}\n$() leftout = a\nb\n$() rightin = r\n"
                 "$() rightout = s\n}\n}\n");
  TextBlockFormat format = loadTextBlockFormat(run.store.top().enter("S"), "body",
                                               WidthRule::COLUMNS, run.console.console);
  EXPECT_EQ(toString(format),
            "width = 40\nalign = just\nleft = <  >\nright = <|>\n"
            "in = <" +
                std::string(40, '-') +
                ">\n"
                "out = <end> <" +
                std::string(40, '=') +
                ">\n"
                "leftin = <\\rep{-}>\nleftout = <a> <b>\nrightin = <r>\n"
                "rightout = <s>\ncolumns = utf-8\nfill = greedy\nhyphenate = none\n");
  EXPECT_EQ(run.console.text(), "");
}

TEST(LoadTextBlockFormat, DefaultsForAnAbsentGroup) {
  Loaded run;
  loadConfigText(run.store, "{S\n$ tab = x\n}\n");
  // S has no group "nothing", and its own `tab` entry is no key of a text block, so every field
  // shows its default.
  TextBlockFormat format = loadTextBlockFormat(run.store.top().enter("S"), "nothing",
                                               WidthRule::COLUMNS, run.console.console);
  EXPECT_EQ(toString(format),
            "width = 0\nalign = left\nleft = <>\nright = <>\nin =\nout =\n"
            "leftin =\nleftout =\nrightin =\nrightout =\ncolumns = utf-8\n"
            "fill = greedy\nhyphenate = none\n");
}

// Case does not matter for "optimal"; other words, an empty text and a missing entry all give
// GREEDY. So does the row with "%", which stores a number where the loader asks for a text. The
// width is checked too, to show that the rest of the group is still read.
TEST(LoadTextBlockFormat, ReadsTheFill) {
  struct Row {
    std::string setting;  // the body of the block's group
    Fill expected;
  } rows[] = {
      {"$ fill = optimal\n", Fill::OPTIMAL},
      {"$ fill = OPTIMAL\n", Fill::OPTIMAL},
      {"$ fill = Optimal\n", Fill::OPTIMAL},
      {"$ fill = greedy\n", Fill::GREEDY},
      {"$ fill = best\n", Fill::GREEDY},
      {"$ fill = \"\"\n", Fill::GREEDY},
      {"", Fill::GREEDY},
      {"% fill = 1\n", Fill::GREEDY},
  };
  for (const Row& row : rows) {
    Loaded run;
    loadConfigText(run.store, "{b\n% width = 20\n" + row.setting + "}\n");
    TextBlockFormat format = loadTextBlockFormat(run.store.top(), "b", WidthRule::COLUMNS,
                                                 run.console.console);
    EXPECT_EQ(format.fill, row.expected) << row.setting;
    EXPECT_EQ(format.width, 20) << row.setting;
  }
  Loaded run;
  loadConfigText(run.store, "{b\n$ fill = optimal\n}\n");
  // The line feeds around the searched text make it match a whole line of the output, not a part
  // of another one.
  EXPECT_NE(toString(loadTextBlockFormat(run.store.top(), "b", WidthRule::COLUMNS,
                                         run.console.console))
                .find("\nfill = optimal\n"),
            std::string::npos);
}

TEST(LoadTextBlockFormat, MistypedKeysReadAsDefaults) {
  Loaded run;
  // A "$" entry is a text and a "%" entry a number. The width stored as text therefore reads as 0,
  // while the number under `in` still counts as a list entry but reads as an empty text. leftin
  // has no index 2, so its list ends at index 1 and "d" is left out.
  loadConfigText(run.store,
                 "{b\n$ width = 40\n%() in = 5\n$() leftin = a\n$ leftin(1) = b\n"
                 "$ leftin(3) = d\n}\n");
  TextBlockFormat format =
      loadTextBlockFormat(run.store.top(), "b", WidthRule::COLUMNS, run.console.console);
  EXPECT_EQ(format.width, 0);
  EXPECT_EQ(format.in, std::vector<std::string>{""});
  EXPECT_EQ(format.leftin, (std::vector<std::string>{"a", "b"}));
}

TEST(LoadTextBlockFormat, RepeatErrorsKeepTheLine) {
  Loaded run;
  // "abcd" alone takes 4 columns, more than the width of 3, so there is no room to fill: the line
  // is kept, with one message and one pause.
  loadConfigText(run.store, "{b\n% width = 3\n$() in = abcd\\rep{-}\n}\n");
  TextBlockFormat format =
      loadTextBlockFormat(run.store.top(), "b", WidthRule::COLUMNS, run.console.console);
  EXPECT_EQ(format.in, std::vector<std::string>{"abcd\\rep{-}"});
  EXPECT_EQ(run.console.text(),
            std::string("ERROR: <abcd\\rep{-}> is too long ! (or the width is "
                        "too small...)\n") +
                PAUSE);
}

TEST(LoadVerbBlockFormat, ReadsEveryKey) {
  Loaded run;
  // In the in line the two "+" take 2 of the 12 columns, leaving 10 for dashes. The out pattern
  // "{=" is 2 columns wide, so 6 copies fill the line. The quotes keep the blanks at the ends of
  // left, right and tab.
  loadConfigText(run.store,
                 "{S\n{code\n$ left = \"| \"\n$ right = \" |\"\n$ escape = verb\n"
                 "$ tab = \"    \"\n% width = 12\n$() in = +\\rep{-}+\n"
                 "$() out = \\rep{{=}\n}\n}\n");
  VerbBlockFormat format = loadVerbBlockFormat(run.store.top().enter("S"), "code",
                                               WidthRule::COLUMNS, run.console.console);
  // The out line parses only because verbatim settings skip the brace check.
  EXPECT_EQ(toString(format),
            "width = 12\nleft = <| >\nright = < |>\nescape = <verb>\n"
            "tab = <    >\nin = <+----------+>\nout = <{={={={={={=>\n");
  EXPECT_EQ(run.console.text(), "");
}

}  // namespace
}  // namespace orvex
