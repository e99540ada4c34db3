// How the break table (language/word_break_table.h) turns a word into the
// number its slot compares and the hash that finds the slot: inline, as
// every word of a hyphenated block is looked up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orvex::word_keys {

// The bytes of a word a slot holds.
constexpr std::size_t HEAD = 8;

// The eight bytes at p, and the four, as a number in their memory order.
inline uint64_t load64(const char* p) {
  uint64_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

inline uint64_t load32(const char* p) {
  uint32_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// The bytes of a word of at most eight, p[0, n), as one number, read
// without going past them: of two words of n bytes, the numbers are equal
// just when the words are. Four to eight bytes are read as two overlapping
// halves, fewer as their first, middle and last byte; every byte of the
// number is one of the word's or zero.
inline uint64_t shortHead(const char* p, std::size_t n) {
  if (n >= 4) return load32(p) << 32 | load32(p + n - 4);
  if (n == 0) return 0;
  return uint64_t{static_cast<unsigned char>(p[0])} << 16 |
         uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
         static_cast<unsigned char>(p[n - 1]);
}

// A hash with `value` mixed in.
inline uint64_t mixIn(uint64_t hash, uint64_t value) {
  hash = (hash ^ value) * 0xbf58476d1ce4e5b9u;
  return hash ^ (hash >> 31);
}

// The 32 bits of a hash that pick a slot.
inline uint32_t finish(uint64_t hash) {
  return static_cast<uint32_t>(hash * 0x94d049bb133111ebu >> 32);
}

// A hash of a word of at most eight bytes: its size and shortHead().
inline uint32_t shortHash(uint64_t head, std::size_t size) {
  return finish(mixIn(0x9e3779b97f4a7c15u ^ size, head));
}

// A hash of a word of more than eight bytes, p[0, n): eight bytes at a
// time, the last eight overlapping those before.
inline uint32_t longHash(const char* p, std::size_t n) {
  uint64_t hash = mixIn(0x9e3779b97f4a7c15u ^ n, load64(p));
  for (std::size_t at = HEAD; at + HEAD < n; at += HEAD)
    hash = mixIn(hash, load64(p + at));
  return finish(mixIn(hash, load64(p + n - HEAD)));
}

// Whether a shortHead() holds a hard hyphen.
inline bool headHasHyphen(uint64_t head) {
  constexpr uint64_t LOW7 = 0x7F7F7F7F7F7F7F7Fu;
  uint64_t x = head ^ 0x2D2D2D2D2D2D2D2Du;  // a zero byte for each '-'
  // The top bit of each byte that is not zero, exactly.
  uint64_t nonZero = ((x & LOW7) + LOW7) | x;
  return (nonZero & ~LOW7) != ~LOW7;
}

}  // namespace orvex::word_keys
