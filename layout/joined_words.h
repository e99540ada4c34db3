// A text's words joined by single spaces, as the line breakers take them:
// every run of blanks between two words is one space, there is no blank at
// either end, and the positions of the backslashes (where a word needs more
// than copying: escape words, "\tab", "\-", "\line") are listed.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "toolkit/display_width.h"
#include "toolkit/line_break.h"

namespace orvex {

// scan::SLACK readable bytes follow `text`.
struct JoinedWords {
  std::string_view text;
  std::span<const std::size_t> slashes;
};

// A hint that [data, data + size) will be filled soon and is best backed by
// large pages; may be null.
using LargeFillHint = void (*)(void* data, std::size_t size);

// The words of `text` joined into `joined`, whose backslash positions go to
// `slashes`; valid until either vector is used again.
JoinedWords joinText(std::string_view text, std::vector<char>& joined,
                     std::vector<std::size_t>& slashes);

// The words of a block as its lines arrive, joined as they come (a line's
// end separates words too, as one blank): the lines are copied once and
// the block is held once. In text counted in columns, a line's end between
// two characters that both have East Asian Width W, F or H, neither of them
// Hangul, separates nothing (toolkit/wide_breaks.h joinsWithoutBlank): a
// translator's line break inside a Japanese sentence leaves no gap.
class GatheredWords {
 public:
  explicit GatheredWords(LargeFillHint hint = nullptr) : hint_(hint) {}

  // The words gathered so far; valid until the next add or clear.
  JoinedWords words() const;
  void clear();

  // Appends the words of `line`, whose widths count by `rule`. scan::SLACK
  // readable bytes must follow `line`. `expected`, the size of the whole
  // text when known, lets a large block grow at once.
  void add(std::string_view line, std::size_t expected, WidthRule rule);

 private:
  void grow(std::size_t needed, std::size_t expected);

  LargeFillHint hint_;
  std::unique_ptr<char[]> data_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  bool previousBlank_ = true;  // no space before the first word
  bool lineEndJoins_ = false;  // the last line ended with a character past
                               // ASCII, counted in columns: the blank after
                               // it may go, depending on the next line
  std::vector<std::size_t> slashes_;
  LineProperties properties_;
};

}  // namespace orvex
