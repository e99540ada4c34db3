#include "driver/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/starter_document.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

const char* const FORMAT_INI =
    "$ version = 1\n% terminate = 0\n% popup = 1\n"
    "{DEFAULT\n$ tab = \"  \"\n"
    "{header_in\n$ type = text\n% width = 20\n$ align = center\n$() out = \\rep{=}\n}\n"
    "{header_out\n$ type = text\n% width = 20\n$ align = right\n}\n"
    "{section\n$ type = text\n% width = 20\n}\n"
    "{body\n$ type = text\n% width = 20\n$ align = just\n}\n}\n";

struct RunFixture : ::testing::Test {
  TempDir temp;
  fs::path dir = temp.path;
  std::vector<std::string> opened;

  void SetUp() override { write("format.ini", FORMAT_INI); }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const { return fileText(dir / name); }

  struct Result {
    int status;
    std::string transcript;
    int pauses;
  };
  Result run(std::vector<std::string> args, const std::string& typed = "") {
    TestConsole console;
    std::istringstream input(typed);
    RunEnvironment env{console.console,
                       input,
                       dir.string() + "/",
                       [this](const std::string& path) { opened.push_back(path); },
                       [] {
                         std::tm t{};
                         t.tm_year = 126;
                         t.tm_mday = 1;
                         return t;
                       },
                       platform::writeFileWhole};
    int status = runOrvex(args, env);
    return {status, console.text(), console.pauses()};
  }
};

TEST_F(RunFixture, UsagePathWritesTheStarterDocumentAndItConverts) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"orvex"}, std::vector<std::string>{"orvex", "a", "b"}}) {
    Result usage = run(args, "start.orv more words");
    EXPECT_EQ(usage.status, 0);
    EXPECT_EQ(usage.pauses, 1);
    EXPECT_EQ(usage.transcript,
              std::string(banner) +
                  "usage: orvex <input Orvex file>\n\n"
                  "Orvex can generate a default, ready to use file for you:\n\n"
                  "Enter the name under which you want it to be created: "
                  "\n\n The file " +
                  dir.string() + "/start.orv has been generated for you.\n" + PAUSE);
    EXPECT_EQ(read("start.orv"), defaultDocument);
  }

  Result conversion = run({"orvex", (dir / "start.orv").string()});
  EXPECT_EQ(conversion.status, 0);
  EXPECT_EQ(conversion.transcript,
            std::string(banner) + "File : " + (dir / "start.orv").string() + "\n\n" +
                "Loading style DEFAULT\nOutput file : default.txt\n"
                "Loading format block header_in\nLoading format block header_out\n"
                "Loading format block section\nLoading format block body\n" +
                PAUSE);
  std::string output = read("default.txt");
  EXPECT_EQ(output.substr(0, output.find("\n\n\n")),
            " This is your Title \n"
            "====================\n"
            "Author: You contact:\n"
            "     you@example.org\n"
            "A section           \n"
            "This  is  your  very\n"
            "own text !          ");
  EXPECT_EQ(opened, std::vector<std::string>{(dir / "default.txt").string()});
}

TEST_F(RunFixture, UsagePathFailures) {
  // A failure is reported once and never announced as success.
  std::string failed =
      "ERROR: Could not write default Orvex file !\n" + std::string(PAUSE);
  Result parent = run({"orvex"}, "../escaped.orv");
  EXPECT_EQ(parent.status, 1);
  EXPECT_TRUE(parent.transcript.ends_with(
      "Enter the name under which you want it to be created: " + failed))
      << parent.transcript;
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escaped.orv"));
  EXPECT_EQ(parent.pauses, 1);

  Result nothingTyped = run({"orvex"}, "");
  EXPECT_EQ(nothingTyped.status, 1);
  EXPECT_TRUE(nothingTyped.transcript.ends_with(failed));
  EXPECT_EQ(nothingTyped.pauses, 1);
}

TEST_F(RunFixture, ConfigurationChecks) {
  write("doc.orv", "\\output{out.txt}\n");
  write("format.ini", "% terminate = 1\n$ popup = 1\n");
  Result result = run({"orvex", (dir / "doc.orv").string()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(
      result.transcript,
      std::string(banner) +
          "ERROR: The config file format.ini is inappropriate.\n"
          "SOLUTION: Either correct your configuration file or use the default one.\n\n"
          "File : " +
          (dir / "doc.orv").string() + "\n\nOutput file : out.txt\n");
  EXPECT_EQ(result.pauses, 0);  // terminate = 1, and that error has no pause
  EXPECT_TRUE(opened.empty());  // popup written as text reads as 0
  EXPECT_TRUE(fs::exists(dir / "out.txt"));
}

TEST_F(RunFixture, NoOutputStatement) {
  write("doc.orv", "// nothing\n");
  Result result = run({"orvex", (dir / "doc.orv").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.transcript.find("ERROR: No valid output statement has been met\n" +
                                   std::string(PAUSE) + PAUSE),
            std::string::npos);
  EXPECT_EQ(result.pauses, 2);
  EXPECT_TRUE(opened.empty());
}

TEST_F(RunFixture, UnreadableDocument) {
  Result result = run({"orvex", (dir / "none.orv").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.transcript.find("ERROR: Cannot open " + (dir / "none.orv").string() +
                                   " for reading.\n" + PAUSE +
                                   "ERROR: No valid output statement has been met\n"),
            std::string::npos);
}

TEST_F(RunFixture, RefusedOutputOpensNothing) {
  write("doc.orv", "\\output{../x.txt}\n");
  Result result = run({"orvex", (dir / "doc.orv").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(opened.empty());
}

TEST_F(RunFixture, TwoRunsInOneProcessAreAlike) {
  write("doc.orv",
        "\\style{DEFAULT}\n\\output{out.txt}\n\\body\n"
        "a b c d e f g h i j k l m n o p q r s t u v w x y z\n\\end\n");
  Result first = run({"orvex", (dir / "doc.orv").string()});
  std::string firstOutput = read("out.txt");
  Result second = run({"orvex", (dir / "doc.orv").string()});
  EXPECT_EQ(first.transcript, second.transcript);
  EXPECT_EQ(firstOutput, read("out.txt"));
}

// The dictionary of a block's hyphenate is looked for beside the format.ini
// in use; a missing one is told once and changes no exit status.
TEST_F(RunFixture, HyphenationDictionaryBesideTheStyleFile) {
  const char* ini =
      "$ version = 1\n% terminate = 1\n% popup = 0\n{DEFAULT\n$ tab = \"  \"\n"
      "{body\n$ type = text\n% width = 9\n$ hyphenate = zz\n}\n"
      "{note\n$ type = text\n% width = 9\n$ hyphenate = qq\n}\n}\n";
  write("format.ini", ini);
  write("hyph_zz.dic", "UTF-8\nc1a\n");
  write("doc.orv",
        "\\style{DEFAULT}\n\\output{out.txt}\n\\body\nxx abcabcabc\n\\end\n"
        "\\note\nxx abcabcabc\n\\end\n\\note\nxx abcabcabc\n\\end\n");
  Result result = run({"orvex", (dir / "doc.orv").string()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(read("out.txt").substr(0, 60),
            "xx abc-  \nabcabc   \nxx       \nabcabcabc\nxx       \nabcabcabc\n");
  std::string warning =
      "WARNING: No hyphenation dictionary hyph_qq.dic beside format.ini "
      "or in /usr/share/hyphen; <note> is set without hyphenation.\n";
  std::size_t at = result.transcript.find(warning);
  ASSERT_NE(at, std::string::npos) << result.transcript;
  EXPECT_EQ(result.transcript.find(warning, at + 1), std::string::npos);
  EXPECT_EQ(result.pauses, 0);

  // The filter looks in the same place.
  TestConsole console;
  std::istringstream input("xx abcabcabc\n");
  std::ostringstream output;
  std::ostringstream errors;
  RunEnvironment env{console.console,          input,
                     dir.string() + "/",       [](const std::string&) {},
                     [] { return std::tm{}; }, platform::writeFileWhole};
  env.output = &output;
  env.errors = &errors;
  EXPECT_EQ(runOrvex({"orvex", "--filter", "DEFAULT.body"}, env), 0);
  EXPECT_EQ(output.str(), "xx abc-  \nabcabc   \n");
  EXPECT_EQ(errors.str(), "");
}

// ORVEX_THREADS sets the planning threads outright; unset or not a count,
// one core is left to the reading thread and a few threads do.
TEST(PlannerThreads, FromTheSettingOrTheCores) {
  struct Row {
    const char* setting;
    unsigned cores;
    unsigned planners;
  } rows[] = {
      {"", 0, 0},      {"", 1, 0},
      {"", 2, 1},      {"", 3, 2},
      {"", 5, 4},      {"", 64, DEFAULT_PLANNERS},
      {"0", 16, 0},    {"3", 1, 3},
      {"12", 2, 12},   {"9999", 4, MAX_PLANNERS},
      {"99999", 4, 3}, {"-1", 4, 3},
      {"two", 4, 3},   {" 2", 4, 3},
      {"2x", 4, 3},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(plannerThreads(row.setting, row.cores), row.planners)
        << "<" << row.setting << "> " << row.cores;
  }
}

}  // namespace
}  // namespace orvex
