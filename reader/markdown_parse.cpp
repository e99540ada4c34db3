#include "reader/markdown_parse.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <utility>

namespace orvex {

namespace {

std::unique_ptr<MarkdownParse> parse(std::string_view text) {
  return std::make_unique<MarkdownParse>(text);
}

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
    : pieces_(std::move(pieces)), ahead_(ahead && pieces_.size() > 1) {
  // The extensions' registry is filled once, before any thread reads it.
  cmark_gfm_core_extensions_ensure_registered();
}

const MarkdownParse& ParsedPieces::take() {
  std::unique_ptr<MarkdownParse> made =
      parsing_.valid() ? parsing_.get() : parse(pieces_[next_].text);
  std::unique_ptr<MarkdownParse> done = std::exchange(current_, std::move(made));
  ++next_;
  if (ahead_ && more()) {
    std::string_view text = pieces_[next_].text;
    parsing_ = std::async(std::launch::async, [done = std::move(done), text]() mutable {
      done.reset();
      return parse(text);
    });
  }
  return *current_;
}

}  // namespace orvex
