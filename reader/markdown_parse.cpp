#include "reader/markdown_parse.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <cstring>
#include <utility>

namespace orvex {

namespace {

// Parses this many pieces ahead at most: their trees are what memory holds
// beside the one being read (pieces are small), and enough of them smooth
// out pieces that take longer to parse than to read.
constexpr std::size_t PARSED_AHEAD = 8;

// Whether the autolink extension may find an address in `text`: one
// starting "www.", one with "://", or an e-mail address, which has an "@".
// Without any, all it does is cut text at every "w" and ":" into pieces
// the parser joins again, which is work for nothing: it is left out.
bool mayHoldAddresses(std::string_view text) {
  return text.find('@') != std::string_view::npos ||
         text.find("://") != std::string_view::npos ||
         text.find("www.") != std::string_view::npos;
}

bool isTable(cmark_node* node) {
  return std::strcmp(cmark_node_get_type_string(node), "table") == 0;
}

void renderCells(cmark_node* table, InlineText& text,
                 std::vector<RenderedInline>& rendered) {
  text.hardBreaks = false;
  for (cmark_node* row = cmark_node_first_child(table); row != nullptr;
       row = cmark_node_next(row)) {
    for (cmark_node* cell = cmark_node_first_child(row); cell != nullptr;
         cell = cmark_node_next(cell)) {
      text.render(cell);
      rendered.push_back(text.take(cell));
    }
  }
  text.hardBreaks = true;
}

}  // namespace

MarkdownParse::MarkdownParse(std::string_view text) {
  // The parser and the tree live in the arena and go with it: neither is
  // freed node by node.
  ParseArena::Use use(arena_);
  cmark_parser* parser =
      cmark_parser_new_with_mem(CMARK_OPT_DEFAULT, ParseArena::allocator());
  bool addresses = mayHoldAddresses(text);
  for (const char* name : {"table", "strikethrough", "autolink", "tasklist"}) {
    if (!addresses && std::strcmp(name, "autolink") == 0) continue;
    cmark_syntax_extension* extension = cmark_find_syntax_extension(name);
    if (extension != nullptr) cmark_parser_attach_syntax_extension(parser, extension);
  }
  cmark_parser_feed(parser, text.data(), text.size());
  document_ = cmark_parser_finish(parser);
}

// The blocks the reader walks to that are no container, but code, HTML and
// thematic breaks, in its order.
void MarkdownParse::render() {
  ParseArena::Use use(arena_);
  InlineText text;
  cmark_iter* iter = cmark_iter_new(document_);
  cmark_event_type event;
  while ((event = cmark_iter_next(iter)) != CMARK_EVENT_DONE) {
    cmark_node* node = cmark_iter_get_node(iter);
    if (event != CMARK_EVENT_ENTER) continue;
    switch (cmark_node_get_type(node)) {
      case CMARK_NODE_DOCUMENT:
      case CMARK_NODE_BLOCK_QUOTE:
      case CMARK_NODE_LIST:
      case CMARK_NODE_ITEM: continue;
      case CMARK_NODE_CODE_BLOCK:
      case CMARK_NODE_HTML_BLOCK:
      case CMARK_NODE_THEMATIC_BREAK: break;
      default:
        if (isTable(node)) {
          renderCells(node, text, rendered_);
        } else {
          text.render(node);
          rendered_.push_back(text.take(node));
        }
        break;
    }
    cmark_iter_reset(iter, node, CMARK_EVENT_EXIT);
  }
  cmark_iter_free(iter);
}

bool MarkdownParse::takeRendered(cmark_node* block, InlineText& into) {
  for (std::size_t at = taken_; at < rendered_.size(); ++at) {
    if (rendered_[at].node != block) continue;
    into.appendRendered(std::move(rendered_[at]));
    taken_ = at + 1;
    return true;
  }
  return false;
}

ParsedPieces::ParsedPieces(std::vector<MarkdownPiece> pieces, bool ahead, bool render)
    : pieces_(std::move(pieces)), render_(render) {
  // The extensions' registry is filled once, before any thread reads it.
  cmark_gfm_core_extensions_ensure_registered();
  if (!ahead || pieces_.size() <= 1) return;
  thread_ = std::thread([this] { parseAhead(); });
  if (render_) renderer_ = std::thread([this] { renderAhead(); });
}

ParsedPieces::~ParsedPieces() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
  if (renderer_.joinable()) renderer_.join();
}

void ParsedPieces::parseAhead() {
  std::size_t piece = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] {
      return stop_ || !done_.empty() ||
             (piece < pieces_.size() && parsed_.size() + ready_.size() < PARSED_AHEAD &&
              !failed_);
    });
    if (stop_) return;
    std::vector<std::unique_ptr<MarkdownParse>> done = std::move(done_);
    done_.clear();
    bool parse = done.empty() && piece < pieces_.size() &&
                 parsed_.size() + ready_.size() < PARSED_AHEAD;
    lock.unlock();
    done.clear();
    std::unique_ptr<MarkdownParse> made;
    std::exception_ptr failed;
    if (parse) {
      try {
        made = std::make_unique<MarkdownParse>(pieces_[piece].text);
      } catch (...) {
        failed = std::current_exception();
      }
    }
    lock.lock();
    if (!parse) continue;
    ++piece;
    if (failed) {
      failed_ = failed;
    } else {
      (render_ ? parsed_ : ready_).push_back(std::move(made));
    }
    changed_.notify_all();
  }
}

void ParsedPieces::renderAhead() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stop_ || !parsed_.empty(); });
    if (stop_) return;
    std::unique_ptr<MarkdownParse> parse = std::move(parsed_.front());
    parsed_.pop_front();
    lock.unlock();
    // Rendering reads the tree beside the next parse and touches none of
    // the parser's globals; a literal asked for is kept by its node as a
    // copy, freed with the tree on the parsing thread.
    try {
      parse->render();
    } catch (...) {
      // What was rendered is used; the rest is rendered by the reader.
    }
    lock.lock();
    ready_.push_back(std::move(parse));
    changed_.notify_all();
  }
}

MarkdownParse& ParsedPieces::take() {
  reading_.reset();
  if (!thread_.joinable()) {
    current_.reset();
    current_ = std::make_unique<MarkdownParse>(pieces_[next_++].text);
    reading_.emplace(current_->arena());
    return *current_;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  if (current_) done_.push_back(std::move(current_));
  changed_.notify_all();
  changed_.wait(lock, [this] { return !ready_.empty() || failed_; });
  if (ready_.empty()) std::rethrow_exception(failed_);
  current_ = std::move(ready_.front());
  ready_.pop_front();
  ++next_;
  reading_.emplace(current_->arena());
  return *current_;
}

}  // namespace orvex
