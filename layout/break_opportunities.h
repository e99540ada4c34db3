// Where a line of a paragraph may end, and what ending it there does: the
// one model both line breakers (layout/greedy_breaker.h,
// layout/optimal_breaker.h) take their breaks from.
//
// A paragraph is its joined words (layout/joined_words.h): one space between
// two words, none at either end. A line may end
//   - at the blank between two words (BLANK): the blank is dropped;
//   - at a soft hyphen "\-" inside a word (SOFT_HYPHEN);
//   - in a block with hyphenation, at a point the block's dictionary finds
//     (HYPHENATION), or right after a hard hyphen with letters on both sides
//     (AFTER_HYPHEN) (layout/break_points.h);
//   - in text counted in columns, between two characters of a word where
//     Unicode's line breaking allows it and one of the two is wide
//     (WIDE, toolkit/wide_breaks.h): ideographs, kana, Hangul, fullwidth
//     forms. Such places cut the word into pieces, and in a word that has
//     them its soft hyphens are such places too (each piece is then a word
//     joined to the one before it without a blank: pieces()). A word
//     written as "\line" or "\tab" has none: those act as whole words.
// A break inside a word writes "-" at the line's end when it adds a hyphen,
// else nothing (a non-standard point of the dictionary, "ssz" as "sz-" /
// "sz", also writes its own letters in place of the last bytes before it):
// a soft hyphen adds one in a block with hyphenation (unless it follows a
// hard hyphen), and none without; a point the dictionary finds always does;
// a break after a hard hyphen never does; a WIDE place never does. A blank
// and a WIDE place cost as the end of a word; every other break costs as a
// hyphen (layout/break_costs.h).
//
// At a blank, in text counted in columns, a line may not end where Unicode's
// line breaking forbids a break across blanks and the character right
// before or after the blank is wide (before "。」、" and the like, after
// "「（"): holdsAtBlank().
//
// Special cases kept for speed: both breakers find the blanks of a run of
// words without backslashes 64 bytes at a time (scan::byteMasks), and break
// such words, in a block without hyphenation, only at their blanks, without
// asking here: a word without backslash has no soft hyphen, so this model
// gives it no break inside. layout/fill_model_test.cpp (the greedy breaker
// against the rules written plainly) and layout/optimal_breaker_test.cpp
// guard those paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "language/hyphenation.h"
#include "layout/break_points.h"
#include "layout/words.h"
#include "toolkit/wide_breaks.h"

namespace orvex {

// The kinds of places where a line may end.
enum class BreakKind : uint8_t {
  BLANK,         // between two words
  SOFT_HYPHEN,   // at a "\-" inside a word
  HYPHENATION,   // at a point of the block's dictionary
  AFTER_HYPHEN,  // right after a hard hyphen
  WIDE,          // between two characters, one of them wide
};

// Whether a line that ends at a break of `kind` is charged as one that ends
// at a word's end, not as one that ends inside a word at a hyphen.
constexpr bool costsAsWordEnd(BreakKind kind) {
  return kind == BreakKind::BLANK || kind == BreakKind::WIDE;
}

// A place inside a word where a line may end.
struct BreakOpportunity {
  std::size_t offset;  // bytes of the word before it
  BreakKind kind;
  bool addsHyphen;  // a line that ends here ends in "-", one column more
  // A line that ends here writes `before` in place of the word's last
  // `replacedBefore` bytes before the "-" (a non-standard point); the next
  // line starts at `offset` as at any break.
  uint8_t replacedBefore = 0;
  std::string_view before = {};
};

// The working memory of finding breaks; its contents matter only until the
// next word is looked at.
struct BreakScratch {
  std::vector<WordBreak> points;
  std::vector<BreakOpportunity> breaks;  // its size only grows
  WideBreakScratch wide;
  std::vector<std::size_t> places;       // a word's WIDE places
  std::vector<BreakOpportunity> pieces;  // a word's breaks, WIDE places merged in
};

// Finds the breaks inside the words of one block: `patterns` the block's
// hyphenation (null: none), `cache` the run's break points of the words met
// so far.
class BreakFinder {
 public:
  BreakFinder(const HyphenPatterns* patterns, WordBreakCache& cache,
              BreakScratch& scratch)
      : patterns_(patterns), cache_(cache), scratch_(scratch) {}

  // The places inside `entry` where a line may end, ascending, one an
  // offset, each before the word's end. In a block with hyphenation they
  // are those of breakPoints() (`automatic`: with the points of the
  // patterns; a word written with other backslashes than soft hyphens gets
  // none, see onlySoftHyphens), each 0 < offset. Without hyphenation they
  // are its soft hyphens (softHyphens()). Valid until the next call.
  std::span<const BreakOpportunity> inside(const BlockWord& entry, bool automatic) {
    if (patterns_ == nullptr) return softHyphens(entry);
    if (entry.hyphen) [[unlikely]]
      return hyphenated(entry, automatic);
    // Inline, as it runs for every word of a block with hyphenation: a word
    // without soft hyphens has the points of the patterns and the breaks
    // after its hard hyphens only.
    std::vector<WordBreak>& points = scratch_.points;
    breakPoints(entry, automatic, *patterns_, cache_, points);
    BreakOpportunity* breaks = room(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      bool hyphen = points[i].addsHyphen;
      breaks[i] = {points[i].offset,
                   hyphen ? BreakKind::HYPHENATION : BreakKind::AFTER_HYPHEN, hyphen,
                   points[i].replacedBefore, points[i].before};
    }
    return {breaks, points.size()};
  }

  // The soft hyphens of `entry`, as a block without hyphenation breaks
  // it: one at each, adding no hyphen, a soft hyphen that starts the word
  // included (offset 0: a line may end before the word, the soft hyphen
  // written there being no character of it). Valid until the next call.
  std::span<const BreakOpportunity> softHyphens(const BlockWord& entry) {
    if (!entry.hyphen) return {};
    return marked(entry);
  }

  // In text counted in columns, for a word that is no command: when the
  // word has WIDE places, all the places inside it where a line may end,
  // ascending, each 0 < offset < its size: the WIDE places, its soft
  // hyphens (adding a hyphen only in a block with hyphenation, as
  // inside() says) and in a block with hyphenation the points inside()
  // gives; where a WIDE place and another break fall together, the WIDE
  // one. Empty for a word without WIDE places, which breaks as the rest of
  // this model says. Valid until the next call.
  std::span<const BreakOpportunity> pieces(const BlockWord& entry, bool automatic);

  // Whether a line may not end at the blank between a text that ends with
  // `before` and a word that starts with `after`, in text counted in
  // columns (see the top of this file). Costs a byte's look when both
  // bytes next to the blank are ASCII.
  bool holdsAtBlank(std::string_view before, std::string_view after) {
    if (before.empty() || after.empty()) return false;
    if (static_cast<unsigned char>(before.back()) < 0x80 &&
        static_cast<unsigned char>(after.front()) < 0x80) {
      return false;  // no wide character next to the blank
    }
    return holdsAcrossBlank(before, after, scratch_.wide.properties);
  }

  // Whether the only breaks pieces() can give `entry` are WIDE places: a
  // block without hyphenation, a word without soft hyphens.
  bool onlyWide(const BlockWord& entry) const {
    return patterns_ == nullptr && !entry.hyphen;
  }
  // The last WIDE place of `word` after `from` and at or before `to`,
  // looked for near `to` only (toolkit/wide_breaks.h lastWideBreak()): 0
  // when none is found there.
  std::size_t lastWidePlace(std::string_view word, std::size_t from, std::size_t to,
                            std::size_t reach) {
    return lastWideBreak(word, from, to, reach, scratch_.wide);
  }
  // The WIDE places of `text` (a text without blanks), as pieces() finds
  // them. Valid until the next call.
  const std::vector<std::size_t>& widePlaces(std::string_view text) {
    wideBreaks(text, scratch_.wide, scratch_.places);
    return scratch_.places;
  }
  // The pieces of `text` (a text without blanks) between its WIDE places,
  // with their columns (toolkit/wide_breaks.h widePieces()): none when it
  // has no such place. Valid until the next call.
  std::span<const WidePiece> widePieces(std::string_view text) {
    return orvex::widePieces(text, scratch_.wide);
  }

 private:
  // Room for n breaks in the scratch, which only grows.
  BreakOpportunity* room(std::size_t n) {
    if (scratch_.breaks.size() < n) scratch_.breaks.resize(n);
    return scratch_.breaks.data();
  }
  std::span<const BreakOpportunity> marked(const BlockWord& entry);
  std::span<const BreakOpportunity> hyphenated(const BlockWord& entry, bool automatic);

  const HyphenPatterns* patterns_;
  WordBreakCache& cache_;
  BreakScratch& scratch_;
};

}  // namespace orvex
