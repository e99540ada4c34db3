// The markup's command syntax: a line of the form backslash, name, then
// arguments in braces, such as "\style{DEFAULT}".
//
// Braces are counted over the whole line and do not nest; each argument ends
// at the first closing brace at or after its opening brace. The escape words
// are substituted in each argument after it has been cut out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/console.h"

namespace orvex {

// The most arguments a command may have.
constexpr uint32_t MAX_ARGS = 10;

struct Command {
  uint32_t argCount = 0;                   // the number of "{" in the line
  std::array<std::string, MAX_ARGS> args;  // slots from argCount on are empty
  std::string name;                        // without the leading backslash
  bool isCommand = false;
};

// "name{arg}{arg} (2)" or "not a command", for test assertions.
std::string toString(const Command& command);

// Parses one line (trimmed of blanks first).
//  - Shorter than two characters or not starting with a backslash: not a
//    command, nothing printed.
//  - Unequal numbers of "{" and "}" (checked only when `inVerbBlock` is
//    false): prints the "ambiguous" error and pauses; not a command.
//  - More than ten "{": prints the "too great" error and pauses; a command
//    with that argCount, an empty name and empty arguments.
// Otherwise a command with its name and arguments.
Command parseCommand(std::string_view line, bool inVerbBlock, Console& console);

}  // namespace orvex
