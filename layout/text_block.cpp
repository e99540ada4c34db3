/*
 * Frames a body with the block's in and out lines and passes each paragraph to the greedy or the
 * optimal breaker, which feeds a LineSetter bound to the output. Text blocks, planned text blocks
 * and lists all go through appendFramed, so a width below 1 is handled alike for each. The
 * planning half receives no output, run state or console; those come in only when the plan is set,
 * which is why plans must be appended in document order.
 */
#include "layout/text_block.h"

#include "layout/greedy_breaker.h"
#include "layout/line_setter.h"
#include "layout/margins.h"
#include "layout/optimal_breaker.h"

namespace orvex {

namespace {

void reportOperatingWidth(Console& console) {
  console.out << "ERROR: in formatBody, non-positive operating width !\n";
  consolePause(console);
}

// Lays out one paragraph's joined words (operating width `usable` >= 1)
// and appends its body lines to `out`.
void layParagraph(std::string& out, const TextBlockFormat& format, JoinedWords words,
                  int64_t usable, LayoutState& state, LayoutScratch& scratch,
                  Console& console) {
  LineSetter setter(out, format, usable, state, scratch.setter, console);
  if (format.fill == Fill::OPTIMAL) {
    breakOptimal(words, usable, format, state, scratch.optimal, setter);
  } else {
    breakGreedy(words, usable, format, state, scratch.greedy, setter);
  }
}

// Reuses the scratch buffers for each text, so lay out the returned words before joining the next
// one.
JoinedWords joinInScratch(std::string_view text, LayoutScratch& scratch) {
  return joinText(text, scratch.joined, scratch.slashes);
}

void appendLines(std::string& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    out.append(line);
    out.push_back('\n');
  }
}

// Appends the block's in lines, its body laid out by body(usable), and its
// out lines; a block without room between its margins is reported once and
// has no body.
template <typename Body>
void appendFramed(std::string& out, const TextBlockFormat& format, Console& console,
                  Body body) {
  appendLines(out, format.in);
  // The width is checked after the in lines are out, so with a width of 0 the output is the in
  // lines and out lines with the error printed once between them.
  int64_t usable = operatingWidth(format);
  if (usable < 1) {
    reportOperatingWidth(console);
  } else {
    body(usable);
  }
  appendLines(out, format.out);
}

}  // namespace

void appendJoinedTextBlock(std::string& out, const TextBlockFormat& format,
                           JoinedWords words, LayoutState& state, LayoutScratch& scratch,
                           Console& console) {
  appendFramed(out, format, console, [&](int64_t usable) {
    layParagraph(out, format, words, usable, state, scratch, console);
  });
}

// Call this before planTextBlock, which passes the operating width on unchecked. For a width of 0
// it returns false, leaving the error to appendFramed.
bool plansAhead(const TextBlockFormat& format) {
  return format.fill == Fill::OPTIMAL && operatingWidth(format) >= 1;
}

void planTextBlock(const TextBlockFormat& format, JoinedWords words,
                   std::string_view styleTab, WordBreakCache& wordBreaks,
                   PlanningScratch& scratch, ParagraphPlan& plan) {
  planOptimal(words, operatingWidth(format), format, styleTab, wordBreaks, scratch, plan);
}

void appendPlannedTextBlock(std::string& out, const TextBlockFormat& format,
                            const ParagraphPlan& plan, LayoutState& state,
                            LayoutScratch& scratch, Console& console) {
  // The width is computed again here, so the format must not change between planning and
  // appending, or the lines would be set to another width than they were broken for.
  appendFramed(out, format, console, [&](int64_t usable) {
    LineSetter setter(out, format, usable, state, scratch.setter, console);
    setPlanned(plan, format, scratch.optimal.setting, setter);
  });
}

void appendListBlock(std::string& out, const TextBlockFormat& format,
                     std::span<const std::string> items, LayoutState& state,
                     LayoutScratch& scratch, Console& console, bool markup) {
  appendFramed(out, format, console, [&](int64_t usable) {
    for (std::string_view item : items) {
      JoinedWords words = joinInScratch(item, scratch);
      // Dropping the positions, not the characters, is what makes backslashes plain text: the
      // words still hold them.
      if (!markup) words.slashes = {};
      layParagraph(out, format, words, usable, state, scratch, console);
    }
  });
}

}  // namespace orvex
