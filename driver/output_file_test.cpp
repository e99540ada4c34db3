/*
 * Tests the date stamp, the trailer box, the output path rules and the writing of the output file.
 * The first three are checked as plain values; the writing tests work in a temporary folder that
 * holds a source document and a subfolder, and compare the returned result, the console text and
 * the files left on disk. Writers that only return a fixed result stand in for disk errors that
 * are hard to bring about.
 */
#include "driver/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

// A fixed time makes the expected stamps constant. tm_mon counts from 0, so 11 is December, and
// the seconds stay 0 from the empty initialiser.
std::tm sundayMorning() {
  std::tm t{};
  t.tm_year = 2025 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 7;
  t.tm_wday = 0;
  t.tm_hour = 9;
  t.tm_min = 5;
  return t;
}

TEST(BuildStamp, TwoDigitDay) {
  EXPECT_EQ(buildStamp(sundayMorning()), "Sun Dec 07 09:05:00 2025\n");
}

TEST(TrailerBox, TwentyEightLineFeedsAndSixBoxLines) {
  // An ASSERT, because the substr() calls below throw when the box is too short for their start
  // position.
  ASSERT_EQ(trailerBox.size(), 28u + 6u * 34u);
  EXPECT_EQ(trailerBox.substr(0, 28), std::string(28, '\n'));
  for (std::size_t line = 0; line < 6; ++line) {
    std::string text = trailerBox.substr(28 + line * 34, 34);
    EXPECT_EQ(text.substr(0, 2), "  ") << line;
    EXPECT_EQ(text.back(), '\n') << line;
    // The first line feed sits at index 33, the last of the 34 characters, so no line is broken
    // early.
    EXPECT_EQ(text.find('\n'), 33u) << line;
  }
  // The box's second line starts at 28 + 34 = 62, after the line feeds and the top border.
  EXPECT_EQ(trailerBox.substr(28 + 34, 34), "  | File generated with 'Orvex',|\n");
}

// The rows cover leading separators, backslashes and "..": as a whole component, between either
// kind of separator, it gives nothing, while "..x" is an ordinary name.
TEST(OutputPath, StaysBesideTheSource) {
  struct Row {
    std::string input, name;
    std::optional<std::string> expected;
  } rows[] = {
      {"docs/a.txt", "out.txt", "docs/out.txt"},
      {"a.txt", "out.txt", "out.txt"},
      {"docs\\a.txt", "out.txt", "docs\\out.txt"},
      {"d/a.orv", "sub\\o.txt", "d/sub/o.txt"},
      {"d/a.orv", "/abs/out.txt", "d/abs/out.txt"},
      {"d/a.orv", "\\\\/x.txt", "d/x.txt"},
      {"d/a.orv", "C:\\x.txt", "d/C:/x.txt"},
      {"d/a.orv", "..x", "d/..x"},
      {"d/a.orv", "../x", std::nullopt},
      {"d/a.orv", "a/..\\b", std::nullopt},
      {"d/a.orv", "..", std::nullopt},
      {"d/a.orv", "a\\..", std::nullopt},
  };
  for (const Row& row : rows) {
    // Names that the system reads as a drive or a device are refused too
    // (on Windows: "C:\\x.txt", "\\\\/x.txt").
    std::optional<std::string> expected =
        platform::nameStaysInside(row.name) ? row.expected : std::nullopt;
    EXPECT_EQ(outputPath(row.input, row.name), expected) << row.name;
  }
}

// Each test gets a new fixture object and with it a new folder, so files written by one test are
// not seen by another.
struct OutputFixture : ::testing::Test {
  TempDir temp;
  fs::path dir = temp.path;
  TestConsole console;
  void SetUp() override {
    std::ofstream(dir / "a.orv", std::ios::binary) << "\\output{out.txt}\n";
    // Gives the rows "sub" and "sub/" of Failures an existing folder to run into.
    fs::create_directory(dir / "sub");
  }
  std::string input() const { return (dir / "a.orv").string(); }
  std::string read(const std::string& name) const { return fileText(dir / name); }
};

TEST_F(OutputFixture, WritesTheDocumentAndTheTrailer) {
  EXPECT_EQ(toString(writeOutputFile("text\n", input(), "out.txt", sundayMorning(),
                                     console.console, platform::writeFileWhole)),
            "written <" + (dir / "out.txt").string() + ">");
  EXPECT_EQ(read("out.txt"), "text\n" + trailerBox +
                                 "  Build: Sun Dec 07 09:05:00 2025\n"
                                 "  File : a.orv\n");
  // A successful write prints nothing and does not pause.
  EXPECT_EQ(console.text(), "");
}

TEST_F(OutputFixture, Failures) {
  // Makes a writer that leaves the disk alone and reports the given result, which leads to the
  // messages for a failed open and a failed write.
  auto failing = [](platform::WriteResult result) {
    return [result](const std::string&, std::initializer_list<std::string_view>) {
      return result;
    };
  };
  struct Row {
    std::string name;
    FileWriter writer;
    std::string result;
    std::string message;
  } rows[] = {
      {"out.txt", failing(platform::WriteResult::OPEN_FAILED),
       "failed <" + (dir / "out.txt").string() + ">",
       "ERROR: Could not open file <" + (dir / "out.txt").string() + "> for output !\n"},
      {"out.txt", failing(platform::WriteResult::WRITE_FAILED),
       "failed <" + (dir / "out.txt").string() + ">",
       "ERROR: Could not write file <" + (dir / "out.txt").string() + "> completely !\n"},
      {"../out.txt", platform::writeFileWhole, "refused <>",
       "ERROR: The output file <../out.txt> must stay inside the directory of "
       "the source document.\n"},
      {"a.orv", platform::writeFileWhole, "refused <" + input() + ">",
       "ERROR: The output file <" + input() + "> is the source document itself.\n"},
      {"./a.orv", platform::writeFileWhole,
       "refused <" + (dir / "./a.orv").string() + ">",
       "ERROR: The output file <" + (dir / "./a.orv").string() +
           "> is the source document itself.\n"},
      {"///", platform::writeFileWhole, "failed <" + (dir / "").string() + ">",
       "ERROR: Could not open file <" + (dir / "").string() + "> for output !\n"},
      {"sub", platform::writeFileWhole, "failed <" + (dir / "sub").string() + ">",
       "ERROR: Could not open file <" + (dir / "sub").string() + "> for output !\n"},
      {"sub/", platform::writeFileWhole, "failed <" + (dir / "sub/").string() + ">",
       "ERROR: Could not open file <" + (dir / "sub/").string() + "> for output !\n"},
      {"missing/out.txt", platform::writeFileWhole,
       "failed <" + (dir / "missing/out.txt").string() + ">",
       "ERROR: Could not open file <" + (dir / "missing/out.txt").string() +
           "> for output !\n"},
  };
  for (const Row& row : rows) {
    // A console for each row keeps the messages of earlier rows out of the comparison.
    TestConsole out;
    EXPECT_EQ(toString(writeOutputFile("new\n", input(), row.name, sundayMorning(),
                                       out.console, row.writer)),
              row.result)
        << row.name;
    // The text must match exactly, so a second message or a second pause would fail the row.
    EXPECT_EQ(out.text(), row.message + PAUSE) << row.name;
    // No failure may touch the source, which matters most in the rows where the output name leads
    // back to it.
    EXPECT_EQ(read("a.orv"), "\\output{out.txt}\n") << row.name;
    EXPECT_FALSE(fs::exists(dir / "out.txt")) << row.name;
  }
}

}  // namespace
}  // namespace orvex
