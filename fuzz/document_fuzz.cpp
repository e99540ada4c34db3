// Fuzzes the whole conversion of a document with a fixed format.ini.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvex::fuzz::convert(orvex::fuzz::FORMAT_INI,
                       std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
