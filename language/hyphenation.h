// Hyphenation by patterns, from the dictionaries that systems ship as
// hyph_<language>.dic: a first line naming the encoding (UTF-8 or
// ISO8859-1), keywords such as LEFTHYPHENMIN, and one pattern a line, letters
// with digits between them (".ad4der", "a1b"); an odd digit between two
// letters allows a break there, the highest digit of all the patterns that
// match wins.
//
// Only the standard patterns are used: a pattern with a replacement
// ("ff1/f=f,...") is passed over, and so is the second level of a
// dictionary (after NEXTLEVEL). Any bytes parse: lines that are no pattern
// are passed over, and parsing never fails, it only finds fewer patterns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvex {

class HyphenPatterns {
 public:
  // The patterns of a dictionary's text.
  static HyphenPatterns parse(std::string_view text);

  // How many patterns were read (patterns of the same letters count once);
  // 0 for a text that is no dictionary.
  std::size_t size() const { return patterns_.size(); }
  // The fewest characters a word keeps before and after a break.
  std::size_t leftMin() const { return leftMin_; }
  std::size_t rightMin() const { return rightMin_; }
  // The fewest letters a word has that points() can break: each side of a
  // break keeps at least one, whatever the minimums say.
  std::size_t fewestLetters() const {
    return (leftMin_ > 0 ? leftMin_ : 1) + (rightMin_ > 0 ? rightMin_ : 1);
  }

  // Where the letters `word` (UTF-8, any case) may be broken, as byte
  // offsets into it, ascending: 0 < offset < word.size(), each after at
  // least leftMin() and before at least rightMin() characters. A word of
  // more than MAX_WORD characters, or holding a byte that is no UTF-8, has
  // none.
  std::vector<std::size_t> points(std::string_view word) const;

  static constexpr std::size_t MAX_WORD = 64;

 private:
  // Looks letters up without making a string of them.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  // Letters (lower case, UTF-8, with "." at a word's edge) to the digits
  // before, between and after them.
  std::unordered_map<std::string, std::vector<uint8_t>, Hash, std::equal_to<>> patterns_;
  std::size_t longest_ = 0;  // the most letters a pattern has
  std::size_t leftMin_ = 2;
  std::size_t rightMin_ = 2;
};

// Where a word as a document writes it may be broken: the breaks of its
// alphabetic core (the letters between its leading and trailing
// punctuation) that `patterns` finds, each needing a hyphen when used
// (automatic), and, in a word with hard hyphens, a break after each hard
// hyphen that has letters on both sides (no hyphen added). A word holding a
// digit, "/", "@", "\", "_" or "`" (code, as Markdown writes it), or a
// letter right after a "." (a file or host name, an abbreviation), or whose
// letters are all capitals, has no automatic breaks.
struct WordBreak {
  std::size_t offset;  // bytes of the word before the break
  bool addsHyphen;     // an automatic point: a "-" ends the line
};
std::vector<WordBreak> wordBreaks(std::string_view word, const HyphenPatterns& patterns);

}  // namespace orvex
