// Fast scans over byte strings, many bytes at a time, for the loops that
// run once per character of a document (line splitting, line filling).
// Each answers exactly what the plain loop in its comment would.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace orvex::scan {

constexpr uint64_t ONES = 0x0101010101010101ULL;
constexpr uint64_t HIGHS = 0x8080808080808080ULL;
constexpr uint64_t LOWS = 0x7F7F7F7F7F7F7F7FULL;

inline uint64_t load(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  // Byte 0 of the string must be the lowest byte of the value.
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

// The high bit of every byte of `v` that equals `c`, and no other bit.
inline uint64_t equalBytes(uint64_t v, unsigned char c) {
  uint64_t x = v ^ (ONES * c);
  return ~(((x & LOWS) + LOWS) | x | LOWS);
}

inline std::size_t firstByte(uint64_t mask) {
  return static_cast<std::size_t>(std::countr_zero(mask)) / 8;
}

// One bit for each of the eight bytes of a mask of high bits: bit j for
// byte j.
inline unsigned byteBits(uint64_t highs) {
  return static_cast<unsigned>(((highs >> 7) * 0x0102040810204080ULL) >> 56);
}

// The first i >= from, below end, with p[i] == c; end if none.
inline std::size_t findByte(const char* p, std::size_t from, std::size_t end, char c) {
#ifdef __SSE2__
  // Sixteen bytes at a time where it can (a long word of Chinese or
  // Japanese is searched for its end).
  const __m128i wanted = _mm_set1_epi8(c);
  while (from + 16 <= end) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
    if (mask != 0) return from + static_cast<std::size_t>(std::countr_zero(mask));
    from += 16;
  }
#endif
  unsigned char u = static_cast<unsigned char>(c);
  while (from + 8 <= end) {
    uint64_t mask = equalBytes(load(p + from), u);
    if (mask != 0) return from + firstByte(mask);
    from += 8;
  }
  while (from < end && p[from] != c) ++from;
  return from;
}

// How long p[0, size) is without the blanks (spaces and tabs) at its end:
//   while (size > 0 && (p[size - 1] == ' ' || p[size - 1] == '\t')) --size;
// Laid-out lines end in the many spaces that pad them: eight bytes at a
// time, always inlined, as it runs once for every line written.
[[gnu::always_inline]] inline std::size_t lengthWithoutTrailingBlanks(const char* p,
                                                                      std::size_t size) {
  constexpr uint64_t SPACES = ONES * ' ';
  while (size >= 8) {
    uint64_t other = load(p + size - 8) ^ SPACES;
    if (other != 0) {
      // The last byte is the highest: its leading zero bytes are spaces.
      size -= static_cast<std::size_t>(std::countl_zero(other)) / 8;
      break;
    }
    size -= 8;
  }
  while (size > 0 && (p[size - 1] == ' ' || p[size - 1] == '\t')) --size;
  return size;
}

// Which of CHUNK bytes at p are spaces, tabs, backslashes or a given byte,
// one bit for each byte. Eight bytes at a time in plain integer arithmetic.
struct PortableChunks {
  static constexpr std::size_t CHUNK = 8;
  // Bit j set: p[j] == c.
  static unsigned equal(const char* p, char c) {
    return byteBits(equalBytes(load(p), static_cast<unsigned char>(c)));
  }
  // Bit j of `spaces`: p[j] is a space; of `others`: a tab or a backslash.
  static void spacesAndOthers(const char* p, unsigned& spaces, unsigned& others) {
    uint64_t v = load(p);
    spaces = byteBits(equalBytes(v, ' '));
    others = byteBits(equalBytes(v, '\t') | equalBytes(v, '\\'));
  }
  // Bit j of each: p[j] is a space, a tab, a backslash.
  static void sort(const char* p, unsigned& spaces, unsigned& tabs, unsigned& slashes) {
    uint64_t v = load(p);
    spaces = byteBits(equalBytes(v, ' '));
    tabs = byteBits(equalBytes(v, '\t'));
    slashes = byteBits(equalBytes(v, '\\'));
  }
};

#ifdef __SSE2__
// The same, sixteen bytes at a time with the SSE2 instructions every x86-64
// processor has.
struct Sse2Chunks {
  static constexpr std::size_t CHUNK = 16;
  static unsigned equal(const char* p, char c) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
  }
  static void spacesAndOthers(const char* p, unsigned& spaces, unsigned& others) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    spaces =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
    others = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')))));
  }
  static void sort(const char* p, unsigned& spaces, unsigned& tabs, unsigned& slashes) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    spaces =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
    tabs =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
    slashes =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
  }
};
using FastChunks = Sse2Chunks;
#else
using FastChunks = PortableChunks;
#endif

// The first i >= from, below end, whose byte p[i] is not ASCII (its high
// bit set); end if none. Sixty-four bytes at a time where it can.
inline std::size_t findHighByte(const char* p, std::size_t from, std::size_t end) {
#ifdef __SSE2__
  while (from + 64 <= end) {
    auto at = [&](std::size_t k) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from + k));
    };
    __m128i any = _mm_or_si128(_mm_or_si128(at(0), at(16)), _mm_or_si128(at(32), at(48)));
    if (_mm_movemask_epi8(any) != 0) break;
    from += 64;
  }
#endif
  while (from + 8 <= end) {
    uint64_t highs = load(p + from) & HIGHS;
    if (highs != 0) return from + firstByte(highs);
    from += 8;
  }
  while (from < end && static_cast<unsigned char>(p[from]) < 0x80) ++from;
  return from;
}

// How many bytes copyShort may read past the end of what it copies, and
// write past the end of where it copies to.
constexpr std::size_t SLACK = 16;

// Copies n bytes like memcpy, but copies short runs in fixed blocks of
// SLACK bytes, which need no call: `from` must have SLACK readable bytes
// past its n, and `to` SLACK writable bytes past its n.
inline void copyShort(char* to, const char* from, std::size_t n) {
  if (n <= 8 * SLACK) {
    std::size_t k = 0;
    do {
      std::memcpy(to + k, from + k, SLACK);
      k += SLACK;
    } while (k < n);
  } else {
    // No object is larger than this; saying so spares the compiler a
    // warning about lengths that cannot occur.
    if (n > static_cast<std::size_t>(PTRDIFF_MAX)) __builtin_unreachable();
    std::memcpy(to, from, n);
  }
}

// Calls found(i) for every i in [from, end) with p[i] == c, in order. Reads
// up to CHUNK - 1 bytes past `end`. Always inlined: it runs once per line
// of a document, and `found` then keeps its state in registers.
template <typename Chunks = FastChunks, typename Found>
[[gnu::always_inline]] inline void forEachByte(const char* p, std::size_t from,
                                               std::size_t end, char c, Found found) {
  constexpr std::size_t CHUNK = Chunks::CHUNK;
  auto each = [&found](std::size_t base, uint64_t mask) {
    for (; mask != 0; mask &= mask - 1) {
      found(base + static_cast<std::size_t>(std::countr_zero(mask)));
    }
  };
  std::size_t base = from;
  // Sixty-four bytes at a time into one mask, then a chunk at a time.
  for (; base + 64 <= end; base += 64) {
    uint64_t mask = 0;
    for (std::size_t k = 0; k < 64; k += CHUNK) {
      mask |= static_cast<uint64_t>(Chunks::equal(p + base + k, c)) << k;
    }
    each(base, mask);
  }
  for (; base + CHUNK <= end; base += CHUNK) each(base, Chunks::equal(p + base, c));
  if (base < end) each(base, Chunks::equal(p + base, c) & ((1u << (end - base)) - 1));
}

// Sets bit i % 64 of masks[i / 64] when p[from + i] == c, for every i below
// end - from, and clears the others; returns how many masks it wrote.
// Reads up to CHUNK - 1 bytes past `end`.
template <typename Chunks = FastChunks>
[[gnu::always_inline]] inline std::size_t byteMasks(const char* p, std::size_t from,
                                                    std::size_t end, char c,
                                                    uint64_t* masks) {
  constexpr std::size_t CHUNK = Chunks::CHUNK;
  const char* q = p + from;
  std::size_t n = end - from;
  std::size_t written = 0;
  std::size_t k = 0;
  for (; k + 64 <= n; k += 64) {
    uint64_t mask = 0;
    for (std::size_t j = 0; j < 64; j += CHUNK) {
      mask |= static_cast<uint64_t>(Chunks::equal(q + k + j, c)) << j;
    }
    masks[written++] = mask;
  }
  if (k < n) {
    uint64_t mask = 0;
    for (std::size_t j = 0; k + j < n; j += CHUNK) {
      mask |= static_cast<uint64_t>(Chunks::equal(q + k + j, c)) << j;
    }
    masks[written++] = mask & ((uint64_t{1} << (n - k)) - 1);
  }
  return written;
}

// The number of bits set in x.
inline unsigned countBits(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ULL);
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<unsigned>((x * ONES) >> 56);
}

}  // namespace orvex::scan
