// A console for tests: captures the transcript and never waits.
#pragma once

#include <sstream>
#include <string>

#include "toolkit/console.h"

namespace orvex {

// The two lines every pause writes.
inline constexpr const char* PAUSE = "\nPress any key to continue . . . \n";

struct TestConsole {
  std::ostringstream stream;
  Console console{stream};

  std::string text() const { return stream.str(); }
  int pauses() const { return console.pauseCount; }
};

}  // namespace orvex
