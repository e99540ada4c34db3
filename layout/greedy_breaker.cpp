#include "layout/greedy_breaker.h"

#include <algorithm>
#include <bit>

#include "layout/break_points.h"
#include "toolkit/display_width.h"
#include "toolkit/word_join.h"

namespace orvex {

std::string tooBigMessage(std::string_view word, int32_t width, int64_t usable) {
  std::string message = "ERROR: the word <";
  message.append(word);
  message.append("> is too big! You MUST either cut it or augment operating width (now ");
  message.append(std::to_string(width));
  message.append(" among which ");
  message.append(std::to_string(usable));
  message.append(" are usable).");
  return message;
}

namespace {

// The start of a word that fits a line's room: its bytes and columns.
struct Prefix {
  std::size_t bytes = 0;
  std::size_t width = 0;
};

// How far takeOnlyWide() got with a word.
enum class WideStep {
  SET,    // the word is set
  WIDE,   // takeWide() goes on with its places
  PLAIN,  // the word has no place: it breaks as a word without any
};

// The words that are not plain, or are longer than a line: the setter's
// steps one by one, at the breaks the model gives.
struct OddWords {
  LineSetter& setter;
  const TextBlockFormat& format;
  int64_t usable;
  BreakFinder breaks;
  std::string& piece;
  WideBreakScratch& wide;  // for firstWideBreak(), which BreakFinder shares

  int64_t columns(std::string_view text) const {
    return static_cast<int64_t>(displayWidth(text, format.widthRule));
  }
  int64_t room(const LineState& line) const {
    return line.length == 0 ? usable : usable - static_cast<int64_t>(line.width) - 1;
  }

  // `automatic`: the word may get the breaks of the block's patterns;
  // `command`: it was written as "\tab", which acts as a whole word.
  // `width`: the word's columns when known (else negative).
  // `first`: the longest prefix of the word that fits this line's room,
  // when known (its bytes and columns; else {0, 0}).
  // `mayBeWide`: mayHoldWide() is known to hold for the word.
  LineState take(const BlockWord& entry, LineState line, bool automatic = true,
                 bool command = false, int64_t width = -1, Prefix first = {},
                 bool mayBeWide = false) {
    if (format.widthRule == WidthRule::COLUMNS && !command && entry.word != "\\line") {
      std::size_t done = 0;
      WideStep step = WideStep::WIDE;
      if (breaks.onlyWide(entry) && (mayBeWide || mayHoldWide(entry.word))) {
        step = takeOnlyWide(entry.word, line, done, first);
        if (step == WideStep::SET) return line;
        if (done > 0) width = -1;
      }
      if (step == WideStep::WIDE) {
        std::span<const BreakOpportunity> places = breaks.pieces(entry, automatic);
        if (!places.empty()) return takeWide(entry.word, line, places, width, done);
      }
    }
    if (format.hyphenate && entry.word != "\\line") {
      return takeHyphenated(entry, line, breaks.inside(entry, automatic));
    }
    // Without hyphenation, as the word "\line" in any block, a word breaks
    // at its first soft hyphen only.
    std::span<const BreakOpportunity> soft = breaks.softHyphens(entry);
    std::string_view w = entry.word;
    bool hyphen = !soft.empty();
    bool reported = false;
    bool atBlank = true;  // nothing of the word is on a line yet
    for (;;) {
      bool empty = line.length == 0;
      int64_t size = columns(w);
      std::string_view fragment;
      if (hyphen) fragment = w.substr(0, soft.front().offset);
      int64_t fragmentSize = columns(fragment);
      if (!reported && size > usable && (!hyphen || fragmentSize > usable)) {
        setter.report(tooBigMessage(w, format.width, usable));
        reported = true;
      }
      if (w == "\\line") return setter.endLine(LineEnd::FORCED, line);
      if (size <= room(line)) {
        setter.put(line, w);
        return line;
      }
      if (hyphen && fragmentSize <= room(line)) {
        // Break at the first soft hyphen; the rest is taken again, whole.
        setter.put(line, fragment);
        w.remove_prefix(fragment.size());
        hyphen = false;
        atBlank = false;
        continue;
      }
      if (empty) {
        // Too big for any line: set it on this one as it is.
        setter.put(line, w);
        return line;
      }
      line = atBlank ? endBefore(line, w, hyphen ? fragmentSize : size)
                     : setter.endLine(LineEnd::FULL, line);
    }
  }

  // The columns of the part of `w` from `done` to the non-standard point
  // `point`, as a line that ends there writes it, its hyphen included.
  int64_t replacedColumns(std::string_view w, std::size_t done,
                          const BreakOpportunity& point) const {
    std::size_t kept =
        point.offset - std::min<std::size_t>(point.replacedBefore, point.offset - done);
    return columns(w.substr(done, kept - done)) + columns(point.before) +
           (point.addsHyphen ? 1 : 0);
  }

  // In a block with hyphenation: a word that does not fit is broken at the
  // latest of its breaks `points` where the part before (with its "-")
  // still fits, and what is left is taken again the same way.
  LineState takeHyphenated(const BlockWord& entry, LineState line,
                           std::span<const BreakOpportunity> points) {
    std::string_view w = entry.word;
    std::size_t done = 0;  // bytes of w already set
    std::size_t next = 0;  // the first point past `done`
    bool reported = false;
    for (;;) {
      std::string_view rest = w.substr(done);
      bool empty = line.length == 0;
      int64_t room = this->room(line);
      int64_t size = columns(rest);
      if (size <= room) {
        setter.put(line, rest);
        return line;
      }
      // The latest point that fits the room, and whether any fits a line.
      std::size_t chosen = points.size();
      bool breakable = false;
      for (std::size_t k = next; k < points.size(); ++k) {
        int64_t before = columns(w.substr(done, points[k].offset - done));
        if (before > usable) break;
        int64_t part = before + (points[k].addsHyphen ? 1 : 0);
        if (points[k].replacedBefore > 0) [[unlikely]]
          part = replacedColumns(w, done, points[k]);
        if (part <= usable) breakable = true;
        if (part <= room) chosen = k;
      }
      if (!reported && size > usable && !breakable) {
        setter.report(tooBigMessage(rest, format.width, usable));
        reported = true;
      }
      if (chosen < points.size()) {
        const BreakOpportunity& point = points[chosen];
        std::size_t kept = point.offset - std::min<std::size_t>(point.replacedBefore,
                                                                point.offset - done);
        piece.assign(w.substr(done, kept - done));
        if (point.replacedBefore > 0) piece.append(point.before);
        if (point.addsHyphen) piece.push_back('-');
        setter.put(line, piece);
        done = points[chosen].offset;
        next = chosen + 1;
      } else if (empty) {
        // Too big for any line, and no break helps: set it as it is.
        setter.put(line, rest);
        return line;
      } else if (done == 0) {
        int64_t first = points.empty() ? size : columns(w.substr(0, points[0].offset));
        line = endBefore(line, w, first);
        continue;
      }
      line = setter.endLine(LineEnd::FULL, line);
    }
  }

  // The lines of a word whose only breaks are WIDE places, as takeWide()
  // would set them, without finding every place of the word: those found
  // near each line's end (takeNearEnds()), and where the word starts on a
  // line too full for any of its places near the end, its first place
  // only. Where that place lies past what fits, not even the first piece
  // fits and the line ends at the blank before the word; else, from
  // `done`, takeWide() goes on (WIDE).
  WideStep takeOnlyWide(std::string_view w, LineState& line, std::size_t& done,
                        Prefix first) {
    for (;;) {
      std::size_t fitting = 0;
      if (takeNearEnds(w, line, done, first, fitting)) return WideStep::SET;
      if (done > 0 || line.length == 0) return WideStep::WIDE;
      std::size_t place = firstWideBreak(w, wide);
      if (place == 0) return WideStep::PLAIN;
      if (place <= fitting) return WideStep::WIDE;
      line = endBefore(line, w, columns(w.substr(0, place)));
      first = {};
    }
  }

  // The lines of a word whose only breaks are WIDE places, each found
  // near the line's end: the longest prefix that fits the room, then the
  // last place at or before its end (toolkit/wide_breaks.h
  // lastWideBreak()), as takeWide() would choose it, without finding the
  // places before it, nor measuring the word past the room. Goes from byte
  // `done` of `w`; true when the word is set, else false with `done` where
  // it stopped, for takeWide() to go on: at a line where no place is near
  // its end (or none fits), which is takeWide()'s to decide. `fitting`
  // then is where the longest prefix that fits the line's room ends, as
  // takeWide() finds it (0 when the room is empty).
  bool takeNearEnds(std::string_view w, LineState& line, std::size_t& done, Prefix first,
                    std::size_t& fitting) {
    // How far back from a line's end a place is looked for: past a few
    // characters that hold together, a Latin word say, takeWide() looks.
    constexpr std::size_t REACH = 64;
    for (;;) {
      int64_t room = this->room(line);
      if (room < 0) return false;
      std::size_t fittingWidth = first.width;
      fitting = first.bytes;
      if (fitting == 0) {
        fitting = done + prefixFitting(w.substr(done), static_cast<std::size_t>(room),
                                       format.widthRule, &fittingWidth);
      }
      first = {};
      if (fitting == w.size()) {  // the rest fits
        piece.assign(w.substr(done));
        putPiece(line, fittingWidth);
        return true;
      }
      std::size_t place = room > 0 ? breaks.lastWidePlace(w, done, fitting, REACH) : 0;
      if (place == 0) {
        if (room == 0) fitting = 0;
        return false;
      }
      // Places fall between clusters, so the columns before and after one
      // add up. Most lines end at the end of what fits.
      std::size_t after =
          place == fitting
              ? 0
              : static_cast<std::size_t>(columns(w.substr(place, fitting - place)));
      std::size_t before = fittingWidth - after;
      if (w.size() - place >= scan::SLACK) {
        // The rest of the word gives the readable bytes after the piece.
        setter.putWord(line, w.substr(done, place - done), before);
      } else {
        piece.assign(w.substr(done, place - done));
        putPiece(line, before);
      }
      done = place;
      line = setter.endLine(LineEnd::FULL, line);
    }
  }

  // A word with WIDE places (layout/break_opportunities.h pieces(), given
  // as `points`): each piece is a word joined to the one before it without
  // a blank. The pieces that fit go on the line; the line ends (full) at
  // the last break that fits, with its hyphen when it adds one, and the
  // rest starts the next line. A piece wider than a line is reported,
  // quoting it, and set on a line of its own. Linear in the word's size.
  // The pieces have no blanks, so each is put with its width known. From
  // byte `done` of the word (a point, or 0), `width` its columns from there
  // when known (else negative).
  LineState takeWide(std::string_view w, LineState line,
                     std::span<const BreakOpportunity> points, int64_t width,
                     std::size_t done = 0) {
    // The first point past `done`.
    std::size_t next = static_cast<std::size_t>(
        std::upper_bound(points.begin(), points.end(), done,
                         [](std::size_t offset, const BreakOpportunity& point) {
                           return offset < point.offset;
                         }) -
        points.begin());
    int64_t restWidth = width >= 0 ? width : columns(w.substr(done));
    for (;;) {
      int64_t room = this->room(line);
      if (restWidth <= room) {
        piece.assign(w.substr(done));
        putPiece(line, static_cast<std::size_t>(restWidth));
        return line;
      }
      // The latest point whose part, with its hyphen, fits the room: the
      // longest prefix that fits is measured once, then the points are
      // looked at from the last one it holds back.
      std::size_t chosen = points.size();
      int64_t chosenWidth = 0;
      std::size_t fitting = 0;
      std::size_t fittingWidth = 0;
      if (room > 0) {
        fitting = done + prefixFitting(w.substr(done), static_cast<std::size_t>(room),
                                       format.widthRule, &fittingWidth);
      }
      std::size_t last = next;  // the first point past the prefix that fits
      while (last < points.size() && points[last].offset <= fitting) ++last;
      for (std::size_t k = last; k-- > next;) {
        int64_t before = points[k].offset == fitting
                             ? static_cast<int64_t>(fittingWidth)
                             : columns(w.substr(done, points[k].offset - done));
        if (before + (points[k].addsHyphen ? 1 : 0) <= room) {
          chosen = k;
          chosenWidth = before;
          break;
        }
      }
      if (chosen < points.size()) {
        std::size_t to = points[chosen].offset;
        piece.assign(w.substr(done, to - done));
        if (points[chosen].addsHyphen) piece.push_back('-');
        putPiece(line, static_cast<std::size_t>(chosenWidth) +
                           (points[chosen].addsHyphen ? 1 : 0));
        restWidth -= chosenWidth;
        done = to;
        next = chosen + 1;
        line = setter.endLine(LineEnd::FULL, line);
        continue;
      }
      std::size_t to = next < points.size() ? points[next].offset : w.size();
      std::string_view part = w.substr(done, to - done);
      int64_t partWidth = columns(part);
      if (line.length > 0) {
        // Not even the first piece fits after the words before: the line
        // ends at the blank before the word.
        line = endBefore(line, w, partWidth);
        continue;
      }
      // A piece too big for any line: reported, and on a line of its own.
      setter.report(tooBigMessage(part, format.width, usable));
      setter.put(line, part);
      restWidth -= partWidth;
      if (to == w.size()) return line;
      done = to;
      ++next;
      line = setter.endLine(LineEnd::FULL, line);
    }
  }

  // Puts `piece`, a piece of a word (no blanks) `width` columns wide, on
  // the line, with the readable bytes after it that putWord reads.
  void putPiece(LineState& line, std::size_t width) {
    std::size_t size = piece.size();
    piece.append(scan::SLACK, '\0');
    setter.putWord(line, std::string_view(piece.data(), size), width);
  }

  // Ends the line at the blank before the word `next`, whose part up to
  // its first break is `nextWidth` columns wide. Where a line may not end
  // at that blank (BreakFinder::holdsAtBlank), the last piece of the line
  // goes to the next line, to stay with the word; unless it starts the
  // line, or the two with the blank between them are wider than a line:
  // then the line ends at the blank after all.
  LineState endBefore(LineState line, std::string_view next, int64_t nextWidth) {
    std::string_view text(line.text, line.length);
    if (format.widthRule != WidthRule::COLUMNS || !breaks.holdsAtBlank(text, next)) {
      return setter.endLine(LineEnd::FULL, line);
    }
    std::size_t blank = text.rfind(' ');
    std::size_t wordStart = blank == std::string_view::npos ? 0 : blank + 1;
    const std::vector<std::size_t>& places = breaks.widePlaces(text.substr(wordStart));
    std::size_t cut = wordStart + (places.empty() ? 0 : places.back());
    std::string_view moved = text.substr(cut);
    int64_t movedWidth = columns(moved);
    if (cut == 0 || movedWidth + 1 + nextWidth > usable) {
      return setter.endLine(LineEnd::FULL, line);
    }
    piece.assign(moved);
    line.length = cut;
    line.width -= static_cast<std::size_t>(movedWidth);
    if (cut == wordStart) {  // the blank before it goes too
      --line.length;
      --line.width;
    }
    while (line.gapCount > 0 && line.gaps[line.gapCount - 1] >= line.length) {
      --line.gapCount;
    }
    line = setter.endLine(LineEnd::FULL, line);
    setter.put(line, piece);
    return line;
  }
};

// Fills the lines of one paragraph. The words are taken a run at a time:
// the words that surely fit what is left of the line, found by their
// blanks 64 bytes at a time, are copied at once; a word that may not fit is
// looked at alone. The steps are inlined into run(), whose locals hold the
// line and where the next word starts.
class GreedyFill {
 public:
  GreedyFill(JoinedWords words, int64_t usable, const TextBlockFormat& format,
             LayoutState& state, GreedyScratch& scratch, LineSetter& setter)
      : t_(words.text.data()),
        n_(words.text.size()),
        slashes_(words.slashes),
        fits_(static_cast<std::size_t>(usable)),
        format_(format),
        styleTab_(state.styleTab),
        scratch_(scratch),
        setter_(setter),
        others_{setter,
                format,
                usable,
                BreakFinder(format.hyphenate.get(), state.wordBreaks, scratch.breaks),
                scratch.piece,
                scratch.breaks.wide} {
    std::size_t maskCount = (fits_ + 1) / 64 + 2;
    if (scratch.spaces.size() < maskCount) scratch.spaces.resize(maskCount);
  }

  void run() {
    LineState line = setter_.start();
    // Without any word, the text is one empty word.
    if (n_ == 0) line = others_.take(BlockWord{{}, {}, false}, line);
    // Counted in columns, a character past ASCII takes fewer columns than
    // it has bytes; counted in bytes, every byte is a column.
    Cursor at{0, 0, columnsNotBytes_ ? scan::findHighByte(t_, 0, n_) : n_};
    while (at.p < n_) {
      while (at.nextSlash < slashes_.size() && slashes_[at.nextSlash] < at.p) {
        ++at.nextSlash;
      }
      std::size_t slash = at.nextSlash < slashes_.size() ? slashes_[at.nextSlash] : n_;
      if (at.high < at.p) at.high = scan::findHighByte(t_, at.p, n_);
      if (!takeFitting(at, line, slash)) takeWord(at, line, slash);
    }
    setter_.finish(line);
  }

 private:
  // Where the next word starts, the next backslash's index in the list,
  // and the next byte past ASCII at or after the word (the text's end for
  // none, and when every byte is a column).
  struct Cursor {
    std::size_t p;
    std::size_t nextSlash;
    std::size_t high;
  };

  // Takes the words from at.p that surely fit the line: free of
  // backslashes, they take at most as many columns as bytes. Returns false,
  // taking nothing, when not even the first does. A special case of
  // layout/break_opportunities.h, for speed: such words have no soft
  // hyphen, and fitting they are broken nowhere inside, so their blanks are
  // found here, 64 bytes at a time, and the model is not asked.
  [[gnu::always_inline]] bool takeFitting(Cursor& at, LineState& line,
                                          std::size_t slash) {
    const std::size_t p = at.p;
    const std::size_t length = line.length;
    const std::size_t columns = line.width;
    std::size_t room =
        length == 0 ? fits_ : (fits_ > columns + 1 ? fits_ - columns - 1 : 0);
    // Earlier words of the line may take more bytes than columns.
    if (length > columns) setter_.ensure(line, length + 1 + room);
    // The blanks up to the last byte that surely fits, one bit each.
    std::size_t last = std::min({p + room, slash, n_});
    std::size_t window = last == n_ ? n_ : last + 1;
    uint64_t* spaces = scratch_.spaces.data();
    std::size_t masks = scan::byteMasks(t_, p, window, ' ', spaces);
    std::size_t end = p;  // the end of the words taken
    if (last == n_) {
      end = n_;
    } else {
      for (std::size_t w = masks; w-- > 0;) {
        if (spaces[w] != 0) {
          end = p + 64 * w + 63 - static_cast<std::size_t>(std::countl_zero(spaces[w]));
          break;
        }
      }
    }
    if (end == p) return false;
    // The first byte after the words taken that a word cannot be copied
    // with and counted by its bytes.
    std::size_t odd = std::min(slash, at.high);
    if (!hyphenating_ && length == 0 && end < n_ && odd > end && setter_.writesAtOnce() &&
        (odd == n_ || scan::findByte(t_, end + 1, odd, ' ') != odd)) {
      // A whole line of ASCII, and the next word is plain ASCII: it cannot
      // join.
      setter_.fullLine(t_ + p, end - p, spaces);
    } else {
      append(line, p, end, at.high, spaces);
    }
    at.p = end + 1;
    return true;
  }

  // Appends the words [p, end) to the line, their blanks' bits in `spaces`;
  // `high` is the next byte past ASCII.
  [[gnu::always_inline]] void append(LineState& line, std::size_t p, std::size_t end,
                                     std::size_t high, const uint64_t* spaces) {
    const std::size_t at = line.length;
    std::size_t shift = at == 0 ? 0 : at + 1;  // where t[p] goes in the line
    if (at != 0) {
      line.gaps[line.gapCount++] = at;
      line.text[at] = ' ';
    }
    scan::copyShort(line.text + shift, t_ + p, end - p);
    std::size_t taken = end - p;
    for (std::size_t w = 0; 64 * w < taken; ++w) {
      uint64_t m = spaces[w];
      if (taken - 64 * w < 64) m &= (uint64_t{1} << (taken - 64 * w)) - 1;
      for (; m != 0; m &= m - 1) {
        line.gaps[line.gapCount++] =
            shift + 64 * w + static_cast<std::size_t>(std::countr_zero(m));
      }
    }
    line.width = (at == 0 ? 0 : line.width + 1) +
                 (high >= end ? taken : displayWidth({t_ + p, taken}, format_.widthRule));
    line.length = shift + taken;
  }

  // Takes the word at at.p, which ends past the room's bytes: it holds a
  // backslash, it holds characters past ASCII and may fit all the same, or
  // it does not fit the line. Leaves at.p where it is when it ends the
  // line first.
  [[gnu::always_inline]] void takeWord(Cursor& at, LineState& line, std::size_t slash) {
    const std::size_t p = at.p;
    std::size_t wordEnd = scan::findByte(t_, p, n_, ' ');
    std::string_view word(t_ + p, wordEnd - p);
    at.p = wordEnd + 1;
    if (slash < wordEnd) {
      line =
          others_.take(backslashWord(word, styleTab_, format_.widthRule, scratch_.words),
                       line, onlySoftHyphens(word), word == "\\tab");
      return;
    }
    // Plain: set as it is when it fits.
    bool ascii = at.high >= wordEnd;
    if (!ascii && !hyphenating_ && columnsNotBytes_ && mayHoldWide(word)) {
      if (line.length > 0 && line.width + 1 > fits_) {
        // The line is full: the word is measured from the next line on.
        line = others_.take(BlockWord{word, {}, false}, line, true, false, -1, {}, true);
        return;
      }
      // Measured only as far as the room goes: a long word next to wide
      // characters is measured line by line as it is set.
      std::size_t room = line.length == 0 ? fits_ : fits_ - line.width - 1;
      std::size_t measured = 0;
      std::size_t fitting = prefixFitting(word, room, format_.widthRule, &measured);
      if (fitting == word.size()) {
        setter_.putWord(line, word, measured);
      } else {
        line = others_.take(BlockWord{word, {}, false}, line, true, false, -1,
                            {fitting, measured}, true);
      }
      return;
    }
    std::size_t wide = ascii ? word.size() : displayWidth(word, format_.widthRule);
    if ((hyphenating_ || !ascii) &&
        (line.length == 0 ? wide <= fits_ : line.width + 1 + wide <= fits_)) {
      setter_.putWord(line, word, wide);
    } else if (hyphenating_ || line.length == 0 ||
               (!ascii && columnsNotBytes_ && mayHoldWide(word))) {
      // Broken where it may be (next to a wide character too), or wider
      // than a line.
      line = others_.take(BlockWord{word, {}, false}, line, true, false,
                          static_cast<int64_t>(wide));
    } else {
      line = others_.endBefore(line, word, static_cast<int64_t>(wide));
      at.p = p;
    }
  }

  const char* t_;
  const std::size_t n_;
  std::span<const std::size_t> slashes_;
  const std::size_t fits_;
  const TextBlockFormat& format_;
  const std::string_view styleTab_;
  GreedyScratch& scratch_;
  LineSetter& setter_;
  OddWords others_;
  // With hyphenation a word that does not fit may still be broken to end
  // the line, so no line is taken as full before its next word is tried.
  const bool hyphenating_ = format_.hyphenate != nullptr;
  const bool columnsNotBytes_ = format_.widthRule == WidthRule::COLUMNS;
};

}  // namespace

void breakGreedy(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                 LayoutState& state, GreedyScratch& scratch, LineSetter& setter) {
  GreedyFill(words, usable, format, state, scratch, setter).run();
}

}  // namespace orvex
