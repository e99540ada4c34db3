#include "toolkit/code_points.h"

#include <utf8proc.h>

#include <algorithm>

namespace orvex {

CodePoint decodeCodePoint(const char* p, std::size_t size) {
  // The most common forms without a call: ASCII, and three bytes that can be
  // neither an overlong form nor a surrogate (lead byte 0xE1-0xEC, 0xEE or
  // 0xEF), as utf8proc decodes them.
  unsigned lead = size > 0 ? static_cast<unsigned char>(p[0]) : 0x80;
  if (lead < 0x80) return {static_cast<int32_t>(lead), 1};
  if (size >= 3 && lead - 0xE1 <= 0xEF - 0xE1 && lead != 0xED) {
    unsigned second = static_cast<unsigned char>(p[1]);
    unsigned third = static_cast<unsigned char>(p[2]);
    if ((second & 0xC0) == 0x80 && (third & 0xC0) == 0x80) {
      return {static_cast<int32_t>(((lead & 0x0F) << 12) | ((second & 0x3F) << 6) |
                                   (third & 0x3F)),
              3};
    }
  }
  utf8proc_int32_t value = -1;
  // No sequence is longer than 4 bytes; a shorter size is what tells a
  // sequence cut short by the end of the text.
  auto limit = static_cast<utf8proc_ssize_t>(std::min<std::size_t>(size, 4));
  utf8proc_ssize_t length =
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(p), limit, &value);
  if (length <= 0) return {-1, 1};
  return {value, static_cast<std::size_t>(length)};
}

void appendCodePoint(std::string& out, int32_t value) {
  if (value < 0) return;
  utf8proc_uint8_t bytes[4];
  utf8proc_ssize_t length = utf8proc_encode_char(value, bytes);
  out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

bool isLetter(int32_t value) {
  if (value < 0) return false;
  utf8proc_category_t category = utf8proc_category(value);
  return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool isMark(int32_t value) {
  if (value < 0) return false;
  utf8proc_category_t category = utf8proc_category(value);
  return category >= UTF8PROC_CATEGORY_MN && category <= UTF8PROC_CATEGORY_ME;
}

bool isUpperCase(int32_t value) {
  if (value < 0) return false;
  utf8proc_category_t category = utf8proc_category(value);
  return category == UTF8PROC_CATEGORY_LU || category == UTF8PROC_CATEGORY_LT;
}

int32_t toLowerCase(int32_t value) { return value < 0 ? value : utf8proc_tolower(value); }

}  // namespace orvex
