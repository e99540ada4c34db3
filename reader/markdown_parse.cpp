#include "reader/markdown_parse.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <utility>

namespace orvex {

namespace {

// Parses this many pieces ahead at most: their trees are what memory holds
// beside the one being read.
constexpr std::size_t PARSED_AHEAD = 2;

}  // namespace

MarkdownParse::MarkdownParse(std::string_view text) {
  parser_ = cmark_parser_new(CMARK_OPT_DEFAULT);
  for (const char* name : {"table", "strikethrough", "autolink", "tasklist"}) {
    cmark_syntax_extension* extension = cmark_find_syntax_extension(name);
    if (extension != nullptr) cmark_parser_attach_syntax_extension(parser_, extension);
  }
  cmark_parser_feed(parser_, text.data(), text.size());
  document_ = cmark_parser_finish(parser_);
}

MarkdownParse::~MarkdownParse() {
  cmark_node_free(document_);
  cmark_parser_free(parser_);
}

ParsedPieces::ParsedPieces(std::vector<MarkdownPiece> pieces, bool ahead)
    : pieces_(std::move(pieces)) {
  // The extensions' registry is filled once, before any thread reads it.
  cmark_gfm_core_extensions_ensure_registered();
  if (ahead && pieces_.size() > 1) thread_ = std::thread([this] { parseAhead(); });
}

ParsedPieces::~ParsedPieces() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ParsedPieces::parseAhead() {
  std::size_t piece = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] {
      return stop_ || !done_.empty() ||
             (piece < pieces_.size() && ready_.size() < PARSED_AHEAD && !failed_);
    });
    if (stop_) return;
    std::vector<std::unique_ptr<MarkdownParse>> done = std::move(done_);
    done_.clear();
    bool parse = done.empty() && piece < pieces_.size() && ready_.size() < PARSED_AHEAD;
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
      ready_.push_back(std::move(made));
    }
    changed_.notify_all();
  }
}

const MarkdownParse& ParsedPieces::take() {
  if (!thread_.joinable()) {
    current_.reset();
    current_ = std::make_unique<MarkdownParse>(pieces_[next_++].text);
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
  return *current_;
}

}  // namespace orvex
