#include "language/pattern_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "language/pattern_level.h"

namespace orvex {

namespace {

constexpr std::size_t HEAD = 8;  // the bytes of a prefix a slot holds

uint64_t load64(const char* p) {
  uint64_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// The first min(n, 8) bytes at p as one number, zeros after them; p[0, 8)
// is readable.
uint64_t headOf(const char* p, std::size_t n) {
  uint64_t value = load64(p);
  if (n >= HEAD) return value;
  if constexpr (std::endian::native == std::endian::little) {
    return value & ((uint64_t{1} << 8 * n) - 1);
  } else {
    return value & ~(~uint64_t{0} >> 8 * n);
  }
}

uint64_t mixIn(uint64_t hash, uint64_t value) {
  hash = (hash ^ value) * 0xbf58476d1ce4e5b9u;
  return hash ^ (hash >> 31);
}

// A hash of p[0, n) given its head: eight bytes at a time, the last ones
// read past the text and cut off by headOf().
uint64_t hashOf(uint64_t head, const char* p, std::size_t n) {
  uint64_t hash = mixIn(0x9e3779b97f4a7c15u ^ n, head);
  for (std::size_t at = HEAD; at < n; at += HEAD)
    hash = mixIn(hash, headOf(p + at, n - at));
  return hash * 0x94d049bb133111ebu;
}

uint16_t tagOf(uint64_t hash) { return static_cast<uint16_t>(hash >> 16); }

}  // namespace

void PatternIndex::reserve(std::size_t prefixes) {
  std::size_t size = 16;
  while (size * 5 < prefixes * 8) size *= 2;
  slots_.assign(size, Slot{});
  entries_.clear();
  entries_.reserve(prefixes);
}

void PatternIndex::add(const std::string& letters, const PatternState& state) {
  std::size_t n = letters.size();
  if (n == 0) return;
  std::array<char, 256 + PADDING> padded;
  n = std::min(n, std::size_t{256});
  std::memcpy(padded.data(), letters.data(), n);
  std::memset(padded.data() + n, 0, PADDING);
  uint64_t head = headOf(padded.data(), n);
  uint64_t hash = hashOf(head, padded.data(), n);
  std::size_t mask = slots_.size() - 1;
  std::size_t k = static_cast<std::size_t>(hash >> 32) & mask;
  while (slots_[k].size != 0) k = (k + 1) & mask;
  slots_[k] = {head, static_cast<uint32_t>(entries_.size()), static_cast<uint8_t>(n),
               static_cast<uint8_t>(state.pattern ? 1 : 0), tagOf(hash)};
  entries_.push_back({&letters, &state});
}

bool PatternIndex::find(std::string_view letters, const PatternState*& pattern) const {
  pattern = nullptr;
  if (slots_.empty()) return false;
  const char* p = letters.data();
  std::size_t n = letters.size();
  uint64_t head = headOf(p, n);
  uint64_t hash = hashOf(head, p, n);
  uint16_t tag = tagOf(hash);
  std::size_t mask = slots_.size() - 1;
  for (std::size_t k = static_cast<std::size_t>(hash >> 32) & mask;; k = (k + 1) & mask) {
    const Slot& slot = slots_[k];
    if (slot.size == 0) return false;
    if (slot.head != head || slot.size != n || slot.tag != tag) continue;
    const Entry& entry = entries_[slot.entry];
    if (n > HEAD && std::memcmp(entry.letters->data() + HEAD, p + HEAD, n - HEAD) != 0)
      continue;
    if (slot.pattern) pattern = entry.state;
    return true;
  }
}

}  // namespace orvex
