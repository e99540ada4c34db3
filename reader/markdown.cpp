#include "reader/markdown.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>
#include <vector>

#include "reader/block_record.h"
#include "reader/markdown_blocks.h"
#include "reader/markdown_chunks.h"
#include "reader/markdown_inline.h"
#include "reader/markdown_parse.h"
#include "reader/markdown_table.h"
#include "reader/repeat.h"
#include "reader/style_loader.h"
#include "reader/verb_block.h"

namespace orvex {

namespace {

// Large texts are parsed a piece of about this size at a time.
constexpr std::size_t PIECE_SIZE = std::size_t{1} << 20;
// A quote's or a list's margin is put before what it holds only while that
// leaves it this many columns; deeper ones are set without their own.
constexpr int32_t LEAST_INNER = 8;
// The fewest columns a block in containers is narrowed to (its own width
// when less).
constexpr int32_t LEAST_WIDTH = 8;

// A block's inline text is freed before it is laid out once it is this
// large: the tree would hold it again meanwhile.
constexpr std::size_t LARGE_INLINES = std::size_t{1} << 20;

bool typeIs(cmark_node* node, const char* name) {
  return std::strcmp(cmark_node_get_type_string(node), name) == 0;
}

std::string_view literalOf(cmark_node* node) {
  const char* literal = cmark_node_get_literal(node);
  return literal == nullptr ? std::string_view() : std::string_view(literal);
}

// The block an element is set with, once looked up.
struct Mapped {
  bool resolved = false;
  std::string name;
  BlockStyle* block = nullptr;
  std::optional<BlockKind> kind;
};

// A quote, a list or a list item being read.
struct Frame {
  enum class Type : uint8_t { QUOTE, LIST, ITEM };
  Type type = Type::QUOTE;
  const TextBlockFormat* inner = nullptr;  // its paragraphs' settings
  std::size_t blocks = 0;                  // blocks read inside it so far
  bool separated = false;                  // an empty line between its blocks
  bool margin = false;                     // it put a margin before its lines
  std::vector<std::string> out;
  // A list's:
  bool ordered = false;
  bool tight = true;
  int64_t number = 1;
  std::size_t items = 0;
  std::string first;  // the bullet margin, or the blanks before a number
  std::string rest;
  std::size_t hang = 0;  // an ordered list's margin width
  // An item's task box, still to be put before its first paragraph.
  std::string task;
};

class MarkdownReader {
 public:
  MarkdownReader(const ConfigStore& store, std::string_view styleName, BlockSink& sink,
                 std::string tab, const ReadOptions& options, bool progress)
      : sink_(sink),
        progress_(progress),
        rule_(widthRuleOf(store)),
        style_(store.top().enter(styleName)),
        styleName_(styleName),
        tab_(std::move(tab)),
        styles_(rule_, options) {
    inline_.linkNotes = style_.getString("markdown_links") == "notes";
  }

  // Reads the next piece; false once a block is missing and so is `body`.
  bool piece(ParsedPieces& pieces) {
    offset_ = pieces.firstLine() - 1;
    walk(pieces.take().document());
    return !failed_;
  }

 private:
  void walk(cmark_node* document);
  void leaf(cmark_node* node);
  std::string beforeBlock(bool paragraph);
  Mapped* use(MarkdownElement element, uint64_t line);
  Mapped& resolve(MarkdownElement element, uint64_t line);

  void releaseLarge(cmark_node* block);
  void paragraph(cmark_node* node, uint64_t line);
  void heading(cmark_node* node, uint64_t line);
  void code(cmark_node* node, uint64_t line);
  void thematicBreak(uint64_t line);
  void table(cmark_node* node, uint64_t line);
  void beginQuote(uint64_t line);
  void beginList(cmark_node* node, uint64_t line);
  void beginItem(cmark_node* node);
  void end();

  void emitWords(const Mapped& mapped, const TextBlockFormat* inner, uint64_t line);
  void emitNotes();
  void writeLines(std::string_view text);
  void pushMargin(std::string first, std::string rest);
  void containerBlock(Frame& frame, const Mapped& mapped, int64_t count, bool framed);

  const TextBlockFormat& baseOf(const Mapped& mapped);
  const TextBlockFormat& textOf(const Mapped& mapped) {
    return narrowed(baseOf(mapped), mapped.name, 0, false);
  }
  const VerbBlockFormat& verbOf(const Mapped& mapped);
  const TextBlockFormat& narrowed(const TextBlockFormat& base, const std::string& name,
                                  int32_t less, bool inner);
  std::vector<std::string> expanded(const std::string& name, std::string_view key,
                                    int32_t width, bool verb);
  BlockRecord record(BlockKind kind, uint64_t line) const;

  BlockSink& sink_;
  bool progress_;
  WidthRule rule_;
  ConfigGroup style_;
  std::string styleName_;
  std::string tab_;
  BlockStyles styles_;
  InlineText inline_;
  std::array<Mapped, MARKDOWN_ELEMENTS> mapped_;
  std::vector<Frame> frames_;
  std::vector<ContainerMargin> margins_;
  std::vector<int32_t> marginWidths_;
  int32_t marginWidth_ = 0;  // their sum
  uint64_t offset_ = 0;      // lines before the piece
  bool failed_ = false;
  std::string lines_;  // a verbatim block's lines, or lines to write
  std::map<std::tuple<const void*, bool, int32_t>, std::unique_ptr<TextBlockFormat>>
      texts_;
  std::map<std::pair<const void*, int32_t>, std::unique_ptr<VerbBlockFormat>> verbs_;
  RecordingConsole discard_;  // what expanding lines again would print again
};

void MarkdownReader::walk(cmark_node* document) {
  cmark_iter* iter = cmark_iter_new(document);
  cmark_event_type event;
  while (!failed_ && (event = cmark_iter_next(iter)) != CMARK_EVENT_DONE) {
    cmark_node* node = cmark_iter_get_node(iter);
    bool enter = event == CMARK_EVENT_ENTER;
    uint64_t line = offset_ + static_cast<uint64_t>(cmark_node_get_start_line(node));
    sink_.at(line);
    switch (cmark_node_get_type(node)) {
      case CMARK_NODE_DOCUMENT: break;
      case CMARK_NODE_BLOCK_QUOTE: enter ? beginQuote(line) : end(); break;
      case CMARK_NODE_LIST: enter ? beginList(node, line) : end(); break;
      case CMARK_NODE_ITEM: enter ? beginItem(node) : end(); break;
      default:
        if (!enter) break;
        leaf(node);
        // Its inlines are read with it.
        cmark_iter_reset(iter, node, CMARK_EVENT_EXIT);
        break;
    }
  }
  cmark_iter_free(iter);
}

void MarkdownReader::leaf(cmark_node* node) {
  uint64_t line = offset_ + static_cast<uint64_t>(cmark_node_get_start_line(node));
  switch (cmark_node_get_type(node)) {
    case CMARK_NODE_HEADING: heading(node, line); break;
    case CMARK_NODE_CODE_BLOCK: code(node, line); break;
    case CMARK_NODE_HTML_BLOCK:
      beforeBlock(false);
      writeLines(literalOf(node));
      break;
    case CMARK_NODE_THEMATIC_BREAK: thematicBreak(line); break;
    default:
      if (typeIs(node, "table")) {
        table(node, line);
      } else {
        // A paragraph, or any other block: its inline text.
        paragraph(node, line);
      }
  }
}

// Before a block inside a quote or an item: the empty line between two of
// its blocks when it has them. Returns the item's task box for a paragraph,
// which puts it before its words; for any other block the box is a line of
// its own.
std::string MarkdownReader::beforeBlock(bool paragraph) {
  if (frames_.empty()) return {};
  Frame& frame = frames_.back();
  if (frame.type == Frame::Type::LIST) return {};
  if (frame.blocks++ > 0 && frame.separated) writeLines("");
  std::string task = std::move(frame.task);
  frame.task.clear();
  if (!task.empty() && !paragraph) {
    writeLines(task);
    task.clear();
  }
  return task;
}

Mapped& MarkdownReader::resolve(MarkdownElement element, uint64_t line) {
  Mapped& mapped = mapped_[static_cast<std::size_t>(element)];
  if (mapped.resolved) return mapped;
  mapped.resolved = true;
  mapped.name = blockNameOf(style_, element);
  mapped.block = &styles_.find(style_, mapped.name);
  mapped.kind = blockKindOf(mapped.block->type);
  if (mapped.kind) return mapped;
  // The element is set with `body` instead.
  sink_.report(errorAt(line, noBlockForMarkdown(styleName_, mapped.name, element)));
  if (mapped.name != "body") {
    mapped.name = "body";
    mapped.block = &styles_.find(style_, mapped.name);
    mapped.kind = blockKindOf(mapped.block->type);
    if (mapped.kind) return mapped;
    sink_.report(errorAt(line, noBlockForMarkdown(styleName_, mapped.name, element)));
  }
  failed_ = true;
  return mapped;
}

// The element's block, announced as a document announces its blocks; null
// when there is none to set it with.
Mapped* MarkdownReader::use(MarkdownElement element, uint64_t line) {
  Mapped& mapped = resolve(element, line);
  if (failed_ || !mapped.kind) return nullptr;
  if (progress_) sink_.progress("Loading format block " + mapped.name + "\n");
  return &mapped;
}

BlockRecord MarkdownReader::record(BlockKind kind, uint64_t line) const {
  BlockRecord made;
  made.kind = kind;
  made.styleTab = tab_;
  made.line = line;
  made.containers = margins_;
  return made;
}

std::vector<std::string> MarkdownReader::expanded(const std::string& name,
                                                  std::string_view key, int32_t width,
                                                  bool verb) {
  ConfigGroup block = style_.enter(name);
  std::vector<std::string> lines;
  int32_t last = block.lastListIndex(key);
  for (int32_t k = 0; k <= last; ++k) {
    lines.push_back(
        expandRepeat(block.getString(key, k), width, verb, rule_, discard_.console()));
  }
  discard_.take();
  return lines;
}

// `base` narrowed by `less` columns more than the margins around it take,
// its in and out lines drawn to the narrower width; `inner`: without its
// left margins and in and out lines, for what a quote or a list holds.
const TextBlockFormat& MarkdownReader::narrowed(const TextBlockFormat& base,
                                                const std::string& name, int32_t less,
                                                bool inner) {
  if (marginWidth_ == 0 && less == 0 && !inner) return base;
  int32_t width =
      std::max(base.width - marginWidth_ - less, std::min(base.width, LEAST_WIDTH));
  auto key = std::make_tuple(static_cast<const void*>(&base), inner, width);
  auto found = texts_.find(key);
  if (found != texts_.end()) return *found->second;
  auto made = std::make_unique<TextBlockFormat>(base);
  made->width = width;
  if (inner) {
    made->left.clear();
    made->leftin.clear();
    made->leftout.clear();
    made->in.clear();
    made->out.clear();
  } else {
    made->in = expanded(name, "in", width, false);
    made->out = expanded(name, "out", width, false);
  }
  return *texts_.emplace(key, std::move(made)).first->second;
}

// The block's settings as the style gives them, loaded once; what loading
// printed is printed again each time, as for a document's blocks.
const TextBlockFormat& MarkdownReader::baseOf(const Mapped& mapped) {
  const TextBlockFormat& base = styles_.textFormat(*mapped.block, sink_.messages());
  sink_.collect();
  return base;
}

const VerbBlockFormat& MarkdownReader::verbOf(const Mapped& mapped) {
  const VerbBlockFormat& base = styles_.verbFormat(*mapped.block, sink_.messages());
  sink_.collect();
  if (marginWidth_ == 0) return base;
  int32_t width = std::max(base.width - marginWidth_, std::min(base.width, LEAST_WIDTH));
  auto key = std::make_pair(static_cast<const void*>(&base), width);
  auto found = verbs_.find(key);
  if (found != verbs_.end()) return *found->second;
  auto made = std::make_unique<VerbBlockFormat>(base);
  made->width = width;
  made->in = expanded(mapped.name, "in", width, true);
  made->out = expanded(mapped.name, "out", width, true);
  return *verbs_.emplace(key, std::move(made)).first->second;
}

void MarkdownReader::emitWords(const Mapped& mapped, const TextBlockFormat* inner,
                               uint64_t line) {
  if (inner == nullptr && *mapped.kind == BlockKind::VERB) {
    const VerbBlockFormat& format = verbOf(mapped);
    lines_.clear();
    std::string_view text = inline_.text();
    // A hard break ends a line of the verbatim block.
    std::size_t at = 0;
    while (true) {
      std::size_t cut = text.find(" \\line", at);
      std::size_t end = cut == std::string_view::npos ? text.size() : cut;
      gatherVerbLine(lines_, format, text.substr(at, end - at));
      if (cut == std::string_view::npos) break;
      at = std::min(text.size(), cut + 7);
    }
    BlockRecord made = record(BlockKind::VERB, line);
    made.verb = &format;
    made.lines = lines_;
    sink_.block(made);
  } else {
    BlockRecord made = record(BlockKind::TEXT, line);
    made.text = inner != nullptr ? inner : &textOf(mapped);
    made.words = inline_.words();
    sink_.block(made);
  }
  for (ContainerMargin& margin : margins_) margin.first = margin.rest;
  emitNotes();
}

void MarkdownReader::emitNotes() {
  if (inline_.notes().empty()) return;
  std::string text;
  std::size_t number = inline_.firstNote();
  for (const std::string& url : inline_.notes()) {
    text.append("[").append(std::to_string(number++)).append("] ").append(url);
    text.push_back('\n');
  }
  inline_.takeNotes();
  writeLines(text);
}

void MarkdownReader::writeLines(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::string out;
  std::size_t at = 0;
  while (true) {
    std::size_t end = text.find('\n', at);
    std::string_view line =
        text.substr(at, end == std::string_view::npos ? end : end - at);
    std::size_t start = out.size();
    for (ContainerMargin& margin : margins_) {
      out.append(margin.first);
      margin.first = margin.rest;
    }
    out.append(line);
    while (out.size() > start && (out.back() == ' ' || out.back() == '\t'))
      out.pop_back();
    out.push_back('\n');
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  sink_.write(out);
}

void MarkdownReader::pushMargin(std::string first, std::string rest) {
  int32_t width = static_cast<int32_t>(
      std::max(displayWidth(first, rule_), displayWidth(rest, rule_)));
  margins_.push_back({std::move(first), std::move(rest)});
  marginWidths_.push_back(width);
  marginWidth_ += width;
}

// Frees the inline nodes under `block` (they are rendered) when they hold
// a large text; the walk goes on from the block itself.
void MarkdownReader::releaseLarge(cmark_node* block) {
  if (inline_.text().size() < LARGE_INLINES) return;
  while (cmark_node* child = cmark_node_first_child(block)) cmark_node_free(child);
}

void MarkdownReader::paragraph(cmark_node* node, uint64_t line) {
  std::string task = beforeBlock(true);
  const TextBlockFormat* inner = nullptr;
  const Mapped* mapped = nullptr;
  if (!frames_.empty() && frames_.back().inner != nullptr) {
    inner = frames_.back().inner;
  } else {
    mapped = use(MarkdownElement::PARAGRAPH, line);
    if (mapped == nullptr) return;
  }
  inline_.clear();
  if (!task.empty()) inline_.append(task + " ");
  inline_.render(node);
  releaseLarge(node);
  static const Mapped none;
  emitWords(mapped != nullptr ? *mapped : none, inner, line);
}

void MarkdownReader::heading(cmark_node* node, uint64_t line) {
  beforeBlock(false);
  Mapped* mapped = use(headingElement(cmark_node_get_heading_level(node)), line);
  if (mapped == nullptr) return;
  inline_.clear();
  inline_.render(node);
  releaseLarge(node);
  emitWords(*mapped, nullptr, line);
}

void MarkdownReader::code(cmark_node* node, uint64_t line) {
  beforeBlock(false);
  Mapped* mapped = use(MarkdownElement::CODE, line);
  if (mapped == nullptr) return;
  std::string_view text = literalOf(node);
  if (*mapped->kind != BlockKind::VERB) {
    inline_.clear();
    inline_.append(text);
    emitWords(*mapped, nullptr, line);
    return;
  }
  const VerbBlockFormat& format = verbOf(*mapped);
  lines_.clear();
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::size_t at = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n', at);
    gatherVerbLine(lines_, format,
                   text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  BlockRecord made = record(BlockKind::VERB, line);
  made.verb = &format;
  made.lines = lines_;
  sink_.block(made);
  for (ContainerMargin& margin : margins_) margin.first = margin.rest;
}

void MarkdownReader::thematicBreak(uint64_t line) {
  beforeBlock(false);
  if (blockNameOf(style_, MarkdownElement::RULE).empty()) {
    writeLines("");
    return;
  }
  Mapped* mapped = use(MarkdownElement::RULE, line);
  if (mapped == nullptr) return;
  inline_.clear();
  emitWords(*mapped, nullptr, line);
}

void MarkdownReader::table(cmark_node* node, uint64_t line) {
  beforeBlock(false);
  Mapped* mapped = use(MarkdownElement::TABLE, line);
  if (mapped == nullptr) return;
  std::string left;
  int64_t width = 0;
  if (*mapped->kind == BlockKind::VERB) {
    const VerbBlockFormat& format = verbOf(*mapped);
    left = format.left;
    width = int64_t{format.width} -
            static_cast<int64_t>(displayWidth(format.left, rule_)) -
            static_cast<int64_t>(displayWidth(format.right, rule_));
  } else {
    const TextBlockFormat& format = textOf(*mapped);
    left = format.left;
    width = int64_t{format.width} -
            static_cast<int64_t>(displayWidth(format.left, rule_)) -
            static_cast<int64_t>(displayWidth(format.right, rule_));
  }
  MarkdownTable model;
  uint16_t columns = cmark_gfm_extensions_get_table_columns(node);
  const uint8_t* aligns = cmark_gfm_extensions_get_table_alignments(node);
  for (uint16_t c = 0; c < columns; ++c) {
    uint8_t a = aligns != nullptr ? aligns[c] : 0;
    model.align.push_back(a == 'r'   ? CellAlign::RIGHT
                          : a == 'c' ? CellAlign::CENTER
                                     : CellAlign::LEFT);
  }
  inline_.hardBreaks = false;
  for (cmark_node* row = cmark_node_first_child(node); row != nullptr;
       row = cmark_node_next(row)) {
    auto& cells = model.rows.emplace_back();
    for (cmark_node* cell = cmark_node_first_child(row); cell != nullptr;
         cell = cmark_node_next(cell)) {
      inline_.clear();
      inline_.render(cell);
      cells.emplace_back(inline_.text());
    }
  }
  inline_.hardBreaks = true;
  TableLines laid = layOutTable(
      model, static_cast<std::size_t>(std::max<int64_t>(width - marginWidth_, 1)), rule_);
  if (!laid.fits) {
    sink_.report(
        warningAt(line, tableTooWide(line, laid.width + displayWidth(left, rule_))));
  }
  std::string text;
  std::string_view lines = laid.lines;
  while (!lines.empty()) {
    std::size_t end = lines.find('\n');
    text.append(left).append(lines.substr(0, end + 1));
    lines.remove_prefix(end + 1);
  }
  writeLines(text);
  emitNotes();
}

// A quote's or a list's block around what it holds: its in lines now, its
// out lines kept for its end (both only when `framed`), its left margins
// (or an ordered list's numbers, `count` of them) before every line inside
// while they leave room, and the settings of its paragraphs.
void MarkdownReader::containerBlock(Frame& frame, const Mapped& mapped, int64_t count,
                                    bool framed) {
  const std::vector<std::string>* in = nullptr;
  int32_t blockWidth = 0;
  const TextBlockFormat* base = nullptr;
  if (*mapped.kind == BlockKind::VERB) {
    const VerbBlockFormat& format = verbOf(mapped);
    frame.first = frame.rest = format.left;
    in = &format.in;
    frame.out = format.out;
    blockWidth = format.width;
  } else {
    base = &baseOf(mapped);
    const TextBlockFormat& format = narrowed(*base, mapped.name, 0, false);
    frame.first = format.leftin.empty() ? format.left : format.leftin[0];
    frame.rest = format.left;
    in = &format.in;
    frame.out = format.out;
    blockWidth = format.width;
  }
  int32_t width = static_cast<int32_t>(
      std::max(displayWidth(frame.first, rule_), displayWidth(frame.rest, rule_)));
  if (frame.ordered) {
    // The blanks before the bullet, then the numbers, as wide as the widest.
    std::size_t blanks = 0;
    while (blanks < frame.first.size() && frame.first[blanks] == ' ') ++blanks;
    frame.first.resize(blanks);
    std::size_t widest =
        std::to_string(frame.number + std::max<int64_t>(count, 1) - 1).size();
    frame.hang = blanks + widest + 2;
    frame.rest.assign(frame.hang, ' ');
    width = static_cast<int32_t>(frame.hang);
  }
  if (!framed) frame.out.clear();
  for (const std::string& line : *in) {
    if (framed && !line.empty()) writeLines(line);
  }
  frame.margin = blockWidth - marginWidth_ - width >= LEAST_INNER;
  if (base != nullptr)
    frame.inner = &narrowed(*base, mapped.name, frame.margin ? width : 0, true);
}

void MarkdownReader::beginQuote(uint64_t line) {
  beforeBlock(false);
  Mapped* mapped = use(MarkdownElement::QUOTE, line);
  Frame frame;
  frame.type = Frame::Type::QUOTE;
  frame.separated = true;
  if (mapped != nullptr) {
    containerBlock(frame, *mapped, 0, true);
    if (frame.margin) pushMargin(frame.first, frame.rest);
  }
  frames_.push_back(std::move(frame));
}

void MarkdownReader::beginList(cmark_node* node, uint64_t line) {
  bool nested = !frames_.empty() && frames_.back().type == Frame::Type::ITEM;
  beforeBlock(false);
  Mapped* mapped = use(MarkdownElement::LIST, line);
  Frame frame;
  frame.type = Frame::Type::LIST;
  frame.ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
  frame.tight = cmark_node_get_list_tight(node) != 0;
  frame.number = cmark_node_get_list_start(node);
  if (mapped != nullptr) {
    int64_t count = 0;
    if (frame.ordered) {
      for (cmark_node* item = cmark_node_first_child(node); item != nullptr;
           item = cmark_node_next(item)) {
        ++count;
      }
    }
    // A list inside an item is part of the list around it: no in or out
    // lines of its own.
    containerBlock(frame, *mapped, count, !nested);
  }
  frames_.push_back(std::move(frame));
}

void MarkdownReader::beginItem(cmark_node* node) {
  Frame item;
  item.type = Frame::Type::ITEM;
  if (!frames_.empty() && frames_.back().type == Frame::Type::LIST) {
    Frame& list = frames_.back();
    if (list.items++ > 0 && !list.tight) writeLines("");
    item.separated = !list.tight;
    item.inner = list.inner;
    item.margin = list.margin;
    if (list.margin) {
      std::string first = list.first;
      if (list.ordered) {
        first.append(std::to_string(list.number++)).push_back('.');
        first.resize(std::max(first.size(), list.hang), ' ');
      }
      pushMargin(std::move(first), list.rest);
    }
  }
  if (typeIs(node, "tasklist")) {
    item.task = cmark_gfm_extensions_get_tasklist_item_checked(node) ? "[x]" : "[ ]";
  }
  frames_.push_back(std::move(item));
}

void MarkdownReader::end() {
  if (frames_.empty()) return;
  Frame frame = std::move(frames_.back());
  frames_.pop_back();
  // An item with nothing in it is its bullet (or its task box) alone.
  if (frame.type == Frame::Type::ITEM && frame.blocks == 0) writeLines(frame.task);
  if (frame.type != Frame::Type::LIST && frame.margin) {
    margins_.pop_back();
    marginWidth_ -= marginWidths_.back();
    marginWidths_.pop_back();
  }
  for (const std::string& out : frame.out) {
    if (!out.empty()) writeLines(out);
  }
}

}  // namespace

std::string markdownStyle(const ConfigStore& store) {
  std::string style = store.top().getString("markdown");
  return style.empty() ? "DEFAULT" : style;
}

bool readMarkdownBlocks(const ConfigStore& store, std::string_view styleName,
                        BlockSink& sink, std::string_view markdown,
                        std::string_view outputName, const ReadOptions& options,
                        bool progress) {
  if (progress) sink.progress("Loading style " + std::string(styleName) + "\n");
  std::string tab = store.top().enter(styleName).getString("tab");
  if (tab.empty()) {
    sink.report(errorAt(0, styleNotFound(styleName)));
    return false;
  }
  if (progress && !outputName.empty())
    sink.progress("Output file : " + std::string(outputName) + "\n");
  // The records handed to the sink refer to the reader's settings (its
  // styles and the formats it narrows for containers): every block still
  // queued is laid out while the reader is there, whatever ends the reading.
  MarkdownReader reader(store, styleName, sink, std::move(tab), options, progress);
  bool ok = true;
  try {
    // The next piece is parsed on a thread of its own while one is read,
    // unless no thread is to be used.
    ParsedPieces pieces(markdownPieces(markdown, PIECE_SIZE),
                        options.planners > 0 && options.checked == nullptr);
    while (ok && pieces.more()) ok = reader.piece(pieces);
  } catch (...) {
    // What the blocks read so far print comes before what ends the run.
    try {
      sink.flush();
    } catch (...) {
    }
    throw;
  }
  sink.flush();
  return ok;
}

MarkdownResult readMarkdown(const ConfigStore& store, std::string_view styleName,
                            LayoutState& layout, Console& console,
                            std::string_view markdown, std::string_view outputName,
                            const ReadOptions& options, bool progress) {
  MarkdownResult result;
  result.text.reserve(markdown.size() + markdown.size() / 2);
  std::optional<BlockSink> made;
  if (options.checked != nullptr) {
    made.emplace(result.text, layout, *options.checked);
  } else {
    made.emplace(result.text, layout, console, options.planners);
  }
  result.ok = readMarkdownBlocks(store, styleName, made.value(), markdown, outputName,
                                 options, progress);
  if (!result.ok) result.text.clear();
  return result;
}

}  // namespace orvex
