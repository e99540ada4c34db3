/*
 * Splits the quote or comment marks off the start of a line and builds them again in a uniform
 * spelling. findPrefix() decides by the first character that is not a blank, and its result goes
 * to writtenPrefix() together with a line that has that prefix. The two comment tests supply what
 * a caller needs to work out `inComment`.
 */
#include "reader/line_prefix.h"

#include "toolkit/strings.h"

namespace orvex {

namespace {

// How many times `c` repeats from `at`.
std::size_t runOf(std::string_view line, std::size_t at, char c) {
  std::size_t end = at;
  while (end < line.size() && line[end] == c) ++end;
  return end - at;
}

std::size_t afterOneBlank(std::string_view line, std::size_t at) {
  return at < line.size() && isBlank(line[at]) ? at + 1 : at;
}

}  // namespace

LinePrefix findPrefix(std::string_view line, bool inComment) {
  std::size_t at = 0;
  while (at < line.size() && isBlank(line[at])) ++at;
  LinePrefix prefix;
  if (at == line.size()) return prefix;
  char c = line[at];
  // Most lines start with a letter: decided by one comparison each.
  if (c != '>' && c != '#' && c != '/' && c != '-' && c != ';' && c != '%' && c != '*') {
    return prefix;
  }
  prefix.indent = static_cast<uint32_t>(at);
  if (c == '>') {
    std::size_t end = at;
    uint32_t depth = 0;
    // In "> >  two" this ends at 4 with depth 2, leaving the second blank to the text; in ">   >"
    // it stops at 2 with depth 1.
    while (end < line.size() && line[end] == '>') {
      ++depth;
      end = afterOneBlank(line, end + 1);
    }
    prefix.kind = PrefixKind::QUOTE;
    prefix.count = depth;
    prefix.length = end;
    return prefix;
  }
  if (c == '*') {
    // A fresh value, because `indent` is already set and same() would otherwise tell two lines
    // without a prefix apart.
    if (!inComment || line.substr(at, 2) == "*/") return LinePrefix{};
    prefix.kind = PrefixKind::STAR;
    prefix.mark = '*';
    prefix.count = 1;
    prefix.length = afterOneBlank(line, at + 1);
    return prefix;
  }
  std::size_t run = runOf(line, at, c);
  if ((c == '/' || c == '-') && run < 2) return LinePrefix{};
  prefix.kind = PrefixKind::MARK;
  prefix.mark = c;
  prefix.count = static_cast<uint32_t>(run);
  prefix.length = afterOneBlank(line, at + run);
  return prefix;
}

std::string writtenPrefix(const LinePrefix& prefix, std::string_view line) {
  if (prefix.kind == PrefixKind::NONE) return {};
  // Copied from the line rather than counted out, so tabs stay tabs.
  std::string written(line.substr(0, prefix.indent));
  if (prefix.kind == PrefixKind::QUOTE) {
    for (uint32_t level = 0; level < prefix.count; ++level) written.append("> ");
  } else {
    // The blank is added even where the line had none: "#include" gives "# ".
    written.append(prefix.count, prefix.mark).push_back(' ');
  }
  return written;
}

bool opensComment(std::string_view line) {
  std::string_view trimmed = trimView(line);
  return trimmed.starts_with("/*") && trimmed.find("*/", 2) == std::string_view::npos;
}

bool closesComment(std::string_view line) {
  return line.find("*/") != std::string_view::npos;
}

}  // namespace orvex
