// One level of a hyphenation dictionary, read line by line exactly as
// libhyphen reads it, and the breaks its patterns mark in a word of the
// dictionary's bytes (hnj_hyphen_hyphenate3's steps: the two levels, the
// minimums, NOHYPHEN, non-standard breaks), so that a word breaks where
// libhyphen would break it. Patterns are bytes: a UTF-8 dictionary's
// letters are their UTF-8 bytes, an 8-bit dictionary's one byte each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "language/pattern_index.h"

namespace orvex {

// The text of a pattern's replacement, "=" where the line ends: in the
// dictionary's bytes, and as UTF-8.
struct ReplacementText {
  std::string bytes;
  std::string utf8;
};

// A non-standard break: the text written in place of `cut` bytes (or, once
// counted in characters, characters) of the word, `before` of them in front
// of the break. Null text: none.
struct Replacement {
  const ReplacementText* text = nullptr;
  int before = 0;
  int cut = 0;
};

struct PatternLevel {
  // Reads one line of the level (without its line end): a keyword
  // (LEFTHYPHENMIN, RIGHTHYPHENMIN, COMPOUNDLEFTHYPHENMIN,
  // COMPOUNDRIGHTHYPHENMIN, NOHYPHEN) or a pattern, a later pattern of the
  // same letters replacing an earlier one. Returns why the dictionary cannot
  // be used (a replacement outside its pattern's letters or without "="),
  // else empty.
  std::string addLine(std::string_view line, bool utf8);
  // Reads `line` when it is a keyword; false when it is none.
  bool addKeyword(std::string_view line);

  // Every prefix of every pattern, with what the patterns mark.
  PatternIndex states;
  std::vector<ReplacementText> replacements;
  std::size_t longest = 0;   // bytes of the longest prefix
  std::size_t patterns = 0;  // distinct patterns
  int leftMin = 0, rightMin = 0, compoundLeftMin = 0, compoundRightMin = 0;
  std::vector<std::string> noHyphen;  // NOHYPHEN's texts, none empty
  // The level that hyphenates the parts this one finds; null for the last.
  std::shared_ptr<const PatternLevel> next;
};

// The first level a dictionary without NEXTLEVEL gets, as libhyphen gives
// it: hyphens and apostrophes part a compound, and no break is made next
// to them. The minimums are those of `patterns`, its compound ones those
// of `patterns` or else its LEFTHYPHENMIN/RIGHTHYPHENMIN or else 3.
std::shared_ptr<PatternLevel> defaultFirstLevel(
    std::shared_ptr<const PatternLevel> patterns, bool utf8);

// The breaks of `word` (the dictionary's bytes, lower case, no NUL) that
// `top` finds as hnj_hyphen_hyphenate3 given the dictionary's own minimums
// (libhyphen's defaults where absent): marks[c] odd allows a break after
// character c (a byte of an 8-bit dictionary, a UTF-8 sequence of a UTF-8
// one), replacements[c] the non-standard break there, if any. Both are
// resized to the word's characters.
void markBreaks(const PatternLevel& top, bool utf8, std::string_view word,
                std::vector<uint8_t>& marks, std::vector<Replacement>& replacements);

}  // namespace orvex
