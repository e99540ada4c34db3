// Fuzzes the hyphenation dictionary reader and the search for break points:
// the input is a dictionary, then a line "%%%%", then words; an input
// without that line is a dictionary for a few fixed words. Every break must
// fall strictly inside its word, in ascending order, and the cache of
// breaks must answer as wordBreaks() does, for a word met first and again,
// also when it is small enough to forget words again and again. A
// non-standard point replaces bytes of the word on both sides of it only,
// and a dictionary that cannot be used breaks nothing. The corpus holds
// dictionaries in every encoding Debian's use, of one and of two levels,
// with replacements, and broken ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "language/hyphenation.h"
#include "language/word_break_cache.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void checkCached(std::string_view word, const orvex::HyphenPatterns& patterns,
                 const std::vector<orvex::WordBreak>& expected,
                 orvex::WordBreakCache& cache) {
  for (int time = 0; time < 2; ++time) {
    std::vector<orvex::WordBreak> found;
    cache.append(word, patterns, found);
    check(found.size() == expected.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
      check(found[k].offset == expected[k].offset &&
            found[k].addsHyphen == expected[k].addsHyphen &&
            found[k].replacedBefore == expected[k].replacedBefore &&
            found[k].before == expected[k].before);
    }
  }
  // Found without working out, it is what append() gave.
  orvex::WordBreakTable::Codes codes;
  if (!cache.find(word, patterns, codes)) return;
  check(codes.count == expected.size());
  for (std::size_t k = 0; k < codes.count; ++k) {
    check((codes.codes[k] & orvex::WordBreakTable::OFFSET) == expected[k].offset &&
          ((codes.codes[k] & orvex::WordBreakTable::ADDS_HYPHEN) != 0) ==
              expected[k].addsHyphen &&
          expected[k].replacedBefore == 0);
  }
}

void checkWord(std::string_view word, const orvex::HyphenPatterns& patterns,
               orvex::WordBreakCache& cache, orvex::WordBreakCache& small) {
  std::size_t last = 0;
  for (std::size_t offset : patterns.points(word)) {
    check(offset > last && offset < word.size());
    last = offset;
  }
  std::vector<orvex::HyphenPoint> points;
  patterns.hyphenate(word, points);
  check(patterns.problem().empty() || points.empty());
  last = 0;
  for (const orvex::HyphenPoint& p : points) {
    check(p.offset > last && p.offset < word.size());
    check(p.replacedBefore <= p.offset && p.offset + p.replacedAfter <= word.size());
    last = p.offset;
  }
  last = 0;
  std::vector<orvex::WordBreak> breaks = orvex::wordBreaks(word, patterns);
  for (const orvex::WordBreak& b : breaks) {
    check(b.offset > last && b.offset < word.size());
    check(b.replacedBefore <= b.offset);
    last = b.offset;
  }
  checkCached(word, patterns, breaks, cache);
  checkCached(word, patterns, breaks, small);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t marker = input.find("\n%%%%\n");
  std::string_view words =
      "hyphenation typesetting banana-split (quoted), \xc3\xa9t\xc3\xa9s";
  if (marker != std::string_view::npos) {
    words = input.substr(marker + 6);
    input = input.substr(0, marker);
  }
  orvex::HyphenPatterns patterns = orvex::HyphenPatterns::parse(input);
  orvex::WordBreakCache cache;
  orvex::WordBreakCache small(1200);
  while (!words.empty()) {
    std::size_t end = words.find(' ');
    checkWord(words.substr(0, end), patterns, cache, small);
    if (end == std::string_view::npos) break;
    words.remove_prefix(end + 1);
  }
  return 0;
}
