// A Markdown table (GitHub's form) as lines of text: its columns aligned
// within a width, as wide as their widest cell (in display columns) and two
// blanks apart, a rule of dashes under the header row. When the table is
// wider than the width its cells are wrapped within narrower columns (a
// column keeps at least the width of its longest word); when even that is
// too wide, the table keeps its natural widths.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/display_width.h"

namespace orvex {

enum class CellAlign { LEFT, CENTER, RIGHT };

struct MarkdownTable {
  std::vector<CellAlign> align;                // one a column
  std::vector<std::vector<std::string>> rows;  // the header row first; words
                                               // one space apart
};

struct TableLines {
  std::string lines;  // each line ended by a line feed, no trailing blanks
  std::size_t width;  // the widest line's columns
  bool fits;          // within the width asked for
};

// The lines of `table` within `width` columns, widths counted by `rule`.
// A row with fewer cells than the table has columns gets empty ones.
TableLines layOutTable(const MarkdownTable& table, std::size_t width, WidthRule rule);

}  // namespace orvex
