/*
 * Works byte by byte and keeps no state between calls; the two search loops differ in where they
 * resume, past the whole hit when replacing and one byte after it when counting, which decides
 * whether overlaps are seen.
 */
#include "toolkit/strings.h"

#include <algorithm>

namespace orvex {

std::string trimBlanks(std::string_view text, bool endsOnly) {
  if (endsOnly) return std::string(trimView(text));
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (!isBlank(c)) result.push_back(c);
  }
  return result;
}

std::string replaceText(std::string_view find, std::string_view replacement,
                        std::string_view text, int32_t maxCount, std::size_t start) {
  if (find.empty() || text.empty() || find.size() > text.size() || maxCount == 0) {
    return std::string(text);
  }
  start = std::min(start, text.size());
  std::size_t hit = text.find(find, start);
  if (hit == std::string_view::npos) return std::string(text);

  std::string result;
  result.reserve(text.size());
  result.append(text.substr(0, start));
  std::size_t pos = start;
  while (hit != std::string_view::npos) {
    result.append(text.substr(pos, hit - pos));
    result.append(replacement);
    // Searching resumes in `text`, not in `result`: "ab" to "b" in "aab" hits at 1, sets `pos` to
    // 3 and ends with "ab".
    pos = hit + find.size();
    // A negative count never reaches 0, so it replaces every occurrence.
    if (maxCount > 0 && --maxCount == 0) break;
    hit = text.find(find, pos);
  }
  result.append(text.substr(pos));
  return result;
}

std::size_t countOccurrences(std::string_view pattern, std::string_view text) {
  if (pattern.empty() || text.empty() || pattern.size() > text.size()) return 0;
  // One byte cannot overlap itself, so counting equal bytes gives the same number.
  if (pattern.size() == 1) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), pattern[0]));
  }
  std::size_t count = 0;
  for (std::size_t hit = text.find(pattern); hit != std::string_view::npos;
       hit = text.find(pattern, hit + 1)) {
    ++count;
  }
  return count;
}

std::string toLowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // Bytes of 0x80 and above fail this test whether char is signed or not.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

}  // namespace orvex
