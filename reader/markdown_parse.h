// Parsing a Markdown text with cmark-gfm and its GitHub extensions (tables,
// strikethrough, autolinks, task lists), a piece at a time
// (reader/markdown_chunks.h), the pieces after the one being read parsed
// meanwhile on a thread of their own, and their inline text rendered on a
// second one (reader/markdown_inline.h).
//
// cmark-gfm 0.29 keeps its table of special inline characters in a global
// that every parser changes while it finishes: two parses never run at
// once, only one parse beside the walks of finished trees. That thread also
// frees each tree the reader is done with: a tree is freed where it was
// made, which keeps the allocator's memory of one thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "reader/markdown_chunks.h"
#include "reader/markdown_inline.h"
#include "reader/parse_arena.h"

struct cmark_node;

namespace orvex {

// The tree of one text, freed with it, and the inline text of its blocks
// once render() has rendered it. The tree's memory is an arena of its own
// (reader/parse_arena.h), dropped whole with it.
class MarkdownParse {
 public:
  // Parses `text` (any bytes; NUL becomes U+FFFD). The autolink extension
  // is left out of a text with nothing it could take for an address: the
  // tree is then the same without it.
  explicit MarkdownParse(std::string_view text);
  MarkdownParse(const MarkdownParse&) = delete;
  MarkdownParse& operator=(const MarkdownParse&) = delete;
  // The document node; its tree is valid as long as this object. Whatever
  // reads it (cmark allocates as it reads: a text's literal, an iterator)
  // puts arena() in use first, else what cmark allocates then is lost.
  cmark_node* document() const { return document_; }
  ParseArena& arena() { return arena_; }
  // Renders the inline text of every block the reader renders, in its
  // order: paragraphs (and any other block with inlines) and headings with
  // hard breaks, table cells without, links inline.
  void render();
  // Appends the inline text of `block` rendered by render() to `into` and
  // returns true; false when there is none (nothing was then appended).
  // Asked for in document order, each block once.
  bool takeRendered(cmark_node* block, InlineText& into);

 private:
  ParseArena arena_;  // holds the parser and the tree
  cmark_node* document_ = nullptr;
  std::vector<RenderedInline> rendered_;  // in document order
  std::size_t taken_ = 0;                 // those before it were taken
};

// The parses of pieces in order, each piece parsed once: with `ahead`, up
// to eight pieces ahead of the one handed out are parsed meanwhile on another
// thread, and with `render` too their inline text rendered on a third;
// without `ahead`, each is parsed when asked for, on the caller's, and
// nothing rendered.
class ParsedPieces {
 public:
  ParsedPieces(std::vector<MarkdownPiece> pieces, bool ahead, bool render);
  // Stops the threads after the piece each is at.
  ~ParsedPieces();
  ParsedPieces(const ParsedPieces&) = delete;
  ParsedPieces& operator=(const ParsedPieces&) = delete;

  // Whether a piece is left.
  bool more() const { return next_ < pieces_.size(); }
  // The next piece's first line (from 1); only while more().
  std::size_t firstLine() const { return pieces_[next_].firstLine; }
  // The next piece's parse, valid until the next call, its arena in use on
  // the calling thread until then; only while more(). Throws what parsing threw (no
  // memory), perhaps before handing out the pieces parsed before the one that threw.
  MarkdownParse& take();

 private:
  void parseAhead();
  void renderAhead();

  std::vector<MarkdownPiece> pieces_;
  std::size_t next_ = 0;                    // the piece take() gives next
  std::unique_ptr<MarkdownParse> current_;  // the one handed out last
  std::optional<ParseArena::Use> reading_;  // current_'s arena, on the caller's thread

  // Shared with the thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<MarkdownParse>> parsed_;  // to render, in order
  std::deque<std::unique_ptr<MarkdownParse>> ready_;   // to hand out, in order
  std::vector<std::unique_ptr<MarkdownParse>> done_;   // to free
  std::exception_ptr failed_;
  bool stop_ = false;
  bool render_ = false;
  // Last: they start once the rest is there.
  std::thread thread_;    // parses and frees
  std::thread renderer_;  // renders, with render_
};

}  // namespace orvex
