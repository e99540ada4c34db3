/*
 * Checks the loader by comparing what a piece of text stores with the expected entries, written as
 * toString prints them. The helper load runs a text through a new store and returns its entries in
 * file order, so a row fixes key, value, kind and order at once. The other tests load a file,
 * query the store after loading, or call cleanValue and readNumber directly.
 */
#include "config/loader.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvex {
namespace {

std::vector<std::string> entriesOf(const ConfigStore& store) {
  std::vector<std::string> out;
  for (const ConfigEntry& entry : store.entries()) out.push_back(toString(entry));
  return out;
}

std::vector<std::string> load(std::string_view text) {
  ConfigStore store;
  loadConfigText(store, text);
  return entriesOf(store);
}

using Entries = std::vector<std::string>;

TEST(LoadConfig, TheDocumentedExampleFile) {
  ConfigStore store;
  // Stops the test when the file cannot be opened, since the comparisons below would then say
  // nothing about parsing.
  ASSERT_TRUE(loadConfig(store, ORVEX_TESTDATA "/example.ini"));
  EXPECT_EQ(entriesOf(store), (Entries{
                                  "version=1 (text)",
                                  "terminate=0 (number)",
                                  "popup=1 (number)",
                                  "DEFAULT.tab=     (text)",
                                  "DEFAULT.body.type=text (text)",
                                  "DEFAULT.body.width=60 (number)",
                                  "DEFAULT.body.in(0)=first\nsecond (text)",
                                  "DEFAULT.body.in(1)=  indented (text)",
                                  "DEFAULT.body.in(2)=plain (text)",
                              }));
  // in(0), in(1) and in(2) are stored, so the highest index is 2.
  EXPECT_EQ(store.top().enter("DEFAULT.body").lastListIndex("in"), 2);
}

TEST(LoadConfig, MissingFileLeavesTheStoreEmpty) {
  ConfigStore store;
  // The return value is what tells a missing file from an empty one; both leave the store without
  // entries.
  EXPECT_FALSE(loadConfig(store, ORVEX_TESTDATA "/no-such-file.ini"));
  EXPECT_EQ(store.entryCount(), 0u);
}

// Many rows pin down how one line affects the next. In "}x} closes two groups" the prefix "a.b.c."
// loses two names for two braces, so k is stored as "a.k". In "element after group closing" the
// list stays open but the prefix is gone, so the second element is "xs(1)", not "g.xs(1)".
TEST(LoadConfig, Cases) {
  struct Row {
    const char* what;
    // A std::string, not a const char*, so that the row with a NUL byte can give its length: 10
    // bytes in, 12 in the expected entry.
    std::string text;
    Entries expected;
  } rows[] = {
      {"top level and group", "$ a = 1\n{G\n$ a = 1\n", {"a=1 (text)", "G.a=1 (text)"}},
      {"quotes",
       "$ s = \"  x  \"\n$ t = \"x\n$ u = \"\n",
       {"s=  x   (text)", "t=\"x (text)", "u= (text)"}},
      {"empty and partial values",
       "$ s =\n% n =\n% n = 12abc\n% n = abc\n% n = \"7\"\n% n = 1e3\n% n = .5\n",
       {"s= (text)", "n=0 (number)", "n=12 (number)", "n=0 (number)", "n=7 (number)",
        "n=1000 (number)", "n=0.5 (number)"}},
      {"blank inside a name kept", "$ a b = 1\n", {"a b=1 (text)"}},
      {"one-line block comment swallows",
       "/* note */\n$ a = 1\n*/\n$ b = 2\n",
       {"b=2 (text)"}},
      {"slash comments", "// x\n/ y\n/\n$ a = 1\n", {"a=1 (text)"}},
      {"other comments", "& x = 1\n\xA7 y = 2\n# z = 3\n", {}},
      {"no equals sign", "$ a\n% b\n$() c\n", {}},
      {"only the first equals splits", "$ a = b = c\n", {"a=b = c (text)"}},
      {"}x} closes two groups", "{a\n{b\n{c\n}x}\n$ k = 1\n", {"a.k=1 (text)"}},
      {"}# closes all", "{a\n{b\n}#\n$ k = 1\n", {"k=1 (text)"}},
      {"} # comment closes all", "{a\n{b\n} # back\n$ k = 1\n", {"k=1 (text)"}},
      {"} at top level", "}\n$ k = 1\n", {"k=1 (text)"}},
      {"brace in a group name", "{a}\n$ k = 1\n", {"a}.k=1 (text)"}},
      {"lone brace opens an empty name", "{\n$ k = 1\n", {".k=1 (text)"}},
      {"element after group closing",
       "{g\n$() xs = a\n}\nb\n",
       {"g.xs(0)=a (text)", "xs(1)=b (text)"}},
      {"hash comment ends a list", "$() xs = a\n# note\nb\n", {"xs(0)=a (text)"}},
      {"other comments keep a list open",
       "$() xs = a\n// c\n& d\n\n/* e\n*/\nb\n",
       {"xs(0)=a (text)", "xs(1)=b (text)"}},
      {"an entry ends a list",
       "$() xs = a\n$ y = 1\nb\n",
       {"xs(0)=a (text)", "y=1 (text)"}},
      {"element holds anything",
       "$() xs = a\nx = y\n\"$ quoted\"\n",
       {"xs(0)=a (text)", "xs(1)=x = y (text)", "xs(2)=$ quoted (text)"}},
      {"number list",
       "%() ns = 5\n1 000\n2.5x\n",
       {"ns(0)=5 (number)", "ns(1)=1000 (number)", "ns(2)=2.5 (number)"}},
      {"number list head is not cleaned", "%() ns = \"5\"\n", {"ns(0)=0 (number)"}},
      {"element without a list", "plain\n", {}},
      {"marker", "#CR=|\n$ t = a|b|\n", {"t=a\nb\n (text)"}},
      {"marker without blanks", "# CR = < b r >\n$ t = x<br>y\n", {"t=x\ny (text)"}},
      {"quoted marker", "#CR=\"@@\"\n$ t = a@@b\n", {"t=a\nb (text)"}},
      {"marker in list elements",
       "#CR=|\n$() l = a|b\nc|d\n",
       {"l(0)=a\nb (text)", "l(1)=c\nd (text)"}},
      {"short hash line is a comment", "#CR\n$ t = aCRb\n", {"t=aCRb (text)"}},
      {"duplicate keys both stored", "$ a = 1\n$ a = 2\n", {"a=1 (text)", "a=2 (text)"}},
      {"CRLF line ends",
       "$ a = 1\r\n{G\r\n$ b = x \r\n}\r\n",
       {"a=1 (text)", "G.b=x (text)"}},
      {"last line without line feed", "$ a = 1\n$ b = 2", {"a=1 (text)", "b=2 (text)"}},
      {"number overflow reads as 0", "% n = 1e999\n", {"n=0 (number)"}},
      {"NUL bytes are ordinary",
       std::string("$ a = x\0y\n", 10),
       {std::string("a=x\0y (text)", 12)}},
  };
  for (const Row& row : rows) {
    // Rows share no state, as load starts from an empty store and a new Loader, so their order
    // does not matter.
    EXPECT_EQ(load(row.text), row.expected) << row.what;
  }
}

TEST(LoadConfig, QueriesSeeTheLaterDefinition) {
  ConfigStore store;
  loadConfigText(store, "$ k = text\n% k = 3\n$ k = later\n");
  // Text and number definitions are remembered apart: the text query gives the entry in slot 2,
  // which does not hide the number in slot 1.
  EXPECT_EQ(store.top().getString("k", NO_INDEX), "later");
  EXPECT_EQ(store.top().getNumber("k", NO_INDEX), 3);
}

TEST(LoadConfig, NoEntryLimit) {
  std::string text;
  for (int i = 0; i < 1000; ++i)
    text += "% n" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  ConfigStore store;
  loadConfigText(store, text);
  EXPECT_EQ(store.entryCount(), 1000u);
  EXPECT_EQ(store.top().getNumber("n999", NO_INDEX), 999);
}

TEST(CleanValue, Cases) {
  EXPECT_EQ(cleanValue("", "  \"a\"  "), "a");
  EXPECT_EQ(cleanValue("", "\"\"a\"\""), "\"a\"");  // one pair only
  // Trimming comes before the quotes are removed and is not repeated, so a quoted blank survives.
  EXPECT_EQ(cleanValue("", "\" \""), " ");
  EXPECT_EQ(cleanValue("|", "a||b"), "a\n\nb");
  EXPECT_EQ(cleanValue("|", "   "), "");
}

// The failing rows fail in different places. "abc" and "inf" collect no characters, "-" and "."
// collect some that strtod cannot convert, "1e" is converted only in part, and "1e999" overflows.
// "0x10" is 0 because collecting stops at the x, and "1.2.3" is 1.2 because it stops at the second
// point.
TEST(ReadNumber, LikeStreamInput) {
  struct Row {
    std::string text;
    std::optional<double> expected;
  } rows[] = {
      {"12abc", 12},
      {"1e3", 1000},
      {".5", 0.5},
      {"  7", 7},
      {"+5", 5},
      {"-3.5", -3.5},
      {"1.2.3", 1.2},
      {"0x10", 0},
      {"1.e2", 100},
      {"1e-999", 0},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1e", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e999", std::nullopt},
      {"e5", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(readNumber(row.text), row.expected) << row.text;
  }
}

}  // namespace
}  // namespace orvex
