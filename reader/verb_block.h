// Verbatim blocks: lines copied as they are, each inside the block's wrapper
// texts, the whole between the block's in and out lines. A verbatim block
// ends at a command whose single argument is the block's escape text, so it
// can show "\end" and any other command as plain text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/console.h"

namespace orvex {

// The settings of a verbatim block, read from its style (see
// reader/style_loader.h).
struct VerbBlockFormat {
  std::string left;              // put before every line of the block
  std::string right;             // put after every line of the block
  std::vector<std::string> in;   // lines before the block, expanded
  std::vector<std::string> out;  // lines after the block, expanded
  std::string escape;            // the argument of the closing command
  std::string formattedText;     // the finished block
  std::string tab;               // replaces each tab character when not empty
  int32_t width = 0;             // the width of the repeat commands only
};

// The settings, one per line, for test assertions.
std::string toString(const VerbBlockFormat& format);

// Whether the line (trimmed) closes the block: a command, parsed without the
// brace balance check, with exactly one argument equal to `format.escape`.
// The command's name does not matter. Prints only the parser's "too great"
// message, for a line with more than ten "{".
bool closesVerbBlock(std::string_view line, const VerbBlockFormat& format,
                     Console& console);

// Appends `left`, the untrimmed line, `right` and a line feed to `blockText`.
void gatherVerbLine(std::string& blockText, const VerbBlockFormat& format,
                    std::string_view rawLine);

// Appends to `out` the non-empty in lines, `gathered` unchanged, the
// non-empty out lines; then, when `format.tab` is not empty, every tab
// character of what it appended replaced by it.
void appendVerbBlock(std::string& out, const VerbBlockFormat& format,
                     std::string_view gathered);

// Sets `format.formattedText` to what appendVerbBlock appends.
void formatVerbBlock(VerbBlockFormat& format, std::string_view gathered);

}  // namespace orvex
