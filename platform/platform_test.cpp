#include "platform/platform.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include "tests/support/temp_dir.h"
#include "toolkit/paths.h"

namespace orvex::platform {
namespace {

namespace fs = std::filesystem;

TEST(ColourSequence, CodeTable) {
  EXPECT_EQ(colourSequence(0), "\x1b[0m");
  EXPECT_EQ(colourSequence(70), "\x1b[0m");
  EXPECT_EQ(colourSequence(17), "\x1b[0;44;37m");   // white on blue
  EXPECT_EQ(colourSequence(47), "\x1b[0;41;37m");   // white on red
  EXPECT_EQ(colourSequence(38), "\x1b[0;43;97m");   // bright white on yellow
  EXPECT_EQ(colourSequence(71), "\x1b[0;107;30m");  // black on bright white
  EXPECT_EQ(colourSequence(18), "");
}

TEST(TerminalColours, NothingWhenNotATerminal) {
  std::ostringstream out;
  {
    TerminalColours colours(out);  // the test's output is no terminal
    colours.set(17);
  }
#ifdef _WIN32
  DWORD mode = 0;
  bool console = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
#else
  bool console = isatty(STDOUT_FILENO);
#endif
  if (!console) {
    EXPECT_EQ(out.str(), "");
  }
}

TEST(WriteFileWhole, WritesReplacesAndKeepsTheUsualPermissions) {
  TempDir dir;
  std::string path = (dir.path / "out.txt").string();
  ASSERT_EQ(writeFileWhole(path, {"ab", "", "cd"}), WriteResult::WRITTEN);
  EXPECT_EQ(fileText(path), "abcd");
  ASSERT_EQ(writeFileWhole(path, {"new"}), WriteResult::WRITTEN);
  EXPECT_EQ(fileText(path), "new");
  // Line feeds stay line feeds.
  ASSERT_EQ(writeFileWhole(path, {"a\nb\r\n"}), WriteResult::WRITTEN);
  EXPECT_EQ(fileText(path), "a\nb\r\n");
#ifndef _WIN32
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
#endif
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(WriteFileWhole, FailuresChangeNothing) {
  TempDir dir;
  EXPECT_EQ(writeFileWhole((dir.path / "missing" / "x.txt").string(), {"a"}),
            WriteResult::OPEN_FAILED);
  EXPECT_EQ(writeFileWhole(dir.path.string(), {"a"}), WriteResult::OPEN_FAILED);
  fs::create_directory(dir.path / "sub");
  // Renaming a file over a non-empty directory fails after the write.
  std::ofstream(dir.path / "sub" / "keep") << "x";
  EXPECT_NE(writeFileWhole((dir.path / "sub").string() + "/", {"a"}),
            WriteResult::WRITTEN);
  EXPECT_EQ(fileText(dir.path / "sub" / "keep"), "x");
}

TEST(SameFile, ComparesFilesNotNames) {
  TempDir dir;
  std::ofstream(dir.path / "a") << "a";
  std::ofstream(dir.path / "b") << "b";
  std::string a = (dir.path / "a").string();
  EXPECT_TRUE(sameFile(a, (dir.path / "." / "a").string()));
  EXPECT_FALSE(sameFile(a, (dir.path / "b").string()));
  EXPECT_FALSE(sameFile(a, (dir.path / "none").string()));
}

// The count of the processors the process may run on: at least the one it
// runs on, at most the machine's.
TEST(UsableCores, AtLeastOneAtMostTheMachines) {
  unsigned cores = usableCores();
  EXPECT_GE(cores, 1u);
  unsigned machine = std::thread::hardware_concurrency();
  if (machine > 0) {
    EXPECT_LE(cores, machine);
  }
}

TEST(ProgramDir, EndsInASeparator) {
  std::string dir = programDir("ignored");
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(isSeparator(dir.back()));
  EXPECT_TRUE(fs::exists(dir + "platform_tests") ||
              fs::exists(dir + "platform_tests.exe"));
}

// Linux and macOS share /usr/share/hyphen; a Windows program keeps its own
// beside it.
TEST(DictionaryFolder, IsTheSystemsOrBesideTheProgram) {
#ifdef _WIN32
  EXPECT_EQ(dictionaryFolder("C:\\orvex\\"), "C:\\orvex\\share\\orvex\\hyphen");
  EXPECT_EQ(dictionaryFolder(""), "");
#else
  EXPECT_EQ(dictionaryFolder("/opt/orvex/bin/"), "/usr/share/hyphen");
  EXPECT_EQ(dictionaryFolder(""), "/usr/share/hyphen");
#endif
}

// Names that Windows reads as a drive, a device or another place than a
// file in the folder, and that are plain file names elsewhere.
constexpr std::string_view PLACES_ON_WINDOWS[] = {
    "C:x.txt",
    "C:\\x.txt",
    "c:/x.txt",
    "\\\\server\\share\\x.txt",
    "//server/share",
    "\\\\?\\C:\\x.txt",
    "\\\\.\\CON",
    "x.txt:stream",
    "x.txt::$DATA",
    "CON",
    "con.txt",
    "sub/Nul",
    "PRN.log",
    "aux",
    "COM1",
    "com9.txt",
    "LPT1",
    "lpt9.x.y",
    "CON .txt",
    "sub\\AUX\\x.txt",
    "CONOUT$",
    "x.",
    "x ",
    "sub./x.txt",
    "sub /x.txt",
    "x.txt.",
};

// Names that stay inside on every system.
constexpr std::string_view PLAIN_NAMES[] = {
    "x.txt",
    "sub/x.txt",
    "sub\\x.txt",
    "/x.txt",
    "\\x.txt",
    "./x.txt",
    "COM10",
    "COM0",
    "LPT",
    "CONSOLE",
    "x.CON",
    "nul1.txt",
    ".hidden",
    "a b.txt",
    "sub/",
    "///",
    "\\\\",
    "",
    "\xc3\xa9t\xc3\xa9.txt",
};

TEST(NameStaysInside, PlacesOnWindows) {
#ifdef _WIN32
  constexpr bool STAYS = false;
#else
  constexpr bool STAYS = true;
#endif
  for (std::string_view name : PLACES_ON_WINDOWS) {
    EXPECT_EQ(nameStaysInside(name), STAYS) << name;
  }
  for (std::string_view name : PLAIN_NAMES) {
    EXPECT_TRUE(nameStaysInside(name)) << name;
  }
}

}  // namespace
}  // namespace orvex::platform
