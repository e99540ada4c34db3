// markBreaks(): libhyphen's steps on one word, in its order, each bounded to
// the word (libhyphen itself reads and writes past it on some dictionaries).
#include <algorithm>

#include "language/pattern_level.h"

namespace orvex {

namespace {

// Compounds are taken apart at most this deep: a replacement may make a
// part as long as the word it came from.
constexpr int DEEPEST = 12;

bool isContinuation(unsigned char c) { return (c >> 6) == 2; }

// How much longer the typographic ligature U+FB00-U+FB06 whose last byte is
// `c` counts (libhyphen counts "ffi" and "ffl" as one character more).
int ligatureExtra(unsigned char c) { return c == 0x83 || c == 0x84 ? 1 : 0; }

// Characters in the first `bytes` bytes of `text` (all of it when it is
// shorter), a ligature counted as libhyphen counts it.
int characters(std::string_view text, long bytes, bool utf8) {
  int count = 0;
  long at = 0;
  long end = std::min<long>(bytes, static_cast<long>(text.size()));
  while (at < end) {
    ++count;
    if (utf8 && at + 2 < static_cast<long>(text.size()) &&
        static_cast<unsigned char>(text[at]) == 0xEF &&
        static_cast<unsigned char>(text[at + 1]) == 0xAC)
      count += ligatureExtra(static_cast<unsigned char>(text[at + 2]));
    for (++at; utf8 && at < static_cast<long>(text.size()) &&
               isContinuation(static_cast<unsigned char>(text[at]));
         ++at) {
    }
  }
  return count;
}

// The text of a replacement before and after its "=".
std::string_view beforeEquals(const std::string& text) {
  return std::string_view(text).substr(0, text.find('='));
}
std::string_view afterEquals(const std::string& text) {
  std::size_t eq = text.find('=');
  return eq == std::string::npos ? std::string_view()
                                 : std::string_view(text).substr(eq + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// No break in the first `least` characters of the word but one whose
// non-standard text makes them long enough.
void keepLeft(bool utf8, std::string_view word, std::vector<uint8_t>& marks,
              std::vector<Replacement>& reps, int least) {
  long n = static_cast<long>(word.size());
  auto byte = [&](long at) { return at < n ? static_cast<unsigned char>(word[at]) : 0; };
  int counted = 1;
  if (utf8 && byte(0) == 0xEF && byte(1) == 0xAC) counted += ligatureExtra(byte(2));
  for (long j = 0; j < n && isDigit(word[j]); ++j) --counted;
  long j = 0;
  for (; counted < least && j < n; ++counted) {
    do {
      Replacement& rep = reps[j];
      if (rep.text != nullptr) {
        bool hasEquals = rep.text->bytes.find('=') != std::string::npos;
        if (hasEquals &&
            characters(word, j - rep.before + 1, utf8) +
                    characters(beforeEquals(rep.text->bytes), 1 << 20, utf8) <
                least) {
          rep = Replacement();
          marks[j] = 0;
        }
      } else {
        marks[j] = 0;
      }
      ++j;
      if (utf8 && byte(j) == 0xEF && byte(j + 1) == 0xAC)
        counted += ligatureExtra(byte(j + 2));
    } while (utf8 && j < n && isContinuation(byte(j)));
  }
}

// No break in the last `least` characters, likewise.
void keepRight(bool utf8, std::string_view word, std::vector<uint8_t>& marks,
               std::vector<Replacement>& reps, int least) {
  long n = static_cast<long>(word.size());
  int counted = 0;
  for (long j = n - 1; j > 0 && isDigit(word[j]); --j) --counted;
  for (long j = n - 1; counted < least && j > 0; --j) {
    Replacement& rep = reps[j];
    if (rep.text != nullptr) {
      bool hasEquals = rep.text->bytes.find('=') != std::string::npos;
      long rest = j - rep.before + rep.cut + 1;
      std::string_view after =
          rest >= 0 && rest <= n ? word.substr(static_cast<std::size_t>(rest)) : "";
      if (hasEquals && characters(after, 100, utf8) +
                               characters(afterEquals(rep.text->bytes), 1 << 20, utf8) <
                           least) {
        rep = Replacement();
        marks[j] = 0;
      }
    } else {
      marks[j] = 0;
    }
    unsigned char c = static_cast<unsigned char>(word[j]);
    if (!utf8 || (c & 0xC0) == 0xC0 || (c & 0x80) != 0x80) ++counted;
  }
}

// What one level's patterns mark on `word` (bytes): marks[p] after byte p,
// reps[p] a non-standard break there. marks and reps have the word's size.
void markPatterns(const PatternLevel& level, std::string_view word,
                  std::vector<uint8_t>& marks, std::vector<Replacement>& reps) {
  const long n = static_cast<long>(word.size());
  const long m = n + 2;
  std::string prepared(".");
  for (char c : word) prepared.push_back(isDigit(c) ? '.' : c);
  prepared.push_back('.');
  prepared.append(PatternIndex::PADDING, '\0');  // read past `text` by look-ups
  std::string_view text =
      std::string_view(prepared).substr(0, static_cast<std::size_t>(m));
  std::vector<uint8_t> values(m + 1, 0);
  std::vector<int> cutAt(m + 1, 0);
  std::vector<long> breakOf(m + 1, -1);
  std::vector<const ReplacementText*> textAt(m + 1, nullptr);
  bool anyReplacement = false;
  // The automaton's state is the longest end of what was read that begins
  // a pattern; only the pattern that state spells (if any) marks.
  std::size_t stateLength = 0;
  for (long i = 0; i < m; ++i) {
    std::size_t length = std::min<std::size_t>(
        {stateLength + 1, static_cast<std::size_t>(i + 1), level.longest});
    const PatternState* state = nullptr;
    for (; length > 0; --length) {
      if (level.states.find(text.substr(static_cast<std::size_t>(i + 1) - length, length),
                            state))
        break;
    }
    stateLength = length;
    if (state == nullptr) continue;
    const std::string& digits = state->digits;
    long offset = i + 1 - static_cast<long>(digits.size());
    const ReplacementText* replacement =
        state->replacement >= 0 ? &level.replacements[state->replacement] : nullptr;
    long start = offset + state->replaceFrom;
    if (replacement != nullptr) {
      anyReplacement = true;
      if (start >= 0 && start <= m) cutAt[start] = state->replaceBytes;
    }
    for (long k = offset < 0 ? -offset : 0; k < static_cast<long>(digits.size()); ++k) {
      uint8_t digit = static_cast<uint8_t>(digits[k]);
      if (values[offset + k] >= digit) continue;
      values[offset + k] = digit;
      if (digit % 2 == 0) continue;
      textAt[offset + k] = replacement;
      if (replacement != nullptr && k >= state->replaceFrom &&
          k <= state->replaceFrom + state->replaceBytes && start >= 0 && start <= m)
        breakOf[start] = offset + k;
    }
  }
  // values[p] lies before prepared[p + 1]; marks[p] after word[p].
  for (long p = 0; p < n; ++p) marks[p] = p + 1 < n ? values[p + 1] : 0;
  if (anyReplacement) {
    for (long i = 0; i < n; ++i) {
      long at = breakOf[i];
      if (at < 1 || at > n || textAt[at] == nullptr) continue;
      reps[at - 1] = {textAt[at], static_cast<int>(at - i), cutAt[i]};
      i += std::max(cutAt[i], 1) - 1;
    }
  }
}

// One level's patterns on `word` (bytes), then, when the level has a next,
// each part between the breaks it found hyphenated again (first by this
// level, at the bottom by the next), the compound minimums at a part's
// inner edges. marks and reps have the word's size.
void markLevel(const PatternLevel& level, bool utf8, std::string_view word,
               int compoundLeft, int compoundRight, bool leftEnd, bool rightEnd,
               std::vector<uint8_t>& marks, std::vector<Replacement>& reps, int depth) {
  markPatterns(level, word, marks, reps);
  if (!level.next) return;
  const long n = static_cast<long>(word.size());
  long begin = 0;
  for (long i = 0; i < n; ++i) {
    if (!(marks[i] % 2 == 1 || (begin > 0 && i + 1 == n))) continue;
    if (i - begin > 0 && depth < DEEPEST) {
      // The part word[begin..i]; at a non-standard boundary its end is the
      // replacement's letters before "=".
      std::string part(word.substr(static_cast<std::size_t>(begin), i - begin + 1));
      for (char& c : part) c = isDigit(c) ? '.' : c;
      if (const Replacement& rep = reps[i]; rep.text != nullptr) {
        long keep = i - rep.before + 1 - begin;
        if (keep >= 0 && keep <= static_cast<long>(part.size())) {
          part.resize(static_cast<std::size_t>(keep));
          part.append(beforeEquals(rep.text->bytes));
        }
      }
      std::vector<uint8_t> partMarks(part.size(), 0);
      std::vector<Replacement> partReps(part.size());
      markLevel(level, utf8, part, compoundLeft, compoundRight,
                begin > 0 ? false : leftEnd, marks[i] % 2 == 1 ? false : rightEnd,
                partMarks, partReps, depth + 1);
      for (long j = 0; j < i - begin && j < static_cast<long>(part.size()); ++j) {
        marks[begin + j] = partMarks[j];
        if (partReps[j].text != nullptr) reps[begin + j] = partReps[j];
      }
    }
    begin = i + 1;
  }
  if (begin == 0) {
    markLevel(*level.next, utf8, word, compoundLeft, compoundRight, leftEnd, rightEnd,
              marks, reps, depth + 1);
  }
  // A part's inner edges keep the compound minimums, whether or not it was
  // taken apart further (libhyphen 2.8.8 applies them to both).
  if (!leftEnd) keepLeft(utf8, word, marks, reps, compoundLeft);
  if (!rightEnd) keepRight(utf8, word, marks, reps, compoundRight);
}

}  // namespace

void markBreaks(const PatternLevel& top, bool utf8, std::string_view word,
                std::vector<uint8_t>& marks, std::vector<Replacement>& reps) {
  std::size_t n = word.size();
  marks.assign(n, 0);
  reps.assign(n, Replacement());
  if (n == 0) return;
  int left = top.leftMin > 0 ? top.leftMin : 2;
  int right = top.rightMin > 0 ? top.rightMin : 2;
  // A compound minimum the dictionary leaves out is the word's own.
  markLevel(top, utf8, word, top.compoundLeftMin > 0 ? top.compoundLeftMin : left,
            top.compoundRightMin > 0 ? top.compoundRightMin : right, true, true, marks,
            reps, 0);
  keepLeft(utf8, word, marks, reps, left);
  keepRight(utf8, word, marks, reps, right);
  for (const std::string& text : top.noHyphen) {
    for (std::size_t at = word.find(text); at != std::string_view::npos;
         at = word.find(text, at + 1)) {
      marks[at + text.size() - 1] = 0;
      if (at >= 1) marks[at - 1] = 0;
    }
  }
  if (!utf8) return;
  // Per character: each takes the marks of its last byte; a replacement's
  // counts become characters.
  long j = -1;
  for (std::size_t i = 0; i < n; ++i) {
    if (!isContinuation(static_cast<unsigned char>(word[i]))) ++j;
    marks[j] = marks[i];
    Replacement rep = reps[i];
    if (rep.text != nullptr) {
      int before = 0;
      for (int k = 0; k < rep.before && static_cast<long>(i) - k >= 0; ++k)
        before += isContinuation(static_cast<unsigned char>(word[i - k])) ? 0 : 1;
      int cut = 0;
      long from = static_cast<long>(i) - rep.before + 1;
      for (long k = std::max<long>(from, 0);
           k < from + rep.cut && k < static_cast<long>(n); ++k)
        cut += isContinuation(static_cast<unsigned char>(word[k])) ? 0 : 1;
      rep.before = before;
      rep.cut = cut;
    }
    if (static_cast<long>(i) != j) reps[i] = Replacement();
    reps[j] = rep;
  }
  marks.resize(static_cast<std::size_t>(j + 1));
  reps.resize(static_cast<std::size_t>(j + 1));
}

}  // namespace orvex
