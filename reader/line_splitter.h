// Cutting a stream into lines, as the reader takes them: without the line
// feed and without one carriage return before it (files saved on Windows
// read the same), a last line without a line feed counting too.
#pragma once

#include <algorithm>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/byte_scan.h"

namespace orvex {

// Calls `handle` with every line of `in`. Reads in large pieces and hands
// out views into them, so a line is copied only when it spans two pieces.
// scan::SLACK readable bytes follow every line handed out. `expectedSize`,
// the stream's size when known, only sizes the pieces.
template <typename Handle>
void forEachLine(std::istream& in, std::size_t expectedSize, Handle handle) {
  // Pieces of a megabyte, or less for a document known to be smaller; the
  // line ends are found sixteen bytes at a time, which reads a little past
  // the piece.
  const std::size_t size = std::clamp<std::size_t>(expectedSize + 1, 4096, 1 << 20);
  std::vector<char> chunk(size + scan::SLACK);
  std::string carried;  // the start of a line that the last piece cut off
  auto deliver = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    handle(line);
  };
  auto deliverCarried = [&] {
    std::size_t length = carried.size();
    carried.append(scan::SLACK, '\0');
    deliver(std::string_view(carried).substr(0, length));
    carried.clear();
  };
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(size));
    std::size_t got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    const char* data = chunk.data();
    std::size_t start = 0;
    scan::forEachByte(data, 0, got, '\n', [&](std::size_t end) {
      std::string_view line(data + start, end - start);
      if (carried.empty()) {
        deliver(line);
      } else {
        carried.append(line);
        deliverCarried();
      }
      start = end + 1;
    });
    carried.append(data + start, got - start);
  }
  if (!carried.empty()) deliverCarried();
}

}  // namespace orvex
