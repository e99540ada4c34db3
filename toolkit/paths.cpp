/*
 * Cuts paths and looks for ".." components by scanning characters for either separator.
 */
#include "toolkit/paths.h"

namespace orvex {

namespace {
// Here i is one past the character tested, so the unsigned index stops at 0 without wrapping.
std::size_t lastSeparator(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (isSeparator(path[i - 1])) return i - 1;
  }
  return std::string_view::npos;
}
}  // namespace

std::string fileNamePart(std::string_view path) {
  std::size_t sep = lastSeparator(path);
  if (sep == std::string_view::npos) return std::string(path);
  return std::string(path.substr(sep + 1));
}

std::string directoryPart(std::string_view path) {
  std::size_t sep = lastSeparator(path);
  if (sep == std::string_view::npos) return std::string();
  return std::string(path.substr(0, sep + 1));
}

bool leadsOutside(std::string_view name) {
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    // Only a whole component counts: "a/../b" matches, "a..b" does not.
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace orvex
