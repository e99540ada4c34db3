#include "layout/batch_hand_back.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "layout/joined_words.h"
#include "layout/text_block.h"
#include "tests/support/layout_run.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

ConsoleRecord errorWithPause(const char* message) {
  RecordingConsole recording;
  recording.console().out << message;
  consolePause(recording.console());
  return recording.record();
}

// A batch as a worker leaves it: a justified block (left text "L0", right
// "R0"), a ragged one with a message, a justified one; each justified
// block leaves the run on the other side.
void layOut(TextBlockBatch& batch) {
  batch.out[0] = "L0|ragged|L2|";
  batch.out[1] = "R0|R2|";
  batch.laid.resize(3);
  batch.laid[0] = {{3, 3}, {true, false}, false, {}};
  batch.laid[1] = {{10, 3}, {false, false}, true, errorWithPause("ERROR: big\n")};
  batch.laid[2] = {{13, 6}, {true, false}, false, {}};
  batch.laidOut = 3;
  batch.after = {{"<c0>", "<o0>"}, {"", "<o1>"}, {"<c2>", ""}};
}

// Each block's text is the one for the side the run is on, which it then
// leaves; its messages and pauses, then what was queued after it, come in
// its turn.
TEST(HandBackLaidBatch, TheTextOfTheRunsSideInOrder) {
  struct Row {
    bool fromRight;
    std::string output;
    bool sideAfter;
  } rows[] = {
      {false, "L0|<o0>ragged|<o1>R2|", false},
      {true, "R0|<o0>ragged|<o1>L2|", true},
  };
  for (const Row& row : rows) {
    TextBlockBatch batch;
    layOut(batch);
    std::string out = "before|";
    LayoutState state;
    state.justifyFromRight = row.fromRight;
    TestConsole console;
    std::vector<std::string> seenAtWait;
    console.console.waitForKey = [&] { seenAtWait.push_back(console.text() + out); };
    handBackLaidBatch(batch, out, state, console.console);
    EXPECT_EQ(out, "before|" + row.output) << row.fromRight;
    EXPECT_EQ(state.justifyFromRight, row.sideAfter) << row.fromRight;
    EXPECT_EQ(console.text(), "<c0>ERROR: big\n" + std::string(PAUSE) + "<c2>");
    EXPECT_EQ(console.pauses(), 1);
    ASSERT_EQ(seenAtWait.size(), 1u);
    // The pause comes after the block's own text, before what follows it.
    EXPECT_EQ(seenAtWait[0], "<c0>ERROR: big\n\nPress any key to continue . . . before|" +
                                 row.output.substr(0, row.output.find("<o1>")));
  }
}

// When laying out a block failed, the blocks before it are handed back
// with what follows them, and the exception is thrown again.
TEST(HandBackLaidBatch, AFailedBlockEndsIt) {
  TextBlockBatch batch;
  layOut(batch);
  batch.laidOut = 1;
  batch.error = std::make_exception_ptr(std::bad_alloc());
  std::string out;
  LayoutState state;
  TestConsole console;
  EXPECT_THROW(handBackLaidBatch(batch, out, state, console.console), std::bad_alloc);
  EXPECT_EQ(out, "L0|<o0>");
  EXPECT_EQ(console.text(), "<c0>");
  EXPECT_TRUE(state.justifyFromRight);
}

// A batch laid out in turn is each block laid out as it comes, with the
// run's side carried from one to the next.
TEST(LayOutBatchInTurn, EachBlockAsItComes) {
  TextBlockFormat format = plain(16, Alignment::JUST);
  format.fill = Fill::OPTIMAL;
  const char* const texts[] = {"words that fill three lines of text and justify them",
                               "and aaaaaaaaaaaaaaaaaaaa a word too big", "the last"};
  TextBlockBatch batch;
  std::vector<char> joined;
  std::vector<std::size_t> slashes;
  for (const char* text : texts) batch.add(format, joinText(text, joined, slashes));
  batch.after[0].console = "<c0>";
  batch.after[1].output = "<o1>";
  Layout direct;
  std::string expected;
  for (std::size_t k = 0; k < std::size(texts); ++k) {
    appendJoinedTextBlock(expected, format, batch.words(k), direct.state, direct.scratch,
                          direct.console.console);
    expected.append(batch.after[k].output);
    direct.console.console.write(batch.after[k].console);
  }
  Layout run;
  std::string out;
  layOutBatchInTurn(batch, out, run.state, run.scratch, run.console.console);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(run.console.text(), direct.console.text());
  EXPECT_EQ(run.console.pauses(), direct.console.pauses());
  EXPECT_EQ(run.state.justifyFromRight, direct.state.justifyFromRight);
}

}  // namespace
}  // namespace orvex
