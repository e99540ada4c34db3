#include "toolkit/line_break.h"

#include <utf8proc.h>

namespace orvex {

using linebreak::EastAsian;
using linebreak::LineClass;

namespace {

using C = LineClass;

// The default rules' resolution of the classes they do not use (LB1).
LineClass resolved(LineClass cls, int32_t value) {
  switch (cls) {
    case C::AI:
    case C::SG:
    case C::XX: return C::AL;
    case C::CJ: return C::NS;
    case C::SA: {
      utf8proc_category_t category = utf8proc_category(value);
      return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ? C::CM
                                                                                  : C::AL;
    }
    default: return cls;
  }
}

template <typename... Classes>
bool in(LineClass cls, Classes... classes) {
  return ((cls == classes) || ...);
}

// What the rules know of the text before a place: the last character, and
// the unit (a character with the combining marks it takes, LB9) it ends.
struct Before {
  LineClass raw;         // the last character's own class
  LineClass unit;        // the class of the last unit (AL for a lone mark, LB10)
  LineClass spaced;      // the class of the last unit that is not a space
  LineClass earlier;     // the class of the unit before the last
  EastAsian width;       // the East Asian Width of the last unit's base
  bool pictographic;     // the last unit's base is an unassigned pictograph
  bool number;           // the last unit ends NU (NU | SY | IS)*
  bool earlierNumber;    // the unit before the last ends one
  std::size_t regional;  // regional indicators in a row at the end
};

bool numberStart(LineClass cls) { return cls == C::NU; }

// Whether the rules allow a break between the text `a` describes and `b`
// (resolved, CM and ZWJ kept); `nextIsNumber`: the unit after b is NU.
bool allowed(const Before& a, const LineChar& next, bool nextIsNumber) {
  LineClass b = next.cls;
  // Between two ideographs no rule but the last applies: the common case
  // of Chinese and Japanese text, decided at once.
  if (a.raw == C::ID && b == C::ID) return true;
  if (a.raw == C::BK) return true;                                               // LB4
  if (a.raw == C::CR) return b != C::LF;                                         // LB5
  if (in(a.raw, C::LF, C::NL)) return true;                                      // LB5
  if (in(b, C::BK, C::CR, C::LF, C::NL)) return false;                           // LB6
  if (in(b, C::SP, C::ZW)) return false;                                         // LB7
  if (a.spaced == C::ZW) return true;                                            // LB8
  if (a.raw == C::ZWJ) return false;                                             // LB8a
  if (in(b, C::CM, C::ZWJ) && a.unit != C::SP && a.unit != C::ZW) return false;  // LB9
  if (in(b, C::CM, C::ZWJ)) b = C::AL;                                           // LB10
  LineClass u = a.unit;
  if (b == C::WJ || u == C::WJ) return false;                   // LB11
  if (u == C::GL) return false;                                 // LB12
  if (b == C::GL && !in(u, C::SP, C::BA, C::HY)) return false;  // LB12a
  if (forbidsBreakAcrossSpaces(a.spaced, b)) return false;      // LB13-LB17
  if (u == C::SP) return true;                                  // LB18
  if (b == C::QU || u == C::QU) return false;                   // LB19
  if (b == C::CB || u == C::CB) return true;                    // LB20
  if (in(b, C::BA, C::HY, C::NS) || u == C::BB) return false;   // LB21
  if (a.earlier == C::HL && in(u, C::HY, C::BA)) return false;  // LB21a
  if (u == C::SY && b == C::HL) return false;                   // LB21b
  if (b == C::IN) return false;                                 // LB22
  if (in(u, C::AL, C::HL) && b == C::NU) return false;          // LB23
  if (u == C::NU && in(b, C::AL, C::HL)) return false;
  if (u == C::PR && in(b, C::ID, C::EB, C::EM)) return false;  // LB23a
  if (in(u, C::ID, C::EB, C::EM) && b == C::PO) return false;
  if (in(u, C::PR, C::PO) && in(b, C::AL, C::HL)) return false;  // LB24
  if (in(u, C::AL, C::HL) && in(b, C::PR, C::PO)) return false;
  // LB25 as its Example 7 writes it.
  if (in(u, C::PR, C::PO) && (b == C::NU || (in(b, C::OP, C::HY) && nextIsNumber))) {
    return false;
  }
  if (in(u, C::OP, C::HY) && b == C::NU) return false;
  if (a.number && in(b, C::NU, C::SY, C::IS, C::CL, C::CP)) return false;
  if ((a.number || (in(u, C::CL, C::CP) && a.earlierNumber)) && in(b, C::PO, C::PR)) {
    return false;
  }
  if (u == C::JL && in(b, C::JL, C::JV, C::H2, C::H3)) return false;  // LB26
  if (in(u, C::JV, C::H2) && in(b, C::JV, C::JT)) return false;
  if (in(u, C::JT, C::H3) && b == C::JT) return false;
  if (in(u, C::JL, C::JV, C::JT, C::H2, C::H3) && b == C::PO) return false;  // LB27
  if (u == C::PR && in(b, C::JL, C::JV, C::JT, C::H2, C::H3)) return false;
  if (in(u, C::AL, C::HL) && in(b, C::AL, C::HL)) return false;  // LB28
  if (u == C::IS && in(b, C::AL, C::HL)) return false;           // LB29
  bool eastAsianB = next.width != EastAsian::NARROW;
  if (in(u, C::AL, C::HL, C::NU) && b == C::OP && !eastAsianB) return false;  // LB30
  if (u == C::CP && a.width == EastAsian::NARROW && in(b, C::AL, C::HL, C::NU)) {
    return false;
  }
  if (u == C::RI && b == C::RI && a.regional % 2 == 1) return false;  // LB30a
  if ((u == C::EB || a.pictographic) && b == C::EM) return false;     // LB30b
  return true;                                                        // LB31
}

}  // namespace

bool forbidsBreakAcrossSpaces(LineClass before, LineClass after) {
  if (in(after, C::CL, C::CP, C::EX, C::IS, C::SY)) return true;  // LB13
  if (before == C::OP) return true;                               // LB14
  if (before == C::QU && after == C::OP) return true;             // LB15
  if (in(before, C::CL, C::CP) && after == C::NS) return true;    // LB16
  return before == C::B2 && after == C::B2;                       // LB17
}

LineChar LineProperties::resolvedOf(int32_t value) {
  if (value < 0 || value > 0x10FFFF) return {C::AL, EastAsian::NARROW, false};
  if (value < 0x10000) {
    uint8_t packed = linebreak::bmpProperties(static_cast<char16_t>(value));
    LineClass cls = static_cast<LineClass>(packed & 0x3F);
    return {resolved(cls, value), static_cast<EastAsian>(packed >> 6), false};
  }
  std::span<const linebreak::LineBreakRange> ranges = linebreak::lineBreakRanges();
  char32_t c = static_cast<char32_t>(value);
  if (c < ranges[last_].first || c > ranges[last_].last) {
    std::size_t low = 0;
    std::size_t high = ranges.size();
    while (high - low > 1) {
      std::size_t middle = (low + high) / 2;
      if (ranges[middle].first <= c) {
        low = middle;
      } else {
        high = middle;
      }
    }
    last_ = low;
  }
  const linebreak::LineBreakRange& range = ranges[last_];
  return {resolved(range.cls, value), range.width, range.unassignedPictographic};
}

void findLineBreaks(std::span<const LineChar> chars, std::vector<uint8_t>& allowedOut) {
  const std::size_t n = chars.size();
  allowedOut.assign(n, 0);
  if (n == 0) return;
  // The first character starts a unit whatever it is (LB10 for a mark).
  LineClass first = in(chars[0].cls, C::CM, C::ZWJ) ? C::AL : chars[0].cls;
  Before a{chars[0].cls,
           first,
           first,
           C::XX,
           chars[0].width,
           chars[0].unassignedPictographic,
           numberStart(first),
           false,
           first == C::RI ? std::size_t{1} : 0};
  for (std::size_t i = 1; i < n; ++i) {
    const LineChar& b = chars[i];
    // The unit after b, for LB25's look ahead: past the marks b takes.
    bool nextIsNumber = false;
    if (in(b.cls, C::OP, C::HY)) {
      std::size_t j = i + 1;
      while (j < n && in(chars[j].cls, C::CM, C::ZWJ)) ++j;
      nextIsNumber = j < n && chars[j].cls == C::NU;
    }
    allowedOut[i] = allowed(a, b, nextIsNumber) ? 1 : 0;
    bool absorbed =
        in(b.cls, C::CM, C::ZWJ) && !in(a.unit, C::BK, C::CR, C::LF, C::NL, C::SP, C::ZW);
    a.raw = b.cls;
    if (absorbed) continue;
    LineClass unit = in(b.cls, C::CM, C::ZWJ) ? C::AL : b.cls;
    a.earlier = a.unit;
    a.earlierNumber = a.number;
    a.number = unit == C::NU || (in(unit, C::SY, C::IS) && a.number);
    a.regional = unit == C::RI ? a.regional + 1 : 0;
    a.unit = unit;
    if (unit != C::SP) a.spaced = unit;
    a.width = b.width;
    a.pictographic = b.unassignedPictographic;
  }
}

}  // namespace orvex
