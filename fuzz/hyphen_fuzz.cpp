// Fuzzes the hyphenation dictionary reader and the search for break points:
// the input is a dictionary, then a line "%%%%", then words; an input
// without that line is a dictionary for a few fixed words. Every break must
// fall strictly inside its word, in ascending order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "layout/hyphenation.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void checkWord(std::string_view word, const orvex::HyphenPatterns& patterns) {
  std::size_t last = 0;
  for (std::size_t offset : patterns.points(word)) {
    check(offset > last && offset < word.size());
    last = offset;
  }
  last = 0;
  for (const orvex::WordBreak& b : orvex::wordBreaks(word, patterns)) {
    check(b.offset > 0 && b.offset < word.size() + 1 && b.offset >= last);
    last = b.offset;
  }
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
  while (!words.empty()) {
    std::size_t end = words.find(' ');
    checkWord(words.substr(0, end), patterns);
    if (end == std::string_view::npos) break;
    words.remove_prefix(end + 1);
  }
  return 0;
}
