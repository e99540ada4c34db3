// The optimal line breaker: it chooses all the breaks of a paragraph
// together, so that the lines are as even as they can be, instead of filling
// each line in turn as the greedy one does (layout/greedy_breaker.h). A line
// may end between two words or at a soft hyphen ("\-") inside a word;
// "\line" ends a line, and each stretch of words between two of them is
// broken on its own. It decides what each line holds and how it ends; the
// LineSetter places the lines, as it does for the greedy breaker.
//
// The cost of a stretch is the sum of the costs of its lines:
//   - every line but the stretch's last: slack * slack, where the slack is
//     the columns the line lacks to its operating width; in a justified
//     block, WIDE_GAP_COST more when the slack is more than the line's
//     gaps, so that widening it would leave a gap of three blanks or more;
//   - a line that ends inside a word (at a soft hyphen, or in a block with
//     hyphenation at any of its break points): HYPHEN_COST, and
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
//
// A word wider than the operating width, unless its first soft hyphen lets
// it be broken, is reported as the greedy breaker reports it and set alone on
// a line that costs nothing; so is the rest of a word from a part between
// soft hyphens that is too wide for any line. Every line of a block has the
// same operating width, whatever its margins (layout/margins.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "layout/break_tables.h"
#include "layout/joined_words.h"
#include "layout/layout_state.h"
#include "layout/line_setter.h"
#include "layout/text_block_format.h"

namespace orvex {

inline constexpr double HYPHEN_COST = 35;
inline constexpr double NEXT_HYPHEN_COST = 10;
inline constexpr double THIRD_HYPHEN_COST = 10000;
inline constexpr double WIDE_GAP_COST = 20;

// What a short last line costs at operating width `usable`.
double shortLastCost(int64_t usable);
// What a last line that holds only the end of a word costs.
double fragmentCost(int64_t usable);

// The columns that items [begin, end) take on one line: their widths, a
// space after each word's end but the last, and the last item's "-".
std::size_t lineWidth(std::span<const BreakItem> items, std::size_t begin,
                      std::size_t end);

// Whether items [begin, end) may make one line: they fit, or they are one
// item too big for any line.
bool lineFits(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
              int64_t usable);

// The cost of items [begin, end) as one line of the stretch `items`; the
// stretch's last line when end == items.size(); `justified`, the block's
// lines are widened to the width. The line must fit. Of the lines before
// it, only one is looked at: a third line in a row that ends inside a word
// costs as a second does here, and more in breaksCost.
double lineCost(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
                int64_t usable, bool justified);

// The total cost of the lines that end before items ends[0], ends[1], ...;
// the last end is items.size().
double breaksCost(std::span<const BreakItem> items, std::span<const std::size_t> ends,
                  int64_t usable, bool justified);

// The ends of the lines of least total cost for the stretch `items` (the
// last item a word's end; every item not too big fits a line of its own,
// its hyphen counted), ascending, the last items.size(); empty for no
// items. Where costs tie, the same items always get the same breaks: each
// line, from the last back, begins as early as it may. Valid until
// `tables` is used again. Memory in proportion to the items; time too, but
// for lines of many items of no width: a line is only weighed against
// those that could still cost less, and on prose that is a handful.
const std::vector<std::size_t>& chooseBreaks(std::span<const BreakItem> items,
                                             int64_t usable, bool justified,
                                             BreakTables& tables);
// The same with tables of its own.
std::vector<std::size_t> chooseBreaks(std::span<const BreakItem> items, int64_t usable,
                                      bool justified);

// Breaks the joined words of one paragraph into lines of operating width
// `usable` (at least 1), handing each line to `setter`, and finishes the
// paragraph, as breakGreedy does but with the breaks chosen above.
void breakOptimal(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                  LayoutState& state, LineSetter& setter);

}  // namespace orvex
