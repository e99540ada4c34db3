#include "layout/paragraph.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "toolkit/word_join.h"

namespace orvex {

namespace {

std::size_t longest(const std::string& single,
                    const std::vector<std::string>& first,
                    const std::vector<std::string>& last) {
  std::size_t result = single.size();
  for (const std::string& s : first) result = std::max(result, s.size());
  for (const std::string& s : last) result = std::max(result, s.size());
  return result;
}

std::string_view marginFor(const std::vector<std::string>& first,
                           const std::vector<std::string>& last,
                           const std::string& other, std::size_t i,
                           std::size_t n) {
  if (i < first.size()) return first[i];
  if (n >= last.size() && i >= n - last.size()) return last[i - (n - last.size())];
  return other;
}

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

void reportOperatingWidth(Console& console) {
  console.out << "ERROR: in formatBody, non-positive operating width !\n";
  consolePause(console);
}

// Writes `n` fill characters at `to` and returns the end; may write
// scan::SLACK bytes past it. `Spaces`: the fill character is a space.
template <bool Spaces>
char* putFill(char* to, std::size_t n, char fill) {
  static const char SPACES[scan::SLACK + 1] = "                ";
  if (Spaces && n <= scan::SLACK) {
    std::memcpy(to, SPACES, scan::SLACK);
  } else {
    std::memset(to, fill, n);
  }
  return to + n;
}

// Writes `line` at `to` with one fill character more after each of the
// positions chosen[0, count), which ascend, and returns the end; as
// placeInto, may write scan::SLACK bytes past it.
char* widenAfter(char* to, std::string_view line, const std::size_t* chosen,
                 std::size_t count, char fill) {
  std::size_t copied = 0;
  for (std::size_t k = 0; k < count; ++k) {
    std::size_t upto = chosen[k] + 1;
    scan::copyShort(to, line.data() + copied, upto - copied);
    to += upto - copied;
    *to++ = fill;
    copied = upto;
  }
  scan::copyShort(to, line.data() + copied, line.size() - copied);
  return to + (line.size() - copied);
}

// Writes `line` placed in `usable` columns by `mode` with `fill` characters
// at `to`, as alignLine places it, and returns the end. gaps[0, gapCount)
// are the positions of its fill characters; scan::SLACK readable bytes
// follow the line, and max(line length, usable) + scan::SLACK bytes may be
// written at `to`.
template <bool Spaces>
char* placeInto(char* to, std::string_view line, const std::size_t* gaps,
                std::size_t gapCount, int64_t usable, Alignment mode, char fill,
                bool& justifyFromRight) {
  std::size_t length = line.size();
  std::size_t width = usable > 0 ? static_cast<std::size_t>(usable) : 0;
  auto copy = [&](std::size_t from, std::size_t n) {
    scan::copyShort(to, line.data() + from, n);
    to += n;
  };
  std::size_t d = length < width ? width - length : 0;
  if (d == 0 || (mode == Alignment::just && gapCount == 0)) {
    // At least as long as the width, or justified without a gap to widen:
    // the line as it is.
    copy(0, length);
  } else if (mode == Alignment::left) {
    copy(0, length);
    to = putFill<Spaces>(to, d, fill);
  } else if (mode == Alignment::right) {
    to = putFill<Spaces>(to, d, fill);
    copy(0, length);
  } else if (mode == Alignment::center) {
    to = putFill<Spaces>(to, d / 2, fill);
    copy(0, length);
    to = putFill<Spaces>(to, d - d / 2, fill);
  } else if (mode == Alignment::just) {
    bool fromRight = justifyFromRight;
    justifyFromRight = !justifyFromRight;
    // As sweeping the gaps one space at a time would: every gap gets
    // d / gaps more, and the remainder one more each to the first gaps (or
    // to the last ones from the right).
    if (d < gapCount) {
      // The common case: d of the gaps get one fill character more, the
      // first d or the last d.
      return widenAfter(to, line, gaps + (fromRight ? gapCount - d : 0), d, fill);
    }
    std::size_t each = 1 + d / gapCount;
    std::size_t remainder = d % gapCount;
    std::size_t moreFrom = fromRight ? gapCount - remainder : 0;
    std::size_t moreTo = fromRight ? gapCount : remainder;
    std::size_t copied = 0;
    for (std::size_t g = 0; g < gapCount; ++g) {
      copy(copied, gaps[g] - copied);
      to = putFill<Spaces>(to, each + (g - moreFrom < moreTo - moreFrom ? 1 : 0), fill);
      copied = gaps[g] + 1;
    }
    copy(copied, length - copied);
  } else {
    copy(0, length);
  }
  return to;
}

// Appends `left`, the placed line, `right`, and a line feed when `lineFeed`
// is set, to `out`.
void appendPlaced(std::string& out, std::string_view left, std::string_view line,
                  const std::size_t* gaps, std::size_t gapCount, int64_t usable,
                  Alignment mode, std::string_view right, bool lineFeed,
                  bool& justifyFromRight) {
  std::size_t width = usable > 0 ? static_cast<std::size_t>(usable) : 0;
  std::size_t base = out.size();
  out.resize(base + left.size() + std::max(line.size(), width) + right.size() + 1 +
             scan::SLACK);
  char* to = out.data() + base;
  if (!left.empty()) {
    std::memcpy(to, left.data(), left.size());
    to += left.size();
  }
  to = placeInto<true>(to, line, gaps, gapCount, usable, mode, ' ', justifyFromRight);
  if (!right.empty()) {
    std::memcpy(to, right.data(), right.size());
    to += right.size();
  }
  if (lineFeed) *to++ = '\n';
  out.resize(static_cast<std::size_t>(to - out.data()));
}

// The line being filled: its text (with room for a line of plain words and
// the spare bytes) and the positions of its spaces. Passed and returned by
// value, so the filling loop keeps it in registers.
struct LineState {
  char* text;
  std::size_t length;
  std::size_t* gaps;
  std::size_t gapCount;
};

// Fills the words of one paragraph into lines and appends them, with their
// margins, to an output text. Runs of plain words are put into the line by
// layBody's loop itself; everything else comes here.
class BodyFiller {
 public:
  BodyFiller(std::string& out, const TextBlockFormat& format, int64_t usable,
             LayoutState& state, Console& console)
      : out_(out),
        format_(format),
        usable_(usable),
        state_(state),
        console_(console),
        scratch_(state.scratch),
        held_(std::max(format.leftout.size(), format.rightout.size())),
        width_(static_cast<std::size_t>(usable)) {
    scratch_.messages.clear();
    if (scratch_.held.size() < held_) scratch_.held.resize(held_);
  }

  // An empty line with room for any line of plain words, which are then put
  // without any check.
  LineState start() {
    LineState line{nullptr, 0, nullptr, 0};
    reserve(line, static_cast<std::size_t>(usable_) + 1);
    return line;
  }

  // Every word that is not plain, or is longer than a line: the filler's
  // steps one by one.
  LineState otherWord(const BlockWord& entry, LineState line) {
    std::string_view w = entry.word;
    bool hyphen = entry.hyphen;
    bool reported = false;
    for (;;) {
      int64_t current = static_cast<int64_t>(line.length);
      int64_t room = current == 0 ? usable_ : usable_ - current - 1;
      int64_t size = static_cast<int64_t>(w.size());
      std::string_view fragment;
      if (hyphen) fragment = entry.breakForm.substr(0, entry.breakForm.find(' '));
      if (!reported && size > usable_ &&
          (!hyphen || static_cast<int64_t>(fragment.size()) > usable_)) {
        std::string message = tooBigMessage(w, format_.width, usable_);
        console_.out << message << "\n";
        consolePause(console_);
        scratch_.messages.push_back(std::move(message));
        reported = true;
      }
      if (w == "\\line") return endLine(LineEnd::forced, line);
      if (size <= room) {
        put(line, w);
        return line;
      }
      if (hyphen && static_cast<int64_t>(fragment.size()) <= room) {
        // Break at the first soft hyphen; the rest is taken again, whole.
        put(line, fragment);
        w.remove_prefix(fragment.size());
        hyphen = false;
        continue;
      }
      if (current == 0) {
        // Too big for any line: set it on this one as it is.
        put(line, w);
        return line;
      }
      line = endLine(LineEnd::full, line);
    }
  }

  // Writes (or holds back) the line and returns the next, empty one.
  LineState endLine(LineEnd how, LineState line) {
    std::string_view text(line.text, line.length);
    int64_t length = static_cast<int64_t>(line.length);
    Alignment mode = format_.align;
    if (mode == Alignment::just && how == LineEnd::forced) {
      mode = 5 * length > 3 * usable_ ? Alignment::just : Alignment::left;
    } else if (mode == Alignment::just && how == LineEnd::last) {
      mode = 4 * length > 3 * usable_ ? Alignment::just : Alignment::left;
    }
    if (held_ == 0) {
      // No margin depends on the number of lines: write the line at once.
      writeWithMargins(line.length, [&](char* to) {
        return placeInto<true>(to, text, line.gaps, line.gapCount, usable_, mode, ' ',
                               state_.justifyFromRight);
      });
    } else {
      // One of the last lines, perhaps: keep it placed, without margins,
      // until it is known which it is.
      std::string& slot = scratch_.held[lines_ % held_];
      if (lines_ >= held_) emit(slot, lines_ - held_, SIZE_MAX);
      slot.clear();
      appendPlaced(slot, {}, text, line.gaps, line.gapCount, usable_, mode, {}, false,
                   state_.justifyFromRight);
    }
    ++lines_;
    line.length = 0;
    line.gapCount = 0;
    return line;
  }

  // Whether a full line can be written as soon as it is known.
  bool writesAtOnce() const { return held_ == 0; }

  // Writes a line that the next word did not fit, taken straight from the
  // joined words: `text`, its `length` bytes followed by scan::SLACK
  // readable ones, holds words joined by single spaces; bit i of `spaces`
  // (64 to a mask) is set where text[i] is a space. Only when writesAtOnce()
  // and the current line is empty: its memory is used for the gaps.
  void fullLine(const char* text, std::size_t length, const uint64_t* spaces) {
    writeWithMargins(length, [&](char* to) {
      return placeFull(to, std::string_view(text, length), spaces);
    });
    ++lines_;
  }

  // Ends the last line, repeats the messages (the lines are counted, then
  // written, and each pass reports), and writes the lines held back.
  void finish(LineState line) {
    if (line.length > 0) endLine(LineEnd::last, line);
    for (const std::string& message : scratch_.messages) {
      console_.out << message << "\n";
      consolePause(console_);
    }
    // The last lines, now that the paragraph's number of lines is known.
    std::size_t waiting = std::min(lines_, held_);
    for (std::size_t k = lines_ - waiting; k < lines_; ++k) {
      emit(scratch_.held[k % held_], k, lines_);
    }
    out_.append(scratch_.body.data(), used_);
  }

 private:
  // Room for a line of `length` characters, its gaps and the spare bytes.
  void reserve(LineState& line, std::size_t length) {
    if (scratch_.line.size() < length + scan::SLACK) {
      scratch_.line.resize(std::max(length + scan::SLACK, 2 * scratch_.line.size()));
    }
    if (scratch_.gaps.size() < length + 1) {
      scratch_.gaps.resize(std::max(length + 1, 2 * scratch_.gaps.size()));
    }
    line.text = scratch_.line.data();
    line.gaps = scratch_.gaps.data();
  }

  // Appends a piece to the line: joined by a space, unless the line's text
  // is still empty. Its own spaces are gaps too (only a tab text has any).
  void put(LineState& line, std::string_view piece) {
    if (line.length == 0 && piece.empty()) return;
    reserve(line, line.length + 1 + piece.size());
    if (line.length > 0) {
      line.gaps[line.gapCount++] = line.length;
      line.text[line.length++] = ' ';
    }
    std::memcpy(line.text + line.length, piece.data(), piece.size());
    for (std::size_t k = 0; k < piece.size(); ++k) {
      if (piece[k] == ' ') line.gaps[line.gapCount++] = line.length + k;
    }
    line.length += piece.size();
  }

  // Writes the current line, `length` bytes before it is placed, with its
  // margins and a line feed to the output: place(to) writes the placed line
  // at `to` and returns its end.
  template <typename Place>
  void writeWithMargins(std::size_t length, Place place) {
    std::string_view left = leftMarginFor(format_, lines_, lines_ + 1);
    std::string_view right = rightMarginFor(format_, lines_, lines_ + 1);
    char* to =
        tail(left.size() + std::max(length, width_) + right.size() + 1 + scan::SLACK);
    if (!left.empty()) {
      std::memcpy(to, left.data(), left.size());
      to += left.size();
    }
    to = place(to);
    if (!right.empty()) {
      std::memcpy(to, right.data(), right.size());
      to += right.size();
    }
    *to++ = '\n';
    used_ = static_cast<std::size_t>(to - scratch_.body.data());
  }

  // The full line placed as placeInto places it, its gaps read from the
  // masks: only the gaps that get an extra space are looked for when there
  // are fewer extra spaces than gaps.
  char* placeFull(char* to, std::string_view line, const uint64_t* spaces) {
    std::size_t length = line.size();
    std::size_t d = length < width_ ? width_ - length : 0;
    bool& fromRight = state_.justifyFromRight;
    if (format_.align != Alignment::just || d == 0) {
      return placeInto<true>(to, line, nullptr, 0, usable_, format_.align, ' ',
                             fromRight);
    }
    std::size_t words = (length + 63) / 64;
    auto mask = [&](std::size_t w) {
      uint64_t m = spaces[w];
      if (w + 1 == words && length % 64 != 0) m &= (uint64_t{1} << (length % 64)) - 1;
      return m;
    };
    std::size_t gapCount = 0;
    for (std::size_t w = 0; w < words; ++w) gapCount += scan::countBits(mask(w));
    std::size_t* gaps = scratch_.gaps.data();
    if (gapCount == 0 || d >= gapCount) {
      std::size_t found = 0;
      for (std::size_t w = 0; w < words; ++w) {
        for (uint64_t m = mask(w); m != 0; m &= m - 1) {
          gaps[found++] = 64 * w + static_cast<std::size_t>(std::countr_zero(m));
        }
      }
      return placeInto<true>(to, line, gaps, gapCount, usable_, Alignment::just, ' ',
                             fromRight);
    }
    // The first d gaps, or the last d from the right.
    bool right = fromRight;
    fromRight = !fromRight;
    if (!right) {
      std::size_t found = 0;
      for (std::size_t w = 0; found < d; ++w) {
        for (uint64_t m = mask(w); m != 0 && found < d; m &= m - 1) {
          gaps[found++] = 64 * w + static_cast<std::size_t>(std::countr_zero(m));
        }
      }
    } else {
      std::size_t left = d;
      for (std::size_t w = words; left > 0;) {
        --w;
        for (uint64_t m = mask(w); m != 0 && left > 0;) {
          unsigned bit = 63 - static_cast<unsigned>(std::countl_zero(m));
          gaps[--left] = 64 * w + bit;
          m &= ~(uint64_t{1} << bit);
        }
      }
    }
    return widenAfter(to, line, gaps, d, ' ');
  }

  // Room for `n` more bytes at the end of the lines not yet written out.
  // They go to the output a piece at a time, so the working memory stays
  // small (and in the cache) however long the paragraph.
  char* tail(std::size_t n) {
    constexpr std::size_t PIECE = 64 << 10;
    std::vector<char>& body = scratch_.body;
    if (used_ > PIECE) {
      out_.append(body.data(), used_);
      used_ = 0;
    }
    if (body.size() < used_ + n) body.resize(std::max(used_ + n, 2 * body.size()));
    return body.data() + used_;
  }

  void write(std::string_view piece) {
    if (piece.empty()) return;  // before anything is written there is no memory
    std::memcpy(tail(piece.size()), piece.data(), piece.size());
    used_ += piece.size();
  }

  // Writes placed line k of a paragraph of n lines with its margins.
  void emit(const std::string& placed, std::size_t k, std::size_t n) {
    write(leftMarginFor(format_, k, n));
    write(placed);
    write(rightMarginFor(format_, k, n));
    write("\n");
  }

  std::string& out_;
  const TextBlockFormat& format_;
  int64_t usable_;
  LayoutState& state_;
  Console& console_;
  LayoutScratch& scratch_;
  std::size_t held_;  // how many of the last lines have margins of their own
  std::size_t width_;  // usable_, unsigned
  std::size_t lines_ = 0;
  std::size_t used_ = 0;  // bytes of scratch_.body written
};

// Joins the words of `text` into the scratch memory.
JoinedWords joinText(std::string_view text, LayoutScratch& scratch) {
  std::vector<char>& joined = scratch.joined;
  if (joined.size() < text.size() + scan::SLACK) {
    joined.resize(std::max(text.size() + scan::SLACK, 2 * joined.size()));
  }
  std::vector<std::size_t>& slashes = scratch.slashes;
  slashes.clear();
  std::size_t n = scan::joinWords(text.data(), text.size(), joined.data(),
                                  [&slashes](std::size_t at) { slashes.push_back(at); });
  return JoinedWords{std::string_view(joined.data(), n), slashes};
}

// Lays out the joined words (operating width `usable` >= 1) and appends the
// body lines to `out`. A word adds its length and one space to a line, so
// the greedy fill takes, at once, every word that ends within the line's
// room: a copy of that stretch of the joined text, whose spaces are the
// line's gaps. Words with a backslash and words longer than a line go
// through the filler's steps one by one.
void layBody(std::string& out, const TextBlockFormat& format, JoinedWords words,
             int64_t usable, LayoutState& state, Console& console) {
  LayoutScratch& scratch = state.scratch;
  std::size_t maskCount = (static_cast<std::size_t>(usable) + 1) / 64 + 2;
  if (scratch.spaces.size() < maskCount) scratch.spaces.resize(maskCount);
  const std::size_t n = words.text.size();
  const char* t = words.text.data();
  std::span<const std::size_t> slashes = words.slashes;
  BodyFiller filler(out, format, usable, state, console);
  LineState line = filler.start();
  // Without any word, the text is one empty word.
  if (n == 0) line = filler.otherWord(BlockWord{{}, {}, false}, line);
  const std::size_t fits = static_cast<std::size_t>(usable);
  std::size_t nextSlash = 0;  // index into slashes
  std::size_t p = 0;          // where the next word starts
  while (p < n) {
    while (nextSlash < slashes.size() && slashes[nextSlash] < p) ++nextSlash;
    std::size_t slash = nextSlash < slashes.size() ? slashes[nextSlash] : n;
    std::size_t at = line.length;
    std::size_t room = at == 0 ? fits : (fits > at + 1 ? fits - at - 1 : 0);
    // The words from p that end by `last` fit and hold no backslash; the
    // spaces up to there, one bit each.
    std::size_t last = std::min({p + room, slash, n});
    std::size_t window = last == n ? n : last + 1;
    uint64_t* spaces = scratch.spaces.data();
    std::size_t masks = scan::byteMasks(t, p, window, ' ', spaces);
    std::size_t end = p;  // the end of the words taken
    if (last == n) {
      end = n;
    } else {
      for (std::size_t w = masks; w-- > 0;) {
        if (spaces[w] != 0) {
          end = p + 64 * w + 63 - static_cast<std::size_t>(std::countl_zero(spaces[w]));
          break;
        }
      }
    }
    if (end > p) {
      if (at == 0 && end < n && filler.writesAtOnce() &&
          (slash == n || scan::findByte(t, end + 1, slash, ' ') != slash)) {
        // A whole line, and the next word is plain: it cannot join.
        filler.fullLine(t + p, end - p, spaces);
        p = end + 1;
        continue;
      }
      std::size_t shift = at == 0 ? 0 : at + 1;  // where t[p] goes in the line
      if (at != 0) {
        line.gaps[line.gapCount++] = at;
        line.text[at] = ' ';
      }
      scan::copyShort(line.text + shift, t + p, end - p);
      std::size_t taken = end - p;
      for (std::size_t w = 0; 64 * w < taken; ++w) {
        uint64_t m = spaces[w];
        if (taken - 64 * w < 64) m &= (uint64_t{1} << (taken - 64 * w)) - 1;
        for (; m != 0; m &= m - 1) {
          line.gaps[line.gapCount++] =
              shift + 64 * w + static_cast<std::size_t>(std::countr_zero(m));
        }
      }
      line.length = shift + taken;
      if (end == n) break;
      p = end + 1;
    }
    // The word at p holds a backslash, or it does not fit the line.
    if (slash < n && scan::findByte(t, p, slash, ' ') == slash) {
      std::size_t wordEnd = scan::findByte(t, slash, n, ' ');
      line = filler.otherWord(
          backslashWord({t + p, wordEnd - p}, state.styleTab, scratch.words), line);
      p = wordEnd + 1;
    } else if (line.length != 0) {
      line = filler.endLine(LineEnd::full, line);
    } else {
      // Longer than any line.
      std::size_t wordEnd = scan::findByte(t, p, n, ' ');
      line = filler.otherWord(BlockWord{{t + p, wordEnd - p}, {}, false}, line);
      p = wordEnd + 1;
    }
  }
  filler.finish(line);
}

void appendLines(std::string& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    out.append(line);
    out.push_back('\n');
  }
}

}  // namespace

int64_t operatingWidth(const TextBlockFormat& f) {
  return int64_t{f.width} -
         static_cast<int64_t>(longest(f.left, f.leftin, f.leftout)) -
         static_cast<int64_t>(longest(f.right, f.rightin, f.rightout));
}

std::string_view leftMarginFor(const TextBlockFormat& f, std::size_t i,
                               std::size_t n) {
  return marginFor(f.leftin, f.leftout, f.left, i, n);
}

std::string_view rightMarginFor(const TextBlockFormat& f, std::size_t i,
                                std::size_t n) {
  return marginFor(f.rightin, f.rightout, f.right, i, n);
}

std::string alignLine(std::string_view line, int64_t width, Alignment mode,
                      char fill, bool& justifyFromRight) {
  std::vector<std::size_t> gaps;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (line[k] == fill) gaps.push_back(k);
  }
  std::string padded(line);
  padded.append(scan::SLACK, '\0');
  std::string out(std::max<int64_t>(width, 0) + line.size() + scan::SLACK, fill);
  char* end = placeInto<false>(out.data(), std::string_view(padded).substr(0, line.size()),
                        gaps.data(), gaps.size(), width, mode, fill, justifyFromRight);
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

std::string formatBody(const TextBlockFormat& format, std::string_view text,
                       LayoutState& state, Console& console) {
  std::string out;
  int64_t usable = operatingWidth(format);
  if (usable < 1) {
    reportOperatingWidth(console);
    return out;
  }
  layBody(out, format, joinText(text, state.scratch), usable, state, console);
  return out;
}

namespace {

// Appends the block's in lines, its body laid out by body(usable), and its
// out lines; a block without room between its margins is reported once and
// has no body.
template <typename Body>
void appendFramed(std::string& out, const TextBlockFormat& format, Console& console,
                  Body body) {
  appendLines(out, format.in);
  int64_t usable = operatingWidth(format);
  if (usable < 1) {
    reportOperatingWidth(console);
  } else {
    body(usable);
  }
  appendLines(out, format.out);
}

}  // namespace

void appendTextBlock(std::string& out, const TextBlockFormat& format,
                     std::string_view text, LayoutState& state,
                     Console& console) {
  appendFramed(out, format, console, [&](int64_t usable) {
    layBody(out, format, joinText(text, state.scratch), usable, state, console);
  });
}

void appendJoinedTextBlock(std::string& out, const TextBlockFormat& format,
                           JoinedWords words, LayoutState& state, Console& console) {
  appendFramed(out, format, console, [&](int64_t usable) {
    layBody(out, format, words, usable, state, console);
  });
}

void formatTextBlock(TextBlockFormat& format, std::string_view text,
                     LayoutState& state, Console& console) {
  format.formattedText.clear();
  appendTextBlock(format.formattedText, format, text, state, console);
}

void appendListBlock(std::string& out, const TextBlockFormat& format,
                     const std::vector<std::string>& items, LayoutState& state,
                     Console& console) {
  appendFramed(out, format, console, [&](int64_t usable) {
    for (std::string_view item : items) {
      layBody(out, format, joinText(item, state.scratch), usable, state, console);
    }
  });
}

void formatListBlock(TextBlockFormat& format,
                     const std::vector<std::string>& items, LayoutState& state,
                     Console& console) {
  format.formattedText.clear();
  appendListBlock(format.formattedText, format, items, state, console);
}

}  // namespace orvex
