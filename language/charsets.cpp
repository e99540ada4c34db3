/*
 * Finds the encoding a name stands for and converts between its bytes and code points. named()
 * points the Encoding at a charset table and turns that table round into a list sorted by code
 * point. encode() searches that list, while decodeByte() and toUtf8() index the table directly.
 * With no table set the Encoding is UTF-8, and toUtf8() copies bytes unchanged.
 */
#include "language/charsets.h"

#include <algorithm>

#include "toolkit/code_points.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// Whether `a` and `b` are the same name but for the case of ASCII letters.
bool sameName(std::string_view a, std::string_view b) {
  // Only `a` is raised to capitals, so `b` must already be written in them.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

bool Encoding::named(std::string_view name, Encoding& out) {
  name = trimView(name);
  // Starting afresh empties the reverse list, and leaves `out` as UTF-8 when no name matches.
  out = Encoding();
  if (sameName(name, "UTF-8") || sameName(name, "UTF8")) return true;
  for (std::size_t i = 0; i < EIGHT_BIT_CHARSET_COUNT; ++i) {
    const Charset& set = EIGHT_BIT_CHARSETS[i];
    bool match = false;
    // Unused entries are empty and would otherwise match an empty name.
    for (std::string_view known : set.names)
      match = match || (!known.empty() && sameName(name, known));
    if (!match) continue;
    out.charset_ = &set;
    for (std::size_t b = 0; b < set.high.size(); ++b) {
      if (set.high[b] == 0) continue;
      out.reverse_[out.reverseSize_++] = {set.high[b], static_cast<uint8_t>(0x80 + b)};
    }
    // Only the filled part is sorted: the zero pairs behind it would come to the front.
    std::sort(out.reverse_.begin(), out.reverse_.begin() + out.reverseSize_);
    return true;
  }
  return false;
}

std::string_view Encoding::name() const {
  return charset_ == nullptr ? std::string_view("UTF-8") : charset_->names[0];
}

bool Encoding::encode(int32_t value, std::string& out) const {
  if (value < 0) return false;
  if (charset_ == nullptr) {
    appendCodePoint(out, value);
    return true;
  }
  if (value < 0x80) {
    out.push_back(static_cast<char>(value));
    return true;
  }
  if (value > 0xFFFF) return false;
  auto end = reverse_.begin() + reverseSize_;
  // Byte 0 sorts before every stored byte, so the search lands on the first pair with this code
  // point.
  auto hit =
      std::lower_bound(reverse_.begin(), end,
                       std::pair<uint16_t, uint8_t>{static_cast<uint16_t>(value), 0});
  if (hit == end || hit->first != value) return false;
  out.push_back(static_cast<char>(hit->second));
  return true;
}

int32_t Encoding::decodeByte(unsigned char byte) const {
  if (charset_ == nullptr || byte < 0x80) return byte;
  return charset_->high[byte - 0x80];
}

void Encoding::toUtf8(std::string_view bytes, std::string& out) const {
  if (charset_ == nullptr) {
    out.append(bytes);
    return;
  }
  for (char c : bytes) {
    int32_t value = decodeByte(static_cast<unsigned char>(c));
    // A decoded 0 means no character, unless the byte itself is NUL, which is kept.
    if (value != 0 || c == 0) appendCodePoint(out, value);
  }
}

}  // namespace orvex
