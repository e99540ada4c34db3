// What the optimal line breaker (layout/optimal_breaker.h) knows of a
// word, and its working memory, kept from paragraph to paragraph so that
// breaking allocates nothing once a run has warmed up. The memory's
// contents matter only while one paragraph is broken, but for a memo of
// widths, which holds for every paragraph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "layout/break_opportunities.h"
#include "layout/joined_words.h"

namespace orvex {

// What the breaker knows of a word, or of the part of a word up to a place
// inside it where a line may end (layout/break_opportunities.h), and of the
// break that follows it.
struct BreakItem {
  uint32_t width;           // in columns; a part wider than any line may
                            // be counted as 2^32 - 1
  BreakKind after;          // the break after it: BLANK at its word's end (a
                            // space follows it on the line, unless the
                            // stretch ends there), else one inside the word
  bool tooBig;              // wider than the operating width: on a line of its own
  bool addsHyphen = false;  // a line that ends here ends in a "-", one
                            // column more
  int8_t endShift = 0;      // and has this many columns more (fewer when
                            // negative): a non-standard point's letters
                            // in place of the word's (ParagraphPlan)

  // Whether a space follows it on a line that goes on past it.
  bool blank() const { return after == BreakKind::BLANK; }
  // Whether a line that ends after it costs as one that ends at a word's
  // end (else as one that ends inside a word).
  bool endsWord() const { return costsAsWordEnd(after); }
};

// Makes room for at least n entries in `table`, dropping what it holds when
// it must grow; a table that grows large is first told to `hint` (may be
// null), so that its pages can be large ones.
template <typename T>
void makeRoom(std::vector<T>& table, std::size_t n, LargeFillHint hint) {
  constexpr std::size_t LARGE = std::size_t{4} << 20;  // bytes
  if (table.capacity() >= n) return;
  table.clear();
  table.reserve(n);
  if (n * sizeof(T) >= LARGE && hint != nullptr) {
    hint(table.data(), table.capacity() * sizeof(T));
  }
}

struct BreakTables {
  // Told about a large table about to be filled; may be null.
  LargeFillHint largeFill = nullptr;

  std::vector<int64_t> columns;  // columns before each item, spaces counted
  std::vector<uint32_t> blanks;  // blanks before each item
  std::vector<double> reached;   // the least cost of lines up to each place
  std::vector<double> inWord;    // the same, for a line to come that ends
                                 // inside a word again: the second or
                                 // third in a row that does
  std::vector<uint32_t> back;    // how many items the last line of each holds
  std::vector<uint32_t> backInWord;
  std::vector<uint8_t> sources;     // which of two costs each place passes on
  std::vector<uint32_t> lows;       // places in order of cost, for the bound
  std::vector<uint32_t> afterEnds;  // places after a word's end, in order
  std::vector<uint32_t> insides;    // places inside a word, in order
  std::vector<std::size_t> breaks;  // the chosen ends of lines
  // The WIDE places less the blanks before each item, in a stretch that
  // has any WIDE place.
  std::vector<int64_t> wideExcess;
  // How many places after a word's end come before each place.
  std::vector<uint32_t> afterRanks;
  // The columns and blanks before each item, in a stretch that has no
  // WIDE place.
  std::vector<int64_t> spread;
  // reached at each place after a word's end; none inside a word.
  std::vector<double> reachedAfterEnd;
};

}  // namespace orvex
