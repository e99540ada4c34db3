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
//     (AFTER_HYPHEN) (layout/break_points.h).
// A break inside a word writes "-" at the line's end when it adds a hyphen,
// else nothing: a soft hyphen adds one in a block with hyphenation (unless it
// follows a hard hyphen), and none without; a point the dictionary finds
// always does; a break after a hard hyphen never does. A blank costs as the
// end of a word; every other break costs as a hyphen (layout/break_costs.h).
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
#include <vector>

#include "language/hyphenation.h"
#include "layout/break_points.h"
#include "layout/words.h"

namespace orvex {

// The kinds of places where a line may end.
enum class BreakKind : uint8_t {
  BLANK,         // between two words
  SOFT_HYPHEN,   // at a "\-" inside a word
  HYPHENATION,   // at a point of the block's dictionary
  AFTER_HYPHEN,  // right after a hard hyphen
};

// Whether a line that ends at a break of `kind` is charged as one that ends
// at a word's end, not as one that ends inside a word at a hyphen.
constexpr bool costsAsWordEnd(BreakKind kind) { return kind == BreakKind::BLANK; }

// A place inside a word where a line may end.
struct BreakOpportunity {
  std::size_t offset;  // bytes of the word before it
  BreakKind kind;
  bool addsHyphen;  // a line that ends here ends in "-", one column more
};

// The working memory of finding breaks; its contents matter only until the
// next word is looked at.
struct BreakScratch {
  std::vector<WordBreak> points;
  std::vector<BreakOpportunity> breaks;  // its size only grows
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
                   hyphen ? BreakKind::HYPHENATION : BreakKind::AFTER_HYPHEN, hyphen};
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
