#include "language/word_break_table.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace orvex {

using namespace word_keys;

namespace {

static_assert(WordBreakTable::LONGEST_KEPT < 0x80,
              "a kept word's sizes and offsets fit in 7 bits");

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

WordBreakTable::WordBreakTable(const HyphenPatterns& patterns, std::size_t budget)
    : patterns_(&patterns),
      slots_(FIRST_SLOTS, Slot{}),
      budget_(std::min<std::size_t>(budget, std::numeric_limits<uint32_t>::max())),
      fewest_(patterns.size() == 0 ? std::numeric_limits<std::size_t>::max()
                                   : patterns.fewestLetters()) {}

void WordBreakTable::append(std::string_view word, std::vector<WordBreak>& out) {
  Codes found;
  if (!find(word, found)) [[unlikely]]
    return add(word, out);
  for (std::size_t i = 0; i < found.count; ++i) out.push_back(breakOf(found.codes[i]));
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
    if (slot.generation != generation_) return false;
    if (slot.head != head || slot.size != n) continue;
    const char* kept = pool_.data() + poolAt(slot);
    if (load64(kept + n - HEAD) != last) continue;
    if (n > 2 * HEAD && std::memcmp(kept + HEAD, p + HEAD, n - 2 * HEAD) != 0) continue;
    found = codesOf(slot);
    return true;
  }
}

void WordBreakTable::add(std::string_view word, std::vector<WordBreak>& out) {
  std::vector<WordBreak> breaks = wordBreaks(word, *patterns_);
  out.insert(out.end(), breaks.begin(), breaks.end());
  std::size_t n = word.size();
  if (n > LONGEST_KEPT) return;
  // A non-standard point does not fit a byte: such a word is worked out
  // each time (only some dictionaries have them, and few words).
  for (const WordBreak& b : breaks) {
    if (b.replacedBefore > 0 || !b.before.empty()) return;
  }
  bool packed = n <= HEAD && breaks.size() <= PACKED;
  std::size_t need = (n > HEAD ? n : 0) + (packed ? 0 : breaks.size());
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
  const char* p = word.data();
  Slot slot{n > HEAD ? load64(p) : shortHead(p, n),
            {},
            static_cast<uint8_t>(n),
            static_cast<uint8_t>(breaks.size()),
            generation_};
  if (packed) {
    for (std::size_t i = 0; i < breaks.size(); ++i) slot.at[i] = codeOf(breaks[i]);
  } else {
    auto at = static_cast<uint32_t>(pool_.size());
    std::memcpy(slot.at, &at, sizeof at);
    if (n > HEAD) pool_.append(word);
    for (const WordBreak& b : breaks) pool_.push_back(static_cast<char>(codeOf(b)));
  }
  place(slot, n > HEAD ? longHash(p, n) : shortHash(slot.head, n));
}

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
    generation_ = 1;
  }
}

void WordBreakTable::grow() {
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
