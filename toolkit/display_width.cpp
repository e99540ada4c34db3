#include "toolkit/display_width.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>

#include "toolkit/byte_scan.h"

namespace orvex {
namespace {

constexpr utf8proc_int32_t EMOJI_PRESENTATION = 0xFE0F;

bool asciiByte(char c) { return static_cast<unsigned char>(c) < 0x80; }

std::size_t asciiRunEnd(const char* p, std::size_t from, std::size_t end) {
  return scan::findHighByte(p, from, end);
}

// One code point decoded from the front of p[0, size), size > 0: its value
// and length, or a negative value and a length of 1 for a byte that starts
// no valid UTF-8 sequence.
struct CodePoint {
  utf8proc_int32_t value;
  std::size_t bytes;
};

CodePoint decode(const char* p, std::size_t size) {
  utf8proc_int32_t value = -1;
  // No sequence is longer than 4 bytes; a shorter size is what tells a
  // sequence cut short by the end of the text.
  auto limit = static_cast<utf8proc_ssize_t>(std::min<std::size_t>(size, 4));
  utf8proc_ssize_t length =
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(p), limit, &value);
  if (length <= 0) return {-1, 1};
  return {value, static_cast<std::size_t>(length)};
}

// The width of a code point of its own: utf8proc's, except that format
// characters take none (utf8proc gives the soft hyphen one column).
std::size_t ownWidth(const utf8proc_property_t* property) {
  if (property->category == UTF8PROC_CATEGORY_CF) return 0;
  return property->charwidth;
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
    }
    previous = joined.value;
    next += joined.bytes;
  }
  const std::size_t bytes = next - at;
  if (asciiByte(p[at])) return {bytes, 1};
  std::size_t columns = ownWidth(base);
  if (columns == 1 && (flag || emojiPresentation)) columns = 2;
  return {bytes, columns};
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
  const char* p = text.data();
  const std::size_t size = text.size();
  std::size_t width = 0;
  std::size_t at = 0;
  CodePoint ahead{-1, 0};
  while (at < size) {
    std::size_t end = asciiRunEnd(p, at, size);
    if (end > at) {
      // One column for each ASCII byte; what joins the last one adds none.
      width += end - at;
      at = end == size ? end : end - 1 + columnsCluster(text, end - 1, ahead).bytes;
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
  const char* p = text.data();
  const std::size_t size = text.size();
  std::size_t used = 0;
  std::size_t at = 0;
  CodePoint ahead{-1, 0};
  while (at < size) {
    std::size_t end = asciiRunEnd(p, at, size);
    if (end > at) {
      std::size_t room = columns - used;
      if (end - at > room) {
        // The byte after the last one taken is ASCII, so each taken byte is
        // a whole cluster.
        at += room;
        used += room;
        break;
      }
      used += end - at;
      at = end == size ? end : end - 1 + columnsCluster(text, end - 1, ahead).bytes;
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
