#include "layout/paragraph.h"

#include <algorithm>

#include "layout/words.h"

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
  std::size_t gaps = static_cast<std::size_t>(
      std::count(line.begin(), line.end(), fill));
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
  std::size_t gap = 0;
  std::size_t copied = 0;
  for (std::size_t pos = line.find(fill); pos != std::string_view::npos;
       pos = line.find(fill, pos + 1)) {
    out.append(line.substr(copied, pos + 1 - copied));
    copied = pos + 1;
    bool more = gap >= firstWithMore && gap < endWithMore;
    out.append(each + (more ? 1 : 0), fill);
    ++gap;
  }
  out.append(line.substr(copied));
}

// How a line of the body ended; it decides the alignment of a justified
// block's line.
enum class LineEnd { full, forced, last };

struct BodyLine {
  std::size_t begin;  // into the laid-out text
  std::size_t end;
  LineEnd how;
};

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

// Lays out `text` (operating width `usable` >= 1) and appends the body lines
// to `out`.
void layBody(std::string& out, const TextBlockFormat& format,
             std::string_view text, int64_t usable, LayoutState& state,
             Console& console) {
  WordList words = splitWords(text, state.styleTab);
  std::string laid;  // the words of all lines, one line after the other
  laid.reserve(text.size() + 16);
  std::vector<BodyLine> lines;
  std::vector<std::string> messages;

  std::size_t lineStart = 0;
  auto endLine = [&](LineEnd how) {
    lines.push_back(BodyLine{lineStart, laid.size(), how});
    lineStart = laid.size();
  };
  auto append = [&](std::string_view piece) {
    if (laid.size() > lineStart) laid.push_back(' ');
    laid.append(piece);
  };

  // The line breaks are the same whether the lines are counted or written,
  // so they are found once; what counting and writing would each report is
  // reported twice below.
  std::size_t reported = SIZE_MAX;
  std::size_t i = 0;
  while (i < words.count()) {
    std::string_view w = words.word(i);
    int64_t current = static_cast<int64_t>(laid.size() - lineStart);
    int64_t room = current == 0 ? usable : usable - current - 1;
    int64_t length = static_cast<int64_t>(w.size());

    if (length > usable && reported != i &&
        (!words.hasHyphen(i) ||
         static_cast<int64_t>(words.firstFragment(i).size()) > usable)) {
      messages.push_back(tooBigMessage(w, format.width, usable));
      reported = i;
    }
    if (w == "\\line") {
      endLine(LineEnd::forced);
      ++i;
    } else if (length <= room) {
      append(w);
      ++i;
    } else if (words.hasHyphen(i) &&
               static_cast<int64_t>(words.firstFragment(i).size()) <= room) {
      std::string_view fragment = words.firstFragment(i);
      append(fragment);
      words.keepRest(i, fragment.size());
    } else if (current == 0) {
      // Too big for any line: set it on this one as it is.
      append(w);
      ++i;
    } else {
      endLine(LineEnd::full);
    }
  }
  if (laid.size() > lineStart) endLine(LineEnd::last);

  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string& message : messages) {
      console.out << message << "\n";
      consolePause(console);
    }
  }

  bool justified = format.align == Alignment::just;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const BodyLine& line = lines[k];
    std::string_view content =
        std::string_view(laid).substr(line.begin, line.end - line.begin);
    int64_t length = static_cast<int64_t>(content.size());
    Alignment mode = format.align;
    if (justified && line.how == LineEnd::forced) {
      mode = 5 * length > 3 * usable ? Alignment::just : Alignment::left;
    } else if (justified && line.how == LineEnd::last) {
      mode = 4 * length > 3 * usable ? Alignment::just : Alignment::left;
    }
    out.append(leftMarginFor(format, k, lines.size()));
    appendAligned(out, content, usable, mode, ' ', state.justifyFromRight);
    out.append(rightMarginFor(format, k, lines.size()));
    out.push_back('\n');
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

void formatTextBlock(TextBlockFormat& format, std::string_view text,
                     LayoutState& state, Console& console) {
  format.formattedText.clear();
  appendLines(format.formattedText, format.in);
  format.formattedText.append(formatBody(format, text, state, console));
  appendLines(format.formattedText, format.out);
}

void formatListBlock(TextBlockFormat& format,
                     const std::vector<std::string>& items, LayoutState& state,
                     Console& console) {
  format.formattedText.clear();
  appendLines(format.formattedText, format.in);
  int64_t usable = operatingWidth(format);
  if (usable < 1) {
    reportOperatingWidth(console);
  } else {
    for (const std::string& item : items) {
      layBody(format.formattedText, format, item, usable, state, console);
    }
  }
  appendLines(format.formattedText, format.out);
}

}  // namespace orvex
