// Fuzzes format.ini and the document together: the input is split at the
// first line "%%%%" into the format.ini before it and the document after
// it; an input without that line is a format.ini for a fixed document.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/conversion.h"

namespace {
constexpr const char* FIXED_DOCUMENT =
    "\\style{DEFAULT}\n\\output{out.txt}\n\\header_in\nTitle\n\\end\n"
    "\\body\nSome hy\\-phen\\-ated words, \\tab and a forced \\line break.\n\\end\n"
    "\\code\n\tint x;\n\\end{code}\n\\items\none\ntwo\n\\end\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t marker = input.find("\n%%%%\n");
  if (marker == std::string_view::npos) {
    orvex::fuzz::convert(input, FIXED_DOCUMENT);
  } else {
    orvex::fuzz::convert(input.substr(0, marker), input.substr(marker + 6));
  }
  return 0;
}
