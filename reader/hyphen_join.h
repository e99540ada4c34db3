// Words that a hyphenated block broke across two lines, joined again when
// the filter reads its own output back: the layout ends a line inside a
// word at a point of the block's patterns (showing "-") or after a hard
// hyphen (language/hyphenation.h), and the two halves are one word again.
#pragma once

#include <string>
#include <string_view>

#include "language/hyphenation.h"

namespace orvex {

// Whether `line` (without trailing blanks) ends in a hyphen that may be a
// break: a "-" after a character that is neither a blank nor a "-".
bool endsInBreakHyphen(std::string_view line);

// The word that `before` (the last word of a line, ending in "-") and
// `after` (the first word of the next line) were broken from: `before`
// without its "-", then `after`, when the patterns have a break that adds
// a hyphen right there; else `before` with its hyphen, then `after` (a
// break after a hard hyphen).
std::string rejoinedWord(std::string_view before, std::string_view after,
                         const HyphenPatterns& patterns);

}  // namespace orvex
