#include "reader/markdown_inline.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace orvex {
namespace {

// What append() gives, word by word: blanks (space, tab, line feed,
// carriage return) separate words, and words are joined by one space.
std::string wordsOf(std::string_view text) {
  std::string words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (!word.empty()) words.append(words.empty() ? "" : " ").append(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.append(words.empty() ? "" : " ").append(word);
  return words;
}

TEST(InlineText, AppendJoinsWordsWithOneSpace) {
  const std::string_view rows[] = {
      "",
      " ",
      "word",
      "  two  words  ",
      "a b c d e f g h i j k l m n o p",
      "eight by eight by",
      "1234567 1234567  1234567\t1234567\n1234567\r1234567",
      "control\x01 bytes\x1f\x7f stay \x01 words",
      "\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac  w",
      "ends in a space ",
  };
  for (std::string_view row : rows) {
    InlineText text;
    text.append(row);
    EXPECT_EQ(text.text(), wordsOf(row)) << "[" << row << "]";
  }
  // Random texts of letters, blanks and control bytes, appended in parts:
  // the parts join as the whole would.
  std::mt19937 random(26);
  const char bytes[] = {'a', 'b', ' ', ' ', ' ', '\t', '\n', '\r', '\x01', '\x80', '!'};
  for (int k = 0; k < 2000; ++k) {
    std::string whole;
    std::size_t size = random() % 40;
    for (std::size_t i = 0; i < size; ++i)
      whole.push_back(bytes[random() % sizeof(bytes)]);
    std::size_t cut = size == 0 ? 0 : random() % size;
    InlineText text;
    text.append(std::string_view(whole).substr(0, cut));
    text.append(std::string_view(whole).substr(cut));
    ASSERT_EQ(text.text(), wordsOf(whole)) << "[" << whole << "] cut at " << cut;
  }
}

}  // namespace
}  // namespace orvex
