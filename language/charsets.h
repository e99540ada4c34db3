// The character sets hyphenation dictionaries are written in, named on their
// first line: UTF-8, or one of the 8-bit sets (ISO8859-1 to -16, KOI8-R,
// KOI8-U, the Windows code pages 1250 to 1252, TIS-620), each a table of
// our own (language/charset_tables.cpp, written by
// tools/make_charset_tables.py), so that no build needs iconv or a locale.
// Every 8-bit set here keeps ASCII as it is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

// An 8-bit character set: the code point of each byte from 0x80 on.
struct Charset {
  // Its name as dictionaries write it first, then other spellings; unused
  // entries empty.
  std::array<std::string_view, 4> names;
  // The code point of byte 0x80 + i; 0 where the set has no character.
  std::array<uint16_t, 128> high;
};

extern const Charset EIGHT_BIT_CHARSETS[];
extern const std::size_t EIGHT_BIT_CHARSET_COUNT;

// How a dictionary's bytes are read.
class Encoding {
 public:
  // The encoding a dictionary's first line names (blanks around it and
  // letter case do not matter; "UTF-8" and "UTF8" are UTF-8); false when
  // it names none of those known.
  static bool named(std::string_view name, Encoding& out);

  bool utf8() const { return charset_ == nullptr; }
  // The name as dictionaries write it ("UTF-8", "ISO8859-2", ...).
  std::string_view name() const;

  // Appends the bytes of the code point `value` in this encoding; false
  // (appending nothing) when it has no such character or `value` is no
  // code point.
  bool encode(int32_t value, std::string& out) const;
  // The code point of one byte of an 8-bit set (0 for a byte without
  // one); for UTF-8, the byte itself.
  int32_t decodeByte(unsigned char byte) const;
  // Appends `bytes` of this encoding as UTF-8 (a byte without a character
  // appends nothing).
  void toUtf8(std::string_view bytes, std::string& out) const;

 private:
  const Charset* charset_ = nullptr;  // null: UTF-8
  // Byte of each code point of the set above 0x7F, sorted by code point.
  std::array<std::pair<uint16_t, uint8_t>, 128> reverse_{};
  std::size_t reverseSize_ = 0;
};

}  // namespace orvex
