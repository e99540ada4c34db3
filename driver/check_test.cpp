/*
 * Checks the lines and the status checkSource gives for small documents, with the real config
 * loader and readDocument behind it. The helper check builds a store from STYLES, a layout state
 * and a reader, then returns the status and the printed text. Tests that need a document write it
 * into a temporary folder and compare the whole output, so an extra, lost or reordered message
 * fails. checkLine is also tested alone on hand-made messages.
 */
#include "driver/check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/loader.h"
#include "tests/support/temp_dir.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

// One style, S, holding four blocks. Their width of 12 is what makes the long words in the tests
// too big. The quotes round the tab value keep its two blanks, which trimming would otherwise
// remove.
const char* const STYLES =
    "$ version = 1\n{S\n$ tab = \"  \"\n"
    "{body\n$ type = text\n% width = 12\n}\n"
    "{opt\n$ type = text\n% width = 12\n$ fill = optimal\n}\n"
    "{items\n$ type = list\n% width = 12\n}\n"
    "{code\n$ type = verb\n$ escape = code\n}\n}\n";

struct Checked {
  int status;
  std::string errors;
};

// Store and layout are new on each call, so one document leaves nothing behind for the next.
Checked check(const fs::path& path, unsigned planners = 0) {
  ConfigStore store;
  loadConfigText(store, STYLES);
  LayoutState layout;
  ReadOptions options;
  options.planners = planners;
  std::ostringstream errors;
  // readDocument takes one argument more than SourceReader gives, so the reader wraps it and
  // passes nullptr there.
  SourceReader read = [](const ConfigStore& s, LayoutState& l, Console& c,
                         const std::string& p, const ReadOptions& o) {
    return readDocument(s, l, c, p, nullptr, o);
  };
  int status = checkSource(path.string(), store, layout, options, errors, read);
  return {status, errors.str()};
}

// Every message names the line that caused it: a command's own line, and
// for what laying a block out finds (or a block left open) the line of the
// block's command. Warnings alone leave the status 0.
TEST(CheckSource, EveryMessageWithItsLine) {
  TempDir temp;
  struct Row {
    const char* document;
    int status;
    // "D:" stands for the document's path and a colon, "DIR/" for the temporary folder; the loop
    // below puts in the real paths, known only when the test runs.
    std::string errors;
  } rows[] = {
      {"\\style{S}\n\\output{o.txt}\n\\body\nfine words\n\\end\n", 0, ""},
      {"\\style{S}\n\\output{o.txt}\nstray\n", 0,
       "D:3: warning: The line <stray> has no significance...\n"},
      // The layout tells of a word too big as it measures and as it sets.
      {"\\style{S}\n\\output{o.txt}\n\n\\body\nan extraordinarily\nlong\n\\end\n", 1,
       "D:4: error: the word <extraordinarily> is too big! You MUST either cut it or "
       "augment operating width (now 12 among which 12 are usable).\n"
       "D:4: error: the word <extraordinarily> is too big! You MUST either cut it or "
       "augment operating width (now 12 among which 12 are usable).\n"},
      {"\\style{T}\n\\output{o.txt}\n\\body\nx\n\\end\n", 1,
       "D:1: error: style <T> could not be found in format.ini. Perhaps the style "
       "exists but is without $tab definition ?\n"
       "D:3: error: <body> is not a valid format...\n"
       "D:4: warning: The line <x> has no significance...\n"
       "D:5: warning: \\end command met with while in WAIT_STRUCT_CMD state, line 5\n"},
      {"\\style{S}\n\\output{o.txt}\n\\items\na\n", 0,
       "D:3: warning: The block <items> opened at line 3 is not closed; it ends with "
       "the document.\n"},
      {"\\style{S}\n\\body\nx\n\\end\n", 1,
       "D: error: No valid output statement has been met\n"},
      {"\\style{S}\n\\output{a.txt}\n\\code\nx\n\\end{code}\n\\output{../o.txt}\n", 1,
       "D:6: error: The output file <../o.txt> must stay inside the directory of the "
       "source document.\n"},
      {"\\style{S}\n\\output{d.orv}\n", 1,
       "D:2: error: The output file <DIR/d.orv> is the source document itself.\n"},
      {"\\style{S}\n\\output{sub}\n", 1,
       "D:2: error: Could not open file <DIR/sub> for output !\n"},
  };
  // The row with \output{sub} needs a folder of that name. It and d.orv are the two entries
  // counted at the end, which shows that o.txt was not created.
  fs::create_directory(temp.path / "sub");
  fs::path document = temp.path / "d.orv";
  for (const Row& row : rows) {
    // The unnamed stream is closed at the end of the statement, so the file is complete before
    // check reads it.
    std::ofstream(document, std::ios::binary) << row.document;
    Checked checked = check(document);
    std::string expected = row.errors;
    for (std::string from : {"DIR/", "D:"}) {
      std::string to = from == "D:" ? document.string() + ":" : (temp.path / "").string();
      // The search goes on after the inserted path, so what was just put in is not replaced again.
      for (std::size_t at = expected.find(from); at != std::string::npos;
           at = expected.find(from, at + to.size())) {
        expected.replace(at, from.size(), to);
      }
    }
    EXPECT_EQ(checked.errors, expected) << row.document;
    EXPECT_EQ(checked.status, row.status) << row.document;
  }
  // Nothing was written.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()),
            2);
}

// Worker threads asked for or not, blocks are checked in turn, each message
// with its block's line and in the order of the document.
TEST(CheckSource, PlannersAreNotUsed) {
  TempDir temp;
  fs::path document = temp.path / "d.orv";
  std::string text = "\\style{S}\n\\output{o.txt}\n";
  std::string expected;
  for (int block = 0; block < 20; ++block) {
    int line = 3 + 3 * block;
    text += "\\opt\nincomprehensibilities\n\\end\n";
    std::string message = document.string() + ":" + std::to_string(line) +
                          ": error: the word <incomprehensibilities> is too big! You "
                          "MUST either cut it or augment operating width (now 12 among "
                          "which 12 are usable).\n";
    // Twice for each block, once from measuring and once from setting, so 20 blocks give 40 lines.
    expected += message + message;
  }
  std::ofstream(document, std::ios::binary) << text;
  Checked checked = check(document, 4);
  EXPECT_EQ(checked.errors, expected);
  EXPECT_EQ(checked.status, 1);
}

TEST(CheckSource, UnreadableSource) {
  // No file means no output name either, so two errors come out, both without a line number.
  Checked checked = check("/nonexistent/d.orv");
  EXPECT_EQ(checked.errors,
            "/nonexistent/d.orv: error: Cannot open /nonexistent/d.orv for reading.\n"
            "/nonexistent/d.orv: error: No valid output statement has been met\n");
  EXPECT_EQ(checked.status, 1);
}

TEST(CheckLine, Forms) {
  EXPECT_EQ(checkLine("f", Message{Severity::ERROR, "ERROR: a\n", 3, true}),
            "f:3: error: a\n");
  EXPECT_EQ(checkLine("f", Message{Severity::WARNING, "WARNING: a\nb\n", 0, false}),
            "f: warning: a b\n");
  EXPECT_EQ(checkLine("f", Message{Severity::NOTE, "Loading style S\n", 1, false}), "");
}

}  // namespace
}  // namespace orvex
