// Lines without trailing blanks, as the filter writes them: the layout pads
// lines to their width, which a filter for editors must not leave behind.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/byte_scan.h"
#include "toolkit/strings.h"

namespace orvex {

// `line` without its trailing blanks (spaces and tabs); a line of blanks
// only gives the empty text. Inline: it runs once for every line written.
inline std::string_view withoutTrailingBlanks(std::string_view line) {
  // Laid-out lines end in many spaces: eight bytes at a time.
  constexpr uint64_t SPACES = 0x2020202020202020u;
  std::size_t end = line.size();
  while (end >= 8) {
    uint64_t other = scan::load(line.data() + end - 8) ^ SPACES;
    if (other != 0) {
      // The last byte is the highest: its leading zero bytes are spaces.
      end -= static_cast<std::size_t>(std::countl_zero(other)) / 8;
      break;
    }
    end -= 8;
  }
  return trimEndView(line.substr(0, end));  // tabs, and lines under 8 bytes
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
