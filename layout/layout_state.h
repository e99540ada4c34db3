// What the layout carries from block to block over one run: the style's tab
// text, the side from which justified lines are widened, and working memory
// that is reused so that laying out a block allocates nothing once a run
// has warmed up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/break_points.h"
#include "layout/paragraph_plan.h"
#include "layout/words.h"

namespace orvex {

// Working memory of the layout. Holds nothing between blocks that matters.
struct LayoutScratch {
  WordScratch words;
  std::vector<char> line;             // the text of the line being filled, with
                                      // room to spare
  std::vector<std::size_t> gaps;      // where its spaces are
  std::vector<std::string> held;      // placed lines waiting for their margins
  std::vector<char> body;             // lines not yet added to the output
  std::vector<char> joined;           // the block's words joined by single spaces
  std::vector<std::size_t> slashes;   // where its backslashes are
  std::vector<uint64_t> spaces;       // where a stretch of it has spaces
  std::vector<std::string> messages;  // the paragraph's messages, to repeat
  std::vector<WordBreak> points;      // the break points of the word being broken
  std::string piece;                  // a piece of a word with its hyphen
  PlanningScratch planning;           // what the optimal breaker plans with
  ParagraphPlan plan;                 // and the paragraph it plans
};

// The values the layout carries from block to block over one run.
struct LayoutState {
  // Stands in for the word "\tab"; the selected style's tab text.
  std::string styleTab = "    ";
  // The end from which the next justified line gets its extra spaces; every
  // justified line that is widened inverts it.
  bool justifyFromRight = false;
  // The break points of the words met so far in blocks with hyphenation.
  WordBreakCache wordBreaks;
  LayoutScratch scratch;
};

}  // namespace orvex
