// Every prefix of every pattern of one level, with what the patterns mark,
// in a flat open-addressing table, for the look-ups that marking a word
// makes, several per byte. A slot of 16 bytes holds a prefix's first eight
// bytes, its size and whether it is a pattern, so that a text that is no
// prefix, and a prefix of at most eight bytes that is no pattern, are
// answered from the slot alone; only a pattern's state, or a longer
// prefix's other bytes, are read elsewhere, from arrays in the order the
// prefixes and patterns came.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// What a pattern marks where its letters end.
struct PatternState {
  // Digits 0-9 before, between and after its letters, its leading zeros
  // left out (those of a pattern with a replacement kept); empty for the
  // prefix of a pattern that is no pattern itself.
  std::string digits;
  bool pattern = false;
  int replacement = -1;  // index of its replacement text in the level; -1: none
  int replaceFrom = 0;   // bytes of its letters before those replaced
  int replaceBytes = 0;  // bytes of its letters replaced
};

class PatternIndex {
 public:
  // The bytes past the end of a text that find() may read: a text looked up
  // must be followed by that many readable bytes (of any value).
  static constexpr std::size_t PADDING = 8;
  // The longest prefix it holds, in bytes (a pattern's line is shorter).
  static constexpr std::size_t LONGEST = 255;

  // An index of nothing.
  PatternIndex() = default;

  // Adds `letters` (at most LONGEST bytes) as a prefix if it is not held
  // yet; returns whether it was added.
  bool insertPrefix(std::string_view letters);
  // The state of the pattern `letters` (at most LONGEST bytes), added as a
  // prefix and marked a pattern with a default state if it is none yet;
  // its state's `pattern` is the caller's to set. The empty pattern is
  // never found: its state is one kept aside. The reference holds until
  // the next insertPattern().
  PatternState& insertPattern(std::string_view letters);

  // Whether `letters` (at least one byte, PADDING readable bytes after it)
  // is a prefix held; sets `pattern` to its state when it is marked a
  // pattern, to null when it is only a prefix or none.
  bool find(std::string_view letters, const PatternState*& pattern) const;

  // How many prefixes it holds, the empty one aside.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Slot {
    uint64_t head;   // the first eight bytes, zeros after a shorter prefix
    uint32_t entry;  // its place in entries_
    uint8_t size;    // 0: an empty slot
    uint8_t pattern;
    uint16_t tag;  // bits of its hash, to pass over most longer prefixes
  };
  struct Entry {
    uint32_t at;     // where its bytes start in letters_
    uint32_t state;  // its place in states_, for a pattern
  };

  // Doubles the table, taking the prefixes along.
  void grow();
  // The slot of `letters`, added if it is not held yet (`added` tells).
  Slot& slotAdded(std::string_view letters, bool& added);
  // The slot of the prefix whose bytes are `padded` (PADDING readable
  // bytes after it), or the empty slot where it would go.
  Slot& slotOf(const char* padded, std::size_t n, uint64_t& head, uint64_t& hash);

  std::vector<Slot> slots_;           // none, or a power of two of them, at most 5/8 used
  std::vector<Entry> entries_;        // a prefix's, in the order added
  std::vector<PatternState> states_;  // a pattern's, in the order marked
  std::string letters_;  // every prefix's bytes, each followed by PADDING zeros
  PatternState empty_;   // the empty prefix's
};

}  // namespace orvex
