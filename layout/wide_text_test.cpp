// Lines of Chinese, Japanese and other wide text: where they break, with
// greedy and optimal fill, and how a block's lines join.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/joined_words.h"
#include "layout/text_block.h"
#include "tests/support/layout_run.h"
#include "tests/support/random_text.h"
#include "tests/support/test_console.h"
#include "toolkit/byte_scan.h"

namespace orvex {
namespace {

std::string tooBig(const std::string& piece, int width) {
  return "ERROR: the word <" + piece +
         "> is too big! You MUST either cut it or augment operating width (now " +
         std::to_string(width) + " among which " + std::to_string(width) +
         " are usable).\n" + PAUSE;
}

struct Row {
  const char* name;
  int32_t width;
  const char* text;
  const char* greedy;         // the body, greedy fill
  const char* optimal;        // the body, optimal fill (null: as greedy)
  std::string messages = "";  // each pass's, once (both fills)
};

TEST(WideText, Breaks) {
  const Row rows[] = {
      {"a run fills line after line", 10, "日本語の文章を書きます。",
       "日本語の文\n"
       "章を書きま\n"
       "す。      \n",
       nullptr},
      {"no line starts with a closing mark or a small kana", 6, "ちょっとです。",
       "ちょっ\n"
       "とで  \n"
       "す。  \n",
       nullptr},
      {"a Latin word between ideographs", 12, "日本語とEnglishの文",
       "日本語と    \n"
       "Englishの文 \n",
       nullptr},
      // The last piece before the blank goes to the next line.
      {"across a blank, not before a full stop", 10, "ab 日本語 。 x",
       "ab 日本   \n"
       "語 。 x   \n",
       nullptr},
      {"across a blank, not after an opening bracket", 8, "abcd 「 本」",
       "abcd    \n"
       "「 本」 \n",
       nullptr},
      {"held words wider than a line break at the blank after all", 4, "日本 。",
       "日本\n"
       "。  \n",
       nullptr},
      {"a piece wider than a line is reported, on a line of its own", 3, "日本 abc",
       "日 \n"
       "本 \n"
       "abc\n",
       nullptr},
      {"a piece too big", 1, "日本",
       "日\n"
       "本\n",
       nullptr, tooBig("日", 1) + tooBig("本", 1)},
      // (Optimal fill finds a line that ends at a soft hyphen dearer.)
      {"soft hyphens in a wide word are places too", 8, "日本\\-abc\\-def",
       "日本abc \n"
       "def     \n",
       "日本    \n"
       "abcdef  \n"},
      {"\\line is a command only as a whole word", 20, "日本\\line x \\line y",
       "日本\\line x         \n"
       "y                   \n",
       nullptr},
      {"a \\line after an opening bracket ends the line all the same", 6,
       "\u300c \\line \u672c",
       "\u300c    \n"
       "\u672c    \n",
       nullptr},
      // Optimal fill shares the slack before a word that does not fit with
      // the lines before it, but a line of wide text more than a character
      // short costs more: here one of the two keeps within a character of
      // the width. Nor does it give up a full line for a last line a
      // character longer.
      {"a line of wide text is left short only where it must", 24,
       "这些手册页通常以格式化的形式存放在该目录 manpath.config 中。",
       "这些手册页通常以格式化的\n"
       "形式存放在该目录        \n"
       "manpath.config 中。     \n",
       "这些手册页通常以格      \n"
       "式化的形式存放在该目录  \n"
       "manpath.config 中。     \n"},
      {"a full line of wide text is kept before a short last line", 72,
       "日本語の文章では単語と単語の間に空白を入れないので行は文字と文字の間で折り返され"
       "ても読めます",
       "日本語の文章では単語と単語の間に空白を入れないので行は文字と文字の間で折\n"
       "り返されても読めます                                                    \n",
       nullptr},
      // The line's last place before the room's end is far back from it.
      {"a word after others ends the line at its first place, far back", 72,
       "a 日bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
       "a 日                                                                    \n"
       "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb  \n",
       nullptr},
      {"Hangul breaks between syllables", 7, "한국어 문장입니다",
       "한국어 \n"
       "문장입 \n"
       "니다   \n",
       nullptr},
  };
  for (const Row& row : rows) {
    for (Fill fill : {Fill::GREEDY, Fill::OPTIMAL}) {
      TextBlockFormat format = plain(row.width, Alignment::LEFT);
      format.fill = fill;
      Layout layout;
      const char* expected =
          fill == Fill::OPTIMAL && row.optimal != nullptr ? row.optimal : row.greedy;
      EXPECT_EQ(layout.block(format, row.text), expected)
          << row.name << (fill == Fill::OPTIMAL ? " (optimal)" : " (greedy)");
      EXPECT_EQ(layout.console.text(), row.messages + row.messages)
          << row.name << (fill == Fill::OPTIMAL ? " (optimal)" : " (greedy)");
    }
  }
}

// The lines of a text without blanks, set left without margins: each
// line's text, its trailing blanks taken off.
std::vector<std::string> linesOf(const std::string& body) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end = body.find('\n'); end != std::string::npos;
       end = body.find('\n', from)) {
    std::string line = body.substr(from, end - from);
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
    from = end + 1;
  }
  return lines;
}

// Odd text without blanks: undecodable bytes, encoded surrogates,
// unassigned code points, emoji sequences, flags, marks, among ideographs.
// Every byte comes out, in order, and every line ends where a cluster
// ends. Also for one paragraph of 10 MB without a blank.
TEST(WideText, OddTextKeepsEveryByte) {
  const std::string pieces[] = {"日本",
                                "語",
                                "。",
                                "「",
                                "\xFF",
                                "\xE6\x97",
                                "\xED\xA0\x80",
                                "\xF3\xA0\x82\x80",
                                "\U0001F468\u200D\U0001F469\u200D\U0001F467",
                                "\U0001F44D\U0001F3FD",
                                "\U0001F1EF\U0001F1F5",
                                "\u0301",
                                "\u3099",
                                "x",
                                "12",
                                "\u0600",
                                "\uFE0F",
                                "\u200B",
                                "\uAC00\u11A8",
                                "\u1100\u1161"};
  RandomNumbers random{22};
  std::vector<std::string> texts;
  for (int k = 0; k < 200; ++k) {
    std::string t;
    for (unsigned n = 1 + random.next(30); n > 0; --n) t += pieces[random.next(20)];
    texts.push_back(t);
  }
  std::string large;
  while (large.size() < (10u << 20)) large += pieces[random.next(20)];
  texts.push_back(large);
  for (const std::string& text : texts) {
    std::vector<bool> starts(text.size() + 1, false);
    for (std::size_t at = 0; at < text.size();) {
      starts[at] = true;
      at += clusterAt(text, at, WidthRule::COLUMNS).bytes;
    }
    starts[text.size()] = true;
    for (Fill fill : {Fill::GREEDY, Fill::OPTIMAL}) {
      TextBlockFormat format = plain(9, Alignment::LEFT);
      format.fill = fill;
      Layout layout;
      std::string joined;
      for (const std::string& line : linesOf(layout.block(format, text))) {
        joined += line;
        ASSERT_TRUE(joined.size() <= text.size() && starts[joined.size()])
            << "a line ends inside a cluster: " << line;
      }
      ASSERT_EQ(joined, text) << (fill == Fill::OPTIMAL ? "optimal" : "greedy");
    }
  }
}

// Justification widens only blanks between words: a line of one run of
// ideographs is set as a one-word line (as it is, not widened). Counted in bytes, nothing
// changes: the run is one word.
TEST(WideText, JustifiedAndInBytes) {
  Layout layout;
  EXPECT_EQ(layout.block(plain(11, Alignment::JUST), "日本語の文章を書きます。"),
            "日本語の文\n"
            "章を書きま\n"
            "す。       \n");
  TextBlockFormat bytes = plain(11, Alignment::LEFT);
  bytes.widthRule = WidthRule::BYTES;
  Layout counted;
  EXPECT_EQ(counted.block(bytes, "日本語の 文章"), "日本語の\n文章     \n");
}

// Justified lines of wide text with blanks between words, greedy and
// optimal alike: the blanks between words widen, words held together at a
// blank (before a full stop, after an opening bracket) stay on one line,
// and a piece too big for a line stands alone.
TEST(WideText, JustifiedLinesWidenTheBlanksBetweenWords) {
  struct JustRow {
    const char* name;
    int32_t width;
    const char* text;
    const char* body;
    std::string messages = "";  // each pass's, once
  } rows[] = {
      {"blanks between runs", 14, "日本語 の文章を書きます 漢字 と仮名 です",
       "日本語  の文章\n"
       "を書きます  漢\n"
       "字 と仮名 です\n"},
      {"held words", 14, "日本語 。 文章を書きます 「 漢字」 と仮名です",
       "日本語 。 文章\n"
       "を書きます\n"
       "「 漢字」 と仮\n"
       "名です        \n"},
      {"Latin words among wide ones", 16, "ab 日本語の文章 cd 書きます ef 漢字と仮名 gh",
       "ab  日本語の文章\n"
       "cd  書きます  ef\n"
       "漢字と仮名    gh\n"},
      {"a piece too big", 6, "日本 abcdefgh日本語 です",
       "日本\n"
       "abcdefgh\n"
       "日本語\n"
       "です  \n",
       tooBig("abcdefgh", 6)},
  };
  for (const JustRow& row : rows) {
    for (Fill fill : {Fill::GREEDY, Fill::OPTIMAL}) {
      TextBlockFormat format = plain(row.width, Alignment::JUST);
      format.fill = fill;
      Layout layout;
      EXPECT_EQ(layout.block(format, row.text), row.body)
          << row.name << (fill == Fill::OPTIMAL ? " (optimal)" : " (greedy)");
      EXPECT_EQ(layout.console.text(), row.messages + row.messages)
          << row.name << (fill == Fill::OPTIMAL ? " (optimal)" : " (greedy)");
    }
  }
}

// A block's lines joined: no blank between two wide (or half-width)
// characters at a line's end, unless one is Hangul.
TEST(WideText, LinesJoin) {
  struct JoinRow {
    std::vector<std::string> lines;
    WidthRule rule;
    std::string joined;
  } rows[] = {
      {{"日本語の", "文章です。"}, WidthRule::COLUMNS, "日本語の文章です。"},
      {{"\t日本語の", "\t文章"}, WidthRule::COLUMNS, "日本語の文章"},
      {{"ｶﾀｶﾅ", "ｶﾅ"}, WidthRule::COLUMNS, "ｶﾀｶﾅｶﾅ"},
      {{"日本語の ", "文章"}, WidthRule::COLUMNS, "日本語の 文章"},
      {{"日本", "", "文章"}, WidthRule::COLUMNS, "日本 文章"},
      {{"日本", "   ", "文章"}, WidthRule::COLUMNS, "日本 文章"},
      {{"한국", "어"}, WidthRule::COLUMNS, "한국 어"},
      {{"日本", "abc", "文章"}, WidthRule::COLUMNS, "日本 abc 文章"},
      {{"é", "日本"}, WidthRule::COLUMNS, "é 日本"},
      {{"日本", "\\line"}, WidthRule::COLUMNS, "日本 \\line"},
      {{"日本語の", "文章"}, WidthRule::BYTES, "日本語の 文章"},
  };
  for (const JoinRow& row : rows) {
    GatheredWords words;
    std::string all;
    for (const std::string& line : row.lines) {
      std::string padded = line + std::string(scan::SLACK, '\0');
      words.add(std::string_view(padded.data(), line.size()), 0, row.rule);
      all += line + "|";
    }
    EXPECT_EQ(words.words().text, row.joined) << all;
  }
}

}  // namespace
}  // namespace orvex
