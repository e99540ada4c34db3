/*
 * Loads the style file into a store and words the report for when it is unusable. loadStyleFile
 * leaves `problem` empty only on success, and styleFileReport relies on that to stay silent.
 */
#include "driver/style_file.h"

#include <filesystem>
#include <system_error>

#include "config/loader.h"

namespace orvex {

const char* const styleFileInappropriate =
    "ERROR: The config file format.ini is inappropriate.\n";
const char* const styleFileSolution =
    "SOLUTION: Either correct your configuration file or use the default one.\n";

StyleFile loadStyleFile(ConfigStore& store, const StyleLookup& lookup) {
  StyleFile file{findStyleFile(lookup), {}};
  std::error_code error;
  // With an error code, a path that cannot be examined counts as missing instead of throwing. A
  // named file that does not exist still has a path, so this test decides which message it gets.
  bool exists = !file.path.empty() && std::filesystem::exists(file.path, error);
  bool loaded = loadConfig(store, file.path);
  if (loaded && !store.top().getString("version").empty()) return file;
  if (exists) {
    file.problem = "Read: " + absoluteNormal(file.path) + "\n";
    return file;
  }
  file.problem = "Looked for it in: ";
  // Empty for the first place, so commas fall only between places.
  std::string separator;
  for (const std::string& place : styleFilePlaces(lookup)) {
    file.problem.append(separator).append(place);
    separator = ", ";
  }
  if (!lookup.named.empty()) file.problem += " (named by ORVEX_FORMAT)";
  file.problem += "\n";
  return file;
}

std::string styleFileReport(const StyleFile& file, const char* after) {
  if (file.problem.empty()) return std::string();
  return styleFileInappropriate + file.problem + styleFileSolution + after;
}

}  // namespace orvex
