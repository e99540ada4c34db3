/*
 * Runs writeStarterDocument over a table of outcomes, with a writer that only records paths and
 * returns the result the row asks for, so no file is written. Each row then fixes three things
 * together: the path returned, the paths tried in order, and what the console shows. Success must
 * print nothing, while failure must print the error followed by PAUSE.
 */
#include "driver/starter_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_console.h"

namespace orvex {
namespace {

using platform::WriteResult;

// The program's folder first; the current folder only when the first was
// refused, not after any other failure.
TEST(WriteStarterDocument, FallsBackOnlyWhenRefused) {
  struct Row {
    WriteResult inProgramDir;
    // Reached only after REFUSED. The failure rows set it to WRITTEN, so a wrong second attempt
    // would return "/c/s.orv" where nullopt is expected.
    WriteResult inCurrentDir;
    std::vector<std::string> tried;
    std::optional<std::string> written;
  } rows[] = {
      {WriteResult::WRITTEN, WriteResult::WRITTEN, {"/p/s.orv"}, "/p/s.orv"},
      {WriteResult::REFUSED, WriteResult::WRITTEN, {"/p/s.orv", "/c/s.orv"}, "/c/s.orv"},
      {WriteResult::REFUSED,
       WriteResult::REFUSED,
       {"/p/s.orv", "/c/s.orv"},
       std::nullopt},
      {WriteResult::OPEN_FAILED, WriteResult::WRITTEN, {"/p/s.orv"}, std::nullopt},
      {WriteResult::WRITE_FAILED, WriteResult::WRITTEN, {"/p/s.orv"}, std::nullopt},
  };
  for (const Row& row : rows) {
    std::vector<std::string> tried;
    FileWriter writer = [&](const std::string& path,
                            std::initializer_list<std::string_view> pieces) {
      // Recorded before the result is chosen, so the size is 1 during the first call and 2 during
      // the second.
      tried.push_back(path);
      EXPECT_EQ(std::string(*pieces.begin()), defaultDocument);
      return tried.size() == 1 ? row.inProgramDir : row.inCurrentDir;
    };
    TestConsole console;
    std::optional<std::string> written =
        writeStarterDocument("s.orv", "/p/", "/c/", console.console, writer);
    EXPECT_EQ(written, row.written) << tried.size();
    EXPECT_EQ(tried, row.tried);
    EXPECT_EQ(console.text(), written ? ""
                                      : "ERROR: Could not write default Orvex file !\n" +
                                            std::string(PAUSE));
  }
}

}  // namespace
}  // namespace orvex
