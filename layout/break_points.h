// Where a block with hyphenation may break a word: its soft hyphens, the
// points its dictionary's patterns find, and the places after its hard
// hyphens (language/hyphenation.h). Both line breakers take them from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "language/hyphenation.h"
#include "language/word_break_cache.h"
#include "layout/words.h"

namespace orvex {

// Whether a word as written holds no backslash but those of soft hyphens:
// only such words get automatic breaks.
bool onlySoftHyphens(std::string_view written);

// The break points of `entry` in a block hyphenated with `patterns`,
// ascending, each inside the word (0 < offset < size): one at each soft
// hyphen, with a "-" when used; and, when `automatic`, those of
// wordBreaks(). A soft hyphen right after a hard one adds nothing.
void breakPoints(const BlockWord& entry, bool automatic, const HyphenPatterns& patterns,
                 WordBreakCache& cache, std::vector<WordBreak>& points);

}  // namespace orvex
