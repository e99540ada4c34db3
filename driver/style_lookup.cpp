#include "driver/style_lookup.h"

#include <filesystem>
#include <system_error>

namespace orvex {

std::string findStyleFile(const StyleLookup& lookup) {
  if (!lookup.named.empty()) return lookup.named;
  const std::string candidates[] = {
      lookup.programDir + "format.ini",
      lookup.userFile,
      lookup.programDir.empty()
          ? std::string()
          : (std::filesystem::path(lookup.programDir) / "../share/orvex/format.ini")
                .lexically_normal()
                .string(),
  };
  for (const std::string& candidate : candidates) {
    std::error_code error;
    if (!candidate.empty() && std::filesystem::is_regular_file(candidate, error)) {
      return candidate;
    }
  }
  return std::string();
}

}  // namespace orvex
