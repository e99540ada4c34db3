#include "toolkit/escape_words.h"

#include "toolkit/strings.h"

namespace orvex {

std::string substituteSpecials(std::string_view text) {
  // Every escape word starts with a backslash: a text without one is common
  // (most prose) and needs no pass at all.
  if (text.find('\\') == std::string_view::npos) return std::string(text);
  std::string result = replaceText("\\\\", "\\", text);
  result = replaceText("\\spechar", "\\", result);
  result = replaceText("\\closeacc", "}", result);
  result = replaceText("\\opacc", "{", result);
  return result;
}

}  // namespace orvex
