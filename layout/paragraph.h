// Paragraph layout: the words of a text block filled greedily into lines of
// the operating width, broken at soft hyphens when that lets a line take
// more, ended early at "\line", placed by the block's alignment and framed by
// margin texts, with the block's in lines before and out lines after.
//
// Widths count bytes. A whole block is one paragraph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/words.h"
#include "reader/block_format.h"
#include "toolkit/console.h"

namespace orvex {

// How a line of a body ended; it decides the alignment of a justified
// block's line.
enum class LineEnd { full, forced, last };

// Working memory of the layout, kept from block to block so that laying out
// a block allocates nothing once a run has warmed up. Holds nothing between
// blocks that matters.
struct LayoutScratch {
  WordScratch words;
  std::vector<char> line;         // the text of the line being filled, with
                                  // room to spare
  std::vector<std::size_t> gaps;  // where its spaces are
  std::vector<std::string> held;  // placed lines waiting for their margins
  std::vector<char> body;         // lines not yet added to the output
  std::vector<char> joined;       // the block's words joined by single spaces
  std::vector<std::size_t> slashes;  // where its backslashes are
  std::vector<uint64_t> spaces;      // where a stretch of it has spaces
  std::vector<std::string> messages;
};

// The values the layout carries from block to block over one run.
struct LayoutState {
  // Stands in for the word "\tab"; the selected style's tab text.
  std::string styleTab = "    ";
  // The end from which the next justified line gets its extra spaces; every
  // justified line that is widened inverts it.
  bool justifyFromRight = false;
  LayoutScratch scratch;
};

// `width` less the longest of left, leftin and leftout, less the longest of
// right, rightin and rightout. May be 0 or negative.
int64_t operatingWidth(const TextBlockFormat& format);

// The left margin of line `i` of a paragraph of `n` lines: leftin[i] for the
// first lines, then leftout for the last lines (the last element on the last
// line; not used at all when the paragraph is shorter than leftout), else left.
std::string_view leftMarginFor(const TextBlockFormat& format, std::size_t i,
                               std::size_t n);
// The same with rightin, rightout and right.
std::string_view rightMarginFor(const TextBlockFormat& format, std::size_t i,
                                std::size_t n);

// `line` placed in `width` with `fill` characters: unchanged when at least
// that long; left, right or centred (the odd fill at the right); or, for
// just, each fill character of the line widened in turn until the line is
// `width` long, the surplus going to the first gaps or, when
// `justifyFromRight` is set, to the last ones. A justified line that is
// widened inverts `justifyFromRight`; one without any fill character stays
// as it is.
std::string alignLine(std::string_view line, int64_t width, Alignment mode,
                      char fill, bool& justifyFromRight);

// The body lines of `text`, each ended by a line feed, with their margins.
// Prints "ERROR: in formatBody, non-positive operating width !" and pauses
// when the operating width is below 1; the body is then empty. Prints
// "ERROR: the word <w> is too big! ..." and pauses for each word that cannot
// fit the operating width, once for the counting of the lines and once for
// their writing; such a word is set on a line of its own, which is then
// longer than the others. Never drops a word otherwise.
std::string formatBody(const TextBlockFormat& format, std::string_view text,
                       LayoutState& state, Console& console);

// Sets `format.formattedText`: the non-empty in lines, the body of `text`,
// the non-empty out lines, each line ended by a line feed.
void formatTextBlock(TextBlockFormat& format, std::string_view text,
                     LayoutState& state, Console& console);

// Appends what formatTextBlock would put into `formattedText` to `out`.
void appendTextBlock(std::string& out, const TextBlockFormat& format,
                     std::string_view text, LayoutState& state,
                     Console& console);

// The words of a text joined by single spaces, without a blank at either
// end (scan::joinWords), and the positions of its backslashes, in order.
// scan::SLACK readable bytes follow the text.
struct JoinedWords {
  std::string_view text;
  std::span<const std::size_t> slashes;
};

// appendTextBlock for a text whose words the caller has already joined.
void appendJoinedTextBlock(std::string& out, const TextBlockFormat& format,
                           JoinedWords words, LayoutState& state, Console& console);

// Sets `format.formattedText` for a list: the non-empty in lines, each item
// laid out as a paragraph of its own, the non-empty out lines. An operating
// width below 1 is reported once for the whole list, which then has no items.
void formatListBlock(TextBlockFormat& format,
                     const std::vector<std::string>& items, LayoutState& state,
                     Console& console);

// Appends what formatListBlock would put into `formattedText` to `out`.
void appendListBlock(std::string& out, const TextBlockFormat& format,
                     const std::vector<std::string>& items, LayoutState& state,
                     Console& console);

}  // namespace orvex
