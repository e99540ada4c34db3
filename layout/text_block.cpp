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
                  int64_t usable, LayoutState& state, Console& console) {
  LineSetter setter(out, format, usable, state, console);
  if (format.fill == Fill::OPTIMAL) {
    breakOptimal(words, usable, format, state, setter);
  } else {
    breakGreedy(words, usable, format, state, setter);
  }
}

JoinedWords joinInScratch(std::string_view text, LayoutState& state) {
  return joinText(text, state.scratch.joined, state.scratch.slashes);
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
  int64_t usable = operatingWidth(format);
  if (usable < 1) {
    reportOperatingWidth(console);
  } else {
    body(usable);
  }
  appendLines(out, format.out);
}

}  // namespace

std::string formatBody(const TextBlockFormat& format, std::string_view text,
                       LayoutState& state, Console& console) {
  std::string out;
  int64_t usable = operatingWidth(format);
  if (usable < 1) {
    reportOperatingWidth(console);
    return out;
  }
  layParagraph(out, format, joinInScratch(text, state), usable, state, console);
  return out;
}

void appendTextBlock(std::string& out, const TextBlockFormat& format,
                     std::string_view text, LayoutState& state, Console& console) {
  appendFramed(out, format, console, [&](int64_t usable) {
    layParagraph(out, format, joinInScratch(text, state), usable, state, console);
  });
}

void appendJoinedTextBlock(std::string& out, const TextBlockFormat& format,
                           JoinedWords words, LayoutState& state, Console& console) {
  appendFramed(out, format, console, [&](int64_t usable) {
    layParagraph(out, format, words, usable, state, console);
  });
}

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
                            Console& console) {
  appendFramed(out, format, console, [&](int64_t usable) {
    LineSetter setter(out, format, usable, state, console);
    setPlanned(plan, format, state.scratch, setter);
  });
}

void formatTextBlock(TextBlockFormat& format, std::string_view text, LayoutState& state,
                     Console& console) {
  format.formattedText.clear();
  appendTextBlock(format.formattedText, format, text, state, console);
}

void appendListBlock(std::string& out, const TextBlockFormat& format,
                     std::span<const std::string> items, LayoutState& state,
                     Console& console, bool markup) {
  appendFramed(out, format, console, [&](int64_t usable) {
    for (std::string_view item : items) {
      JoinedWords words = joinInScratch(item, state);
      if (!markup) words.slashes = {};
      layParagraph(out, format, words, usable, state, console);
    }
  });
}

void formatListBlock(TextBlockFormat& format, const std::vector<std::string>& items,
                     LayoutState& state, Console& console) {
  format.formattedText.clear();
  appendListBlock(format.formattedText, format, items, state, console);
}

}  // namespace orvex
