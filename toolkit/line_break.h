// Where Unicode's line breaking algorithm (UAX #14, its default rules, in
// the Unicode version of utf8proc) allows a line to end: its pair rules,
// with the number handling of the tailoring UAX #14 gives as its Example 7
// (the one Unicode's own conformance test, LineBreakTest.txt, uses).
// Classes resolve as the default rules say: AI, SG and XX to AL, SA to CM
// for combining marks and to AL otherwise, CJ to NS.
//
// The properties come from toolkit/line_break_table.h. Nothing here
// allocates beyond the vectors it is given, fails, or takes more than time
// linear in its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/line_break_table.h"

namespace orvex {

// One code point as line breaking sees it.
struct LineChar {
  linebreak::LineClass cls;  // resolved as the default rules say; CM and ZWJ kept
  linebreak::EastAsian width;
  bool unassignedPictographic;
};

// The properties of code points, looked up in the generated table; it
// remembers the range it found last, so running text (which stays in a few
// ranges) is looked up quickly. One per thread.
class LineProperties {
 public:
  // The properties of `value`; a negative value (a byte that starts no
  // valid UTF-8 sequence, see toolkit/code_points.h) and a value past
  // U+10FFFF are an unknown character (AL, narrow). Inline for the code
  // points below U+10000 whose class needs no resolving.
  LineChar of(int32_t value) {
    if (value >= 0 && value < 0x10000) [[likely]] {
      uint8_t packed = bmp_[value];
      auto cls = static_cast<linebreak::LineClass>(packed & 0x3F);
      if (cls == linebreak::LineClass::CJ) cls = linebreak::LineClass::NS;
      if (cls != linebreak::LineClass::AI && cls != linebreak::LineClass::SG &&
          cls != linebreak::LineClass::XX && cls != linebreak::LineClass::CJ &&
          cls != linebreak::LineClass::SA) {
        return {cls, static_cast<linebreak::EastAsian>(packed >> 6), false};
      }
    }
    return resolvedOf(value);
  }

 private:
  LineChar resolvedOf(int32_t value);

  std::size_t last_ = 0;  // the index of the range found last
  // The table of the Basic Multilingual Plane, looked up once.
  const uint8_t* bmp_ = linebreak::bmpTable();
};

// For each of `chars`, whether a line may end before it: allowed[i] is 1
// when the rules allow a break between chars[i-1] and chars[i] (a break
// they demand, after a line feed say, included), else 0; allowed[0] is 0
// (no break at the start of a text). `allowed` is resized to chars.size().
void findLineBreaks(std::span<const LineChar> chars, std::vector<uint8_t>& allowed);

// Whether the rules forbid a line to end across a run of spaces between a
// text whose last character is `before` and one whose first is `after`
// (LB13 to LB17: before a closing mark or ".,!?" and the like, after an
// opening one). `before` is that text's last character as line breaking
// sees it: the base of a combining sequence, with its class.
bool forbidsBreakAcrossSpaces(linebreak::LineClass before, linebreak::LineClass after);

}  // namespace orvex
