/*
 * Checks group navigation and queries on stores filled by hand, without the loader, so keys are
 * written out in full. A group is judged by what its queries return, not by its path. The stores
 * include text and number entries under one key, a repeated key and a list with a gap, to show
 * which entry answers.
 */
#include "config/store.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Each group is seen through what its queries find: every entry is named
// after the group it belongs to.
TEST(ConfigGroup, EnteringAndLeaving) {
  ConfigStore store;
  store.addText("where", "top");
  store.addText("DEFAULT.where", "DEFAULT");
  store.addText("DEFAULT.body.where", "DEFAULT.body");
  store.addText("a.where", "a");
  store.addText("a.b.where", "a.b");
  ConfigGroup top = store.top();
  struct Row {
    const char* name;
    // Held by value, but it points to the store, which has to outlive the rows.
    ConfigGroup group;
    const char* sees;
  } rows[] = {
      {"top", top, "top"},
      {"DEFAULT", top.enter("DEFAULT"), "DEFAULT"},
      {"body, blanks trimmed", top.enter("DEFAULT").enter(" body\t"), "DEFAULT.body"},
      {"left once", top.enter("DEFAULT").enter("body").leave(), "DEFAULT"},
      {"left from one level", top.enter("DEFAULT").leave(), "top"},
      {"left from the top", top.leave(), "top"},
      {"a dotted name is two levels", top.enter("a.b"), "a.b"},
      {"left from a dotted name", top.enter("a.b").leave(), "a"},
      {"an empty name is the top", top.enter("DEFAULT").enter(" \t "), "top"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.group.getString("where"), row.sees) << row.name;
  }
}

TEST(ConfigStore, QueriesFollowTheCurrentGroupAndLastDefinition) {
  ConfigStore store;
  store.addText("DEFAULT.tab", "first");
  store.addText("DEFAULT.tab", "second");
  store.addNumber("DEFAULT.tab", 7);
  store.addText("DEFAULT.in(2)", "two");
  // Queries drop blanks from the key while addText keeps them, so this entry cannot be reached
  // through getString.
  store.addText("two words", "never found");
  store.addText("twowords", "found");

  ConfigGroup top = store.top();
  // The key is sought as plain "tab", with no search of inner groups, so "DEFAULT.tab" is not
  // found.
  EXPECT_EQ(top.getString("tab", NO_INDEX), "");
  ConfigGroup group = top.enter("DEFAULT");
  EXPECT_EQ(group.getString("tab", NO_INDEX), "second");
  EXPECT_EQ(group.getString(" t a b ", NO_INDEX), "second");  // blanks removed
  EXPECT_EQ(group.getNumber("tab", NO_INDEX), 7);
  EXPECT_EQ(group.getString("in", 2), "two");
  EXPECT_EQ(group.getNumber("in", 2), 0);  // text asked as a number
  EXPECT_EQ(group.getString("missing", NO_INDEX), "");
  EXPECT_EQ(top.getString("two words", NO_INDEX), "found");
  // Only NO_INDEX (-1) leaves the index out; -5 is looked up as "x(-5)", which does not exist.
  EXPECT_EQ(top.getString("x", -5), "");
}

TEST(ConfigStore, NumberOnlyKeyReadsAsEmptyText) {
  ConfigStore store;
  // Fills the number slot alone; the text slot stays at -1, so the text query gives empty text
  // rather than "72".
  store.addNumber("width", 72);
  EXPECT_EQ(store.top().getString("width", NO_INDEX), "");
  EXPECT_EQ(store.top().getNumber("width", NO_INDEX), 72);
}

TEST(ConfigStore, LastListIndex) {
  ConfigStore store;
  store.addText("g.in(0)", "a");
  store.addText("g.in(1)", "b");
  store.addText("g.in(3)", "d");  // the gap ends the list
  store.addNumber("g.n(0)", 1);   // number lists count too
  store.addText("g.x(1)", "plain setting named like an element");
  store.addText("g.one(0)", "only");
  ConfigGroup g = store.top().enter("g");
  EXPECT_EQ(g.lastListIndex("in"), 1);
  EXPECT_EQ(g.lastListIndex("n"), 0);
  EXPECT_EQ(g.lastListIndex("one"), 0);
  // Counting starts at 0, so x(1) is never reached and k - 1 is -1; getString still finds it by
  // its exact index.
  EXPECT_EQ(g.lastListIndex("x"), -1);  // no element 0
  EXPECT_EQ(g.getString("x", 1), "plain setting named like an element");
  EXPECT_EQ(g.lastListIndex("missing"), -1);
}

}  // namespace
}  // namespace orvex
