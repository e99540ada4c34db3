// The shipped format.ini: every line that is not a comment does what it
// looks like, and the styles have the blocks the starter document needs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "config/loader.h"
#include "toolkit/strings.h"

namespace orvex {
namespace {

// A file that cannot be opened gives an empty vector rather than an error, so the caller has to
// check for that, or its loop would pass without testing a line.
std::vector<std::string> shippedLines() {
  std::ifstream file(ORVEX_SHIPPED_INI);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST(ShippedFormatIni, NoLineIsIgnoredByAccident) {
  std::vector<std::string> lines = shippedLines();
  ASSERT_FALSE(lines.empty());
  std::string prefix;
  std::size_t before = 0;
  bool inBlockComment = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = trimBlanks(lines[i], true);
    // The text is loaded again from its first line up to this one, because a line's meaning
    // depends on the groups opened above it. How much the entry count grows from one round to the
    // next is then this line's doing.
    prefix += lines[i] + "\n";
    ConfigStore store;
    loadConfigText(store, prefix);
    std::size_t after = store.entryCount();
    if (line == "*/") inBlockComment = false;
    bool comment = line.empty() || inBlockComment || line[0] == '/' || line[0] == '&' ||
                   line[0] == '{' || line[0] == '}' ||
                   (line[0] == '#' && line.rfind("#CR=", 0) != 0);
    if (line.rfind("/*", 0) == 0) inBlockComment = true;
    if (!comment) {
      EXPECT_EQ(after, before + 1) << "line " << i + 1 << " stored nothing: " << lines[i];
    }
    // Updated after comment lines as well, so that the next setting is measured against the prefix
    // right before it.
    before = after;
  }
}

TEST(ShippedFormatIni, StylesHaveTheirBlocks) {
  ConfigStore store;
  ASSERT_TRUE(loadConfig(store, ORVEX_SHIPPED_INI));
  ConfigGroup top = store.top();
  EXPECT_EQ(top.getString("version"), "1");
  EXPECT_EQ(top.getNumber("terminate"), 1);
  EXPECT_EQ(top.getNumber("popup"), 0);
  for (const char* style : {"DEFAULT", "MEMO", "BOXED"}) {
    ConfigGroup group = top.enter(style);
    EXPECT_FALSE(group.getString("tab").empty()) << style;
    for (const char* block : {"header_in", "header_out", "section", "subsection", "body",
                              "code", "list", "note"}) {
      // Only the presence of a type is asked for, not which one; the message names the style and
      // block that lack it.
      EXPECT_FALSE(group.enter(block).getString("type").empty()) << style << "." << block;
    }
  }
}

}  // namespace
}  // namespace orvex
