// The settings of a text block, as the layout takes them: a width, margin
// texts for the first, last and other lines, an alignment, and the in and
// out lines around the body. A plain record with no dependencies; the
// reader fills it from a style (reader/style_loader.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/display_width.h"

namespace orvex {

class HyphenPatterns;

// How a line is placed in its width.
enum class Alignment : int32_t {
  LEFT = -1,   // text at the left, fill at the right
  CENTER = 0,  // fill split between both sides, the odd one at the right
  RIGHT = 1,   // fill at the left
  JUST = 2,    // spaces widened to fill the width
};

// How a paragraph's lines are chosen: GREEDY fills each line with every word
// that still fits; OPTIMAL chooses all the paragraph's breaks together, for
// the smallest total cost of uneven lines (layout/optimal_breaker.h).
enum class Fill { GREEDY, OPTIMAL };

// Each list's element count is the size of its vector.
struct TextBlockFormat {
  int32_t width = 0;                  // total width of a body line, margins included
  std::string left;                   // left margin of the other lines
  std::string right;                  // right margin of the other lines
  std::vector<std::string> in;        // lines before the body, expanded
  std::vector<std::string> out;       // lines after the body, expanded
  std::vector<std::string> leftin;    // left margins of the first lines
  std::vector<std::string> leftout;   // left margins of the last lines
  std::vector<std::string> rightin;   // right margins of the first lines
  std::vector<std::string> rightout;  // right margins of the last lines
  Alignment align = Alignment::LEFT;
  WidthRule widthRule = WidthRule::COLUMNS;  // how every width is counted
  Fill fill = Fill::GREEDY;                  // how the lines are chosen
  // The language of `hyphenate`, as the style names it; empty for none.
  std::string hyphenateLanguage;
  // Its patterns: words are broken where they allow (layout/break_points.h);
  // null when the block is set without hyphenation.
  std::shared_ptr<const HyphenPatterns> hyphenate;
};

// "left", "center", "right" or "just".
const char* alignmentName(Alignment align);

// "greedy" or "optimal".
const char* fillName(Fill fill);

// The settings, one per line, for test assertions.
std::string toString(const TextBlockFormat& format);

}  // namespace orvex
