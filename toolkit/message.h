// A message of the run as a record: how grave it is, its text as the
// transcript shows it, the source line it is about and whether a pause
// follows it. Whoever reads input makes messages; the one that owns the
// console prints them in their turn, so the same records can be shown as a
// transcript or, one day, in another form without a second code path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/console.h"

namespace orvex {

enum class Severity : uint8_t {
  NOTE,     // a progress line or other text that is neither of the others
  WARNING,  // begins with "WARNING: "
  ERROR,    // begins with "ERROR: "
};

struct Message {
  Severity severity = Severity::NOTE;
  std::string text;    // as printed, its line feeds included
  uint64_t line = 0;   // the source line it is about; 0 for none
  bool pause = false;  // a pause follows the text
};

// The severity of a text by its start: ERROR for "ERROR: ", WARNING for
// "WARNING: ", NOTE otherwise.
Severity severityOf(std::string_view text);

// An error message about `line`, followed by a pause.
Message errorAt(uint64_t line, std::string text);
// A warning about `line`, without a pause.
Message warningAt(uint64_t line, std::string text);

// The messages a piece of work printed, one per line of `record` (a last
// line without a line feed counts too), each about `line`; a pause of the
// record becomes the `pause` of the message before it (or of an empty NOTE
// when nothing was printed before it).
std::vector<Message> messagesOf(const ConsoleRecord& record, uint64_t line);

// Prints the message's text to `console`, then pauses when it asks for it.
void print(const Message& message, Console& console);

// "LINE: error|warning|note: text", the pause as " [pause]", for tests.
std::string toString(const Message& message);

}  // namespace orvex
