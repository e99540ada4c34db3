#include "reader/document.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/platform.h"
#include "reader/command.h"
#include "reader/verb_block.h"
#include "toolkit/word_join.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// A block's settings as a load found them, with the group the store was
// left in. The store never changes while a document is read, so loading the
// same block from the same group again gives the same settings; only loads
// that printed nothing are kept, so every message is printed each time.
template <typename Format>
struct LoadedFormat {
  Format format;
  std::string groupAfter;
};
template <typename Format>
struct FormatCache {
  std::map<std::string, LoadedFormat<Format>, std::less<>> loaded;
  // The entry the record holds a copy of, if any, and what it was loaded
  // for: the next block is most often of the same kind.
  const LoadedFormat<Format>* inRecord = nullptr;
  std::string inRecordGroup;
  std::string inRecordName;
};

// One key for a group and a block name, which may hold any bytes: the
// group's length (as its bytes), the group, the name.
void makeKey(std::string& key, std::string_view group, std::string_view name) {
  std::size_t length = group.size();
  key.assign(reinterpret_cast<const char*>(&length), sizeof length);
  key.append(group).append(name);
}

// Loads `format` for `blockName` from the store's current group through
// `load`, or takes it from `cache`. `key` is working memory.
template <typename Format, typename Load>
void loadCached(FormatCache<Format>& cache, Format& format,
                const std::string& blockName, ConfigStore& store,
                Console& console, std::string& key, Load load) {
  if (cache.inRecord != nullptr && cache.inRecordName == blockName &&
      cache.inRecordGroup == store.CurrentGroup) {
    store.CurrentGroup = cache.inRecord->groupAfter;
    return;
  }
  makeKey(key, store.CurrentGroup, blockName);
  auto hit = cache.loaded.find(key);
  if (hit != cache.loaded.end()) {
    std::string formatted = std::move(format.formattedText);
    format = hit->second.format;
    format.formattedText = std::move(formatted);
    cache.inRecord = &hit->second;
    cache.inRecordGroup = store.CurrentGroup;
    cache.inRecordName = blockName;
    store.CurrentGroup = hit->second.groupAfter;
    return;
  }
  cache.inRecord = nullptr;
  std::string group = store.CurrentGroup;
  std::ostringstream printed;
  Console quiet(printed);
  load(format, blockName, store, quiet);
  if (printed.tellp() == 0) {
    auto added = cache.loaded.emplace(key, LoadedFormat<Format>{format, store.CurrentGroup});
    cache.inRecord = &added.first->second;
    cache.inRecordGroup = group;
    cache.inRecordName = blockName;
    return;
  }
  // Messages were printed: load again for real, so they reach the console
  // with their pauses where they belong.
  store.CurrentGroup = group;
  load(format, blockName, store, console);
}

// The words of a text block as its lines arrive, joined by single spaces
// (the line ends separate words too), and where its backslashes are: what
// the layout fills into lines. Joined as they come, the lines are copied
// once and the block is held once.
class GatheredWords {
 public:
  JoinedWords words() const {
    std::size_t size = used_;
    if (size > 0 && data_[size - 1] == ' ') --size;  // the last line's end
    return JoinedWords{std::string_view(data_.get(), size), slashes_};
  }
  void clear() {
    used_ = 0;
    previousBlank_ = true;
    slashes_.clear();
  }

  // Appends the words of `line`. scan::SLACK readable bytes must follow
  // `line`. `expected` is the document's size, when known.
  void add(std::string_view line, std::size_t expected) {
    std::size_t needed = used_ + line.size() + 1 + scan::SLACK;
    if (needed > capacity_) grow(needed, expected);
    std::size_t at = used_;
    used_ += scan::joinWordsOn(line.data(), line.size(), data_.get() + at, previousBlank_,
                               true, [&](std::size_t i) { slashes_.push_back(at + i); });
    if (!previousBlank_) {
      data_[used_++] = ' ';
      previousBlank_ = true;
    }
  }

 private:
  // Past a size where page faults matter, the text grows into memory
  // backed by large pages, at once to the document's size (a block holds no
  // more) and then by doubling. Memory that is not written costs nothing.
  void grow(std::size_t needed, std::size_t expected) {
    constexpr std::size_t LARGE = 1 << 20;
    std::size_t capacity = std::max({needed, 2 * capacity_, std::size_t{4096}});
    if (needed > LARGE) capacity = std::max(capacity, expected + 1 + scan::SLACK);
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (capacity > LARGE) platform::expectLargeFill(bigger.get(), capacity);
    if (used_ > 0) std::memcpy(bigger.get(), data_.get(), used_);
    data_ = std::move(bigger);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  bool previousBlank_ = true;  // no space before the first word
  std::vector<std::size_t> slashes_;
};

// The state of reading one document.
struct DocumentReader {
  RunState& run;
  Console& console;
  std::string documentText;
  std::string blockText;    // a verbatim block's lines
  GatheredWords textBlock;  // a text block's words
  std::string styleName;
  std::string blockName;
  uint64_t lineNumber = 0;
  bool textFormatLoaded = false;
  bool verbFormatLoaded = false;
  std::vector<std::string> listItems;
  std::size_t expectedSize = 0;  // the document's size, when known
  std::string progress;          // the progress line for blockName
  bool progressBuilt = false;
  std::string key;               // a cache key being put together
  // The selected style's group, as entering it from the top level leaves
  // the store's current group.
  std::string styleGroup;
  // The type of each block name looked up so far, by style group.
  std::map<std::string, std::string, std::less<>> blockTypes;
  // The last block name looked up, in which style group, and its type.
  std::string lastTypeName;
  std::string lastTypeGroup;
  const std::string* lastType = nullptr;
  FormatCache<TextBlockFormat> textFormats;
  FormatCache<VerbBlockFormat> verbFormats;

  DocumentReader(RunState& r, Console& c) : run(r), console(c) {}

  void line(std::string_view raw);
  void betweenBlocks(std::string_view line);
  void styleCommand(const Command& command);
  void outputCommand(const Command& command);
  void namedCommand(std::string_view name);
  void blockCommand(std::string_view name);
  void textLine(std::string_view line);
  void listLine(std::string_view line);
  void verbLine(std::string_view raw, std::string_view line);

  // Every lookup of a block starts from the selected style's group at the
  // top level, so one odd block or style cannot shift the ones after it.
  void enterStyle() { run.store.CurrentGroup.assign(styleGroup); }
  void loadTextFormat() {
    if (textFormatLoaded) return;
    enterStyle();
    loadCached(textFormats, run.textFormat, blockName, run.store, console, key,
               loadTextBlockFormat);
    textFormatLoaded = true;
  }
  void blockDone() {
    blockText.clear();
    textBlock.clear();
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
    console.out << "WARNING: \\end command met with while in WAIT_STRUCT_CMD "
                   "state, line "
                << lineNumber << "\n";
  } else if (name == "line") {
    documentText.push_back('\n');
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
  run.store.enterGroup("");
  run.store.enterGroup(styleName);
  styleGroup = run.store.CurrentGroup;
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

void DocumentReader::blockCommand(std::string_view name) {
  if (!progressBuilt || blockName != name) {
    blockName.assign(name);
    progress.assign("Loading format block ").append(name).push_back('\n');
    progressBuilt = true;
  }
  console.out.rdbuf()->sputn(progress.data(), static_cast<std::streamsize>(progress.size()));
  // The store does not change while a document is read: a block name's type
  // in a style is looked up once.
  if (lastType == nullptr || lastTypeName != name || lastTypeGroup != styleGroup) {
    makeKey(key, styleGroup, name);
    auto known = blockTypes.find(key);
    if (known == blockTypes.end()) {
      enterStyle();
      run.store.enterGroup(name);
      known = blockTypes.emplace(key, run.store.getString("type", NO_INDEX)).first;
    }
    lastType = &known->second;
    lastTypeName = name;
    lastTypeGroup = styleGroup;
  }
  std::string_view type = *lastType;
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
    // Laid out straight into the document text: the same text as the
    // block's formattedText, without building it twice.
    appendJoinedTextBlock(documentText, run.textFormat, textBlock.words(), run.layout,
                          console);
    blockDone();
    return;
  }
  textBlock.add(line, expectedSize);
}

void DocumentReader::listLine(std::string_view line) {
  loadTextFormat();
  if (line == "\\end") {
    appendListBlock(documentText, run.textFormat, listItems, run.layout, console);
    blockDone();
    return;
  }
  if (!line.empty()) listItems.emplace_back(line);
}

void DocumentReader::verbLine(std::string_view raw, std::string_view line) {
  if (!verbFormatLoaded) {
    enterStyle();
    loadCached(verbFormats, run.verbFormat, blockName, run.store, console, key,
               loadVerbBlockFormat);
    verbFormatLoaded = true;
  }
  if (closesVerbBlock(line, run.verbFormat, console)) {
    formatVerbBlock(run.verbFormat, blockText);
    documentText.append(run.verbFormat.formattedText);
    blockDone();
    return;
  }
  gatherVerbLine(blockText, run.verbFormat, raw);
}

// Calls `handle` with every line of `in`, without its line feed and without
// one carriage return before it. A last line without a line feed counts.
// Reads in large pieces and hands out views into them, so a line is copied
// only when it spans two pieces. scan::SLACK readable bytes follow every
// line handed out.
template <typename Handle>
void forEachLine(std::istream& in, std::size_t expectedSize, Handle handle) {
  // Pieces of a megabyte, or less for a document known to be smaller; the
  // line ends are found sixteen bytes at a time, which reads a little past
  // the piece.
  const std::size_t size = std::clamp<std::size_t>(expectedSize + 1, 4096, 1 << 20);
  std::vector<char> chunk(size + scan::SLACK);
  std::string carried;  // the start of a line that the last piece cut off
  auto deliver = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    handle(line);
  };
  auto deliverCarried = [&] {
    std::size_t length = carried.size();
    carried.append(scan::SLACK, '\0');
    deliver(std::string_view(carried).substr(0, length));
    carried.clear();
  };
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(size));
    std::size_t got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    const char* data = chunk.data();
    std::size_t start = 0;
    scan::forEachByte(data, 0, got, '\n', [&](std::size_t end) {
      std::string_view line(data + start, end - start);
      if (carried.empty()) {
        deliver(line);
      } else {
        carried.append(line);
        deliverCarried();
      }
      start = end + 1;
    });
    carried.append(data + start, got - start);
  }
  if (!carried.empty()) deliverCarried();
}

}  // namespace

std::string readDocumentStream(RunState& run, Console& console,
                               std::istream& document, std::size_t expectedSize) {
  DocumentReader reader(run, console);
  // Room for the whole result at once: pages that are never written take
  // no memory, and the text is not copied again as it grows.
  reader.expectedSize = expectedSize;
  reader.documentText.reserve(expectedSize + expectedSize / 2);
  platform::expectLargeFill(reader.documentText.data(), reader.documentText.capacity());
  run.store.enterGroup("");
  run.readerState = WAIT_STRUCT_CMD;
  forEachLine(document, expectedSize,
              [&reader](std::string_view line) { reader.line(line); });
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
  std::size_t size = static_cast<std::size_t>(std::filesystem::file_size(path, error));
  if (error) size = 0;
  return readDocumentStream(run, console, document, size);
}

}  // namespace orvex
