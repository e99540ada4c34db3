// The breaks wordBreaks() finds, per word, for the patterns of one
// dictionary: a run meets the same words again and again. Each distinct
// word is kept once in an open-addressing table whose slot holds the word's
// first eight bytes and, for a short word, its breaks, so that most words
// met again are answered from one slot; the rest of a longer word and its
// breaks are packed in a single pool. A word too short for any automatic
// point and without a hard hyphen is answered without a look-up; a word of
// more than LONGEST_KEPT bytes is worked out each time and never kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "language/hyphenation.h"
#include "language/word_keys.h"

namespace orvex {

class WordBreakTable {
 public:
  // The bytes a table holds at most by default: about a million words.
  static constexpr std::size_t DEFAULT_BUDGET = std::size_t{32} << 20;
  // The longest word kept, in bytes.
  static constexpr std::size_t LONGEST_KEPT = 127;

  // A table of the breaks of `patterns`, which must outlive it. It forgets
  // every word and starts again when its pool and table would hold more
  // than `budget` bytes (its first table of 1 KiB it makes whatever the
  // budget), so that a text of endless distinct words (random tokens, say)
  // keeps its memory bounded.
  explicit WordBreakTable(const HyphenPatterns& patterns,
                          std::size_t budget = DEFAULT_BUDGET);

  // The patterns whose breaks it keeps.
  const HyphenPatterns& patterns() const { return *patterns_; }

  // Appends to `out` the breaks wordBreaks(word, patterns()) gives, in its
  // order; appends nothing for an empty word.
  void append(std::string_view word, std::vector<WordBreak>& out);
  // Appends to `out` the breaks of `word` and returns true when find()
  // knows them; else appends nothing and returns false.
  bool appendFound(std::string_view word, std::vector<WordBreak>& out) const;

  // A word's breaks as the table keeps them: `count` codes, a byte each,
  // ascending: the break's offset, with 0x80 added when it adds a hyphen.
  struct Codes {
    const uint8_t* codes;
    std::size_t count;
  };
  static constexpr uint8_t OFFSET = 0x7F;       // a code's bits of the offset
  static constexpr uint8_t ADDS_HYPHEN = 0x80;  // a code's bit of the hyphen
  // Looks a word up without working anything out: when the table keeps
  // it, or it is too short for a break, sets `found` to the breaks
  // wordBreaks(word, patterns()) gives, valid until the table is next
  // changed (by append()), and returns true; else (a word not met yet, too
  // long to keep or with a non-standard point) returns false: append()
  // answers it.
  bool find(std::string_view word, Codes& found) const;

  // How many words it keeps now.
  std::size_t size() const { return used_; }
  // The bytes its slots and pool take now.
  std::size_t bytes() const { return slots_.size() * sizeof(Slot) + pool_.size(); }

  // Keeps, besides its own, every word `other` keeps, with the breaks
  // `other` keeps for it; `other` is another table of the same patterns.
  // Over its budget it forgets as append() does. Throws when there is no
  // memory, keeping the words taken so far.
  void absorb(const WordBreakTable& other);
  // Forgets every word, keeping its memory for the words to come.
  void clear() { forget(); }

 private:
  static constexpr std::size_t PACKED = 4;  // the breaks a slot holds

  // A word kept: its bytes, or for a word of more than eight its first
  // eight, as one number; its size; how many breaks it has. Its breaks'
  // codes (Codes) are `at` itself when it has at most eight bytes and four
  // breaks; else `at` holds, as a number (read with its bytes' order),
  // where they start in the pool, after the bytes of a word of more than
  // eight. A slot of another generation is empty.
  struct Slot {
    uint64_t head;
    uint8_t at[4];
    uint8_t size;
    uint8_t count;
    uint16_t generation;
  };

  // find() for a word of more than eight bytes.
  bool findLong(std::string_view word, Codes& found) const;
  // The codes of a word kept.
  Codes codesOf(const Slot& slot) const {
    if (slot.size <= word_keys::HEAD && slot.count <= PACKED)
      return {slot.at, slot.count};
    const char* codes =
        pool_.data() + poolAt(slot) + (slot.size > word_keys::HEAD ? slot.size : 0);
    return {reinterpret_cast<const uint8_t*>(codes), slot.count};
  }
  // Where a slot's codes, or its word's bytes, start in the pool.
  static uint32_t poolAt(const Slot& slot) {
    uint32_t at;
    std::memcpy(&at, slot.at, sizeof at);
    return at;
  }
  // Works out the breaks of a word not kept, appends them, keeps them
  // when it can.
  void add(std::string_view word, std::vector<WordBreak>& out);
  // Keeps the word of `n` bytes whose slot number is `head` (and whose
  // bytes are at `bytes`, for a word of more than eight) with its `count`
  // codes, its hash `hash`; forgets first when over the budget, and keeps
  // nothing when even an empty table would be.
  void keep(uint64_t head, const char* bytes, std::size_t n, const uint8_t* codes,
            std::size_t count, uint32_t hash);
  // Whether it keeps the word keep() would be given.
  bool holds(uint64_t head, const char* bytes, std::size_t n, uint32_t hash) const;
  // Puts a slot of the current generation in the table, whose hash is `hash`.
  void place(const Slot& slot, uint32_t hash);
  // Makes every slot empty and the pool empty.
  void forget();
  // Doubles the table, taking the words it holds along.
  void grow();

  const HyphenPatterns* patterns_;  // whose breaks are kept
  std::vector<Slot> slots_;         // a power of two of them, at most half used
  std::string pool_;
  std::size_t used_ = 0;     // slots of the current generation
  uint16_t generation_ = 1;  // the slots' generation that holds words
  std::size_t budget_;       // bytes of pool and table before forgetting
  std::size_t fewest_;       // a shorter word has no automatic point
};

// Inline: every word of a hyphenated block is looked up.
inline bool WordBreakTable::find(std::string_view word, Codes& found) const {
  std::size_t n = word.size();
  if (n > word_keys::HEAD) [[unlikely]]
    return findLong(word, found);
  uint64_t head = word_keys::shortHead(word.data(), n);
  // A word has no more letters than bytes, and only a hard hyphen gives a
  // break that is no automatic point (this also answers the empty word).
  if (n < fewest_ && !word_keys::headHasHyphen(head)) {
    found = {nullptr, 0};
    return true;
  }
  uint32_t hash = word_keys::shortHash(head, n);
  std::size_t mask = slots_.size() - 1;
  for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
    const Slot& slot = slots_[k];
    if (slot.generation != generation_) [[unlikely]]
      return false;
    if (slot.head != head || slot.size != n) continue;
    found = codesOf(slot);
    return true;
  }
}

}  // namespace orvex
