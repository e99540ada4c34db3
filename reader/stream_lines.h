// The lines of a stream as they arrive, for the filter: each line is handed
// out as soon as its line feed has been read, so that an editor or a pipe
// gets a block back while it is still writing the next. What is waiting in
// the stream's buffer is taken a piece at a time and cut at its line feeds,
// which costs less per line than reading with std::getline.
#pragma once

#include <cstddef>
#include <cstring>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

namespace orvex {

class StreamLines {
 public:
  // Reads from `in`, which nothing else reads from while this object lives.
  explicit StreamLines(std::istream& in);

  // Puts the next line into `line`, without its line feed, and returns
  // true; a last line without a line feed counts too. Returns false, and
  // leaves `line` empty, when the input has ended. As std::getline: only
  // waits for input when the line is not complete yet.
  bool next(std::string& line) {
    // Most lines: whole in what was taken from the stream. Inline, as it
    // runs once for every line.
    if (begin_ < end_) {
      const char* data = piece_.data() + begin_;
      const void* feed = std::memchr(data, '\n', end_ - begin_);
      if (feed != nullptr) {
        std::size_t length =
            static_cast<std::size_t>(static_cast<const char*>(feed) - data);
        line.assign(data, length);
        begin_ += length + 1;
        return true;
      }
    }
    return nextAcrossPieces(line);
  }

 private:
  // next() for a line that the piece taken last does not hold whole.
  bool nextAcrossPieces(std::string& line);
  // Takes what the stream has ready, waiting for some when nothing is;
  // false at the end of the input.
  bool fill();

  std::streambuf* buffer_;
  std::vector<char> piece_;
  std::size_t begin_ = 0;  // the first byte of piece_ not handed out
  std::size_t end_ = 0;    // the end of what piece_ holds
  bool ended_ = false;
};

}  // namespace orvex
