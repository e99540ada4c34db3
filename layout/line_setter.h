// Setting a paragraph's lines: the line breaker decides what each line
// holds and how it ended, and the setter places it (alignment, the run-wide
// justification side), puts its margins around it and appends it to the
// output. The margins of a paragraph's last lines depend on how many lines
// there are, so those lines are held back until the paragraph ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/layout_state.h"
#include "layout/line_end.h"
#include "layout/text_block_format.h"
#include "toolkit/byte_scan.h"
#include "toolkit/console.h"

namespace orvex {

// The line being filled: its text (with room for a line of plain words and
// the spare bytes), how many columns it takes, and the positions of its
// spaces. Passed and returned by value, so the breaker's loop keeps it in
// registers.
struct LineState {
  char* text;
  std::size_t length;  // in bytes
  std::size_t width;   // in columns
  std::size_t* gaps;
  std::size_t gapCount;
};

// The working memory of setting lines, one for each thread that sets them.
struct SetterScratch {
  std::vector<char> line;             // the text of the line being filled, with
                                      // room to spare
  std::vector<std::size_t> gaps;      // where its spaces are
  std::vector<std::string> held;      // placed lines waiting for their margins
  std::vector<char> body;             // lines not yet added to the output
  std::vector<std::string> messages;  // the paragraph's messages, to repeat
};

// Sets the lines of one paragraph with operating width `usable` (at least
// 1) and appends them, with their margins, to `out`; the justification side
// is the run's, in `state`.
class LineSetter {
 public:
  LineSetter(std::string& out, const TextBlockFormat& format, int64_t usable,
             LayoutState& state, SetterScratch& scratch, Console& console);
  LineSetter(const LineSetter&) = delete;
  LineSetter& operator=(const LineSetter&) = delete;

  // An empty line with room for any line of plain words, which the breaker
  // may then copy into it without any check.
  LineState start();
  // Appends a piece to the line: joined by a space, unless the line's text
  // is still empty (an empty piece then adds nothing). Its own spaces are
  // gaps too (only a tab text has any).
  void put(LineState& line, std::string_view piece);
  // Makes room for `length` bytes of line text in all (and their gaps),
  // keeping what the line holds.
  void ensure(LineState& line, std::size_t length) { reserve(line, length); }
  // put() for a word without blanks whose width, `columns`, is known;
  // scan::SLACK readable bytes must follow `word` (it is copied in chunks).
  void putWord(LineState& line, std::string_view word, std::size_t columns) {
    reserve(line, line.length + 1 + word.size());
    if (line.length > 0) {
      line.gaps[line.gapCount++] = line.length;
      line.text[line.length++] = ' ';
      ++line.width;
    }
    scan::copyShort(line.text + line.length, word.data(), word.size());
    line.length += word.size();
    line.width += columns;
  }
  // Sets (or holds back) the line and returns the next, empty one.
  LineState endLine(LineEnd how, LineState line);

  // Whether a full line can be written as soon as it is known (no margin
  // depends on the number of lines).
  bool writesAtOnce() const { return held_ == 0; }
  // Writes a FULL line taken straight from the joined words: `text`, its
  // `length` bytes followed by scan::SLACK readable ones, holds words
  // joined by single spaces, `columns` wide in all; bit i of `spaces` (64
  // to a mask) is set where text[i] is a space between two of them, a gap.
  // Only when writesAtOnce() and the current line is empty: its memory is
  // used for the gaps.
  void fullLine(const char* text, std::size_t length, std::size_t columns,
                const uint64_t* spaces);
  // fullLine() for ASCII words, as wide as they are long, every space a gap.
  void fullLine(const char* text, std::size_t length, const uint64_t* spaces) {
    fullLine(text, length, length, spaces);
  }

  // Prints `message` and pauses now, and once more when the paragraph is
  // finished: its lines are counted, then written, and each pass reports.
  void report(std::string message);

  // Ends the last line (when it holds anything), repeats the messages, and
  // writes the lines held back.
  void finish(LineState line);

 private:
  void reserve(LineState& line, std::size_t length) {
    if (scratch_.line.size() < length + scan::SLACK ||
        scratch_.gaps.size() < length + 1) {
      grow(line, length);
    }
  }
  void grow(LineState& line, std::size_t length);
  // Writes the current line, `length` bytes before it is placed, with its
  // margins and a line feed to the output: place(to) writes the placed line
  // at `to` and returns its end.
  template <typename Place>
  void writeWithMargins(std::size_t length, Place place);
  // The full line placed, its gaps read from the masks: only the gaps that
  // get an extra space are looked for when there are fewer extra spaces
  // than gaps.
  char* placeFull(char* to, std::string_view line, std::size_t columns,
                  const uint64_t* spaces);
  // Room for `n` more bytes at the end of the lines not yet written out.
  // They go to the output a piece at a time, so the working memory stays
  // small (and in the cache) however long the paragraph. Inline: it runs
  // for every line.
  char* tail(std::size_t n) {
    constexpr std::size_t PIECE = 64 << 10;
    std::vector<char>& body = scratch_.body;
    if (used_ > PIECE) {
      out_.append(body.data(), used_);
      used_ = 0;
    }
    if (body.size() < used_ + n) body.resize(std::max(used_ + n, 2 * body.size()));
    return body.data() + used_;
  }
  void write(std::string_view piece);
  // Writes placed line k of a paragraph of n lines with its margins.
  void emit(const std::string& placed, std::size_t k, std::size_t n);

  std::string& out_;
  const TextBlockFormat& format_;
  int64_t usable_;
  LayoutState& state_;
  Console& console_;
  SetterScratch& scratch_;
  std::size_t held_;   // how many of the last lines have margins of their own
  std::size_t width_;  // usable_, unsigned
  std::size_t lines_ = 0;
  std::size_t used_ = 0;  // bytes of scratch_.body written
};

}  // namespace orvex
