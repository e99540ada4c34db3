#include "toolkit/wide_breaks.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/random_text.h"
#include "toolkit/code_points.h"
#include "toolkit/display_width.h"

namespace orvex {

// A piece as "end:columns", for the failures' messages.
void PrintTo(const WidePiece& piece, std::ostream* out) {
  *out << piece.end << ":" << piece.columns;
}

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

// The places of a word as the rules give them read plainly: the rules run
// over all its code points, a place wherever they allow a break, one of
// the two is wide (the one before not counting a mark) and a cluster
// starts.
std::vector<std::size_t> plainPlaces(std::string_view word) {
  LineProperties properties;
  std::vector<LineChar> chars;
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < word.size();) {
    CodePoint c = decodeCodePoint(word.data() + at, word.size() - at);
    chars.push_back(properties.of(c.value));
    starts.push_back(at);
    at += c.bytes;
  }
  std::vector<uint8_t> allowed;
  findLineBreaks(chars, allowed);
  std::vector<bool> clusterStart(word.size() + 1, false);
  for (std::size_t at = 0; at < word.size();) {
    clusterStart[at] = true;
    at += clusterAt(word, at, WidthRule::COLUMNS).bytes;
  }
  std::vector<std::size_t> places;
  using linebreak::EastAsian;
  using linebreak::LineClass;
  EastAsian before = chars.empty() ? EastAsian::NARROW : chars[0].width;
  for (std::size_t i = 1; i < chars.size(); ++i) {
    bool wide = before == EastAsian::WIDE || chars[i].width == EastAsian::WIDE;
    if (allowed[i] != 0 && wide && clusterStart[starts[i]]) places.push_back(starts[i]);
    if (chars[i].cls != LineClass::CM && chars[i].cls != LineClass::ZWJ) {
      before = chars[i].width;
    }
  }
  return places;
}

// The word cut at `places`, each piece with its columns as displayWidth
// measures it; none without places.
std::vector<WidePiece> plainPieces(std::string_view word,
                                   const std::vector<std::size_t>& places) {
  std::vector<WidePiece> pieces;
  if (places.empty()) return pieces;
  std::size_t at = 0;
  for (std::size_t k = 0; k <= places.size(); ++k) {
    std::size_t to = k < places.size() ? places[k] : word.size();
    pieces.push_back({to, displayWidth(word.substr(at, to - at), WidthRule::COLUMNS)});
    at = to;
  }
  return pieces;
}

// wideBreaks takes the places between ideographs, kana, closing marks and
// nonstarters at once and reads the rest with the rules: on random words
// mostly of those, with what the rules treat otherwise among them (marks,
// opening marks, numbers, letters, hyphens, spaces of other kinds, emoji,
// undecodable bytes), it gives the places of the plain reading; widePieces
// cuts the word there and gives each piece the columns displayWidth
// measures (a memo keeps those of one character of three bytes).
TEST(WideBreaks, PlacesOfThePlainReading) {
  const char* const parts[] = {"日",
                               "本",
                               "語",
                               "か",
                               "ナ",
                               "ゃ",
                               "ッ",
                               "ー",
                               "々",
                               "。",
                               "、",
                               "，",
                               "」",
                               "』",
                               "）",
                               "！",
                               "？",
                               "：",
                               "「",
                               "（",
                               "〜",
                               "・",
                               "ｶ",
                               "ﾞ",
                               "１",
                               "ａ",
                               "한",
                               "a",
                               "1",
                               ".",
                               "-",
                               "(",
                               ")",
                               "%",
                               "$",
                               "'",
                               "\xCC\x81",
                               "\xE3\x82\x99",
                               "\xE2\x80\x8D",
                               "\xE2\x80\x8B",
                               "\xEF\xB8\x8F",
                               "\xE2\x98\x80",
                               "\xF0\x9F\x91\x8D",
                               "\xF0\xA0\x80\x8B",
                               "\xFF",
                               "\x80",
                               "\xE6\x97",
                               "\xE0\xA4\x95",
                               "\xC2\xA0",
                               "\xE2\x80\x94"};
  WideBreakScratch scratch;
  std::vector<std::size_t> places;
  RandomNumbers r{11};
  auto next = [&r](std::size_t n) { return r.next(static_cast<unsigned>(n)); };
  for (int round = 0; round < 20000; ++round) {
    std::string word;
    // Now and then a long word, of more pieces than widePieces has room
    // for at first.
    std::size_t count = round % 1000 == 0 ? 300 : 1 + next(30);
    for (std::size_t k = 0; k < count; ++k) {
      // Two in three of the first nineteen parts: the quick pairs.
      std::size_t part = next(3) != 0 ? next(19) : next(std::size(parts));
      word += parts[part];
    }
    wideBreaks(word, scratch, places);
    ASSERT_EQ(places, plainPlaces(word)) << word;
    std::span<const WidePiece> pieces = widePieces(word, scratch);
    ASSERT_EQ(std::vector(pieces.begin(), pieces.end()), plainPieces(word, places))
        << word;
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
  RandomNumbers r{7};
  auto next = [&r](std::size_t n) { return r.next(static_cast<unsigned>(n)); };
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
