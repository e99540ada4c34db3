/*
 * Holds StreamLines to two promises: it gives the lines std::getline gives, and it asks the stream
 * for more only when the current line is incomplete. The first is checked by reading the same text
 * both ways, the second with a stream buffer that releases prepared pieces and counts them.
 */
#include "reader/stream_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace orvex {
namespace {

std::vector<std::string> getlineLines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> streamLines(std::istream& in) {
  StreamLines reader(in);
  std::vector<std::string> lines;
  for (std::string line; reader.next(line);) lines.push_back(line);
  // The text put in beforehand shows that next() empties `line` at the end and does not merely
  // leave it alone.
  std::string after = "left";
  EXPECT_FALSE(reader.next(after));
  EXPECT_EQ(after, "");
  return lines;
}

// Hands its pieces out one at a time, as a pipe does, and counts how many
// it was asked for.
class PieceBuffer : public std::streambuf {
 public:
  explicit PieceBuffer(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
  std::size_t asked = 0;

 protected:
  int_type underflow() override {
    // underflow() must not move past the byte it returns, so a piece not yet used up is offered
    // again without counting another.
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (asked == pieces_.size()) return traits_type::eof();
    std::string& piece = pieces_[asked++];
    // The get area points straight into the stored string, so pieces_ must stay unchanged while it
    // is read. A piece needs at least one byte, as its first is returned at once.
    setg(piece.data(), piece.data(), piece.data() + piece.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::vector<std::string> pieces_;
};

TEST(StreamLines, TheLinesGetlineGives) {
  std::string longLine(200000, 'x');  // longer than a piece
  const std::string rows[] = {
      "",
      "\n",
      "one",
      "one\n",
      "one\ntwo",
      "one\n\n\ntwo\n\n",
      "a\r\nb\r\n",
      std::string("nul\0inside\n\0", 12),
      longLine + "\n" + longLine,
      "short\n" + longLine + "\nend\n",
  };
  for (const std::string& text : rows) {
    std::istringstream in(text);
    EXPECT_EQ(streamLines(in), getlineLines(text)) << text.substr(0, 40);
  }
}

TEST(StreamLines, LinesCutBetweenPieces) {
  // "cd" is spread over three pieces, its line feed opening the third; "ef" ends with the input.
  PieceBuffer buffer({"ab\nc", "d", "\n\ne", "f"});
  std::istream in(&buffer);
  EXPECT_EQ(streamLines(in), (std::vector<std::string>{"ab", "cd", "", "ef"}));
}

TEST(StreamLines, WaitsOnlyForALineNotComplete) {
  PieceBuffer buffer({"first\nsec", "ond\n", "third\n"});
  std::istream in(&buffer);
  StreamLines reader(in);
  std::string line;
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, "first");
  // The piece still holds "sec", which has no line feed, so only the next call has to take a
  // second piece.
  EXPECT_EQ(buffer.asked, 1u);
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, "second");
  EXPECT_EQ(buffer.asked, 2u);
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, "third");
  EXPECT_EQ(buffer.asked, 3u);
  EXPECT_FALSE(reader.next(line));
}

}  // namespace
}  // namespace orvex
