// Fuzzes the whole conversion of a document with a fixed format.ini, and
// checks that laying text blocks out on worker threads gives the same
// output file and transcript as laying each out in turn (the fuzz build's
// batches are small, so an input fills many).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view document(reinterpret_cast<const char*>(data), size);
  orvex::fuzz::Converted alone = orvex::fuzz::convert(orvex::fuzz::FORMAT_INI, document);
  if (!(orvex::fuzz::convert(orvex::fuzz::FORMAT_INI, document, 2) == alone)) {
    __builtin_trap();
  }
  return 0;
}
