/*
 * Checks how console output becomes Message records and back. Output is captured by a
 * RecordingConsole, cut into messages by messagesOf, and then either compared as text or printed
 * again and held against a plain replay of the same record. The last test covers the recorder
 * itself, whose take() must leave it empty and ready for more.
 */
#include "toolkit/message.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tests/support/test_console.h"

namespace orvex {
namespace {

// What a recording console keeps of `print`, a function printing to it.
template <typename Print>
ConsoleRecord recorded(Print print) {
  RecordingConsole recording;
  print(recording.console());
  return recording.record();
}

// The bar closes each message, so an empty message or a wrong split shows in the comparison.
std::string shown(const std::vector<Message>& messages) {
  std::string text;
  for (const Message& message : messages) text += toString(message) + "|";
  return text;
}

TEST(Messages, OfARecordOneALineWithItsPause) {
  struct Row {
    const char* name;
    ConsoleRecord record;
    const char* expected;
  };
  const Row rows[] = {
      {"nothing", recorded([](Console&) {}), ""},
      {"progress and a warning",
       recorded([](Console& c) { c.out << "Loading style S\nWARNING: w\n"; }),
       "7: note: Loading style S\n|7: warning: WARNING: w\n|"},
      {"an error and its pause", recorded([](Console& c) {
         c.out << "ERROR: e\n";
         consolePause(c);
         c.out << "after";
       }),
       "7: error: ERROR: e\n [pause]|7: note: after|"},
      {"two pauses in a row", recorded([](Console& c) {
         // Nothing is printed between the two pauses and the error already carries one, so the
         // second needs an empty NOTE of its own.
         c.out << "ERROR: e\n";
         consolePause(c);
         consolePause(c);
       }),
       "7: error: ERROR: e\n [pause]|7: note:  [pause]|"},
      {"a pause first", recorded([](Console& c) { consolePause(c); }),
       "7: note:  [pause]|"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(shown(messagesOf(row.record, 7)), row.expected) << row.name;
  }
}

TEST(Messages, PrintedTheyShowWhatReplayShows) {
  ConsoleRecord record = recorded([](Console& c) {
    c.out << "WARNING: a\nERROR: b\n";
    consolePause(c);
    // No line feed before the pause, so the prompt follows the text directly; messagesOf must cut
    // it off there. The whole record becomes five messages: a, b with a pause, c with a pause, an
    // empty one with a pause, and the tail.
    c.out << "ERROR: c";
    consolePause(c);
    consolePause(c);
    c.out << "tail\n";
  });
  for (bool pauses : {true, false}) {
    TestConsole replayed;
    TestConsole printed;
    // Both consoles must have the same setting, or their texts could differ for that reason alone.
    replayed.console.pauses = printed.console.pauses = pauses;
    replay(record, replayed.console);
    for (const Message& message : messagesOf(record, 1)) print(message, printed.console);
    EXPECT_EQ(printed.text(), replayed.text()) << pauses;
    EXPECT_EQ(printed.pauses(), replayed.pauses()) << pauses;
  }
}

TEST(Messages, MadeForALine) {
  EXPECT_EQ(toString(errorAt(3, "ERROR: x\n")), "3: error: ERROR: x\n [pause]");
  EXPECT_EQ(toString(warningAt(4, "WARNING: y\n")), "4: warning: WARNING: y\n");
  // The prefix includes the colon and the space, so "ERRORS:" does not match.
  EXPECT_EQ(severityOf("ERRORS: no"), Severity::NOTE);
}

TEST(RecordingConsole, TakeForgetsWhatItGave) {
  RecordingConsole recording;
  EXPECT_TRUE(recording.empty());
  recording.console().out << "one";
  consolePause(recording.console());
  EXPECT_FALSE(recording.empty());
  ConsoleRecord first = recording.take();
  // The recorded text holds what the pause itself writes, not just the program's output.
  EXPECT_EQ(first.text, std::string("one") + PAUSE);
  EXPECT_EQ(first.pauses.size(), 1u);
  EXPECT_TRUE(recording.empty());
  recording.console().out << "two";
  // Only "two": the text taken before must not come back.
  EXPECT_EQ(recording.take().text, "two");
}

}  // namespace
}  // namespace orvex
