// The prefixes of one level's patterns (PatternLevel::states) in a flat
// open-addressing table for the look-ups that marking a word makes, several
// per byte: a slot of 16 bytes holds a prefix's first eight bytes, its size
// and whether it is a pattern, so that a prefix of at most eight bytes that
// is no pattern, and a text that is no prefix, are answered from the slot
// alone; only a pattern's state, or a longer prefix's other bytes, are read
// elsewhere. It answers exactly as a look-up in the states it was built
// from, and points into them: they must not change while it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

struct PatternState;

class PatternIndex {
 public:
  // The bytes past the end of a text that find() may read: a text looked up
  // must be followed by that many readable bytes (of any value).
  static constexpr std::size_t PADDING = 8;

  // An index of nothing: find() answers null.
  PatternIndex() = default;

  // Makes room for `prefixes` prefixes, forgetting any added.
  void reserve(std::size_t prefixes);
  // Adds a prefix not added yet and its state, which must outlive the
  // index, within the room made. An empty prefix is never looked up and is
  // left out; a prefix has at most 255 bytes (a pattern's line is shorter).
  void add(const std::string& letters, const PatternState& state);

  // Whether `letters` (at least one byte, PADDING readable bytes after it)
  // is a prefix added; sets `pattern` to its state when it is a pattern
  // itself, to null when it is only a prefix or none.
  bool find(std::string_view letters, const PatternState*& pattern) const;

 private:
  struct Slot {
    uint64_t head;   // the first eight bytes, zeros after a shorter prefix
    uint32_t entry;  // its place in entries_
    uint8_t size;    // 0: an empty slot
    uint8_t pattern;
    uint16_t tag;  // bits of its hash, to pass over most longer prefixes
  };
  struct Entry {
    const std::string* letters;
    const PatternState* state;
  };

  std::vector<Slot> slots_;  // a power of two of them, at most 5/8 used
  std::vector<Entry> entries_;
};

}  // namespace orvex
