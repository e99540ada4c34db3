#include "toolkit/wide_breaks.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace orvex {
namespace {

// wideBreaks takes two code points of class ID for two clusters without
// asking the cluster rules: none of them joins the one before or is
// prepended to the one after, nor is a control.
TEST(WideBreaks, IdeographsNeverJoin) {
  LineProperties properties;
  for (int32_t c = 0; c <= 0x10FFFF; ++c) {
    if (properties.of(c).cls != linebreak::LineClass::ID) continue;
    int bound = utf8proc_get_property(c)->boundclass;
    EXPECT_TRUE(bound == UTF8PROC_BOUNDCLASS_OTHER ||
                bound == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC)
        << std::hex << c << " " << bound;
  }
}

// The places of a few words, as byte offsets.
TEST(WideBreaks, Places) {
  struct Row {
    const char* word;
    std::vector<std::size_t> places;
  } rows[] = {
      {"", {}},
      {"abc", {}},
      {"日本語", {3, 6}},
      {"です。", {3}},
      {"x日", {1}},
      {"日\xCC\x81本", {5}},
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x91\x8D", {8}},  // a skin tone joins
      {"\x01\xF0\x9F\x8F\xBD", {1}},  // a modifier after a control starts a cluster
  };
  WideBreakScratch scratch;
  std::vector<std::size_t> places;
  for (const Row& row : rows) {
    wideBreaks(row.word, scratch, places);
    EXPECT_EQ(places, row.places) << row.word;
  }
}

// The last place before a point, found from near it, and the first place,
// found from the start only, are the places that finding them all gives:
// on random words of the characters whose rules look back or ahead (marks,
// numbers, closing marks, hyphens, flags), with undecodable bytes among
// them.
TEST(WideBreaks, PlacesFoundFromNearAPoint) {
  const char* const parts[] = {"日",
                               "本",
                               "ゃ",
                               "ー",
                               "。",
                               "、",
                               "「",
                               "」",
                               "（",
                               "）",
                               "１",
                               "２",
                               "．",
                               "ａ",
                               "한",
                               "국",
                               "a",
                               "b",
                               "1",
                               "2",
                               ".",
                               ",",
                               "-",
                               "/",
                               "(",
                               ")",
                               "%",
                               "$",
                               "!",
                               "'",
                               "\xCC\x81",
                               "\xE2\x80\x8D",
                               "\xF0\x9F\x91\x8D",
                               "\xF0\x9F\x8F\xBD",
                               "\xF0\x9F\x87\xAF",
                               "\xF0\x9F\x87\xB5",
                               "\xFF",
                               "\x80",
                               "\xE6\x97",
                               "\xE2\x80\x94",
                               "\xD7\x90",
                               "\xE3\x80\x80"};
  WideBreakScratch scratch;
  WideBreakScratch nearScratch;
  std::vector<std::size_t> places;
  uint64_t state = 7;
  auto next = [&state](uint64_t n) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return (state >> 33) % n;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string word;
    std::size_t count = 1 + next(24);
    for (std::size_t k = 0; k < count; ++k) word += parts[next(std::size(parts))];
    wideBreaks(word, scratch, places);
    ASSERT_EQ(firstWideBreak(word, nearScratch), places.empty() ? 0 : places.front())
        << word;
    for (std::size_t to = 1; to < word.size(); ++to) {
      std::size_t from = next(to);
      std::size_t want = 0;
      for (std::size_t place : places) {
        if (place > from && place <= to) want = place;
      }
      ASSERT_EQ(lastWideBreak(word, from, to, word.size(), nearScratch), want)
          << word << " from " << from << " to " << to;
      // Looked for near `to` only: that place or none.
      std::size_t near = lastWideBreak(word, from, to, 4, nearScratch);
      ASSERT_TRUE(near == want || near == 0) << word << " from " << from << " to " << to;
    }
  }
}

// Joining two source lines: the last and first characters decide.
TEST(WideBreaks, JoinsWithoutBlank) {
  LineProperties properties;
  struct Row {
    const char* before;
    const char* after;
    bool joins;
  } rows[] = {
      {"日本", "語", true},   {"。", "「", true},         {"ｶ", "ﾅ", true},
      {"日本", "abc", false}, {"abc", "日本", false},     {"한", "국", false},
      {"日", "한", false},    {"日\xCC\x81", "本", true},  // a mark on the last one
      {"", "日", false},      {"日", "", false},          {"日\xFF", "本", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(joinsWithoutBlank(row.before, row.after, properties), row.joins)
        << row.before << "|" << row.after;
  }
}

}  // namespace
}  // namespace orvex
