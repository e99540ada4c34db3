/*
 * Checks the line breaking rules and the property lookup behind them from three sides:
 * hand-written cases, single class pairs and odd values, and the conformance file. In both text
 * tests each code point goes through LineProperties::of, the resulting LineChars go to
 * findLineBreaks as one sequence, and the flags it returns are compared with expected ones. The
 * conformance test needs a data file on the machine and is skipped when that file cannot be
 * opened.
 */
#include "toolkit/line_break.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/code_points.h"

namespace orvex {
namespace {

// The breaks of a UTF-8 text as "a|b" marks: '|' where a line may end.
std::string marked(const std::string& text) {
  LineProperties properties;
  std::vector<LineChar> chars;
  std::vector<std::size_t> sizes;
  // The loop ends only because every decode consumes at least one byte, undecodable bytes
  // included; sizes keeps those lengths so the text can be cut again below.
  for (std::size_t at = 0; at < text.size();) {
    CodePoint c = decodeCodePoint(text.data() + at, text.size() - at);
    chars.push_back(properties.of(c.value));
    sizes.push_back(c.bytes);
    at += c.bytes;
  }
  std::vector<uint8_t> allowed;
  findLineBreaks(chars, allowed);
  std::string out;
  std::size_t at = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // allowed[i] speaks of the place before chars[i], so the mark goes out first. For "x日" the
    // sizes are 1 and 3 and the flags 0 and 1, which gives "x|日".
    if (allowed[i] != 0) out.push_back('|');
    out.append(text, at, sizes[i]);
    at += sizes[i];
  }
  return out;
}

TEST(LineBreakTest, RulesOnCases) {
  struct Row {
    const char* name;
    const char* text;
    const char* expected;
  };
  // The undecodable text is written as two literals because a hex escape would otherwise take the
  // "b" as one more digit.
  const Row rows[] = {
      {"between ideographs", "日本語", "日|本|語"},
      {"not before small kana or the long mark (CJ as NS)", "ちょっとコーヒー",
       "ちょっ|と|コー|ヒー"},
      {"not before closing marks", "です。」と", "で|す。」|と"},
      {"not after opening marks", "「本」", "「本」"},
      {"across spaces, not before a full stop", "A 。", "A 。"},
      {"across spaces, not after an opening bracket", "（ 本", "（ 本"},
      {"Latin words break at spaces only", "hello world", "hello |world"},
      {"numbers keep their signs", "$(12.5)% x", "$(12.5)% |x"},
      {"Hangul syllables break between", "한국어 문장", "한|국|어 |문|장"},
      {"a flag pair stays whole", "\U0001F1EF\U0001F1F5\U0001F1EF\U0001F1F5",
       "\U0001F1EF\U0001F1F5|\U0001F1EF\U0001F1F5"},
      {"an emoji with a skin tone stays whole", "\U0001F44D\U0001F3FD\U0001F44D",
       "\U0001F44D\U0001F3FD|\U0001F44D"},
      {"undecodable bytes are letters",
       "a\xFF\xFE"
       "b",
       "a\xFF\xFE"
       "b"},
      {"an ideograph after a Latin letter", "x日", "x|日"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(marked(row.text), row.expected) << row.name;
  }
}

TEST(LineBreakTest, AcrossSpaces) {
  using linebreak::LineClass;
  // Each of these pairs falls under a different rule, LB13 to LB17 in order.
  EXPECT_TRUE(forbidsBreakAcrossSpaces(LineClass::ID, LineClass::CL));
  EXPECT_TRUE(forbidsBreakAcrossSpaces(LineClass::OP, LineClass::ID));
  EXPECT_TRUE(forbidsBreakAcrossSpaces(LineClass::QU, LineClass::OP));
  EXPECT_TRUE(forbidsBreakAcrossSpaces(LineClass::CP, LineClass::NS));
  EXPECT_TRUE(forbidsBreakAcrossSpaces(LineClass::B2, LineClass::B2));
  // No rule that looks across spaces covers these two: LB16 holds a closing mark only to an NS,
  // not to an opening one.
  EXPECT_FALSE(forbidsBreakAcrossSpaces(LineClass::ID, LineClass::ID));
  EXPECT_FALSE(forbidsBreakAcrossSpaces(LineClass::CL, LineClass::OP));
}

TEST(LineBreakTest, PropertiesOfOddValues) {
  LineProperties properties;
  // A negative value and two past U+10FFFF, the last being the largest int32_t.
  for (int32_t value : {-1, 0x110000, 0x7FFFFFFF}) {
    LineChar c = properties.of(value);
    EXPECT_EQ(c.cls, linebreak::LineClass::AL) << value;
    EXPECT_EQ(c.width, linebreak::EastAsian::NARROW) << value;
  }
  // A lone surrogate value and an unassigned one are unknown characters.
  EXPECT_EQ(properties.of(0xD800).cls, linebreak::LineClass::AL);
  // Lies above U+FFFF, so of() skips its inline table and asks resolvedOf.
  EXPECT_EQ(properties.of(0xE0080).cls, linebreak::LineClass::AL);
  EXPECT_EQ(properties.of(0x3042).width, linebreak::EastAsian::WIDE);
  EXPECT_EQ(properties.of(0xFF76).width, linebreak::EastAsian::HALF);
}

// Every case of Unicode's conformance test for the Unicode version of the
// table: "× 0023 ÷ 0020 ..." lines, ÷ where a break is allowed.
TEST(LineBreakTest, UnicodeConformance) {
  std::ifstream in(ORVEX_UNICODE_DIR "/auxiliary/LineBreakTest.txt");
  if (!in)
    GTEST_SKIP() << "no " ORVEX_UNICODE_DIR
                    "/auxiliary/LineBreakTest.txt (package unicode-data)";
  LineProperties properties;
  std::string line;
  std::size_t cases = 0;
  std::size_t failed = 0;
  std::vector<uint8_t> allowed;
  while (std::getline(in, line)) {
    // Without a '#', find gives npos and the line stays whole; a line that is all comment becomes
    // empty and is skipped below for having no code points.
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::vector<LineChar> chars;
    std::vector<uint8_t> expected;
    std::string field;
    bool breakNext = false;
    while (fields >> field) {
      // The UTF-8 bytes of ÷; those of × follow. A mark applies to the code point after it, so the
      // mark that closes a line has no effect.
      if (field == "\xC3\xB7") {
        breakNext = true;
      } else if (field == "\xC3\x97") {
        breakNext = false;
      } else {
        chars.push_back(
            properties.of(static_cast<int32_t>(std::stoul(field, nullptr, 16))));
        expected.push_back(breakNext && !chars.empty() ? 1 : 0);
      }
    }
    if (chars.empty()) continue;
    // findLineBreaks reports 0 at the start of a text, whatever mark the line opens with.
    expected[0] = 0;
    ++cases;
    findLineBreaks(chars, allowed);
    // failed grows only on a mismatch; past 20 the cases are still counted but no longer printed.
    if (allowed != expected && ++failed <= 20) ADD_FAILURE() << "case: " << line;
  }
  EXPECT_EQ(failed, 0u) << "of " << cases;
  // Keeps an empty or cut-off file from passing with no failures.
  EXPECT_GT(cases, 7000u);
}

}  // namespace
}  // namespace orvex
