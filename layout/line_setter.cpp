/*
 * Turns the lines a breaker has filled or marked out into aligned text with margins, gathered in
 * the scratch body and appended to the output in pieces. A caller takes an empty line from
 * start(), fills it, passes it to endLine() and goes on with the line it gets back; finish() ends
 * the paragraph. When last lines have margins of their own, placed lines wait in a ring of held_
 * slots; otherwise they go straight to the body. The index lines_ picks the margins, and the
 * justification side in the shared state carries over from line to line.
 */
#include "layout/line_setter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "layout/line_placement.h"
#include "layout/margins.h"
#include "toolkit/byte_scan.h"

namespace orvex {

namespace {

// The text without the blanks (spaces and tabs) at its end.
std::string_view withoutTrailingBlanks(std::string_view text) {
  return text.substr(0, scan::lengthWithoutTrailingBlanks(text.data(), text.size()));
}

char* withoutTrailingBlanks(char* begin, char* end) {
  return begin +
         scan::lengthWithoutTrailingBlanks(begin, static_cast<std::size_t>(end - begin));
}

// Appends the line placed in `usable` columns to `out`.
void appendPlaced(std::string& out, const LineState& line, int64_t usable, Alignment mode,
                  bool& justifyFromRight) {
  std::size_t width = usable > 0 ? static_cast<std::size_t>(usable) : 0;
  std::size_t base = out.size();
  // Room for the line, its fill and the bytes the placing may spill; the second resize cuts off
  // what was not used.
  out.resize(base + line.length + width + scan::SLACK);
  char* to = placing::placeInto<true>(out.data() + base, {line.text, line.length},
                                      line.width, line.gaps, line.gapCount, usable, mode,
                                      ' ', justifyFromRight);
  out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace

LineSetter::LineSetter(std::string& out, const TextBlockFormat& format, int64_t usable,
                       LayoutState& state, SetterScratch& scratch, Console& console)
    : out_(out),
      format_(format),
      usable_(usable),
      state_(state),
      console_(console),
      scratch_(scratch),
      held_(lastLinesWithMargins(format)),
      width_(static_cast<std::size_t>(usable)) {
  scratch_.messages.clear();
  // Only grown, so a slot may still hold text of an earlier paragraph; endLine clears it before
  // use.
  if (scratch_.held.size() < held_) scratch_.held.resize(held_);
}

LineState LineSetter::start() {
  LineState line{nullptr, 0, 0, nullptr, 0};
  // Not reserve(): with scratch memory already large enough it would do nothing and leave the two
  // pointers null.
  grow(line,
       static_cast<std::size_t>(usable_) + 1);  // also points the line at its memory
  return line;
}

LineState LineSetter::endLine(LineEnd how, LineState line) {
  std::string_view text(line.text, line.length);
  int64_t length = static_cast<int64_t>(line.width);
  Alignment mode = format_.align;
  // At width 40 a FORCED line is widened from 25 columns on (5 * 25 > 3 * 40), the LAST one from
  // 31. A line set left instead does not invert the justification side.
  if (mode == Alignment::JUST && !widensLine(how, length, usable_)) {
    mode = Alignment::LEFT;
  }
  if (held_ == 0) {
    // No margin depends on the number of lines: write the line at once.
    writeWithMargins(line.length, [&](char* to) {
      return placing::placeInto<true>(to, text, line.width, line.gaps, line.gapCount,
                                      usable_, mode, ' ', state_.justifyFromRight);
    });
  } else {
    // One of the last lines, perhaps: keep it placed, without margins,
    // until it is known which it is.
    std::string& slot = scratch_.held[lines_ % held_];
    if (lines_ >= held_) emit(slot, lines_ - held_, SIZE_MAX);
    slot.clear();
    // Placed now and not when written out, so that the justification side alternates in line
    // order.
    appendPlaced(slot, line, usable_, mode, state_.justifyFromRight);
  }
  ++lines_;
  line.length = 0;
  line.width = 0;
  line.gapCount = 0;
  return line;
}

void LineSetter::fullLine(const char* text, std::size_t length, std::size_t columns,
                          const uint64_t* spaces) {
  writeWithMargins(length, [&](char* to) {
    return placeFull(to, std::string_view(text, length), columns, spaces);
  });
  ++lines_;
}

void LineSetter::finish(LineState line) {
  // Must come first: it may write out a waiting line and it raises lines_, on which the loop over
  // the waiting lines depends.
  if (line.length > 0) endLine(LineEnd::LAST, line);
  for (const std::string& message : scratch_.messages) {
    console_.out << message << "\n";
    consolePause(console_);
  }
  // The last lines, now that the paragraph's number of lines is known.
  std::size_t waiting = std::min(lines_, held_);
  for (std::size_t k = lines_ - waiting; k < lines_; ++k) {
    emit(scratch_.held[k % held_], k, lines_);
  }
  // What tail() has not yet passed on; used_ is not reset, so finish() is for one call per setter.
  out_.append(scratch_.body.data(), used_);
}

void LineSetter::grow(LineState& line, std::size_t length) {
  if (scratch_.line.size() < length + scan::SLACK) {
    scratch_.line.resize(std::max(length + scan::SLACK, 2 * scratch_.line.size()));
  }
  if (scratch_.gaps.size() < length + 1) {
    scratch_.gaps.resize(std::max(length + 1, 2 * scratch_.gaps.size()));
  }
  // Resizing may move the memory, so the pointers are taken anew; other copies of the LineState
  // may then point at freed memory.
  line.text = scratch_.line.data();
  line.gaps = scratch_.gaps.data();
}

void LineSetter::put(LineState& line, std::string_view piece) {
  if (line.length == 0 && piece.empty()) return;
  reserve(line, line.length + 1 + piece.size());
  if (line.length > 0) {
    line.gaps[line.gapCount++] = line.length;
    line.text[line.length++] = ' ';
    ++line.width;
  }
  line.width += displayWidth(piece, format_.widthRule);
  // An exact copy, unlike putWord's, as the piece need not have readable bytes after it.
  std::memcpy(line.text + line.length, piece.data(), piece.size());
  for (std::size_t k = 0; k < piece.size(); ++k) {
    if (piece[k] == ' ') line.gaps[line.gapCount++] = line.length + k;
  }
  line.length += piece.size();
}

template <typename Place>
void LineSetter::writeWithMargins(std::size_t length, Place place) {
  // Used only when held_ is 0: leftout and rightout are then empty, and the line count passed here
  // does not affect the choice.
  std::string_view left = leftMarginFor(format_, lines_, lines_ + 1);
  std::string_view right = rightMarginFor(format_, lines_, lines_ + 1);
  char* to = tail(left.size() + length + width_ + right.size() + 1 + scan::SLACK);
  if (!left.empty()) {
    std::memcpy(to, left.data(), left.size());
    to += left.size();
  }
  char* start = to;
  // The right margin is written after this, as the placing may spill bytes past the end it
  // returns.
  to = place(to);
  if (!right.empty()) {
    std::memcpy(to, right.data(), right.size());
    to += right.size();
  }
  if (state_.trimLineEnds) to = withoutTrailingBlanks(start - left.size(), to);
  *to++ = '\n';
  used_ = static_cast<std::size_t>(to - scratch_.body.data());
}

char* LineSetter::placeFull(char* to, std::string_view line, std::size_t columns,
                            const uint64_t* spaces) {
  std::size_t length = line.size();
  std::size_t d = columns < width_ ? width_ - columns : 0;
  bool& fromRight = state_.justifyFromRight;
  if (format_.align != Alignment::JUST || d == 0) {
    return placing::placeInto<true>(to, line, columns, nullptr, 0, usable_, format_.align,
                                    ' ', fromRight);
  }
  std::size_t words = (length + 63) / 64;
  auto mask = [&](std::size_t w) {
    uint64_t m = spaces[w];
    // Bits past the line's end would count as gaps. For 70 bytes there are two masks, and the
    // second keeps its low 6 bits.
    if (w + 1 == words && length % 64 != 0) m &= (uint64_t{1} << (length % 64)) - 1;
    return m;
  };
  std::size_t gapCount = 0;
  for (std::size_t w = 0; w < words; ++w) gapCount += scan::countBits(mask(w));
  std::size_t* gaps = scratch_.gaps.data();
  // Every gap gets something, or there is none: placeInto then needs the full list, and it inverts
  // the side itself when it widens.
  if (gapCount == 0 || d >= gapCount) {
    std::size_t found = 0;
    for (std::size_t w = 0; w < words; ++w) {
      for (uint64_t m = mask(w); m != 0; m &= m - 1) {
        gaps[found++] = 64 * w + static_cast<std::size_t>(std::countr_zero(m));
      }
    }
    return placing::placeInto<true>(to, line, columns, gaps, gapCount, usable_,
                                    Alignment::JUST, ' ', fromRight);
  }
  // The first d gaps, or the last d from the right.
  bool right = fromRight;
  // widenAfter does not touch the side, so it is inverted here.
  fromRight = !fromRight;
  if (!right) {
    std::size_t found = 0;
    // No bound on w is needed, as d is less than the number of gaps.
    for (std::size_t w = 0; found < d; ++w) {
      for (uint64_t m = mask(w); m != 0 && found < d; m &= m - 1) {
        gaps[found++] = 64 * w + static_cast<std::size_t>(std::countr_zero(m));
      }
    }
  } else {
    std::size_t left = d;
    // Searches from the end but fills the list from its back, as widenAfter needs ascending
    // positions. With spaces at 3, 8 and 70 and d = 2, it stores 70 in gaps[1], then 8 in gaps[0].
    for (std::size_t w = words; left > 0;) {
      --w;
      for (uint64_t m = mask(w); m != 0 && left > 0;) {
        unsigned bit = 63 - static_cast<unsigned>(std::countl_zero(m));
        gaps[--left] = 64 * w + bit;
        m &= ~(uint64_t{1} << bit);
      }
    }
  }
  return placing::widenAfter(to, line, gaps, d, ' ');
}

void LineSetter::write(std::string_view piece) {
  if (piece.empty()) return;  // before anything is written there is no memory
  // tail() may empty the body and set used_ to 0, so used_ is advanced only afterwards.
  std::memcpy(tail(piece.size()), piece.data(), piece.size());
  used_ += piece.size();
}

void LineSetter::emit(const std::string& placed, std::size_t k, std::size_t n) {
  std::string_view left = leftMarginFor(format_, k, n);
  std::string_view line = placed;
  std::string_view right = rightMarginFor(format_, k, n);
  if (state_.trimLineEnds) {
    // The blanks at the end may run back through the margin into the line
    // and the left margin.
    right = withoutTrailingBlanks(right);
    if (right.empty()) line = withoutTrailingBlanks(line);
    if (right.empty() && line.empty()) left = withoutTrailingBlanks(left);
  }
  write(left);
  write(line);
  write(right);
  write("\n");
}

void LineSetter::report(std::string message) {
  console_.out << message << "\n";
  consolePause(console_);
  scratch_.messages.push_back(std::move(message));
}

}  // namespace orvex
