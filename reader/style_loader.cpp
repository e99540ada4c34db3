/*
 * Fills the format records of text and verbatim blocks from a configuration group. Lists are
 * counted first and then read entry by entry; the in and out lines also pass through expandRepeat,
 * which needs the block's width, so the width is read before them. Keywords and numbers that
 * cannot be used fall back to defaults or limits and report nothing.
 */
#include "reader/style_loader.h"

#include <cmath>
#include <string>
#include <vector>

#include "reader/repeat.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// Turns the last index into a count: 3 gives 4 entries, -1 gives none. The sum is made in 64 bits
// so that the largest 32-bit index does not overflow.
uint32_t listCount(const ConfigGroup& group, std::string_view key) {
  return static_cast<uint32_t>(int64_t{group.lastListIndex(key)} + 1);
}

std::vector<std::string> readList(const ConfigGroup& group, std::string_view key,
                                  uint32_t count) {
  std::vector<std::string> list;
  list.reserve(count);
  for (uint32_t k = 0; k < count; ++k) {
    list.push_back(group.getString(key, static_cast<int32_t>(k)));
  }
  return list;
}

// Each line is expanded on its own to the same width. One that fails is reported and kept as
// written, so the list always has `count` entries.
std::vector<std::string> readExpandedList(const ConfigGroup& group, std::string_view key,
                                          uint32_t count, int32_t width, bool inVerbBlock,
                                          WidthRule rule, Console& console) {
  std::vector<std::string> list = readList(group, key, count);
  for (std::string& line : list) {
    line = expandRepeat(line, width, inVerbBlock, rule, console);
  }
  return list;
}

}  // namespace

Alignment parseAlignment(std::string_view keyword) {
  std::string k = toLowerCase(keyword);
  if (k == "left") return Alignment::LEFT;
  if (k == "right") return Alignment::RIGHT;
  if (k == "center") return Alignment::CENTER;
  if (k == "just") return Alignment::JUST;
  // Whole keywords are compared, blanks included, so " right" ends up here too.
  return Alignment::LEFT;
}

Fill parseFill(std::string_view keyword) {
  return toLowerCase(keyword) == "optimal" ? Fill::OPTIMAL : Fill::GREEDY;
}

int32_t toWidth(double number) {
  // Converting a double that is not a number or is out of range to an integer is undefined, so
  // these cases are settled before the cast. This one needs its own test, as it compares false
  // with both limits.
  if (std::isnan(number)) return 0;
  double truncated = std::trunc(number);
  if (truncated >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (truncated <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(truncated);
}

// Read from the top level, not from a style's group, so one store has one rule for all its styles.
WidthRule widthRuleOf(const ConfigStore& store) {
  return toLowerCase(store.top().getString("columns")) == "bytes" ? WidthRule::BYTES
                                                                  : WidthRule::COLUMNS;
}

TextBlockFormat loadTextBlockFormat(const ConfigGroup& style, std::string_view blockName,
                                    WidthRule rule, Console& console) {
  ConfigGroup block = style.enter(blockName);
  TextBlockFormat f;
  f.widthRule = rule;
  f.left = block.getString("left");
  f.right = block.getString("right");
  // Must come before the in and out lists, whose repeat commands are filled to this width.
  f.width = toWidth(block.getNumber("width"));
  f.align = parseAlignment(block.getString("align"));
  f.fill = parseFill(block.getString("fill"));
  f.hyphenateLanguage = block.getString("hyphenate");
  uint32_t inCount = listCount(block, "in");
  uint32_t outCount = listCount(block, "out");
  uint32_t leftinCount = listCount(block, "leftin");
  uint32_t leftoutCount = listCount(block, "leftout");
  uint32_t rightinCount = listCount(block, "rightin");
  uint32_t rightoutCount = listCount(block, "rightout");
  f.in = readExpandedList(block, "in", inCount, f.width, false, rule, console);
  f.out = readExpandedList(block, "out", outCount, f.width, false, rule, console);
  // The margin lists skip expansion: a "\rep{-}" in them stays as those seven characters.
  f.leftin = readList(block, "leftin", leftinCount);
  f.leftout = readList(block, "leftout", leftoutCount);
  f.rightin = readList(block, "rightin", rightinCount);
  f.rightout = readList(block, "rightout", rightoutCount);
  return f;
}

// Here `rule` only steers the expansion of in and out; unlike the text block's loader, this one
// does not store it in the record.
VerbBlockFormat loadVerbBlockFormat(const ConfigGroup& style, std::string_view blockName,
                                    WidthRule rule, Console& console) {
  ConfigGroup block = style.enter(blockName);
  VerbBlockFormat f;
  f.left = block.getString("left");
  f.right = block.getString("right");
  f.escape = block.getString("escape");
  f.tab = block.getString("tab");
  uint32_t inCount = listCount(block, "in");
  uint32_t outCount = listCount(block, "out");
  f.width = toWidth(block.getNumber("width"));
  // Passing true has the repeat commands parsed by the verbatim rules, which accept an unbalanced
  // "\rep{{=}".
  f.in = readExpandedList(block, "in", inCount, f.width, true, rule, console);
  f.out = readExpandedList(block, "out", outCount, f.width, true, rule, console);
  return f;
}

}  // namespace orvex
