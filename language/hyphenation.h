// Hyphenation by patterns, from the dictionaries that systems ship as
// hyph_<language>.dic, read as libhyphen reads them and breaking a word
// where libhyphen's hnj_hyphen_hyphenate3 breaks it given the dictionary's
// own minimums (language/pattern_level.h): a first line naming the encoding
// (language/charsets.h), keywords (LEFTHYPHENMIN, RIGHTHYPHENMIN,
// COMPOUNDLEFTHYPHENMIN, COMPOUNDRIGHTHYPHENMIN, NOHYPHEN), one pattern a
// line ("%" and "#" lines are comments), patterns with a replacement
// ("ff1/f=f,1,2"), and a second level after NEXTLEVEL that hyphenates the
// parts the first level finds. Documents are UTF-8: a word is lowercased and
// converted to the dictionary's encoding for the look-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "language/charsets.h"
#include "language/pattern_level.h"

namespace orvex {

// A place where a word may be broken.
struct HyphenPoint {
  std::size_t offset = 0;  // bytes of the word before the break
  // A non-standard break: the word's bytes [offset - replacedBefore,
  // offset + replacedAfter) are written as `before`, then "-" at the line's
  // end, and `after` at the next line's start. Standard: 0, 0, empty.
  std::size_t replacedBefore = 0;
  std::size_t replacedAfter = 0;
  std::string_view before;  // valid as long as the patterns
  std::string_view after;
};

class HyphenPatterns {
 public:
  // The patterns of a dictionary's text. Never fails: a text that cannot be
  // used has a problem() and breaks no word.
  static HyphenPatterns parse(std::string_view text);

  // Why the dictionary cannot be used ("the encoding \"X\" of its first
  // line is unknown", "line 7 holds a NUL byte", "line 9 is longer than 98
  // bytes", "NEXTLEVEL comes a second time at line 12", "line 4: the
  // replacement of ab1c runs past its letters", "it holds no patterns");
  // empty when it can.
  const std::string& problem() const { return problem_; }
  // How many distinct patterns its levels hold; 0 when it cannot be used.
  std::size_t size() const { return problem_.empty() ? size_ : 0; }
  // Its encoding's name ("UTF-8", "ISO8859-2", ...).
  std::string_view encoding() const { return encoding_.name(); }
  // The fewest characters a word keeps before and after a break
  // (libhyphen's 2 where the dictionary names none).
  std::size_t leftMin() const { return leftMin_; }
  std::size_t rightMin() const { return rightMin_; }
  // Whether some pattern has a replacement.
  bool hasReplacements() const { return replacements_; }
  // A word of fewer bytes than this has no break.
  std::size_t fewestLetters() const { return fewest_; }

  // Appends the breaks of `word` (UTF-8, any case) as libhyphen finds them
  // on the word lowercased and converted, ascending, each 0 < offset <
  // word.size(). A word of more than MAX_WORD characters, holding a byte
  // that is no UTF-8 or a character the encoding lacks (a right single
  // quotation mark is read as an apostrophe where it lacks that), has none.
  void hyphenate(std::string_view word, std::vector<HyphenPoint>& out) const;
  // The offsets of hyphenate()'s standard breaks.
  std::vector<std::size_t> points(std::string_view word) const;

  static constexpr std::size_t MAX_WORD = 64;

 private:
  Encoding encoding_;
  std::shared_ptr<const PatternLevel> top_;
  std::string problem_;
  std::size_t size_ = 0;
  std::size_t leftMin_ = 2;
  std::size_t rightMin_ = 2;
  std::size_t fewest_ = 4;
  bool replacements_ = false;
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
  // A non-standard point: the last `replacedBefore` bytes before it are
  // written as `before` (valid as long as the patterns) ahead of the "-".
  uint8_t replacedBefore = 0;
  std::string_view before = {};
};
std::vector<WordBreak> wordBreaks(std::string_view word, const HyphenPatterns& patterns);

}  // namespace orvex
