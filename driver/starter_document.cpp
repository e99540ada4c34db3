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

bool writeDefaultDocument(const std::string& path, Console& console,
                          const FileWriter& writer) {
  if (writer(path, {defaultDocument}) == platform::WriteResult::WRITTEN) {
    return true;
  }
  reportDefaultDocumentFailure(console);
  return false;
}

}  // namespace orvex
