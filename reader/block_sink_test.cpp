/*
 * Runs sinks over small blocks and compares exact output, transcripts and pauses, with a run
 * without workers as the reference for threaded ones. SinkRun owns what its sink refers to and
 * builds the text records. The sink tests call flush() before they look at results, since blocks
 * may still be waiting until then.
 */
#include "reader/block_sink.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "layout/joined_words.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

// Width 12 keeps the expected lines short enough to write out in full, and the opening text "--"
// marks where each block starts in the output.
TextBlockFormat textFormat(Fill fill, Alignment align = Alignment::JUST) {
  TextBlockFormat format;
  format.width = 12;
  format.align = align;
  format.fill = fill;
  format.in = {"--"};
  return format;
}

// A run of one sink: the output and the transcript it gave.
struct SinkRun {
  std::string out;
  TestConsole console;
  LayoutState layout;
  // The sink keeps references to `out`, `layout` and the console, so these are declared, and thus
  // built, before it.
  BlockSink sink;
  std::deque<GatheredWords> words;  // kept until the sink is done

  explicit SinkRun(unsigned workers) : sink(out, layout, console.console, workers) {}

  // The record points to `format`, which the caller has to keep alive until the flush. The view
  // handed to add() has the length of `line`, so the zero bytes stay outside the text.
  BlockRecord text(const TextBlockFormat& format, std::string_view line) {
    std::string padded(line);
    padded.append(64, '\0');  // what joining may read past the line
    words.emplace_back();
    words.back().add(std::string_view(padded.data(), line.size()), 0);
    BlockRecord record;
    record.text = &format;
    record.styleTab = "    ";
    record.words = words.back().words();
    return record;
  }
};

// Blocks, messages, progress lines and output text in one order: what the
// sink gives must not depend on how many threads lay blocks out.
void handOver(SinkRun& run, const TextBlockFormat& optimal,
              const TextBlockFormat& greedy) {
  // Enough words for several batches of blocks laid out ahead.
  std::string words;
  // 40 times "wordy " and 160 times "aa bb " make 360 words, which break over many lines of width
  // 12. The number k added to them makes each text different, so blocks that changed places would
  // show.
  for (int w = 0; w < 200; ++w) words += w % 5 == 0 ? "wordy " : "aa bb ";
  for (int k = 0; k < 160; ++k) {
    run.sink.progress("Loading format block body\n");
    run.sink.block(run.text(k % 3 == 0 ? greedy : optimal, words + std::to_string(k)));
    if (k % 7 == 0) run.sink.write("\n");
    if (k % 11 == 0)
      run.sink.report(warningAt(k, "WARNING: w" + std::to_string(k) + "\n"));
    if (k % 13 == 0) {
      // A lower layer printing, a pause among it.
      run.sink.at(k);
      // Stays in the recording until the progress line of the next round, which has to bring it
      // out before itself.
      run.sink.messages().out << "ERROR: e" << k << "\n";
      consolePause(run.sink.messages());
    }
    // The first word has 21 letters for a width of 12, so this block prints errors. 17 is no
    // multiple of 3, 7, 11 or 13: in this round only a progress line and one optimal block come
    // before it.
    if (k == 17) run.sink.block(run.text(optimal, "averyveryverylongword and more"));
  }
  run.sink.flush();
}

TEST(BlockSink, TheOrderIsTheSameOnAnyNumberOfThreads) {
  TextBlockFormat optimal = textFormat(Fill::OPTIMAL);
  TextBlockFormat greedy = textFormat(Fill::GREEDY);
  SinkRun alone(0);
  handOver(alone, optimal, greedy);
  EXPECT_NE(alone.console.text().find("ERROR: the word <averyveryverylongword>"),
            std::string::npos);
  EXPECT_EQ(alone.console.pauses(), 13 + 2);  // lower-layer errors, a word twice
  for (unsigned workers : {1u, 3u}) {
    SinkRun threaded(workers);
    handOver(threaded, optimal, greedy);
    EXPECT_EQ(threaded.out, alone.out) << workers;
    EXPECT_EQ(threaded.console.text(), alone.console.text()) << workers;
    EXPECT_EQ(threaded.console.pauses(), alone.console.pauses()) << workers;
    // The layout carries this side from block to block, so it has to end the same when blocks were
    // laid out ahead.
    EXPECT_EQ(threaded.layout.justifyFromRight, alone.layout.justifyFromRight);
  }
}

TEST(BlockSink, WhatLowerLayersPrintComesAfterTheBlocksBefore) {
  TextBlockFormat optimal = textFormat(Fill::OPTIMAL);
  SinkRun run(2);
  run.sink.block(run.text(optimal, "averyveryverylongword"));
  run.sink.messages().out << "WARNING: later\n";
  run.sink.flush();
  std::string transcript = run.console.text();
  EXPECT_LT(transcript.find("is too big"), transcript.find("WARNING: later"));
}

TEST(BlockSink, LiteralTextKeepsItsBackslashes) {
  TextBlockFormat format = textFormat(Fill::GREEDY, Alignment::LEFT);
  SinkRun run(0);
  BlockRecord markup = run.text(format, "a \\tab b");
  run.sink.block(markup);
  BlockRecord literal = run.text(format, "a \\tab b");
  literal.markup = false;
  run.sink.block(literal);
  run.sink.flush();
  // With the tab as four blanks the first text takes 1 + 1 + 4 + 1 + 1 = 8 columns; the literal
  // \tab has four characters too, so both lines get four blanks of padding to reach 12.
  EXPECT_EQ(run.out, "--\na      b    \n--\na \\tab b    \n");
}

TEST(BlockSink, ABlockInContainersGetsTheirMargins) {
  VerbBlockFormat verb;
  SinkRun run(2);
  // The first line takes "> " and "- ", later ones "> " and two blanks, which keeps their text
  // under that of the first.
  const ContainerMargin containers[] = {{"> ", "> "}, {"- ", "  "}};
  BlockRecord record;
  record.kind = BlockKind::VERB;
  record.verb = &verb;
  record.lines = "one\ntwo\nthree\n";
  record.containers = containers;
  run.sink.block(record);
  run.sink.flush();
  EXPECT_EQ(run.out, "> - one\n>   two\n>   three\n");
  EXPECT_EQ(toString(record), "verb line 0 in 2 containers");
}

TEST(BlockSink, EachBlockIsLaidOutWithItsStylesTab) {
  TextBlockFormat format = textFormat(Fill::OPTIMAL, Alignment::LEFT);
  SinkRun run(2);
  BlockRecord first = run.text(format, "a \\tab b");
  run.sink.block(first);
  BlockRecord second = run.text(format, "a \\tab b");
  second.styleTab = ":";
  run.sink.block(second);
  run.sink.flush();
  // The first block keeps its four blanks although the tab was changed before the flush. The
  // second takes 5 columns with ":" and gets 7 of padding.
  EXPECT_EQ(run.out, "--\na      b    \n--\na : b       \n");
  EXPECT_EQ(run.layout.styleTab, ":");
}

TEST(BlockKinds, OnlyTheThreeTypes) {
  EXPECT_EQ(blockKindOf("text"), BlockKind::TEXT);
  EXPECT_EQ(blockKindOf("list"), BlockKind::LIST);
  EXPECT_EQ(blockKindOf("verb"), BlockKind::VERB);
  for (const char* other : {"", "Text", "table", "text "}) {
    EXPECT_FALSE(blockKindOf(other).has_value()) << other;
  }
}

// Checking, the sink prints nothing: messages become records about their
// lines, what a block's layout prints is about the block's line, progress
// lines are dropped and nothing pauses.
TEST(BlockSink, ChecksInsteadOfPrinting) {
  std::string out;
  LayoutState layout;
  std::vector<Message> messages;
  BlockSink sink(out, layout, messages);
  TextBlockFormat narrow = textFormat(Fill::OPTIMAL);
  narrow.width = 4;
  GatheredWords words;
  std::string text = "toolong ok" + std::string(64, '\0');
  words.add(std::string_view(text.data(), 10), 0);
  BlockRecord record;
  record.text = &narrow;
  record.styleTab = "    ";
  record.words = words.words();
  record.line = 7;

  sink.at(3);
  sink.progress("Loading format block body\n");
  sink.messages().out << "WARNING: from below\n";
  sink.report(errorAt(5, "ERROR: reported\n"));
  sink.block(record);
  sink.flush();
  // Each message has its line from another place: 3 from at(), 5 from the reported message, 7 from
  // the record. report() collects first, so "from below" precedes "reported". "toolong" has 7
  // letters for a width of 4: it is reported twice and stands uncut on a line of its own.
  std::string got;
  for (const Message& message : messages) got += toString(message) + "|";
  std::string tooBig =
      "7: error: ERROR: the word <toolong> is too big! You MUST either cut it or augment "
      "operating width (now 4 among which 4 are usable).\n [pause]|";
  EXPECT_EQ(got,
            "3: warning: WARNING: from below\n|5: error: ERROR: reported\n [pause]|" +
                tooBig + tooBig);
  EXPECT_EQ(out, "--\ntoolong\nok  \n");
}

}  // namespace
}  // namespace orvex
