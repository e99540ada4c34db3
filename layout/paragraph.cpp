#include "layout/paragraph.h"

#include "toolkit/scan.h"

#include <algorithm>
#include <cstring>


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

std::size_t countGaps(std::string_view line, char fill) {
  std::size_t gaps = 0;
  for (std::size_t pos = scan::findByte(line.data(), 0, line.size(), fill);
       pos < line.size();
       pos = scan::findByte(line.data(), pos + 1, line.size(), fill)) {
    ++gaps;
  }
  return gaps;
}

void appendAligned(std::string& out, std::string_view line, int64_t width,
                   Alignment mode, char fill, bool& justifyFromRight) {
  int64_t length = static_cast<int64_t>(line.size());
  if (length >= width) {
    out.append(line);
    return;
  }
  std::size_t d = static_cast<std::size_t>(width - length);
  switch (mode) {
    case Alignment::left:
      out.append(line);
      out.append(d, fill);
      return;
    case Alignment::right:
      out.append(d, fill);
      out.append(line);
      return;
    case Alignment::center:
      out.append(d / 2, fill);
      out.append(line);
      out.append(d - d / 2, fill);
      return;
    case Alignment::just:
      break;
    default:
      out.append(line);
      return;
  }
  std::size_t gaps = countGaps(line, fill);
  if (gaps == 0) {
    out.append(line);
    return;
  }
  bool fromRight = justifyFromRight;
  justifyFromRight = !justifyFromRight;
  // Sweeping the gaps one extra character at a time gives every gap
  // d / gaps more, and the remainder one more each to the first gaps (or to
  // the last ones when sweeping from the right).
  std::size_t each = d / gaps;
  std::size_t remainder = d % gaps;
  std::size_t firstWithMore = fromRight ? gaps - remainder : 0;
  std::size_t endWithMore = fromRight ? gaps : remainder;
  std::size_t base = out.size();
  out.resize(base + static_cast<std::size_t>(width), fill);
  char* to = out.data() + base;
  auto copy = [&](const char* from, std::size_t n) {
    std::memcpy(to, from, n);
    to += n;
  };
  std::size_t gap = 0;
  std::size_t copied = 0;
  // Copy each stretch up to and including a gap, then put the gap's extra
  // fill characters.
  for (std::size_t pos = scan::findByte(line.data(), 0, line.size(), fill);
       pos < line.size();
       pos = scan::findByte(line.data(), pos + 1, line.size(), fill)) {
    copy(line.data() + copied, pos + 1 - copied);
    copied = pos + 1;
    std::size_t extra = each + (gap >= firstWithMore && gap < endWithMore ? 1 : 0);
    std::memset(to, fill, extra);
    to += extra;
    ++gap;
  }
  std::memcpy(to, line.data() + copied, line.size() - copied);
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

// Writes `n` spaces at `to` and returns the end; may write scan::SLACK
// bytes past it.
char* putSpaces(char* to, std::size_t n) {
  static const char SPACES[scan::SLACK + 1] = "                ";
  if (n <= scan::SLACK) {
    std::memcpy(to, SPACES, scan::SLACK);
  } else {
    std::memset(to, ' ', n);
  }
  return to + n;
}

// Writes the pieces of a line at `to`, each joining space widened by the
// extra spaces that `extra` gives the gap of that index. Returns the end.
template <typename Extra>
char* putPieces(char* to, const std::string& storage,
                const LayoutScratch::Piece* piece, const LayoutScratch::Piece* end,
                Extra extra) {
  std::size_t gap = 0;
  for (; piece != end; ++piece) {
    if (piece->joined) to = putSpaces(to, 1 + extra(gap++));
    scan::copyShort(to, storage.data() + piece->offset, piece->length);
    to += piece->length;
  }
  return to;
}

// Appends one body line: its margins around its text placed in `usable`
// columns by `mode`, and a line feed.
void appendLine(std::string& out, LayoutScratch& scratch,
                const LayoutScratch::Line& line, std::string_view leftMargin,
                std::string_view rightMargin, int64_t usable, Alignment mode,
                bool& justifyFromRight) {
  const std::string& storage = scratch.words.storage();
  const LayoutScratch::Piece* first = scratch.pieces.data() + line.firstPiece;
  const LayoutScratch::Piece* last = scratch.pieces.data() + line.endPiece;
  auto none = [](std::size_t) { return std::size_t{0}; };
  std::size_t length = line.length;
  std::size_t width = static_cast<std::size_t>(usable);

  if (line.spaced) {
    // A piece with spaces of its own: every space is a gap, so place the
    // line's whole text the general way.
    std::string& text = scratch.text;
    text.resize(length + scan::SLACK);
    text.resize(static_cast<std::size_t>(
        putPieces(text.data(), storage, first, last, none) - text.data()));
    out.append(leftMargin);
    appendAligned(out, text, usable, mode, ' ', justifyFromRight);
    out.append(rightMargin);
    out.push_back('\n');
    return;
  }

  std::size_t base = out.size();
  out.resize(base + leftMargin.size() + std::max(length, width) +
             rightMargin.size() + 1 + scan::SLACK);
  char* to = out.data() + base;
  std::memcpy(to, leftMargin.data(), leftMargin.size());
  to += leftMargin.size();
  std::size_t d = length < width ? width - length : 0;
  if (d == 0) {
    to = putPieces(to, storage, first, last, none);
  } else if (mode == Alignment::left) {
    to = putSpaces(putPieces(to, storage, first, last, none), d);
  } else if (mode == Alignment::right) {
    to = putPieces(putSpaces(to, d), storage, first, last, none);
  } else if (mode == Alignment::center) {
    to = putSpaces(putPieces(putSpaces(to, d / 2), storage, first, last, none),
                   d - d / 2);
  } else if (mode == Alignment::just && line.joins > 0) {
    bool fromRight = justifyFromRight;
    justifyFromRight = !justifyFromRight;
    // As sweeping the gaps one space at a time would: every gap gets
    // d / gaps more, and the remainder one more each to the first gaps (or
    // to the last ones from the right).
    std::size_t gaps = line.joins;
    std::size_t each = d / gaps;
    std::size_t remainder = d % gaps;
    std::size_t from = fromRight ? gaps - remainder : 0;
    std::size_t to_ = fromRight ? gaps : remainder;
    to = putPieces(to, storage, first, last, [&](std::size_t gap) {
      return each + (gap >= from && gap < to_ ? 1 : 0);
    });
  } else {
    // Justified without a gap, or no alignment at all: the text as it is.
    to = putPieces(to, storage, first, last, none);
  }
  std::memcpy(to, rightMargin.data(), rightMargin.size());
  to += rightMargin.size();
  *to++ = '\n';
  out.resize(static_cast<std::size_t>(to - out.data()));
}

// Lays out `text` (operating width `usable` >= 1) and appends the body lines
// to `out`.
void layBody(std::string& out, const TextBlockFormat& format,
             std::string_view text, int64_t usable, LayoutState& state,
             Console& console) {
  LayoutScratch& scratch = state.scratch;
  WordList& words = scratch.words;
  std::vector<LayoutScratch::Piece>& pieces = scratch.pieces;
  std::vector<LayoutScratch::Line>& lines = scratch.lines;
  std::vector<std::string>& messages = scratch.messages;
  splitWords(words, text, state.styleTab);
  pieces.clear();
  lines.clear();
  messages.clear();

  // The line being filled.
  LayoutScratch::Line line{0, 0, 0, 0, false, LineEnd::full};
  auto endLine = [&](LineEnd how) {
    line.endPiece = pieces.size();
    line.how = how;
    lines.push_back(line);
    line = LayoutScratch::Line{pieces.size(), 0, 0, 0, false, LineEnd::full};
  };
  // Adds a piece of word i: joined by a space unless the line's text is
  // still empty, as appending to an empty line adds no space.
  auto append = [&](std::size_t offset, std::size_t length, std::size_t i) {
    bool joined = line.length > 0;
    if (!joined && length == 0) return;
    pieces.push_back(LayoutScratch::Piece{offset, length, joined});
    line.length += length + (joined ? 1 : 0);
    line.joins += joined ? 1 : 0;
    line.spaced = line.spaced || words.hasSpace(i);
  };

  // The line breaks are the same whether the lines are counted or written,
  // so they are found once; what counting and writing would each report is
  // reported twice below.
  std::size_t reported = SIZE_MAX;
  std::size_t i = 0;
  const std::size_t count = words.count();
  while (i < count) {
    std::string_view w = words.word(i);
    int64_t current = static_cast<int64_t>(line.length);
    int64_t room = current == 0 ? usable : usable - current - 1;
    int64_t length = static_cast<int64_t>(w.size());

    if (length > usable && reported != i &&
        (!words.hasHyphen(i) ||
         static_cast<int64_t>(words.firstFragment(i).size()) > usable)) {
      messages.push_back(tooBigMessage(w, format.width, usable));
      reported = i;
    }
    if (length <= room && w != "\\line") {
      append(words.offset(i), w.size(), i);
      ++i;
    } else if (w == "\\line") {
      endLine(LineEnd::forced);
      ++i;
    } else if (words.hasHyphen(i) &&
               static_cast<int64_t>(words.firstFragment(i).size()) <= room) {
      std::size_t fragment = words.firstFragment(i).size();
      append(words.offset(i), fragment, i);
      words.keepRest(i, fragment);
    } else if (current == 0) {
      // Too big for any line: set it on this one as it is.
      append(words.offset(i), w.size(), i);
      ++i;
    } else {
      endLine(LineEnd::full);
    }
  }
  if (line.length > 0) endLine(LineEnd::last);

  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string& message : messages) {
      console.out << message << "\n";
      consolePause(console);
    }
  }

  bool justified = format.align == Alignment::just;
  const std::size_t n = lines.size();
  for (std::size_t k = 0; k < n; ++k) {
    const LayoutScratch::Line& body = lines[k];
    int64_t length = static_cast<int64_t>(body.length);
    Alignment mode = format.align;
    if (justified && body.how == LineEnd::forced) {
      mode = 5 * length > 3 * usable ? Alignment::just : Alignment::left;
    } else if (justified && body.how == LineEnd::last) {
      mode = 4 * length > 3 * usable ? Alignment::just : Alignment::left;
    }
    appendLine(out, scratch, body, leftMarginFor(format, k, n),
               rightMarginFor(format, k, n), usable, mode, state.justifyFromRight);
  }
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
  std::string out;
  appendAligned(out, line, width, mode, fill, justifyFromRight);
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
  layBody(out, format, text, usable, state, console);
  return out;
}

void appendTextBlock(std::string& out, const TextBlockFormat& format,
                     std::string_view text, LayoutState& state,
                     Console& console) {
  appendLines(out, format.in);
  int64_t usable = operatingWidth(format);
  if (usable < 1) {
    reportOperatingWidth(console);
  } else {
    layBody(out, format, text, usable, state, console);
  }
  appendLines(out, format.out);
}

void formatTextBlock(TextBlockFormat& format, std::string_view text,
                     LayoutState& state, Console& console) {
  format.formattedText.clear();
  appendTextBlock(format.formattedText, format, text, state, console);
}

void appendListBlock(std::string& out, const TextBlockFormat& format,
                     const std::vector<std::string>& items, LayoutState& state,
                     Console& console) {
  appendLines(out, format.in);
  int64_t usable = operatingWidth(format);
  if (usable < 1) {
    reportOperatingWidth(console);
  } else {
    for (const std::string& item : items) {
      layBody(out, format, item, usable, state, console);
    }
  }
  appendLines(out, format.out);
}

void formatListBlock(TextBlockFormat& format,
                     const std::vector<std::string>& items, LayoutState& state,
                     Console& console) {
  format.formattedText.clear();
  appendListBlock(format.formattedText, format, items, state, console);
}

}  // namespace orvex
