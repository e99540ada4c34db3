// Where a block with hyphenation may break a word: its soft hyphens, the
// points its dictionary's patterns find, and the places after its hard
// hyphens (layout/hyphenation.h). Both line breakers take them from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/hyphenation.h"
#include "layout/words.h"

namespace orvex {

// The breaks wordBreaks() finds, per word, for one set of patterns: a run
// meets the same words again and again. Each distinct word is kept once in
// an open-addressing table whose slot holds the word's first eight bytes
// and, for a short word, its breaks, so that most words met again are
// answered from one slot; the rest of a longer word and its breaks are
// packed in a single pool. A word too short for any automatic point and
// without a hard hyphen is answered without a look-up; a word of more than
// LONGEST_KEPT bytes is worked out each time and never kept.
class WordBreakCache {
 public:
  // The bytes a cache holds at most by default: about a million words.
  static constexpr std::size_t DEFAULT_BUDGET = std::size_t{32} << 20;
  // The longest word kept, in bytes.
  static constexpr std::size_t LONGEST_KEPT = 127;

  // A cache that forgets every word and starts again when its pool and
  // table would hold more than `budget` bytes (its first table of 1 KiB it
  // makes whatever the budget), so that a text of endless distinct words
  // (random tokens, say) keeps its memory bounded.
  explicit WordBreakCache(std::size_t budget = DEFAULT_BUDGET);

  // Appends to `out` the breaks wordBreaks(word, patterns) gives, in its
  // order; appends nothing for an empty word. Other patterns than those of
  // the last call make it forget every word first.
  void append(std::string_view word, const HyphenPatterns& patterns,
              std::vector<WordBreak>& out);

  // How many words it keeps now.
  std::size_t size() const { return used_; }

 private:
  // A word kept: its bytes, or for a word of more than eight its first
  // eight, as one number; its size; how many breaks it has. Its breaks,
  // a byte each (the offset, with 0x80 when it adds a hyphen), are packed
  // into `at` when it has at most eight bytes and four breaks; else `at` is
  // where they start in the pool, after the bytes of a word of more than
  // eight. A slot of another generation is empty.
  struct Slot {
    uint64_t head;
    uint32_t at;
    uint8_t size;
    uint8_t count;
    uint16_t generation;
  };

  // Starts keeping the breaks of `patterns`, forgetting those of others.
  void use(const HyphenPatterns& patterns);
  // append() for a word of more than eight bytes.
  void appendLong(std::string_view word, std::vector<WordBreak>& out);
  // Appends the breaks of a word kept.
  void emit(const Slot& slot, std::vector<WordBreak>& out) const;
  // Works out the breaks of a word not kept, appends them, keeps them.
  void add(std::string_view word, uint64_t head, uint32_t hash,
           std::vector<WordBreak>& out);
  // Makes every slot empty and the pool empty.
  void forget();
  // Doubles the table, taking the words it holds along.
  void grow();

  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::string pool_;
  std::size_t used_ = 0;                      // slots of the current generation
  uint16_t generation_ = 1;                   // the slots' generation that holds words
  std::size_t budget_;                        // bytes of pool and table before forgetting
  std::size_t fewest_ = 0;                    // a shorter word has no automatic point
  const HyphenPatterns* patterns_ = nullptr;  // whose breaks are kept
};

// Whether a word as written holds no backslash but those of soft hyphens:
// only such words get automatic breaks.
bool onlySoftHyphens(std::string_view written);

// The break points of `entry` in a block hyphenated with `patterns`,
// ascending, each inside the word (0 < offset < size): one at each soft
// hyphen, with a "-" when used; and, when `automatic`, those of
// wordBreaks(). A soft hyphen right after a hard one adds nothing.
void breakPoints(const BlockWord& entry, bool automatic, const HyphenPatterns& patterns,
                 WordBreakCache& cache, std::vector<WordBreak>& points);

}  // namespace orvex
