#include "reader/repeat.h"

#include "reader/command.h"
#include "toolkit/escape_words.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// The length of the longest prefix of `text` made of whole characters that
// takes at most `columns` columns, its width in `*width`. Counting bytes,
// each character (a cluster as columns are counted, a byte that is no valid
// UTF-8 alone) is as wide as its bytes, so no character is cut in two.
std::size_t wholePrefix(std::string_view text, uint64_t columns, WidthRule rule,
                        std::size_t* width) {
  if (rule == WidthRule::COLUMNS) return prefixFitting(text, columns, rule, width);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = at + clusterAt(text, at, WidthRule::COLUMNS).bytes;
    if (next > columns) break;
    at = next;
  }
  *width = at;
  return at;
}

}  // namespace

std::string repeatToWidth(std::string_view pattern, uint64_t width, WidthRule rule) {
  std::string p = substituteSpecials(pattern);
  uint64_t columns = displayWidth(p, rule);
  if (p.empty() || columns >= width) return p;
  std::string result;
  if (columns == 0) {
    result.reserve(p.size() + width);
    result.append(p).append(width, ' ');
    return result;
  }
  if (displayWidth(p + p, rule) != 2 * columns) {
    // The copies would join into wider or narrower characters (conjoining
    // jamo, a joiner at an end): the pattern once, then blanks.
    result.reserve(p.size() + width - columns);
    result.append(p).append(width - columns, ' ');
    return result;
  }
  uint64_t copies = width / columns;
  result.reserve(copies * p.size() + width % columns);
  for (uint64_t k = 0; k < copies; ++k) result.append(p);
  uint64_t left = width - copies * columns;
  std::size_t taken = 0;
  std::size_t bytes = wholePrefix(p, left, rule, &taken);
  result.append(p, 0, bytes);
  result.append(left - taken, ' ');
  return result;
}

std::string expandRepeat(std::string_view line, int32_t width, bool inVerbBlock,
                         WidthRule rule, Console& console) {
  std::size_t c = line.find("\\rep");
  if (c == std::string_view::npos) return std::string(line);

  std::size_t d = line.find('}');
  if (d == std::string_view::npos || d <= c) {
    console.out << "ERROR: incorrect \\rep command in <" << line << ">\n";
    consolePause(console);
    return std::string(line);
  }

  std::string_view before = line.substr(0, c);
  std::string_view command = line.substr(c, d - c + 1);
  std::string_view after = line.substr(d + 1);

  // Signed: a negative width leaves no room at all.
  int64_t rest = static_cast<int64_t>(displayWidth(substituteSpecials(line), rule)) -
                 static_cast<int64_t>(displayWidth(substituteSpecials(command), rule));
  if (rest > width) {
    console.out << "ERROR: <" << line
                << "> is too long ! (or the width is too small...)\n";
    consolePause(console);
    return std::string(line);
  }

  Command parsed = parseCommand(command, inVerbBlock, console);
  if (!parsed.isCommand || parsed.argCount == 0) {
    console.out << "ERROR: The \\rep command could not be parsed in <" << line << "\n";
    consolePause(console);
    return std::string(line);
  }

  std::string pattern = parsed.args[0].empty() ? " " : parsed.args[0];
  std::string fill =
      repeatToWidth(pattern, static_cast<uint64_t>(int64_t{width} - rest), rule);
  std::string result = substituteSpecials(before);
  result.append(fill);
  result.append(substituteSpecials(after));
  return replaceText(command, fill, result);
}

}  // namespace orvex
