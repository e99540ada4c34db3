#include "language/hyphenation.h"

#include <algorithm>
#include <array>

#include "toolkit/code_points.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// The longest pattern kept, in letters: real dictionaries stay far below.
constexpr std::size_t MAX_PATTERN = 32;

// The text's lines in UTF-8: each byte of an ISO8859-1 dictionary is the
// code point of that value.
std::string toUtf8(std::string_view text, bool latin1) {
  if (!latin1) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) appendCodePoint(out, static_cast<unsigned char>(c));
  return out;
}

// A small number after a keyword, or `fallback` when there is none.
std::size_t keywordNumber(std::string_view rest, std::size_t fallback) {
  rest = trimView(rest);
  std::size_t value = 0;
  std::size_t digits = 0;
  while (digits < rest.size() && digits < 3 && rest[digits] >= '0' &&
         rest[digits] <= '9') {
    value = value * 10 + static_cast<std::size_t>(rest[digits] - '0');
    ++digits;
  }
  return digits == 0 ? fallback : value;
}

}  // namespace

HyphenPatterns HyphenPatterns::parse(std::string_view text) {
  HyphenPatterns result;
  std::size_t end = text.find('\n');
  std::string_view first = trimView(text.substr(0, end));
  bool latin1 = first.find("8859-1") != std::string_view::npos;
  std::string lines =
      toUtf8(end == std::string_view::npos ? "" : text.substr(end + 1), latin1);
  std::string_view rest = lines;
  while (!rest.empty()) {
    std::size_t stop = rest.find('\n');
    std::string_view line = trimView(rest.substr(0, stop));
    rest = stop == std::string_view::npos ? std::string_view() : rest.substr(stop + 1);
    if (!line.empty() && line.back() == '\r')
      line = trimView(line.substr(0, line.size() - 1));
    if (line.empty() || line[0] == '%' || line[0] == '#') continue;
    if (line.starts_with("LEFTHYPHENMIN")) {
      result.leftMin_ = keywordNumber(line.substr(13), result.leftMin_);
      continue;
    }
    if (line.starts_with("RIGHTHYPHENMIN")) {
      result.rightMin_ = keywordNumber(line.substr(14), result.rightMin_);
      continue;
    }
    if (line.starts_with("NEXTLEVEL")) break;
    if (line.find('/') != std::string_view::npos ||
        static_cast<unsigned char>(line[0]) < 0x20 ||
        (line[0] >= 'A' && line[0] <= 'Z')) {
      continue;  // a replacement pattern, a control byte or another keyword
    }
    std::string letters;
    std::vector<uint8_t> digits(1, 0);
    bool valid = true;
    for (std::size_t at = 0; at < line.size() && valid;) {
      char c = line[at];
      if (c >= '0' && c <= '9') {
        digits.back() = static_cast<uint8_t>(c - '0');
        ++at;
        continue;
      }
      CodePoint point = decodeCodePoint(line.data() + at, line.size() - at);
      valid = point.value >= 0 && point.value != ' ' && point.value != '\t';
      appendCodePoint(letters, toLowerCase(point.value));
      digits.push_back(0);
      at += point.bytes;
    }
    std::size_t count = digits.size() - 1;
    // Dots alone mark a word's edges and match no letter.
    bool anyLetter = letters.find_first_not_of('.') != std::string::npos;
    if (!valid || !anyLetter || count > MAX_PATTERN) continue;
    result.longest_ = std::max(result.longest_, count);
    // Patterns of the same letters count as one with the higher digits.
    std::vector<uint8_t>& known = result.patterns_[letters];
    if (known.size() < digits.size()) known.resize(digits.size(), 0);
    for (std::size_t k = 0; k < digits.size(); ++k)
      known[k] = std::max(known[k], digits[k]);
  }
  return result;
}

std::vector<std::size_t> HyphenPatterns::points(std::string_view word) const {
  std::vector<std::size_t> found;
  if (patterns_.empty() || word.size() < fewestLetters()) return found;
  // The word's letters, lower case, between two dots; where each starts in
  // `lowered` (with one more entry for its end) and in the word.
  std::string lowered(".");
  lowered.reserve(word.size() + 2);
  std::array<std::size_t, MAX_WORD + 3> starts;
  std::array<std::size_t, MAX_WORD> offsets;
  std::size_t n = 0;  // the word's letters and the two dots
  starts[n++] = 0;
  for (std::size_t at = 0; at < word.size();) {
    CodePoint point = decodeCodePoint(word.data() + at, word.size() - at);
    if (point.value < 0 || n > MAX_WORD) return found;
    offsets[n - 1] = at;
    starts[n++] = lowered.size();
    appendCodePoint(lowered, toLowerCase(point.value));
    at += point.bytes;
  }
  starts[n++] = lowered.size();
  lowered.push_back('.');
  starts[n] = lowered.size();
  std::size_t count = n - 2;
  if (count < fewestLetters()) return found;
  std::string_view letters = lowered;
  std::array<uint8_t, MAX_WORD + 3> values{};
  for (std::size_t start = 0; start < n; ++start) {
    for (std::size_t length = 1; length <= longest_ && start + length <= n; ++length) {
      std::string_view key =
          letters.substr(starts[start], starts[start + length] - starts[start]);
      auto hit = patterns_.find(key);
      if (hit == patterns_.end()) continue;
      const std::vector<uint8_t>& digits = hit->second;
      for (std::size_t k = 0; k < digits.size(); ++k) {
        values[start + k] = std::max(values[start + k], digits[k]);
      }
    }
  }
  // values[i] lies before entry i of the letters and dots; a break before
  // word letter k (entry k + 1) keeps k letters in front, and at least one
  // behind whatever RIGHTHYPHENMIN says.
  std::size_t behind = std::max<std::size_t>(rightMin_, 1);
  for (std::size_t k = std::max<std::size_t>(leftMin_, 1); k + behind <= count; ++k) {
    if (values[k + 1] % 2 == 1) found.push_back(offsets[k]);
  }
  return found;
}

std::vector<WordBreak> wordBreaks(std::string_view word, const HyphenPatterns& patterns) {
  std::vector<WordBreak> breaks;
  bool automatic = true;
  bool anyLower = false;
  bool dot = false;  // the code point before was a "."
  for (std::size_t at = 0; at < word.size();) {
    CodePoint point = decodeCodePoint(word.data() + at, word.size() - at);
    int32_t c = point.value;
    if ((c >= '0' && c <= '9') || c == '/' || c == '@' || c == '\\' || c == '_' ||
        c == '`') {
      automatic = false;
    }
    // A letter after a dot: a file or host name, or an abbreviation.
    if (dot && isLetter(c)) automatic = false;
    if (isLetter(c) && !isUpperCase(c)) anyLower = true;
    dot = c == '.';
    at += point.bytes;
  }
  automatic = automatic && anyLower;
  // The word in parts between hard hyphens; each part's alphabetic core.
  std::size_t partStart = 0;
  while (partStart <= word.size()) {
    std::size_t partEnd = word.find('-', partStart);
    if (partEnd == std::string_view::npos) partEnd = word.size();
    std::string_view part = word.substr(partStart, partEnd - partStart);
    if (automatic) {
      std::size_t first = 0;
      while (first < part.size()) {
        CodePoint point = decodeCodePoint(part.data() + first, part.size() - first);
        if (isLetter(point.value)) break;
        first += point.bytes;
      }
      std::size_t last = part.size();
      while (last > first) {
        // Step back to the start of the last code point.
        std::size_t back = last - 1;
        while (back > first && (static_cast<unsigned char>(part[back]) & 0xC0) == 0x80)
          --back;
        CodePoint point = decodeCodePoint(part.data() + back, last - back);
        if (point.bytes == last - back && isLetter(point.value)) break;
        last = back;
      }
      std::string_view core = part.substr(first, last - first);
      for (std::size_t offset : patterns.points(core)) {
        breaks.push_back({partStart + first + offset, true});
      }
    }
    if (partEnd == word.size()) break;
    // After a hard hyphen with letters on both sides.
    bool before = partEnd > 0 && partEnd > partStart;
    bool after = partEnd + 1 < word.size() && word[partEnd + 1] != '-';
    if (before && after) breaks.push_back({partEnd + 1, false});
    partStart = partEnd + 1;
  }
  return breaks;
}

}  // namespace orvex
