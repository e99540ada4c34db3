/*
 * Turns dictionary lines into the tables of one level: a keyword sets a minimum or the NOHYPHEN
 * texts, and another line is split into letters and digits, checked, and stored as a pattern with
 * its prefixes. Lines must be added in the dictionary's order, since a later pattern overrides an
 * earlier one with the same letters. A line that is refused returns a message and leaves the level
 * as it was. The same line reader also builds a first level that parts words at hyphens and
 * apostrophes, with the given patterns as its next level.
 */
#include "language/pattern_level.h"

#include <algorithm>

namespace orvex {

namespace {

// The number at the front of `text` as C's atoi reads it (blanks, a sign,
// digits); 0 when there is none. Kept within what a signed char holds, as
// libhyphen stores it.
int leadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' ||
                              text[at] == '\r' || text[at] == '\v' || text[at] == '\f'))
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+'))
    negative = text[at++] == '-';
  long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // The cap keeps a long run of digits from overflowing; the narrowing to a signed char is left
    // to addLine().
    value = std::min<long>(value * 10 + (text[at] - '0'), 1000000);
  }
  return static_cast<int>(negative ? -value : value);
}

bool startsWith(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word;
}

// NOHYPHEN's texts: those between its commas, a comma that starts the list
// being part of the first text.
std::vector<std::string> noHyphenTexts(std::string_view rest) {
  std::vector<std::string> texts;
  std::size_t from = 0;
  // Starting at 1 keeps a leading comma as text, and the end of the list acts as a last comma.
  // "',-" gives "'" and "-"; an empty text between two commas is dropped.
  for (std::size_t at = 1; at <= rest.size(); ++at) {
    if (at < rest.size() && rest[at] != ',') continue;
    if (at > from) texts.emplace_back(rest.substr(from, at - from));
    from = at + 1;
  }
  return texts;
}

// Where a replacement starts among a UTF-8 pattern's letters and how much
// it replaces, counted in characters from the first letter after a dot,
// as bytes (libhyphen's own conversion, kept as it is).
void replacementBytes(std::string_view letters, bool dot, int& from, int& count) {
  int character = -1;
  int start = -1;
  // Goes one step past the letters, where the 0 counts as one more character, so that a
  // replacement reaching the last letter gets its size too. For "éáb" with from 1 and count 1, "á"
  // starts at byte 2 and "b" at byte 4, so from becomes 2 and count 2.
  for (std::size_t byte = dot ? 1 : 0; byte <= letters.size(); ++byte) {
    unsigned char c =
        byte < letters.size() ? static_cast<unsigned char>(letters[byte]) : 0;
    if ((c >> 6) != 2) ++character;
    if (start < 0 && from == character) {
      start = from;
      from = static_cast<int>(byte);
    }
    if (start >= 0 && character - start == count) {
      count = static_cast<int>(byte) - from;
      break;
    }
  }
  // The byte positions include the dot, while the caller counts from the letter after it.
  if (dot) --from;
}

}  // namespace

bool PatternLevel::addKeyword(std::string_view line) {
  if (startsWith(line, "LEFTHYPHENMIN")) {
    leftMin = leadingNumber(line.substr(13));
  } else if (startsWith(line, "RIGHTHYPHENMIN")) {
    rightMin = leadingNumber(line.substr(14));
  } else if (startsWith(line, "COMPOUNDLEFTHYPHENMIN")) {
    compoundLeftMin = leadingNumber(line.substr(21));
  } else if (startsWith(line, "COMPOUNDRIGHTHYPHENMIN")) {
    compoundRightMin = leadingNumber(line.substr(22));
  } else if (startsWith(line, "NOHYPHEN")) {
    std::string_view rest = line.substr(8);
    while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.remove_prefix(1);
    // The texts end where the line ends (a carriage return stays).
    noHyphen = noHyphenTexts(rest);
  } else {
    return false;
  }
  return true;
}

std::string PatternLevel::addLine(std::string_view line, bool utf8) {
  if (addKeyword(line)) return {};
  // A pattern, and after a "/" its replacement: "text,from,count".
  std::string_view pattern = line;
  std::string_view replacement;
  bool hasReplacement = false;
  int from = 0;
  int count = 0;
  if (std::size_t slash = line.find('/'); slash != std::string_view::npos) {
    hasReplacement = true;
    pattern = line.substr(0, slash);
    std::string_view rest = line.substr(slash + 1);
    std::size_t comma = rest.find(',');
    if (comma != std::string_view::npos) {
      replacement = rest.substr(0, comma);
      std::size_t second = rest.find(',', comma + 1);
      if (second != std::string_view::npos) {
        // The dictionary counts the start from 1, the code from 0.
        from = static_cast<signed char>(leadingNumber(rest.substr(comma + 1)) - 1);
        count = static_cast<signed char>(leadingNumber(rest.substr(second + 1)));
      }
    } else {
      replacement = rest;
      while (!replacement.empty() &&
             (replacement.back() == '\r' || replacement.back() == '\n'))
        replacement.remove_suffix(1);
      count = static_cast<signed char>(pattern.size());
    }
  }
  std::string letters;
  // Digits are kept as values, not characters, and there is one more of them than letters:
  // digits[i] stands before letters[i], the last one after them all. "a1b" gives "ab" and 0, 1, 0.
  // Of several digits in a row the last one stays.
  std::string digits(1, 0);
  for (std::size_t i = 0;
       i < pattern.size() && static_cast<unsigned char>(pattern[i]) > ' '; ++i) {
    if (pattern[i] >= '0' && pattern[i] <= '9') {
      digits.back() = static_cast<char>(pattern[i] - '0');
    } else {
      letters.push_back(pattern[i]);
      digits.push_back(0);
    }
  }
  std::size_t skip = 0;
  bool dot = !letters.empty() && letters[0] == '.';
  // Without a replacement the leading zeros can go, because the digits are still aligned at the
  // end of the letters. With one, only the place before a dot is dropped, so that digits and
  // replaceFrom both count from the first letter after it.
  if (!hasReplacement) {
    while (skip < digits.size() && digits[skip] == 0) ++skip;
  } else {
    if (dot) skip = 1;
    if (utf8) replacementBytes(letters, dot, from, count);
    if (count == 0) count = static_cast<int>(letters.size());
    int available = static_cast<int>(letters.size()) - (dot ? 1 : 0);
    // "f1f/f=f,2,3" has from 1 and count 3, and 4 is more than its 2 letters; "f1f/f=f,1,2" just
    // fits.
    if (from < 0 || count < 0 || from + count > available)
      return "the replacement of " + std::string(pattern) + " runs past its letters";
    if (replacement.find('=') == std::string_view::npos)
      return "the replacement of " + std::string(pattern) + " has no \"=\"";
  }
  longest = std::max(longest, letters.size());
  PatternState& state = states.insertPattern(letters);
  // Letters given before are not counted again, and a line of digits alone is no pattern.
  if (!state.pattern && !letters.empty()) ++patterns;
  state.pattern = !letters.empty();
  state.digits = digits.substr(skip);
  // Clears the replacement an earlier line may have given the same letters.
  state.replacement = -1;
  if (hasReplacement) {
    state.replacement = static_cast<int>(replacements.size());
    replacements.push_back({std::string(replacement), {}});
    state.replaceFrom = from;
    state.replaceBytes = count;
  }
  // Adds the prefixes from the longest down and stops at the first one held, since its own
  // prefixes came in with it. After "abcd", the line "abce" adds only itself: "abc" is there.
  for (std::size_t size = letters.size(); size-- > 1;) {
    if (!states.insertPrefix(std::string_view(letters).substr(0, size))) break;
  }
  return {};
}

std::shared_ptr<PatternLevel> defaultFirstLevel(
    std::shared_ptr<const PatternLevel> patterns, bool utf8) {
  auto level = std::make_shared<PatternLevel>();
  // The results of these calls can be ignored, as only a line with a "/" can be refused. Outside
  // UTF-8 just the ASCII marks are added, because these byte sequences spell the dash and the
  // quotation mark in UTF-8 alone.
  level->addLine(utf8 ? "NOHYPHEN ',\xe2\x80\x93,\xe2\x80\x99,-" : "NOHYPHEN ',-", utf8);
  level->addLine("1-1", utf8);
  level->addLine("1'1", utf8);
  if (utf8) {
    // The literal is split because a hexadecimal escape would otherwise take the "1" as one more
    // digit.
    level->addLine(
        "1\xe2\x80\x93"
        "1",
        utf8);
    level->addLine(
        "1\xe2\x80\x99"
        "1",
        utf8);
  }
  level->leftMin = patterns->leftMin;
  level->rightMin = patterns->rightMin;
  // A compound minimum of 0 falls back to the plain one, and to 3 if that is 0 too. This is why
  // "l'abricot" may break after "abri" but not after the "a" alone.
  level->compoundLeftMin = patterns->compoundLeftMin ? patterns->compoundLeftMin
                           : patterns->leftMin       ? patterns->leftMin
                                                     : 3;
  level->compoundRightMin = patterns->compoundRightMin ? patterns->compoundRightMin
                            : patterns->rightMin       ? patterns->rightMin
                                                       : 3;
  // Must stay behind the reads above, as the move leaves `patterns` null.
  level->next = std::move(patterns);
  return level;
}

}  // namespace orvex
