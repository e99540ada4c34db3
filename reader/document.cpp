#include "reader/document.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "layout/layout_scratch.h"
#include "layout/text_block.h"
#include "layout/text_block_queue.h"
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

// The state of reading one document.
struct DocumentReader {
  const ConfigStore& store;
  LayoutState& layout;
  Console& console;
  ConfigGroup style;  // the selected style's group; the top level before any
  BlockStyles styles;
  ReaderState state = ReaderState::WAIT_STRUCT_CMD;
  std::string documentText;
  std::string outputName;
  std::string blockText;    // a verbatim block's lines
  GatheredWords textBlock;  // a text block's words
  std::vector<std::string> listItems;
  std::string styleName;
  BlockStyle* block = nullptr;                  // the open block
  const TextBlockFormat* textFormat = nullptr;  // its settings, once loaded
  const VerbBlockFormat* verbFormat = nullptr;
  uint64_t lineNumber = 0;
  std::size_t expectedSize = 0;  // the document's size, when known
  std::string progress;          // the progress line of the last block name
  std::string progressName;      // that name
  // The working memory of the blocks laid out on this thread.
  LayoutScratch scratch;
  // Text blocks planned ahead: while it holds any, the output and the
  // console are written only through it, or once it is drained.
  TextBlockQueue queue;

  DocumentReader(const ConfigStore& s, LayoutState& l, Console& c, LargeFillHint hint,
                 const ReadOptions& options)
      : store(s),
        layout(l),
        console(c),
        style(s.top()),
        styles(widthRuleOf(s), options),
        textBlock(hint),
        queue(documentText, l, scratch, c, options.planners) {
    // A large block is laid out on this thread.
    scratch.optimal.planning.tables.largeFill = hint;
  }

  void line(std::string_view raw);
  void betweenBlocks(std::string_view line);
  void styleCommand(const Command& command);
  void outputCommand(const Command& command);
  void namedCommand(std::string_view name);
  void blockCommand(std::string_view name);
  void textLine(std::string_view line);
  void listLine(std::string_view line);
  void verbLine(std::string_view raw, std::string_view line);

  // A block's settings are read at its first line, whatever it holds;
  // the messages of loading them are printed again each time, after the
  // blocks queued so far.
  void loadTextFormat() {
    if (textFormat != nullptr) return;
    if (!block->text || !block->text->messages.text.empty() ||
        !block->text->messages.pauses.empty()) {
      queue.drain();
    }
    textFormat = &styles.textFormat(*block, console);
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
  ++lineNumber;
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
  queue.drain();
  Command command = parseCommand(line, false, console);
  if (!command.isCommand) {
    console.out << "WARNING: The line <" << line << "> has no significance...\n";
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
    queue.drain();
    console.out << "WARNING: \\end command met with while in WAIT_STRUCT_CMD "
                   "state, line "
                << lineNumber << "\n";
  } else if (name == "line") {
    queue.write("\n");
  } else {
    blockCommand(name);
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
  style = store.top().enter(styleName);
  layout.styleTab = style.getString("tab");
  if (layout.styleTab.empty()) {
    console.out << styleNotFound(styleName);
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
  outputName = command.args[0];
  console.out << "Output file : " << outputName << "\n";
}

void DocumentReader::blockCommand(std::string_view name) {
  if (progress.empty() || progressName != name) {
    progressName.assign(name);
    progress.assign("Loading format block ").append(name).push_back('\n');
  }
  queue.print(progress);
  // Every block is looked up from the selected style at the top level, so
  // one odd block or style cannot shift the ones after it.
  block = &styles.find(style, name);
  const std::string& type = block->type;
  if (type == "text") {
    state = ReaderState::TEXT_BLOCK;
    return;
  }
  queue.drain();
  if (type == "list") {
    state = ReaderState::LIST_BLOCK;
  } else if (type == "verb") {
    state = ReaderState::VERB_BLOCK;
  } else {
    console.out << notAValidFormat(name);
    consolePause(console);
  }
}

void DocumentReader::textLine(std::string_view line) {
  loadTextFormat();
  if (line == "\\end") {
    // Laid out into the document text, here or ahead on a worker thread.
    queue.push(*textFormat, textBlock.words(), layout.styleTab);
    blockDone();
    return;
  }
  textBlock.add(line, expectedSize);
}

void DocumentReader::listLine(std::string_view line) {
  loadTextFormat();
  if (line == "\\end") {
    appendListBlock(documentText, *textFormat, listItems, layout, scratch, console);
    blockDone();
    return;
  }
  if (!line.empty()) listItems.emplace_back(line);
}

void DocumentReader::verbLine(std::string_view raw, std::string_view line) {
  if (verbFormat == nullptr) verbFormat = &styles.verbFormat(*block, console);
  if (closesVerbBlock(line, *verbFormat, console)) {
    appendVerbBlock(documentText, *verbFormat, blockText);
    blockDone();
    return;
  }
  gatherVerbLine(blockText, *verbFormat, raw);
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
  DocumentReader reader(store, layout, console, hint, options);
  // Room for the whole result at once: pages that are never written take
  // no memory, and the text is not copied again as it grows.
  reader.expectedSize = expectedSize;
  reader.documentText.reserve(expectedSize + expectedSize / 2);
  if (hint != nullptr) hint(reader.documentText.data(), reader.documentText.capacity());
  try {
    forEachLine(document, expectedSize,
                [&reader](std::string_view line) { reader.line(line); });
  } catch (...) {
    // What the blocks read so far print comes before what ends the run,
    // as far as it still can.
    try {
      reader.queue.drain();
    } catch (...) {
    }
    throw;
  }
  reader.queue.drain();
  return DocumentResult{true, std::move(reader.documentText),
                        std::move(reader.outputName)};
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
