// The starter document that the program writes when it is started without
// one: a comment, the style and output commands, and four blocks (header_in,
// header_out, section, body) that a style DEFAULT turns into default.txt.
#pragma once

#include <optional>
#include <string>

#include "driver/output_file.h"
#include "toolkit/console.h"

namespace orvex {

// The starter document's text, byte for byte.
extern const std::string defaultDocument;

// Writes the starter document as the whole content of `path` (an existing
// file is replaced; a failure changes nothing). On failure prints the
// message of reportDefaultDocumentFailure. Returns whether it was written.
bool writeDefaultDocument(const std::string& path, Console& console,
                          const FileWriter& writer);

// Writes the starter document as `name` into `programDir` (ending in a
// separator, or empty), as writeDefaultDocument does; when writing there is
// refused (the folder may not be written to: an installed program), into
// `currentDir` instead (the same form). Returns the path written, or nothing
// after printing the message of reportDefaultDocumentFailure.
std::optional<std::string> writeStarterDocument(const std::string& name,
                                                const std::string& programDir,
                                                const std::string& currentDir,
                                                Console& console,
                                                const FileWriter& writer);

// Prints "ERROR: Could not write default Orvex file !" and pauses.
void reportDefaultDocumentFailure(Console& console);

}  // namespace orvex
