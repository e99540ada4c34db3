// The settings of a block, read from the block's group inside the selected
// style's group of `format.ini`.
//
// A text block (also each item of a list block) is filled and aligned to a
// width between margins; a verbatim block is copied line by line inside
// wrapper texts. The loaders check nothing and report nothing themselves: an
// absent key gives the empty text, 0 or an empty list. Only the repeat
// commands of the in and out lines can print (see reader/repeat.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/store.h"
#include "toolkit/console.h"

namespace orvex {

// How a line is placed in its width.
enum class Alignment : int32_t {
  left = -1,   // text at the left, fill at the right
  center = 0,  // fill split between both sides, the odd one at the right
  right = 1,   // fill at the left
  just = 2,    // spaces widened to fill the width
};

// Each list's element count is the size of its vector: the elements with
// consecutive indices from 0 in the block's group.
struct TextBlockFormat {
  int32_t width = 0;  // total width of a body line, margins included
  std::string left;                   // left margin of the other lines
  std::string right;                  // right margin of the other lines
  std::vector<std::string> in;        // lines before the body, expanded
  std::vector<std::string> out;       // lines after the body, expanded
  std::vector<std::string> leftin;    // left margins of the first lines
  std::vector<std::string> leftout;   // left margins of the last lines
  std::vector<std::string> rightin;   // right margins of the first lines
  std::vector<std::string> rightout;  // right margins of the last lines
  std::string formattedText;          // the finished block, set by the layout
  Alignment align = Alignment::left;
};

struct VerbBlockFormat {
  std::string left;             // put before every line of the block
  std::string right;            // put after every line of the block
  std::vector<std::string> in;  // lines before the block, expanded
  std::vector<std::string> out; // lines after the block, expanded
  std::string escape;           // the argument of the closing command
  std::string formattedText;    // the finished block
  std::string tab;              // replaces each tab character when not empty
  int32_t width = 0;            // the width of the repeat commands only
};

// The settings, one per line, for test assertions.
std::string toString(const TextBlockFormat& format);
std::string toString(const VerbBlockFormat& format);

// The alignment for a keyword compared without case: "left", "right",
// "center", "just"; anything else (the empty text included) gives left.
Alignment parseAlignment(std::string_view keyword);

// A stored number as a width: truncated toward zero, limited to the range of
// a 32-bit integer (not a number reads as 0).
int32_t toWidth(double number);

// Fills `format` from the group `blockName` inside the store's current group:
// left, right, width, align, the six list counts, then in and out (each line
// with its repeat command expanded to width), then the four margin lists as
// written. `formattedText` is left alone. The current group is the same
// before and after.
void loadTextBlockFormat(TextBlockFormat& format, std::string_view blockName,
                         ConfigStore& store, Console& console);

// Fills `format` likewise: left, right, escape, tab, the in and out counts,
// width, then in and out expanded to width. Repeat commands are parsed as
// inside a verbatim block.
void loadVerbBlockFormat(VerbBlockFormat& format, std::string_view blockName,
                         ConfigStore& store, Console& console);

}  // namespace orvex
