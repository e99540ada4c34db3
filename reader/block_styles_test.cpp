#include "reader/block_styles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "config/loader.h"
#include "tests/support/temp_dir.h"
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

const char* HYPHENATED_INI =
    "{S\n$ tab = x\n{a\n$ type = text\n$ hyphenate = zz_ZZ\n}\n"
    "{b\n$ type = list\n$ hyphenate = zz_ZZ\n}\n"
    "{c\n$ type = text\n$ hyphenate = ../zz_ZZ\n}\n"
    "{d\n$ type = text\n$ hyphenate = yy\n}\n"
    "{e\n$ type = text\n}\n}\n";

void writeFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A dictionary beside format.ini is read once and shared by every block of
// its language; the record prints the language.
TEST(BlockStyles, HyphenationDictionaryBesideTheStyleFile) {
  TempDir dir;
  writeFile(dir.path / "hyph_zz_ZZ.dic", "UTF-8\nc1a\n");
  ConfigStore store;
  loadConfigText(store, HYPHENATED_INI);
  BlockStyles styles(WidthRule::COLUMNS, ReadOptions{dir.path.string(), "/nonexistent"});
  ConfigGroup s = store.top().enter("S");
  TestConsole console;
  const TextBlockFormat& a = styles.textFormat(styles.find(s, "a"), console.console);
  const TextBlockFormat& b = styles.textFormat(styles.find(s, "b"), console.console);
  ASSERT_NE(a.hyphenate, nullptr);
  EXPECT_EQ(a.hyphenate, b.hyphenate);
  EXPECT_EQ(a.hyphenate->size(), 1u);
  EXPECT_NE(toString(a).find("\nhyphenate = zz_ZZ\n"), std::string::npos);
  const TextBlockFormat& e = styles.textFormat(styles.find(s, "e"), console.console);
  EXPECT_EQ(e.hyphenate, nullptr);
  EXPECT_NE(toString(e).find("\nhyphenate = none\n"), std::string::npos);
  EXPECT_EQ(console.text(), "");
}

// The folder where systems put dictionaries is the second place looked in.
TEST(BlockStyles, HyphenationDictionaryOfTheSystem) {
  TempDir dir;
  std::filesystem::create_directory(dir.path / "system");
  writeFile(dir.path / "system" / "hyph_zz_ZZ.dic", "UTF-8\nc1a\n");
  ConfigStore store;
  loadConfigText(store, HYPHENATED_INI);
  BlockStyles styles(WidthRule::COLUMNS,
                     ReadOptions{dir.path.string(), (dir.path / "system").string()});
  TestConsole console;
  BlockStyle& a = styles.find(store.top().enter("S"), "a");
  EXPECT_NE(styles.textFormat(a, console.console).hyphenate, nullptr);
  EXPECT_EQ(console.text(), "");
}

// Missing, without patterns, or not a plain name: one warning per language
// and run, at the first block that asks, and never again, not even when
// the block's settings are asked for again.
TEST(BlockStyles, MissingHyphenationDictionaryWarnsOnce) {
  TempDir dir;
  std::filesystem::create_directory(dir.path / "sub");
  writeFile(dir.path / "hyph_yy.dic", "UTF-8\n% nothing but a comment\n");
  // "../zz_ZZ" from "sub" would be this file: a name is never a path.
  writeFile(dir.path / "hyph_zz_ZZ.dic", "UTF-8\nc1a\n");
  ConfigStore store;
  loadConfigText(store, HYPHENATED_INI);
  std::string sub = (dir.path / "sub").string();
  ConfigGroup s = store.top().enter("S");
  struct Row {
    std::vector<std::string> blocks;
    std::string expected;
  } rows[] = {
      {{"a", "b", "a", "b"}, noDictionary("zz_ZZ", "a", {"/nonexistent"})},
      {{"c", "c"}, noDictionary("../zz_ZZ", "c", {"/nonexistent"})},
      {{"d"}, noDictionary("yy", "d", {"/nonexistent"})},
  };
  for (const Row& row : rows) {
    BlockStyles styles(WidthRule::COLUMNS, ReadOptions{sub, "/nonexistent"});
    TestConsole console;
    for (const std::string& name : row.blocks) {
      EXPECT_EQ(styles.textFormat(styles.find(s, name), console.console).hyphenate,
                nullptr)
          << name;
    }
    EXPECT_EQ(console.text(), row.expected);
    EXPECT_EQ(console.pauses(), 0);
  }
  // Only "yy" reads from `dir`, and it has no patterns.
  BlockStyles styles(WidthRule::COLUMNS, ReadOptions{dir.path.string(), "/nonexistent"});
  TestConsole console;
  EXPECT_EQ(styles.textFormat(styles.find(s, "d"), console.console).hyphenate, nullptr);
  EXPECT_EQ(console.text(), unusableDictionary(dir.path.string() + "/hyph_yy.dic",
                                               "it holds no patterns", "d"));
}

}  // namespace
}  // namespace orvex
