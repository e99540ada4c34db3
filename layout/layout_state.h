// What the layout carries from block to block over one run: the style's tab
// text, the side from which justified lines are widened, and the break
// points of the words met so far. The working memory that laying out reuses
// is not run-wide: each thread that lays blocks out has its own
// (layout/layout_scratch.h).
#pragma once

#include <string>

#include "layout/break_points.h"

namespace orvex {

// The values the layout carries from block to block over one run.
struct LayoutState {
  // Stands in for the word "\tab"; the selected style's tab text.
  std::string styleTab = "    ";
  // The end from which the next justified line gets its extra spaces; every
  // justified line that is widened inverts it.
  bool justifyFromRight = false;
  // The break points of the words met so far in blocks with hyphenation.
  WordBreakCache wordBreaks;
};

}  // namespace orvex
