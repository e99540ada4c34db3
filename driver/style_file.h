// The style file (format.ini) a run loads, and what it says when there is
// no usable one: none found, one that cannot be read, or one without a
// `version`. Such a run converts nothing; the usage path goes on without.
#pragma once

#include <string>

#include "config/store.h"
#include "driver/style_lookup.h"

namespace orvex {

// What looking for and loading the style file gave.
struct StyleFile {
  // The file loaded (as findStyleFile gave it); empty when none was found.
  std::string path;
  // Empty when the file is usable; else the line that says where the run
  // looked: "Looked for it in: " and styleFilePlaces joined by ", " (with
  // " (named by ORVEX_FORMAT)" after a named file), when no file was found,
  // or "Read: " and the file's absolute path, when it cannot be read or
  // holds no `version`; with its line feed.
  std::string problem;
};

// Finds the style file as findStyleFile does and loads it into `store`.
StyleFile loadStyleFile(ConfigStore& store, const StyleLookup& lookup);

// The first and last of the three lines that report an unusable style file
// (the problem line goes between them), each with its line feed.
extern const char* const styleFileInappropriate;
extern const char* const styleFileSolution;

// The three lines for `file` followed by `after` ("\n" in a transcript,
// where an empty line ends them); empty when the file is usable.
std::string styleFileReport(const StyleFile& file, const char* after);

}  // namespace orvex
