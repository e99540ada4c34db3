/*
 * Cuts a stream into lines by copying what its buffer holds into one fixed piece and searching
 * that for line feeds. The inline next() serves lines that lie whole in the piece; the code here
 * joins a line across pieces and refills. Both move begin_ toward end_, and a refill comes only
 * once the two meet, so no unread byte is overwritten.
 */
#include "reader/stream_lines.h"

#include <algorithm>
#include <cstring>

namespace orvex {

namespace {

constexpr std::size_t PIECE = std::size_t{1} << 16;

}  // namespace

StreamLines::StreamLines(std::istream& in) : buffer_(in.rdbuf()), piece_(PIECE) {}

bool StreamLines::nextAcrossPieces(std::string& line) {
  line.clear();
  bool extracted = false;
  for (;;) {
    if (begin_ < end_) {
      const char* data = piece_.data();
      const void* feed = std::memchr(data + begin_, '\n', end_ - begin_);
      if (feed != nullptr) {
        std::size_t at = static_cast<std::size_t>(static_cast<const char*>(feed) - data);
        line.append(data + begin_, at - begin_);
        begin_ = at + 1;
        return true;
      }
      line.append(data + begin_, end_ - begin_);
      begin_ = end_;
      // Bytes with no line feed after them still make a last line: "one\ntwo" gives "two" with
      // true, and the next call gives false.
      extracted = true;
    }
    if (!fill()) return extracted;
  }
}

bool StreamLines::fill() {
  begin_ = end_ = 0;
  if (ended_ || buffer_ == nullptr) return false;
  // sgetc() waits for input only when the stream has none buffered; what
  // in_avail() then counts can be taken without waiting.
  if (std::char_traits<char>::eq_int_type(buffer_->sgetc(),
                                          std::char_traits<char>::eof())) {
    // Remembered, so that later calls return at once and do not ask the stream again.
    ended_ = true;
    return false;
  }
  // in_avail() may count 0 or less although sgetc() just found a byte; asking for one byte still
  // makes progress.
  std::streamsize ready = std::max<std::streamsize>(buffer_->in_avail(), 1);
  std::streamsize got = buffer_->sgetn(
      piece_.data(), std::min(ready, static_cast<std::streamsize>(piece_.size())));
  if (got <= 0) {
    ended_ = true;
    return false;
  }
  end_ = static_cast<std::size_t>(got);
  return true;
}

}  // namespace orvex
