#include "layout/optimal_breaker.h"

#include <algorithm>
#include <bit>
#include <cstring>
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

// A word as the breaker adds it: its text, where that text begins in the
// stretch's texts (SIDE set for `side`), and whether it is all ASCII, so
// that its parts are as wide as they are long.
struct PlacedWord {
  std::string_view text;
  std::size_t base;
  bool ascii;
};

// Sets the lines of a plan, step by step.
class PlanSetter {
 public:
  PlanSetter(const ParagraphPlan& plan, const TextBlockFormat& format,
             PlanSettingScratch& scratch, LineSetter& setter)
      : plan_(plan), format_(format), scratch_(scratch), setter_(setter) {
    line_ = setter_.start();
  }

  // Sets the steps of the plan not set yet.
  void advance() {
    for (; step_ < plan_.steps.size(); ++step_) {
      switch (plan_.steps[step_]) {
        case ParagraphPlan::Step::REPORT:
          setter_.report(plan_.messages[message_++]);
          break;
        case ParagraphPlan::Step::STRETCH: line_ = set(stretch_++, line_); break;
        case ParagraphPlan::Step::FORCED:
          line_ = setter_.endLine(LineEnd::FORCED, line_);
          break;
      }
    }
  }
  // The plan was emptied of the steps set: the next step is its first.
  void restart() { step_ = stretch_ = message_ = 0; }
  // Sets the rest of the plan and finishes the paragraph.
  void finish() {
    advance();
    setter_.finish(line_);
  }

 private:
  // Whether line [begin, end) of the plan, not its stretch's last, is text
  // of the joined words that is as wide as it is long (whole words, but
  // that it may start or end inside one), to be written at once: with a
  // "-" added when it ends at a hyphenation point, one where no letters
  // are replaced.
  bool plainLine(std::size_t begin, std::size_t end) const {
    if (!setter_.writesAtOnce()) return false;
    if (plan_.items[end - 1].addsHyphen && !plan_.replacedEnds.empty()) return false;
    if (plan_.anyInSide) {
      for (std::size_t i = begin; i < end; ++i) {
        if (!plan_.inSource(i)) return false;
      }
    }
    std::size_t from = plan_.starts[begin];
    std::size_t to = plan_.stops[end - 1];
    return format_.widthRule == WidthRule::BYTES || to <= plan_.firstHigh ||
           scan::findHighByte(plan_.source.data(), from, to) == to;
  }

  // Writes plain line [begin, end) of the plan (plainLine()).
  void setPlainLine(std::size_t begin, std::size_t end) {
    const char* text = plan_.source.data() + plan_.starts[begin];
    std::size_t length = plan_.stops[end - 1] - plan_.starts[begin];
    if (plan_.items[end - 1].addsHyphen) {
      // Copied with its hyphen, and readable bytes after it as the joined
      // words have.
      std::string& piece = scratch_.piece;
      piece.resize(length + 1 + scan::SLACK);
      std::memcpy(piece.data(), text, length);
      piece[length++] = '-';
      text = piece.data();
    }
    std::vector<uint64_t>& spaces = scratch_.spaces;
    if (spaces.size() < length / 64 + 2) spaces.resize(length / 64 + 2);
    spacesOfLine(plan_.starts[begin], length, spaces.data());
    setter_.fullLine(text, length, spaces.data());
  }

  // The masks of the spaces of `length` bytes of the joined words from
  // `from` on, bit i of mask i / 64 for byte from + i, into `out`, as
  // scan::byteMasks() gives them, taken from the plan's masks (a hyphen
  // added after them is no space).
  void spacesOfLine(std::size_t from, std::size_t length, uint64_t* out) const {
    const std::vector<uint64_t>& all = plan_.spaceMasks;
    std::size_t base = from / 64;
    unsigned shift = static_cast<unsigned>(from % 64);
    std::size_t w = 0;
    for (; 64 * w < length; ++w) {
      uint64_t mask = all[base + w] >> shift;
      if (shift != 0 && base + w + 1 < all.size())
        mask |= all[base + w + 1] << (64 - shift);
      out[w] = mask;
    }
    if (length % 64 != 0) out[w - 1] &= (uint64_t{1} << (length % 64)) - 1;
  }

  // Writes line [begin, end) of the plan, not its stretch's last, at once
  // when it is text of the joined words that plainLine() does not take for
  // a character past ASCII: items that fit a line, the last adding no
  // hyphen. Its gaps are the blanks after its items; a blank inside an
  // item (a word held to the one before it) is none. Whether it did (else
  // nothing was written).
  bool setWideLine(std::size_t begin, std::size_t end) {
    const std::vector<BreakItem>& items = plan_.items;
    if (!setter_.writesAtOnce() || items[end - 1].addsHyphen) return false;
    std::size_t from = plan_.starts[begin];
    std::size_t to = plan_.stops[end - 1];
    // Both ends in the joined words (the items between are looked at below).
    if (((from | to) & ParagraphPlan::SIDE) != 0) return false;
    std::size_t length = to - from;
    std::vector<uint64_t>& spaces = scratch_.spaces;
    std::size_t words = length / 64 + 2;
    if (spaces.size() < words) spaces.resize(words);
    std::fill(spaces.begin(), spaces.begin() + static_cast<std::ptrdiff_t>(words), 0);
    std::size_t columns = 0;
    for (std::size_t i = begin; i < end; ++i) {
      if (!plan_.inSource(i) || items[i].tooBig) return false;
      columns += items[i].width;
      if (items[i].blank() && i + 1 < end) {
        std::size_t gap = plan_.stops[i] - from;
        spaces[gap / 64] |= uint64_t{1} << (gap % 64);
        ++columns;
      }
    }
    setter_.fullLine(plan_.source.data() + from, length, columns, spaces.data());
    return true;
  }

  // Puts `piece`, the text of the word whose first item is `word`, on the
  // line: a word of the joined words, whose items' widths count its
  // columns (`known`, `columns`), has no blank and is never empty.
  void putPiece(LineState& line, std::string_view piece, std::size_t word, bool known,
                std::size_t columns) {
    if (known && plan_.inSource(word)) {
      setter_.putWord(line, piece, columns);
    } else {
      setter_.put(line, piece);
    }
  }

  // Writes the letters of a non-standard point in place of the word's last
  // bytes in `piece`, the text of a line's end at item i, where it is one.
  void replaceEnd(std::size_t i, std::string& piece) const {
    const auto& ends = plan_.replacedEnds;
    auto hit = std::lower_bound(ends.begin(), ends.end(), i,
                                [](const ParagraphPlan::ReplacedEnd& end,
                                   std::size_t item) { return end.item < item; });
    if (hit == ends.end() || hit->item != i) return;
    piece.resize(piece.size() - std::min(hit->replacedBefore, piece.size()));
    piece.append(hit->before);
  }

  // Sets the lines of stretch k; its last line is left in `line`, not ended.
  LineState set(std::size_t k, LineState line) {
    const std::vector<BreakItem>& items = plan_.items;
    const std::size_t first = plan_.firstItems[k];
    const std::size_t endsFrom = plan_.firstEnds[k];
    const std::size_t endsTo =
        k + 1 < plan_.firstEnds.size() ? plan_.firstEnds[k + 1] : plan_.ends.size();
    std::size_t begin = first;
    for (std::size_t e = endsFrom; e < endsTo; ++e) {
      bool last = e + 1 == endsTo;
      std::size_t end = first + plan_.ends[e];
      if (!last && line.length == 0 && plainLine(begin, end)) {
        setPlainLine(begin, end);
        begin = end;
        continue;
      }
      if (!last && line.length == 0 && setWideLine(begin, end)) {
        begin = end;
        continue;
      }
      std::size_t word = begin;  // the first item of the word being put
      std::size_t columns = 0;   // the columns of its items so far
      bool known = true;         // and whether they count them all
      for (std::size_t i = begin; i < end; ++i) {
        columns += items[i].width;
        known = known && !items[i].tooBig;
        if (i + 1 == end && items[i].addsHyphen) {
          std::string& piece = scratch_.piece;
          piece.assign(plan_.piece(word, i + 1));
          if (!plan_.replacedEnds.empty()) [[unlikely]]
            replaceEnd(i, piece);
          piece.push_back('-');
          // Put and counted as any piece: putWord would read past the
          // copy's end, and a replacement's letters have widths of their
          // own.
          setter_.put(line, piece);
        } else if (items[i].blank() || i + 1 == end) {
          putPiece(line, plan_.piece(word, i + 1), word, known, columns);
        }
        if (items[i].blank() || i + 1 == end) {
          word = i + 1;
          columns = 0;
          known = true;
        }
      }
      if (!last) line = setter_.endLine(LineEnd::FULL, line);
      begin = end;
    }
    return line;
  }

  const ParagraphPlan& plan_;
  const TextBlockFormat& format_;
  PlanSettingScratch& scratch_;
  LineSetter& setter_;
  LineState line_;
  std::size_t step_ = 0;  // the next step to set, and its stretch and message
  std::size_t stretch_ = 0;
  std::size_t message_ = 0;
};

// Plans a paragraph: adds its words to the stretches as items and chooses
// each stretch's breaks.
// With a setter to set the plan as it goes, each stretch is set as soon as
// it is planned and the plan then holds the next one only.
class Planner {
 public:
  Planner(int64_t usable, const TextBlockFormat& format, std::string_view styleTab,
          WordBreakCache& wordBreaks, PlanningScratch& scratch, ParagraphPlan& plan,
          PlanSetter* setNow = nullptr)
      : usable_(usable),
        format_(format),
        styleTab_(styleTab),
        scratch_(scratch),
        plan_(plan),
        setNow_(setNow),
        wordBreaks_(wordBreaks),
        breaks_(format.hyphenate.get(), wordBreaks, scratch.breaks) {}

  void run(JoinedWords words) {
    std::string_view t = words.text;
    const std::size_t n = t.size();
    plan_.clear();
    plan_.source = t;
    // Room for the words of ordinary prose, about one every six bytes; more
    // grow as they come.
    makeRoom(plan_.items, n / 6 + 16, scratch_.tables.largeFill);
    makeRoom(plan_.starts, n / 6 + 16, scratch_.tables.largeFill);
    makeRoom(plan_.stops, n / 6 + 16, scratch_.tables.largeFill);
    plan_.spaceMasks.reserve(n / 64 + 1);
    // Counted in bytes, every byte is a column; counted in columns, text
    // before the next byte past ASCII is as wide as it is long.
    const bool bytes = format_.widthRule == WidthRule::BYTES;
    std::size_t high = bytes ? n : scan::findHighByte(t.data(), 0, n);
    plan_.firstHigh = high;
    mayHaveWide_ = high < n || !words.slashes.empty();
    const bool hyphenate = format_.hyphenate != nullptr;
    std::span<const std::size_t> slashes = words.slashes;
    std::size_t nextSlash = 0;                                    // index into slashes
    std::size_t slash = slashes.empty() ? SIZE_MAX : slashes[0];  // the one there
    // A word ends at a space (a BLANK break) or at the text's end; the
    // spaces are found 64 bytes at a time.
    std::size_t block = 0;  // where the bytes of `spaces` begin
    uint64_t spaces = 0;
    scan::byteMasks(t.data(), 0, std::min<std::size_t>(64, n), ' ', &spaces);
    plan_.spaceMasks.push_back(spaces);
    std::size_t p = 0;
    while (p < n) {
      while (spaces == 0 && block + 64 < n) {
        block += 64;
        scan::byteMasks(t.data(), block, std::min(block + 64, n), ' ', &spaces);
        plan_.spaceMasks.push_back(spaces);
      }
      std::size_t end =
          spaces == 0 ? n : block + static_cast<std::size_t>(std::countr_zero(spaces));
      spaces &= spaces - 1;
      std::string_view word(t.data() + p, end - p);  // p <= end <= n
      if (slash < p) [[unlikely]] {
        while (nextSlash < slashes.size() && slashes[nextSlash] < p) ++nextSlash;
        slash = nextSlash < slashes.size() ? slashes[nextSlash] : SIZE_MAX;
      }
      bool plain = slash >= end;
      // Past a byte above ASCII, the blank before the word may be one where
      // a line may not end.
      if (high <= p) [[unlikely]] {
        holdAtBlank(word);
        if (high < p) high = scan::findHighByte(t.data(), p, n);
      }
      if (plain && high >= end && !hyphenate) {
        // The common word, as take() would add it: a special case of
        // layout/break_opportunities.h, for speed, as a word without
        // backslash has no break inside in a block without hyphenation.
        std::size_t size = end - p;
        bool big = static_cast<int64_t>(size) > usable_;
        if (big) report(word);
        add(p, end, size, BreakKind::BLANK, big);
      } else if (plain && high >= end) {
        // The common word of a block with hyphenation.
        takePlainHyphenated(word, p);
      } else if (plain) {
        takePlainWide(word, p);
      } else {
        takeBackslashWord(word, bytes);
      }
      p = end + 1;
    }
    close(LineEnd::LAST);
  }

 private:
  std::size_t columns(std::string_view text, bool ascii) const {
    return ascii ? text.size() : displayWidth(text, format_.widthRule);
  }
  bool tooBig(std::size_t width) const { return static_cast<int64_t>(width) > usable_; }
  // A width as an item counts it.
  static uint32_t counted(std::size_t width) {
    return width < UINT32_MAX ? static_cast<uint32_t>(width) : UINT32_MAX;
  }
  void report(std::string_view word) {
    plan_.messages.push_back(tooBigMessage(word, format_.width, usable_));
    plan_.steps.push_back(ParagraphPlan::Step::REPORT);
  }
  // Adds an item whose text is [start, stop) of its text, and the break
  // `after` it, to the stretch. Inline: it runs for every part of every
  // word.
  [[gnu::always_inline]] void add(std::size_t start, std::size_t stop, std::size_t width,
                                  BreakKind after, bool tooBig, bool addsHyphen = false) {
    if (hold_) [[unlikely]] {
      hold_ = false;
      if (joinHeld(start, stop, width, after, tooBig, addsHyphen)) return;
    }
    plan_.items.push_back(BreakItem{counted(width), after, tooBig, addsHyphen});
    plan_.starts.push_back(start);
    plan_.stops.push_back(stop);
  }
  // add() for an item that is no word's first and fits a line: it is held
  // to nothing and its width is a count of 32 bits.
  [[gnu::always_inline]] void addNext(std::size_t start, std::size_t stop,
                                      std::size_t width, BreakKind after,
                                      bool addsHyphen = false) {
    plan_.items.push_back(
        BreakItem{static_cast<uint32_t>(width), after, false, addsHyphen});
    plan_.starts.push_back(start);
    plan_.stops.push_back(stop);
  }
  // Adds part [from, to) of a word to the stretch.
  [[gnu::always_inline]] void add(const PlacedWord& w, std::size_t from, std::size_t to,
                                  std::size_t width, BreakKind after, bool big,
                                  bool hyphen = false) {
    add(w.base + from, w.base + to, width, after, big, hyphen);
  }
  // Notes whether a line may not end at the blank before `word`, the next
  // word to be added (BreakFinder::holdsAtBlank): its first part is then
  // joined to the item before it.
  void holdAtBlank(std::string_view word) {
    if (format_.widthRule != WidthRule::COLUMNS || plan_.items.size() <= next_) return;
    std::size_t last = plan_.items.size() - 1;
    if (!plan_.items[last].blank() || plan_.items[last].tooBig) return;
    hold_ = breaks_.holdsAtBlank(plan_.piece(last, last + 1), word);
  }
  // Joins a word's first part, [start, stop) of the joined words, to the
  // item before it, with the blank between them, when both are in the
  // joined words and together fit a line; whether it did. Each is a word
  // of the line there; a word rewritten from a backslash is not joined.
  bool joinHeld(std::size_t start, std::size_t stop, std::size_t width, BreakKind after,
                bool tooBig, bool addsHyphen) {
    if (plan_.items.size() <= next_) return false;
    BreakItem& before = plan_.items.back();
    std::size_t beforeStop = plan_.stops.back();
    if (tooBig || (start & ParagraphPlan::SIDE) != 0 ||
        (beforeStop & ParagraphPlan::SIDE) != 0 || beforeStop + 1 != start ||
        this->tooBig(before.width + 1 + width)) {
      return false;
    }
    before.width += static_cast<uint32_t>(1 + width);
    before.after = after;
    before.addsHyphen = addsHyphen;
    plan_.stops.back() = stop;
    return true;
  }

  // Adds a word of text counted in columns that has WIDE places
  // (BreakFinder::pieces), its pieces apart; `automatic`, it may get the
  // breaks of the block's patterns. A piece too big for a line is
  // reported, quoting it, and set on a line of its own. Whether the word
  // had such places (else nothing was added).
  bool takeWide(const BlockWord& entry, const PlacedWord& placed, bool automatic) {
    if (format_.widthRule != WidthRule::COLUMNS || !mayHoldWide(entry.word)) return false;
    std::span<const BreakOpportunity> points = breaks_.pieces(entry, automatic);
    if (points.empty()) return false;
    std::string_view w = entry.word;
    std::size_t at = 0;
    for (std::size_t k = 0; k <= points.size(); ++k) {
      bool last = k == points.size();
      std::size_t to = last ? w.size() : points[k].offset;
      bool hyphen = !last && points[k].addsHyphen;
      std::size_t width = columns(w.substr(at, to - at), false);
      bool big = tooBig(width + (hyphen ? 1 : 0));
      if (big) report(w.substr(at, to - at));
      add(placed, at, to, width, last ? BreakKind::BLANK : points[k].kind, big, hyphen);
      at = to;
    }
    return true;
  }

  // Chooses the breaks of the stretch that ends here, its last line ending
  // `how`.
  void close(LineEnd how) {
    hold_ = false;  // a stretch's first word is held to nothing
    std::size_t begin = next_;
    std::span<const BreakItem> items(plan_.items.data() + begin,
                                     plan_.items.size() - begin);
    next_ = plan_.items.size();
    if (items.empty()) return;
    const std::vector<std::size_t>& ends =
        chooseBreaks(items, usable_, format_.align == Alignment::JUST, how,
                     scratch_.tables, mayHaveWide_);
    plan_.firstItems.push_back(begin);
    plan_.firstEnds.push_back(plan_.ends.size());
    plan_.ends.insert(plan_.ends.end(), ends.begin(), ends.end());
    plan_.steps.push_back(ParagraphPlan::Step::STRETCH);
  }

  // Adds a word to the stretch, or ends the stretch at "\line", its parts
  // between its soft hyphens (layout/break_opportunities.h) apart. A word
  // too big for any line, and not to be broken before it is, is reported
  // as the greedy breaker reports it.
  void take(const BlockWord& entry, const PlacedWord& placed) {
    std::string_view w = entry.word;
    std::size_t size = columns(w, placed.ascii);
    std::span<const BreakOpportunity> soft = breaks_.softHyphens(entry);
    bool whole =
        soft.empty() ||
        (tooBig(size) && tooBig(columns(w.substr(0, soft.front().offset), placed.ascii)));
    if (whole && tooBig(size)) report(w);
    if (w == "\\line") {
      close(LineEnd::FORCED);
      plan_.steps.push_back(ParagraphPlan::Step::FORCED);
      if (setNow_ != nullptr) {
        setNow_->advance();
        setNow_->restart();
        std::string_view source = plan_.source;
        std::vector<uint64_t> masks = std::move(plan_.spaceMasks);
        std::size_t firstHigh = plan_.firstHigh;
        plan_.clear();
        plan_.source = source;
        plan_.spaceMasks = std::move(masks);
        plan_.firstHigh = firstHigh;
        next_ = 0;
      }
      return;
    }
    if (whole) {
      add(placed, 0, w.size(), size, BreakKind::BLANK, tooBig(size));
      return;
    }
    // A soft hyphen that starts the word breaks nothing that the blank
    // before it does not.
    if (soft.front().offset == 0) soft = soft.subspan(1);
    addParts(w, placed, soft);
  }

  // Adds a word to the stretch in a block with hyphenation: its parts
  // between all its breaks (layout/break_opportunities.h); `automatic`, it
  // may get the breaks of the block's patterns.
  void takeHyphenated(const BlockWord& entry, const PlacedWord& placed, bool automatic) {
    std::span<const BreakOpportunity> points = breaks_.inside(entry, automatic);
    std::string_view w = entry.word;
    std::size_t size = columns(w, placed.ascii);
    bool whole = points.empty();
    if (!whole && tooBig(size)) {
      const BreakOpportunity& first = points.front();
      whole = tooBig(columns(w.substr(0, first.offset), placed.ascii) +
                     (first.addsHyphen ? 1 : 0));
    }
    if (whole) {
      if (tooBig(size)) report(w);
      add(placed, 0, w.size(), size, BreakKind::BLANK, tooBig(size));
      return;
    }
    addParts(w, placed, points);
  }

  // Adds word [p, p + word.size()) of the joined words, without backslash,
  // in a block without hyphenation, as takeWide() adds it: such a word's
  // only breaks inside are its WIDE places (BreakFinder::onlyWide), which
  // are then taken with the widths of the pieces between them as they are
  // found. Whether it had any (else nothing was added).
  bool takeWidePlaces(std::string_view word, std::size_t p) {
    if (format_.widthRule != WidthRule::COLUMNS) return false;
    std::span<const WidePiece> pieces = breaks_.widePieces(word);
    if (pieces.empty()) return false;
    // The first piece may join the word before; the others are written in
    // place, the three tables grown once for all of them.
    std::size_t at = pieces[0].end;
    bool big = tooBig(pieces[0].columns);
    if (big) report(word.substr(0, at));
    add(p, p + at, pieces[0].columns, BreakKind::WIDE, big);
    std::size_t old = plan_.items.size();
    std::size_t more = pieces.size() - 1;
    plan_.items.resize(old + more);
    plan_.starts.resize(old + more);
    plan_.stops.resize(old + more);
    BreakItem* item = plan_.items.data() + old;
    std::size_t* start = plan_.starts.data() + old;
    std::size_t* stop = plan_.stops.data() + old;
    for (std::size_t k = 1; k <= more; ++k) {
      std::size_t to = pieces[k].end;
      std::size_t width = pieces[k].columns;
      big = tooBig(width);
      if (big) report(word.substr(at, to - at));
      *item++ =
          BreakItem{counted(width), k == more ? BreakKind::BLANK : BreakKind::WIDE, big};
      *start++ = p + at;
      *stop++ = p + to;
      at = to;
    }
    return true;
  }

  // Adds word [p, p + word.size()) of the joined words, without backslash
  // and with a byte past ASCII. Not inline: the loop over words of ASCII
  // stays as short as it was.
  [[gnu::noinline]] void takePlainWide(std::string_view word, std::size_t p) {
    PlacedWord placed{word, p, false};
    BlockWord entry{word, {}, false};
    if (!format_.hyphenate) {
      // Broken at its pieces, or else whole.
      if (!takeWidePlaces(word, p)) take(entry, placed);
    } else if (!takeWide(entry, placed, true)) {
      takeHyphenated(entry, placed, true);
    }
  }

  // Adds a word written with a backslash, as it reads once rewritten (into
  // the plan's side text), or ends the stretch at "\line"; `bytes`: every
  // byte counts a column.
  void takeBackslashWord(std::string_view word, bool bytes) {
    BlockWord entry = backslashWord(word, styleTab_, format_.widthRule, scratch_.words);
    PlacedWord placed{entry.word, plan_.side.size() | ParagraphPlan::SIDE,
                      bytes || isAscii(entry.word)};
    if (entry.word == "\\line") {
      take(entry, placed);
      return;
    }
    plan_.side.append(entry.word);
    plan_.anyInSide = true;
    if (word != "\\tab" && takeWide(entry, placed, onlySoftHyphens(word))) {
      // Broken at its pieces; "\tab" acts as a whole word.
    } else if (format_.hyphenate) {
      takeHyphenated(entry, placed, onlySoftHyphens(word));
    } else {
      take(entry, placed);
    }
  }

  // Adds word [p, p + word.size()) of the joined words, all ASCII and
  // without backslash, in a block with hyphenation: as takeHyphenated()
  // adds it, with the points of the patterns straight from the cache's
  // codes, as such a word has no soft hyphen and is as wide as it is long.
  // A word that fits a line has no part too big for one.
  void takePlainHyphenated(std::string_view word, std::size_t p) {
    WordBreakTable::Codes kept;
    std::size_t size = word.size();
    if (tooBig(size) || !wordBreaks_.find(word, *format_.hyphenate, kept)) [[unlikely]]
      return takePlainHyphenatedAnyhow(word, p);
    if (kept.count == 0) return add(p, p + size, size, BreakKind::BLANK, false);
    auto kindOf = [](bool hyphen) {
      return hyphen ? BreakKind::HYPHENATION : BreakKind::AFTER_HYPHEN;
    };
    std::size_t at = kept.codes[0] & WordBreakTable::OFFSET;  // where the part begins
    bool hyphen = (kept.codes[0] & WordBreakTable::ADDS_HYPHEN) != 0;
    add(p, p + at, at, kindOf(hyphen), false, hyphen);
    for (std::size_t k = 1; k < kept.count; ++k) {
      uint8_t code = kept.codes[k];
      std::size_t to = code & WordBreakTable::OFFSET;
      hyphen = (code & WordBreakTable::ADDS_HYPHEN) != 0;
      addNext(p + at, p + to, to - at, kindOf(hyphen), hyphen);
      at = to;
    }
    addNext(p + at, p + size, size - at, BreakKind::BLANK);
  }

  // takePlainHyphenated() for a word the cache has yet to work out or does
  // not keep, or one too big for a line.
  [[gnu::noinline]] void takePlainHyphenatedAnyhow(std::string_view word, std::size_t p) {
    std::vector<WordBreak>& points = scratch_.breaks.points;
    points.clear();
    wordBreaks_.append(word, *format_.hyphenate, points);
    std::size_t size = word.size();
    bool whole = points.empty() ||
                 (tooBig(size) &&
                  tooBig(points.front().offset + (points.front().addsHyphen ? 1 : 0)));
    if (whole) {
      if (tooBig(size)) report(word);
      add(p, p + size, size, BreakKind::BLANK, tooBig(size));
      return;
    }
    std::size_t at = 0;  // where the part begins in the word
    for (const WordBreak& point : points) {
      std::size_t to = point.offset;
      bool hyphen = point.addsHyphen;
      if (tooBig(to - at + (hyphen ? 1 : 0)) || point.replacedBefore > 0) [[unlikely]] {
        // Taken as the general path takes it.
        addPartsFrom(word, p, at);
        return;
      }
      add(p + at, p + to, to - at,
          hyphen ? BreakKind::HYPHENATION : BreakKind::AFTER_HYPHEN, false, hyphen);
      at = to;
    }
    add(p + at, p + size, size - at, BreakKind::BLANK, false);
  }

  // Adds the parts of word [p, p + word.size()) of the joined words from
  // offset `at` on, a part that begins where the points in the scratch
  // have one, as takeHyphenated() does.
  [[gnu::noinline]] void addPartsFrom(std::string_view word, std::size_t p,
                                      std::size_t at) {
    PlacedWord placed{word, p, true};
    BlockWord entry{word, {}, false};
    std::span<const BreakOpportunity> points = breaks_.inside(entry, true);
    std::size_t k = 0;
    while (points[k].offset <= at) ++k;
    addParts(word, placed, points.subspan(k), at);
  }

  // Marks the item just added, part [at, to) of `w`, as ending at the
  // non-standard point `point`: a line that ends there is as wide as what
  // it writes.
  void replaced(std::string_view w, const PlacedWord& placed, std::size_t at,
                std::size_t to, const BreakOpportunity& point) {
    std::size_t cut = std::min<std::size_t>(point.replacedBefore, to - at);
    int64_t shift = static_cast<int64_t>(columns(point.before, false)) -
                    static_cast<int64_t>(columns(w.substr(to - cut, cut), placed.ascii));
    if (shift < INT8_MIN || shift > INT8_MAX) return;  // written as the word has it
    plan_.items.back().endShift = static_cast<int8_t>(shift);
    plan_.replacedEnds.push_back({plan_.items.size() - 1, cut, point.before});
  }

  // Adds the parts of word `w` from offset `at` on between its breaks
  // `points` (each inside it, at < offset), each with the break after it.
  // A part too big for a line, its hyphen counted, is taken with the rest
  // of the word, whole, and reported.
  void addParts(std::string_view w, const PlacedWord& placed,
                std::span<const BreakOpportunity> points, std::size_t at = 0) {
    for (std::size_t k = 0; k <= points.size(); ++k) {
      bool last = k == points.size();
      std::size_t to = last ? w.size() : points[k].offset;
      bool hyphen = !last && points[k].addsHyphen;
      std::size_t width = columns(w.substr(at, to - at), placed.ascii);
      if (tooBig(width + (hyphen ? 1 : 0))) {
        std::string_view rest = w.substr(at);
        report(rest);
        add(placed, at, w.size(), columns(rest, placed.ascii), BreakKind::BLANK, true);
        return;
      }
      add(placed, at, to, width, last ? BreakKind::BLANK : points[k].kind, false, hyphen);
      if (!last && points[k].replacedBefore > 0) [[unlikely]]
        replaced(w, placed, at, to, points[k]);
      at = to;
    }
  }

  int64_t usable_;
  const TextBlockFormat& format_;
  std::string_view styleTab_;
  PlanningScratch& scratch_;
  ParagraphPlan& plan_;
  PlanSetter* setNow_;
  WordBreakCache& wordBreaks_;
  BreakFinder breaks_;
  std::size_t next_ = 0;  // the first item of the stretch being added
  bool hold_ = false;     // the next item is joined to the one before it
  // Whether the paragraph's stretches may have a WIDE place: only a word
  // with a byte past ASCII, counted in columns, or one with a backslash
  // gives one.
  bool mayHaveWide_ = true;
};

}  // namespace

void planOptimal(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                 std::string_view styleTab, WordBreakCache& wordBreaks,
                 PlanningScratch& scratch, ParagraphPlan& plan) {
  Planner(usable, format, styleTab, wordBreaks, scratch, plan).run(words);
}

void setPlanned(const ParagraphPlan& plan, const TextBlockFormat& format,
                PlanSettingScratch& scratch, LineSetter& setter) {
  PlanSetter(plan, format, scratch, setter).finish();
}

void breakOptimal(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                  LayoutState& state, OptimalScratch& scratch, LineSetter& setter) {
  ParagraphPlan& plan = scratch.plan;
  // Each stretch is set as soon as it is planned, so that a paragraph of
  // many "\line" is held one stretch at a time.
  PlanSetter setNow(plan, format, scratch.setting, setter);
  Planner(usable, format, state.styleTab, state.wordBreaks, scratch.planning, plan,
          &setNow)
      .run(words);
  setNow.finish();
  plan.clear();  // it refers to the paragraph's words
}

}  // namespace orvex
