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
//     the columns the line lacks to its operating width;
//   - a line that ends inside a word (at a soft hyphen, or in a block with
//     hyphenation at any of its break points): HYPHEN_COST, and
//     NEXT_HYPHEN_COST more when the line before it also did, and
//     THIRD_HYPHEN_COST more, dearer than any slack, when the two lines
//     before it did too; a "-" that such a line ends in counts in its width;
//   - the last line, when the stretch has more than one line and the last
//     is shorter than a third of the width: shortLastCost(usable), as much
//     as a line with a fifth of its width blank (207 at 72 columns, 64 at
//     40); and once more when the last line holds nothing but the end of a
//     word broken at a soft hyphen.
// So a hyphen is worth taking when it saves more than a line's slack going
// from 0 to about 9; ordinary prose seldom breaks a word. A dearer short
// last line (a quarter of the width blank) makes them rarer still, but
// loosens the other lines more than it is worth on prose (bench/quality.py).
//
// A word wider than the operating width, unless its first soft hyphen lets
// it be broken, is reported as the greedy breaker reports it and set alone on
// a line that costs nothing; so is the rest of a word from a part between
// soft hyphens that is too wide for any line. Every line has the
// same operating width; a width that depends on the line (its index and the
// number of lines) would only change the slack in lineCost and the fit test
// in chooseBreaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "layout/joined_words.h"
#include "layout/layout_state.h"
#include "layout/line_setter.h"
#include "layout/text_block_format.h"

namespace orvex {

// What the breaker knows of a word, or of the part of a word up to a soft
// hyphen or from one.
struct BreakItem {
  std::size_t width;        // in columns
  bool wordEnd;             // the end of its word: a space follows it on the line;
                            // else a line may end here at a soft hyphen
  bool tooBig;              // wider than the operating width: on a line of its own
  bool addsHyphen = false;  // a line that ends here ends in a "-", one
                            // column more (hyphenation, layout/break_points.h)
};

inline constexpr double HYPHEN_COST = 80;
inline constexpr double NEXT_HYPHEN_COST = 100;
inline constexpr double THIRD_HYPHEN_COST = 10000;

// What a short last line costs at operating width `usable`.
double shortLastCost(int64_t usable);

// The columns that items [begin, end) take on one line: their widths, a
// space after each word's end but the last, and the last item's "-".
std::size_t lineWidth(std::span<const BreakItem> items, std::size_t begin,
                      std::size_t end);

// Whether items [begin, end) may make one line: they fit, or they are one
// item too big for any line.
bool lineFits(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
              int64_t usable);

// The cost of items [begin, end) as one line of the stretch `items`; the
// stretch's last line when end == items.size(). The line must fit. Of the
// lines before it, only one is looked at: a third line in a row that ends
// inside a word costs as a second does here, and more in breaksCost.
double lineCost(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
                int64_t usable);

// The total cost of the lines that end before items ends[0], ends[1], ...;
// the last end is items.size().
double breaksCost(std::span<const BreakItem> items, std::span<const std::size_t> ends,
                  int64_t usable);

// The ends of the lines of least total cost for the stretch `items` (the
// last item a word's end); empty for no items. Time in proportion to the
// items times the items that fit on a line, memory to the items.
std::vector<std::size_t> chooseBreaks(std::span<const BreakItem> items, int64_t usable);

// Breaks the joined words of one paragraph into lines of operating width
// `usable` (at least 1), handing each line to `setter`, and finishes the
// paragraph, as breakGreedy does but with the breaks chosen above.
void breakOptimal(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                  LayoutState& state, LineSetter& setter);

}  // namespace orvex
