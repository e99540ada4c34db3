#include "reader/document.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "reader/block_record.h"
#include "reader/block_sink.h"
#include "reader/block_styles.h"
#include "reader/command.h"
#include "reader/line_splitter.h"
#include "reader/style_loader.h"
#include "reader/verb_block.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

enum class ReaderState {
  WAIT_STRUCT_CMD,  // between blocks
  TEXT_BLOCK,
  VERB_BLOCK,
  LIST_BLOCK,
};

// The state of reading one document. It makes block records and messages
// and hands them to the sink, which alone writes the output and the console.
struct DocumentReader {
  const ConfigStore& store;
  BlockSink& sink;
  ConfigGroup style;  // the selected style's group; the top level before any
  BlockStyles styles;
  ReaderState state = ReaderState::WAIT_STRUCT_CMD;
  std::string outputName;
  uint64_t outputLine = 0;  // the line of the last "\output"
  std::string styleTab;     // the selected style's tab text
  std::string blockText;    // a verbatim block's lines
  GatheredWords textBlock;  // a text block's words
  std::vector<std::string> listItems;
  std::string styleName;
  BlockStyle* block = nullptr;                  // the open block, or the last
  std::optional<BlockKind> kind;                // and its kind
  const TextBlockFormat* textFormat = nullptr;  // its settings, once loaded
  const VerbBlockFormat* verbFormat = nullptr;
  uint64_t lineNumber = 0;
  uint64_t blockLine = 0;        // the line of the open block's command
  std::size_t expectedSize = 0;  // the document's size, when known
  std::string progress;          // the progress line of the last block name
  std::string progressName;      // that name

  DocumentReader(const ConfigStore& s, BlockSink& out, std::string tab,
                 LargeFillHint hint, const ReadOptions& options)
      : store(s),
        sink(out),
        style(s.top()),
        styles(widthRuleOf(s), options),
        styleTab(std::move(tab)),
        textBlock(hint) {}

  void line(std::string_view raw);
  void betweenBlocks(std::string_view line);
  void styleCommand(const Command& command);
  void outputCommand(const Command& command);
  void namedCommand(std::string_view name);
  void blockCommand(std::string_view name);
  void textLine(std::string_view line);
  void listLine(std::string_view line);
  void verbLine(std::string_view raw, std::string_view line);
  void end();
  void closeVerbBlock();

  // A block's settings are read at its first line, whatever it holds;
  // the messages of loading them are printed again each time.
  void loadTextFormat() {
    if (textFormat != nullptr) return;
    textFormat = &styles.textFormat(*block, sink.messages());
    sink.collect();
  }
  BlockRecord record(BlockKind kind) const {
    BlockRecord made;
    made.kind = kind;
    made.text = textFormat;
    made.verb = verbFormat;
    made.styleTab = styleTab;
    made.line = blockLine;
    return made;
  }
  void blockDone() {
    blockText.clear();
    textBlock.clear();
    listItems.clear();
    state = ReaderState::WAIT_STRUCT_CMD;
    textFormat = nullptr;
    verbFormat = nullptr;
  }
};

void DocumentReader::line(std::string_view raw) {
  std::string_view trimmed = trimView(raw);
  sink.at(++lineNumber);
  switch (state) {
    case ReaderState::WAIT_STRUCT_CMD: betweenBlocks(trimmed); break;
    case ReaderState::TEXT_BLOCK: textLine(trimmed); break;
    case ReaderState::VERB_BLOCK: verbLine(raw, trimmed); break;
    case ReaderState::LIST_BLOCK: listLine(trimmed); break;
  }
}

void DocumentReader::betweenBlocks(std::string_view line) {
  if (line.empty() || line.starts_with("//")) return;
  if (line.size() >= 2 && line[0] == '\\' &&
      std::none_of(line.begin(), line.end(),
                   [](char c) { return c == '{' || c == '}'; })) {
    // A command without braces, as most block commands are: its name is the
    // rest of the line, which is what parsing it would give.
    std::string_view name = line.substr(1);
    if (name != "style" && name != "output") {
      namedCommand(name);
      return;
    }
  }
  Command command = parseCommand(line, false, sink.messages());
  sink.collect();
  if (!command.isCommand) {
    sink.report(warningAt(lineNumber, "WARNING: The line <" + std::string(line) +
                                          "> has no significance...\n"));
    return;
  }
  if (command.name == "style") {
    styleCommand(command);
  } else if (command.name == "output") {
    outputCommand(command);
  } else {
    namedCommand(command.name);
  }
}

void DocumentReader::namedCommand(std::string_view name) {
  if (name == "end") {
    sink.report(warningAt(lineNumber,
                          "WARNING: \\end command met with while in WAIT_STRUCT_CMD "
                          "state, line " +
                              std::to_string(lineNumber) + "\n"));
  } else if (name == "line") {
    sink.write("\n");
  } else {
    blockCommand(name);
  }
}

void DocumentReader::styleCommand(const Command& command) {
  if (command.argCount != 1) {
    sink.report(errorAt(lineNumber,
                        "ERROR: The \\style command expects exactly one argument "
                        "instead of " +
                            std::to_string(command.argCount) + "\n"));
  }
  styleName = command.args[0];
  sink.progress("Loading style " + styleName + "\n");
  style = store.top().enter(styleName);
  styleTab = style.getString("tab");
  if (styleTab.empty()) sink.report(errorAt(lineNumber, styleNotFound(styleName)));
}

void DocumentReader::outputCommand(const Command& command) {
  if (command.argCount < 1 || trimView(command.args[0]).empty()) {
    sink.report(errorAt(lineNumber,
                        "ERROR: The \\output command expects exactly one argument "
                        "instead of " +
                            std::to_string(command.argCount) + "\n"));
  }
  outputName = command.args[0];
  outputLine = lineNumber;
  sink.progress("Output file : " + outputName + "\n");
}

void DocumentReader::blockCommand(std::string_view name) {
  if (progress.empty() || progressName != name) {
    progressName.assign(name);
    progress.assign("Loading format block ").append(name).push_back('\n');
  }
  sink.progress(progress);
  // Every block is looked up from the selected style at the top level, so
  // one odd block or style cannot shift the ones after it.
  BlockStyle* found = &styles.find(style, name);
  if (found != block) {
    block = found;
    kind = blockKindOf(block->type);
  }
  blockLine = lineNumber;
  if (!kind) {
    sink.report(errorAt(lineNumber, notAValidFormat(name)));
    return;
  }
  switch (*kind) {
    case BlockKind::TEXT: state = ReaderState::TEXT_BLOCK; break;
    case BlockKind::LIST: state = ReaderState::LIST_BLOCK; break;
    case BlockKind::VERB: state = ReaderState::VERB_BLOCK; break;
  }
}

void DocumentReader::textLine(std::string_view line) {
  loadTextFormat();
  if (line == "\\end") {
    BlockRecord made = record(BlockKind::TEXT);
    made.words = textBlock.words();
    sink.block(made);
    blockDone();
    return;
  }
  textBlock.add(line, expectedSize);
}

void DocumentReader::listLine(std::string_view line) {
  loadTextFormat();
  if (line == "\\end") {
    BlockRecord made = record(BlockKind::LIST);
    made.items = listItems;
    sink.block(made);
    blockDone();
    return;
  }
  if (!line.empty()) listItems.emplace_back(line);
}

void DocumentReader::verbLine(std::string_view raw, std::string_view line) {
  if (verbFormat == nullptr) verbFormat = &styles.verbFormat(*block, sink.messages());
  bool closes = closesVerbBlock(line, *verbFormat, sink.messages());
  sink.collect();
  if (closes) {
    closeVerbBlock();
    return;
  }
  gatherVerbLine(blockText, *verbFormat, raw);
}

void DocumentReader::closeVerbBlock() {
  BlockRecord made = record(BlockKind::VERB);
  made.lines = blockText;
  sink.block(made);
  blockDone();
}

// A block still open when the document ends is closed there, as its closing
// line would, so its text is set rather than lost; a warning says so.
void DocumentReader::end() {
  if (state == ReaderState::WAIT_STRUCT_CMD) return;
  sink.report(warningAt(blockLine, "WARNING: The block <" + progressName +
                                       "> opened at line " + std::to_string(blockLine) +
                                       " is not closed; it ends with the document.\n"));
  switch (state) {
    case ReaderState::TEXT_BLOCK: textLine("\\end"); break;
    case ReaderState::LIST_BLOCK: listLine("\\end"); break;
    case ReaderState::VERB_BLOCK:
      if (verbFormat == nullptr) verbFormat = &styles.verbFormat(*block, sink.messages());
      closeVerbBlock();
      break;
    case ReaderState::WAIT_STRUCT_CMD: break;
  }
}

}  // namespace

std::string toString(const DocumentResult& result) {
  if (!result.opened) return "not opened";
  return "opened, output <" + result.outputName + ">, " +
         std::to_string(result.text.size()) + " bytes";
}

DocumentResult readDocumentStream(const ConfigStore& store, LayoutState& layout,
                                  Console& console, std::istream& document,
                                  std::size_t expectedSize, LargeFillHint hint,
                                  const ReadOptions& options) {
  // Room for the whole result at once: pages that are never written take
  // no memory, and the text is not copied again as it grows.
  std::string text;
  text.reserve(expectedSize + expectedSize / 2);
  if (hint != nullptr) hint(text.data(), text.capacity());
  // A large block is laid out on this thread.
  std::optional<BlockSink> made;
  if (options.checked != nullptr) {
    made.emplace(text, layout, *options.checked);
  } else {
    made.emplace(text, layout, console, options.planners, hint);
  }
  BlockSink& sink = *made;
  DocumentReader reader(store, sink, layout.styleTab, hint, options);
  reader.expectedSize = expectedSize;
  try {
    forEachLine(document, expectedSize,
                [&reader](std::string_view line) { reader.line(line); });
    reader.end();
  } catch (...) {
    // What the blocks read so far print comes before what ends the run,
    // as far as it still can.
    try {
      sink.flush();
    } catch (...) {
    }
    throw;
  }
  sink.flush();
  return DocumentResult{true, std::move(text), std::move(reader.outputName),
                        reader.outputLine};
}

DocumentResult readDocument(const ConfigStore& store, LayoutState& layout,
                            Console& console, const std::string& path, LargeFillHint hint,
                            const ReadOptions& options) {
  std::error_code error;
  bool isDirectory = std::filesystem::is_directory(path, error);
  std::ifstream document;
  if (!isDirectory) document.open(path, std::ios::binary);
  if (isDirectory || !document) {
    console.out << "ERROR: Cannot open " << path << " for reading.\n";
    consolePause(console);
    return DocumentResult{};
  }
  std::size_t size = static_cast<std::size_t>(std::filesystem::file_size(path, error));
  if (error) size = 0;
  return readDocumentStream(store, layout, console, document, size, hint, options);
}

}  // namespace orvex
