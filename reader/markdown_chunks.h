// Cutting a Markdown text into pieces that parse alone as they parse in the
// whole, so that a large file is parsed piece by piece and the parser's tree
// of one piece at a time is held, not that of the whole file.
//
// A piece ends after an empty line when the next line starts at the left
// edge with something that can only begin a new top-level block (a letter,
// a digit not starting an ordered list item, a heading's "#", ...) and no
// fenced code block or multi-line HTML block is open there. A text that
// holds a link reference definition (or anything that looks like one,
// "]:") is one piece: its definitions may be used anywhere.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace orvex {

struct MarkdownPiece {
  std::string_view text;  // whole lines, the last one's line end included
  std::size_t firstLine;  // the line number of its first line, from 1
};

// The pieces of `text`, in order, none shorter than `atLeast` bytes but the
// last; together they are `text`. An empty text is one empty piece.
std::vector<MarkdownPiece> markdownPieces(std::string_view text, std::size_t atLeast);

}  // namespace orvex
