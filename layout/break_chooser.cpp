#include "layout/break_chooser.h"

#include <algorithm>
#include <limits>

#include "layout/break_costs.h"

namespace orvex {

namespace {

constexpr double NONE = std::numeric_limits<double>::infinity();

// The least-cost breaking of one stretch, place by place. A place is the
// position before an item, or the stretch's end. A word's end here is an
// item after which a line ends as at a word's end (BreakItem::endsWord);
// inside a word, one after which a line ends at a hyphen's cost. A line that ends at a
// place leaves the lines in a row that end inside a word (at most 2
// counted) in one of three states; at a place after a word's end only
// state 0 can be, at a place inside a word only states 1 and 2. So each
// place keeps what the lines up to it cost at least, whatever the state
// (`reached`), and, inside a word, the least cost to start from there a
// line that ends inside a word again, its hyphens beyond hyphenCost(usable)
// counted (`inWord`): the cost in state 1 plus NEXT_HYPHEN_COST, or the
// cost in state 2 plus NEXT_HYPHEN_COST and THIRD_HYPHEN_COST.
//
// A line [a, j) costs at least its slack squared, which grows as a grows,
// plus what reaching a costs, which is at least the least of that over the
// places from a on that a line ending at j may start from. The places are
// tried from the widest line on, and once that bound reaches the best cost
// found, no later place can do better: so only a few are tried. The least
// costs from each place on are kept in a queue of places whose costs rise
// from front to back, as the places come into reach and leave it. A line
// that starts inside a word and ends inside one again is bounded by the
// same queue: its start's `inWord` is at least its `reached` plus
// NEXT_HYPHEN_COST. A line's other costs, that of a short line of wide
// text among them, are left out of the bound, but where every line weighed
// is one of wide text without gaps (plainWideAtWordEnd()); there, too, the
// lines that cost more than the best at the end before are passed over
// (passOver()). The branches the processor could not foresee (which kind
// a place is, whether a line has wide gaps, how far the window's start
// moves) are taken as arithmetic where that was measured to pay.
class Chooser {
 public:
  Chooser(std::span<const BreakItem> items, int64_t usable, bool justified,
          LineEnd lastEnd, bool mayHaveWide, BreakTables& t)
      : items_(items),
        n_(items.size()),
        usable_(usable),
        justified_(justified),
        lastEnd_(lastEnd),
        mayHaveWide_(mayHaveWide),
        hyphen_(hyphenCost(usable)),
        shortWide_(shortWideCost(usable)),
        wideGap_{0, justified ? WIDE_GAP_COST : 0},
        shortWideOrNot_{0, shortWide_},
        t_(t) {}

  const std::vector<std::size_t>& run() {
    t_.breaks.clear();
    if (n_ == 0) return t_.breaks;
    if (n_ >= UINT32_MAX) {
      // Beyond what the tables count; no memory holds such a stretch.
      for (std::size_t j = 1; j <= n_; ++j) t_.breaks.push_back(j);
      return t_.breaks;
    }
    prepare();
    if (excess_ != nullptr) {
      if (insidePlaces_) listPlaces();
      settle<true>(0, true, 0, NONE);
      weighWide();
    } else {
      prepareProse();
      settle<false>(0, true, 0, NONE);
      weighPlaces<false>();
    }
    collect();
    return t_.breaks;
  }

 private:
  // Finds the least costs of the lines up to each place in turn; WIDE: the
  // stretch has WIDE places; INSIDES: it may have places inside a word
  // (else every place is taken as one after a word's end, and the lists
  // of places by kind are not made, as no line ends inside a word).
  template <bool WIDE, bool INSIDES = true>
  [[gnu::always_inline]] void weighPlaces() {
    std::size_t lo = 0;  // no line that ends at j begins before lo
    for (std::size_t j = 1; j <= n_; ++j) {
      // lo is past j - 1 only when the item before j was moved past
      // (too big, or wider than a line without being told so: moveStart()).
      enter(j - 1);
      const BreakItem& end = items_[j - 1];
      const bool after = !INSIDES || end.endsWord();  // place j is after a word's end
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
        lowsHead_ = lowsTail_ = 0;
      } else {
        // A lower bound of the right end of [a, j), one that never falls as
        // j grows: places whose line is wider than that bound allows are
        // out of reach for good.
        lo = moveStart(lo, columns_[j] - 1);
        if (j == n_) {
          last(lo);
        } else if (after) {
          first = atWordEnd<WIDE>(j, lo);
        } else {
          if constexpr (WIDE) {
            inWord<WIDE>(j, lo, first, second);
          } else {
            inWordPlain(j, lo, first, second);
          }
        }
      }
      if (j < n_) settle<WIDE, INSIDES>(j, after, first, second);
    }
  }

  // weighPlaces() for a stretch with WIDE places; kept out of run(), so
  // that the search of prose is compiled as it is alone. It works on a
  // copy, whose fields can stay in registers: what it finds goes to the
  // tables, and the fields it changes are not read after.
  [[gnu::noinline]] void weighWide() const {
    Chooser copy = *this;
    if (insidePlaces_) {
      copy.weighPlaces<true>();
    } else {
      std::fill(sources_, sources_ + n_ + 1, uint8_t{0});
      copy.weighPlaces<true, false>();
    }
  }

  bool afterWordEnd(std::size_t a) const { return a == 0 || items_[a - 1].endsWord(); }

  // Makes `table` hold at least n entries (layout/break_tables.h
  // makeRoom). It is kept as long as it has room for: the search writes
  // each entry before it reads it, so the entries a longer stretch left
  // need not be cleared for a shorter one, nor new ones for a longer one
  // that still has room.
  template <typename T>
  T* sized(std::vector<T>& table, std::size_t n) const {
    makeRoom(table, n, t_.largeFill);
    if (table.size() < n) table.resize(table.capacity());
    return table.data();
  }

  void prepare() {
    columns_ = sized(t_.columns, n_ + 1);
    blanks_ = sized(t_.blanks, n_ + 1);
    reached_ = sized(t_.reached, n_ + 1);
    inWord_ = sized(t_.inWord, n_ + 1);
    back_ = sized(t_.back, n_ + 1);
    backInWord_ = sized(t_.backInWord, n_ + 1);
    sources_ = sized(t_.sources, n_ + 1);
    lows_ = sized(t_.lows, n_ + 1);
    columns_[0] = 0;
    blanks_[0] = 0;
    for (std::size_t i = 0; i < n_; ++i) {
      const BreakItem& item = items_[i];
      columns_[i + 1] = columns_[i] + item.width + (item.blank() ? 1 : 0);
      blanks_[i + 1] = blanks_[i] + (item.blank() ? 1 : 0);
    }
    // Only wide text needs its WIDE places counted (wideTextLine), and
    // only a stretch with breaks inside words, not known to be without
    // WIDE places, can have any.
    if (mayHaveWide_ && blanks_[n_] != n_) countWide();
  }

  // Sets excess_ and insidePlaces_ when the stretch has WIDE places.
  void countWide() {
    std::size_t i = 0;
    while (i < n_ && items_[i].after != BreakKind::WIDE) ++i;
    if (i == n_) return;
    excess_ = sized(t_.wideExcess, n_ + 1);
    insidePlaces_ = false;
    for (std::size_t k = 0; k < i; ++k) insidePlaces_ |= !items_[k].endsWord();
    for (std::size_t k = 0; k <= i; ++k) excess_[k] = -int64_t{blanks_[k]};
    for (; i < n_; ++i) {
      const BreakItem& item = items_[i];
      insidePlaces_ |= !item.endsWord();
      excess_[i + 1] =
          excess_[i] + (item.after == BreakKind::WIDE ? 1 : 0) - (item.blank() ? 1 : 0);
    }
  }

  // Keeps the least costs `first` and `second` of place a, now final, a
  // place after a word's end if `after`; WIDE and INSIDES: as
  // weighPlaces() (with WIDE, reachedAfterEnd_ is not kept).
  template <bool WIDE, bool INSIDES = true>
  void settle(std::size_t a, bool after, double first, double second) {
    if constexpr (!INSIDES) {
      // Every place is after a word's end: its inWord_ is never read, and
      // the sources were cleared for the whole stretch (weighWide()). So
      // nothing is stored byte by byte, and the search's fields can stay
      // in registers from place to place.
      reached_[a] = first;
      return;
    }
    uint8_t sources = 0;
    if (after) {
      reached_[a] = first;
      inWord_[a] = NONE;
      if constexpr (!WIDE) reachedAfterEnd_[a] = first;
    } else {
      if constexpr (!WIDE) reachedAfterEnd_[a] = NONE;
      reached_[a] = std::min(first, second);
      inWord_[a] = std::min(first + NEXT_HYPHEN_COST,
                            second + NEXT_HYPHEN_COST + THIRD_HYPHEN_COST);
      if (second < first) sources |= REACHED_FROM_SECOND;
      if (second + THIRD_HYPHEN_COST < first) sources |= IN_WORD_FROM_SECOND;
    }
    sources_[a] = sources;
  }

  // The first place from `lo` on whose line to a right end of `bound` fits
  // (one that never falls as j grows: the places before it are out of reach
  // for good), the queue's front moved past the places left behind. lo
  // moves on by a place or two at most places: those steps are taken
  // without branching.
  std::size_t moveStart(std::size_t lo, int64_t bound) {
    // The columns before a start in reach, at least.
    const int64_t least = bound - usable_;
    for (int step = 0; step < 2; ++step) lo += columns_[lo] < least;
    while (columns_[lo] < least) ++lo;
    // The queue's last place, j - 1, is before lo only when the item before
    // j is wider than the line without being told too big: then no line
    // ends at j, and the queue must not be read past its end.
    while (lowsHead_ < lowsTail_ && lows_[lowsHead_] < lo) ++lowsHead_;
    return lo;
  }

  // Place a comes into reach of the lines that end from here on.
  void enter(std::size_t a) {
    double cost = reached_[a];
    while (lowsTail_ > lowsHead_ && reached_[lows_[lowsTail_ - 1]] >= cost) --lowsTail_;
    lows_[lowsTail_++] = static_cast<uint32_t>(a);
  }

  // Makes the tables that only a stretch without WIDE places uses.
  void prepareProse() {
    reachedAfterEnd_ = sized(t_.reachedAfterEnd, n_ + 1);
    spread_ = sized(t_.spread, n_ + 1);
    for (std::size_t a = 0; a <= n_; ++a) spread_[a] = columns_[a] + blanks_[a];
  }

  // Whether a line [a, j) that lacks `slack` columns would leave a gap of
  // three blanks or more, widened: it has gaps, fewer than its slack.
  // `ends` is blanks_[j - 1]; `even` is ends less the slack of a line from
  // the stretch's start, the spread_ of a start whose line lacks as many
  // columns as it has gaps (WIDE: unused, spread_ not set).
  template <bool WIDE>
  bool wideGaps(std::size_t a, int64_t slack, int64_t ends, int64_t even) const {
    if constexpr (WIDE) {
      int64_t spaces = ends - blanks_[a];
      return (spaces > 0) & (slack > spaces);
    } else {
      return (blanks_[a] < ends) & (spread_[a] > even);
    }
  }

  // Lists the places by kind, for the lines that end inside a word: those
  // from lo on before j are afterEnds_[ranks_[lo]] up to afterEnds_[ranks_[j]]
  // and insides_[lo - ranks_[lo]] up to insides_[j - ranks_[j]]. Which of
  // the two lists a place joins is not branched on: as often one as the
  // other.
  void listPlaces() {
    afterEnds_ = sized(t_.afterEnds, n_ + 1);
    insides_ = sized(t_.insides, n_ + 1);
    ranks_ = sized(t_.afterRanks, n_ + 1);
    uint32_t after = 0;
    for (std::size_t a = 0; a < n_; ++a) {
      ranks_[a] = after;
      afterEnds_[after] = static_cast<uint32_t>(a);
      insides_[a - after] = static_cast<uint32_t>(a);
      after += afterWordEnd(a);
    }
    ranks_[n_] = after;
  }

  // The right end of [a, j) in columns from the stretch's start.
  int64_t rightEnd(std::size_t j) const {
    const BreakItem& end = items_[j - 1];
    return columns_[j] - (end.blank() ? 1 : 0) + (end.addsHyphen ? 1 : 0) + end.endShift;
  }

  // What a line [a, j) that is not the last costs for its slack and gaps.
  double slackCost(std::size_t a, std::size_t j, int64_t slack) const {
    double cost = static_cast<double>(slack * slack);
    if (justified_) {
      int64_t spaces = blanks_[j - 1] - blanks_[a];
      if (spaces > 0 && slack > spaces) cost += WIDE_GAP_COST;
    }
    return cost;
  }

  // The least cost of a line that ends at place j, the lines before it
  // included, over the starts place(k) for k from `k` up to `end`, in
  // ascending order: `costs` tells what reaching each start costs for this
  // kind of line, at least `floor` more than reaching it at all (reached_,
  // whose least from a start on the queue lows_ gives); `extra` is added
  // to every such line. Only costs below `ceiling` are looked for: it is
  // returned when there is none. The start taken goes to `from` (left
  // alone when none is). WIDE: the stretch may have WIDE places, else no
  // line is one of wide text and the cost of a short one is not looked at.
  // ADDS: `floor` or `extra` may be more than 0, else they are not added
  // (adding 0 to a cost, never -0, changes nothing).
  template <bool WIDE, bool FITS = false, bool ADDS = true, typename Place>
  double leastFrom(std::size_t j, Place place, std::size_t k, std::size_t end,
                   const double* costs, double floor, double extra, std::size_t& from,
                   double ceiling = NONE) const {
    const uint32_t* lows = lows_;
    std::size_t low = lowsHead_;
    const int64_t base = usable_ - rightEnd(j);  // a line from a lacks base + columns_[a]
    const int64_t ends = blanks_[j - 1];
    const int64_t even = ends - base;
    // What a line's wide gaps add, by whether it has them: read from a
    // table rather than branched on, as that is as often so as not.
    const double wideHere[2] = {0, justified_ ? WIDE_GAP_COST : 0};
    const double* wide = WIDE ? wideHere : wideGap_;
    double best = ceiling;
    if (k == end) return best;
    // With a start to try, `lows` holds one at or after it.
    double bound = reached_[lows[low]];
    if constexpr (ADDS) bound += floor;
    for (; k < end; ++k) {
      std::size_t a = place(k);
      int64_t slack = base + columns_[a];
      if (!FITS && slack < 0) continue;
      if constexpr (FITS) {
        // Every place is tried in turn: the queue's front moves on by
        // one at most, which is done without branching.
        low += lows[low] < a;
        bound = reached_[lows[low]];
        if constexpr (ADDS) bound += floor;
      } else if (lows[low] < a) {
        do ++low;
        while (lows[low] < a);
        bound = reached_[lows[low]];
        if constexpr (ADDS) bound += floor;
      }
      double square = static_cast<double>(slack * slack);
      if constexpr (ADDS) square += extra;
      if (bound + square >= best) break;
      double cost = costs[a] + square + wide[wideGaps<WIDE>(a, slack, ends, even)];
      // Not in the bound: from a later start the line may not be one of
      // wide text.
      if (WIDE && excess_ != nullptr && slack > WIDE_SLACK_FREE &&
          excess_[a] < excess_[j - 1]) {
        cost += shortWide_;
      }
      bool better = cost < best;
      best = better ? cost : best;
      from = better ? a : from;
    }
    return best;
  }

  // The least cost of lines up to place j, j after a word's end; WIDE: the
  // stretch has WIDE places.
  template <bool WIDE>
  double atWordEnd(std::size_t j, std::size_t lo) {
    std::size_t from = j;
    auto same = [](std::size_t k) { return k; };
    // A line that ends at a blank fits from every place from lo on.
    double best =
        WIDE ? wideAtWordEnd(j, lo, from)
        : items_[j - 1].blank()
            ? leastFrom<false, true, false>(j, same, lo, j, reached_, 0, 0, from)
            : leastFrom<false, false, false>(j, same, lo, j, reached_, 0, 0, from);
    back_[j] = static_cast<uint32_t>(j - from);
    return best;
  }

  // leastFrom() for atWordEnd() in a stretch with WIDE places, whose line
  // ends are mostly not blanks and whose lines are tried from twice as
  // many starts as those of prose (each wide character a piece): the lines
  // that do not fit are a first run of the starts, as the slack grows with
  // the start, and are passed at once, so that every start after is tried
  // in turn; the costs of wide gaps and short lines of wide text are added
  // from tables (adding 0 changes no cost).
  double wideAtWordEnd(std::size_t j, std::size_t a, std::size_t& from) {
    const int64_t base = usable_ - rightEnd(j);  // a line from a lacks base + columns_[a]
    while (a < j && base + columns_[a] < 0) ++a;
    if (a == j) return NONE;
    std::size_t low = lowsHead_;
    while (lows_[low] < a) ++low;
    const std::size_t lastStart = j - 1;
    if (a < lastStart && blanks_[a] == blanks_[lastStart] &&
        items_[j - 2].after == BreakKind::WIDE) {
      return plainWideAtWordEnd(j, base, a, low, from);
    }
    const uint32_t* lows = lows_;
    const int64_t ends = blanks_[lastStart];
    const int64_t excess = excess_[lastStart];
    const double* wideGap = wideGap_;
    const double* shortWide = shortWideOrNot_;
    double best = NONE;
    for (; a < j; ++a) {
      low += lows[low] < a;
      int64_t slack = base + columns_[a];
      double square = static_cast<double>(slack * slack);
      if (reached_[lows[low]] + square >= best) break;
      int64_t spaces = ends - blanks_[a];
      double cost = reached_[a] + square + wideGap[(spaces > 0) & (slack > spaces)];
      cost += shortWide[(slack > WIDE_SLACK_FREE) & (excess_[a] < excess)];
      bool better = cost < best;
      best = better ? cost : best;
      from = better ? a : from;
    }
    return best;
  }

  // Where plainWideAtWordEnd() may go on weighing the lines to j (which
  // lack base + columns_[a]) from u, the first start whose line is long.
  // Of two long lines to j - 1, from a before b, the one from b gains on
  // the other at j: each lacks as many columns fewer, d >= 1 (base falls),
  // and its square falls by 2d times its slack less d^2, more for the line
  // from a, whose slack is larger by what the items from a to b take. Their
  // other costs stay: no blank comes into either. So when longEnd_ is
  // j - 1, and b, longStart_, had the long line of least cost to it, the
  // long lines before it (each of which cost more, or was passed over for
  // costing more than the one kept before) cost more than b's line at j
  // too, by 2 or more when the item before b takes a column or more: they
  // are passed over. A difference of 2 stays one in doubles below
  // EXACT_BELOW.
  std::size_t passOver(std::size_t j, int64_t base, std::size_t u) const {
    bool passes = longEnd_ + 1 == j && longStart_ > u && longBase_ > base &&
                  columns_[longStart_] > columns_[longStart_ - 1];
    return passes ? longStart_ : u;
  }

  // wideAtWordEnd() where no line to j from a on has a blank, and the
  // place before the last item is a WIDE place: every line but the last
  // item's alone is one of wide text without gaps, which costs its slack
  // squared, and shortWide_ more once it lacks more than WIDE_SLACK_FREE
  // columns (a long line here); the bound counts both, as the slack only
  // grows from start to start. `low` is the first of lows_ at or after a.
  // The long line of least cost weighed is kept for passOver().
  double plainWideAtWordEnd(std::size_t j, int64_t base, std::size_t a, std::size_t low,
                            std::size_t& from) {
    const std::size_t lastStart = j - 1;
    const uint32_t* lows = lows_;
    double best = NONE;
    // The lines that are not long come first: a few at most.
    for (; a < lastStart && base + columns_[a] <= WIDE_SLACK_FREE; ++a) {
      low += lows[low] < a;
      int64_t slack = base + columns_[a];
      double square = static_cast<double>(slack * slack);
      // With no cost of a short line of wide text, which the last start's
      // line has none of either.
      if (reached_[lows[low]] + square >= best) return best;
      double cost = reached_[a] + square;
      bool better = cost < best;
      best = better ? cost : best;
      from = better ? a : from;
    }
    // Up to where `low` gets, lows_ holds places before a: their costs are
    // no more than the queue's own, and the bound still holds.
    if (a < lastStart) a = passOver(j, base, a);
    const double extra = shortWide_;
    double longBest = NONE;
    std::size_t longFrom = lastStart;
    for (; a < lastStart; ++a) {
      low += lows[low] < a;
      int64_t slack = base + columns_[a];
      double square = static_cast<double>(slack * slack);
      if (reached_[lows[low]] + square + extra >= std::min(best, longBest)) break;
      double cost = reached_[a] + square + extra;
      bool better = cost < longBest;
      longBest = better ? cost : longBest;
      longFrom = better ? a : longFrom;
    }
    longEnd_ = longBest < EXACT_BELOW ? j : NO_END;
    longStart_ = longFrom;
    longBase_ = base;
    if (longBest < best) {
      best = longBest;
      from = longFrom;
    }
    // The last item alone on its line, not one of wide text, which the
    // bound left out; it costs no less than reaching it and its slack.
    int64_t slack = base + columns_[lastStart];
    double cost = reached_[lastStart] + static_cast<double>(slack * slack);
    if (cost < best) {
      best = cost;
      from = lastStart;
    }
    return best;
  }

  // The least costs of lines up to place j, j inside a word: in state 1,
  // the last line the first to end inside a word, which begins after a
  // word's end; and in state 2, the line beginning inside a word. Each is
  // looked for among its own kind of places only. State 2 counts only when
  // it costs less than state 1 (settle): it is looked for below that, and
  // is state 1's cost when it is not. WIDE: as leastFrom().
  template <bool WIDE>
  void inWord(std::size_t j, std::size_t lo, double& first, double& second) {
    std::size_t from = j;
    const std::size_t afterLo = ranks_[lo];
    const std::size_t afterJ = ranks_[j];
    first = leastFrom<WIDE>(
        j, [this](std::size_t k) { return std::size_t{afterEnds_[k]}; }, afterLo, afterJ,
        reached_, 0, hyphen_, from);
    std::size_t fromInWord = j;
    second = leastFrom<WIDE>(
        j, [this](std::size_t k) { return std::size_t{insides_[k]}; }, lo - afterLo,
        j - afterJ, inWord_, NEXT_HYPHEN_COST, hyphen_, fromInWord, first);
    back_[j] = static_cast<uint32_t>(j - from);
    backInWord_[j] = static_cast<uint32_t>(j - fromInWord);
  }

  // inWord() for a stretch without WIDE places, both states weighed in
  // one pass over every place from lo, the places of the other kind
  // costing NONE (reachedAfterEnd_ inside a word, inWord_ after a word's
  // end). It stops where state 1 would: no later start can cost less in
  // state 1, and in state 2 every later one costs more than state 1, as
  // its inWord_ is at least its reached_ plus NEXT_HYPHEN_COST. What each
  // state finds is what the search of its own kind alone finds.
  void inWordPlain(std::size_t j, std::size_t lo, double& first, double& second) {
    const uint32_t* lows = lows_;
    std::size_t low = lowsHead_;
    const int64_t base = usable_ - rightEnd(j);  // a line from a lacks base + columns_[a]
    const int64_t ends = blanks_[j - 1];
    const int64_t even = ends - base;
    const double* wide = wideGap_;
    double best = NONE;
    double bestInWord = NONE;
    std::size_t from = j;
    std::size_t fromInWord = j;
    for (std::size_t a = lo; a < j; ++a) {
      // Every place is tried in turn: the queue's front moves on by one
      // at most.
      low += lows[low] < a;
      int64_t slack = base + columns_[a];
      if (slack < 0) continue;
      double square = static_cast<double>(slack * slack) + hyphen_;
      if (reached_[lows[low]] + square >= best) break;
      double gaps = wide[wideGaps<false>(a, slack, ends, even)];
      double cost = reachedAfterEnd_[a] + square + gaps;
      double costInWord = inWord_[a] + square + gaps;
      bool better = cost < best;
      best = better ? cost : best;
      from = better ? a : from;
      bool betterInWord = costInWord < bestInWord;
      bestInWord = betterInWord ? costInWord : bestInWord;
      fromInWord = betterInWord ? a : fromInWord;
    }
    bool below = bestInWord < best;  // state 2 counts
    first = best;
    second = below ? bestInWord : best;
    back_[j] = static_cast<uint32_t>(j - from);
    backInWord_[j] = static_cast<uint32_t>(j - (below ? fromInWord : j));
  }

  // The stretch's last line: every place in reach is weighed, until what
  // reaching the places from there on costs at least is no less than the
  // best found, as no line costs less than nothing.
  [[gnu::always_inline]] void last(std::size_t lo) {
    double best = NONE;
    std::size_t from = n_;
    std::size_t low = lowsHead_;  // the first of lows_ at or after a
    for (std::size_t a = lo; a < n_; ++a) {
      while (low < lowsTail_ && lows_[low] < a) ++low;
      if (low < lowsTail_ && reached_[lows_[low]] >= best) break;
      std::size_t width = static_cast<std::size_t>(columns_[n_] - 1 - columns_[a]);
      bool alone = a + 1 == n_ && items_[a].tooBig;
      if (!alone && static_cast<int64_t>(width) > usable_) continue;
      std::size_t spaces = blanks_[n_ - 1] - blanks_[a];
      double cost =
          reached_[a] + lineCostOf(items_, a, n_, width, spaces, usable_, justified_,
                                   afterWordEnd(a) ? 0 : 1, lastEnd_);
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

  static constexpr std::size_t NO_END = std::numeric_limits<std::size_t>::max();
  static constexpr double EXACT_BELOW = 1099511627776.0;  // 2^40
  static constexpr uint8_t REACHED_FROM_SECOND = 1;
  static constexpr uint8_t IN_WORD_FROM_SECOND = 2;

  std::span<const BreakItem> items_;
  std::size_t n_;
  int64_t usable_;
  bool justified_;
  LineEnd lastEnd_;
  bool mayHaveWide_;  // else the stretch is known to have no WIDE place
  double hyphen_;     // what a line that ends inside a word costs
  double shortWide_;  // what a short line of wide text costs more
  // What a line's wide gaps, and its being a short line of wide text, add
  // by whether it has them or is one (wideAtWordEnd()).
  double wideGap_[2];
  double shortWideOrNot_[2];
  BreakTables& t_;
  int64_t* columns_ = nullptr;
  uint32_t* blanks_ = nullptr;
  int64_t* spread_ = nullptr;  // prepareProse()
  // The WIDE places less the blanks before each item; null when the
  // stretch has no WIDE place. A line [a, j) is one of wide text when
  // excess_[a] < excess_[j - 1].
  int64_t* excess_ = nullptr;
  bool insidePlaces_ = true;  // with excess_: whether any place is inside a word
  double* reached_ = nullptr;
  double* inWord_ = nullptr;
  double* reachedAfterEnd_ = nullptr;
  uint32_t* back_ = nullptr;
  uint32_t* backInWord_ = nullptr;
  uint8_t* sources_ = nullptr;
  uint32_t* lows_ = nullptr;
  uint32_t* afterEnds_ = nullptr;
  uint32_t* insides_ = nullptr;
  uint32_t* ranks_ = nullptr;  // listPlaces()
  std::size_t lowsHead_ = 0, lowsTail_ = 0;
  // The last end plainWideAtWordEnd() weighed, unless its long lines did
  // not all cost less than EXACT_BELOW: the start of the long line of
  // least cost to it, and what its lines lacked but for their starts.
  std::size_t longEnd_ = NO_END;
  std::size_t longStart_ = 0;
  int64_t longBase_ = 0;
};

}  // namespace

const std::vector<std::size_t>& chooseBreaks(std::span<const BreakItem> items,
                                             int64_t usable, bool justified,
                                             LineEnd lastEnd, BreakTables& tables,
                                             bool mayHaveWide) {
  return Chooser(items, usable, justified, lastEnd, mayHaveWide, tables).run();
}

}  // namespace orvex
