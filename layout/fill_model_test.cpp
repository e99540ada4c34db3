// The filler against a model of the layout rules written as plainly as they
// read: split the words, count the lines in a first pass, write them in a
// second, place each line with alignLine. Random blocks of every kind of
// word, run one after another so that the justification side carries over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout/line_placement.h"
#include "layout/line_setter.h"
#include "layout/margins.h"
#include "layout/text_block.h"
#include "layout/words.h"
#include "tests/support/layout_run.h"
#include "tests/support/random_text.h"
#include "tests/support/test_console.h"
#include "toolkit/wide_breaks.h"

namespace orvex {
namespace {

struct Model {
  bool justifyFromRight = false;
  std::string transcript;

  std::string body(const TextBlockFormat& f, std::string_view text,
                   std::string_view styleTab) {
    int64_t width = operatingWidth(f);
    if (width < 1) {
      transcript += "ERROR: in formatBody, non-positive operating width !\n";
      transcript += PAUSE;
      return "";
    }
    std::size_t lines = pass(f, text, styleTab, width, SIZE_MAX, nullptr);
    std::string out;
    pass(f, text, styleTab, width, lines, &out);
    return out;
  }

  // One pass over the words; writes the lines to `out` when given one.
  // Returns the number of lines.
  std::size_t pass(const TextBlockFormat& f, std::string_view text,
                   std::string_view styleTab, int64_t width, std::size_t count,
                   std::string* out) {
    WordList words = splitWords(text, styleTab, f.widthRule);
    std::string line;
    std::size_t index = 0;
    auto columns = [&](std::string_view piece) {
      return static_cast<int64_t>(displayWidth(piece, f.widthRule));
    };
    auto end = [&](LineEnd how) {
      if (out != nullptr) {
        int64_t length = static_cast<int64_t>(columns(line));
        Alignment mode = f.align;
        if (mode == Alignment::JUST && how == LineEnd::FORCED &&
            5 * length <= 3 * width) {
          mode = Alignment::LEFT;
        }
        if (mode == Alignment::JUST && how == LineEnd::LAST && 4 * length <= 3 * width) {
          mode = Alignment::LEFT;
        }
        *out += leftMarginFor(f, index, count);
        *out += alignLine(line, width, mode, ' ', justifyFromRight, f.widthRule);
        *out += rightMarginFor(f, index, count);
        *out += '\n';
      }
      ++index;
      line.clear();
    };
    auto join = [&](std::string_view piece) {
      if (!line.empty()) line += ' ';
      line += piece;
    };
    // Ends the line before a word whose part up to its first break is
    // `next` columns wide. Where a line may not end at the blank before it
    // (Unicode forbids a break there and a wide character is next to it),
    // the line's last piece (from the last place in its last word) goes
    // with the word, unless it starts the line or the two do not fit a
    // line together.
    auto endBefore = [&](std::string_view word, int64_t next) {
      LineProperties properties;
      if (f.widthRule == WidthRule::COLUMNS && holdsAcrossBlank(line, word, properties)) {
        std::size_t blank = line.rfind(' ');
        std::size_t start = blank == std::string::npos ? 0 : blank + 1;
        WideBreakScratch scratch;
        std::vector<std::size_t> places;
        wideBreaks(std::string_view(line).substr(start), scratch, places);
        std::size_t cut = start + (places.empty() ? 0 : places.back());
        std::string moved = line.substr(cut);
        if (cut > 0 && columns(moved) + 1 + next <= width) {
          line.resize(cut == start ? cut - 1 : cut);
          end(LineEnd::FULL);
          line = moved;
          return;
        }
      }
      end(LineEnd::FULL);
    };
    // A word's pieces where it has places next to wide characters (with
    // its soft hyphens), each a word joined to the one before it without a
    // blank; none for other words.
    auto pieces = [&](std::size_t i) {
      std::vector<std::size_t> cuts;
      std::string_view w = words.word(i);
      if (f.widthRule != WidthRule::COLUMNS || w == "\\line") return cuts;
      WideBreakScratch scratch;
      wideBreaks(w, scratch, cuts);
      if (cuts.empty()) return cuts;
      std::string_view form = words.breakForm(i);
      for (std::size_t k = 0, marks = 0; k < form.size(); ++k) {
        if (form[k] != ' ') continue;
        std::size_t at = k - marks++;
        if (at > 0 && at < w.size()) cuts.push_back(at);
      }
      std::sort(cuts.begin(), cuts.end());
      cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
      return cuts;
    };
    bool reported = false;
    bool broken = false;  // the word at hand was broken at its soft hyphen
    for (std::size_t i = 0; i < words.count();) {
      std::string w(words.word(i));
      std::vector<std::size_t> cuts = pieces(i);
      if (!cuts.empty()) {
        cuts.push_back(w.size());
        std::size_t from = 0;
        for (std::size_t k = 0; k < cuts.size();) {
          std::string part = w.substr(from, cuts[k] - from);
          bool first = from == 0;
          int64_t room = line.empty() ? width : width - columns(line) - (first ? 1 : 0);
          if (columns(part) <= room) {
            if (first) {
              join(part);
            } else {
              line += part;
            }
          } else if (!line.empty()) {
            if (first) {
              endBefore(w, columns(part));
            } else {
              end(LineEnd::FULL);
            }
            continue;
          } else {
            transcript += "ERROR: the word <" + part +
                          "> is too big! You MUST either cut it or augment operating "
                          "width (now " +
                          std::to_string(f.width) + " among which " +
                          std::to_string(width) + " are usable).\n" + PAUSE;
            line = part;
          }
          from = cuts[k++];
        }
        ++i;
        continue;
      }
      int64_t room = line.empty() ? width : width - columns(line) - 1;
      int64_t size = columns(w);
      std::string_view fragment = words.firstFragment(i);
      if (!reported && size > width &&
          (!words.hasHyphen(i) || columns(fragment) > width)) {
        transcript += "ERROR: the word <" + w +
                      "> is too big! You MUST either cut it or augment operating "
                      "width (now " +
                      std::to_string(f.width) + " among which " + std::to_string(width) +
                      " are usable).\n" + PAUSE;
        reported = true;
      }
      if (w == "\\line") {
        end(LineEnd::FORCED);
      } else if (size <= room) {
        join(w);
      } else if (words.hasHyphen(i) && columns(fragment) <= room) {
        join(fragment);
        words.keepRest(i, fragment.size());
        broken = true;
        continue;
      } else if (line.empty()) {
        join(w);  // too big for any line: on a line of its own
      } else if (broken) {
        end(LineEnd::FULL);  // inside the word, at its soft hyphen
        continue;
      } else {
        endBefore(w, words.hasHyphen(i) ? columns(fragment) : size);
        continue;
      }
      ++i;
      reported = false;
      broken = false;
    }
    if (!line.empty()) end(LineEnd::LAST);
    return index;
  }
};

std::vector<std::string> margins(RandomNumbers& r) {
  static const std::string texts[] = {"", "|", "> ", "***", "\u2502 ", "\u2022\u2022"};
  std::vector<std::string> list(r.next(4) == 0 ? r.next(4) : 0);
  for (std::string& text : list) text = texts[r.next(6)];
  return list;
}

std::string text(RandomNumbers& r) {
  static const std::string pieces[] = {
      "a", "bb", "ccc", "dddddd", "elevenchars", " ", " ", "  ", "\t", "\\line", "\\-",
      "\\tab", "x\\-y", "hy\\-phen\\-ation", "\\\\", "\\spechar", "end.\\line", "\\",
      "\xc3\xa9", "a\tb", "wordwordwordwordwordword",
      // Texts whose bytes are not their columns.
      "\u65e5\u672c\u8a9e", "e\u0301t\u00e9", "x\\-\u0301y", "\u5b57\\-\u5b57\\-\u5b57",
      "\U0001F44D\U0001F3FD", "\U0001F1E9\U0001F1EA", "\u2550\u2550\u2550", "\xff\xfe",
      "\xe6\x97", "\u0398\u03b5\u03cc\u03c2",
      // Japanese and Chinese: breaks between characters, none before
      // closing marks or after opening ones, also across blanks.
      "\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3092\u66f8\u304f\u3002", "\u3002",
      "\u300c\u672c\u300d", "\u300c", "\u3001", "\u3061\u3087\u3063\u3068",
      "\u4e2d\u6587\uff0c\u53e5\u5b50\uff01", "!", "(", "\u5b57\\line",
      "\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57",
      // Where the rules look back past the character before a place: a
      // fullwidth number, the long vowel mark, Latin glued to ideographs.
      "\uff11\uff12\uff13\u3002\uff14", "\u30fc\u30fc", "\u6587abcdefgh\u5b57(\u5b57)"};
  constexpr unsigned N = sizeof pieces / sizeof pieces[0];
  std::string t;
  std::size_t length = r.next(8) == 0 ? r.next(3000) : r.next(40);
  bool plainOnly = r.next(3) == 0;
  while (t.size() < length) {
    unsigned k = plainOnly ? r.next(9) : r.next(N);
    t += pieces[k];
    if (r.next(3) != 0) t += ' ';
  }
  return t;
}

TEST(FillModel, FillerAgreesWithTheRules) {
  static const std::string tabs[] = {"    ", "", "T", " t "};
  static const Alignment aligns[] = {Alignment::LEFT, Alignment::RIGHT, Alignment::CENTER,
                                     Alignment::JUST};
  for (unsigned seed = 1; seed <= 60; ++seed) {
    RandomNumbers r{seed};
    Layout layout;
    Model model;
    for (int block = 0; block < 60; ++block) {
      TextBlockFormat f;
      f.width = static_cast<int32_t>(r.next(8) == 0 ? 72 + r.next(10) : r.next(24));
      f.align = aligns[r.next(4)];
      if (r.next(5) == 0) f.widthRule = WidthRule::BYTES;
      if (r.next(3) == 0) f.left = "  ";
      if (r.next(3) == 0) f.right = "|";
      f.leftin = margins(r);
      f.leftout = margins(r);
      f.rightin = margins(r);
      f.rightout = margins(r);
      layout.state.styleTab = tabs[r.next(4)];
      std::string t = text(r);
      std::string expected = model.body(f, t, layout.state.styleTab);
      ASSERT_EQ(layout.block(f, t), expected)
          << "seed " << seed << " block " << block << " width " << f.width << " text <"
          << t << ">";
      ASSERT_EQ(layout.console.text(), model.transcript)
          << "seed " << seed << " block " << block;
      ASSERT_EQ(layout.state.justifyFromRight, model.justifyFromRight);
    }
  }
}

}  // namespace
}  // namespace orvex
