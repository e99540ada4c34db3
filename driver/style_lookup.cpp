/*
 * Finds the style file and lists the places searched. Both take the unnamed places from
 * fallbackPlaces, so the reported order cannot drift from the order searched.
 */
#include "driver/style_lookup.h"

#include <filesystem>
#include <system_error>

namespace orvex {

namespace {

// The places after a named file, in their order; empty entries stand for a
// place there is none of.
std::vector<std::string> fallbackPlaces(const StyleLookup& lookup) {
  // The folder is joined as plain text, hence its trailing separator; an empty one gives
  // "format.ini", relative to the current folder. For "/t/bin/" the last entry is
  // "/t/share/orvex/format.ini".
  return {
      lookup.programDir + "format.ini",
      lookup.userFile,
      lookup.programDir.empty()
          ? std::string()
          : (std::filesystem::path(lookup.programDir) / "../share/orvex/format.ini")
                .lexically_normal()
                .string(),
  };
}

}  // namespace

std::string findStyleFile(const StyleLookup& lookup) {
  if (!lookup.named.empty()) return lookup.named;
  for (const std::string& candidate : fallbackPlaces(lookup)) {
    std::error_code error;
    // The error code makes an unreadable place count as absent, so the search goes on.
    if (!candidate.empty() && std::filesystem::is_regular_file(candidate, error)) {
      return candidate;
    }
  }
  return std::string();
}

std::vector<std::string> styleFilePlaces(const StyleLookup& lookup) {
  std::vector<std::string> places;
  if (!lookup.named.empty()) {
    places.push_back(absoluteNormal(lookup.named));
    return places;
  }
  for (const std::string& candidate : fallbackPlaces(lookup)) {
    if (!candidate.empty()) places.push_back(absoluteNormal(candidate));
  }
  return places;
}

std::string absoluteNormal(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // If the current folder cannot be had, the path stays as given and is still normalised.
  if (error) absolute = path;
  return absolute.lexically_normal().string();
}

}  // namespace orvex
