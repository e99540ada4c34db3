#include "toolkit/display_width.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdint>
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

// Whether every code point whose two-byte form starts with byte 0xC0 + k
// is a plain base of one column (as Latin, Greek and Cyrillic letters are):
// such a character is counted without being decoded.
const std::array<bool, 32>& plainLeads();

const uint8_t* planeTable() {
  static const std::array<uint8_t, 0x10000> table = [] {
    std::array<uint8_t, 0x10000> t{};
    for (utf8proc_int32_t c = 0; c < 0x10000; ++c) {
      const utf8proc_property_t* property = utf8proc_get_property(c);
      uint8_t entry = static_cast<uint8_t>(std::min<std::size_t>(ownWidth(property), 2));
      switch (property->boundclass) {
        case UTF8PROC_BOUNDCLASS_OTHER: break;
        case UTF8PROC_BOUNDCLASS_EXTEND:
        case UTF8PROC_BOUNDCLASS_SPACINGMARK:
        case UTF8PROC_BOUNDCLASS_ZWJ:
          // What it adds to the cluster it joins.
          entry = static_cast<uint8_t>(JOINS |
                                       std::min<std::size_t>(joinedWidth(property), 2));
          break;
        default: entry |= NEEDS_RULES; break;
      }
      if (c == EMOJI_PRESENTATION || (c >= 0xD800 && c <= 0xDFFF)) entry |= NEEDS_RULES;
      t[static_cast<std::size_t>(c)] = entry;
    }
    return t;
  }();
  return table.data();
}

const std::array<bool, 32>& plainLeads() {
  static const std::array<bool, 32> leads = [] {
    const uint8_t* table = planeTable();
    std::array<bool, 32> plain{};
    for (unsigned k = 2; k < 32; ++k) {
      plain[k] = true;
      for (unsigned c = k << 6; c < ((k + 1) << 6); ++c)
        plain[k] = plain[k] && table[c] == 1;
    }
    return plain;
  }();
  return leads;
}

// Measures a text whose characters beyond ASCII are all of two or three
// bytes and each either a plain base or a mark joining one, as the whole
// rules would, from a table: the longest prefix that ends before a base and
// takes at most `columns` columns (all of it, when it fits), its width going
// to `width`. Nothing when the text holds anything else (the caller then
// walks its clusters).
// Without `Limited`, `columns` is taken as no limit at all.
template <bool Limited>
std::optional<std::size_t> quickPrefix(const char* p, std::size_t size,
                                       std::size_t columns, std::size_t& width) {
  std::size_t at = 0;
  // ASCII, eight bytes at a time, until the first byte past it.
  std::size_t asciiEnd = Limited ? std::min(size, columns) : size;
  while (at + 8 <= asciiEnd && (scan::load(p + at) & scan::HIGHS) == 0) at += 8;
  while (at < asciiEnd && static_cast<unsigned char>(p[at]) < 0x80) ++at;
  width = at;
  if (at == size) return size;
  const uint8_t* table = planeTable();
  const bool* plain = plainLeads().data();
  // Whether a joining code point would have no cluster to join (at the very
  // start, and after an ASCII control, which ends the cluster after it): the
  // whole rules measure such a one.
  bool alone = at == 0 || (static_cast<unsigned char>(p[at - 1]) < 0x20 ||
                           static_cast<unsigned char>(p[at - 1]) == 0x7F);
  while (at < size) {
    unsigned lead = static_cast<unsigned char>(p[at]);
    if (lead < 0x80) {
      if (Limited && width == columns) break;
      std::size_t from = at;
      // The ASCII between characters past it, eight bytes at a time.
      std::size_t end =
          !Limited || columns - width >= size - at ? size : at + (columns - width);
      while (at + 8 <= end && (scan::load(p + at) & scan::HIGHS) == 0) at += 8;
      while (at < end && static_cast<unsigned char>(p[at]) < 0x80) ++at;
      width += at - from;
      unsigned char before = static_cast<unsigned char>(p[at - 1]);
      alone = before < 0x20 || before == 0x7F;
      continue;
    }
    unsigned c;
    std::size_t bytes;
    unsigned second = at + 1 < size ? static_cast<unsigned char>(p[at + 1]) : 0;
    if (lead - 0xC0 < 32 && plain[lead - 0xC0] && (second & 0xC0) == 0x80) {
      if (Limited && width == columns) break;
      ++width;
      at += 2;
      alone = false;
      continue;
    }
    if (lead - 0xE1 <= 0xEC - 0xE1) {
      // A run of three-byte characters that can be neither overlong nor
      // surrogates (most of Chinese and Japanese), each measured alone.
      std::size_t from = at;
      while (at + 3 <= size && lead - 0xE1 <= 0xEC - 0xE1) {
        unsigned two = static_cast<unsigned char>(p[at + 1]);
        unsigned three = static_cast<unsigned char>(p[at + 2]);
        if (((two | three) & 0x40) != 0 || ((two & three) & 0x80) == 0) break;
        uint8_t entry =
            table[((lead & 0x0F) << 12) | ((two & 0x3F) << 6) | (three & 0x3F)];
        if ((entry & (NEEDS_RULES | JOINS)) != 0) break;
        if (Limited && width + entry > columns) return at;
        width += entry;
        at += 3;
        lead = at < size ? static_cast<unsigned char>(p[at]) : 0;
      }
      if (at != from) {
        alone = false;
        continue;
      }
    }
    if (lead - 0xC2 <= 0xDF - 0xC2 && (second & 0xC0) == 0x80) {
      c = ((lead & 0x1F) << 6) | (second & 0x3F);
      bytes = 2;
    } else if (lead - 0xE0 <= 0xEF - 0xE0 && (second & 0xC0) == 0x80 && at + 2 < size &&
               (static_cast<unsigned char>(p[at + 2]) & 0xC0) == 0x80) {
      c = ((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (p[at + 2] & 0x3F);
      if (c < 0x800) return std::nullopt;  // overlong: the rules report it
      bytes = 3;
    } else {
      return std::nullopt;
    }
    uint8_t entry = table[c];
    if ((entry & (NEEDS_RULES | JOINS)) != 0) {
      if ((entry & NEEDS_RULES) != 0 || alone) return std::nullopt;
      if (uint8_t adds = entry & ~JOINS) {
        // A joining code point with columns of its own: where room runs
        // out, its whole cluster would move; the cluster walk does that.
        if (Limited) return std::nullopt;
        width += adds;
      }
    } else {
      if (Limited && width + entry > columns) break;
      width += entry;
    }
    at += bytes;
    alone = false;
  }
  return at;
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
