// A text block's margins: which margin text each line of a paragraph gets,
// and how much room the widest margins leave for the text between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/text_block_format.h"

namespace orvex {

// `width` less the widest of left, leftin and leftout, less the widest of
// right, rightin and rightout, each measured by the format's width rule. May
// be 0 or negative.
int64_t operatingWidth(const TextBlockFormat& format);

// The left margin of line `i` of a paragraph of `n` lines: leftin[i] for the
// first lines, then leftout for the last lines (the last element on the last
// line; not used at all when the paragraph is shorter than leftout), else left.
inline std::string_view leftMarginFor(const TextBlockFormat& format, std::size_t i,
                                      std::size_t n);
// The same with rightin, rightout and right.
inline std::string_view rightMarginFor(const TextBlockFormat& format, std::size_t i,
                                       std::size_t n);

// How many of a paragraph's last lines have margins of their own: until
// that many more lines have followed, a line's margins are not known.
inline std::size_t lastLinesWithMargins(const TextBlockFormat& format) {
  return format.leftout.size() > format.rightout.size() ? format.leftout.size()
                                                        : format.rightout.size();
}

// Inline: the line setter asks for every line's margins.
inline std::string_view marginFor(const std::vector<std::string>& first,
                                  const std::vector<std::string>& last,
                                  const std::string& other, std::size_t i,
                                  std::size_t n) {
  if (i < first.size()) return first[i];
  if (n >= last.size() && i >= n - last.size()) return last[i - (n - last.size())];
  return other;
}

inline std::string_view leftMarginFor(const TextBlockFormat& f, std::size_t i,
                                      std::size_t n) {
  return marginFor(f.leftin, f.leftout, f.left, i, n);
}

inline std::string_view rightMarginFor(const TextBlockFormat& f, std::size_t i,
                                       std::size_t n) {
  return marginFor(f.rightin, f.rightout, f.right, i, n);
}

}  // namespace orvex
