// Where a block with hyphenation may break a word: its soft hyphens, the
// points its dictionary's patterns find, and the places after its hard
// hyphens (layout/hyphenation.h). Both line breakers take them from here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "layout/hyphenation.h"
#include "layout/words.h"

namespace orvex {

// The breaks wordBreaks() found, per word, for one set of patterns: a run
// meets the same words again and again.
class WordBreakCache {
 public:
  const std::vector<WordBreak>& breaks(std::string_view word,
                                       const HyphenPatterns& patterns);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  const HyphenPatterns* patterns_ = nullptr;  // whose breaks are kept
  std::unordered_map<std::string, std::vector<WordBreak>, Hash, std::equal_to<>> known_;
};

// Whether a word as written holds no backslash but those of soft hyphens:
// only such words get automatic breaks.
bool onlySoftHyphens(std::string_view written);

// The break points of `entry` in a block hyphenated with `patterns`,
// ascending, each inside the word (0 < offset < size): one at each soft
// hyphen, with a "-" when used; and, when `automatic`, those of
// wordBreaks(). A soft hyphen right after a hard one adds nothing.
void breakPoints(const BlockWord& entry, bool automatic, const HyphenPatterns& patterns,
                 WordBreakCache& cache, std::vector<WordBreak>& points);

}  // namespace orvex
