#include "layout/optimal_breaker.h"

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "layout/break_points.h"
#include "layout/greedy_breaker.h"
#include "layout/words.h"
#include "toolkit/display_width.h"

namespace orvex {

namespace {

// The cost of items [begin, end) as one line, `width` columns wide (its
// hyphen included), of the stretch `items`; `spaces` of its items are word
// ends before its last; `hyphensBefore` of the lines right before it, at
// most 2 counted, end inside a word.
double costOf(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
              std::size_t width, std::size_t spaces, int64_t usable, int hyphensBefore) {
  bool last = end == items.size();
  bool alone = end - begin == 1 && items[begin].tooBig;
  bool fromHyphen = hyphensBefore > 0;
  double cost = 0;
  if (!last) {
    if (!alone) {
      double slack = static_cast<double>(usable) - static_cast<double>(width);
      cost = slack * slack;
    }
    if (!items[end - 1].wordEnd) {
      cost += HYPHEN_COST;
      if (fromHyphen) cost += NEXT_HYPHEN_COST;
      if (hyphensBefore > 1) cost += THIRD_HYPHEN_COST;
    }
  } else if (begin > 0) {
    if (!alone && 3 * static_cast<double>(width) < static_cast<double>(usable)) {
      cost += shortLastCost(usable);
    }
    if (fromHyphen && spaces == 0) cost += shortLastCost(usable);
  }
  return cost;
}

// How many lines in a row, at most 2 counted, end inside a word once a line
// that ends at item `end` is added after `before` of them.
int hyphensAfter(std::span<const BreakItem> items, std::size_t end, int before) {
  if (items[end - 1].wordEnd) return 0;
  return before < 2 ? before + 1 : 2;
}

// A stretch of the paragraph between two "\line" words: its items and,
// for each, where its text is in `text`. The items of one word are one
// after another in `text`.
struct Stretch {
  std::vector<BreakItem> items;
  std::vector<std::size_t> starts;
  std::string text;

  void add(std::string_view piece, std::size_t width, bool wordEnd, bool tooBig,
           bool addsHyphen = false) {
    items.push_back(BreakItem{width, wordEnd, tooBig, addsHyphen});
    starts.push_back(text.size());
    text.append(piece);
  }
  void clear() {
    items.clear();
    starts.clear();
    text.clear();
  }
  std::string_view piece(std::size_t begin, std::size_t end) const {
    std::size_t to = end < starts.size() ? starts[end] : text.size();
    return std::string_view(text).substr(starts[begin], to - starts[begin]);
  }
};

class OptimalBreaker {
 public:
  OptimalBreaker(int64_t usable, const TextBlockFormat& format, LayoutState& state,
                 LineSetter& setter)
      : usable_(usable), format_(format), state_(state), setter_(setter) {}

  void run(JoinedWords words) {
    LineState line = setter_.start();
    std::string_view t = words.text;
    std::size_t p = 0;
    while (p < t.size()) {
      std::size_t end = t.find(' ', p);
      if (end == std::string_view::npos) end = t.size();
      std::string_view word = t.substr(p, end - p);
      p = end + 1;
      bool plain = std::memchr(word.data(), '\\', word.size()) == nullptr;
      BlockWord entry = plain ? BlockWord{word, {}, false}
                              : backslashWord(word, state_.styleTab, format_.widthRule,
                                              state_.scratch.words);
      if (format_.hyphenate && entry.word != "\\line") {
        takeHyphenated(entry, plain || onlySoftHyphens(word));
      } else {
        take(entry, line);
      }
    }
    line = set(line);
    setter_.finish(line);
  }

 private:
  std::size_t columns(std::string_view text) const {
    return displayWidth(text, format_.widthRule);
  }
  bool tooBig(std::size_t width) const { return static_cast<int64_t>(width) > usable_; }
  void report(std::string_view word) {
    setter_.report(tooBigMessage(word, format_.width, usable_));
  }

  // Adds a word to the stretch, or ends the stretch at "\line". A word too
  // big for any line, and not to be broken before it is, is reported as
  // the greedy breaker reports it.
  void take(const BlockWord& entry, LineState& line) {
    std::string_view w = entry.word;
    std::size_t size = columns(w);
    std::string_view form = entry.breakForm;
    bool whole = !entry.hyphen ||
                 (tooBig(size) && tooBig(columns(form.substr(0, form.find(' ')))));
    if (whole && tooBig(size)) report(w);
    if (w == "\\line") {
      line = set(line);
      line = setter_.endLine(LineEnd::FORCED, line);
      return;
    }
    if (whole) {
      stretch_.add(w, size, true, tooBig(size));
      return;
    }
    // The parts between the soft hyphens; a part too big for a line is
    // taken with the rest of the word, whole.
    std::size_t first = stretch_.items.size();
    std::size_t at = 0;  // where the part begins in w
    while (!form.empty()) {
      std::size_t cut = form.find(' ');
      std::string_view part = form.substr(0, cut);
      form.remove_prefix(cut == std::string_view::npos ? form.size() : cut + 1);
      if (part.empty()) continue;
      std::size_t width = columns(part);
      if (tooBig(width)) {
        std::string_view rest = w.substr(at);
        report(rest);
        stretch_.add(rest, columns(rest), true, true);
        return;
      }
      stretch_.add(part, width, false, false);
      at += part.size();
    }
    if (stretch_.items.size() == first) {
      stretch_.add({}, 0, true, false);  // nothing but soft hyphens
    } else {
      stretch_.items.back().wordEnd = true;
    }
  }

  // Adds a word to the stretch in a block with hyphenation: its parts
  // between all its break points (layout/break_points.h); `automatic`, it
  // may get the breaks of the block's patterns. A part too big for a line,
  // its hyphen counted, is taken with the rest of the word, whole.
  void takeHyphenated(const BlockWord& entry, bool automatic) {
    std::vector<WordBreak>& points = state_.scratch.points;
    breakPoints(entry, automatic, *format_.hyphenate, state_.wordBreaks, points);
    std::string_view w = entry.word;
    std::size_t size = columns(w);
    bool whole = points.empty();
    if (!whole && tooBig(size)) {
      const WordBreak& first = points.front();
      whole = tooBig(columns(w.substr(0, first.offset)) + (first.addsHyphen ? 1 : 0));
    }
    if (whole) {
      if (tooBig(size)) report(w);
      stretch_.add(w, size, true, tooBig(size));
      return;
    }
    std::size_t at = 0;  // where the part begins in w
    for (std::size_t k = 0; k <= points.size(); ++k) {
      bool last = k == points.size();
      std::size_t to = last ? w.size() : points[k].offset;
      bool hyphen = !last && points[k].addsHyphen;
      std::string_view part = w.substr(at, to - at);
      std::size_t width = columns(part);
      if (tooBig(width + (hyphen ? 1 : 0))) {
        std::string_view rest = w.substr(at);
        report(rest);
        stretch_.add(rest, columns(rest), true, true);
        return;
      }
      stretch_.add(part, width, last, false, hyphen);
      at = to;
    }
  }

  // Sets the stretch's lines; its last line is left in `line`, not ended.
  LineState set(LineState line) {
    std::span<const BreakItem> items = stretch_.items;
    std::vector<std::size_t> ends = chooseBreaks(items, usable_);
    std::size_t begin = 0;
    for (std::size_t k = 0; k < ends.size(); ++k) {
      if (k > 0) line = setter_.endLine(LineEnd::FULL, line);
      std::size_t word = begin;  // the first item of the word being put
      for (std::size_t i = begin; i < ends[k]; ++i) {
        if (i + 1 == ends[k] && items[i].addsHyphen) {
          std::string& piece = state_.scratch.piece;
          piece.assign(stretch_.piece(word, i + 1));
          piece.push_back('-');
          setter_.put(line, piece);
        } else if (items[i].wordEnd || i + 1 == ends[k]) {
          setter_.put(line, stretch_.piece(word, i + 1));
        }
        if (items[i].wordEnd || i + 1 == ends[k]) word = i + 1;
      }
      begin = ends[k];
    }
    stretch_.clear();
    return line;
  }

  int64_t usable_;
  const TextBlockFormat& format_;
  LayoutState& state_;
  LineSetter& setter_;
  Stretch stretch_;
};

}  // namespace

double shortLastCost(int64_t usable) {
  double u = static_cast<double>(usable);
  return u * u / 25;
}

std::size_t lineWidth(std::span<const BreakItem> items, std::size_t begin,
                      std::size_t end) {
  std::size_t width = 0;
  for (std::size_t i = begin; i < end; ++i) {
    width += items[i].width;
    if (items[i].wordEnd && i + 1 < end) ++width;
  }
  if (end > begin && items[end - 1].addsHyphen) ++width;
  return width;
}

bool lineFits(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
              int64_t usable) {
  if (end - begin == 1 && items[begin].tooBig) return true;
  for (std::size_t i = begin; i < end; ++i) {
    if (items[i].tooBig) return false;
  }
  return static_cast<int64_t>(lineWidth(items, begin, end)) <= usable;
}

double lineCost(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
                int64_t usable) {
  std::size_t spaces = 0;
  for (std::size_t i = begin; i + 1 < end; ++i) spaces += items[i].wordEnd ? 1 : 0;
  int before = begin > 0 && !items[begin - 1].wordEnd ? 1 : 0;
  return costOf(items, begin, end, lineWidth(items, begin, end), spaces, usable, before);
}

double breaksCost(std::span<const BreakItem> items, std::span<const std::size_t> ends,
                  int64_t usable) {
  double total = 0;
  std::size_t begin = 0;
  int hyphens = 0;  // lines in a row before `begin` that end inside a word
  for (std::size_t end : ends) {
    std::size_t spaces = 0;
    for (std::size_t i = begin; i + 1 < end; ++i) spaces += items[i].wordEnd ? 1 : 0;
    total +=
        costOf(items, begin, end, lineWidth(items, begin, end), spaces, usable, hyphens);
    hyphens = hyphensAfter(items, end, hyphens);
    begin = end;
  }
  return total;
}

std::vector<std::size_t> chooseBreaks(std::span<const BreakItem> items, int64_t usable) {
  const std::size_t n = items.size();
  std::vector<std::size_t> ends;
  if (n == 0) return ends;
  // best[j][h]: the least cost of items [0, j) set as lines that end at j,
  // the last h of them (at most 2 counted) inside a word; from[j][h]: where
  // the last of those lines begins, and its h.
  constexpr double NONE = std::numeric_limits<double>::infinity();
  std::vector<std::array<double, 3>> best(n + 1, {NONE, NONE, NONE});
  std::vector<std::array<std::pair<std::size_t, int>, 3>> from(n + 1);
  best[0][0] = 0;
  for (std::size_t j = 1; j <= n; ++j) {
    std::size_t width = items[j - 1].addsHyphen ? 1 : 0;
    std::size_t spaces = 0;
    for (std::size_t a = j; a-- > 0;) {
      if (a + 1 < j) {
        if (items[a].tooBig) break;
        width += items[a].width + (items[a].wordEnd ? 1 : 0);
        spaces += items[a].wordEnd ? 1 : 0;
        if (static_cast<int64_t>(width) > usable) break;
      } else {
        width += items[a].width;
      }
      for (int h = 0; h < 3; ++h) {
        if (best[a][h] == NONE) continue;
        double cost = best[a][h] + costOf(items, a, j, width, spaces, usable, h);
        int next = hyphensAfter(items, j, h);
        if (cost < best[j][next]) {
          best[j][next] = cost;
          from[j][next] = {a, h};
        }
      }
      if (a + 1 == j && items[a].tooBig) break;
    }
  }
  int h = 0;
  for (std::size_t j = n; j > 0;) {
    ends.push_back(j);
    auto [a, before] = from[j][h];
    j = a;
    h = before;
  }
  return std::vector<std::size_t>(ends.rbegin(), ends.rend());
}

void breakOptimal(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                  LayoutState& state, LineSetter& setter) {
  OptimalBreaker(usable, format, state, setter).run(words);
}

}  // namespace orvex
