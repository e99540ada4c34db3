#include "reader/markdown.h"

#include <optional>

#include "reader/markdown_chunks.h"
#include "reader/markdown_reader.h"

namespace orvex {

namespace {

// Texts are parsed a piece of about this size at a time: a piece's tree
// takes many times its size, and small trees stay in the caches of the
// threads that parse, render and read them; more pieces hold no web or
// e-mail address, which their parse then looks for in vain no more
// (reader/markdown_parse.cpp). Larger pieces only save hand-offs, which
// cost far less.
constexpr std::size_t PIECE_SIZE = std::size_t{1} << 14;

}  // namespace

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
    // The next pieces are parsed on a thread of their own while one is
    // read, unless no thread is to be used or there is but one core: a
    // thread that takes turns with the reader on it costs more than it
    // saves (the trees it made meanwhile are out of the caches when read).
    // Link notes are numbered as they come: those blocks are rendered here.
    ParsedPieces pieces(
        markdownPieces(markdown, PIECE_SIZE),
        options.planners > 0 && options.cores != 1 && options.checked == nullptr,
        !reader.linkNotes());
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
