// The lines of a stream as they arrive, for the filter: each line is handed
// out as soon as its line feed has been read, so that an editor or a pipe
// gets a block back while it is still writing the next. What is waiting in
// the stream's buffer is taken a piece at a time and cut at its line feeds,
// which costs less per line than reading with std::getline.
#pragma once

#include <cstddef>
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
  bool next(std::string& line);

 private:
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
