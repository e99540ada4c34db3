#include "reader/line_ends.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "toolkit/byte_scan.h"
#include "toolkit/strings.h"

namespace orvex {

std::string_view withoutTrailingBlanks(std::string_view line) {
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

void appendLine(std::string& out, std::string_view line) {
  out.append(withoutTrailingBlanks(line)).push_back('\n');
}

void trimLineEnds(std::string& text) {
  std::size_t size = text.size();
  text.append(scan::SLACK, '\0');  // what the scan may read past the end
  char* data = text.data();
  std::size_t read = 0;
  std::size_t written = 0;
  scan::forEachByte(data, 0, size, '\n', [&](std::size_t feed) {
    std::size_t kept =
        withoutTrailingBlanks(std::string_view(data + read, feed - read)).size();
    if (written != read) std::memmove(data + written, data + read, kept);
    written += kept;
    data[written++] = '\n';
    read = feed + 1;
  });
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
    out.resize(from + withoutTrailingBlanks(std::string_view(out).substr(from)).size());
    out.push_back('\n');
    text.remove_prefix(end == text.size() ? end : end + 1);
  }
}

}  // namespace orvex
