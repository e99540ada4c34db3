// Fuzzes the whole conversion of a document, in process, with a fixed
// format.ini: reading, layout, and the output file (written to memory).
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <sstream>
#include <string>

#include "config/loader.h"
#include "driver/output_file.h"
#include "fuzz/fuzz_support.h"
#include "reader/document.h"

namespace orvex::fuzz {

// Converts `document` with the styles of `formatIni`, as the program does,
// writing the output file to memory.
inline void convert(std::string_view formatIni, std::string_view document) {
  RunState run;
  loadConfigText(run.store, formatIni);
  if (!sensibleNumbers(run.store)) return;
  QuietConsole quiet;
  std::istringstream in{std::string(document)};
  std::string text = readDocumentStream(run, quiet.console, in);
  if (run.outputName.empty()) return;
  std::string written;
  std::tm now{};
  writeOutputFile(text, "docs/doc.orv", run.outputName, now, quiet.console,
                  [&written](const std::string&, std::initializer_list<std::string_view> pieces) {
                    for (std::string_view piece : pieces) written.append(piece);
                    return platform::WriteResult::written;
                  });
}

}  // namespace orvex::fuzz

#ifndef ORVEX_FUZZ_NO_MAIN
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvex::fuzz::convert(orvex::fuzz::FORMAT_INI,
                       std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
#endif
