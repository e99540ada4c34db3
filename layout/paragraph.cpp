#include "layout/paragraph.h"

#include "platform/platform.h"
#include "toolkit/scan.h"

#include <algorithm>
#include <cstring>
#include <type_traits>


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

// No widening: every joining space stays one space.
struct NoExtra {
  std::size_t operator()(std::size_t) const { return 0; }
};

// Writes the text of a line at `to`, each joining space widened by the
// extra spaces that `extra` gives the gap of that index. Returns the end.
template <typename Extra>
char* putLine(char* to, const WordList& words, const LayoutScratch::Line& line,
              Extra extra) {
  const char* storage = words.storage().data();
  const WordList::Word* word = words.entries() + line.first;
  const WordList::Word* const end = words.entries() + line.end;
  char* const start = to;
  std::size_t gap = 0;
  for (; word != end; ++word) {
    if (to == start) {
      // Nothing is joined to a line whose text is still empty.
    } else if constexpr (std::is_same_v<Extra, NoExtra>) {
      *to++ = ' ';
    } else {
      to = putSpaces(to, 1 + extra(gap++));
    }
    scan::copyShort(to, storage + word->offset, word->length);
    to += word->length;
  }
  if (line.fragment) {
    if (to != start) to = putSpaces(to, 1 + extra(gap++));
    scan::copyShort(to, storage + line.fragmentOffset, line.fragmentLength);
    to += line.fragmentLength;
  }
  return to;
}

// Appends one body line: its margins around its text placed in `usable`
// columns by `mode`, and a line feed.
void appendLine(std::string& out, LayoutScratch& scratch,
                const LayoutScratch::Line& line, std::string_view leftMargin,
                std::string_view rightMargin, int64_t usable, Alignment mode,
                bool& justifyFromRight) {
  const WordList& words = scratch.words;
  NoExtra none;
  std::size_t length = line.length;
  std::size_t width = static_cast<std::size_t>(usable);

  if (line.spaced) {
    // A word with spaces of its own: every space is a gap, so place the
    // line's whole text the general way.
    std::string& text = scratch.text;
    text.resize(length + scan::SLACK);
    text.resize(static_cast<std::size_t>(putLine(text.data(), words, line, none) -
                                         text.data()));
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
    to = putLine(to, words, line, none);
  } else if (mode == Alignment::left) {
    to = putSpaces(putLine(to, words, line, none), d);
  } else if (mode == Alignment::right) {
    to = putLine(putSpaces(to, d), words, line, none);
  } else if (mode == Alignment::center) {
    to = putSpaces(putLine(putSpaces(to, d / 2), words, line, none), d - d / 2);
  } else if (mode == Alignment::just && line.joins > 0) {
    bool fromRight = justifyFromRight;
    justifyFromRight = !justifyFromRight;
    // As sweeping the gaps one space at a time would: every gap gets
    // d / gaps more, and the remainder one more each to the first gaps (or
    // to the last ones from the right).
    std::size_t gaps = line.joins;
    std::size_t each = d / gaps;
    std::size_t remainder = d % gaps;
    std::size_t moreFrom = fromRight ? gaps - remainder : 0;
    std::size_t moreTo = fromRight ? gaps : remainder;
    to = putLine(to, words, line, [&](std::size_t gap) {
      return each + (gap >= moreFrom && gap < moreTo ? 1 : 0);
    });
  } else {
    // Justified without a gap, or no alignment at all: the text as it is.
    to = putLine(to, words, line, none);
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
  std::vector<LayoutScratch::Line>& lines = scratch.lines;
  std::vector<std::string>& messages = scratch.messages;
  splitWords(words, text, state.styleTab);
  lines.clear();
  messages.clear();
  if (text.size() > LARGE_BLOCK) {
    // At most one line for each word (a forced break is a word too).
    lines.reserve(words.count() + 1);
    platform::expectLargeFill(lines.data(),
                              lines.capacity() * sizeof(LayoutScratch::Line));
  }

  // The line being filled; its first word is set by the first word put on it.
  LayoutScratch::Line line{};
  bool started = false;
  auto endLine = [&](LineEnd how) {
    line.how = how;
    if (!started) line.first = line.end = 0;
    lines.push_back(line);
    line = LayoutScratch::Line{};
    started = false;
  };
  // Accounts for a piece of `length` characters of word i on the line.
  auto add = [&](std::size_t length, std::size_t i) {
    bool joined = line.length > 0;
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
  const WordList::Word* const entries = words.entries();
  const std::size_t fits = static_cast<std::size_t>(usable);
  while (i < count) {
    // Most words are plain and no longer than a line: they either join the
    // line or end it and start the next one.
    std::size_t plain = entries[i].length;
    if (!entries[i].special && plain <= fits) {
      if (line.length == 0) {
        line.first = i;
        line.end = i + 1;
        line.length = plain;
        started = true;
        ++i;
      } else if (line.length + 1 + plain <= fits) {
        line.end = i + 1;
        line.length += 1 + plain;
        ++line.joins;
        ++i;
      } else {
        endLine(LineEnd::full);
      }
      continue;
    }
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
    bool forced = length == 5 && w == "\\line";
    if ((length <= room || current == 0) && !forced &&
        (length <= room || !words.hasHyphen(i) ||
         static_cast<int64_t>(words.firstFragment(i).size()) > room)) {
      // The whole word: it fits, or it is too big for any line and is set
      // on this empty one as it is. An empty word on an empty line changes
      // nothing and is left out.
      if (current > 0 || length > 0) {
        if (!started) line.first = i;
        started = true;
        line.end = i + 1;
        add(w.size(), i);
      }
      ++i;
    } else if (forced) {
      endLine(LineEnd::forced);
      ++i;
    } else if (words.hasHyphen(i) &&
               static_cast<int64_t>(words.firstFragment(i).size()) <= room) {
      // Break at the first soft hyphen: the fragment ends this line, the
      // rest of the word is considered again.
      std::size_t fragment = words.firstFragment(i).size();
      if (current > 0 || fragment > 0) {
        if (!started) line.first = line.end = i;
        started = true;
        line.fragment = true;
        line.fragmentOffset = words.offset(i);
        line.fragmentLength = fragment;
        add(fragment, i);
      }
      words.keepRest(i, fragment);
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
