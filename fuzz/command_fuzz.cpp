// Fuzzes command parsing and the repeat command. The first byte chooses
// whether the line is parsed inside a verbatim block, the next one the
// width.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "reader/command.h"
#include "reader/repeat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvex;
  if (size < 2) return 0;
  bool inVerb = (data[0] & 1) != 0;
  int32_t width = static_cast<int32_t>(data[1]) - 64;
  std::string_view line(reinterpret_cast<const char*>(data + 2), size - 2);
  fuzz::QuietConsole quiet;
  Command command = parseCommand(line, inVerb, quiet.console);
  if (command.argCount <= MAX_ARGS) {
    for (uint32_t i = command.argCount; i < MAX_ARGS; ++i) {
      if (!command.args[i].empty()) __builtin_trap();
    }
  }
  expandRepeat(line, width, inVerb, WidthRule::COLUMNS, quiet.console);
  expandRepeat(line, width, inVerb, WidthRule::BYTES, quiet.console);
  return 0;
}
