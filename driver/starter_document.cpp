/*
 * Holds the starter document and writes it through the caller's file writer. Both writing
 * functions report a failure in the same way, with one message and one pause, and leave the
 * console untouched on success, so the caller announces the file.
 */
#include "driver/starter_document.h"

namespace orvex {

const std::string defaultDocument =
    "// Empty Orvex file\n\n\n"
    "\\style{DEFAULT}\n"
    "\\output{default.txt}\n\n"
    "\\header_in\n"
    "\tThis is your Title\n"
    "\\end\n\n"
    "\\header_out\n"
    "\tAuthor: You\n"
    "\tcontact: you@example.org\n"
    "\\end\n\n"
    "\\section\n"
    "\tA section\n"
    "\\end\n\n"
    "\\body\n"
    "\tThis is your very own text !\n"
    "\\end\n";

void reportDefaultDocumentFailure(Console& console) {
  console.out << "ERROR: Could not write default Orvex file !\n";
  consolePause(console);
}

std::optional<std::string> writeStarterDocument(const std::string& name,
                                                const std::string& programDir,
                                                const std::string& currentDir,
                                                Console& console,
                                                const FileWriter& writer) {
  std::string path = programDir + name;
  platform::WriteResult result = writer(path, {defaultDocument});
  // Only a refusal leads to the second folder; other failures are reported at once. When both
  // folders are the same text, a second attempt would just repeat the first.
  if (result == platform::WriteResult::REFUSED && currentDir != programDir) {
    // Tried rather than guessed: only the attempt knows what the system
    // allows (a root user, a network share, a read-only mount).
    path = currentDir + name;
    result = writer(path, {defaultDocument});
  }
  // Judges the last attempt made, and path names the folder it used.
  if (result == platform::WriteResult::WRITTEN) return path;
  reportDefaultDocumentFailure(console);
  return std::nullopt;
}

bool writeDefaultDocument(const std::string& path, Console& console,
                          const FileWriter& writer) {
  if (writer(path, {defaultDocument}) == platform::WriteResult::WRITTEN) {
    return true;
  }
  reportDefaultDocumentFailure(console);
  return false;
}

}  // namespace orvex
