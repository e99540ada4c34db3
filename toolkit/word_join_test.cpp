#include "toolkit/word_join.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/random_text.h"

namespace orvex {
namespace {

// The words of `s` joined whole, and where its backslashes landed.
struct Joined {
  std::string text;
  std::vector<std::size_t> slashes;
};
template <typename Chunks>
Joined joinWhole(const std::string& s) {
  Joined joined{std::string(s.size() + scan::SLACK, '?'), {}};
  joined.text.resize(
      scan::joinWords<Chunks>(s.data(), s.size(), joined.text.data(),
                              [&](std::size_t i) { joined.slashes.push_back(i); }));
  return joined;
}

// Words joined by single spaces, and where the backslashes landed, against
// the plain loop; also for texts longer than a chunk with runs of blanks
// across chunk edges.
template <typename Chunks>
void checkJoinWords() {
  const char alphabet[] = {'a', ' ', '\t', '\\', 'b', ' ', ' '};
  for (std::size_t length = 0; length <= 70; ++length) {
    for (unsigned seed = 0; seed < 200; ++seed) {
      unsigned x = seed * 2654435761u + static_cast<unsigned>(length) * 40503u;
      std::string s = randomText(alphabet, length, x);
      std::string expected;
      std::vector<std::size_t> expectedSlashes;
      for (char c : s) {
        if (c == ' ' || c == '\t') {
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

TEST(WordJoin, JoinWordsAgreesWithThePlainLoop) {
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
    bool previousBlank = true;
    for (std::size_t start = 0; start < s.size();) {
      x = x * 1103515245u + 12345u;
      std::size_t size = std::min<std::size_t>((x >> 16) % 40, s.size() - start);
      std::string piece = s.substr(start, size) + std::string(scan::SLACK, 'z');
      std::size_t at = written;
      written += scan::joinWordsOn<Chunks>(
          piece.data(), size, pieces.data() + at, previousBlank, (x >> 8) % 2 == 0,
          [&](std::size_t i) { pieceSlashes.push_back(at + i); });
      start += size;
    }
    pieces.resize(written);
    if (!pieces.empty() && pieces.back() == ' ') pieces.pop_back();
    ASSERT_EQ(pieces, whole.text) << "<" << s << ">";
    ASSERT_EQ(pieceSlashes, whole.slashes) << "<" << s << ">";
  }
}

TEST(WordJoin, JoiningInPiecesIsJoiningTheWhole) {
  checkJoinInPieces<scan::FastChunks>();
  checkJoinInPieces<scan::PortableChunks>();
}

}  // namespace
}  // namespace orvex
