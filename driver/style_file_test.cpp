#include "driver/style_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

// A usable file says nothing; otherwise the line names every place looked
// in, absolute and normalised, or the file that was read.
TEST(LoadStyleFile, WhatIsSaidWhereNoneIsUsable) {
  TempDir temp;
  fs::path root = temp.path;
  fs::create_directories(root / "tree/bin");
  std::string bin = (root / "tree/bin").string() + "/";
  std::string user = (root / "home/./u/../.config/orvex/format.ini").string();
  // As the system writes them: on Windows with backslashes.
  auto at = [&root](const char* place) {
    return (root / place).lexically_normal().string();
  };
  struct Row {
    StyleLookup lookup;
    const char* file;  // written at tree/bin/format.ini when not null
    std::string problem;
  } rows[] = {
      {{"", bin, user},
       nullptr,
       "Looked for it in: " + at("tree/bin/format.ini") + ", " +
           at("home/.config/orvex/format.ini") + ", " +
           at("tree/share/orvex/format.ini") + "\n"},
      {{"", bin, ""},
       nullptr,
       "Looked for it in: " + at("tree/bin/format.ini") + ", " +
           at("tree/share/orvex/format.ini") + "\n"},
      {{(root / "tree/../none.ini").string(), bin, user},
       nullptr,
       "Looked for it in: " + at("none.ini") + " (named by ORVEX_FORMAT)\n"},
      {{"", bin, user}, "% terminate = 1\n", "Read: " + at("tree/bin/format.ini") + "\n"},
      {{"", bin, user}, "$ version = 1\n", ""},
  };
  for (const Row& row : rows) {
    fs::remove(root / "tree/bin/format.ini");
    if (row.file != nullptr) std::ofstream(root / "tree/bin/format.ini") << row.file;
    ConfigStore store;
    StyleFile file = loadStyleFile(store, row.lookup);
    EXPECT_EQ(file.problem, row.problem) << row.lookup.named << " " << row.file;
    EXPECT_EQ(styleFileReport(file, "\n"),
              row.problem.empty()
                  ? ""
                  : "ERROR: The config file format.ini is inappropriate.\n" +
                        row.problem +
                        "SOLUTION: Either correct your configuration file or use the "
                        "default one.\n\n");
  }
}

// A relative name is made absolute from the current folder.
TEST(LoadStyleFile, RelativeNamedFile) {
  ConfigStore store;
  StyleFile file = loadStyleFile(store, {"sub/../missing.ini", "", ""});
  EXPECT_EQ(file.problem,
            "Looked for it in: " + (fs::current_path() / "missing.ini").string() +
                " (named by ORVEX_FORMAT)\n");
}

}  // namespace
}  // namespace orvex
