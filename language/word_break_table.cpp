/*
 * Answers a word's breaks from an open-addressing table that stores them as one-byte codes.
 * append() probes first; only on a miss does add() call wordBreaks() and hand the codes to keep(),
 * which makes room by growing or forgetting, writes the pool and then places the slot. absorb()
 * feeds keep() from another table's slots instead. Only slots whose generation equals generation_
 * count as filled, so one increment normally empties the table.
 */
#include "language/word_break_table.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace orvex {

using namespace word_keys;

namespace {

static_assert(WordBreakTable::LONGEST_KEPT < 0x80,
              "a kept word's sizes and offsets fit in 7 bits");

// A power of two, since probes wrap by masking with the size less one; doubling keeps it so.
constexpr std::size_t FIRST_SLOTS = 64;  // the slots of a table at first

constexpr uint8_t ADDS_HYPHEN = WordBreakTable::ADDS_HYPHEN;

uint8_t codeOf(const WordBreak& b) {
  return static_cast<uint8_t>(b.offset | (b.addsHyphen ? ADDS_HYPHEN : 0u));
}

WordBreak breakOf(uint8_t code) {
  return {static_cast<std::size_t>(code & WordBreakTable::OFFSET),
          (code & ADDS_HYPHEN) != 0};
}

}  // namespace

// The budget is capped at 32 bits because a slot stores its pool position in four bytes. With no
// patterns fewest_ is the largest size, so a word without '-' is answered as having no breaks,
// with no probing.
WordBreakTable::WordBreakTable(const HyphenPatterns& patterns, std::size_t budget)
    : patterns_(&patterns),
      slots_(FIRST_SLOTS, Slot{}),
      budget_(std::min<std::size_t>(budget, std::numeric_limits<uint32_t>::max())),
      fewest_(patterns.size() == 0 ? std::numeric_limits<std::size_t>::max()
                                   : patterns.fewestLetters()) {}

void WordBreakTable::append(std::string_view word, std::vector<WordBreak>& out) {
  if (!appendFound(word, out)) [[unlikely]]
    add(word, out);
}

bool WordBreakTable::appendFound(std::string_view word,
                                 std::vector<WordBreak>& out) const {
  Codes found;
  if (!find(word, found)) return false;
  for (std::size_t i = 0; i < found.count; ++i) out.push_back(breakOf(found.codes[i]));
  return true;
}

bool WordBreakTable::findLong(std::string_view word, Codes& found) const {
  std::size_t n = word.size();
  if (n < fewest_ && word.find('-') == std::string_view::npos) {
    found = {nullptr, 0};
    return true;
  }
  if (n > LONGEST_KEPT) return false;
  const char* p = word.data();
  uint64_t head = load64(p);
  uint64_t last = load64(p + n - HEAD);
  std::size_t mask = slots_.size() - 1;
  for (std::size_t k = longHash(p, n) & mask;; k = (k + 1) & mask) {
    const Slot& slot = slots_[k];
    // Slots are not emptied one by one, so the first empty one on the path proves the word is not
    // kept.
    if (slot.generation != generation_) return false;
    if (slot.head != head || slot.size != n) continue;
    const char* kept = pool_.data() + poolAt(slot);
    if (load64(kept + n - HEAD) != last) continue;
    // The first and last eight bytes cover a word of up to 16 between them; one of 20 has bytes 8
    // to 11 left to compare.
    if (n > 2 * HEAD && std::memcmp(kept + HEAD, p + HEAD, n - 2 * HEAD) != 0) continue;
    found = codesOf(slot);
    return true;
  }
}

void WordBreakTable::add(std::string_view word, std::vector<WordBreak>& out) {
  std::vector<WordBreak> breaks = wordBreaks(word, *patterns_);
  // Done before the early returns, so the caller gets the breaks whether or not the word is kept.
  out.insert(out.end(), breaks.begin(), breaks.end());
  std::size_t n = word.size();
  if (n > LONGEST_KEPT) return;
  // A non-standard point does not fit a byte: such a word is worked out
  // each time (only some dictionaries have them, and few words).
  uint8_t codes[LONGEST_KEPT + 1];
  if (breaks.size() > sizeof codes) return;
  for (std::size_t i = 0; i < breaks.size(); ++i) {
    const WordBreak& b = breaks[i];
    if (b.replacedBefore > 0 || !b.before.empty()) return;
    codes[i] = codeOf(b);
  }
  const char* p = word.data();
  if (n > HEAD) {
    keep(load64(p), p, n, codes, breaks.size(), longHash(p, n));
  } else {
    uint64_t head = shortHead(p, n);
    keep(head, nullptr, n, codes, breaks.size(), shortHash(head, n));
  }
}

void WordBreakTable::keep(uint64_t head, const char* bytes, std::size_t n,
                          const uint8_t* codes, std::size_t count, uint32_t hash) {
  bool packed = n <= HEAD && count <= PACKED;
  std::size_t need = (n > HEAD ? n : 0) + (packed ? 0 : count);
  // At most half the slots are used, which leaves each probe an empty one to stop at: with 64
  // slots the 33rd word doubles the table, or forgets the rest when the doubled size would pass
  // the budget.
  if ((used_ + 1) * 2 > slots_.size()) {
    if (2 * slots_.size() * sizeof(Slot) + pool_.size() + need > budget_) {
      forget();
    } else {
      grow();
    }
  }
  if (slots_.size() * sizeof(Slot) + pool_.size() + need > budget_) {
    forget();
    if (slots_.size() * sizeof(Slot) + need > budget_) return;
  }
  Slot slot{head, {}, static_cast<uint8_t>(n), static_cast<uint8_t>(count), generation_};
  if (packed) {
    std::memcpy(slot.at, codes, count);
  } else {
    auto at = static_cast<uint32_t>(pool_.size());
    std::memcpy(slot.at, &at, sizeof at);
    // Bytes first, then codes, as codesOf() expects: a 12-byte word at position 100 has its codes
    // from 112.
    if (n > HEAD) pool_.append(bytes, n);
    pool_.append(reinterpret_cast<const char*>(codes), count);
  }
  // The slot goes in last, so an append that throws leaves no slot pointing at unwritten bytes.
  place(slot, hash);
}

bool WordBreakTable::holds(uint64_t head, const char* bytes, std::size_t n,
                           uint32_t hash) const {
  std::size_t mask = slots_.size() - 1;
  for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
    const Slot& slot = slots_[k];
    if (slot.generation != generation_) return false;
    if (slot.head != head || slot.size != n) continue;
    if (n > HEAD && std::memcmp(pool_.data() + poolAt(slot), bytes, n) != 0) continue;
    return true;
  }
}

void WordBreakTable::absorb(const WordBreakTable& other) {
  for (const Slot& slot : other.slots_) {
    if (slot.generation != other.generation_) continue;
    std::size_t n = slot.size;
    const char* bytes = n > HEAD ? other.pool_.data() + poolAt(slot) : nullptr;
    uint32_t hash = n > HEAD ? longHash(bytes, n) : shortHash(slot.head, n);
    if (holds(slot.head, bytes, n, hash)) continue;
    Codes codes = other.codesOf(slot);
    keep(slot.head, bytes, n, codes.codes, codes.count, hash);
  }
}

// Makes no check for duplicates: callers must know the word is absent.
void WordBreakTable::place(const Slot& slot, uint32_t hash) {
  std::size_t mask = slots_.size() - 1;
  std::size_t k = hash & mask;
  while (slots_[k].generation == generation_) k = (k + 1) & mask;
  slots_[k] = slot;
  ++used_;
}

void WordBreakTable::forget() {
  used_ = 0;
  pool_.clear();
  if (++generation_ == 0) {
    // Every generation has been used: the slots of old ones are cleared
    // for real before the numbers come round again.
    std::fill(slots_.begin(), slots_.end(), Slot{});
    // Zero marks slots never filled, so it cannot be the current generation.
    generation_ = 1;
  }
}

void WordBreakTable::grow() {
  // Allocated before anything changes, so a failure leaves the table as it was. The pool is
  // untouched and its positions still hold; place() counts the slots afresh.
  std::vector<Slot> old(slots_.size() * 2, Slot{});
  old.swap(slots_);
  used_ = 0;
  for (const Slot& slot : old) {
    if (slot.generation != generation_) continue;
    place(slot, slot.size > HEAD ? longHash(pool_.data() + poolAt(slot), slot.size)
                                 : shortHash(slot.head, slot.size));
  }
}

}  // namespace orvex
