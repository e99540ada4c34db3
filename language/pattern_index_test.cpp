#include "language/pattern_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orvex {
namespace {

// A look-up of `text` as markBreaks() makes it: padded after its end with
// bytes that are not its own.
std::string lookedUp(const PatternIndex& index, const std::string& text) {
  std::string padded = text + std::string(PatternIndex::PADDING, 'x');
  const PatternState* pattern = nullptr;
  if (!index.find(std::string_view(padded).substr(0, text.size()), pattern))
    return "none";
  return pattern == nullptr ? "prefix" : "pattern " + pattern->digits;
}

// Patterns of sizes around the eight bytes a slot holds, each after its
// prefixes, and many more prefixes than the first table holds, so that it
// grows: each prefix is found with its state, a prefix or pattern given
// again is not added again, and texts that differ from them only in their
// size, a byte past eight or their last byte are not found.
TEST(PatternIndex, FindsWhatWasInserted) {
  const std::vector<std::string> patterns = {"a",
                                             "ab",
                                             "abcdefg",
                                             "abcdefgh",
                                             "abcdefghi",
                                             "abcdefghijklmnopq",
                                             "\xc3\xa4\xc3\xb6",
                                             "x.y"};
  std::map<std::string, std::string> expected;
  PatternIndex index;
  for (int i = 0; i < 500; ++i) {
    EXPECT_TRUE(index.insertPrefix("n" + std::to_string(i)));
    expected["n" + std::to_string(i)] = "prefix";
  }
  for (const std::string& letters : patterns) {
    for (std::size_t size = 1; size < letters.size(); ++size) {
      std::string prefix = letters.substr(0, size);
      EXPECT_EQ(index.insertPrefix(prefix), expected.count(prefix) == 0) << prefix;
      expected.emplace(prefix, "prefix");
    }
    PatternState& state = index.insertPattern(letters);
    EXPECT_EQ(state.digits, "") << letters;  // a new pattern's state is a default one
    state.pattern = true;
    state.digits = letters.substr(0, 1);
    EXPECT_EQ(&index.insertPattern(letters), &state) << letters;
    expected[letters] = "pattern " + state.digits;
  }
  EXPECT_EQ(index.size(), expected.size());
  for (const auto& [letters, shown] : expected)
    EXPECT_EQ(lookedUp(index, letters), shown) << letters;
  for (const char* text :
       {"b", "abd", "abcdefgx", "abcdefghix", "abcdefghj", "abcdefghijklmnopr",
        "abcdefghijklmnopqr", "\xc3\xa4\xc3\xa4", "n500", "x.z", "xx"}) {
    EXPECT_EQ(lookedUp(index, text), "none") << text;
  }
}

// The empty prefix is kept aside, never found; an empty index finds nothing.
TEST(PatternIndex, EmptyPrefixAndEmptyIndex) {
  PatternIndex index;
  EXPECT_EQ(lookedUp(index, "a"), "none");
  index.insertPattern("").digits = "1";
  EXPECT_FALSE(index.insertPrefix(""));
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(lookedUp(index, "a"), "none");
}

}  // namespace
}  // namespace orvex
