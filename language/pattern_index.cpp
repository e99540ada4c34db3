/*
 * Stores texts in a hash table with linear probing and finds them again; both sides hash alike, so
 * a look-up walks the slots the insertion walked. An insertion pads a copy of the text, takes its
 * slot or the empty one that ends the search, and appends the bytes to arrays that slots refer to
 * by index, so growing moves slots alone. Nothing is removed, which lets a search stop at the
 * first empty slot.
 */
#include "language/pattern_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace orvex {

namespace {

constexpr std::size_t HEAD = 8;  // the bytes of a prefix a slot holds
constexpr std::size_t FIRST_SLOTS = 64;

uint64_t load64(const char* p) {
  uint64_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// The first min(n, 8) bytes at p as one number, zeros after them; p[0, 8)
// is readable.
uint64_t headOf(const char* p, std::size_t n) {
  uint64_t value = load64(p);
  // A shift by 64 bits would be undefined, so eight bytes or more return here. For n = 3 the
  // little-endian mask is 0xffffff; on a big-endian machine the first bytes are the high ones.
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
  // The size is part of the seed because "a" and "a" with a zero byte after it have the same head.
  uint64_t hash = mixIn(0x9e3779b97f4a7c15u ^ n, head);
  for (std::size_t at = HEAD; at < n; at += HEAD)
    hash = mixIn(hash, headOf(p + at, n - at));
  return hash * 0x94d049bb133111ebu;
}

// The tag comes from bits 16 to 31 and the home slot from bit 32 up, so prefixes that share a home
// can still differ in their tags.
uint16_t tagOf(uint64_t hash) { return static_cast<uint16_t>(hash >> 16); }
std::size_t homeOf(uint64_t hash) { return static_cast<std::size_t>(hash >> 32); }

}  // namespace

PatternIndex::Slot& PatternIndex::slotOf(const char* padded, std::size_t n,
                                         uint64_t& head, uint64_t& hash) {
  head = headOf(padded, n);
  hash = hashOf(head, padded, n);
  uint16_t tag = tagOf(hash);
  std::size_t mask = slots_.size() - 1;
  for (std::size_t k = homeOf(hash) & mask;; k = (k + 1) & mask) {
    Slot& slot = slots_[k];
    if (slot.size == 0) return slot;
    if (slot.head != head || slot.size != n || slot.tag != tag) continue;
    if (n > HEAD && std::memcmp(letters_.data() + entries_[slot.entry].at + HEAD,
                                padded + HEAD, n - HEAD) != 0)
      continue;
    return slot;
  }
}

PatternIndex::Slot& PatternIndex::slotAdded(std::string_view letters, bool& added) {
  std::size_t n = std::min(letters.size(), LONGEST);
  if (slots_.empty()) slots_.assign(FIRST_SLOTS, Slot{});
  std::array<char, LONGEST + PADDING> padded;
  std::memcpy(padded.data(), letters.data(), n);
  std::memset(padded.data() + n, 0, PADDING);
  uint64_t head = 0;
  uint64_t hash = 0;
  Slot* slot = &slotOf(padded.data(), n, head, hash);
  added = slot->size == 0;
  if (!added) return *slot;
  // With 64 slots the 41st prefix gives 41 * 8 = 328 > 320 and doubles the table. That leaves
  // `slot` pointing into the old table, hence the second search.
  if ((entries_.size() + 1) * 8 > slots_.size() * 5) {
    grow();
    slot = &slotOf(padded.data(), n, head, hash);
  }
  *slot = {head, static_cast<uint32_t>(entries_.size()), static_cast<uint8_t>(n), 0,
           tagOf(hash)};
  entries_.push_back({static_cast<uint32_t>(letters_.size()), 0});
  letters_.append(padded.data(), n + PADDING);
  return *slot;
}

bool PatternIndex::insertPrefix(std::string_view letters) {
  bool added = false;
  if (!letters.empty()) slotAdded(letters, added);
  return added;
}

PatternState& PatternIndex::insertPattern(std::string_view letters) {
  if (letters.empty()) return empty_;
  bool added = false;
  Slot& slot = slotAdded(letters, added);
  Entry& entry = entries_[slot.entry];
  // Until a prefix is marked here its entry's state is 0, which is also a real place in states_,
  // so slot.pattern alone decides.
  if (!slot.pattern) {
    slot.pattern = 1;
    entry.state = static_cast<uint32_t>(states_.size());
    states_.emplace_back();
  }
  return states_[entry.state];
}

void PatternIndex::grow() {
  std::vector<Slot> old(slots_.size() * 2, Slot{});
  old.swap(slots_);
  std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.size == 0) continue;
    const char* p = letters_.data() + entries_[slot.entry].at;
    // A slot keeps only 16 bits of the hash, so it is computed anew from the stored, padded bytes.
    // The prefixes are distinct, so the first free slot is taken without comparing.
    std::size_t k = homeOf(hashOf(slot.head, p, slot.size)) & mask;
    while (slots_[k].size != 0) k = (k + 1) & mask;
    slots_[k] = slot;
  }
}

bool PatternIndex::find(std::string_view letters, const PatternState*& pattern) const {
  pattern = nullptr;
  if (slots_.empty()) return false;
  const char* p = letters.data();
  std::size_t n = letters.size();
  // Reads the caller's text in place: headOf() cuts off what follows it, so the hash equals the
  // one made from zero padding.
  uint64_t head = headOf(p, n);
  uint64_t hash = hashOf(head, p, n);
  uint16_t tag = tagOf(hash);
  std::size_t mask = slots_.size() - 1;
  for (std::size_t k = homeOf(hash) & mask;; k = (k + 1) & mask) {
    const Slot& slot = slots_[k];
    if (slot.size == 0) return false;
    if (slot.head != head || slot.size != n || slot.tag != tag) continue;
    const Entry& entry = entries_[slot.entry];
    if (n > HEAD &&
        std::memcmp(letters_.data() + entry.at + HEAD, p + HEAD, n - HEAD) != 0)
      continue;
    if (slot.pattern) pattern = &states_[entry.state];
    return true;
  }
}

}  // namespace orvex
