// Typesetting text that is not a document: every run of lines that are not
// empty is one block of a given style and block name, laid out as a
// document would lay that block out, and the empty lines between the runs
// are kept as they are. This is how an editor reformats a paragraph through
// the program.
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

// Reads `in` line by line and writes each run of non-empty lines (lines
// with something besides blanks), typeset as one block `blockName` of
// style `styleName`, to `out` as soon as the run ends; an empty line is
// written as it is. Text blocks are filled, list blocks take each line as
// an item, verbatim blocks copy the lines (a run ends a verbatim block, no
// escape command is needed); in and out lines frame every block, and the
// justification side carries on from block to block in `layout`. Messages
// go to `messages`. When the style has no tab text it prints "ERROR: style
// <S> could not be found in format.ini. ...", and when the block's type is
// none of text, list and verb "ERROR: <B> is not a valid format...", writes
// nothing and returns false; otherwise returns true. `options` tell where
// hyphenation dictionaries are looked for.
bool filterBlocks(const ConfigStore& store, std::string_view styleName,
                  std::string_view blockName, std::istream& in, std::ostream& out,
                  LayoutState& layout, Console& messages,
                  const FilterOptions& filter = {}, const ReadOptions& options = {});

}  // namespace orvex
