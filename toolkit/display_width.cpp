#include "toolkit/display_width.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "toolkit/byte_scan.h"
#include "toolkit/code_points.h"

namespace orvex {
namespace {

constexpr utf8proc_int32_t EMOJI_PRESENTATION = 0xFE0F;

bool asciiByte(char c) { return static_cast<unsigned char>(c) < 0x80; }

std::size_t asciiRunEnd(const char* p, std::size_t from, std::size_t end) {
  return scan::findHighByte(p, from, end);
}

CodePoint decode(const char* p, std::size_t size) { return decodeCodePoint(p, size); }

// The width of a code point of its own: utf8proc's, except that format
// characters take none (utf8proc gives the soft hyphen one column).
std::size_t ownWidth(const utf8proc_property_t* property) {
  if (property->category == UTF8PROC_CATEGORY_CF) return 0;
  return property->charwidth;
}

// The columns a code point adds to the cluster it joins: its own width when
// it is a spacing mark or a letter that joins (a Thai vowel, a half-width
// sound mark), none for combining marks, selectors, joiners and emoji
// modifiers, and none for the vowels and finals of a Hangul syllable, which
// the syllable's first jamo already measures.
std::size_t joinedWidth(const utf8proc_property_t* property) {
  switch (property->boundclass) {
    case UTF8PROC_BOUNDCLASS_L:
    case UTF8PROC_BOUNDCLASS_V:
    case UTF8PROC_BOUNDCLASS_T:
    case UTF8PROC_BOUNDCLASS_LV:
    case UTF8PROC_BOUNDCLASS_LVT: return 0;
    default: break;
  }
  switch (property->category) {
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO: return ownWidth(property);
    default: return 0;
  }
}

// The cluster that starts at `at` under COLUMNS. A walk decodes the code
// point after each cluster to find where the cluster ends, and hands it on:
// `ahead` holds the code point at `at` when its length is not 0, and is left
// holding the one at the end of the cluster when that was decoded (length 0
// otherwise).
Cluster columnsCluster(std::string_view text, std::size_t at, CodePoint& ahead) {
  const CodePoint given = ahead;
  ahead = {-1, 0};
  const char* p = text.data();
  const std::size_t size = text.size();
  utf8proc_int32_t previous;
  std::size_t next;
  if (asciiByte(p[at])) {
    previous = static_cast<unsigned char>(p[at]);
    next = at + 1;
  } else {
    CodePoint first = given.bytes != 0 ? given : decode(p + at, size - at);
    if (first.value < 0) return {1, 1};
    previous = first.value;
    next = at + first.bytes;
  }
  const utf8proc_property_t* base = utf8proc_get_property(previous);
  bool flag = false;
  bool emojiPresentation = false;
  std::size_t joinedColumns = 0;  // what spacing code points add
  utf8proc_int32_t state = 0;
  // An ASCII byte and an invalid byte each end the cluster before them.
  while (next < size && !asciiByte(p[next])) {
    CodePoint joined = decode(p + next, size - next);
    if (joined.value < 0 ||
        utf8proc_grapheme_break_stateful(previous, joined.value, &state)) {
      ahead = joined;
      break;
    }
    const utf8proc_property_t* property = utf8proc_get_property(joined.value);
    if (base->boundclass == UTF8PROC_BOUNDCLASS_PREPEND) {
      base = property;
    } else if (joined.value == EMOJI_PRESENTATION) {
      emojiPresentation = true;
    } else if (base->boundclass == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR &&
               property->boundclass == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR) {
      flag = true;
    } else {
      joinedColumns += joinedWidth(property);
    }
    previous = joined.value;
    next += joined.bytes;
  }
  const std::size_t bytes = next - at;
  if (asciiByte(p[at])) return {bytes, 1 + joinedColumns};
  std::size_t columns = ownWidth(base);
  if (columns == 1 && (flag || emojiPresentation)) columns = 2;
  return {bytes, columns + joinedColumns};
}

// What the quick measure needs to know of a code point of the Basic
// Multilingual Plane: its own width (bits 0 and 1), whether it joins the
// cluster before it (a combining mark, a spacing mark, a zero-width joiner),
// and whether it needs the whole rules (controls, prepended marks, Hangul
// jamo and syllables, pictographs and the emoji presentation selector:
// everything whose cluster is not just a base and the marks that join it).
constexpr uint8_t JOINS = 4;
constexpr uint8_t NEEDS_RULES = 8;

// The quick measure's tables, made from utf8proc's properties once.
struct PlaneTables {
  // Fills the tables in place (they are too large for a stack).
  PlaneTables();

  // Each code point's entry, as above.
  std::array<uint8_t, 0x10000> entries;
  // Which code points of three bytes are plain bases of two columns (their
  // entry is 2: nothing to join, no rules), as most characters of Chinese
  // and Japanese are, 64 to a word, found by the first two bytes of their
  // form: the word at index l | (s << 8) has bit k for the code point whose
  // bytes are 0xE0 | l, 0x80 | s and 0x80 | k. So the index is the first two
  // bytes read as a little-endian number, masked with 0x3F0F. None below
  // U+0800 is, so an overlong form is not either. (Only 1,024 of the words
  // are used: the loop that reads most characters of a wide text gains more
  // from an index that is one mask.)
  std::array<uint64_t, 0x4000> plainWide;
  // Whether every code point whose two-byte form starts with byte 0xC0 + k
  // is a plain base of one column (as Latin, Greek and Cyrillic letters
  // are): such a character is counted without being decoded.
  std::array<bool, 32> plainLeads;
};

// The entry of a code point whose properties are `property`, before what
// the entry adds for two kinds of code point by their value (the emoji
// presentation selector and the surrogates).
uint8_t propertyEntry(const utf8proc_property_t* property) {
  uint8_t entry = static_cast<uint8_t>(std::min<std::size_t>(ownWidth(property), 2));
  switch (property->boundclass) {
    case UTF8PROC_BOUNDCLASS_OTHER: break;
    case UTF8PROC_BOUNDCLASS_EXTEND:
    case UTF8PROC_BOUNDCLASS_SPACINGMARK:
    case UTF8PROC_BOUNDCLASS_ZWJ:
      // What it adds to the cluster it joins.
      entry =
          static_cast<uint8_t>(JOINS | std::min<std::size_t>(joinedWidth(property), 2));
      break;
    default: entry |= NEEDS_RULES; break;
  }
  return entry;
}

PlaneTables::PlaneTables() : entries{}, plainWide{}, plainLeads{} {
  // Long ranges of code points share one record of properties (utf8proc
  // gives the same pointer): its entry is worked out once.
  const utf8proc_property_t* last = nullptr;
  uint8_t lastEntry = 0;
  for (utf8proc_int32_t c = 0; c < 0x10000; ++c) {
    const utf8proc_property_t* property = utf8proc_get_property(c);
    if (property != last) {
      last = property;
      lastEntry = propertyEntry(property);
    }
    uint8_t entry = lastEntry;
    if (c == EMOJI_PRESENTATION || (c >= 0xD800 && c <= 0xDFFF)) entry |= NEEDS_RULES;
    const auto at = static_cast<std::size_t>(c);
    entries[at] = entry;
    if (c >= 0x800 && entry == 2) {
      plainWide[(((at >> 6) & 0x3F) << 8) | (at >> 12)] |= uint64_t{1} << (at & 0x3F);
    }
  }
  for (unsigned k = 2; k < 32; ++k) {
    plainLeads[k] = true;
    for (unsigned c = k << 6; c < ((k + 1) << 6); ++c)
      plainLeads[k] = plainLeads[k] && entries[c] == 1;
  }
}

// Made on first use, once for the whole program (they are the same for every
// run), and only read after. Inlined: every measure past ASCII asks.
[[gnu::always_inline]] inline const PlaneTables& planeTables() {
  static const PlaneTables tables;
  return tables;
}

// The four bytes at `p`, the first one lowest.
uint32_t loadFour(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  return v;
}

// A quick measure of a text whose characters beyond ASCII are all of two or
// three bytes and each either a plain base or a mark joining one, from the
// tables, giving what the whole rules would: the longest prefix that ends
// before a base and takes at most `columns` columns (all of it, when it
// fits), and its width. Without `Limited`, `columns` is taken as no limit
// at all. run() gives nothing when the text holds anything else (the caller
// then walks its clusters).
template <bool Limited>
class QuickMeasure {
 public:
  QuickMeasure(const char* p, std::size_t size, std::size_t columns)
      : p_(p), size_(size), columns_(columns) {}

  // The prefix's length, or nothing; its width is width() then.
  std::optional<std::size_t> run() {
    if (at_ < size_ && byte(at_) < 0x80 && !full()) takeAscii();
    if (at_ == size_) return at_;
    // An ASCII text never needs the tables.
    tables_ = &planeTables();
    while (at_ < size_) {
      unsigned lead = byte(at_);
      if (lead < 0x80) {
        if (full()) break;
        takeAscii();
        continue;
      }
      Step step = Step::RULES;
      if ((lead & 0xE0) == 0xC0) {
        step = takeNarrowRun();
      } else if ((lead & 0xF0) == 0xE0) {
        step = takeWideRun();
      }
      if (step == Step::TAKEN) continue;
      if (step == Step::RULES) step = takeOne(lead);
      if (step == Step::FULL) break;
      if (step == Step::RULES) return std::nullopt;
    }
    return at_;
  }

  std::size_t width() const { return width_; }

 private:
  enum class Step { TAKEN, FULL, RULES };

  unsigned byte(std::size_t at) const { return static_cast<unsigned char>(p_[at]); }
  bool full() const { return Limited && width_ == columns_; }

  // Takes the ASCII bytes from at_, eight at a time, as far as the room
  // goes. In a text that mixes scripts most runs are short: where eight
  // bytes can be read, the run's end among them is found at once.
  void takeAscii() {
    std::size_t from = at_;
    std::size_t end =
        !Limited || columns_ - width_ >= size_ - at_ ? size_ : at_ + (columns_ - width_);
    while (at_ + 8 <= end && (scan::load(p_ + at_) & scan::HIGHS) == 0) at_ += 8;
    if (at_ + 8 <= size_) {
      uint64_t highs = scan::load(p_ + at_) & scan::HIGHS;
      at_ = std::min(at_ + (highs == 0 ? 8 : scan::firstByte(highs)), end);
    } else {
      while (at_ < end && byte(at_) < 0x80) ++at_;
    }
    width_ += at_ - from;
    // A mark after a control has no cluster to join.
    unsigned before = byte(at_ - 1);
    alone_ = before < 0x20 || before == 0x7F;
  }

  // Whether the two bytes at at_ are a plain base of one column (as Latin,
  // Greek and Cyrillic letters are), known by the first.
  bool plainNarrowAt(std::size_t at) const {
    unsigned lead = byte(at);
    return lead - 0xC0 < 32 && tables_->plainLeads[lead - 0xC0] &&
           (byte(at + 1) & 0xC0) == 0x80;
  }

  // Takes the run of plain one-column characters of two bytes from at_, as
  // far as the room goes: TAKEN when there is one, FULL when the room is
  // full before one, RULES when there is none (for takeOne()).
  Step takeNarrowRun() {
    std::size_t end = size_;
    if (Limited) {
      std::size_t fit = std::min(columns_ - width_, size_);  // characters
      if (2 * fit < size_ - at_) end = at_ + 2 * fit;
    }
    std::size_t from = at_;
    while (at_ + 2 <= end && plainNarrowAt(at_)) at_ += 2;
    if (at_ != from) {
      width_ += (at_ - from) / 2;
      alone_ = false;
    }
    if (full() && at_ + 2 <= size_ && plainNarrowAt(at_)) return Step::FULL;
    return at_ != from ? Step::TAKEN : Step::RULES;
  }

  // Two lead bytes 0xE0-0xEF, each before two continuation bytes: eight
  // bytes masked with SHAPE are TWO; three bytes masked with SHAPE_ONE are
  // ONE.
  static constexpr uint64_t SHAPE = 0xC0C0F0C0C0F0;
  static constexpr uint64_t TWO = 0x8080E08080E0;
  static constexpr uint32_t SHAPE_ONE = 0xC0C0F0;
  static constexpr uint32_t ONE = 0x8080E0;

  // Whether the three bytes at the bottom of `bytes` (the first lowest), a
  // lead byte 0xE0-0xEF and two continuation bytes, are a plain two-column
  // character.
  bool plainWide(uint64_t bytes) const {
    return ((tables_->plainWide[bytes & 0x3F0F] >> ((bytes >> 16) & 0x3F)) & 1) != 0;
  }

  // Takes the run of plain two-column characters of three bytes from at_
  // (most of Chinese and Japanese), as far as the room goes: TAKEN when
  // there is one, FULL when the room is full before a character of the run
  // (which would then not fit), RULES when there is none (for takeOne()).
  // Two characters are read at a time as eight bytes, then one as four:
  // the bytes past each are read but not taken, so the last byte of the
  // text is left to takeOne(), and a mark that follows the run joins its
  // last character there.
  Step takeWideRun() {
    if (at_ + 4 > size_) return Step::RULES;
    std::size_t stop = size_ - 1;
    if (Limited) {
      std::size_t fit = std::min((columns_ - width_) / 2, size_);  // characters
      if (3 * fit < stop - at_) stop = at_ + 3 * fit;
    }
    std::size_t from = at_;
    std::size_t pairs = size_ >= 8 ? std::min(stop, size_ - 2) : 0;
    while (at_ + 6 <= pairs) {
      uint64_t eight = scan::load(p_ + at_);
      if ((eight & SHAPE) != TWO || !plainWide(eight) || !plainWide(eight >> 24)) break;
      at_ += 6;
    }
    uint32_t four = 0;
    while (at_ + 3 <= stop) {
      four = loadFour(p_ + at_);
      if ((four & SHAPE_ONE) != ONE || !plainWide(four)) break;
      at_ += 3;
    }
    if (at_ != from) {
      width_ += (at_ - from) / 3 * 2;
      alone_ = false;
    }
    if (Limited && columns_ - width_ < 2 && at_ + 4 <= size_) {
      four = loadFour(p_ + at_);
      if ((four & SHAPE_ONE) == ONE && plainWide(four)) return Step::FULL;
    }
    return at_ != from ? Step::TAKEN : Step::RULES;
  }

  // Takes the character of two or three bytes at at_, whose first byte is
  // `lead`, that no run took: TAKEN, or FULL when it does not fit, or RULES
  // when the tables cannot tell.
  Step takeOne(unsigned lead) {
    unsigned second = at_ + 1 < size_ ? byte(at_ + 1) : 0;
    unsigned c;
    std::size_t bytes;
    if (lead - 0xC2 <= 0xDF - 0xC2 && (second & 0xC0) == 0x80) {
      c = ((lead & 0x1F) << 6) | (second & 0x3F);
      bytes = 2;
    } else if (lead - 0xE0 <= 0xEF - 0xE0 && (second & 0xC0) == 0x80 && at_ + 2 < size_ &&
               (byte(at_ + 2) & 0xC0) == 0x80) {
      c = ((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (byte(at_ + 2) & 0x3F);
      if (c < 0x800) return Step::RULES;  // overlong: the rules report it
      bytes = 3;
    } else {
      return Step::RULES;
    }
    uint8_t entry = tables_->entries[c];
    if ((entry & (NEEDS_RULES | JOINS)) != 0) {
      if ((entry & NEEDS_RULES) != 0 || alone_) return Step::RULES;
      if (uint8_t adds = entry & ~JOINS) {
        // A joining code point with columns of its own: where room runs
        // out, its whole cluster would move; the cluster walk does that.
        if (Limited) return Step::RULES;
        width_ += adds;
      }
    } else {
      if (Limited && width_ + entry > columns_) return Step::FULL;
      width_ += entry;
    }
    at_ += bytes;
    alone_ = false;
    return Step::TAKEN;
  }

  const char* p_;
  const std::size_t size_;
  const std::size_t columns_;
  const PlaneTables* tables_ = nullptr;
  std::size_t at_ = 0;
  std::size_t width_ = 0;
  // Whether a joining code point at at_ would have no cluster to join (at
  // the very start, and after an ASCII control, which ends the cluster
  // after it): the whole rules measure such a one.
  bool alone_ = true;
};

// The quick measure of `text`, its width going to `width`; see
// QuickMeasure.
template <bool Limited>
std::optional<std::size_t> quickPrefix(const char* p, std::size_t size,
                                       std::size_t columns, std::size_t& width) {
  QuickMeasure<Limited> measure(p, size, columns);
  std::optional<std::size_t> end = measure.run();
  width = measure.width();
  return end;
}
}  // namespace

bool isAscii(std::string_view text) {
  return asciiRunEnd(text.data(), 0, text.size()) == text.size();
}

Cluster clusterAt(std::string_view text, std::size_t at, WidthRule rule) {
  if (at >= text.size()) return {0, 0};
  if (rule == WidthRule::BYTES) return {1, 1};
  CodePoint ahead{-1, 0};
  return columnsCluster(text, at, ahead);
}

std::size_t displayWidth(std::string_view text, WidthRule rule) {
  if (rule == WidthRule::BYTES) return text.size();
  std::size_t quickWidth;
  if (quickPrefix<false>(text.data(), text.size(), 0, quickWidth)) return quickWidth;
  const char* p = text.data();
  const std::size_t size = text.size();
  std::size_t width = 0;
  std::size_t at = 0;
  CodePoint ahead{-1, 0};
  while (at < size) {
    std::size_t end = asciiRunEnd(p, at, size);
    if (end > at + 1) {
      // One column for each ASCII byte but the last, which starts a cluster
      // that what follows may join.
      width += end - 1 - at;
      at = end - 1;
      continue;
    }
    Cluster cluster = columnsCluster(text, at, ahead);
    width += cluster.columns;
    at += cluster.bytes;
  }
  return width;
}

std::size_t prefixFitting(std::string_view text, std::size_t columns, WidthRule rule,
                          std::size_t* width) {
  if (rule == WidthRule::BYTES) {
    std::size_t bytes = std::min(text.size(), columns);
    if (width != nullptr) *width = bytes;
    return bytes;
  }
  std::size_t quickWidth;
  if (std::optional<std::size_t> quick =
          quickPrefix<true>(text.data(), text.size(), columns, quickWidth)) {
    if (width != nullptr) *width = quickWidth;
    return *quick;
  }
  const char* p = text.data();
  const std::size_t size = text.size();
  std::size_t used = 0;
  std::size_t at = 0;
  CodePoint ahead{-1, 0};
  while (at < size) {
    std::size_t end = asciiRunEnd(p, at, size);
    if (end > at + 1) {
      // The ASCII bytes but the last are clusters of one column each.
      std::size_t room = columns - used;
      std::size_t run = end - 1 - at;
      if (run > room) {
        at += room;
        used += room;
        break;
      }
      used += run;
      at = end - 1;
      continue;
    }
    Cluster cluster = columnsCluster(text, at, ahead);
    if (cluster.columns > columns - used) break;
    used += cluster.columns;
    at += cluster.bytes;
  }
  if (width != nullptr) *width = used;
  return at;
}

}  // namespace orvex
