// Setting one line in its width: left, right or centred with fill
// characters, or justified by widening its gaps, the surplus going to the
// first gaps or to the last ones in turn over the whole run. The placing
// writes into memory that the caller has made room in; alignLine is the
// plain form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "layout/text_block_format.h"
#include "toolkit/byte_scan.h"
#include "toolkit/display_width.h"

namespace orvex {

// `line` placed in `width` columns with `fill` characters (`line` measured
// by `rule`): unchanged when at least that wide; left, right or centred (the odd fill at
// the right); or, for JUST, each fill character of the line widened in turn until the
// line is `width` long, the surplus going to the first gaps or, when `justifyFromRight`
// is set, to the last ones. A justified line that is widened inverts `justifyFromRight`;
// one without any fill character stays as it is.
std::string alignLine(std::string_view line, int64_t width, Alignment mode, char fill,
                      bool& justifyFromRight, WidthRule rule);

namespace placing {

// Writes `n` fill characters at `to` and returns the end; may write
// scan::SLACK bytes past it. `Spaces`: the fill character is a space.
template <bool Spaces>
inline char* putFill(char* to, std::size_t n, char fill) {
  constexpr const char* SPACES = "                ";
  static_assert(scan::SLACK == 16);
  if (Spaces && n <= scan::SLACK) {
    std::memcpy(to, SPACES, scan::SLACK);
  } else {
    std::memset(to, fill, n);
  }
  return to + n;
}

// Writes `line` at `to` with one fill character more after each of the
// positions chosen[0, count), which ascend, and returns the end; as
// placeInto, may write scan::SLACK bytes past it.
inline char* widenAfter(char* to, std::string_view line, const std::size_t* chosen,
                        std::size_t count, char fill) {
  std::size_t copied = 0;
  for (std::size_t k = 0; k < count; ++k) {
    std::size_t upto = chosen[k] + 1;
    scan::copyShort(to, line.data() + copied, upto - copied);
    to += upto - copied;
    *to++ = fill;
    copied = upto;
  }
  scan::copyShort(to, line.data() + copied, line.size() - copied);
  return to + (line.size() - copied);
}

// Writes `line`, `columns` wide, placed in `usable` columns by `mode` with
// `fill` characters (one column each) at `to`, as alignLine places it, and
// returns the end. gaps[0, gapCount) are the positions of its fill
// characters; scan::SLACK readable bytes follow the line, and line length +
// usable + scan::SLACK bytes may be written at `to`.
template <bool Spaces>
inline char* placeInto(char* to, std::string_view line, std::size_t columns,
                       const std::size_t* gaps, std::size_t gapCount, int64_t usable,
                       Alignment mode, char fill, bool& justifyFromRight) {
  std::size_t length = line.size();
  std::size_t width = usable > 0 ? static_cast<std::size_t>(usable) : 0;
  auto copy = [&](std::size_t from, std::size_t n) {
    scan::copyShort(to, line.data() + from, n);
    to += n;
  };
  std::size_t d = columns < width ? width - columns : 0;
  if (d == 0 || (mode == Alignment::JUST && gapCount == 0)) {
    // At least as long as the width, or justified without a gap to widen:
    // the line as it is.
    copy(0, length);
  } else if (mode == Alignment::LEFT) {
    copy(0, length);
    to = putFill<Spaces>(to, d, fill);
  } else if (mode == Alignment::RIGHT) {
    to = putFill<Spaces>(to, d, fill);
    copy(0, length);
  } else if (mode == Alignment::CENTER) {
    to = putFill<Spaces>(to, d / 2, fill);
    copy(0, length);
    to = putFill<Spaces>(to, d - d / 2, fill);
  } else if (mode == Alignment::JUST) {
    bool fromRight = justifyFromRight;
    justifyFromRight = !justifyFromRight;
    // As sweeping the gaps one space at a time would: every gap gets
    // d / gaps more, and the remainder one more each to the first gaps (or
    // to the last ones from the right).
    if (d < gapCount) {
      // The common case: d of the gaps get one fill character more, the
      // first d or the last d.
      return widenAfter(to, line, gaps + (fromRight ? gapCount - d : 0), d, fill);
    }
    std::size_t each = 1 + d / gapCount;
    std::size_t remainder = d % gapCount;
    std::size_t moreFrom = fromRight ? gapCount - remainder : 0;
    std::size_t moreTo = fromRight ? gapCount : remainder;
    std::size_t copied = 0;
    for (std::size_t g = 0; g < gapCount; ++g) {
      copy(copied, gaps[g] - copied);
      to = putFill<Spaces>(to, each + (g - moreFrom < moreTo - moreFrom ? 1 : 0), fill);
      copied = gaps[g] + 1;
    }
    copy(copied, length - copied);
  } else {
    copy(0, length);
  }
  return to;
}

}  // namespace placing

}  // namespace orvex
