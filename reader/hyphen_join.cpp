/*
 * Finds line ends that may be a hyphenation break and rebuilds the word, letting the patterns
 * decide whether its hyphen stays.
 */
#include "reader/hyphen_join.h"

#include <vector>

#include "toolkit/strings.h"

namespace orvex {

bool endsInBreakHyphen(std::string_view line) {
  std::size_t n = line.size();
  return n >= 2 && line[n - 1] == '-' && line[n - 2] != '-' && !isBlank(line[n - 2]);
}

std::string rejoinedWord(std::string_view before, std::string_view after,
                         const HyphenPatterns& patterns) {
  std::string joined(before.substr(0, before.size() - 1));
  std::size_t at = joined.size();
  joined.append(after);
  for (const WordBreak& point : wordBreaks(joined, patterns)) {
    // For "hy-" and "phen" the break must lie exactly at offset 2.
    if (point.offset == at && point.addsHyphen) return joined;
  }
  joined.insert(at, 1, '-');
  return joined;
}

}  // namespace orvex
