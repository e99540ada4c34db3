// A paragraph broken by the optimal line breaker (layout/optimal_breaker.h)
// but not yet set: what each of its lines holds and how it ends, and the
// messages breaking it gave, in their order. Breaking needs nothing of the
// run but the block's settings and the style's tab text, so a paragraph can
// be planned apart from the run (on another thread) and set, in its turn,
// with the run's justification side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/break_opportunities.h"
#include "layout/break_tables.h"
#include "layout/words.h"

namespace orvex {

struct ParagraphPlan {
  // Marks a start or stop in `side`.
  static constexpr std::size_t SIDE = std::size_t{1} << (8 * sizeof(std::size_t) - 1);

  // What setting the paragraph does, in order.
  enum class Step : uint8_t {
    REPORT,   // prints and keeps the next message
    STRETCH,  // sets the lines of the next stretch
    FORCED,   // ends the line at a "\line"
  };

  // The stretches between two "\line" words, one after the other: their
  // items and, for each, where its text is: in the paragraph's joined words
  // (`source`) for a word written without a backslash, else in `side`,
  // where such a word is copied as it reads once rewritten (marked SIDE).
  // The items of one word are one after another in the same text.
  std::string_view source;
  // Bit i of mask i / 64 is set where byte i of `source` is a space.
  std::vector<uint64_t> spaceMasks;
  // Where `source` has its first byte past ASCII (its size when it has
  // none, or when every byte counts a column).
  std::size_t firstHigh = 0;
  std::vector<BreakItem> items;
  std::vector<std::size_t> starts;
  std::vector<std::size_t> stops;
  std::string side;
  bool anyInSide = false;  // whether any item's text is in `side`
  // For each stretch, the index of its first item, and of its first line
  // end in `ends`; each end counts the items of the stretch before it.
  std::vector<std::size_t> firstItems;
  std::vector<std::size_t> firstEnds;
  std::vector<std::size_t> ends;
  std::vector<Step> steps;
  std::vector<std::string> messages;
  // The items after which a line ends at a non-standard point, ascending:
  // such a line writes `before` in place of the item's last
  // `replacedBefore` bytes, then its "-".
  struct ReplacedEnd {
    std::size_t item;
    std::size_t replacedBefore;
    std::string_view before;
  };
  std::vector<ReplacedEnd> replacedEnds;

  // The text of items [begin, end), all of one word.
  std::string_view piece(std::size_t begin, std::size_t end) const {
    std::size_t from = starts[begin];
    std::size_t to = stops[end - 1];
    if ((from & SIDE) != 0) {
      return std::string_view(side).substr(from & ~SIDE, (to & ~SIDE) - (from & ~SIDE));
    }
    return source.substr(from, to - from);
  }
  bool inSource(std::size_t i) const { return (starts[i] & SIDE) == 0; }

  void clear() {
    source = {};
    spaceMasks.clear();
    firstHigh = 0;
    items.clear();
    starts.clear();
    stops.clear();
    side.clear();
    anyInSide = false;
    firstItems.clear();
    firstEnds.clear();
    ends.clear();
    steps.clear();
    messages.clear();
    replacedEnds.clear();
  }
};

// The working memory of planning paragraphs; one per thread that plans.
struct PlanningScratch {
  WordScratch words;
  BreakScratch breaks;  // the breaks of the word being added
  BreakTables tables;   // the least-cost search's tables
};

}  // namespace orvex
