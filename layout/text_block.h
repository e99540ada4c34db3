// Text and list blocks: a block's in lines, its body laid out paragraph by
// paragraph between its margins, and its out lines. A text block is one
// paragraph; each item of a list block is one.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/joined_words.h"
#include "layout/layout_scratch.h"
#include "layout/layout_state.h"
#include "layout/text_block_format.h"
#include "toolkit/console.h"

namespace orvex {

// Appends the block's lines to `out`: its non-empty in lines, the body of
// the joined `words` (each line ended by a line feed, with its margins), its
// non-empty out lines. Prints "ERROR: in formatBody, non-positive operating
// width !" and pauses when the operating width is below 1; the body is then
// empty. Prints "ERROR: the word <w> is too big! ..." and pauses for each
// word that cannot fit the operating width, once for the counting of the
// lines and once for their writing; such a word is set on a line of its
// own, which is then longer than the others. Never drops a word otherwise.
// Takes the run's values from `state`, its working memory from `scratch`.
void appendJoinedTextBlock(std::string& out, const TextBlockFormat& format,
                           JoinedWords words, LayoutState& state, LayoutScratch& scratch,
                           Console& console);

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
                            LayoutScratch& scratch, Console& console);

// Appends a list block to `out`: its non-empty in lines, each item laid out
// as a paragraph of its own, its non-empty out lines. An operating width
// below 1 is reported once for the whole list, which then has no items.
// Without `markup`, a backslash in an item is a character like any other.
void appendListBlock(std::string& out, const TextBlockFormat& format,
                     std::span<const std::string> items, LayoutState& state,
                     LayoutScratch& scratch, Console& console, bool markup = true);

}  // namespace orvex
