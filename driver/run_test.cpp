/*
 * Runs the whole program in-process against a temporary directory and checks the exit status,
 * console transcript, number of pauses, error stream and files on disk. The fixture puts down a
 * style file, and its run method builds a fresh console, input stream and environment around
 * runOrvex. Within one test only the directory, the opened paths, the opener's name and the error
 * text carry over from run to run. A test writes its documents, or replaces the style file, before
 * it runs them and then reads the results back. The planner thread test at the end needs no
 * fixture and calls its two functions directly.
 */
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

// The style most tests here convert with. With terminate at 0 a conversion ends in a pause, and
// with popup at 1 the finished file is handed to openFile, so the pause counts and the opened list
// below depend on these two values. Each block is 20 columns wide and has its own alignment, which
// lets one short document show centred, right-aligned, plain and justified text.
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
  // Paths handed to openFile, in call order. The list grows over all runs of one test, so
  // comparing it whole also shows that the earlier runs opened nothing.
  std::vector<std::string> opened;
  std::string opener;  // what openFile says it could not start
  // Shared by the runs of one test and not emptied by run(); a test that checks each run
  // separately has to reset it in between.
  std::ostringstream errors;

  // GoogleTest builds a new fixture for each test, so a test that overwrites format.ini does not
  // affect the others.
  void SetUp() override { write("format.ini", FORMAT_INI); }

  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps each newline a single byte. The temporary stream is closed at the end of
    // the statement, so a run started next sees the complete file.
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const { return fileText(dir / name); }

  // Taken out of the console before it goes out of scope at the end of run().
  struct Result {
    int status;
    std::string transcript;
    int pauses;
  };
  Result run(std::vector<std::string> args, const std::string& typed = "") {
    TestConsole console;
    std::istringstream input(typed);
    // The initialisers are positional and must follow the member order of RunEnvironment. Members
    // left out keep their defaults, so planners is 0 and blocks are laid out as they come.
    RunEnvironment env{console.console,
                       input,
                       dir.string() + "/",
                       [this](const std::string& path) {
                         // An empty opener means the file could be opened; any other text is the
                         // name that the warning then reports.
                         opened.push_back(path);
                         return opener;
                       },
                       [] {
                         // A fixed moment, 1 January 2026 since tm_year counts from 1900 and
                         // tm_mon stays 0. Output files of separate runs can thus be compared byte
                         // for byte, trailer included.
                         std::tm t{};
                         t.tm_year = 126;
                         t.tm_mday = 1;
                         return t;
                       },
                       platform::writeFileWhole};
    env.errors = &errors;
    int status = runOrvex(args, env);
    return {status, console.text(), console.pauses()};
  }
};

TEST_F(RunFixture, UsagePathWritesTheStarterDocumentAndItConverts) {
  // No argument and two arguments both lead to the usage path. The second pass also writes over
  // the starter document left by the first.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"orvex"}, std::vector<std::string>{"orvex", "a", "b"}}) {
    // Only the first word typed becomes the file name; the rest of the line is ignored.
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
  // The text up to the first run of three newlines is compared, which leaves the trailer out. In
  // the justified block "This is your very" has 17 characters, so its three gaps each gain one
  // space to reach 20, while the last line stays left-aligned and is padded. "Author: You
  // contact:" fills its 20 columns exactly.
  std::string output = read("default.txt");
  EXPECT_EQ(output.substr(0, output.find("\n\n\n")),
            " This is your Title \n"
            "====================\n"
            "Author: You contact:\n"
            "     you@example.org\n"
            "A section           \n"
            "This  is  your  very\n"
            "own text !          ");
  // One entry only: the conversion opened its output once, and the two usage runs opened nothing.
  EXPECT_EQ(opened, std::vector<std::string>{(dir / "default.txt").string()});
}

TEST_F(RunFixture, UsagePathFailures) {
  // A failure is reported once and never announced as success.
  std::string failed =
      "ERROR: Could not write default Orvex file !\n" + std::string(PAUSE);
  // A name that climbs out of the program's directory is refused. The error must follow the prompt
  // directly, with no message of success between them.
  Result parent = run({"orvex"}, "../escaped.orv");
  EXPECT_EQ(parent.status, 1);
  EXPECT_TRUE(parent.transcript.ends_with(
      "Enter the name under which you want it to be created: " + failed))
      << parent.transcript;
  // The exit status alone would not show that nothing was written outside the directory.
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escaped.orv"));
  EXPECT_EQ(parent.pauses, 1);

  // With the input already at its end there is no name to use, and the run fails in the same way
  // as for a refused name.
  Result nothingTyped = run({"orvex"}, "");
  EXPECT_EQ(nothingTyped.status, 1);
  EXPECT_TRUE(nothingTyped.transcript.ends_with(failed));
  EXPECT_EQ(nothingTyped.pauses, 1);
}

// A style file without a version stops a conversion before the document is
// read: one pause, exit 1, no output file; the usage path goes on.
TEST_F(RunFixture, ConfigurationChecks) {
  write("doc.orv", "\\output{out.txt}\n");
  // No version line, which makes the file unusable. It sets terminate to 1, yet the run below
  // still pauses once, so the pause after this report does not depend on that setting.
  write("format.ini", "% terminate = 1\n$ popup = 1\n");
  std::string report = "ERROR: The config file format.ini is inappropriate.\nRead: " +
                       (dir / "format.ini").string() +
                       "\nSOLUTION: Either correct your configuration file or use the "
                       "default one.\n\n";
  Result result = run({"orvex", (dir / "doc.orv").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.transcript, std::string(banner) + report + PAUSE);
  EXPECT_EQ(result.pauses, 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(fs::exists(dir / "out.txt"));

  Result usage = run({"orvex"}, "s.orv");
  EXPECT_EQ(usage.status, 0);
  EXPECT_TRUE(usage.transcript.starts_with(std::string(banner) + report +
                                           "usage: orvex <input Orvex file>\n"));
  EXPECT_EQ(read("s.orv"), defaultDocument);
  // The report belongs to the console transcript; neither run puts anything on the error stream.
  EXPECT_EQ(errors.str(), "");
}

// The options' short forms, what is not an option, and command lines that
// cannot be used (status 2, nothing on the console).
TEST_F(RunFixture, Options) {
  // A document whose own name starts with a dash. The last row passes it with its directory in
  // front, so the argument does not begin with a dash and is converted.
  write("-x", "\\output{x.txt}\n");
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string errors;
    // Whether the run gets as far as the banner. It also decides the expected pauses: one for the
    // conversion, none for options and unusable command lines.
    bool banner;
  } rows[] = {
      {{"orvex", "--bogus"},
       2,
       "ERROR: unknown option --bogus; orvex --help lists them\n",
       false},
      {{"orvex", "-"}, 2, "ERROR: unknown option -; orvex --help lists them\n", false},
      {{"orvex", "-q", "more"},
       2,
       "ERROR: unknown option -q; orvex --help lists them\n",
       false},
      {{"orvex", "-h", "x"}, 2, "ERROR: -h takes no argument\n", false},
      {{"orvex", "--check"},
       2,
       "ERROR: --check expects one argument, the document to check\n",
       false},
      {{"orvex", "--check", "a", "b"},
       2,
       "ERROR: --check expects one argument, the document to check\n",
       false},
      {{"orvex", "-h"}, 0, "", false},
      {{"orvex", "-V"}, 0, "", false},
      {{"orvex", (dir / "-x").string()}, 0, "", true},
  };
  for (const Row& row : rows) {
    // The stream is shared by all rows, so without this reset a row would also be compared with
    // the messages of those before it.
    errors.str("");
    Result result = run(row.args);
    EXPECT_EQ(result.status, row.status) << row.args[1];
    EXPECT_EQ(errors.str(), row.errors) << row.args[1];
    EXPECT_EQ(result.transcript.starts_with(banner), row.banner) << row.args[1];
    EXPECT_EQ(result.pauses, row.banner ? 1 : 0) << row.args[1];
  }
  EXPECT_EQ(run({"orvex", "-h"}).transcript, helpText);
  EXPECT_EQ(run({"orvex", "-V"}).transcript, run({"orvex", "--version"}).transcript);
  // Shows that the dashed name was really converted and not just accepted.
  EXPECT_TRUE(fs::exists(dir / "x.txt"));
}

// The opener that cannot be started is told once, on the error stream; the
// transcript stays as it was.
TEST_F(RunFixture, PopupWithoutOpener) {
  write("doc.orv", "\\output{out.txt}\n");
  // A first run with a working opener gives the transcript to compare with. It must also leave the
  // error stream empty, because the check at the end expects the second run's warning and nothing
  // else.
  Result found = run({"orvex", (dir / "doc.orv").string()});
  opener = "xdg-open";
  Result missing = run({"orvex", (dir / "doc.orv").string()});
  EXPECT_EQ(missing.transcript, found.transcript);
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(errors.str(), "WARNING: Could not open " + (dir / "out.txt").string() +
                              ": no xdg-open found.\n");
}

TEST_F(RunFixture, NoOutputStatement) {
  write("doc.orv", "// nothing\n");
  Result result = run({"orvex", (dir / "doc.orv").string()});
  EXPECT_EQ(result.status, 1);
  // The two pauses stand side by side: one belongs to the error, the other is the final pause that
  // terminate = 0 leaves in place.
  EXPECT_NE(result.transcript.find("ERROR: No valid output statement has been met\n" +
                                   std::string(PAUSE) + PAUSE),
            std::string::npos);
  EXPECT_EQ(result.pauses, 2);
  EXPECT_TRUE(opened.empty());
}

TEST_F(RunFixture, UnreadableDocument) {
  Result result = run({"orvex", (dir / "none.orv").string()});
  EXPECT_EQ(result.status, 1);
  // An unreadable document does not end the run at once. After the first error and its pause the
  // run goes on as with a document that names no output, so both errors appear in this order.
  EXPECT_NE(result.transcript.find("ERROR: Cannot open " + (dir / "none.orv").string() +
                                   " for reading.\n" + PAUSE +
                                   "ERROR: No valid output statement has been met\n"),
            std::string::npos);
}

TEST_F(RunFixture, RefusedOutputOpensNothing) {
  write("doc.orv", "\\output{../x.txt}\n");
  Result result = run({"orvex", (dir / "doc.orv").string()});
  EXPECT_EQ(result.status, 1);
  // The style asks for popup, but a refused output file leaves nothing to open.
  EXPECT_TRUE(opened.empty());
}

TEST_F(RunFixture, TwoRunsInOneProcessAreAlike) {
  // Ten single letters and their nine gaps take 19 of the 20 columns, so a justified line of them
  // has one spare space to place. If the side it goes to were remembered between runs, the second
  // output could differ from the first.
  write("doc.orv",
        "\\style{DEFAULT}\n\\output{out.txt}\n\\body\n"
        "a b c d e f g h i j k l m n o p q r s t u v w x y z\n\\end\n");
  Result first = run({"orvex", (dir / "doc.orv").string()});
  // Must be read before the second run, which writes to the same file.
  std::string firstOutput = read("out.txt");
  Result second = run({"orvex", (dir / "doc.orv").string()});
  EXPECT_EQ(first.transcript, second.transcript);
  EXPECT_EQ(firstOutput, read("out.txt"));
}

// The dictionary of a block's hyphenate is looked for beside the format.ini
// in use; a missing one is told once and changes no exit status.
TEST_F(RunFixture, HyphenationDictionaryBesideTheStyleFile) {
  // Both blocks are 9 columns wide but name different dictionaries: zz is written below and qq is
  // not. With terminate at 1 the run has no final pause.
  const char* ini =
      "$ version = 1\n% terminate = 1\n% popup = 0\n{DEFAULT\n$ tab = \"  \"\n"
      "{body\n$ type = text\n% width = 9\n$ hyphenate = zz\n}\n"
      "{note\n$ type = text\n% width = 9\n$ hyphenate = qq\n}\n}\n";
  write("format.ini", ini);
  // The pattern allows a break between c and a, so abcabcabc may be split after each abc but the
  // last.
  write("hyph_zz.dic", "UTF-8\nc1a\n");
  // The note block appears twice so that a warning repeated for each use would be noticed.
  write("doc.orv",
        "\\style{DEFAULT}\n\\output{out.txt}\n\\body\nxx abcabcabc\n\\end\n"
        "\\note\nxx abcabcabc\n\\end\n\\note\nxx abcabcabc\n\\end\n");
  Result result = run({"orvex", (dir / "doc.orv").string()});
  EXPECT_EQ(result.status, 0);
  // Six lines of 9 columns and a newline make the 60 characters compared. "xx abc-" fits in 9
  // columns while "xx abcabc-" would need 10, so the word breaks after its first abc. Without a
  // dictionary the whole word moves to the next line, which it fills exactly.
  EXPECT_EQ(read("out.txt").substr(0, 60),
            "xx abc-  \nabcabc   \nxx       \nabcabcabc\nxx       \nabcabcabc\n");
  std::string warning =
      "WARNING: No hyphenation dictionary hyph_qq.dic beside format.ini "
      "or in /usr/share/hyphen (Debian: package hyphen-qq); <note> is "
      "set without hyphenation.\n";
  std::size_t at = result.transcript.find(warning);
  ASSERT_NE(at, std::string::npos) << result.transcript;
  EXPECT_EQ(result.transcript.find(warning, at + 1), std::string::npos);
  EXPECT_EQ(result.pauses, 0);

  // The filter looks in the same place.
  TestConsole console;
  std::istringstream input("xx abcabcabc\n");
  std::ostringstream output;
  std::ostringstream errors;
  // Built by hand because run() sets no output stream, and the filter's text is wanted apart from
  // the console. The local errors stream hides the fixture's, so only messages of the filter are
  // seen.
  RunEnvironment env{console.console,          input,
                     dir.string() + "/",       [](const std::string&) { return ""; },
                     [] { return std::tm{}; }, platform::writeFileWhole};
  env.output = &output;
  env.errors = &errors;
  EXPECT_EQ(runOrvex({"orvex", "--filter", "DEFAULT.body"}, env), 0);
  // Compared whole: the filter writes the typeset lines and no trailer after them.
  EXPECT_EQ(output.str(), "xx abc-  \nabcabc   \n");
  EXPECT_EQ(errors.str(), "");
}

// ORVEX_THREADS sets the planning threads outright; unset or not a count
// from 0 to 64, one core is left to the reading thread and a few threads do,
// after a warning when it was set.
TEST(PlannerThreads, FromTheSettingOrTheCores) {
  // With no setting, 0 cores must give 0 and not wrap around below zero, and 64 cores stop at the
  // default limit. A valid setting is not limited by the cores, as 3 on one core shows. A count
  // that is too large is not cut down to 64 but dropped: 65 on 4 cores gives 3. The 20-digit value
  // exceeds 64 bits and must be refused as well.
  struct Row {
    const char* setting;
    unsigned cores;
    unsigned planners;
    bool warned;
  } rows[] = {
      {"", 0, 0, false},      {"", 1, 0, false},
      {"", 2, 1, false},      {"", 3, 2, false},
      {"", 5, 4, false},      {"", 64, DEFAULT_PLANNERS, false},
      {"0", 16, 0, false},    {"3", 1, 3, false},
      {"12", 2, 12, false},   {"64", 2, 64, false},
      {"0064", 2, 64, false}, {"65", 4, 3, true},
      {"9999", 4, 3, true},   {"99999999999999999999", 4, 3, true},
      {"-1", 4, 3, true},     {"two", 1, 0, true},
      {" 2", 4, 3, true},     {"2x", 64, DEFAULT_PLANNERS, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(plannerThreads(row.setting, row.cores), row.planners)
        << "<" << row.setting << "> " << row.cores;
    // The warning has to name the same number that plannerThreads returns for the row.
    EXPECT_EQ(plannerThreadsWarning(row.setting, row.cores),
              row.warned ? "WARNING: ORVEX_THREADS=" + std::string(row.setting) +
                               " is not a count from 0 to 64; using " +
                               std::to_string(row.planners) + ".\n"
                         : "")
        << "<" << row.setting << ">";
  }
}

}  // namespace
}  // namespace orvex
