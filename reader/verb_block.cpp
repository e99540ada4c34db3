#include "reader/verb_block.h"

#include "reader/command.h"
#include "toolkit/strings.h"

namespace orvex {

bool closesVerbBlock(std::string_view line, const VerbBlockFormat& format,
                     Console& console) {
  // Only a line that starts with a backslash can be a command; the others
  // (nearly every verbatim line) need not be parsed at all.
  if (line.empty() || line[0] != '\\') return false;
  Command command = parseCommand(line, true, console);
  return command.isCommand && command.argCount == 1 &&
         command.args[0] == format.escape;
}

void gatherVerbLine(std::string& blockText, const VerbBlockFormat& format,
                    std::string_view rawLine) {
  blockText.append(format.left);
  blockText.append(rawLine);
  blockText.append(format.right);
  blockText.push_back('\n');
}

void formatVerbBlock(VerbBlockFormat& format, std::string_view gathered) {
  std::string& out = format.formattedText;
  out.clear();
  for (const std::string& line : format.in) {
    if (!line.empty()) out.append(line).push_back('\n');
  }
  out.append(gathered);
  for (const std::string& line : format.out) {
    if (!line.empty()) out.append(line).push_back('\n');
  }
  if (!format.tab.empty() && out.find('\t') != std::string::npos) {
    out = replaceText("\t", format.tab, out);
  }
}

}  // namespace orvex
