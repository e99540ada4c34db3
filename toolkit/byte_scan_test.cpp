/*
 * Checks the fast scans against plain loops written out here, on seeded strings, so a failure can
 * be repeated. Lengths and starting points are swept so that the wide steps, the narrower ones and
 * the leftover tail all get used.
 */
#include "toolkit/byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/random_text.h"

namespace orvex {
namespace {

// Every position of every short string over a small alphabet against the
// plain loops.
TEST(ByteScan, FindByteAgreesWithThePlainLoop) {
  // Bytes with the high bit set and a NUL are included because equalBytes works by carries inside
  // a word, where such values could disturb a match.
  const char alphabet[] = {'a', ' ', '\t', '\\', '\x80', '\xff', '\0', '!'};
  // With SSE2, length 19 from 0 takes one block of sixteen and three single bytes; from 8 it takes
  // one word of eight and three single bytes.
  for (std::size_t length = 0; length <= 19; ++length) {
    for (unsigned seed = 0; seed < 200; ++seed) {
      unsigned x = seed * 2654435761u + static_cast<unsigned>(length);
      std::string s = randomText(alphabet, length, x);
      for (std::size_t from = 0; from <= length; ++from) {
        std::size_t slash = from;
        while (slash < length && s[slash] != '\\') ++slash;
        ASSERT_EQ(scan::findByte(s.data(), from, length, '\\'), slash)
            << s << " " << from;
      }
    }
  }
}

TEST(ByteScan, LengthWithoutTrailingBlanksAgreesWithThePlainLoop) {
  // Spaces are repeated to make long blank endings likelier; a tab stops the eight-byte steps,
  // which skip only spaces, and leaves the rest to the byte loop.
  const char alphabet[] = {' ', ' ', ' ', '\t', 'a', '\0'};
  for (std::size_t length = 0; length <= 27; ++length) {
    for (unsigned seed = 0; seed < 300; ++seed) {
      unsigned x = seed * 2654435761u + static_cast<unsigned>(length);
      std::string s = randomText(alphabet, length, x);
      std::size_t end = length;
      while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
      ASSERT_EQ(scan::lengthWithoutTrailingBlanks(s.data(), length), end) << s;
    }
  }
}

template <typename Chunks>
void checkForEachByte() {
  const char alphabet[] = {' ', 'w', 'w'};
  unsigned x = 7;
  std::string s = randomText(alphabet, 100, x);
  s.append(16, ' ');  // readable past every end
  for (std::size_t from = 0; from <= 100; ++from) {
    for (std::size_t end = from; end <= 100; ++end) {
      std::vector<std::size_t> expected, actual;
      for (std::size_t i = from; i < end; ++i) {
        if (s[i] == ' ') expected.push_back(i);
      }
      // The padding after 100 consists of matches, so a tail mask that let bytes past `end`
      // through would report extra positions.
      scan::forEachByte<Chunks>(s.data(), from, end, ' ',
                                [&](std::size_t i) { actual.push_back(i); });
      ASSERT_EQ(actual, expected) << from << " " << end;
    }
  }
}

TEST(ByteScan, ForEachByteAgreesWithThePlainLoop) {
  checkForEachByte<scan::FastChunks>();
  checkForEachByte<scan::PortableChunks>();
}

TEST(ByteScan, CountBits) {
  EXPECT_EQ(scan::countBits(0), 0u);
  EXPECT_EQ(scan::countBits(~uint64_t{0}), 64u);
  EXPECT_EQ(scan::countBits(uint64_t{1} << 63 | 1), 2u);
  for (uint64_t x = 1, k = 0; k < 1000;
       ++k, x = x * 6364136223846793005ULL + 1442695040888963407ULL) {
    unsigned expected = 0;
    for (uint64_t y = x; y != 0; y >>= 1) expected += static_cast<unsigned>(y & 1);
    ASSERT_EQ(scan::countBits(x), expected) << x;
  }
}

TEST(ByteScan, CopyShortCopiesExactlyWhatWasAsked) {
  std::string from(300, 'x');
  for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<char>('a' + i % 26);
  for (std::size_t n = 0; n <= 200; ++n) {
    // Exactly SLACK spare bytes: even n = 0 writes one whole block. From n = 129 on, copyShort
    // takes its memcpy branch.
    std::string to(n + scan::SLACK, '.');
    scan::copyShort(to.data(), from.data(), n);
    ASSERT_EQ(to.substr(0, n), from.substr(0, n)) << n;
  }
}
}  // namespace
}  // namespace orvex
