// Fuzzes the format.ini loader, then the queries and the block loaders
// that the reader makes of what it loaded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/loader.h"
#include "fuzz/fuzz_support.h"
#include "reader/block_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvex;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ConfigStore store;
  loadConfigText(store, text);
  if (!fuzz::sensibleNumbers(store)) return 0;
  fuzz::QuietConsole quiet;
  const char* groups[] = {"", "DEFAULT", " DEFAULT ", "a.b", "body", "."};
  for (const char* group : groups) {
    store.enterGroup("");
    store.enterGroup(group);
    store.getString("version", NO_INDEX);
    store.getNumber("width", NO_INDEX);
    store.getString("in", 0);
    store.getString("in", -2);
    store.lastListIndex("in");
    store.lastListIndex("");
    TextBlockFormat text_format;
    loadTextBlockFormat(text_format, "body", store, quiet.console);
    VerbBlockFormat verb_format;
    loadVerbBlockFormat(verb_format, "code", store, quiet.console);
    store.leaveGroup();
  }
  return 0;
}
