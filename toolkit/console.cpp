#include "toolkit/console.h"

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

}  // namespace orvex
