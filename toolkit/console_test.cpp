#include "toolkit/console.h"

#include <gtest/gtest.h>

#include "tests/support/test_console.h"

namespace orvex {
namespace {

void printTwoMessages(Console& console) {
  console.out << "ERROR: first\n";
  consolePause(console);
  console.out << "WARNING: second\n";
  consolePause(console);
  console.out << "tail";
}

// Replaying a record gives the transcript of printing directly, and waits
// at the same places.
TEST(ConsoleRecord, ReplayIsPrintingAgain) {
  TestConsole direct;
  printTwoMessages(direct.console);

  RecordingConsole recording;
  printTwoMessages(recording.console());
  ConsoleRecord record = recording.record();
  EXPECT_EQ(toString(record), direct.text());
  EXPECT_EQ(record.pauses.size(), 2u);

  TestConsole replayed;
  std::vector<std::string> seenAtWait;
  replayed.console.waitForKey = [&] { seenAtWait.push_back(replayed.text()); };
  replay(record, replayed.console);
  replay(record, replayed.console);
  EXPECT_EQ(replayed.text(), direct.text() + direct.text());
  EXPECT_EQ(replayed.pauses(), 4);
  ASSERT_EQ(seenAtWait.size(), 4u);
  EXPECT_EQ(seenAtWait[0], "ERROR: first\n\nPress any key to continue . . . ");
}

TEST(ConsoleRecord, NothingPrintedReplaysNothing) {
  RecordingConsole recording;
  TestConsole replayed;
  replay(recording.record(), replayed.console);
  EXPECT_EQ(replayed.text(), "");
  EXPECT_EQ(replayed.pauses(), 0);
}

// write() prints its text as it is, bytes the formatting of operator<<
// would change (a set width, a NUL) included, and nothing to a stream
// without a buffer.
TEST(Console, WritePrintsTheTextAsItIs) {
  TestConsole console;
  console.stream.width(12);
  console.console.write(std::string_view("a\0b\n", 4));
  console.console.write("");
  console.console.write("c");
  EXPECT_EQ(console.text(), std::string("a\0b\nc", 5));
  std::ostream nowhere(nullptr);
  Console quiet(nowhere);
  quiet.write("lost");
  EXPECT_EQ(quiet.pauseCount, 0);
}

}  // namespace
}  // namespace orvex
