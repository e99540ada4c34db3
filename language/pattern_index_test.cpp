#include "language/pattern_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "language/pattern_level.h"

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

// Every prefix and pattern of sizes around the eight bytes a slot holds,
// and texts that differ from them only in their size, a byte past eight or
// their last byte, are answered as the states say; many more prefixes than
// a small table holds are added.
TEST(PatternIndex, AnswersAsTheStates) {
  std::map<std::string, PatternState> states;
  const std::vector<std::string> patterns = {"a",
                                             "ab",
                                             "abcdefg",
                                             "abcdefgh",
                                             "abcdefghi",
                                             "abcdefghijklmnopq",
                                             "\xc3\xa4\xc3\xb6",
                                             "x.y"};
  for (const std::string& letters : patterns) {
    for (std::size_t size = 1; size < letters.size(); ++size)
      states[letters.substr(0, size)];
    PatternState& state = states[letters];
    state.pattern = true;
    state.digits = letters.substr(0, 1);
  }
  for (int i = 0; i < 500; ++i) states["n" + std::to_string(i)];
  PatternIndex index;
  index.reserve(states.size());
  for (const auto& [letters, state] : states) index.add(letters, state);
  index.add("", states["a"]);  // left out
  for (const auto& [letters, state] : states) {
    EXPECT_EQ(lookedUp(index, letters),
              state.pattern ? "pattern " + state.digits : std::string("prefix"))
        << letters;
  }
  for (const char* text :
       {"b", "abd", "abcdefgx", "abcdefghix", "abcdefghj", "abcdefghijklmnopr",
        "abcdefghijklmnopqr", "\xc3\xa4\xc3\xa4", "n500", "x.z", "xx"}) {
    EXPECT_EQ(lookedUp(index, text), "none") << text;
  }
}

TEST(PatternIndex, EmptyIndexFindsNothing) {
  PatternIndex unbuilt;
  EXPECT_EQ(lookedUp(unbuilt, "a"), "none");
  PatternIndex reserved;
  reserved.reserve(0);
  EXPECT_EQ(lookedUp(reserved, "a"), "none");
}

}  // namespace
}  // namespace orvex
