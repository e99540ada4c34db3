#include "layout/text_block_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/text_block.h"
#include "tests/support/layout_run.h"
#include "tests/support/random_text.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

TextBlockFormat optimal(int32_t width, Alignment align) {
  TextBlockFormat format = plain(width, align);
  format.fill = Fill::OPTIMAL;
  return format;
}

// What goes to the queue, in order: a block of `format` with `text`, in
// style `tab`, or text printed or written between blocks.
struct Step {
  enum { BLOCK, PRINT, WRITE } kind;
  const TextBlockFormat* format;
  std::string text;
  std::string tab;
};

struct Outcome {
  std::string out;
  std::string transcript;
  int pauses;
  bool sideAfter;
};

std::vector<Step> steps(const std::vector<TextBlockFormat>& formats) {
  const char* const words[] = {"a",   "few", "words", "of",     "text", "\\tab",
                               "and", "its", "lines", "\\line", "set",  "justified"};
  RandomNumbers random{5};
  std::vector<Step> steps;
  for (int k = 0; k < 3000; ++k) {
    unsigned what = random.next(20);
    if (what == 0)
      steps.push_back({Step::PRINT, nullptr, "progress " + std::to_string(k), ""});
    if (what == 1) steps.push_back({Step::WRITE, nullptr, "\n", ""});
    std::string text;
    for (unsigned w = random.next(60); w > 0; --w) {
      text.append(random.next(200) == 0 ? std::string(40, 'w') : words[random.next(12)]);
      text.push_back(' ');
    }
    const char* tab = k < 2000 || k % 500 < 10 ? "--" : ">>";
    steps.push_back({Step::BLOCK, &formats[random.next(formats.size())], text, tab});
  }
  return steps;
}

Outcome run(const std::vector<Step>& steps, unsigned workers,
            std::size_t batchBytes = 0) {
  Outcome run;
  TestConsole console;
  LayoutState state;
  LayoutScratch scratch;
  std::vector<char> joined;
  std::vector<std::size_t> slashes;
  {
    TextBlockQueue queue(run.out, state, scratch, console.console, workers, batchBytes);
    for (const Step& step : steps) {
      switch (step.kind) {
        case Step::BLOCK:
          state.styleTab = step.tab;
          queue.push(*step.format, joinText(step.text, joined, slashes), step.tab);
          break;
        case Step::PRINT: queue.print(step.text); break;
        case Step::WRITE: queue.write(step.text); break;
      }
    }
    queue.drain();
  }
  run.transcript = console.text();
  run.pauses = console.pauses();
  run.sideAfter = state.justifyFromRight;
  return run;
}

// Whatever the workers, the output, the transcript with its pauses and the
// side the run ends on are those of laying each block out as it comes,
// with blocks not planned ahead, wide ones and a change of style between.
TEST(TextBlockQueue, GivesTheRunOfLayingEachBlockOutAsItComes) {
  const std::vector<TextBlockFormat> formats = {
      optimal(30, Alignment::JUST),   optimal(30, Alignment::JUST),
      optimal(22, Alignment::JUST),   optimal(26, Alignment::LEFT),
      optimal(5000, Alignment::JUST), plain(30, Alignment::JUST)};
  const std::vector<Step> all = steps(formats);
  const Outcome direct = run(all, 0);
  ASSERT_GT(direct.pauses, 0);
  // With batches of a block or so, the workers finish out of order, wait
  // for sides, and the batches are handed back and used again meanwhile.
  struct Row {
    unsigned workers;
    std::size_t batchBytes;
  } rows[] = {{1, 0}, {3, 0}, {8, 1}};
  for (const Row& row : rows) {
    const Outcome queued = run(all, row.workers, row.batchBytes);
    EXPECT_EQ(queued.out, direct.out) << row.workers;
    EXPECT_EQ(queued.transcript, direct.transcript) << row.workers;
    EXPECT_EQ(queued.pauses, direct.pauses) << row.workers;
    EXPECT_EQ(queued.sideAfter, direct.sideAfter) << row.workers;
  }
}

}  // namespace
}  // namespace orvex
