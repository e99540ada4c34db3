// The console that one run writes to: every message and every pause of the
// program goes through it, so tests can hand it a string stream, count the
// pauses and compare the transcript byte for byte.
#pragma once

#include <functional>
#include <ostream>

namespace orvex {

struct Console {
  explicit Console(std::ostream& stream) : out(stream) {}

  // Where every message goes (standard output in the program).
  std::ostream& out;
  // Waits for one key press; empty means never wait (tests, fuzzing).
  std::function<void()> waitForKey;
  // Sets the console colours for a colour code; empty means no colours.
  std::function<void(int)> setColour;
  // How many pauses were made so far.
  int pauseCount = 0;
};

// The pause after every error message and at the end of a run: writes "\n",
// then "Press any key to continue . . . ", flushes, waits for a key when the
// console can, then writes "\n". The transcript is the same whether or not it
// waited.
void consolePause(Console& console);

// Sets the colours for `code` when the console has colours; otherwise nothing.
void setConsoleColour(Console& console, int code);

}  // namespace orvex
