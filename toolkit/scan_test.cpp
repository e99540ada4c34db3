#include "toolkit/scan.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

// Every position of every short string over a small alphabet against the
// plain loops.
TEST(Scan, AgreesWithThePlainLoops) {
  const char alphabet[] = {'a', ' ', '\t', '\\', '\x80', '\xff', '\0', '!'};
  for (std::size_t length = 0; length <= 19; ++length) {
    for (unsigned seed = 0; seed < 200; ++seed) {
      std::string s;
      unsigned x = seed * 2654435761u + static_cast<unsigned>(length);
      for (std::size_t i = 0; i < length; ++i) {
        x = x * 1103515245u + 12345u;
        s.push_back(alphabet[(x >> 16) % 8]);
      }
      for (std::size_t from = 0; from <= length; ++from) {
        std::size_t blank = from, nonBlank = from, slash = from, either = from;
        while (either < length && s[either] != ' ' && s[either] != '\t' &&
               s[either] != '\\') {
          ++either;
        }
        ASSERT_EQ(scan::findBlankOrBackslash(s.data(), from, length), either);
        while (blank < length && s[blank] != ' ' && s[blank] != '\t') ++blank;
        while (nonBlank < length && (s[nonBlank] == ' ' || s[nonBlank] == '\t')) ++nonBlank;
        while (slash < length && s[slash] != '\\') ++slash;
        ASSERT_EQ(scan::findBlank(s.data(), from, length), blank) << s << " " << from;
        ASSERT_EQ(scan::skipBlanks(s.data(), from, length), nonBlank) << s << " " << from;
        ASSERT_EQ(scan::findByte(s.data(), from, length, '\\'), slash) << s << " " << from;
      }
    }
  }
}

TEST(Scan, ForEachWordAgreesWithThePlainLoop) {
  const char alphabet[] = {'a', ' ', '\t', '\\', 'b', ' '};
  for (std::size_t length = 0; length <= 40; ++length) {
    for (unsigned seed = 0; seed < 300; ++seed) {
      std::string s;
      unsigned x = seed * 2654435761u + static_cast<unsigned>(length) * 40503u;
      for (std::size_t i = 0; i < length; ++i) {
        x = x * 1103515245u + 12345u;
        s.push_back(alphabet[(x >> 16) % 6]);
      }
      std::string expected, actual;
      for (std::size_t i = 0; i < length;) {
        while (i < length && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i == length) break;
        std::size_t start = i;
        while (i < length && s[i] != ' ' && s[i] != '\t') ++i;
        std::string word = s.substr(start, i - start);
        expected += "<" + word + (word.find('\\') != std::string::npos ? "|\\>" : ">");
      }
      scan::forEachWord(s.data(), s.size(), [&](std::size_t b, std::size_t e, bool slash) {
        actual += "<" + s.substr(b, e - b) + (slash ? "|\\>" : ">");
      });
      ASSERT_EQ(actual, expected) << "<" << s << ">";
      std::string portable;
      scan::forEachWord<scan::PortableChunks>(
          s.data(), s.size(), [&](std::size_t b, std::size_t e, bool slash) {
            portable += "<" + s.substr(b, e - b) + (slash ? "|\\>" : ">");
          });
      ASSERT_EQ(portable, expected) << "<" << s << ">";
    }
  }
}

}  // namespace
}  // namespace orvex
