#include "reader/block_styles.h"

#include <gtest/gtest.h>

#include "config/loader.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

const char* INI =
    "{S\n$ tab = x\n{b\n$ type = text\n% width = 3\n$() in = abcd\\rep{-}\n}\n"
    "{v\n$ type = verb\n$ escape = v\n}\n}\n"
    "{b\n$ type = list\n}\n";

TEST(BlockStyles, TypesByStyleAndName) {
  ConfigStore store;
  loadConfigText(store, INI);
  BlockStyles styles(WidthRule::COLUMNS);
  ConfigGroup s = store.top().enter("S");
  EXPECT_EQ(styles.find(s, "b").type, "text");
  EXPECT_EQ(styles.find(s, "v").type, "verb");
  EXPECT_EQ(styles.find(store.top(), "b").type, "list");  // no style selected
  EXPECT_EQ(styles.find(s, "nothing").type, "");
  EXPECT_EQ(&styles.find(s, "b"), &styles.find(s, "b"));
}

// Loaded once, the settings keep what loading printed and print it again,
// with its pause, each time they are asked for.
TEST(BlockStyles, SettingsLoadOnceAndTheirMessagesRepeat) {
  ConfigStore store;
  loadConfigText(store, INI);
  BlockStyles styles(WidthRule::COLUMNS);
  BlockStyle& block = styles.find(store.top().enter("S"), "b");
  TestConsole console;
  const TextBlockFormat& first = styles.textFormat(block, console.console);
  const TextBlockFormat& second = styles.textFormat(block, console.console);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.in, std::vector<std::string>{"abcd\\rep{-}"});
  std::string message =
      std::string(
          "ERROR: <abcd\\rep{-}> is too long ! (or the width is too small...)\n") +
      PAUSE;
  EXPECT_EQ(console.text(), message + message);
  EXPECT_EQ(console.pauses(), 2);
  EXPECT_EQ(toString(block.text->messages), message);
}

TEST(BlockStyles, QuietSettingsPrintNothing) {
  ConfigStore store;
  loadConfigText(store, INI);
  BlockStyles styles(WidthRule::COLUMNS);
  TestConsole console;
  BlockStyle& verb = styles.find(store.top().enter("S"), "v");
  EXPECT_EQ(styles.verbFormat(verb, console.console).escape, "v");
  EXPECT_EQ(console.text(), "");
}

}  // namespace
}  // namespace orvex
