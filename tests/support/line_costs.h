// The costs of a stretch's lines as layout/break_costs.h states them,
// worked out line by line from the items, for the tests that check the
// optimal breaker's choice against every other: the breaker itself keeps
// running sums instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "layout/break_chooser.h"
#include "layout/break_costs.h"
#include "layout/break_tables.h"

namespace orvex {

// The columns that items [begin, end) take on one line: their widths, a
// space after each item but the last that a blank follows, and the last
// item's "-".
inline std::size_t lineWidth(std::span<const BreakItem> items, std::size_t begin,
                             std::size_t end) {
  std::size_t width = 0;
  for (std::size_t i = begin; i < end; ++i) {
    width += items[i].width;
    if (items[i].blank() && i + 1 < end) ++width;
  }
  if (end > begin && items[end - 1].addsHyphen) ++width;
  return width;
}

// How many of items [begin, end) but the last a blank follows.
inline std::size_t blanksIn(std::span<const BreakItem> items, std::size_t begin,
                            std::size_t end) {
  std::size_t spaces = 0;
  for (std::size_t i = begin; i + 1 < end; ++i) spaces += items[i].blank() ? 1 : 0;
  return spaces;
}

// Whether items [begin, end) may make one line: they fit, or they are one
// item too big for any line.
inline bool lineFits(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
                     int64_t usable) {
  if (end - begin == 1 && items[begin].tooBig) return true;
  for (std::size_t i = begin; i < end; ++i) {
    if (items[i].tooBig) return false;
  }
  return static_cast<int64_t>(lineWidth(items, begin, end)) <= usable;
}

// The cost of items [begin, end) as one line of the stretch `items`, of the
// lines before it only the one right before looked at. The line must fit.
inline double lineCost(std::span<const BreakItem> items, std::size_t begin,
                       std::size_t end, int64_t usable, bool justified) {
  int before = begin > 0 && !items[begin - 1].endsWord() ? 1 : 0;
  return lineCostOf(items, begin, end, lineWidth(items, begin, end),
                    blanksIn(items, begin, end), usable, justified, before);
}

// The total cost of the lines that end before items ends[0], ends[1], ...;
// the last end is items.size().
inline double breaksCost(std::span<const BreakItem> items,
                         std::span<const std::size_t> ends, int64_t usable,
                         bool justified) {
  double total = 0;
  std::size_t begin = 0;
  int hyphens = 0;  // lines in a row before `begin` that end inside a word
  for (std::size_t end : ends) {
    total += lineCostOf(items, begin, end, lineWidth(items, begin, end),
                        blanksIn(items, begin, end), usable, justified, hyphens);
    hyphens = items[end - 1].endsWord() ? 0 : hyphens < 2 ? hyphens + 1 : 2;
    begin = end;
  }
  return total;
}

// chooseBreaks with tables of its own.
inline std::vector<std::size_t> chooseBreaks(std::span<const BreakItem> items,
                                             int64_t usable, bool justified) {
  BreakTables tables;
  return chooseBreaks(items, usable, justified, tables);
}

}  // namespace orvex
