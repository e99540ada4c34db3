// A run that runs out of memory while it reads a document, at points
// spread over the whole run, with text blocks laid out in turn and on
// worker threads: it ends with std::bad_alloc, never a crash, and what it
// printed is the start of what the whole run prints. This binary replaces
// the global operator new, so that an allocation can be made to fail.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include "config/loader.h"
#include "reader/document.h"
#include "tests/support/failing_new.h"
#include "tests/support/random_text.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

using failing_new::countdown;
using failing_new::counted;
using failing_new::counting;

const char* const INI =
    "$ version = 1\n"
    "{S\n$ tab = \"--\"\n"
    "{just\n$ type = text\n% width = 30\n$ align = just\n$ fill = optimal\n"
    "$() leftin = \"> \"\n}\n"
    "{rag\n$ type = text\n% width = 26\n$ fill = optimal\n}\n"
    "{greedy\n$ type = text\n% width = 30\n$ align = just\n}\n"
    "{list\n$ type = list\n% width = 20\n$ fill = optimal\n}\n}\n";

std::string document() {
  RandomNumbers random{11};
  const char* blocks[] = {"just", "just", "just", "rag", "greedy", "list"};
  std::string text = "\\style{S}\n\\output{out.txt}\n";
  for (int k = 0; k < 1500; ++k) {
    if (random.next(6) == 0) text.append("\\line\n");
    text.append("\\").append(blocks[random.next(6)]).push_back('\n');
    for (unsigned w = random.next(40); w > 0; --w) {
      unsigned x = random.next(1000);
      text.append(random.next(30) == 0
                      ? std::string(32, 'w')  // too big
                      : randomText("abcdeinorst", 1 + random.next(9), x));
      text.push_back(random.next(8) == 0 ? '\n' : ' ');
    }
    text.append("\n\\end\n");
  }
  return text;
}

struct Outcome {
  bool ranOut = false;
  std::string transcript;
};

// Reads `text` with the allocation `failAt` from the start failing (none
// when negative).
Outcome read(const std::string& text, unsigned planners, long failAt) {
  TestConsole console;
  ConfigStore store;
  LayoutState layout;
  loadConfigText(store, INI);
  std::istringstream in(text);
  ReadOptions options;
  options.planners = planners;
  Outcome outcome;
  countdown.store(failAt);
  try {
    readDocumentStream(store, layout, console.console, in, 0, nullptr, options);
  } catch (const std::bad_alloc&) {
    outcome.ranOut = true;
  }
  countdown.store(-1);
  outcome.transcript = console.text();
  return outcome;
}

TEST(ReadDocumentFailure, RunningOutOfMemoryEndsTheRunCleanly) {
  const std::string text = document();
  counting.store(true);
  Outcome whole = read(text, 0, -1);
  counting.store(false);
  ASSERT_FALSE(whole.ranOut);
  ASSERT_NE(whole.transcript.find("is too big"), std::string::npos);
  const long total = counted.load();
  for (unsigned planners : {0u, 1u, 2u}) {
    for (long point = 0; point < 24; ++point) {
      // Early points more densely: the threads start with the first batch.
      long failAt = point < 8 ? point * 7 : (point - 7) * total / 17;
      Outcome outcome = read(text, planners, failAt);
      EXPECT_TRUE(whole.transcript.starts_with(outcome.transcript))
          << planners << " planners, allocation " << failAt;
      if (!outcome.ranOut) {
        EXPECT_EQ(outcome.transcript, whole.transcript)
            << planners << " planners, allocation " << failAt;
      }
    }
  }
}

}  // namespace
}  // namespace orvex
