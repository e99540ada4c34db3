// The greedy line breaker: each line takes every word that still fits; a
// word that does not is broken inside where it may be
// (layout/break_opportunities.h): in a block without hyphenation once, at
// its first soft hyphen when the part before it fits; with hyphenation at
// the latest break whose part fits, and its rest again the same way.
// "\line" ends a line early, and a word wider than any line is reported
// and set alone. It decides what each line holds and how it ends;
// the LineSetter places the lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/break_opportunities.h"
#include "layout/joined_words.h"
#include "layout/layout_state.h"
#include "layout/line_setter.h"
#include "layout/text_block_format.h"
#include "layout/words.h"

namespace orvex {

// The greedy breaker's working memory, one for each thread that breaks.
struct GreedyScratch {
  WordScratch words;             // the word written with a backslash at hand
  std::vector<uint64_t> spaces;  // where a stretch of the text has spaces
  BreakScratch breaks;           // the breaks of the word being broken
  std::string piece;             // a piece of a word with its hyphen
};

// The message for a word wider than the operating width `usable` of a block
// `width` wide: "ERROR: the word <w> is too big! ...".
std::string tooBigMessage(std::string_view word, int32_t width, int64_t usable);

// Breaks the joined words of one paragraph into lines of operating width
// `usable` (at least 1), handing each line to `setter`, and finishes the
// paragraph. A paragraph without any word is one empty line. Reports each
// word wider than `usable` through the setter ("ERROR: the word <w> is too
// big! ..."). Takes the style's tab text and the break cache from `state`.
void breakGreedy(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                 LayoutState& state, GreedyScratch& scratch, LineSetter& setter);

}  // namespace orvex
