/*
 * Strips trailing blanks from lines, either while appending them to an output or inside one
 * string. The in-place version walks the text with a read and a write position, where the write
 * position is at or behind the read one, so no second buffer is needed.
 */
#include "reader/line_ends.h"

#include <cstring>

#include "toolkit/byte_scan.h"
#include "toolkit/strings.h"

namespace orvex {

void appendLine(std::string& out, std::string_view line) {
  out.append(withoutTrailingBlanks(line)).push_back('\n');
}

void trimLineEnds(std::string& text) {
  char* data = text.data();
  std::size_t size = text.size();
  std::size_t read = 0;
  std::size_t written = 0;
  while (read < size) {
    const void* found = std::memchr(data + read, '\n', size - read);
    if (found == nullptr) break;  // a last line without a line feed stays
    std::size_t feed = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    // Once a line was shortened, `written` stays behind `read`, and later lines must be moved even
    // if they end in no blank.
    if (written == read && (feed == read || !isBlank(data[feed - 1]))) {
      // Most lines: nothing to take off, nothing to move.
      read = written = feed + 1;
      continue;
    }
    std::size_t kept =
        withoutTrailingBlanks(std::string_view(data + read, feed - read)).size();
    // Source and target may overlap, hence memmove.
    if (written != read) std::memmove(data + written, data + read, kept);
    written += kept;
    data[written++] = '\n';
    read = feed + 1;
  }
  if (read < size) {
    std::memmove(data + written, data + read, size - read);
    written += size - read;
  }
  text.resize(written);
}

void appendPrefixedLines(std::string& out, std::string_view prefix,
                         std::string_view text) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) end = text.size();
    std::size_t from = out.size();
    out.append(prefix).append(text.substr(0, end));
    // Trimming after the prefix is added turns "> " before an empty line into ">"; text already in
    // `out` is left alone.
    out.resize(from + withoutTrailingBlanks(std::string_view(out).substr(from)).size());
    out.push_back('\n');
    text.remove_prefix(end == text.size() ? end : end + 1);
  }
}

}  // namespace orvex
