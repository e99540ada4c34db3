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

// What a conversion wrote: the output file and the transcript.
struct Converted {
  std::string written;
  std::string transcript;
  bool operator==(const Converted&) const = default;
};

// Converts `document` with the styles of `formatIni`, as the program does,
// writing the output file to memory, with text blocks of optimal fill laid
// out on `planners` threads; hyphenation dictionaries come from
// fuzz/dictionaries.
inline Converted convert(std::string_view formatIni, std::string_view document,
                         unsigned planners = 0) {
  ConfigStore store;
  loadConfigText(store, formatIni);
  if (!sensibleNumbers(store)) return {};
  LayoutState layout;
  QuietConsole quiet;
  std::istringstream in{std::string(document)};
  // A small dictionary of the fuzz targets' own, read in no time.
  ReadOptions options{"", ORVEX_FUZZ_DICTIONARIES};
  options.planners = planners;
  DocumentResult result =
      readDocumentStream(store, layout, quiet.console, in, 0, nullptr, options);
  if (result.outputName.empty()) return {{}, quiet.stream.str()};
  std::string written;
  std::tm now{};
  writeOutputFile(
      result.text, "docs/doc.orv", result.outputName, now, quiet.console,
      [&written](const std::string&, std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces) written.append(piece);
        return platform::WriteResult::WRITTEN;
      });
  return {written, quiet.stream.str()};
}

}  // namespace orvex::fuzz
