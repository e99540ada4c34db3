// The whole conversion of a document, in process, as the fuzz targets run
// it: reading, layout, and the output file (written to memory).
#pragma once

#include <ctime>
#include <sstream>
#include <string>
#include <string_view>

#include "config/loader.h"
#include "driver/output_file.h"
#include "fuzz/fuzz_support.h"
#include "layout/layout_state.h"
#include "reader/document.h"

namespace orvex::fuzz {

// Converts `document` with the styles of `formatIni`, as the program does,
// writing the output file to memory; hyphenation dictionaries come from
// fuzz/dictionaries.
inline void convert(std::string_view formatIni, std::string_view document) {
  ConfigStore store;
  loadConfigText(store, formatIni);
  if (!sensibleNumbers(store)) return;
  LayoutState layout;
  QuietConsole quiet;
  std::istringstream in{std::string(document)};
  // A small dictionary of the fuzz targets' own, read in no time.
  ReadOptions options{"", ORVEX_FUZZ_DICTIONARIES};
  DocumentResult result =
      readDocumentStream(store, layout, quiet.console, in, 0, nullptr, options);
  if (result.outputName.empty()) return;
  std::string written;
  std::tm now{};
  writeOutputFile(
      result.text, "docs/doc.orv", result.outputName, now, quiet.console,
      [&written](const std::string&, std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces) written.append(piece);
        return platform::WriteResult::WRITTEN;
      });
}

}  // namespace orvex::fuzz
