#include "layout/optimal_breaker.h"

#include <algorithm>
#include <bit>
#include <string>
#include <string_view>

#include "layout/break_chooser.h"
#include "layout/break_costs.h"
#include "layout/break_points.h"
#include "layout/greedy_breaker.h"
#include "layout/words.h"
#include "toolkit/byte_scan.h"
#include "toolkit/display_width.h"

namespace orvex {

namespace {

// A stretch of the paragraph between two "\line" words: its items and,
// for each, where its text is: in the joined words (`source`) for a word
// written without a backslash, else in `side`, where such a word is copied
// as it reads once rewritten. The items of one word are one after another
// in the same text.
struct Stretch {
  // Marks a start or stop in `side`.
  static constexpr std::size_t SIDE = std::size_t{1} << (8 * sizeof(std::size_t) - 1);

  explicit Stretch(BreakTables& tables)
      : items(tables.items),
        starts(tables.starts),
        stops(tables.stops),
        side(tables.side) {}

  std::vector<BreakItem>& items;
  std::vector<std::size_t>& starts;
  std::vector<std::size_t>& stops;
  std::string& side;
  std::string_view source;

  // Inline: it runs for every part of every word.
  [[gnu::always_inline]] void add(std::size_t start, std::size_t stop, std::size_t width,
                                  bool wordEnd, bool tooBig, bool addsHyphen = false) {
    uint32_t counted = width < UINT32_MAX ? static_cast<uint32_t>(width) : UINT32_MAX;
    items.push_back(BreakItem{counted, wordEnd, tooBig, addsHyphen});
    starts.push_back(start);
    stops.push_back(stop);
  }
  void clear() {
    items.clear();
    starts.clear();
    stops.clear();
    side.clear();
  }
  void reserve(std::size_t count) {
    items.reserve(count);
    starts.reserve(count);
    stops.reserve(count);
  }
  // The text of items [begin, end), all of one word.
  std::string_view piece(std::size_t begin, std::size_t end) const {
    std::size_t from = starts[begin];
    std::size_t to = stops[end - 1];
    if ((from & SIDE) != 0) {
      return std::string_view(side).substr(from & ~SIDE, (to & ~SIDE) - (from & ~SIDE));
    }
    return source.substr(from, to - from);
  }
  bool inSource(std::size_t i) const { return (starts[i] & SIDE) == 0; }
};

// A word as the breaker adds it: its text, where that text begins in the
// stretch's texts (SIDE set for `side`), and whether it is all ASCII, so
// that its parts are as wide as they are long.
struct PlacedWord {
  std::string_view text;
  std::size_t base;
  bool ascii;
};

class OptimalBreaker {
 public:
  OptimalBreaker(int64_t usable, const TextBlockFormat& format, LayoutState& state,
                 LineSetter& setter)
      : usable_(usable),
        format_(format),
        state_(state),
        setter_(setter),
        stretch_(state.scratch.breaking) {}

  void run(JoinedWords words) {
    LineState line = setter_.start();
    std::string_view t = words.text;
    const std::size_t n = t.size();
    stretch_.clear();
    stretch_.source = t;
    // Room for the words of ordinary prose, about one every six bytes; more
    // grow as they come.
    stretch_.reserve(n / 6 + 16);
    // Counted in bytes, every byte is a column; counted in columns, text
    // before the next byte past ASCII is as wide as it is long.
    const bool bytes = format_.widthRule == WidthRule::BYTES;
    std::size_t high = bytes ? n : scan::findHighByte(t.data(), 0, n);
    std::span<const std::size_t> slashes = words.slashes;
    std::size_t nextSlash = 0;  // index into slashes
    // A word ends at a space or at the text's end; the spaces are found 64
    // bytes at a time.
    std::size_t block = 0;  // where the bytes of `spaces` begin
    uint64_t spaces = 0;
    scan::byteMasks(t.data(), 0, std::min<std::size_t>(64, n), ' ', &spaces);
    std::size_t p = 0;
    while (p < n) {
      while (spaces == 0 && block + 64 < n) {
        block += 64;
        scan::byteMasks(t.data(), block, std::min(block + 64, n), ' ', &spaces);
      }
      std::size_t end =
          spaces == 0 ? n : block + static_cast<std::size_t>(std::countr_zero(spaces));
      spaces &= spaces - 1;
      std::string_view word = t.substr(p, end - p);
      while (nextSlash < slashes.size() && slashes[nextSlash] < p) ++nextSlash;
      bool plain = nextSlash == slashes.size() || slashes[nextSlash] >= end;
      if (high < p) high = scan::findHighByte(t.data(), p, n);
      if (plain && !format_.hyphenate && high >= end) {
        // The common word, as take() would add it.
        std::size_t size = end - p;
        bool big = static_cast<int64_t>(size) > usable_;
        if (big) report(word);
        stretch_.add(p, end, size, true, big);
      } else if (plain) {
        PlacedWord placed{word, p, high >= end};
        BlockWord entry{word, {}, false};
        if (format_.hyphenate) {
          takeHyphenated(entry, placed, true);
        } else {
          take(entry, placed, line);
        }
      } else {
        BlockWord entry =
            backslashWord(word, state_.styleTab, format_.widthRule, state_.scratch.words);
        PlacedWord placed{entry.word, stretch_.side.size() | Stretch::SIDE,
                          bytes || isAscii(entry.word)};
        if (entry.word == "\\line") {
          take(entry, placed, line);
        } else {
          stretch_.side.append(entry.word);
          if (format_.hyphenate) {
            takeHyphenated(entry, placed, onlySoftHyphens(word));
          } else {
            take(entry, placed, line);
          }
        }
      }
      p = end + 1;
    }
    line = set(line);
    setter_.finish(line);
  }

 private:
  std::size_t columns(std::string_view text, bool ascii) const {
    return ascii ? text.size() : displayWidth(text, format_.widthRule);
  }
  bool tooBig(std::size_t width) const { return static_cast<int64_t>(width) > usable_; }
  void report(std::string_view word) {
    setter_.report(tooBigMessage(word, format_.width, usable_));
  }
  // Adds part [from, to) of a word to the stretch.
  [[gnu::always_inline]] void add(const PlacedWord& w, std::size_t from, std::size_t to,
                                  std::size_t width, bool wordEnd, bool big,
                                  bool hyphen = false) {
    stretch_.add(w.base + from, w.base + to, width, wordEnd, big, hyphen);
  }

  // Adds a word to the stretch, or ends the stretch at "\line". A word too
  // big for any line, and not to be broken before it is, is reported as
  // the greedy breaker reports it.
  void take(const BlockWord& entry, const PlacedWord& placed, LineState& line) {
    std::string_view w = entry.word;
    std::size_t size = columns(w, placed.ascii);
    std::string_view form = entry.breakForm;
    bool whole =
        !entry.hyphen ||
        (tooBig(size) && tooBig(columns(form.substr(0, form.find(' ')), placed.ascii)));
    if (whole && tooBig(size)) report(w);
    if (w == "\\line") {
      line = set(line);
      line = setter_.endLine(LineEnd::FORCED, line);
      return;
    }
    if (whole) {
      add(placed, 0, w.size(), size, true, tooBig(size));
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
      std::size_t width = columns(part, placed.ascii);
      if (tooBig(width)) {
        std::string_view rest = w.substr(at);
        report(rest);
        add(placed, at, w.size(), columns(rest, placed.ascii), true, true);
        return;
      }
      add(placed, at, at + part.size(), width, false, false);
      at += part.size();
    }
    if (stretch_.items.size() == first) {
      add(placed, 0, 0, 0, true, false);  // nothing but soft hyphens
    } else {
      stretch_.items.back().wordEnd = true;
    }
  }

  // Adds a word to the stretch in a block with hyphenation: its parts
  // between all its break points (layout/break_points.h); `automatic`, it
  // may get the breaks of the block's patterns. A part too big for a line,
  // its hyphen counted, is taken with the rest of the word, whole.
  void takeHyphenated(const BlockWord& entry, const PlacedWord& placed, bool automatic) {
    std::vector<WordBreak>& points = state_.scratch.points;
    breakPoints(entry, automatic, *format_.hyphenate, state_.wordBreaks, points);
    std::string_view w = entry.word;
    std::size_t size = columns(w, placed.ascii);
    bool whole = points.empty();
    if (!whole && tooBig(size)) {
      const WordBreak& first = points.front();
      whole = tooBig(columns(w.substr(0, first.offset), placed.ascii) +
                     (first.addsHyphen ? 1 : 0));
    }
    if (whole) {
      if (tooBig(size)) report(w);
      add(placed, 0, w.size(), size, true, tooBig(size));
      return;
    }
    std::size_t at = 0;  // where the part begins in w
    for (std::size_t k = 0; k <= points.size(); ++k) {
      bool last = k == points.size();
      std::size_t to = last ? w.size() : points[k].offset;
      bool hyphen = !last && points[k].addsHyphen;
      std::size_t width = columns(w.substr(at, to - at), placed.ascii);
      if (tooBig(width + (hyphen ? 1 : 0))) {
        std::string_view rest = w.substr(at);
        report(rest);
        add(placed, at, w.size(), columns(rest, placed.ascii), true, true);
        return;
      }
      add(placed, at, to, width, last, false, hyphen);
      at = to;
    }
  }

  // Whether line [begin, end) of the stretch, not its last, is whole words
  // of the joined text that are as wide as they are long, to be written at
  // once.
  bool plainLine(std::size_t begin, std::size_t end) const {
    const std::vector<BreakItem>& items = stretch_.items;
    if (!setter_.writesAtOnce() || !items[end - 1].wordEnd) return false;
    if (begin > 0 && !items[begin - 1].wordEnd) return false;
    for (std::size_t i = begin; i < end; ++i) {
      if (!stretch_.inSource(i)) return false;
    }
    std::size_t from = stretch_.starts[begin];
    std::size_t to = stretch_.stops[end - 1];
    return format_.widthRule == WidthRule::BYTES ||
           scan::findHighByte(stretch_.source.data(), from, to) == to;
  }

  // Sets the stretch's lines; its last line is left in `line`, not ended.
  LineState set(LineState line) {
    std::span<const BreakItem> items = stretch_.items;
    const std::vector<std::size_t>& ends = chooseBreaks(
        items, usable_, format_.align == Alignment::JUST, state_.scratch.breaking);
    std::vector<uint64_t>& spaces = state_.scratch.spaces;
    std::size_t begin = 0;
    for (std::size_t k = 0; k < ends.size(); ++k) {
      bool last = k + 1 == ends.size();
      if (!last && line.length == 0 && plainLine(begin, ends[k])) {
        std::size_t from = stretch_.starts[begin];
        std::size_t length = stretch_.stops[ends[k] - 1] - from;
        if (spaces.size() < length / 64 + 2) spaces.resize(length / 64 + 2);
        scan::byteMasks(stretch_.source.data(), from, from + length, ' ', spaces.data());
        setter_.fullLine(stretch_.source.data() + from, length, spaces.data());
        begin = ends[k];
        continue;
      }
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
      if (!last) line = setter_.endLine(LineEnd::FULL, line);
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

void breakOptimal(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                  LayoutState& state, LineSetter& setter) {
  OptimalBreaker(usable, format, state, setter).run(words);
}

}  // namespace orvex
