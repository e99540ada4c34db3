// The shipped styles' justified text blocks have a straight right edge:
// every full line of a paragraph ends in the same column, whatever its
// margins.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "config/loader.h"
#include "layout/margins.h"
#include "reader/style_loader.h"
#include "tests/support/layout_run.h"
#include "toolkit/display_width.h"

namespace orvex {
namespace {

// The style and block names of every block of type "text" in `store`.
std::vector<std::pair<std::string, std::string>> textBlocks(const ConfigStore& store) {
  std::vector<std::pair<std::string, std::string>> blocks;
  for (const ConfigEntry& entry : store.entries()) {
    const std::string& key = entry.key;
    std::size_t first = key.find('.');
    std::size_t second = key.find('.', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    if (key.substr(second) != ".type" || entry.value != "text") continue;
    blocks.emplace_back(key.substr(0, first), key.substr(first + 1, second - first - 1));
  }
  return blocks;
}

// The lines of `text`, each without its line feed.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ShippedStyles, JustifiedBlocksEndTheirFullLinesInOneColumn) {
  ConfigStore store;
  ASSERT_TRUE(loadConfig(store, ORVEX_SHIPPED_INI));
  const std::string text =
      "Every full line of a justified paragraph is widened to the operating "
      "width, and its margins are put around it: when the margins of the "
      "first lines and of the others differ in width, the text of those "
      "lines ends in another column than the rest, and the right edge of "
      "the paragraph is no longer straight, which a reader sees at once on "
      "every page of the document.";
  std::set<std::string> styles;
  int justified = 0;
  for (const auto& [style, block] : textBlocks(store)) {
    styles.insert(style);
    std::ostringstream nowhere;
    Console console(nowhere);
    ConfigGroup group = store.top().enter(style);
    TextBlockFormat format =
        loadTextBlockFormat(group, block, WidthRule::COLUMNS, console);
    if (format.align != Alignment::JUST) continue;
    ++justified;
    Layout layout;
    std::vector<std::string> lines = linesOf(layout.block(format, text));
    // The body's lines are those after the in lines, before the out lines.
    std::size_t begin = 0;
    for (const std::string& in : format.in) begin += in.empty() ? 0 : 1;
    std::size_t outs = 0;
    for (const std::string& out : format.out) outs += out.empty() ? 0 : 1;
    ASSERT_GT(lines.size(), begin + outs + 2) << style << "." << block;
    std::size_t n = lines.size() - begin - outs;
    std::size_t column = 0;
    // Every line but the paragraph's last is a full line.
    for (std::size_t k = 0; k + 1 < n; ++k) {
      const std::string& line = lines[begin + k];
      std::size_t end = displayWidth(line, WidthRule::COLUMNS) -
                        displayWidth(rightMarginFor(format, k, n), WidthRule::COLUMNS);
      if (k == 0) column = end;
      EXPECT_EQ(end, column) << style << "." << block << " line " << k + 1 << ": "
                             << line;
    }
  }
  EXPECT_EQ(styles, (std::set<std::string>{"DEFAULT", "MEMO", "BOXED"}));
  EXPECT_GE(justified, 4);  // the bodies and notes of DEFAULT and BOXED
}

}  // namespace
}  // namespace orvex
