#include "toolkit/console.h"

#include <string_view>

namespace orvex {

void consolePause(Console& console) {
  console.out << "\nPress any key to continue . . . " << std::flush;
  if (console.waitForKey) console.waitForKey();
  console.out << "\n" << std::flush;
  ++console.pauseCount;
}

void setConsoleColour(Console& console, int code) {
  if (console.setColour) console.setColour(code);
}

RecordingConsole::RecordingConsole() {
  console_.waitForKey = [this] {
    pauses_.push_back(static_cast<std::size_t>(stream_.tellp()));
  };
}

ConsoleRecord RecordingConsole::record() const { return {stream_.str(), pauses_}; }

void replay(const ConsoleRecord& record, Console& console) {
  std::string_view text = record.text;
  std::size_t from = 0;
  for (std::size_t at : record.pauses) {
    console.out << text.substr(from, at - from) << std::flush;
    if (console.waitForKey) console.waitForKey();
    ++console.pauseCount;
    from = at;
  }
  console.out << text.substr(from);
  if (!record.pauses.empty()) console.out << std::flush;
}

}  // namespace orvex
