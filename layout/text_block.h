// Text and list blocks: a block's in lines, its body laid out paragraph by
// paragraph between its margins, and its out lines. A text block is one
// paragraph; each item of a list block is one.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/joined_words.h"
#include "layout/layout_state.h"
#include "layout/text_block_format.h"
#include "toolkit/console.h"

namespace orvex {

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
void formatTextBlock(TextBlockFormat& format, std::string_view text, LayoutState& state,
                     Console& console);

// Appends what formatTextBlock would put into `formattedText` to `out`.
void appendTextBlock(std::string& out, const TextBlockFormat& format,
                     std::string_view text, LayoutState& state, Console& console);

// appendTextBlock for a text whose words the caller has already joined.
void appendJoinedTextBlock(std::string& out, const TextBlockFormat& format,
                           JoinedWords words, LayoutState& state, Console& console);

// A text block can also be laid out in two halves, as appendJoinedTextBlock
// would lay it out: planned, which needs nothing of the run (so blocks can
// be planned on other threads, each with its own cache and scratch), then
// appended in its turn. Only a block with optimal fill and room between
// its margins is planned.
bool plansAhead(const TextBlockFormat& format);
void planTextBlock(const TextBlockFormat& format, JoinedWords words,
                   std::string_view styleTab, WordBreakCache& wordBreaks,
                   PlanningScratch& scratch, ParagraphPlan& plan);
void appendPlannedTextBlock(std::string& out, const TextBlockFormat& format,
                            const ParagraphPlan& plan, LayoutState& state,
                            Console& console);

// Sets `format.formattedText` for a list: the non-empty in lines, each item
// laid out as a paragraph of its own, the non-empty out lines. An operating
// width below 1 is reported once for the whole list, which then has no items.
void formatListBlock(TextBlockFormat& format, const std::vector<std::string>& items,
                     LayoutState& state, Console& console);

// Appends what formatListBlock would put into `formattedText` to `out`.
// Without `markup`, a backslash in an item is a character like any other.
void appendListBlock(std::string& out, const TextBlockFormat& format,
                     std::span<const std::string> items, LayoutState& state,
                     Console& console, bool markup = true);

}  // namespace orvex
