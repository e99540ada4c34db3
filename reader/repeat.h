// The repeat command "\rep{pattern}" in decoration lines: it is replaced by
// the pattern repeated as often as needed to bring the whole line to a width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/console.h"
#include "toolkit/display_width.h"

namespace orvex {

// `line` with its first repeat command expanded so that the line is `width`
// columns wide, as `rule` counts them (after escape-word substitution of the
// other characters).
// Returns `line` unchanged, without substitution, when it holds no "\rep",
// and also after reporting one of these errors (each followed by a pause):
//  - no "}" in the line, or the first "}" stands before the "\rep":
//    "ERROR: incorrect \rep command in <line>";
//  - the rest of the line is longer than `width` (always so for a negative
//    width): "ERROR: <line> is too long ! (or the width is too small...)";
//  - the command text does not parse or has no argument:
//    "ERROR: The \rep command could not be parsed in <line" (no ">").
// An empty pattern fills with spaces; a pattern longer than the room left is
// put in whole. Later copies of the same command text get the same fill.
// `inVerbBlock` is passed on to the command parser.
std::string expandRepeat(std::string_view line, int32_t width, bool inVerbBlock,
                         WidthRule rule, Console& console);

// The pattern, after escape-word substitution, repeated to exactly `width`
// columns: whole copies while they fit, then as many of its characters from
// the start as still fit (never part of one), then blanks for what is left
// (a two-column character into one column). Counting bytes, a character is
// as wide as its bytes and is never cut either. The whole substituted pattern
// when it is at least that wide already (or empty); a pattern that takes no
// columns at all, or whose copies would join into other characters, is
// written once and followed by blanks.
std::string repeatToWidth(std::string_view pattern, uint64_t width, WidthRule rule);

}  // namespace orvex
