// Lines without trailing blanks, as the filter writes them: the layout pads
// lines to their width, which a filter for editors must not leave behind.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/byte_scan.h"

namespace orvex {

// `line` without its trailing blanks (spaces and tabs); a line of blanks
// only gives the empty text. Inline: it runs once for every line written.
inline std::string_view withoutTrailingBlanks(std::string_view line) {
  return line.substr(0, scan::lengthWithoutTrailingBlanks(line.data(), line.size()));
}

// Appends `line` without its trailing blanks, then a line feed.
void appendLine(std::string& out, std::string_view line);

// Takes the trailing blanks off every line of `text`, where it stands. A
// line ends at a line feed; a last line without one keeps its blanks.
void trimLineEnds(std::string& text);

// Appends each line of `text` (lines ended by line feeds; a last one
// without also counts) with `prefix` before it and without trailing
// blanks, each followed by a line feed.
void appendPrefixedLines(std::string& out, std::string_view prefix,
                         std::string_view text);

}  // namespace orvex
