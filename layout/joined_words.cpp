#include "layout/joined_words.h"

#include <algorithm>
#include <cstring>

#include "toolkit/wide_breaks.h"
#include "toolkit/word_join.h"

namespace orvex {

JoinedWords joinText(std::string_view text, std::vector<char>& joined,
                     std::vector<std::size_t>& slashes) {
  if (joined.size() < text.size() + scan::SLACK) {
    joined.resize(std::max(text.size() + scan::SLACK, 2 * joined.size()));
  }
  slashes.clear();
  std::size_t n = scan::joinWords(text.data(), text.size(), joined.data(),
                                  [&slashes](std::size_t at) { slashes.push_back(at); });
  return JoinedWords{std::string_view(joined.data(), n), slashes};
}

JoinedWords GatheredWords::words() const {
  std::size_t size = used_;
  if (size > 0 && data_[size - 1] == ' ') --size;  // the last line's end
  return JoinedWords{std::string_view(data_.get(), size), slashes_};
}

void GatheredWords::clear() {
  used_ = 0;
  previousBlank_ = true;
  lineEndJoins_ = false;
  slashes_.clear();
}

void GatheredWords::add(std::string_view line, std::size_t expected, WidthRule rule) {
  std::size_t needed = used_ + line.size() + 1 + scan::SLACK;
  if (needed > capacity_) grow(needed, expected);
  if (lineEndJoins_) {
    // The next line's first character decides; a line of blanks only has
    // none, and the blank stays.
    lineEndJoins_ = false;
    std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos &&
        static_cast<unsigned char>(line[first]) >= 0x80 &&
        joinsWithoutBlank(std::string_view(data_.get(), used_ - 1), line.substr(first),
                          properties_)) {
      --used_;  // the blank of the last line's end
      previousBlank_ = false;
      line.remove_prefix(first);
    }
  }
  std::size_t at = used_;
  used_ += scan::joinWordsOn(line.data(), line.size(), data_.get() + at, previousBlank_,
                             true, [&](std::size_t i) { slashes_.push_back(at + i); });
  if (!previousBlank_) {
    lineEndJoins_ = rule == WidthRule::COLUMNS &&
                    static_cast<unsigned char>(data_[used_ - 1]) >= 0x80;
    data_[used_++] = ' ';
    previousBlank_ = true;
  }
}

// Past a size where page faults matter, the text grows into memory backed
// by large pages, at once to the whole text's size (a block holds no more)
// and then by doubling. Memory that is not written costs nothing.
void GatheredWords::grow(std::size_t needed, std::size_t expected) {
  constexpr std::size_t LARGE = 1 << 20;
  std::size_t capacity = std::max({needed, 2 * capacity_, std::size_t{4096}});
  if (needed > LARGE) capacity = std::max(capacity, expected + 1 + scan::SLACK);
  std::unique_ptr<char[]> bigger(new char[capacity]);
  if (capacity > LARGE && hint_ != nullptr) hint_(bigger.get(), capacity);
  if (used_ > 0) std::memcpy(bigger.get(), data_.get(), used_);
  data_ = std::move(bigger);
  capacity_ = capacity;
}

}  // namespace orvex
