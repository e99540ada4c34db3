// How a line of a paragraph ends, and which lines a justified block
// widens to its operating width: the rule the line setter
// (layout/line_setter.h) sets lines by and the optimal breaker
// (layout/break_costs.h) weighs them by.
#pragma once

#include <cstdint>

namespace orvex {

// How a line of a body ended: FULL, broken by the breaker; FORCED, at a
// "\line"; LAST, at the paragraph's end.
enum class LineEnd { FULL, FORCED, LAST };

// Whether a justified block widens a line that ends `how`, `length` columns
// wide at operating width `usable`: a FULL line always, a FORCED one when
// it is longer than 60 % of the width, the LAST one when it is longer than
// 75 %. The others are set left.
constexpr bool widensLine(LineEnd how, int64_t length, int64_t usable) {
  switch (how) {
    case LineEnd::FULL: return true;
    case LineEnd::FORCED: return 5 * length > 3 * usable;
    case LineEnd::LAST: return 4 * length > 3 * usable;
  }
  return true;
}

}  // namespace orvex
