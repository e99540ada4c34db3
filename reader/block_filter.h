// Typesetting text that is not a document: every run of lines that are not
// empty is one block of a given style and block name, laid out as a
// document would lay that block out, and the empty lines between the runs
// are kept. This is how an editor reformats a paragraph through the
// program, so the filter reads its own output back unchanged: it takes off
// the block's in and out lines (reader/frame_lines.h), a quote or comment
// prefix every line of the block has (reader/line_prefix.h), and the
// block's margin texts (reader/filter_body.h), and writes the prefix again
// before every line it gives.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

#include "config/store.h"
#include "layout/layout_state.h"
#include "reader/block_styles.h"
#include "toolkit/console.h"

namespace orvex {

// What the command line sets for a filter run.
struct FilterOptions {
  // The width every block is laid out to instead of its own; 0 for its own.
  int32_t width = 0;
};

// Reads `in` line by line and writes each block to `out` as soon as its
// run of lines ends (a few lines later when the block's out lines are to
// be recognised). A block is a run of non-empty lines with the same
// prefix: its in lines (with one empty line for each in line of blanks
// only before them), its body, and its out lines (likewise, the empty
// lines after them), as the style writes them at any width, are taken
// off, then the prefix, then on each line the margin texts the style puts
// there. Text blocks are filled to the block's width (`filter.width` when
// not 0) less the prefix's columns, a left or justified one whose first
// line is indented differently from its second keeping both indents; list
// blocks take each line as an item, a line that starts with the running
// left margin continuing the one before; verbatim blocks copy the lines
// (a run ends a verbatim block, no escape command is needed). Every line
// written has the block's prefix before it and no trailing blanks; an
// empty line, or one with a prefix alone, is written as such (its prefix
// as the filter writes prefixes). The first and last lines of a C comment
// ("/*", "*/") are copied without their trailing blanks. The justification
// side carries on from block to block in `layout`. Messages go to
// `messages`. When the style has no tab text it prints "ERROR: style <S>
// could not be found in format.ini. ...", and when the block's type is
// none of text, list and verb "ERROR: <B> is not a valid format...",
// writes nothing and returns false; otherwise returns true. `options`
// tell where hyphenation dictionaries are looked for.
bool filterBlocks(const ConfigStore& store, std::string_view styleName,
                  std::string_view blockName, std::istream& in, std::ostream& out,
                  LayoutState& layout, Console& messages,
                  const FilterOptions& filter = {}, const ReadOptions& options = {});

}  // namespace orvex
