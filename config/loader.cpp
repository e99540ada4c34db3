/*
 * Turns configuration text into store entries, one line at a time. loadConfig reads the whole file
 * and passes it to loadConfigText, which cuts it into lines and feeds them in order to one Loader.
 * The first character of a line picks the handler, and what earlier lines set up (group prefix,
 * open list, line-break marker, block comment) decides which key and value a later line gives.
 * Values go through cleanValue or readNumber on their way to the store.
 */
#include "config/loader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "toolkit/strings.h"

namespace orvex {

namespace {

enum class ListKind { NONE, TEXT, NUMBER };

// The state of one load.
struct Loader {
  ConfigStore& store;
  // The line-break marker in force ("#CR=..."); empty until one is set.
  std::string crMarker;
  // Empty, or ends in a full stop, so a name can be appended directly: "{a" then "{b" gives
  // "a.b.".
  std::string groupPrefix;
  std::string listName;
  ListKind listKind = ListKind::NONE;
  int64_t listIndex = -1;
  bool inBlockComment = false;

  // An empty name is what marks the list as closed; listElement tests nothing else, so listKind
  // may keep its old value.
  void closeList() {
    listName.clear();
    listIndex = -1;
  }

  // Uses the group prefix in force at the call, not the one at the list's head: a list begun as
  // "g.xs(0)" goes on as "xs(1)" once the group is closed.
  std::string listKey(int64_t index) const {
    std::string key = groupPrefix;
    key.append(listName);
    key.push_back('(');
    key.append(std::to_string(index));
    key.push_back(')');
    return key;
  }

  void line(std::string_view raw);
  void entry(std::string_view rest, bool isNumber);
  void listHead(std::string_view rest, bool isNumber);
  void listElement(std::string_view line);
  void groupClosing(std::string_view line);
  void markerOrComment(std::string_view line);
};

void Loader::line(std::string_view raw) {
  std::string_view line = trimView(raw);
  if (line.empty()) return;
  // Tested before the block comment check, or a block could never be closed. Outside a block the
  // line is dropped too and never becomes a list element.
  if (line == "*/") {
    inBlockComment = false;
    return;
  }
  if (inBlockComment) return;

  switch (line[0]) {
    case '/':
      // "/*" (blanks allowed between) opens a block comment; the rest of the
      // opening line is ignored, even a "*/" on it.
      if (trimView(line.substr(1)).starts_with('*')) inBlockComment = true;
      return;
    case '$':
    case '%': entry(trimView(line.substr(1)), line[0] == '%'); return;
    case '&':
    case '\xA7': return;
    case '#': markerOrComment(line); return;
    case '{':
      closeList();
      groupPrefix.append(trimView(line.substr(1)));
      groupPrefix.push_back('.');
      return;
    case '}': groupClosing(line); return;
    default: listElement(line); return;
  }
}

void Loader::entry(std::string_view rest, bool isNumber) {
  if (rest.starts_with("()")) {
    listHead(trimView(rest.substr(2)), isNumber);
    return;
  }
  closeList();
  std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return;
  std::string key = groupPrefix;
  key.append(trimView(rest.substr(0, equals)));
  std::string value = cleanValue(crMarker, rest.substr(equals + 1));
  if (!isNumber) {
    store.addText(std::move(key), std::move(value));
    return;
  }
  std::string_view number = value.empty() ? std::string_view("0") : value;
  store.addNumber(std::move(key), readNumber(number).value_or(0));
}

void Loader::listHead(std::string_view rest, bool isNumber) {
  listKind = isNumber ? ListKind::NUMBER : ListKind::TEXT;
  listIndex = 0;
  std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return;
  listName = std::string(trimView(rest.substr(0, equals)));
  std::string_view value = rest.substr(equals + 1);
  if (isNumber) {
    // A number list head is read without cleaning: no quotes are stripped.
    store.addNumber(listKey(0), readNumber(value).value_or(0));
  } else {
    store.addText(listKey(0), cleanValue(crMarker, value));
  }
  listIndex = 1;
}

void Loader::listElement(std::string_view line) {
  if (listName.empty()) return;
  if (listKind == ListKind::NUMBER) {
    // Blanks inside the number are removed as well, so "1 000" is read as 1000.
    store.addNumber(listKey(listIndex), readNumber(trimBlanks(line, false)).value_or(0));
  } else {
    store.addText(listKey(listIndex), cleanValue(crMarker, line));
  }
  ++listIndex;
}

void Loader::groupClosing(std::string_view line) {
  // The open list, if any, stays open across a group closing.
  if (line.find('#') != std::string_view::npos) {
    // A '#' anywhere in the line, as in "} # back", returns to the top level whatever the number
    // of braces.
    groupPrefix.clear();
    return;
  }
  std::size_t closings = countOccurrences("}", line);
  for (std::size_t i = 0; i < closings && !groupPrefix.empty(); ++i) {
    // The search starts before the final full stop: for "a.b.c." (size 6) it starts at 4, finds
    // the one at 3, and the four characters "a.b." are kept. The size test keeps size() - 2 from
    // wrapping round when the prefix is just ".".
    std::size_t stop = groupPrefix.size() >= 2
                           ? groupPrefix.rfind('.', groupPrefix.size() - 2)
                           : std::string::npos;
    if (stop == std::string::npos) {
      groupPrefix.clear();
    } else {
      groupPrefix.resize(stop + 1);
    }
  }
}

void Loader::markerOrComment(std::string_view line) {
  closeList();
  std::string rest = trimBlanks(line.substr(1), false);
  if (rest.size() >= 3 && rest.starts_with("CR=")) {
    // The new marker is itself cleaned, with the old one still in force, so it may be quoted.
    // "#CR=" with nothing after it gives an empty marker and turns replacement off.
    crMarker = cleanValue(crMarker, rest.substr(3));
  }
}

}  // namespace

std::string cleanValue(std::string_view marker, std::string_view text) {
  std::string_view value = trimView(text);
  if (value.empty()) return std::string();
  if (value.front() == '"' && value.back() == '"') {
    value = value.size() == 1 ? std::string_view() : value.substr(1, value.size() - 2);
  }
  if (marker.empty()) return std::string(value);
  return replaceText(marker, "\n", value);
}

std::optional<double> readNumber(std::string_view text) {
  // Collect the characters that stream input would accumulate, then convert
  // them: stream input fails, and so do we, when what it took is no number.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
    ++i;
  }
  std::string taken;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    taken.push_back(text[i++]);
  }
  bool digits = false;
  bool point = false;
  while (i < text.size()) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    taken.push_back(c);
    ++i;
  }
  // An exponent counts only after a digit, so "e5" takes nothing. The letter is taken even when no
  // digits follow; "1e" then fails below, where strtod stops after the 1.
  if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    taken.push_back(text[i++]);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      taken.push_back(text[i++]);
    }
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      taken.push_back(text[i++]);
    }
  }
  if (taken.empty()) return std::nullopt;
  char* end = nullptr;
  // strtod does not reset errno on success, so a stale ERANGE has to be cleared first.
  errno = 0;
  double value = std::strtod(taken.c_str(), &end);
  if (end != taken.c_str() + taken.size()) return std::nullopt;
  // ERANGE can also mean a result too small, as for "1e-999"; that is kept, and only infinity is
  // refused.
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

void loadConfigText(ConfigStore& store, std::string_view text) {
  // A new Loader for each call: groups, lists and the marker do not carry over from an earlier
  // text.
  Loader loader{store, {}, {}, {}};
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (line.ends_with('\r')) line.remove_suffix(1);
    loader.line(line);
    pos = end + 1;
  }
}

bool loadConfig(ConfigStore& store, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream contents;
  contents << file.rdbuf();
  loadConfigText(store, contents.str());
  return true;
}

}  // namespace orvex
