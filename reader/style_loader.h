// Reading a block's settings from its style: the block's group inside the
// selected style's group of `format.ini`, turned into the records the
// layout and the verbatim blocks take.
//
// Nothing is checked: an absent key gives the empty text, 0 or an empty
// list. Only the repeat commands of the in and out lines can print (see
// reader/repeat.h); they print to the console given.
#pragma once

#include <cstdint>
#include <string_view>

#include "config/store.h"
#include "layout/text_block_format.h"
#include "reader/verb_block.h"
#include "toolkit/console.h"

namespace orvex {

// The alignment for a keyword compared without case: "left", "right",
// "center", "just"; anything else (the empty text included) gives LEFT.
Alignment parseAlignment(std::string_view keyword);

// The fill for a keyword compared without case: "optimal" gives OPTIMAL,
// anything else (the empty text and "greedy" included) GREEDY.
Fill parseFill(std::string_view keyword);

// A stored number as a width: truncated toward zero, limited to the range of
// a 32-bit integer (not a number reads as 0).
int32_t toWidth(double number);

// How the styles of `store` count widths: in bytes when the top-level text
// `columns` is "bytes" (in any case), else in terminal columns of UTF-8 text
// ("utf-8", or no entry).
WidthRule widthRuleOf(const ConfigStore& store);

// The settings of the text (or list) block `blockName` in `style`: left,
// right, width, align, fill, hyphenate (its language only: BlockStyles finds
// the dictionary), the six list counts, then in and out (each line
// with its repeat command expanded to width as `rule` counts it), then the
// four margin lists as written, and `rule` itself. An empty name reads the top
// level's keys.
TextBlockFormat loadTextBlockFormat(const ConfigGroup& style, std::string_view blockName,
                                    WidthRule rule, Console& console);

// The settings of the verbatim block `blockName` in `style`: left, right,
// escape, tab, the in and out counts, width, then in and out expanded to
// width. Repeat commands are parsed as inside a verbatim block.
VerbBlockFormat loadVerbBlockFormat(const ConfigGroup& style, std::string_view blockName,
                                    WidthRule rule, Console& console);

}  // namespace orvex
