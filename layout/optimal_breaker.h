// The optimal line breaker: it chooses all the breaks of a paragraph
// together, so that the lines are as even as they can be, instead of filling
// each line in turn as the greedy one does (layout/greedy_breaker.h). A line
// may end at any of the breaks of layout/break_opportunities.h: between two
// words, at a soft hyphen ("\-") inside a word, and with hyphenation at
// the points of the block's dictionary and after hard hyphens;
// "\line" ends a line, and each stretch of words between two of them is
// broken on its own. It decides what each line holds and how it ends; the
// LineSetter places the lines, as it does for the greedy breaker.
//
// The breaks are those of least total cost (layout/break_chooser.h,
// layout/break_costs.h).
//
// A word wider than the operating width, unless its first soft hyphen lets
// it be broken, is reported as the greedy breaker reports it and set alone on
// a line that costs nothing; so is the rest of a word from a part between
// soft hyphens that is too wide for any line. Every line of a block has the
// same operating width, whatever its margins (layout/margins.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/joined_words.h"
#include "layout/layout_state.h"
#include "layout/line_setter.h"
#include "layout/paragraph_plan.h"
#include "layout/text_block_format.h"

namespace orvex {

// The working memory of setting a planned paragraph's lines.
struct PlanSettingScratch {
  std::vector<uint64_t> spaces;  // where a line's spaces are
  std::string piece;             // a piece of a word with its hyphen
};

// The optimal breaker's working memory, one for each thread that breaks:
// what it plans with, the paragraph it plans, and what it sets with.
struct OptimalScratch {
  PlanningScratch planning;
  ParagraphPlan plan;
  PlanSettingScratch setting;
};

// Breaks the joined words of one paragraph into lines of operating width
// `usable` (at least 1), handing each line to `setter`, and finishes the
// paragraph, as breakGreedy does but with the breaks chosen above; takes
// the style's tab text and the break cache from `state`.
void breakOptimal(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                  LayoutState& state, OptimalScratch& scratch, LineSetter& setter);

// The two halves of breakOptimal. planOptimal breaks the paragraph into
// `plan`, which then refers to `words`, with the style's tab text
// `styleTab`; it uses nothing of the run but `wordBreaks`, so paragraphs
// can be planned on several threads, each with a cache and scratch of its
// own. setPlanned hands the plan's lines and messages to `setter`, in
// order, and finishes the paragraph.
void planOptimal(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                 std::string_view styleTab, WordBreakCache& wordBreaks,
                 PlanningScratch& scratch, ParagraphPlan& plan);
void setPlanned(const ParagraphPlan& plan, const TextBlockFormat& format,
                PlanSettingScratch& scratch, LineSetter& setter);

}  // namespace orvex
