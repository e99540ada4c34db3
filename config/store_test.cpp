#include "config/store.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(ConfigStore, GroupNavigation) {
  ConfigStore store;
  store.enterGroup("DEFAULT");
  EXPECT_EQ(store.CurrentGroup, "DEFAULT.");
  store.enterGroup(" body\t");
  EXPECT_EQ(store.CurrentGroup, "DEFAULT.body.");
  store.leaveGroup();
  EXPECT_EQ(store.CurrentGroup, "DEFAULT.");
  store.leaveGroup();
  EXPECT_EQ(store.CurrentGroup, "");
  store.leaveGroup();
  EXPECT_EQ(store.CurrentGroup, "");

  store.enterGroup("a.b");
  store.leaveGroup();
  EXPECT_EQ(store.CurrentGroup, "a.");
  store.enterGroup(" \t ");
  EXPECT_EQ(store.CurrentGroup, "");
}

TEST(ConfigStore, QueriesFollowTheCurrentGroupAndLastDefinition) {
  ConfigStore store;
  store.addText("DEFAULT.tab", "first");
  store.addText("DEFAULT.tab", "second");
  store.addNumber("DEFAULT.tab", 7);
  store.addText("DEFAULT.in(2)", "two");
  store.addText("two words", "never found");
  store.addText("twowords", "found");

  EXPECT_EQ(store.getString("tab", NO_INDEX), "");
  store.enterGroup("DEFAULT");
  EXPECT_EQ(store.getString("tab", NO_INDEX), "second");
  EXPECT_EQ(store.getString(" t a b ", NO_INDEX), "second");  // blanks removed
  EXPECT_EQ(store.getNumber("tab", NO_INDEX), 7);
  EXPECT_EQ(store.getString("in", 2), "two");
  EXPECT_EQ(store.getNumber("in", 2), 0);      // text asked as a number
  EXPECT_EQ(store.getString("missing", NO_INDEX), "");
  store.enterGroup("");
  EXPECT_EQ(store.getString("two words", NO_INDEX), "found");
  EXPECT_EQ(store.getString("x", -5), "");
}

TEST(ConfigStore, NumberOnlyKeyReadsAsEmptyText) {
  ConfigStore store;
  store.addNumber("width", 72);
  EXPECT_EQ(store.getString("width", NO_INDEX), "");
  EXPECT_EQ(store.getNumber("width", NO_INDEX), 72);
}

TEST(ConfigStore, LastListIndex) {
  ConfigStore store;
  store.addText("g.in(0)", "a");
  store.addText("g.in(1)", "b");
  store.addText("g.in(3)", "d");  // the gap ends the list
  store.addNumber("g.n(0)", 1);   // number lists count too
  store.addText("g.x(1)", "plain setting named like an element");
  store.addText("g.one(0)", "only");
  store.enterGroup("g");
  EXPECT_EQ(store.lastListIndex("in"), 1);
  EXPECT_EQ(store.lastListIndex("n"), 0);
  EXPECT_EQ(store.lastListIndex("one"), 0);
  EXPECT_EQ(store.lastListIndex("x"), -1);  // no element 0
  EXPECT_EQ(store.getString("x", 1), "plain setting named like an element");
  EXPECT_EQ(store.lastListIndex("missing"), -1);
}

}  // namespace
}  // namespace orvex
