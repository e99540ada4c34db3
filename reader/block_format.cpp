/*
 * Turns the settings group of one block into a filled format struct and prints such structs as
 * text. Both loaders follow one path: enter the block's group, read the single values, count the
 * list elements, read the lists, leave the group. The width has to be known before the in and out
 * lines are read, because their repeat commands are expanded to it. Nothing is kept between calls;
 * the store's current group is the only shared state that the loaders move.
 */
#include "reader/block_format.h"

#include <cmath>
#include <sstream>

#include "reader/repeat.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// The "?" after the switch is reached only by a value outside the enumeration, such as one made by
// a cast.
const char* alignmentName(Alignment align) {
  switch (align) {
    case Alignment::left: return "left";
    case Alignment::center: return "center";
    case Alignment::right: return "right";
    case Alignment::just: return "just";
  }
  return "?";
}

void printList(std::ostream& out, const char* name,
               const std::vector<std::string>& list) {
  out << name << " =";
  for (const std::string& item : list) out << " <" << item << ">";
  out << "\n";
}

uint32_t listCount(const ConfigStore& store, std::string_view key) {
  // A last index of 2 gives 3 elements, and -1 gives 0. The sum is made in 64 bits so that adding
  // 1 to the largest 32-bit index can't overflow.
  return static_cast<uint32_t>(int64_t{store.lastListIndex(key)} + 1);
}

std::vector<std::string> readList(const ConfigStore& store, std::string_view key,
                                  uint32_t count) {
  std::vector<std::string> list;
  list.reserve(count);
  for (uint32_t k = 0; k < count; ++k) {
    list.push_back(store.getString(key, static_cast<int32_t>(k)));
  }
  return list;
}

std::vector<std::string> readExpandedList(const ConfigStore& store,
                                          std::string_view key, uint32_t count,
                                          int32_t width, bool inVerbBlock,
                                          Console& console) {
  std::vector<std::string> list = readList(store, key, count);
  for (std::string& line : list) {
    // Replaces only the copy in this list, so the store keeps the unexpanded line and a later load
    // can expand it to another width.
    line = expandRepeat(line, width, inVerbBlock, console);
  }
  return list;
}

}  // namespace

std::string toString(const TextBlockFormat& f) {
  std::ostringstream out;
  out << "width = " << f.width << "\nalign = " << alignmentName(f.align)
      << "\nleft = <" << f.left << ">\nright = <" << f.right << ">\n";
  printList(out, "in", f.in);
  printList(out, "out", f.out);
  printList(out, "leftin", f.leftin);
  printList(out, "leftout", f.leftout);
  printList(out, "rightin", f.rightin);
  printList(out, "rightout", f.rightout);
  return out.str();
}

std::string toString(const VerbBlockFormat& f) {
  std::ostringstream out;
  out << "width = " << f.width << "\nleft = <" << f.left << ">\nright = <"
      << f.right << ">\nescape = <" << f.escape << ">\ntab = <" << f.tab
      << ">\n";
  printList(out, "in", f.in);
  printList(out, "out", f.out);
  return out.str();
}

Alignment parseAlignment(std::string_view keyword) {
  std::string k = toLowerCase(keyword);
  if (k == "left") return Alignment::left;
  if (k == "right") return Alignment::right;
  if (k == "center") return Alignment::center;
  if (k == "just") return Alignment::just;
  return Alignment::left;
}

int32_t toWidth(double number) {
  // Has to come first: NaN fails both range comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(number)) return 0;
  double truncated = std::trunc(number);
  // The limits are tested before the cast because converting an out-of-range double is undefined.
  // So 12.9 gives 12, -0.5 gives 0 and 1e10 gives INT32_MAX.
  if (truncated >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (truncated <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(truncated);
}

void loadTextBlockFormat(TextBlockFormat& f, std::string_view blockName,
                         ConfigStore& store, Console& console) {
  // The plain key names below are looked up inside this group, so a new return path must also pass
  // through leaveGroup.
  store.enterGroup(blockName);
  f.left = store.getString("left", NO_INDEX);
  f.right = store.getString("right", NO_INDEX);
  f.width = toWidth(store.getNumber("width", NO_INDEX));
  f.align = parseAlignment(store.getString("align", NO_INDEX));
  uint32_t inCount = listCount(store, "in");
  uint32_t outCount = listCount(store, "out");
  uint32_t leftinCount = listCount(store, "leftin");
  uint32_t leftoutCount = listCount(store, "leftout");
  uint32_t rightinCount = listCount(store, "rightin");
  uint32_t rightoutCount = listCount(store, "rightout");
  f.in = readExpandedList(store, "in", inCount, f.width, false, console);
  f.out = readExpandedList(store, "out", outCount, f.width, false, console);
  // Margin texts skip the expansion, so a repeat command written in one stays as literal text.
  f.leftin = readList(store, "leftin", leftinCount);
  f.leftout = readList(store, "leftout", leftoutCount);
  f.rightin = readList(store, "rightin", rightinCount);
  f.rightout = readList(store, "rightout", rightoutCount);
  store.leaveGroup();
}

void loadVerbBlockFormat(VerbBlockFormat& f, std::string_view blockName,
                         ConfigStore& store, Console& console) {
  store.enterGroup(blockName);
  f.left = store.getString("left", NO_INDEX);
  f.right = store.getString("right", NO_INDEX);
  f.escape = store.getString("escape", NO_INDEX);
  f.tab = store.getString("tab", NO_INDEX);
  uint32_t inCount = listCount(store, "in");
  uint32_t outCount = listCount(store, "out");
  // Must stay above the two expansions below, which would otherwise use the width that the struct
  // held before the call.
  f.width = toWidth(store.getNumber("width", NO_INDEX));
  f.in = readExpandedList(store, "in", inCount, f.width, true, console);
  f.out = readExpandedList(store, "out", outCount, f.width, true, console);
  store.leaveGroup();
}

}  // namespace orvex
