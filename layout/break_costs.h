// What the lines of a stretch cost when the optimal line breaker
// (layout/optimal_breaker.h) weighs them: a stretch is the words of a
// paragraph between two "\line", as BreakItems (layout/break_tables.h).
//
// The cost of a stretch is the sum of the costs of its lines:
//   - every line but the stretch's last: slack * slack, where the slack is
//     the columns the line lacks to its operating width; in a justified
//     block, WIDE_GAP_COST more when the slack is more than the line's
//     gaps, so that widening it would leave a gap of three blanks or more;
//   - every line but the stretch's last that is a line of wide text
//     (wideTextLine()) and lacks more than WIDE_SLACK_FREE columns, one
//     wide character: shortWideCost(usable) more, however it ends;
//   - a line that ends inside a word, at a break that does not cost as a
//     word's end (BreakItem::endsWord; layout/break_opportunities.h: a soft
//     hyphen, or in a block with hyphenation any break point): hyphenCost(usable), and
//     NEXT_HYPHEN_COST more when the line before it also did, and
//     THIRD_HYPHEN_COST more, dearer than any slack, when the two lines
//     before it did too; a "-" that such a line ends in counts in its width;
//   - the stretch's last line, in a justified block, when it is long enough
//     to be widened (layout/line_end.h: above 75 % of the width at the
//     paragraph's end, 60 % at a "\line"): its slack and gaps, as any other
//     line's, so that it is either nearly full or short enough to be set
//     left;
//   - the last line otherwise, when the stretch has more than one line and
//     the last is shorter than a third of the width: shortLastCost(usable),
//     as much as a line with a fourteenth of its width blank (26 at 72
//     columns, 8 at 40);
//   - and the last line, whatever its width, fragmentCost(usable), a fifth
//     of the width blank, when it holds nothing but the end of a word
//     broken on the line before.
// A line of wide text may end at nearly every character, two columns
// wide, so it can be filled to within one of them but before a word or a
// run that does not fit; left shorter than that, it is a gap in the right
// edge (or, justified, in its few blanks) whatever its slack. Slack squared
// alone shares the slack that cannot be helped before such a word with
// the lines before it, leaving them all short; with the cost of a short
// line of wide text, a line's slack is shared with the one before only
// when it lacks more than about a fifth of the width, and a full line is
// not given up for a last line one character longer. The cost looks at
// what the line holds, not at where it ends: a line that ends next to a
// wide character costs what it would cost ending between words. Lines
// whose breaks are mostly between words (all of them in text without wide
// characters) cost as before.
// So a hyphen is worth taking when it saves more than a line's slack going
// from 0 to about 6 at 40 columns, to about 5 at 72. The weights were chosen on the
// benchmark's prose (bench/quality.py): dearer hyphens or short last lines leave the
// other lines looser than they are worth.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "layout/break_tables.h"
#include "layout/line_end.h"

namespace orvex {

inline constexpr double NEXT_HYPHEN_COST = 10;
inline constexpr double THIRD_HYPHEN_COST = 10000;
inline constexpr double WIDE_GAP_COST = 20;
inline constexpr int64_t WIDE_SLACK_FREE = 2;

// What a line that ends inside a word costs at operating width `usable`
// (at least 1): 35 up to 40 columns, less on wider lines, whose slack
// spreads over more gaps: 35 * 54 / (usable + 14) (22 at 72, 16.7 at 99).
double hyphenCost(int64_t usable);
// What a line of wide text that lacks more than WIDE_SLACK_FREE columns
// costs on top of its slack at operating width `usable`: as much as a line
// with about a seventh of its width blank, usable^2 / 50 (103.68 at 72
// columns, 32 at 40).
double shortWideCost(int64_t usable);
// Whether items [begin, end) of `items`, as one line, are a line of wide
// text: more of the places between two of them, its end not counted, are
// WIDE places than blanks. False for fewer than two items.
bool wideTextLine(std::span<const BreakItem> items, std::size_t begin, std::size_t end);
// What a short last line costs at operating width `usable`.
double shortLastCost(int64_t usable);
// What a last line that holds only the end of a word costs.
double fragmentCost(int64_t usable);

// The cost of items [begin, end) as one line, `width` columns wide (its
// hyphen included), of the stretch `items` (the stretch's last line when
// end == items.size(), which ends `lastEnd`: FORCED or LAST; `justified`
// its lines widened to the width); `spaces` of its items before its last
// are followed by a blank, and `hyphensBefore` of the lines right before
// it, at most 2 counted, end inside a word. The line must fit: its items
// take at most `usable` columns, or it is one item too big for any line.
// The breaker weighs each stretch's last line with it.
double lineCostOf(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
                  std::size_t width, std::size_t spaces, int64_t usable, bool justified,
                  int hyphensBefore, LineEnd lastEnd);

}  // namespace orvex
