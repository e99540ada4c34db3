#include "toolkit/wide_breaks.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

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
