#include "driver/style_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

// Each place wins over every later one, and a place whose file is missing
// (or is a folder) is passed over; a named file is taken as it is.
TEST(FindStyleFile, Order) {
  TempDir temp;
  fs::path root = temp.path;
  fs::create_directories(root / "tree/bin");
  fs::create_directories(root / "tree/share/orvex");
  fs::create_directories(root / "home/orvex/format.ini");  // a folder, not a file
  std::ofstream(root / "tree/share/orvex/format.ini") << "$ version = 1\n";
  std::ofstream(root / "user.ini") << "$ version = 1\n";
  std::string bin = (root / "tree/bin").string() + "/";
  std::string installed =
      (root / "tree/share/orvex/format.ini").lexically_normal().string();
  std::string user = (root / "user.ini").string();

  EXPECT_EQ(findStyleFile({"/named/missing.ini", bin, user}), "/named/missing.ini");
  EXPECT_EQ(findStyleFile({"", bin, user}), user);
  EXPECT_EQ(findStyleFile({"", bin, (root / "home/orvex/format.ini").string()}),
            installed);
  EXPECT_EQ(findStyleFile({"", bin, ""}), installed);
  std::ofstream(root / "tree/bin/format.ini") << "$ version = 1\n";
  EXPECT_EQ(findStyleFile({"", bin, user}), bin + "format.ini");
  EXPECT_EQ(findStyleFile({"", (root / "home").string() + "/", ""}), "");
}

}  // namespace
}  // namespace orvex
