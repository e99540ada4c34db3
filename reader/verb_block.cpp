/*
 * Recognizes the end of a verbatim block and builds its output. Raw lines are gathered into one
 * text, each with its margins and a line feed; that text is then framed by the in and out lines,
 * and tabs are replaced last, over the whole block.
 */
#include "reader/verb_block.h"

#include <sstream>
#include <utility>

#include "reader/command.h"
#include "toolkit/strings.h"

namespace orvex {

std::string toString(const VerbBlockFormat& f) {
  std::ostringstream out;
  out << "width = " << f.width << "\nleft = <" << f.left << ">\nright = <" << f.right
      << ">\nescape = <" << f.escape << ">\ntab = <" << f.tab << ">\n";
  for (const auto& [name, list] : {std::pair{"in", &f.in}, std::pair{"out", &f.out}}) {
    out << name << " =";
    for (const std::string& item : *list) out << " <" << item << ">";
    out << "\n";
  }
  return out.str();
}

bool closesVerbBlock(std::string_view line, const VerbBlockFormat& format,
                     Console& console) {
  // Only a line that starts with a backslash can be a command; the others
  // (nearly every verbatim line) need not be parsed at all.
  if (line.empty() || line[0] != '\\') return false;
  Command command = parseCommand(line, true, console);
  // The command's name is not looked at: with escape "verb", any command whose single argument is
  // exactly "verb" closes the block.
  return command.isCommand && command.argCount == 1 && command.args[0] == format.escape;
}

void gatherVerbLine(std::string& blockText, const VerbBlockFormat& format,
                    std::string_view rawLine) {
  blockText.append(format.left);
  blockText.append(rawLine);
  blockText.append(format.right);
  blockText.push_back('\n');
}

void appendVerbBlock(std::string& out, const VerbBlockFormat& format,
                     std::string_view gathered) {
  // Marks where this block starts, so that tabs already in `out` before it stay as they are.
  std::size_t base = out.size();
  for (const std::string& line : format.in) {
    // An empty in or out line writes nothing, not even a line feed.
    if (!line.empty()) out.append(line).push_back('\n');
  }
  out.append(gathered);
  for (const std::string& line : format.out) {
    if (!line.empty()) out.append(line).push_back('\n');
  }
  if (!format.tab.empty() && out.find('\t', base) != std::string::npos) {
    // Each tab becomes the same text whatever its column, in margins and in and out lines too. The
    // result is a separate string, as the view reads from `out` itself, which is cut back only
    // afterwards.
    std::string block = replaceText("\t", format.tab, std::string_view(out).substr(base));
    out.resize(base);
    out.append(block);
  }
}

void formatVerbBlock(VerbBlockFormat& format, std::string_view gathered) {
  // Cleared first, so that formatting again replaces the earlier result.
  format.formattedText.clear();
  appendVerbBlock(format.formattedText, format, gathered);
}

}  // namespace orvex
