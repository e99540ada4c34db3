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
  constexpr std::size_t CHUNK = Chunks::CHUNK;
  constexpr unsigned ALL = (1u << CHUNK) - 1;
  std::size_t written = 0;
  auto byte = [&](char c) {
    if (c == ' ' || c == '\t') {
      if (!previousBlank) to[written++] = ' ';
      previousBlank = true;
      return;
    }
    if (c == '\\') slash(written);
    to[written++] = c;
    previousBlank = false;
  };
  // A chunk that holds a tab or a backslash, or a space that starts the
  // text or follows another blank.
  auto unusual = [&](std::size_t base) {
    unsigned spaces, tabs, slashes;
    Chunks::sort(p + base, spaces, tabs, slashes);
    unsigned blanks = spaces | tabs;
    unsigned drop = blanks & (((blanks << 1) | (previousBlank ? 1u : 0u)) & ALL);
    if (slashes != 0 && (tabs != 0 || drop != 0)) {
      for (std::size_t j = 0; j < CHUNK; ++j) byte(p[base + j]);
      return;
    }
    previousBlank = (blanks >> (CHUNK - 1)) != 0;
    if (slashes != 0) {
      std::memcpy(to + written, p + base, CHUNK);
      for (; slashes != 0; slashes &= slashes - 1) {
        slash(written + static_cast<std::size_t>(std::countr_zero(slashes)));
      }
      written += CHUNK;
      return;
    }
    // The chunk with its tabs as spaces, copied around the blanks that
    // follow a blank.
    char chunk[CHUNK + SLACK];
    std::memcpy(chunk, p + base, CHUNK);
    for (; tabs != 0; tabs &= tabs - 1) chunk[std::countr_zero(tabs)] = ' ';
    std::size_t from = 0;
    for (; drop != 0; drop &= drop - 1) {
      std::size_t j = static_cast<std::size_t>(std::countr_zero(drop));
      copyShort(to + written, chunk + from, j - from);
      written += j - from;
      from = j + 1;
    }
    copyShort(to + written, chunk + from, CHUNK - from);
    written += CHUNK - from;
  };
  std::size_t base = 0;
  // Sixty-four bytes at a time while the words have single spaces between
  // them, as they mostly have: the bytes as they are.
  for (; base + 64 <= size; base += 64) {
    uint64_t spaces = 0;
    uint64_t others = 0;
    for (std::size_t k = 0; k < 64; k += CHUNK) {
      unsigned s, o;
      Chunks::spacesAndOthers(p + base + k, s, o);
      spaces |= static_cast<uint64_t>(s) << k;
      others |= static_cast<uint64_t>(o) << k;
    }
    if ((others | (spaces & ((spaces << 1) | (previousBlank ? 1u : 0u)))) == 0) {
      std::memcpy(to + written, p + base, 64);
      written += 64;
      previousBlank = (spaces >> 63) != 0;
      continue;
    }
    for (std::size_t k = 0; k < 64; k += CHUNK) {
      unsigned s, o;
      Chunks::spacesAndOthers(p + base + k, s, o);
      if ((o | (s & (((s << 1) | (previousBlank ? 1u : 0u)) & ALL))) == 0) {
        std::memcpy(to + written, p + base + k, CHUNK);
        written += CHUNK;
        previousBlank = (s >> (CHUNK - 1)) != 0;
      } else {
        unusual(base + k);
      }
    }
  }
  for (; base + CHUNK <= size; base += CHUNK) {
    unsigned s, o;
    Chunks::spacesAndOthers(p + base, s, o);
    if ((o | (s & (((s << 1) | (previousBlank ? 1u : 0u)) & ALL))) == 0) {
      std::memcpy(to + written, p + base, CHUNK);
      written += CHUNK;
      previousBlank = (s >> (CHUNK - 1)) != 0;
    } else {
      unusual(base);
    }
  }
  if (readablePast && base < size) {
    std::size_t rest = size - base;
    unsigned valid = (1u << rest) - 1;
    unsigned s, o;
    Chunks::spacesAndOthers(p + base, s, o);
    s &= valid;
    if (((o & valid) | (s & (((s << 1) | (previousBlank ? 1u : 0u)) & valid))) == 0) {
      std::memcpy(to + written, p + base, CHUNK);
      written += rest;
      previousBlank = ((s >> (rest - 1)) & 1u) != 0;
      base = size;
    }
  }
  for (; base < size; ++base) byte(p[base]);
  return written;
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
