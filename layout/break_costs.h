// What the lines of a stretch cost when the optimal line breaker
// (layout/optimal_breaker.h) weighs them: a stretch is the words of a
// paragraph between two "\line", as BreakItems (layout/break_tables.h).
//
// The cost of a stretch is the sum of the costs of its lines:
//   - every line but the stretch's last: slack * slack, where the slack is
//     the columns the line lacks to its operating width; in a justified
//     block, WIDE_GAP_COST more when the slack is more than the line's
//     gaps, so that widening it would leave a gap of three blanks or more;
//   - a line that ends inside a word, at a break that does not cost as a
//     word's end (BreakItem::endsWord; layout/break_opportunities.h: a soft
//     hyphen, or in a block with hyphenation any break point): HYPHEN_COST, and
//     NEXT_HYPHEN_COST more when the line before it also did, and
//     THIRD_HYPHEN_COST more, dearer than any slack, when the two lines
//     before it did too; a "-" that such a line ends in counts in its width;
//   - the last line, when the stretch has more than one line and the last
//     is shorter than a third of the width: shortLastCost(usable), as much
//     as a line with a fourteenth of its width blank (26 at 72 columns, 8
//     at 40); and fragmentCost(usable), a fifth of the width blank, when it
//     holds nothing but the end of a word broken on the line before.
// So a hyphen is worth taking when it saves more than a line's slack going
// from 0 to about 6. The weights were chosen on the benchmark's prose
// (bench/quality.py): dearer hyphens or short last lines leave the other
// lines looser than they are worth.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "layout/break_tables.h"

namespace orvex {

inline constexpr double HYPHEN_COST = 35;
inline constexpr double NEXT_HYPHEN_COST = 10;
inline constexpr double THIRD_HYPHEN_COST = 10000;
inline constexpr double WIDE_GAP_COST = 20;

// What a short last line costs at operating width `usable`.
double shortLastCost(int64_t usable);
// What a last line that holds only the end of a word costs.
double fragmentCost(int64_t usable);

// The cost of items [begin, end) as one line, `width` columns wide (its
// hyphen included), of the stretch `items` (the stretch's last line when
// end == items.size(), `justified` its lines widened to the width); `spaces` of its
// items before its last are followed by a blank, and `hyphensBefore` of the lines
// right before it, at most 2 counted, end inside a word. The line must fit:
// its items take at most `usable` columns, or it is one item too big for
// any line. The breaker weighs each stretch's last line with it.
double lineCostOf(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
                  std::size_t width, std::size_t spaces, int64_t usable, bool justified,
                  int hyphensBefore);

}  // namespace orvex
