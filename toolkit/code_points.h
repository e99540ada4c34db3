// Text as code points: decoding UTF-8 leniently (a byte that starts no
// valid sequence is a code point of its own, so nothing is ever lost),
// encoding, and the few Unicode properties the program asks about, all
// from utf8proc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

// One code point at the front of p[0, size), size > 0: its value and length
// in bytes; a negative value and a length of 1 for a byte that starts no
// valid UTF-8 sequence (a lone continuation, an overlong form, a surrogate,
// a sequence cut short).
struct CodePoint {
  int32_t value;
  std::size_t bytes;
};
CodePoint decodeCodePoint(const char* p, std::size_t size);

// Appends the UTF-8 form of `value`; a negative value (an undecodable
// byte, as decodeCodePoint gives it) appends nothing.
void appendCodePoint(std::string& out, int32_t value);

// Whether `value` is a letter (a Unicode category L*).
bool isLetter(int32_t value);
// Whether `value` is a mark (a Unicode category M*: combining accents, the
// vowel signs of Indic scripts).
bool isMark(int32_t value);
// Whether `value` is an upper-case or title-case letter.
bool isUpperCase(int32_t value);
// The lower-case form of `value` (itself when it has none).
int32_t toLowerCase(int32_t value);

}  // namespace orvex
