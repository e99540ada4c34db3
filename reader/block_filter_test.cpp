#include "reader/block_filter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "config/loader.h"
#include "reader/document.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

const char* INI =
    "{S\n$ tab = \"  \"\n"
    "{body\n$ type = text\n% width = 12\n$ align = just\n$() in = \\rep{-}\n}\n"
    "{items\n$ type = list\n% width = 12\n$() leftin = \"* \"\n$ left = \"  \"\n}\n"
    "{code\n$ type = verb\n$ escape = code\n$ left = \"| \"\n$ tab = \"  \"\n}\n"
    "{odd\n$ type = table\n}\n"
    "{wide\n$ type = text\n% width = 3\n$() in = abcd\\rep{-}\n}\n"
    "{plain\n$ type = text\n% width = 20\n}\n"
    "{spaced\n$ type = text\n% width = 20\n$() in = \" \"\n$() out = \" \"\n}\n"
    "{framed\n$ type = text\n% width = 20\n$ align = center\n$ left = \"| \"\n"
    "$ right = \" |\"\n$() in = +\\rep{=}+\n$() out = +\\rep{=}+\n}\n"
    "{bullets\n$ type = list\n% width = 20\n$() leftin = \"\xe2\x80\xa2 \"\n"
    "$ left = \"  \"\n$() out = \" \"\n}\n"
    "{utf\n$ type = text\n% width = 20\n$() leftin = \"\xc2\xbb \"\n$ left = \"  \"\n"
    "$ right = \" \xc2\xab\"\n$() leftout = \". \"\n}\n"
    "{dashes\n$ type = text\n% width = 20\n$() leftin = \"-- \"\n$ left = \"   \"\n"
    "$() out = \\rep{#}\n}\n"
    "{ruled\n$ type = text\n% width = 10\n$() out = \\rep{-}\n}\n"
    "{boxed\n$ type = verb\n$ escape = code\n$ left = \"| \"\n% width = 12\n"
    "$() in = \\rep{-}\n$() out = \\rep{-}\n\" \"\n}\n}\n";

struct Filtered {
  TestConsole messages;
  std::string out;
  bool ok;

  Filtered(std::string_view style, std::string_view block, const std::string& input,
           int32_t width = 0) {
    ConfigStore store;
    loadConfigText(store, INI);
    LayoutState layout;
    std::istringstream in(input);
    std::ostringstream written;
    messages.console.pauses = false;
    FilterOptions options;
    options.width = width;
    ok =
        filterBlocks(store, style, block, in, written, layout, messages.console, options);
    out = written.str();
  }
};

TEST(FilterBlocks, RunsOfLinesAreBlocksAndEmptyLinesStay) {
  Filtered f("S", "body", "aa bb cc dd ee\nff\n\n   \ngg hh ii jj kk ll\n");
  EXPECT_TRUE(f.ok);
  EXPECT_EQ(f.out,
            "------------\n"
            "aa  bb cc dd\n"  // the first justified line widens its first gap
            "ee ff\n"         // no trailing blanks
            "\n"
            "\n"  // a line of blanks is written empty
            "------------\n"
            "gg hh ii  jj\n"  // the side carries on from block to block
            "kk ll\n");
  EXPECT_EQ(f.messages.text(), "");
}

TEST(FilterBlocks, ListAndVerbatimBlocks) {
  Filtered list("S", "items", "one two three four\nfive\n");
  EXPECT_EQ(list.out, "* one two\n  three four\n* five\n");
  Filtered verb("S", "code", "\tint x;\n  \\end\n\nnext\n");
  EXPECT_EQ(verb.out, "|   int x;\n|   \\end\n\n| next\n");
}

TEST(FilterBlocks, EdgesOfTheInput) {
  EXPECT_EQ(Filtered("S", "items", "").out, "");
  EXPECT_EQ(Filtered("S", "items", "\n\n").out, "\n\n");
  EXPECT_EQ(Filtered("S", "items", "last").out, "* last\n");
}

// What the filter writes is what a document with the same block gives,
// without the trailing blanks.
TEST(FilterBlocks, SameAsTheBlockInADocument) {
  std::string text = "A longer paragraph of words, with a \\tab and a hy\\-phen in it.\n";
  Filtered f("S", "body", text);
  ConfigStore store;
  loadConfigText(store, INI);
  LayoutState layout;
  TestConsole console;
  std::istringstream document("\\style{S}\n\\body\n" + text + "\\end\n");
  std::string expected;
  std::istringstream lines(
      readDocumentStream(store, layout, console.console, document).text);
  for (std::string line; std::getline(lines, line);) {
    expected.append(line.substr(0, line.find_last_not_of(' ') + 1)).push_back('\n');
  }
  EXPECT_EQ(f.out, expected);
}

TEST(FilterBlocks, Refusals) {
  struct Row {
    const char* style;
    const char* block;
    std::string message;
  } rows[] = {
      {"NOSUCH", "body",
       "ERROR: style <NOSUCH> could not be found in format.ini. Perhaps the style exists "
       "but is without $tab definition ?\n"},
      {"S", "nosuch", "ERROR: <nosuch> is not a valid format...\n"},
      {"S", "odd", "ERROR: <odd> is not a valid format...\n"},
  };
  for (const Row& row : rows) {
    Filtered f(row.style, row.block, "some text\n");
    EXPECT_FALSE(f.ok) << row.block;
    EXPECT_EQ(f.out, "") << row.block;
    EXPECT_EQ(f.messages.text(), row.message) << row.block;
  }
}

// Messages go to the message console without pauses, once for each block.
TEST(FilterBlocks, MessagesWithoutPauses) {
  Filtered f("S", "wide", "abcdef\n\nxy\n");
  std::string tooLong =
      "ERROR: <abcd\\rep{-}> is too long ! (or the width is too small...)\n";
  std::string tooBig =
      "ERROR: the word <abcdef> is too big! You MUST either cut it or augment operating "
      "width (now 3 among which 3 are usable).\n";
  EXPECT_EQ(f.messages.text(), tooLong + tooBig + tooBig + tooLong);
  EXPECT_EQ(f.messages.pauses(), 0);
  EXPECT_EQ(f.out, "abcd\\rep{-}\nabcdef\n\nabcd\\rep{-}\nxy\n");
}

// Prefixes, frame lines, margins and indents, as the filter reads them.
TEST(FilterBlocks, CasesTable) {
  struct Row {
    const char* block;
    std::string input;
    std::string output;
  } rows[] = {
      // Quotes at any depth, with or without blanks, written "> " a level.
      {"plain", "> aa bb cc dd ee ff gg hh\n", "> aa bb cc dd ee ff\n> gg hh\n"},
      {"plain", ">>aa bb cc dd ee ff\n> >gg\n", "> > aa bb cc dd ee\n> > ff gg\n"},
      // Each line-comment mark; a prefix alone separates blocks.
      {"plain", "# aa bb cc dd ee ff gg\n#\n# hh\n",
       "# aa bb cc dd ee ff\n# gg\n#\n# hh\n"},
      {"plain", "  // aa bb cc dd ee ff\n  //gg\n", "  // aa bb cc dd ee\n  // ff gg\n"},
      {"plain", "-- aa\n-- bb\n", "-- aa bb\n"},
      {"plain", ";; aa\n;; bb\n", ";; aa bb\n"},
      {"plain", "% aa\n%bb\n", "% aa bb\n"},
      // A change of prefix starts a new block.
      {"plain", "> aa\n> > bb\n# cc\ndd\n", "> aa\n> > bb\n# cc\ndd\n"},
      // A C comment: its first and last lines stay, " *" is the prefix.
      {"plain", "/*\n * aa bb cc dd ee ff gg hh\n *\n * ii\n */\nx\n",
       "/*\n * aa bb cc dd ee ff\n * gg hh\n *\n * ii\n */\nx\n"},
      // A hanging indent is kept; a common indent is not.
      {"plain", "- aa bb cc dd ee ff gg\n  hh\n", "- aa bb cc dd ee\n  ff gg hh\n"},
      {"plain", "    aa bb cc dd ee ff gg\nhh\n", "    aa bb cc dd ee\nff gg hh\n"},
      {"plain", "  aa\n  bb\n", "aa bb\n"},
      // Blank in and out lines are the empty lines around the block.
      {"spaced", "aa\n\nbb\n", "\naa\n\n\nbb\n\n"},
      {"spaced", "\naa\n\n\nbb\n\n", "\naa\n\n\nbb\n\n"},
      {"spaced", "> aa\n", ">\n> aa\n>\n"},
      // Frame lines and margins at another width are taken off.
      {"framed", "+====+\n| aa bb |\n+====+\n",
       "+==================+\n|      aa bb       |\n+==================+\n"},
      {"framed", "> aa\n",
       "> +================+\n> |       aa       |\n> +================+\n"},
      // A hanging paragraph that fits on one line has no other lines.
      {"plain", "aa\n    bb\n", "aa bb\n"},
      {"plain", "  aa\n", "  aa\n"},
      // A mark that the filling put after the running margin is text.
      {"dashes", "-- aa bb cc dd ee ff > gg\n",
       "-- aa bb cc dd ee ff\n   > gg\n####################\n"},
      // One line of marks inside a paragraph without them is its text; two
      // start a block of their own.
      {"plain", "aa\n-- bb\ncc\n", "aa -- bb cc\n"},
      {"spaced", "aa\n# bb\n# cc\n", "\naa\n\n#\n# bb cc\n#\n"},
      {"plain", "aa bb cc dd ee ff gg\n//\n", "aa bb cc dd ee ff gg\n//\n"},
      // A last line that looks like the out line, right above it.
      {"ruled", "aaaa bbbb --\n", "aaaa bbbb\n--\n----------\n"},
      // A frame line that looks like a prefix; a margin that looks like one.
      {"dashes", "-- aa bb\n####\n", "-- aa bb\n####################\n"},
      {"dashes", "# -- aa\n# ###\n", "# -- aa\n# ##################\n"},
      // A list: a line on the running margin continues its item.
      {"bullets", "\xe2\x80\xa2 aa bb cc dd ee ff gg\n  hh\n\xe2\x80\xa2 ii\n",
       "\xe2\x80\xa2 aa bb cc dd ee ff\n  gg hh\n\xe2\x80\xa2 ii\n\n"},
      {"bullets", "aa\nbb\n", "\xe2\x80\xa2 aa\n\xe2\x80\xa2 bb\n\n"},
      // UTF-8 margins on both sides, first and last lines' ones included.
      {"utf", "\xc2\xbb aa bb cc dd ee \xc2\xab\n  ff gg hh ii jj \xc2\xab\n. kk\n",
       "\xc2\xbb aa bb cc dd ee   \xc2\xab\n  ff gg hh ii jj   \xc2\xab\n. kk            "
       "   \xc2\xab\n"},
      {"utf", "> \xc3\xa9\xc3\xa9 \xc3\xa0\xc3\xa0\n",
       "> \xc2\xbb \xc3\xa9\xc3\xa9 \xc3\xa0\xc3\xa0          \xc2\xab\n"},
      // A verbatim block: its frames and margin off, its lines as they are.
      {"boxed", "#   int x;\n", "# ----------\n# |   int x;\n# ----------\n#\n"},
      {"boxed", "------\n| a\n|   b\n------\n\n",
       "------------\n| a\n|   b\n------------\n\n"},
  };
  for (const Row& row : rows) {
    Filtered once("S", row.block, row.input);
    EXPECT_EQ(once.out, row.output) << row.block << ": " << row.input;
    EXPECT_EQ(Filtered("S", row.block, once.out).out, once.out)
        << row.block << ": " << row.input;
    EXPECT_EQ(once.messages.text(), "") << row.block << ": " << row.input;
  }
}

// --width lays every block out to the width given, frame lines included.
TEST(FilterBlocks, WidthOfTheRun) {
  EXPECT_EQ(Filtered("S", "framed", "aa\n", 8).out, "+======+\n|  aa  |\n+======+\n");
  EXPECT_EQ(Filtered("S", "framed", "> aa\n", 8).out, "> +====+\n> | aa |\n> +====+\n");
  EXPECT_EQ(Filtered("S", "plain", "aa bb cc\n", 5).out, "aa bb\ncc\n");
  // Too narrow for its in line at that width: the message of that width.
  Filtered narrow("S", "wide", "> x\n", 4);
  EXPECT_EQ(narrow.messages.text(),
            "ERROR: <abcd\\rep{-}> is too long ! (or the width is too small...)\n");
  EXPECT_EQ(narrow.out, "> abcd\\rep{-}\n> x\n");
}

}  // namespace
}  // namespace orvex
