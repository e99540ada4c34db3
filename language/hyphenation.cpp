#include "language/hyphenation.h"

#include <algorithm>
#include <array>

#include "toolkit/code_points.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// The longest line libhyphen reads (its buffer of 100 bytes holds 98 and
// the line end); it passes longer ones over.
constexpr std::size_t LONGEST_LINE = 98;

// A problem at line `number`.
std::string atLine(std::size_t number, std::string_view what) {
  return "line " + std::to_string(number) + " " + std::string(what);
}

}  // namespace

HyphenPatterns HyphenPatterns::parse(std::string_view text) {
  HyphenPatterns result;
  std::size_t end = text.find('\n');
  std::string_view first = text.substr(0, end);
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  if (!Encoding::named(first, result.encoding_)) {
    result.problem_ = "the encoding \"" + std::string(trimView(first).substr(0, 40)) +
                      "\" of its first line is unknown";
    return result;
  }
  bool utf8 = result.encoding_.utf8();
  auto levels =
      std::array{std::make_shared<PatternLevel>(), std::make_shared<PatternLevel>()};
  std::size_t level = 0;
  std::size_t number = 1;
  std::string_view rest = end == std::string_view::npos ? "" : text.substr(end + 1);
  while (!rest.empty() && result.problem_.empty()) {
    ++number;
    std::size_t stop = rest.find('\n');
    std::string_view line = rest.substr(0, stop);
    rest = stop == std::string_view::npos ? std::string_view() : rest.substr(stop + 1);
    if (line.find('\0') != std::string_view::npos) {
      result.problem_ = atLine(number, "holds a NUL byte");
    } else if (!line.empty() && (line[0] == '%' || line[0] == '#')) {
      continue;  // a comment
    } else if (line.size() > LONGEST_LINE) {
      result.problem_ = atLine(number, "is longer than 98 bytes");
    } else if (line.substr(0, 9) == "NEXTLEVEL") {
      if (level == 1)
        result.problem_ =
            "NEXTLEVEL comes a second time at line " + std::to_string(number);
      level = 1;
    } else if (std::string why = levels[level]->addLine(line, utf8); !why.empty()) {
      result.problem_ = "line " + std::to_string(number) + ": " + why;
    }
  }
  if (!result.problem_.empty()) return result;
  if (level == 1 && levels[1]->patterns == 0) {
    result.problem_ = "no patterns follow NEXTLEVEL";
    return result;
  }
  result.size_ = levels[0]->patterns + levels[1]->patterns;
  if (result.size_ == 0) {
    result.problem_ = "it holds no patterns";
    return result;
  }
  for (const auto& one : levels) {
    result.replacements_ |= !one->replacements.empty();
    for (ReplacementText& text : one->replacements)
      result.encoding_.toUtf8(text.bytes, text.utf8);
  }
  std::shared_ptr<PatternLevel> top;
  if (level == 1) {
    levels[0]->next = levels[1];
    top = levels[0];
  } else {
    top = defaultFirstLevel(levels[0], utf8);
  }
  result.leftMin_ = static_cast<std::size_t>(top->leftMin > 0 ? top->leftMin : 2);
  result.rightMin_ = static_cast<std::size_t>(top->rightMin > 0 ? top->rightMin : 2);
  // A break keeps a character on each side, and without replacements the
  // minimums on each side (ligatures, counted longer, aside), but for
  // libhyphen's right minimum, which never reaches the first character.
  result.fewest_ = result.replacements_ || result.leftMin_ <= 1
                       ? 2
                       : result.leftMin_ + result.rightMin_;
  result.top_ = std::move(top);
  return result;
}

void HyphenPatterns::hyphenate(std::string_view word,
                               std::vector<HyphenPoint>& out) const {
  if (!top_ || word.size() < fewest_) return;
  // The word lowercased in the dictionary's encoding, and where each of its
  // characters starts in `word` (one more entry for its end).
  std::string encoded;
  encoded.reserve(word.size());
  std::array<std::size_t, MAX_WORD + 1> starts;
  std::size_t count = 0;
  for (std::size_t at = 0; at < word.size();) {
    CodePoint point = decodeCodePoint(word.data() + at, word.size() - at);
    if (point.value < 0 || count == MAX_WORD) return;
    int32_t lower = toLowerCase(point.value);
    if (!encoding_.encode(lower, encoded)) {
      if (lower != 0x2019 || !encoding_.encode('\'', encoded)) return;
    }
    starts[count++] = at;
    at += point.bytes;
  }
  starts[count] = word.size();
  // Thread-local scratch would be a mutable global: these are per call.
  std::vector<uint8_t> marks;
  std::vector<Replacement> reps;
  markBreaks(*top_, encoding_.utf8(), encoded, marks, reps);
  for (std::size_t c = 0; c + 1 < count && c < marks.size(); ++c) {
    if (marks[c] % 2 == 0) continue;
    HyphenPoint point;
    point.offset = starts[c + 1];
    const Replacement& rep = reps[c];
    long from = static_cast<long>(c) + 1 - rep.before;
    long to = from + rep.cut;
    if (rep.text != nullptr && from >= 0 && to <= static_cast<long>(count) &&
        rep.before >= 0 && to >= static_cast<long>(c) + 1) {
      std::string_view text = rep.text->utf8;
      std::size_t eq = text.find('=');
      point.before = text.substr(0, eq);
      point.after =
          eq == std::string_view::npos ? std::string_view() : text.substr(eq + 1);
      point.replacedBefore = point.offset - starts[static_cast<std::size_t>(from)];
      point.replacedAfter = starts[static_cast<std::size_t>(to)] - point.offset;
    }
    out.push_back(std::move(point));
  }
}

std::vector<std::size_t> HyphenPatterns::points(std::string_view word) const {
  std::vector<HyphenPoint> found;
  hyphenate(word, found);
  std::vector<std::size_t> offsets;
  for (const HyphenPoint& point : found) {
    if (point.replacedBefore == 0 && point.replacedAfter == 0 && point.before.empty() &&
        point.after.empty())
      offsets.push_back(point.offset);
  }
  return offsets;
}

std::vector<WordBreak> wordBreaks(std::string_view word, const HyphenPatterns& patterns) {
  std::vector<WordBreak> breaks;
  std::vector<HyphenPoint> found;
  bool automatic = true;
  bool anyLower = false;
  bool dot = false;  // the code point before was a "."
  for (std::size_t at = 0; at < word.size();) {
    CodePoint point = decodeCodePoint(word.data() + at, word.size() - at);
    int32_t c = point.value;
    if ((c >= '0' && c <= '9') || c == '/' || c == '@' || c == '\\' || c == '_') {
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
        // A word's last letter may carry marks (a vowel sign, an accent).
        if (point.bytes == last - back && (isLetter(point.value) || isMark(point.value)))
          break;
        last = back;
      }
      std::string_view core = part.substr(first, last - first);
      found.clear();
      patterns.hyphenate(core, found);
      for (const HyphenPoint& point : found) {
        std::size_t at = partStart + first + point.offset;
        if (point.replacedBefore == 0 && point.replacedAfter == 0 &&
            point.before.empty() && point.after.empty()) {
          breaks.push_back({at, true});
        } else if (point.replacedBefore <= 127 &&
                   core.substr(point.offset, point.replacedAfter) == point.after) {
          // The line after the break starts with the word's own letters:
          // only the end of the line changes.
          breaks.push_back(
              {at, true, static_cast<uint8_t>(point.replacedBefore), point.before});
        }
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
