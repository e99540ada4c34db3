/*
 * Cuts a trimmed line into a name and arguments by counting and finding braces. The checks run
 * first, since the cutting loop needs an opening brace for each argument and no more than MAX_ARGS
 * of them.
 */
#include "reader/command.h"

#include "toolkit/escape_words.h"
#include "toolkit/strings.h"

namespace orvex {

std::string toString(const Command& command) {
  if (!command.isCommand) return "not a command";
  std::string out = command.name;
  // argCount can exceed the slots, as 11 does after the "too great" error, hence the second bound.
  for (uint32_t i = 0; i < command.argCount && i < MAX_ARGS; ++i) {
    out += "{" + command.args[i] + "}";
  }
  out += " (" + std::to_string(command.argCount) + ")";
  return out;
}

Command parseCommand(std::string_view rawLine, bool inVerbBlock, Console& console) {
  Command command;
  std::string_view line = trimView(rawLine);
  if (line.size() < 2 || line[0] != '\\') return command;

  std::size_t opening = countOccurrences("{", line);
  std::size_t closing = countOccurrences("}", line);
  if (opening != closing && !inVerbBlock) {
    console.out << "ERROR: The command <" << line
                << "> cannot be parsed: the number of arguments is ambiguous.\n";
    consolePause(console);
    return command;
  }

  command.isCommand = true;
  command.argCount = opening > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(opening);
  if (opening > MAX_ARGS) {
    console.out << "ERROR: The command <" << line
                << "> cannot be parsed: the number of arguments is too great.\n";
    consolePause(console);
    return command;
  }

  std::size_t open = line.find('{', 1);
  std::string_view beforeBraces =
      trimView(line.substr(0, open == std::string_view::npos ? line.size() : open));
  command.name = std::string(beforeBraces.substr(1));

  for (uint32_t i = 0; i < command.argCount; ++i) {
    // In "\a{b{c}d}" the first argument runs from the first "{" to the first "}", giving "b{c";
    // the second starts at the inner "{" and gives "c". Without a "}", as in "\a{x" in a verbatim
    // block, the rest of the line is taken.
    std::size_t close = line.find('}', open);
    std::size_t end = close == std::string_view::npos ? line.size() : close;
    // Substituting after the cut keeps braces made by \opacc and \closeacc from being taken for
    // delimiters.
    command.args[i] = substituteSpecials(trimView(line.substr(open + 1, end - open - 1)));
    open = line.find('{', open + 1);
  }
  return command;
}

}  // namespace orvex
