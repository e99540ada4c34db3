#include "reader/document.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "reader/command.h"
#include "reader/verb_block.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// The state of reading one document.
struct DocumentReader {
  RunState& run;
  Console& console;
  std::string documentText;
  std::string blockText;
  std::string styleName;
  std::string blockName;
  uint64_t lineNumber = 0;
  bool textFormatLoaded = false;
  bool verbFormatLoaded = false;
  std::vector<std::string> listItems;

  DocumentReader(RunState& r, Console& c) : run(r), console(c) {}

  void line(std::string_view raw);
  void betweenBlocks(std::string_view line);
  void styleCommand(const Command& command);
  void outputCommand(const Command& command);
  void blockCommand(const std::string& name);
  void textLine(std::string_view line);
  void listLine(std::string_view line);
  void verbLine(std::string_view raw, std::string_view line);

  // Every lookup of a block starts from the selected style's group at the
  // top level, so one odd block or style cannot shift the ones after it.
  void enterStyle() {
    run.store.enterGroup("");
    run.store.enterGroup(styleName);
  }
  void loadTextFormat() {
    if (textFormatLoaded) return;
    enterStyle();
    loadTextBlockFormat(run.textFormat, blockName, run.store, console);
    textFormatLoaded = true;
  }
  void blockDone(const std::string& formatted) {
    documentText.append(formatted);
    blockText.clear();
    listItems.clear();
    run.readerState = WAIT_STRUCT_CMD;
    textFormatLoaded = false;
    verbFormatLoaded = false;
  }
};

void DocumentReader::line(std::string_view raw) {
  std::string_view trimmed = trimView(raw);
  ++lineNumber;
  switch (run.readerState) {
    case WAIT_STRUCT_CMD: betweenBlocks(trimmed); break;
    case TEXT_BLOCK: textLine(trimmed); break;
    case VERB_BLOCK: verbLine(raw, trimmed); break;
    case LIST_BLOCK: listLine(trimmed); break;
  }
}

void DocumentReader::betweenBlocks(std::string_view line) {
  if (line.empty() || line.starts_with("//")) return;
  Command command = parseCommand(line, false, console);
  if (!command.isCommand) {
    console.out << "WARNING: The line <" << line << "> has no significance...\n";
    return;
  }
  if (command.name == "style") {
    styleCommand(command);
  } else if (command.name == "output") {
    outputCommand(command);
  } else if (command.name == "end") {
    console.out << "WARNING: \\end command met with while in WAIT_STRUCT_CMD "
                   "state, line "
                << lineNumber << "\n";
  } else if (command.name == "line") {
    documentText.push_back('\n');
  } else {
    blockCommand(command.name);
  }
}

void DocumentReader::styleCommand(const Command& command) {
  if (command.argCount != 1) {
    console.out << "ERROR: The \\style command expects exactly one argument "
                   "instead of "
                << command.argCount << "\n";
    consolePause(console);
  }
  styleName = command.args[0];
  console.out << "Loading style " << styleName << "\n";
  enterStyle();
  run.layout.styleTab = run.store.getString("tab", NO_INDEX);
  if (run.layout.styleTab.empty()) {
    console.out << "ERROR: style <" << styleName
                << "> could not be found in format.ini. Perhaps the style "
                   "exists but is without $tab definition ?\n";
    consolePause(console);
  }
}

void DocumentReader::outputCommand(const Command& command) {
  if (command.argCount < 1 || trimView(command.args[0]).empty()) {
    console.out << "ERROR: The \\output command expects exactly one argument "
                   "instead of "
                << command.argCount << "\n";
    consolePause(console);
  }
  run.outputName = command.args[0];
  console.out << "Output file : " << run.outputName << "\n";
}

void DocumentReader::blockCommand(const std::string& name) {
  blockName = name;
  console.out << "Loading format block " << name << "\n";
  enterStyle();
  run.store.enterGroup(name);
  std::string type = run.store.getString("type", NO_INDEX);
  enterStyle();
  if (type == "text") {
    run.readerState = TEXT_BLOCK;
  } else if (type == "list") {
    run.readerState = LIST_BLOCK;
  } else if (type == "verb") {
    run.readerState = VERB_BLOCK;
  } else {
    console.out << "ERROR: <" << name << "> is not a valid format...\n";
    consolePause(console);
  }
}

void DocumentReader::textLine(std::string_view line) {
  // The settings are read at the block's first line, whatever it holds.
  loadTextFormat();
  if (line == "\\end") {
    formatTextBlock(run.textFormat, blockText, run.layout, console);
    blockDone(run.textFormat.formattedText);
    return;
  }
  blockText.append(line);
  blockText.push_back(' ');
}

void DocumentReader::listLine(std::string_view line) {
  loadTextFormat();
  if (line == "\\end") {
    formatListBlock(run.textFormat, listItems, run.layout, console);
    blockDone(run.textFormat.formattedText);
    return;
  }
  if (!line.empty()) listItems.emplace_back(line);
}

void DocumentReader::verbLine(std::string_view raw, std::string_view line) {
  if (!verbFormatLoaded) {
    enterStyle();
    loadVerbBlockFormat(run.verbFormat, blockName, run.store, console);
    verbFormatLoaded = true;
  }
  if (closesVerbBlock(line, run.verbFormat, console)) {
    formatVerbBlock(run.verbFormat, blockText);
    blockDone(run.verbFormat.formattedText);
    return;
  }
  gatherVerbLine(blockText, run.verbFormat, raw);
}

}  // namespace

std::string readDocumentStream(RunState& run, Console& console,
                               std::istream& document) {
  DocumentReader reader(run, console);
  run.store.enterGroup("");
  run.readerState = WAIT_STRUCT_CMD;
  std::string raw;
  while (std::getline(document, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    reader.line(raw);
  }
  return std::move(reader.documentText);
}

std::string readDocument(RunState& run, Console& console,
                         const std::string& path) {
  run.store.enterGroup("");
  std::error_code error;
  bool isDirectory = std::filesystem::is_directory(path, error);
  std::ifstream document;
  if (!isDirectory) document.open(path, std::ios::binary);
  if (isDirectory || !document) {
    console.out << "ERROR: Cannot open " << path << " for reading.\n";
    consolePause(console);
    return "ERROR";
  }
  return readDocumentStream(run, console, document);
}

}  // namespace orvex
