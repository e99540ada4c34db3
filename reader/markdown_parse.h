// Parsing a Markdown text with cmark-gfm and its GitHub extensions (tables,
// strikethrough, autolinks, task lists), a piece at a time
// (reader/markdown_chunks.h), the pieces after the one being read parsed
// meanwhile on a thread of their own.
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
#include <string_view>
#include <thread>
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

// The parses of pieces in order, each piece parsed once: with `ahead`, up
// to two pieces ahead of the one handed out are parsed meanwhile on another
// thread; without, each is parsed when asked for, on the caller's.
class ParsedPieces {
 public:
  ParsedPieces(std::vector<MarkdownPiece> pieces, bool ahead);
  // Stops the thread after the parse it is in.
  ~ParsedPieces();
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
  void parseAhead();

  std::vector<MarkdownPiece> pieces_;
  std::size_t next_ = 0;                    // the piece take() gives next
  std::unique_ptr<MarkdownParse> current_;  // the one handed out last

  // Shared with the thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<MarkdownParse>> ready_;  // parsed, in order
  std::vector<std::unique_ptr<MarkdownParse>> done_;  // to free
  std::exception_ptr failed_;
  bool stop_ = false;
  std::thread thread_;  // last: it starts once the rest is there
};

}  // namespace orvex
