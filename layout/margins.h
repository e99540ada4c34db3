// A text block's margins: which margin text each line of a paragraph gets,
// and how much room the widest margins leave for the text between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "layout/text_block_format.h"

namespace orvex {

// `width` less the widest of left, leftin and leftout, less the widest of
// right, rightin and rightout. May be 0 or negative.
int64_t operatingWidth(const TextBlockFormat& format);

// The left margin of line `i` of a paragraph of `n` lines: leftin[i] for the
// first lines, then leftout for the last lines (the last element on the last
// line; not used at all when the paragraph is shorter than leftout), else left.
std::string_view leftMarginFor(const TextBlockFormat& format, std::size_t i,
                               std::size_t n);
// The same with rightin, rightout and right.
std::string_view rightMarginFor(const TextBlockFormat& format, std::size_t i,
                                std::size_t n);

// How many of a paragraph's last lines have margins of their own: until
// that many more lines have followed, a line's margins are not known.
inline std::size_t lastLinesWithMargins(const TextBlockFormat& format) {
  return format.leftout.size() > format.rightout.size() ? format.leftout.size()
                                                        : format.rightout.size();
}

}  // namespace orvex
