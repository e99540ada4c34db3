// Fuzzes the format.ini loader, then the queries and the block loaders
// that the reader makes of what it loaded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/loader.h"
#include "fuzz/fuzz_support.h"
#include "reader/style_loader.h"

// Results are thrown away: an input fails only by crashing or tripping a check inside the calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvex;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ConfigStore store;
  loadConfigText(store, text);
  // Must come before the block loaders, which would otherwise be given the huge widths.
  if (!fuzz::sensibleNumbers(store)) return 0;
  fuzz::QuietConsole quiet;
  // An input need not define these groups, so the queries below also run for names it lacks.
  const char* groups[] = {"", "DEFAULT", " DEFAULT ", "a.b", "body", "."};
  for (const char* name : groups) {
    // Entered from the top each time, so the names do not nest.
    ConfigGroup group = store.top().enter(name);
    group.getString("version", NO_INDEX);
    group.getNumber("width", NO_INDEX);
    group.getString("in", 0);
    group.getString("in", -2);
    group.lastListIndex("in");
    group.lastListIndex("");
    loadTextBlockFormat(group, "body", WidthRule::COLUMNS, quiet.console);
    loadVerbBlockFormat(group, "code", WidthRule::COLUMNS, quiet.console);
    group.leave().getString("type");
  }
  return 0;
}
