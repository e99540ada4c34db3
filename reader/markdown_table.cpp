/*
 * Sets a table as text in two passes. layOutTable first measures two widths for each column, its
 * widest cell and its longest word, and keeps the natural widths when they fit or has shareOut
 * narrow them. Then it wraps each row's cells to those widths and pads the pieces side by side.
 * The pieces are views into the table's own strings, which must stay unchanged meanwhile.
 */
#include "reader/markdown_table.h"

#include <algorithm>
#include <string_view>

namespace orvex {

namespace {

constexpr std::size_t GAP = 2;  // blanks between two columns

// Gaps lie only between columns: 4 and 14 make 20. The check for no columns keeps size() - 1 from
// wrapping round.
std::size_t totalOf(const std::vector<std::size_t>& widths) {
  std::size_t total = 0;
  for (std::size_t w : widths) total += w;
  return total + (widths.empty() ? 0 : GAP * (widths.size() - 1));
}

// The cell's lines, greedily filled to `width` (a longer word alone).
std::vector<std::string_view> wrap(std::string_view cell, std::size_t width,
                                   WidthRule rule) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;  // the current line's first byte
  std::size_t end = 0;    // the end of its last word
  std::size_t used = 0;
  std::size_t at = 0;
  while (at < cell.size()) {
    std::size_t stop = cell.find(' ', at);
    if (stop == std::string_view::npos) stop = cell.size();
    std::size_t wide = displayWidth(cell.substr(at, stop - at), rule);
    // With width 0 this holds once a word is on the line, so each word comes back alone;
    // layOutTable measures the longest words that way.
    if (used > 0 && used + 1 + wide > width) {
      lines.push_back(cell.substr(start, end - start));
      start = at;
      used = 0;
    }
    used += (used > 0 ? 1 : 0) + wide;
    end = stop;
    at = stop + 1;
  }
  // An empty cell still gives one empty line.
  if (end > start || lines.empty()) lines.push_back(cell.substr(start, end - start));
  return lines;
}

void place(std::string& line, std::string_view text, std::size_t width, CellAlign align,
           WidthRule rule) {
  std::size_t wide = displayWidth(text, rule);
  std::size_t fill = width > wide ? width - wide : 0;
  // When centred, an odd blank goes to the right: a fill of 3 is 1 before and 2 after.
  std::size_t before = align == CellAlign::RIGHT    ? fill
                       : align == CellAlign::CENTER ? fill / 2
                                                    : 0;
  line.append(before, ' ');
  line.append(text);
  line.append(fill - before, ' ');
}

// Column widths between each column's longest word and its widest cell,
// the room above the longest words shared out in proportion to what each
// column would take more.
std::vector<std::size_t> shareOut(const std::vector<std::size_t>& least,
                                  const std::vector<std::size_t>& natural,
                                  std::size_t width) {
  std::vector<std::size_t> widths = least;
  // Unsigned, so `width` must be at least totalOf(least); layOutTable checks that before calling.
  std::size_t room = width - totalOf(least);
  std::size_t wanted = 0;
  for (std::size_t c = 0; c < least.size(); ++c) wanted += natural[c] - least[c];
  std::size_t given = 0;
  for (std::size_t c = 0; c < least.size() && wanted > 0; ++c) {
    // Least widths 4 and 7, natural 4 and 34, width 20: room is 7 and wanted 27, so the second
    // column gets 27 * 7 / 27 = 7 more and becomes 14.
    std::size_t more = (natural[c] - least[c]) * room / wanted;
    widths[c] += more;
    given += more;
  }
  // The divisions round down; what they leave over goes out one column each from the left, never
  // past a natural width.
  for (std::size_t c = 0; c < least.size() && given < room; ++c) {
    if (widths[c] < natural[c]) {
      ++widths[c];
      ++given;
    }
  }
  return widths;
}

}  // namespace

TableLines layOutTable(const MarkdownTable& table, std::size_t width, WidthRule rule) {
  std::size_t columns = table.align.size();
  for (const auto& row : table.rows) columns = std::max(columns, row.size());
  // Starting at 1 keeps a column of empty cells visible, with one dash under its header.
  std::vector<std::size_t> natural(columns, 1);
  std::vector<std::size_t> least(columns, 1);
  for (const auto& row : table.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      natural[c] = std::max(natural[c], displayWidth(row[c], rule));
      for (std::string_view word : wrap(row[c], 0, rule)) {
        least[c] = std::max(least[c], displayWidth(word, rule));
      }
    }
  }
  TableLines result{{}, 0, true};
  std::vector<std::size_t> widths = natural;
  if (totalOf(natural) > width) {
    if (totalOf(least) <= width) {
      widths = shareOut(least, natural, width);
    } else {
      result.fits = false;
    }
  }
  std::string line;
  auto endLine = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Measured after the trailing blanks are off, so padding at a line's end does not count.
    result.width = std::max(result.width, displayWidth(line, rule));
    result.lines.append(line).push_back('\n');
    line.clear();
  };
  std::vector<std::vector<std::string_view>> cells(columns);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    std::size_t height = 1;
    for (std::size_t c = 0; c < columns; ++c) {
      cells[c] = c < row.size() ? wrap(row[c], widths[c], rule)
                                : std::vector<std::string_view>{};
      height = std::max(height, cells[c].size());
    }
    for (std::size_t k = 0; k < height; ++k) {
      for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0) line.append(GAP, ' ');
        CellAlign align = c < table.align.size() ? table.align[c] : CellAlign::LEFT;
        // A cell with no line left is padded as empty text, which keeps the columns to its right
        // in place.
        place(line, k < cells[c].size() ? cells[c][k] : std::string_view(), widths[c],
              align, rule);
      }
      endLine();
    }
    if (r == 0) {
      for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0) line.append(GAP, ' ');
        line.append(widths[c], '-');
      }
      endLine();
    }
  }
  return result;
}

}  // namespace orvex
