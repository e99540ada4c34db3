// The greedy line breaker: each line takes every word that still fits, a
// word with soft hyphens is broken at the first point that lets the line
// take more, "\line" ends a line early, and a word wider than any line is
// reported and set alone. It decides what each line holds and how it ends;
// the LineSetter places the lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "layout/joined_words.h"
#include "layout/layout_state.h"
#include "layout/line_setter.h"
#include "layout/text_block_format.h"

namespace orvex {

// The message for a word wider than the operating width `usable` of a block
// `width` wide: "ERROR: the word <w> is too big! ...".
std::string tooBigMessage(std::string_view word, int32_t width, int64_t usable);

// Breaks the joined words of one paragraph into lines of operating width
// `usable` (at least 1), handing each line to `setter`, and finishes the
// paragraph. A paragraph without any word is one empty line. Reports each
// word wider than `usable` through the setter ("ERROR: the word <w> is too
// big! ...").
void breakGreedy(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                 LayoutState& state, LineSetter& setter);

}  // namespace orvex
