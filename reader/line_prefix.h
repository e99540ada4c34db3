// The quote and comment marks a line of plain text may start with, as the
// filter finds them: mail quotes (">" at any depth), line comments ("#",
// "//", "--", ";", "%") and the " *" of the lines inside a "/* ... */"
// comment. The filter takes such a prefix off every line of a block, fills
// the rest and writes the prefix again before every line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

// What a line's prefix is.
enum class PrefixKind : uint8_t {
  NONE,   // no prefix: the text starts at once (after any blanks)
  QUOTE,  // ">" marks, `count` of them
  MARK,   // a run of `count` times the mark `mark` ("#", "//", "--", ";", "%")
  STAR,   // the "*" of a line inside a C comment
};

// A line's prefix: the blanks before the marks, the marks, and at most one
// blank after them (the blanks beyond it belong to the text). Two lines
// have the same prefix when everything but `length` agrees.
struct LinePrefix {
  PrefixKind kind = PrefixKind::NONE;
  char mark = 0;           // the mark character of a MARK prefix
  uint32_t indent = 0;     // the blanks before the marks, in bytes
  uint32_t count = 0;      // how many marks (quote depth, mark run)
  std::size_t length = 0;  // bytes of the line it takes

  bool same(const LinePrefix& other) const {
    return kind == other.kind && mark == other.mark && indent == other.indent &&
           count == other.count;
  }
};

// The prefix `line` starts with. Blanks before the marks are part of it;
// ">" marks may have one blank between them (">>", "> >"); "#", ";" and "%"
// count alone or repeated, "/" and "-" only two or more at a time. Inside a
// C comment (`inComment`) a "*" that does not start "*/" is a prefix too.
// A line without marks has the NONE prefix of length 0 (its blanks are
// text).
LinePrefix findPrefix(std::string_view line, bool inComment);

// The prefix as the filter writes it back: its blanks as `line` (a line
// that has it) holds them, then "> " for each quote level, or the marks
// and one blank; the empty text for NONE.
std::string writtenPrefix(const LinePrefix& prefix, std::string_view line);

// Whether the line, trimmed, opens a C comment ("/*") that it does not also
// close; whether it closes one ("*/" anywhere in it).
bool opensComment(std::string_view line);
bool closesComment(std::string_view line);

}  // namespace orvex
