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
    "{wide\n$ type = text\n% width = 3\n$() in = abcd\\rep{-}\n}\n}\n";

struct Filtered {
  TestConsole messages;
  std::string out;
  bool ok;

  Filtered(std::string_view style, std::string_view block, const std::string& input) {
    ConfigStore store;
    loadConfigText(store, INI);
    LayoutState layout;
    std::istringstream in(input);
    std::ostringstream written;
    messages.console.pauses = false;
    ok = filterBlocks(store, style, block, in, written, layout, messages.console);
    out = written.str();
  }
};

TEST(FilterBlocks, RunsOfLinesAreBlocksAndEmptyLinesStay) {
  Filtered f("S", "body", "aa bb cc dd ee\nff\n\n   \ngg hh ii jj kk ll\n");
  EXPECT_TRUE(f.ok);
  EXPECT_EQ(f.out,
            "------------\n"
            "aa  bb cc dd\n"  // the first justified line widens its first gap
            "ee ff       \n"
            "\n"
            "   \n"
            "------------\n"
            "gg hh ii  jj\n"  // the side carries on from block to block
            "kk ll       \n");
  EXPECT_EQ(f.messages.text(), "");
}

TEST(FilterBlocks, ListAndVerbatimBlocks) {
  Filtered list("S", "items", "one two three four\nfive\n");
  EXPECT_EQ(list.out, "* one two   \n  three four\n* five      \n");
  Filtered verb("S", "code", "\tint x;\n  \\end\n\nnext\n");
  EXPECT_EQ(verb.out, "|   int x;\n|   \\end\n\n| next\n");
}

TEST(FilterBlocks, EdgesOfTheInput) {
  EXPECT_EQ(Filtered("S", "items", "").out, "");
  EXPECT_EQ(Filtered("S", "items", "\n\n").out, "\n\n");
  EXPECT_EQ(Filtered("S", "items", "last").out, "* last      \n");
}

// What the filter writes is what a document with the same block gives.
TEST(FilterBlocks, SameAsTheBlockInADocument) {
  std::string text = "A longer paragraph of words, with a \\tab and a hy\\-phen in it.\n";
  Filtered f("S", "body", text);
  ConfigStore store;
  loadConfigText(store, INI);
  LayoutState layout;
  TestConsole console;
  std::istringstream document("\\style{S}\n\\body\n" + text + "\\end\n");
  EXPECT_EQ(f.out, readDocumentStream(store, layout, console.console, document).text);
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
  EXPECT_EQ(f.out, "abcd\\rep{-}\nabcdef\n\nabcd\\rep{-}\nxy \n");
}

}  // namespace
}  // namespace orvex
