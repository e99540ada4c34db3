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

// A batch as a worker leaves it, set from the left: a justified block that
// leaves the run on the right, a ragged one with a message, a justified
// one that leaves it on the left.
void layOut(TextBlockBatch& batch) {
  batch.out = "L0|ragged|R2|";
  batch.laid.resize(3);
  batch.laid[0] = {3, true, {}};
  batch.laid[1] = {10, true, errorWithPause("ERROR: big\n")};
  batch.laid[2] = {13, false, {}};
  batch.laidOut = 3;
  batch.after = {{"<c0>", "<o0>"}, {"", "<o1>"}, {"<c2>", ""}};
}

// Each block's text comes in its turn and the run takes the side it
// leaves; its messages and pauses, then what was queued after it, come in
// its turn.
TEST(HandBackLaidBatch, EachBlocksTextAndSideInOrder) {
  TextBlockBatch batch;
  layOut(batch);
  std::string out = "before|";
  LayoutState state;
  TestConsole console;
  std::vector<std::string> seenAtWait;
  console.console.waitForKey = [&] { seenAtWait.push_back(console.text() + out); };
  handBackLaidBatch(batch, out, state, console.console);
  const std::string output = "L0|<o0>ragged|<o1>R2|";
  EXPECT_EQ(out, "before|" + output);
  EXPECT_FALSE(state.justifyFromRight);
  EXPECT_EQ(console.text(), "<c0>ERROR: big\n" + std::string(PAUSE) + "<c2>");
  EXPECT_EQ(console.pauses(), 1);
  ASSERT_EQ(seenAtWait.size(), 1u);
  // The pause comes after the block's own text, before what follows it.
  EXPECT_EQ(seenAtWait[0], "<c0>ERROR: big\n\nPress any key to continue . . . before|" +
                               output.substr(0, output.find("<o1>")));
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
