// The Markdown reader's state and steps, shared by the files that hold
// them: markdown.cpp walks the tree and maps elements to blocks,
// markdown_elements.cpp sets the leaf blocks (paragraphs, headings, code,
// tables), markdown_containers.cpp the quotes and lists around them,
// markdown_settings.cpp the block settings narrowed for containers. Only
// reader/markdown.cpp uses it; see reader/markdown.h for what it does.
#pragma once

#include <cmark-gfm.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/store.h"
#include "reader/block_record.h"
#include "reader/block_sink.h"
#include "reader/block_styles.h"
#include "reader/markdown_blocks.h"
#include "reader/markdown_inline.h"
#include "reader/markdown_parse.h"
#include "reader/style_loader.h"
#include "toolkit/console.h"

namespace orvex {

// A quote's or a list's margin is put before what it holds only while that
// leaves it this many columns; deeper ones are set without their own.
inline constexpr int32_t LEAST_INNER = 8;
// The fewest columns a block in containers is narrowed to (its own width
// when less).
inline constexpr int32_t LEAST_WIDTH = 8;
// A block's inline text is freed before it is laid out once it is this
// large: the tree would hold it again meanwhile.
inline constexpr std::size_t LARGE_INLINES = std::size_t{1} << 20;

// Whether the node's type is called `name` ("table", "tasklist", ...).
inline bool typeIs(cmark_node* node, const char* name) {
  return std::strcmp(cmark_node_get_type_string(node), name) == 0;
}

// The node's literal text; empty when it has none.
inline std::string_view literalOf(cmark_node* node) {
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

// Reads the pieces of one Markdown text into block records for `sink`, set
// with one style of the store; the records refer to its settings, so it
// outlives every block it hands over.
class MarkdownReader {
 public:
  // Sets with style `styleName` (its tab text `tab`); prints the progress
  // lines when `progress`.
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

  // Whether links become numbered notes (rendered here, in turn).
  bool linkNotes() const { return inline_.linkNotes; }
  // Reads the next piece; false once a block is missing and so is `body`.
  bool piece(ParsedPieces& pieces) {
    offset_ = pieces.firstLine() - 1;
    parse_ = &pieces.take();
    walk(parse_->document());
    return !failed_;
  }

  // The tree in document order, containers entered and left (markdown.cpp).
  void walk(cmark_node* document);
  // A block that holds no others.
  void leaf(cmark_node* node);
  // The element's block, once looked up, with its messages (resolve), and
  // announced with "Loading format block" (use); use() is null when there
  // is none to set it with.
  Mapped* use(MarkdownElement element, uint64_t line);
  Mapped& resolve(MarkdownElement element, uint64_t line);
  // A record of the block at `line`, in the containers open now.
  BlockRecord record(BlockKind kind, uint64_t line) const;

  // The leaf blocks (markdown_elements.cpp), each at its source line.
  void renderInline(cmark_node* block);
  void releaseLarge(cmark_node* block);
  void paragraph(cmark_node* node, uint64_t line);
  void heading(cmark_node* node, uint64_t line);
  void code(cmark_node* node, uint64_t line);
  void thematicBreak(uint64_t line);
  void table(cmark_node* node, uint64_t line);
  // The containers (markdown_containers.cpp): before each block inside one,
  // what separates it from the one before (and an item's task box: the
  // text a paragraph starts with); a quote or a list begun, an item, and
  // the end of the innermost.
  std::string beforeBlock(bool paragraph);
  void beginQuote(uint64_t line);
  void beginList(cmark_node* node, uint64_t line);
  void beginItem(cmark_node* node);
  void end();

  // The inline text as a block of `mapped` (or with the settings of the
  // container it is in, `inner`); the link notes after a block; lines
  // written as they are, the containers' margins before each.
  void emitWords(const Mapped& mapped, const TextBlockFormat* inner, uint64_t line);
  void emitNotes();
  void writeLines(std::string_view text);
  void pushMargin(std::string first, std::string rest);
  void containerBlock(Frame& frame, const Mapped& mapped, int64_t count, bool framed);

  // Block settings (markdown_settings.cpp): as loaded (baseOf), narrowed by
  // the containers' margins (textOf, verbOf, narrowed), and a block's in or
  // out lines drawn again to a width (expanded). Each kept for the run.

  const TextBlockFormat& baseOf(const Mapped& mapped);
  const TextBlockFormat& textOf(const Mapped& mapped) {
    return narrowed(baseOf(mapped), mapped.name, 0, false);
  }
  const VerbBlockFormat& verbOf(const Mapped& mapped);
  const TextBlockFormat& narrowed(const TextBlockFormat& base, const std::string& name,
                                  int32_t less, bool inner);
  std::vector<std::string> expanded(const std::string& name, std::string_view key,
                                    int32_t width, bool verb);

  BlockSink& sink_;
  bool progress_;
  WidthRule rule_;
  ConfigGroup style_;
  std::string styleName_;
  std::string tab_;
  BlockStyles styles_;
  InlineText inline_;
  MarkdownParse* parse_ = nullptr;  // of the piece being read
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

}  // namespace orvex
