// The breaks of least total cost for a stretch of a paragraph, the costs
// of its lines being those of layout/break_costs.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "layout/break_tables.h"
#include "layout/line_end.h"

namespace orvex {

// The ends of the lines of least total cost for the stretch `items` (the
// last item a word's end; every item not too big fits a line of its own,
// its hyphen counted), whose last line ends `lastEnd` (FORCED at a
// "\line", else LAST), ascending, the last items.size(); empty for no
// items. Where costs tie, the same items always get the same breaks: each
// line, from the last back, begins as early as it may. Valid until
// `tables` is used again. Memory in proportion to the items; time too, but
// for lines of many items of no width: a line is only weighed against
// those that could still cost less, and on prose that is a handful.
// `mayHaveWide` false is a promise that no item's break is WIDE: the items
// are then not looked through for one.
const std::vector<std::size_t>& chooseBreaks(std::span<const BreakItem> items,
                                             int64_t usable, bool justified,
                                             LineEnd lastEnd, BreakTables& tables,
                                             bool mayHaveWide = true);

}  // namespace orvex
