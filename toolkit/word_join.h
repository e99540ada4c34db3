// Joining the words of a text by single spaces: every run of blanks (spaces
// and tabs) between two words becomes one space. The layout fills lines
// from text joined this way, and the reader joins a block's lines as they
// arrive; where the text already has single spaces, it is copied a chunk at a
// time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "toolkit/byte_scan.h"

namespace orvex::scan {

namespace detail {

// joinWordsOn() in steps: one byte, one chunk that needs a look at each of
// its blanks, one chunk, 64 bytes, the last bytes.
template <typename Chunks, typename Slash>
class WordJoiner {
 public:
  static constexpr std::size_t CHUNK = Chunks::CHUNK;
  static constexpr unsigned ALL = (1u << CHUNK) - 1;

  WordJoiner(const char* p, char* to, bool& previousBlank, Slash& slash)
      : p_(p), to_(to), previousBlank_(previousBlank), slash_(slash) {}

  std::size_t run(std::size_t size, bool readablePast) {
    std::size_t base = 0;
    // Sixty-four bytes at a time while the words have single spaces between
    // them, as they mostly have: the bytes as they are.
    for (; base + 64 <= size; base += 64) sixtyFour(base);
    for (; base + CHUNK <= size; base += CHUNK) chunk(base);
    if (readablePast && base < size && lastChunk(base, size - base)) base = size;
    for (; base < size; ++base) byte(p_[base]);
    return written_;
  }

 private:
  // Whether the chunk with these spaces and other bytes to look at
  // (tabs, backslashes) is copied as it is: its spaces each follow a word.
  bool plain(unsigned spaces, unsigned others, unsigned valid) const {
    return ((others & valid) |
            (spaces & (((spaces << 1) | (previousBlank_ ? 1u : 0u)) & valid))) == 0;
  }
  void copied(std::size_t base, std::size_t length, unsigned spaces) {
    std::memcpy(to_ + written_, p_ + base, length);
    written_ += length;
    previousBlank_ = ((spaces >> (length - 1)) & 1u) != 0;
  }

  void byte(char c) {
    if (c == ' ' || c == '\t') {
      if (!previousBlank_) to_[written_++] = ' ';
      previousBlank_ = true;
      return;
    }
    if (c == '\\') slash_(written_);
    to_[written_++] = c;
    previousBlank_ = false;
  }

  void sixtyFour(std::size_t base) {
    uint64_t spaces = 0;
    uint64_t others = 0;
    for (std::size_t k = 0; k < 64; k += CHUNK) {
      unsigned s, o;
      Chunks::spacesAndOthers(p_ + base + k, s, o);
      spaces |= static_cast<uint64_t>(s) << k;
      others |= static_cast<uint64_t>(o) << k;
    }
    if ((others | (spaces & ((spaces << 1) | (previousBlank_ ? 1u : 0u)))) == 0) {
      std::memcpy(to_ + written_, p_ + base, 64);
      written_ += 64;
      previousBlank_ = (spaces >> 63) != 0;
      return;
    }
    for (std::size_t k = 0; k < 64; k += CHUNK) chunk(base + k);
  }

  void chunk(std::size_t base) {
    unsigned s, o;
    Chunks::spacesAndOthers(p_ + base, s, o);
    if (plain(s, o, ALL)) {
      copied(base, CHUNK, s);
    } else {
      unusual(base);
    }
  }

  // The last `rest` bytes, fewer than a chunk, taken as a chunk when they
  // can be copied as they are; whether they were.
  bool lastChunk(std::size_t base, std::size_t rest) {
    unsigned valid = (1u << rest) - 1;
    unsigned s, o;
    Chunks::spacesAndOthers(p_ + base, s, o);
    s &= valid;
    if (!plain(s, o, valid)) return false;
    std::memcpy(to_ + written_, p_ + base, CHUNK);
    written_ += rest;
    previousBlank_ = ((s >> (rest - 1)) & 1u) != 0;
    return true;
  }

  // A chunk that holds a tab or a backslash, or a space that starts the
  // text or follows another blank.
  void unusual(std::size_t base) {
    unsigned spaces, tabs, slashes;
    Chunks::sort(p_ + base, spaces, tabs, slashes);
    unsigned blanks = spaces | tabs;
    unsigned drop = blanks & (((blanks << 1) | (previousBlank_ ? 1u : 0u)) & ALL);
    if (slashes != 0 && (tabs != 0 || drop != 0)) {
      for (std::size_t j = 0; j < CHUNK; ++j) byte(p_[base + j]);
      return;
    }
    previousBlank_ = (blanks >> (CHUNK - 1)) != 0;
    if (slashes != 0) {
      std::memcpy(to_ + written_, p_ + base, CHUNK);
      for (; slashes != 0; slashes &= slashes - 1) {
        slash_(written_ + static_cast<std::size_t>(std::countr_zero(slashes)));
      }
      written_ += CHUNK;
      return;
    }
    // The chunk with its tabs as spaces, copied around the blanks that
    // follow a blank.
    char chunk[CHUNK + SLACK];
    std::memcpy(chunk, p_ + base, CHUNK);
    for (; tabs != 0; tabs &= tabs - 1) chunk[std::countr_zero(tabs)] = ' ';
    std::size_t from = 0;
    for (; drop != 0; drop &= drop - 1) {
      std::size_t j = static_cast<std::size_t>(std::countr_zero(drop));
      copyShort(to_ + written_, chunk + from, j - from);
      written_ += j - from;
      from = j + 1;
    }
    copyShort(to_ + written_, chunk + from, CHUNK - from);
    written_ += CHUNK - from;
  }

  const char* p_;
  char* to_;
  bool& previousBlank_;
  Slash& slash_;
  std::size_t written_ = 0;
};

}  // namespace detail

// Writes the runs of bytes of p[0, size) that are neither spaces nor tabs to
// `to`, in order, each followed by one space where a blank follows it, and
// returns how many bytes it wrote (at most `size`); calls slash(i) for
// every backslash, i being its position in what was written. A text given
// in pieces is joined piece by piece: `previousBlank` tells whether what
// came before ended with a blank (or nothing came before), and is updated.
// `to` must have room for `size` bytes and SLACK more; when `readablePast`,
// SLACK readable bytes follow p[size], and the last bytes are taken as a
// chunk too. Where the text already has single spaces between its words,
// it is copied a chunk at a time.
template <typename Chunks = FastChunks, typename Slash>
std::size_t joinWordsOn(const char* p, std::size_t size, char* to, bool& previousBlank,
                        bool readablePast, Slash slash) {
  return detail::WordJoiner<Chunks, Slash>(p, to, previousBlank, slash)
      .run(size, readablePast);
}

// The words of p[0, size) joined by single spaces, without a blank at
// either end, written to `to`; otherwise as joinWordsOn.
template <typename Chunks = FastChunks, typename Slash>
std::size_t joinWords(const char* p, std::size_t size, char* to, Slash slash) {
  bool previousBlank = true;
  std::size_t written = joinWordsOn<Chunks>(p, size, to, previousBlank, false, slash);
  if (written > 0 && to[written - 1] == ' ') --written;
  return written;
}

}  // namespace orvex::scan
