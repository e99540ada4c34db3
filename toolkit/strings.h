// The string functions every part of Orvex is built on: trimming, replacing,
// counting and changing case.
//
// All texts are byte strings; every length and position counts bytes. A blank
// is a space or a tab and nothing else. None of these functions prints, fails
// or changes its arguments; each returns a new value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

// True for the two blank characters, space and tab.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// With `endsOnly` set: `text` without its leading and trailing blanks (a text
// of blanks only gives the empty text). With `endsOnly` clear: `text` with
// every blank removed, wherever it stands. Line-end characters are kept.
std::string trimBlanks(std::string_view text, bool endsOnly);

// The view form of the both-ends trim, for callers that only look.
inline std::string_view trimView(std::string_view text) {
  // Most lines have no blank at either end.
  if (text.empty() || (!isBlank(text.front()) && !isBlank(text.back()))) return text;
  std::size_t first = 0;
  while (first < text.size() && isBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// `text` without its trailing blanks (a text of blanks only gives the
// empty text).
inline std::string_view trimEndView(std::string_view text) {
  std::size_t last = text.size();
  while (last > 0 && isBlank(text[last - 1])) --last;
  return text.substr(0, last);
}

// `text` with occurrences of `find` replaced by `replacement`, searched left
// to right from `start` (the characters before it are copied unsearched),
// without overlap; inserted text is never searched again. At most `maxCount`
// occurrences are replaced; a negative `maxCount` means all of them. Returns
// `text` unchanged when `find` is empty or longer than `text`, when `text` is
// empty, or when `maxCount` is 0. A `start` past the end is taken as the end.
std::string replaceText(std::string_view find, std::string_view replacement,
                        std::string_view text, int32_t maxCount = -1,
                        std::size_t start = 0);

// The number of positions at which `pattern` occurs in `text`, overlapping
// occurrences included ("aa" occurs twice in "aaa"). 0 for an empty pattern,
// an empty text, or a pattern longer than the text.
std::size_t countOccurrences(std::string_view pattern, std::string_view text);

// `text` with A to Z turned into a to z; every other byte unchanged, whatever
// the locale.
std::string toLowerCase(std::string_view text);

}  // namespace orvex
