#include "layout/batch_layout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "layout/joined_words.h"
#include "layout/text_block.h"
#include "tests/support/layout_run.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

TextBlockFormat optimal(int32_t width, Alignment align) {
  TextBlockFormat format = plain(width, align);
  format.fill = Fill::OPTIMAL;
  format.leftin = {"> "};
  return format;
}

const char* const TEXTS[] = {
    "a few words to fill several lines of a justified block \\tab with a tab",
    "the ragged block has its own lines \\line and a forced end",
    "justified again, with aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa too big a word",
    "",
    "one more justified block of words that fill it to the end of lines",
};

// A batch of the blocks of TEXTS in four formats.
void fill(TextBlockBatch& batch, const std::vector<TextBlockFormat>& formats) {
  const std::size_t formatOf[] = {0, 1, 2, 3, 0};
  batch.styleTab = "--";
  std::vector<char> joined;
  std::vector<std::size_t> slashes;
  for (std::size_t k = 0; k < std::size(TEXTS); ++k) {
    batch.add(formats[formatOf[k]], joinText(TEXTS[k], joined, slashes));
  }
}

const std::vector<TextBlockFormat> FORMATS = {
    optimal(24, Alignment::JUST), optimal(20, Alignment::LEFT),
    optimal(18, Alignment::JUST), optimal(30, Alignment::CENTER)};

// Expects the batch's blocks, from `begin` in its text on, to be those of
// laying each out in turn with `direct`, whose side carries from block to
// block; returns where they end.
std::size_t expectInTurn(const TextBlockBatch& batch, Layout& direct, std::size_t begin) {
  for (std::size_t k = 0; k < batch.blocks.size(); ++k) {
    const TextBlockBatch::Laid& laid = batch.laid[k];
    TestConsole printed;
    std::string text;
    appendJoinedTextBlock(text, *batch.blocks[k].format, batch.words(k), direct.state,
                          direct.scratch, printed.console);
    EXPECT_EQ(batch.out.substr(begin, laid.end - begin), text) << "block " << k;
    EXPECT_EQ(laid.sideAfter, direct.state.justifyFromRight) << k;
    TestConsole replayed;
    replay(laid.messages, replayed.console);
    EXPECT_EQ(replayed.text(), printed.text()) << k;
    EXPECT_EQ(replayed.pauses(), printed.pauses()) << k;
    begin = laid.end;
  }
  return begin;
}

// Checks that `batch` holds what laying its blocks out in turn from side
// `fromRight` gives, and that it passed on the side that leaves.
void expectSetInTurnFrom(const TextBlockBatch& batch, bool fromRight) {
  Layout direct;
  direct.state.styleTab = "--";
  direct.state.justifyFromRight = fromRight;
  EXPECT_EQ(expectInTurn(batch, direct, 0), batch.out.size()) << fromRight;
  EXPECT_TRUE(batch.sideLink.passed);
  EXPECT_EQ(batch.sideLink.end, direct.state.justifyFromRight) << fromRight;
}

// Each block is set once, from the side the run is on when it comes: its
// text is that of laying the blocks out in turn from the batch's side, the
// side it leaves is the one laying it out leaves, and its messages print,
// pauses and all, what laying it out prints.
TEST(BatchLayout, EachBlockSetFromTheSideTheRunIsOn) {
  for (bool fromRight : {false, true}) {
    TextBlockBatch batch;
    fill(batch, FORMATS);
    batch.sideLink.start = fromRight;
    BatchLayout layout;
    layout.run(batch);
    ASSERT_FALSE(batch.error);
    ASSERT_EQ(batch.laidOut, std::size(TEXTS));
    expectSetInTurnFrom(batch, fromRight);
    EXPECT_FALSE(batch.laid[2].messages.pauses.empty());
  }
}

// A batch linked to one not yet set waits for the side that one leaves,
// and is then set from it, on whichever thread runs it: whether it was
// planned before that side was known or after, and whether the batch
// before was planned by then (it is then waited for at once) or not (the
// batch is set first from the left meanwhile).
TEST(BatchLayout, ABatchBeginsOnTheSideTheOneBeforeLeaves) {
  for (bool beforePlanned : {false, true}) {
    for (bool late : {false, true}) {
      for (bool fromRight : {false, true}) {
        BatchSides sides;
        TextBlockBatch first;
        TextBlockBatch second;
        fill(second, FORMATS);
        sides.link(nullptr, first, false);
        sides.link(&first, second, !fromRight);  // the run's side is not read
        EXPECT_FALSE(second.sideLink.known);
        if (beforePlanned) {
          EXPECT_TRUE(BatchSides::planned(first));
        }
        std::thread waiting([&] { BatchLayout().run(second); });
        if (late) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        BatchSides::pass(first, fromRight);
        waiting.join();
        ASSERT_FALSE(second.error);
        ASSERT_EQ(second.laidOut, std::size(TEXTS));
        expectSetInTurnFrom(second, fromRight);
        // One linked to a batch already set takes its side at once.
        TextBlockBatch third;
        sides.link(&second, third, !second.sideLink.end);
        EXPECT_TRUE(third.sideLink.known);
        EXPECT_EQ(third.sideLink.start, second.sideLink.end);
      }
    }
  }
}

// Batches that wait for a side that never comes are given up when the
// queue ends, every one of them, each waiting on its own thread: nothing of
// them is laid out. Behind a batch that was planned, one waits without
// setting anything; behind one that may still be planning, it is set from
// the left meanwhile. With `late`, the threads are waiting by the time the
// queue ends; else some may not have begun.
TEST(BatchLayout, WaitingEndsWithTheQueue) {
  for (bool beforePlanned : {false, true}) {
    for (bool late : {false, true}) {
      BatchSides sides;
      TextBlockBatch first;
      TextBlockBatch waiting[3];
      fill(first, FORMATS);
      sides.link(nullptr, first, false);
      TextBlockBatch* before = &first;
      for (TextBlockBatch& batch : waiting) {
        fill(batch, FORMATS);
        sides.link(before, batch, false);
        before = &batch;
      }
      if (beforePlanned) BatchSides::planned(first);
      std::vector<std::thread> threads;
      for (TextBlockBatch& batch : waiting)
        threads.emplace_back([&batch] { BatchLayout().run(batch); });
      if (late) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      sides.cancel();
      for (std::thread& thread : threads) thread.join();
      for (std::size_t k = 0; k < std::size(waiting); ++k) {
        std::string row =
            std::to_string(k) + (beforePlanned ? " planned" : "") + (late ? " late" : "");
        EXPECT_EQ(waiting[k].laidOut, 0u) << row;
        EXPECT_FALSE(waiting[k].sideLink.passed) << row;
      }
      EXPECT_EQ(waiting[0].out.empty(), beforePlanned) << beforePlanned << late;
    }
  }
}

}  // namespace
}  // namespace orvex
