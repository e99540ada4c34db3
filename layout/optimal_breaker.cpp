#include "layout/optimal_breaker.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "layout/break_points.h"
#include "layout/greedy_breaker.h"
#include "layout/words.h"
#include "toolkit/byte_scan.h"
#include "toolkit/display_width.h"

namespace orvex {

namespace {

// The cost of items [begin, end) as one line, `width` columns wide (its
// hyphen included), of the stretch `items`; `spaces` of its items are word
// ends before its last; `hyphensBefore` of the lines right before it, at
// most 2 counted, end inside a word.
double costOf(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
              std::size_t width, std::size_t spaces, int64_t usable, bool justified,
              int hyphensBefore) {
  bool last = end == items.size();
  bool alone = end - begin == 1 && items[begin].tooBig;
  bool fromHyphen = hyphensBefore > 0;
  double cost = 0;
  if (!last) {
    if (!alone) {
      int64_t slack = usable - static_cast<int64_t>(width);
      cost = static_cast<double>(slack * slack);
      if (justified && spaces > 0 && slack > static_cast<int64_t>(spaces)) {
        cost += WIDE_GAP_COST;
      }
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
    if (fromHyphen && spaces == 0) cost += fragmentCost(usable);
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

double shortLastCost(int64_t usable) {
  double u = static_cast<double>(usable);
  return u * u / 200;
}

double fragmentCost(int64_t usable) {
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
                int64_t usable, bool justified) {
  std::size_t spaces = 0;
  for (std::size_t i = begin; i + 1 < end; ++i) spaces += items[i].wordEnd ? 1 : 0;
  int before = begin > 0 && !items[begin - 1].wordEnd ? 1 : 0;
  return costOf(items, begin, end, lineWidth(items, begin, end), spaces, usable,
                justified, before);
}

double breaksCost(std::span<const BreakItem> items, std::span<const std::size_t> ends,
                  int64_t usable, bool justified) {
  double total = 0;
  std::size_t begin = 0;
  int hyphens = 0;  // lines in a row before `begin` that end inside a word
  for (std::size_t end : ends) {
    std::size_t spaces = 0;
    for (std::size_t i = begin; i + 1 < end; ++i) spaces += items[i].wordEnd ? 1 : 0;
    total += costOf(items, begin, end, lineWidth(items, begin, end), spaces, usable,
                    justified, hyphens);
    hyphens = hyphensAfter(items, end, hyphens);
    begin = end;
  }
  return total;
}

namespace {

constexpr double NONE = std::numeric_limits<double>::infinity();

// The least-cost breaking of one stretch, place by place. A place is the
// position before an item, or the stretch's end. A line that ends at a
// place leaves the lines in a row that end inside a word (at most 2
// counted) in one of three states; at a place after a word's end only
// state 0 can be, at a place inside a word only states 1 and 2. So each
// place keeps what the lines up to it cost at least, whatever the state
// (`reached`), and, inside a word, the least cost to start from there a
// line that ends inside a word again, its hyphens beyond HYPHEN_COST
// counted (`inWord`): the cost in state 1 plus NEXT_HYPHEN_COST, or the
// cost in state 2 plus NEXT_HYPHEN_COST and THIRD_HYPHEN_COST.
//
// A line [a, j) costs at least its slack squared, which grows as a grows,
// plus what reaching a costs, which is at least the least of that over the
// places from a on that a line ending at j may start from. The places are
// tried from the widest line on, and once that bound reaches the best cost
// found, no later place can do better: so only a few are tried. The least
// costs from each place on are kept in a queue of places whose costs rise
// from front to back, as the places come into reach and leave it.
class Chooser {
 public:
  Chooser(std::span<const BreakItem> items, int64_t usable, bool justified,
          BreakTables& t)
      : items_(items), n_(items.size()), usable_(usable), justified_(justified), t_(t) {}

  const std::vector<std::size_t>& run() {
    t_.breaks.clear();
    if (n_ == 0) return t_.breaks;
    if (n_ >= UINT32_MAX) {
      // Beyond what the tables count; no memory holds such a stretch.
      for (std::size_t j = 1; j <= n_; ++j) t_.breaks.push_back(j);
      return t_.breaks;
    }
    prepare();
    settle(0, 0, NONE);
    std::size_t lo = 0;  // no line that ends at j begins before lo
    for (std::size_t j = 1; j <= n_; ++j) {
      enter(j - 1, lo);
      const BreakItem& end = items_[j - 1];
      double first = NONE;   // state 0 after a word's end, else state 1
      double second = NONE;  // state 2
      if (end.tooBig) {
        // Alone on its line, which costs nothing; no line goes past it.
        if (j == n_) {
          last(j - 1);
        } else {
          first = reached_[j - 1];
          back_[j] = 1;
        }
        lo = j;
        lowsHead_ = lowsTail_ = inWordHead_ = inWordTail_ = 0;
        afterHead_ = afterTail_ = insideHead_ = insideTail_ = 0;
      } else {
        // A lower bound of the right end of [a, j), one that never falls as
        // j grows: places whose line is wider than that bound allows are
        // out of reach for good.
        int64_t bound = columns_[j] - 1;
        while (bound - columns_[lo] > usable_) ++lo;
        while (lowsHead_ < lowsTail_ && lows_[lowsHead_] < lo) ++lowsHead_;
        if (j == n_) {
          last(lo);
        } else if (end.wordEnd) {
          first = atWordEnd(j, lo);
        } else {
          inWord(j, lo, first, second);
        }
      }
      if (j < n_) settle(j, first, second);
    }
    collect();
    return t_.breaks;
  }

 private:
  bool afterWordEnd(std::size_t a) const { return a == 0 || items_[a - 1].wordEnd; }

  void prepare() {
    t_.columns.resize(n_ + 1);
    t_.wordEnds.resize(n_ + 1);
    t_.reached.resize(n_ + 1);
    t_.inWord.resize(n_ + 1);
    t_.back.resize(n_ + 1);
    t_.backInWord.resize(n_ + 1);
    t_.sources.resize(n_ + 1);
    t_.lows.resize(n_ + 1);
    t_.lowsInWord.resize(n_ + 1);
    t_.afterEnds.resize(n_ + 1);
    t_.insides.resize(n_ + 1);
    columns_ = t_.columns.data();
    wordEnds_ = t_.wordEnds.data();
    reached_ = t_.reached.data();
    inWord_ = t_.inWord.data();
    back_ = t_.back.data();
    backInWord_ = t_.backInWord.data();
    sources_ = t_.sources.data();
    lows_ = t_.lows.data();
    lowsInWord_ = t_.lowsInWord.data();
    afterEnds_ = t_.afterEnds.data();
    insides_ = t_.insides.data();
    columns_[0] = 0;
    wordEnds_[0] = 0;
    for (std::size_t i = 0; i < n_; ++i) {
      const BreakItem& item = items_[i];
      columns_[i + 1] = columns_[i] + item.width + (item.wordEnd ? 1 : 0);
      wordEnds_[i + 1] = wordEnds_[i] + (item.wordEnd ? 1 : 0);
    }
  }

  // Keeps the least costs `first` and `second` of place a, now final.
  void settle(std::size_t a, double first, double second) {
    uint8_t sources = 0;
    if (afterWordEnd(a)) {
      reached_[a] = first;
      inWord_[a] = NONE;
    } else {
      reached_[a] = std::min(first, second);
      inWord_[a] = std::min(first + NEXT_HYPHEN_COST,
                            second + NEXT_HYPHEN_COST + THIRD_HYPHEN_COST);
      if (second < first) sources |= REACHED_FROM_SECOND;
      if (second + THIRD_HYPHEN_COST < first) sources |= IN_WORD_FROM_SECOND;
    }
    sources_[a] = sources;
  }

  // Place a comes into reach of the lines that end from here on.
  void enter(std::size_t a, std::size_t lo) {
    if (a < lo) return;
    double cost = reached_[a];
    while (lowsTail_ > lowsHead_ && reached_[lows_[lowsTail_ - 1]] >= cost) --lowsTail_;
    lows_[lowsTail_++] = static_cast<uint32_t>(a);
    if (afterWordEnd(a)) {
      afterEnds_[afterTail_++] = static_cast<uint32_t>(a);
    } else {
      insides_[insideTail_++] = static_cast<uint32_t>(a);
      double next = inWord_[a];
      while (inWordTail_ > inWordHead_ && inWord_[lowsInWord_[inWordTail_ - 1]] >= next)
        --inWordTail_;
      lowsInWord_[inWordTail_++] = static_cast<uint32_t>(a);
    }
  }

  // The right end of [a, j) in columns from the stretch's start.
  int64_t rightEnd(std::size_t j) const {
    const BreakItem& end = items_[j - 1];
    return columns_[j] - (end.wordEnd ? 1 : 0) + (end.addsHyphen ? 1 : 0);
  }

  // What a line [a, j) that is not the last costs for its slack and gaps.
  double slackCost(std::size_t a, std::size_t j, int64_t slack) const {
    double cost = static_cast<double>(slack * slack);
    if (justified_) {
      int64_t spaces = wordEnds_[j - 1] - wordEnds_[a];
      if (spaces > 0 && slack > spaces) cost += WIDE_GAP_COST;
    }
    return cost;
  }

  // The least cost of a line that ends at place j, the lines before it
  // included, over the starts place(k) for k from `k` up to `end`, in
  // ascending order: `costs` tells what reaching each start costs for this
  // kind of line, and `lows` from `low` on are the places in rising order
  // of those costs (the least from a start on is the first at or after
  // it); `extra` is added to every such line. The start taken goes to
  // `from` (left alone when none is).
  template <typename Place>
  double leastFrom(std::size_t j, Place place, std::size_t k, std::size_t end,
                   const double* costs, const uint32_t* lows, std::size_t low,
                   double extra, std::size_t& from) const {
    const int64_t right = rightEnd(j);
    const int64_t ends = wordEnds_[j - 1];
    const double wide = justified_ ? WIDE_GAP_COST : 0;
    double best = NONE;
    if (k == end) return best;
    // With a start to try, `lows` holds one at or after it.
    double bound = costs[lows[low]];
    for (; k < end; ++k) {
      std::size_t a = place(k);
      int64_t slack = usable_ - (right - columns_[a]);
      if (slack < 0) continue;
      if (lows[low] < a) {
        do ++low;
        while (lows[low] < a);
        bound = costs[lows[low]];
      }
      double square = static_cast<double>(slack * slack) + extra;
      if (bound + square >= best) break;
      int64_t spaces = ends - wordEnds_[a];
      double cost = costs[a] + square + (spaces > 0 && slack > spaces ? wide : 0);
      bool better = cost < best;
      best = better ? cost : best;
      from = better ? a : from;
    }
    return best;
  }

  // The least cost of lines up to place j, j after a word's end.
  double atWordEnd(std::size_t j, std::size_t lo) {
    std::size_t from = j;
    double best = leastFrom(
        j, [](std::size_t k) { return k; }, lo, j, reached_, lows_, lowsHead_, 0, from);
    back_[j] = static_cast<uint32_t>(j - from);
    return best;
  }

  // The least costs of lines up to place j, j inside a word: in state 1,
  // the last line the first to end inside a word, which begins after a
  // word's end; and in state 2, the line beginning inside a word. Each is
  // looked for among its own kind of places only.
  void inWord(std::size_t j, std::size_t lo, double& first, double& second) {
    // The places out of reach leave these queues only here, where they are
    // read.
    while (inWordHead_ < inWordTail_ && lowsInWord_[inWordHead_] < lo) ++inWordHead_;
    while (afterHead_ < afterTail_ && afterEnds_[afterHead_] < lo) ++afterHead_;
    while (insideHead_ < insideTail_ && insides_[insideHead_] < lo) ++insideHead_;
    std::size_t from = j;
    first = leastFrom(
        j, [this](std::size_t k) { return std::size_t{afterEnds_[k]}; }, afterHead_,
        afterTail_, reached_, lows_, lowsHead_, HYPHEN_COST, from);
    std::size_t fromInWord = j;
    second = leastFrom(
        j, [this](std::size_t k) { return std::size_t{insides_[k]}; }, insideHead_,
        insideTail_, inWord_, lowsInWord_, inWordHead_, HYPHEN_COST, fromInWord);
    back_[j] = static_cast<uint32_t>(j - from);
    backInWord_[j] = static_cast<uint32_t>(j - fromInWord);
  }

  // The stretch's last line: every place in reach is weighed.
  void last(std::size_t lo) {
    double best = NONE;
    std::size_t from = n_;
    for (std::size_t a = lo; a < n_; ++a) {
      std::size_t width = static_cast<std::size_t>(columns_[n_] - 1 - columns_[a]);
      bool alone = a + 1 == n_ && items_[a].tooBig;
      if (!alone && static_cast<int64_t>(width) > usable_) continue;
      std::size_t spaces = wordEnds_[n_ - 1] - wordEnds_[a];
      double cost = reached_[a] + costOf(items_, a, n_, width, spaces, usable_,
                                         justified_, afterWordEnd(a) ? 0 : 1);
      if (cost < best) {
        best = cost;
        from = a;
      }
    }
    back_[n_] = static_cast<uint32_t>(n_ - from);
  }

  // The breaks, from the stretch's end back to its start.
  void collect() {
    std::vector<std::size_t>& breaks = t_.breaks;
    std::size_t j = n_;
    bool second = false;  // j was reached in state 2
    while (j > 0) {
      breaks.push_back(j);
      std::size_t back = second ? backInWord_[j] : back_[j];
      if (back == 0 || back > j) {
        // Not reached: cannot be, as every item fits a line of its own;
        // but never follow a place that was not set.
        breaks.clear();
        for (std::size_t k = n_; k > 0; --k) breaks.push_back(k);
        break;
      }
      std::size_t a = j - back;
      if (j == n_ || afterWordEnd(j)) {
        second = (sources_[a] & REACHED_FROM_SECOND) != 0;
      } else if (second) {
        second = (sources_[a] & IN_WORD_FROM_SECOND) != 0;
      }  // else state 1: a is after a word's end
      j = a;
    }
    std::reverse(breaks.begin(), breaks.end());
  }

  static constexpr uint8_t REACHED_FROM_SECOND = 1;
  static constexpr uint8_t IN_WORD_FROM_SECOND = 2;

  std::span<const BreakItem> items_;
  std::size_t n_;
  int64_t usable_;
  bool justified_;
  BreakTables& t_;
  int64_t* columns_ = nullptr;
  uint32_t* wordEnds_ = nullptr;
  double* reached_ = nullptr;
  double* inWord_ = nullptr;
  uint32_t* back_ = nullptr;
  uint32_t* backInWord_ = nullptr;
  uint8_t* sources_ = nullptr;
  uint32_t* lows_ = nullptr;
  uint32_t* lowsInWord_ = nullptr;
  uint32_t* afterEnds_ = nullptr;
  uint32_t* insides_ = nullptr;
  std::size_t lowsHead_ = 0, lowsTail_ = 0, inWordHead_ = 0, inWordTail_ = 0;
  std::size_t afterHead_ = 0, afterTail_ = 0, insideHead_ = 0, insideTail_ = 0;
};

}  // namespace

const std::vector<std::size_t>& chooseBreaks(std::span<const BreakItem> items,
                                             int64_t usable, bool justified,
                                             BreakTables& tables) {
  return Chooser(items, usable, justified, tables).run();
}

std::vector<std::size_t> chooseBreaks(std::span<const BreakItem> items, int64_t usable,
                                      bool justified) {
  BreakTables tables;
  return chooseBreaks(items, usable, justified, tables);
}

void breakOptimal(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                  LayoutState& state, LineSetter& setter) {
  OptimalBreaker(usable, format, state, setter).run(words);
}

}  // namespace orvex
