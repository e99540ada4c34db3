// The Markdown reader: CommonMark with GitHub's tables, strikethrough,
// autolinks and task lists, parsed by cmark-gfm, turned into the block
// records of a style (reader/block_record.h) for the sink, as the document
// reader turns markup into them. The Markdown text is never read as markup:
// a backslash or a brace is a character like any other.
//
// Elements go to blocks as reader/markdown_blocks.h says; a list is one
// list block (its in and out lines around the whole list, each item's
// first line after the block's first-line margin, a number for an ordered
// list, the rest after its running margin), a block quote one note block
// (its margins before every line of what it holds); what sits inside a
// list item or a quote is laid out within the item's or the quote's
// margins. Code is copied as a verbatim block copies its lines; HTML blocks
// are copied as they are; tables sit inside the table block's margins
// (reader/markdown_table.h).
#pragma once

#include <string>
#include <string_view>

#include "config/store.h"
#include "layout/layout_state.h"
#include "reader/block_sink.h"
#include "reader/block_styles.h"
#include "toolkit/console.h"

namespace orvex {

// The style a Markdown file is set with: the top-level `markdown` setting,
// "DEFAULT" when it is empty.
std::string markdownStyle(const ConfigStore& store);

// Hands `markdown` to `sink`, set with style `styleName` of `store`: when
// `progress`, the progress lines "Loading style <S>", "Output file :
// <outputName>" (when outputName is not empty) and "Loading format block
// <B>" for each block; every message about the line of the Markdown text
// it concerns. Every block handed over is laid out and appended before it
// returns or throws (sink.flush()): the records refer to settings the
// reader holds only while it reads. Returns false, having written nothing
// more, when the style has no tab text ("ERROR: style <S> could not be
// found ...") or when an element's block and `body` are both missing
// (noBlockForMarkdown() for each); otherwise true. Any bytes parse; none is
// lost but NUL, which the parser makes U+FFFD. With options.planners and
// not checking, the text is parsed and its inline text rendered ahead on
// two threads of its own (reader/markdown_parse.h); the records and the
// output are the same.
bool readMarkdownBlocks(const ConfigStore& store, std::string_view styleName,
                        BlockSink& sink, std::string_view markdown,
                        std::string_view outputName, const ReadOptions& options = {},
                        bool progress = true);

// What reading a Markdown text gave: whether it was set, and the text.
struct MarkdownResult {
  bool ok = false;
  std::string text;
};

// readMarkdownBlocks() through a sink of its own onto `console`, with the
// style's tab text and the justification side from and left in `layout`.
MarkdownResult readMarkdown(const ConfigStore& store, std::string_view styleName,
                            LayoutState& layout, Console& console,
                            std::string_view markdown, std::string_view outputName,
                            const ReadOptions& options = {}, bool progress = true);

}  // namespace orvex
