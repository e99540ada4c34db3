// Parsing a Markdown text with cmark-gfm and its GitHub extensions (tables,
// strikethrough, autolinks, task lists), a piece at a time
// (reader/markdown_chunks.h), the next piece parsed on a thread of its own
// while the reader walks the tree of the one before.
//
// cmark-gfm 0.29 keeps its table of special inline characters in a global
// that every parser changes while it finishes: two parses never run at
// once, only one parse beside the walks of finished trees.
#pragma once

#include <future>
#include <memory>
#include <string_view>
#include <vector>

#include "reader/markdown_chunks.h"

struct cmark_node;
struct cmark_parser;

namespace orvex {

// The tree of one text, freed with it.
class MarkdownParse {
 public:
  // Parses `text` (any bytes; NUL becomes U+FFFD).
  explicit MarkdownParse(std::string_view text);
  ~MarkdownParse();
  MarkdownParse(const MarkdownParse&) = delete;
  MarkdownParse& operator=(const MarkdownParse&) = delete;
  // The document node; its tree is valid as long as this object.
  cmark_node* document() const { return document_; }

 private:
  cmark_parser* parser_ = nullptr;
  cmark_node* document_ = nullptr;
};

// The parses of pieces in order, each piece parsed once: with `ahead`, the
// one after the piece handed out is parsed meanwhile on another thread,
// which frees the tree before it too (freeing a tree takes about as long as
// walking it); without, each is parsed when asked for, on the caller's.
class ParsedPieces {
 public:
  ParsedPieces(std::vector<MarkdownPiece> pieces, bool ahead);
  // Waits for a parse still running.
  ~ParsedPieces() = default;
  ParsedPieces(const ParsedPieces&) = delete;
  ParsedPieces& operator=(const ParsedPieces&) = delete;

  // Whether a piece is left.
  bool more() const { return next_ < pieces_.size(); }
  // The next piece's first line (from 1); only while more().
  std::size_t firstLine() const { return pieces_[next_].firstLine; }
  // The next piece's parse, valid until the next call; only while more().
  // Throws what parsing threw (no memory).
  const MarkdownParse& take();

 private:
  std::vector<MarkdownPiece> pieces_;
  std::size_t next_ = 0;
  bool ahead_;
  std::unique_ptr<MarkdownParse> current_;               // the one handed out last
  std::future<std::unique_ptr<MarkdownParse>> parsing_;  // of pieces_[next_]
};

}  // namespace orvex
