// The manual's lists of format.ini keys (docs/manual.orv, "name (kind,
// default value)") against the loader: every default the manual gives is
// what a block, or the top level, that leaves the key out gets; where the
// manual says what the shipped format.ini sets, the shipped file sets it;
// and a top-level key the shipped file sets to other than its default is
// said so in the manual.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "config/loader.h"
#include "config/store.h"
#include "layout/text_block_format.h"
#include "reader/style_loader.h"
#include "reader/verb_block.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

// One documented key.
struct ManualKey {
  std::string section;  // the title of the (sub)section its list is in
  std::string name;
  std::string kind;      // number, text, texts, list, lists
  std::string fallback;  // the default; empty when none is given
  std::string shipped;   // what the shipped format.ini sets; empty if unsaid
};

std::string fileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The documented keys; `unread` gets the lines that look like a key's item
// ("\tname (") but do not have its form, so none is passed over unseen.
std::vector<ManualKey> manualKeys(std::vector<std::string>& unread) {
  std::istringstream manual(fileText(ORVEX_MANUAL));
  static const std::regex ITEM(
      R"(^\t([a-z]+)(?: and ([a-z]+))? \((number|texts?|lists?)(?:, in an? [a-z]+)?)"
      R"((?:, default ([^;)]+))?(?:; the shipped format\.ini sets ([^)]+))?\): .*)");
  std::vector<ManualKey> keys;
  std::string section;
  std::string previous;
  for (std::string line; std::getline(manual, line); previous = line) {
    if (previous == "\\section" || previous == "\\subsection") section = line.substr(1);
    static const std::regex LOOKS_LIKE_ITEM(R"(^\t[a-z]+(?: and [a-z]+)? \(.*)");
    std::smatch m;
    if (!std::regex_match(line, m, ITEM)) {
      if (std::regex_match(line, LOOKS_LIKE_ITEM)) unread.push_back(line);
      continue;
    }
    for (int name : {1, 2}) {
      if (m[name].matched) keys.push_back({section, m[name], m[3], m[4], m[5]});
    }
  }
  return keys;
}

// How toString() of a block's settings shows the default `fallback` of a
// key of `kind`: a list given as "none" is empty, a text given as "empty"
// is <>.
std::string shownDefault(const ManualKey& key) {
  if (key.kind.rfind("list", 0) == 0 && key.fallback == "none") return key.name + " =\n";
  if (key.kind.rfind("text", 0) == 0 && key.fallback == "empty")
    return key.name + " = <>\n";
  return key.name + " = " + key.fallback + "\n";
}

// The value of a top-level key as the driver and the loader read it, in the
// manual's words.
std::string topLevel(const ConfigStore& store, const std::string& name) {
  if (name == "columns")
    return widthRuleOf(store) == WidthRule::BYTES ? "bytes" : "utf-8";
  std::ostringstream number;
  number << store.top().getNumber(name);
  return number.str();
}

const char* const TEXT_SECTION = "Settings of text and list blocks";
const char* const VERB_SECTION = "Settings of verbatim blocks";
const char* const TOP_SECTION = "6. Writing format.ini";

TEST(ManualDefaults, AreTheLoadersAndTheShippedFilesValues) {
  std::vector<std::string> unread;
  std::vector<ManualKey> keys = manualKeys(unread);
  for (const std::string& line : unread)
    ADD_FAILURE() << "a key item of no known form: " << line;
  ConfigStore bare;
  loadConfigText(bare,
                 "$ version = 1\n{S\n$ tab = x\n{t\n$ type = text\n}\n"
                 "{v\n$ type = verb\n}\n}\n");
  TestConsole console;
  ConfigGroup style = bare.top().enter("S");
  std::string text =
      toString(loadTextBlockFormat(style, "t", WidthRule::COLUMNS, console.console));
  std::string verb =
      toString(loadVerbBlockFormat(style, "v", WidthRule::COLUMNS, console.console));
  ConfigStore shipped;
  ASSERT_TRUE(loadConfig(shipped, ORVEX_SHIPPED_INI));
  std::map<std::string, int> checked;
  for (const ManualKey& key : keys) {
    std::string where = key.section + ": " + key.name;
    if (key.fallback.empty()) continue;  // version, tab, type: no default
    ++checked[key.section];
    if (key.section == TEXT_SECTION) {
      EXPECT_NE(("\n" + text).find("\n" + shownDefault(key)), std::string::npos)
          << where << "\n"
          << text;
    } else if (key.section == VERB_SECTION) {
      EXPECT_NE(("\n" + verb).find("\n" + shownDefault(key)), std::string::npos)
          << where << "\n"
          << verb;
    } else {
      ASSERT_EQ(key.section, TOP_SECTION) << "a key list nobody checks: " << where;
      EXPECT_EQ(topLevel(bare, key.name), key.fallback) << where;
      std::string inShipped = topLevel(shipped, key.name);
      EXPECT_EQ(inShipped, key.shipped.empty() ? key.fallback : key.shipped)
          << where << ": the shipped format.ini sets " << inShipped;
    }
  }
  // Each list was found: the manual's form of a list is what this reads.
  EXPECT_GT(checked[TEXT_SECTION], 0);
  EXPECT_GT(checked[VERB_SECTION], 0);
  EXPECT_GT(checked[TOP_SECTION], 0);
  EXPECT_EQ(console.text(), "");
}

}  // namespace
}  // namespace orvex
