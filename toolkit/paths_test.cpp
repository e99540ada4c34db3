/*
 * Checks that directoryPart and fileNamePart cut a path at its last separator, whichever kind that
 * is.
 */
#include "toolkit/paths.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(PathParts, BothSeparatorsSplit) {
  struct Row {
    std::string path, directory, fileName;
  } rows[] = {
      {"a.txt", "", "a.txt"},
      {"docs\\a.txt", "docs\\", "a.txt"},
      {"docs/a.txt", "docs/", "a.txt"},
      {"x/y\\z/a.txt", "x/y\\z/", "a.txt"},
      {"x\\y/a.txt", "x\\y/", "a.txt"},
      {"/usr/bin/", "/usr/bin/", ""},
      {"", "", ""},
  };
  // In each row the directory and the file name, joined, give the path back.
  for (const Row& row : rows) {
    EXPECT_EQ(directoryPart(row.path), row.directory) << row.path;
    EXPECT_EQ(fileNamePart(row.path), row.fileName) << row.path;
  }
}

}  // namespace
}  // namespace orvex
