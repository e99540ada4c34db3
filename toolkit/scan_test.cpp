/*
 * Holds the fast scanning routines against plain loops that do the same work one byte at a time.
 * Texts come from a small generator with fixed seeds, so a failure repeats on the next run. The
 * chunked routines are templates and run with both FastChunks and PortableChunks, which ties the
 * two to the same results. Lengths and start positions are varied so that matches and runs of
 * blanks fall at many offsets within a chunk.
 */
#include "toolkit/scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvex {
namespace {

// `length` bytes drawn from `alphabet`, stepping the generator `x`.
template <std::size_t N>
std::string randomText(const char (&alphabet)[N], std::size_t length, unsigned& x) {
  std::string s;
  for (std::size_t i = 0; i < length; ++i) {
    x = x * 1103515245u + 12345u;
    // The alphabets are brace lists, not string literals, so N counts no closing NUL. The
    // generator's low bits repeat quickly, hence the shift.
    s.push_back(alphabet[(x >> 16) % N]);
  }
  return s;
}

// The words of `s` joined whole, and where its backslashes landed.
struct Joined {
  std::string text;
  std::vector<std::size_t> slashes;
};
template <typename Chunks>
Joined joinWhole(const std::string& s) {
  // The joined text is never longer than s, as a run of blanks shrinks to one space at most; SLACK
  // adds room past that, and the resize cuts the buffer to the length returned.
  Joined joined{std::string(s.size() + scan::SLACK, '?'), {}};
  joined.text.resize(scan::joinWords<Chunks>(
      s.data(), s.size(), joined.text.data(),
      [&](std::size_t i) { joined.slashes.push_back(i); }));
  return joined;
}

// Every position of every short string over a small alphabet against the
// plain loops.
TEST(Scan, FindByteAgreesWithThePlainLoop) {
  // Includes a NUL and bytes with the high bit set, which must neither end the search nor count as
  // a match.
  const char alphabet[] = {'a', ' ', '\t', '\\', '\x80', '\xff', '\0', '!'};
  for (std::size_t length = 0; length <= 19; ++length) {
    for (unsigned seed = 0; seed < 200; ++seed) {
      unsigned x = seed * 2654435761u + static_cast<unsigned>(length);
      std::string s = randomText(alphabet, length, x);
      for (std::size_t from = 0; from <= length; ++from) {
        // Without a backslash this stops at length, so findByte must return its end for "not
        // found". With from equal to length the range is empty.
        std::size_t slash = from;
        while (slash < length && s[slash] != '\\') ++slash;
        ASSERT_EQ(scan::findByte(s.data(), from, length, '\\'), slash) << s << " " << from;
      }
    }
  }
}

// Words joined by single spaces, and where the backslashes landed, against
// the plain loop; also for texts longer than a chunk with runs of blanks
// across chunk edges.
template <typename Chunks>
void checkJoinWords() {
  // Four of the seven entries are blanks, which makes long runs common.
  const char alphabet[] = {'a', ' ', '\t', '\\', 'b', ' ', ' '};
  for (std::size_t length = 0; length <= 70; ++length) {
    for (unsigned seed = 0; seed < 200; ++seed) {
      unsigned x = seed * 2654435761u + static_cast<unsigned>(length) * 40503u;
      std::string s = randomText(alphabet, length, x);
      std::string expected;
      std::vector<std::size_t> expectedSlashes;
      for (char c : s) {
        if (c == ' ' || c == '\t') {
          // Blanks at the start write nothing and later runs write one space. A blank, "a", a tab
          // and a backslash give "a \", with the backslash at offset 2 of the output, not 3 as in
          // the input.
          if (!expected.empty() && expected.back() != ' ') expected.push_back(' ');
          continue;
        }
        if (c == '\\') expectedSlashes.push_back(expected.size());
        expected.push_back(c);
      }
      if (!expected.empty() && expected.back() == ' ') expected.pop_back();
      Joined joined = joinWhole<Chunks>(s);
      ASSERT_EQ(joined.text, expected) << "<" << s << ">";
      ASSERT_EQ(joined.slashes, expectedSlashes) << "<" << s << ">";
    }
  }
}

TEST(Scan, JoinWordsAgreesWithThePlainLoop) {
  checkJoinWords<scan::FastChunks>();
  checkJoinWords<scan::PortableChunks>();
}

// A text joined piece by piece, the pieces cut anywhere and followed by
// readable bytes or not, is the text joined whole (up to a last space).
template <typename Chunks>
void checkJoinInPieces() {
  const char alphabet[] = {'a', ' ', '\t', '\\', 'b', ' ', 'c'};
  unsigned x = 5;
  for (int round = 0; round < 3000; ++round) {
    std::string s = randomText(alphabet, static_cast<std::size_t>(round % 150), x);
    Joined whole = joinWhole<Chunks>(s);
    std::string pieces(s.size() + scan::SLACK, '?');
    std::vector<std::size_t> pieceSlashes;
    std::size_t written = 0;
    // Starts true so that blanks at the head of the text are dropped, as joining the whole does.
    bool previousBlank = true;
    for (std::size_t start = 0; start < s.size();) {
      x = x * 1103515245u + 12345u;
      // The size can be 0, so empty pieces are tried too.
      std::size_t size = std::min<std::size_t>((x >> 16) % 40, s.size() - start);
      // The bytes after the piece are letters that the alphabet lacks, so any that were taken for
      // text would show up in the result.
      std::string piece = s.substr(start, size) + std::string(scan::SLACK, 'z');
      std::size_t at = written;
      // The callback's offsets count from the start of this piece's output, so at, saved before
      // written grows, turns them into offsets in the whole.
      written += scan::joinWordsOn<Chunks>(
          piece.data(), size, pieces.data() + at, previousBlank, (x >> 8) % 2 == 0,
          [&](std::size_t i) { pieceSlashes.push_back(at + i); });
      start += size;
    }
    pieces.resize(written);
    // A piece cannot tell whether more words follow, so a final space may remain; the whole join
    // drops it.
    if (!pieces.empty() && pieces.back() == ' ') pieces.pop_back();
    ASSERT_EQ(pieces, whole.text) << "<" << s << ">";
    ASSERT_EQ(pieceSlashes, whole.slashes) << "<" << s << ">";
  }
}

TEST(Scan, JoiningInPiecesIsJoiningTheWhole) {
  checkJoinInPieces<scan::FastChunks>();
  checkJoinInPieces<scan::PortableChunks>();
}

template <typename Chunks>
void checkForEachByte() {
  const char alphabet[] = {' ', 'w', 'w'};
  unsigned x = 7;
  std::string s = randomText(alphabet, 100, x);
  // These bytes equal the one searched for, so a hit reported beyond the end would fail the
  // comparison.
  s.append(16, ' ');  // readable past every end
  for (std::size_t from = 0; from <= 100; ++from) {
    for (std::size_t end = from; end <= 100; ++end) {
      std::vector<std::size_t> expected, actual;
      for (std::size_t i = from; i < end; ++i) {
        if (s[i] == ' ') expected.push_back(i);
      }
      scan::forEachByte<Chunks>(s.data(), from, end, ' ',
                                [&](std::size_t i) { actual.push_back(i); });
      ASSERT_EQ(actual, expected) << from << " " << end;
    }
  }
}

TEST(Scan, ForEachByteAgreesWithThePlainLoop) {
  checkForEachByte<scan::FastChunks>();
  checkForEachByte<scan::PortableChunks>();
}

TEST(Scan, CountBits) {
  EXPECT_EQ(scan::countBits(0), 0u);
  EXPECT_EQ(scan::countBits(~uint64_t{0}), 64u);
  // The highest and the lowest bit together.
  EXPECT_EQ(scan::countBits(uint64_t{1} << 63 | 1), 2u);
  // Steps through 1000 values; the multiplication wraps modulo 2^64, which is defined for unsigned
  // types.
  for (uint64_t x = 1, k = 0; k < 1000;
       ++k, x = x * 6364136223846793005ULL + 1442695040888963407ULL) {
    unsigned expected = 0;
    for (uint64_t y = x; y != 0; y >>= 1) expected += static_cast<unsigned>(y & 1);
    ASSERT_EQ(scan::countBits(x), expected) << x;
  }
}

TEST(Scan, CopyShortCopiesExactlyWhatWasAsked) {
  std::string from(300, 'x');
  // Neighbouring bytes differ, so a copy shifted by one shows.
  for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<char>('a' + i % 26);
  for (std::size_t n = 0; n <= 200; ++n) {
    // copyShort may write into the SLACK bytes after n, so only the first n are compared.
    std::string to(n + scan::SLACK, '.');
    scan::copyShort(to.data(), from.data(), n);
    ASSERT_EQ(to.substr(0, n), from.substr(0, n)) << n;
  }
}
}  // namespace
}  // namespace orvex
