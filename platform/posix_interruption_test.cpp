/*
 * Lets child processes die of real signals and checks from the parent what they left behind.
 * runChild forks, runs a lambda in the child and returns its wait status and standard output,
 * which endedBy and the tests then compare. Files in a temporary folder show which steps the child
 * reached and what the undoing removed. The last two tests end no process: they call
 * undoForInterrupt in the test process itself, on that process's own record.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/interruption.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace orvex::platform {
namespace {

namespace fs = std::filesystem;

void makeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// How a child process ended and what it wrote to its standard output.
struct Ending {
  int status = 0;
  std::string out;
};

// Runs `child` in a child process with standard output into a pipe; the
// child exits 0 when `child` returns.
Ending runChild(const std::function<void()>& child) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    child();
    // _exit skips exit handlers and the flushing of buffers copied by fork, which belong to the
    // parent.
    _exit(0);
  }
  // While the parent keeps its own write end open, read would never report the end of the output.
  close(pipeEnds[1]);
  Ending ending;
  char buffer[256];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    ending.out.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  // Waited for only after the pipe is read to its end; a child blocked on a full pipe would
  // otherwise never finish.
  waitpid(pid, &ending.status, 0);
  return ending;
}

bool endedBy(const Ending& ending, int signal) {
  return WIFSIGNALED(ending.status) && WTERMSIG(ending.status) == signal;
}

TEST(Interruption, EachSignalUndoesTheRecordAndEndsTheProcessWithIt) {
  struct Row {
    const char* name;
    int signal;
    bool colours;
    const char* out;
  };
  const Row rows[] = {
      {"SIGINT with colours", SIGINT, true, "\x1b[0m"},
      {"SIGTERM with colours", SIGTERM, true, "\x1b[0m"},
      {"SIGHUP with colours", SIGHUP, true, "\x1b[0m"},
      {"SIGTERM, no colours set", SIGTERM, false, ""},
  };
  for (const Row& row : rows) {
    TempDir dir;
    fs::path temporary = dir.path / ".out.txt.abc123";
    fs::path old = dir.path / "out.txt";
    makeFile(temporary, "half");
    makeFile(old, "old");
    Ending ending = runChild([&] {
      endRunOnInterrupt();
      rememberTemporaryFile(temporary.c_str());
      rememberColoursSet(row.colours);
      raise(row.signal);
      // Reached only if raise returns; the child then exits normally with 3 and endedBy is false.
      _exit(3);
    });
    EXPECT_TRUE(endedBy(ending, row.signal)) << row.name << ": status " << ending.status;
    EXPECT_EQ(ending.out, row.out) << row.name;
    EXPECT_FALSE(fs::exists(temporary)) << row.name;
    EXPECT_EQ(fileText(old), "old") << row.name;
  }
}

TEST(Interruption, CtrlCAtAPauseEndsTheLineAndEndsAsSigint) {
  TempDir dir;
  fs::path temporary = dir.path / ".out.txt.abc123";
  makeFile(temporary, "half");
  Ending ending = runChild([&] {
    endRunOnInterrupt();
    rememberTemporaryFile(temporary.c_str());
    rememberColoursSet(true);
    endRunByCtrlC();
  });
  EXPECT_TRUE(endedBy(ending, SIGINT)) << "status " << ending.status;
  // One reset only: the first undoing clears the flags, so the second one, in endBySignal, writes
  // nothing after the line end.
  EXPECT_EQ(ending.out, "\x1b[0m\n");
  EXPECT_FALSE(fs::exists(temporary));
}

TEST(Interruption, AHeldInterruptEndsTheRunWhenTheLastHolderLetsGo) {
  TempDir dir;
  fs::path inner = dir.path / "inner-released";
  fs::path outer = dir.path / "outer-released";
  Ending ending = runChild([&] {
    endRunOnInterrupt();
    {
      InterruptsHeld first;
      {
        InterruptsHeld second;
        // With two holders the signal is only stored. Releasing `second` takes the count from 2 to
        // 1 and the child goes on to make `inner`; releasing `first` takes it to 0 and ends the
        // run before `outer` is made.
        raise(SIGTERM);
      }
      makeFile(inner, "");
    }
    makeFile(outer, "");
  });
  EXPECT_TRUE(endedBy(ending, SIGTERM)) << "status " << ending.status;
  EXPECT_TRUE(fs::exists(inner));
  EXPECT_FALSE(fs::exists(outer));
}

TEST(Interruption, ASignalIgnoredAtTheStartStaysIgnored) {
  Ending ending = runChild([] {
    // Set before the handlers are installed, since endRunOnInterrupt skips a signal it finds
    // ignored. raise then returns and the child exits with 7.
    signal(SIGHUP, SIG_IGN);
    endRunOnInterrupt();
    raise(SIGHUP);
    _exit(7);
  });
  ASSERT_TRUE(WIFEXITED(ending.status)) << "status " << ending.status;
  EXPECT_EQ(WEXITSTATUS(ending.status), 7);
}

TEST(Interruption, UndoRemovesOnlyTheFileStillNoted) {
  TempDir dir;
  fs::path noted = dir.path / ".a.txt.abc123";
  makeFile(noted, "half");
  ASSERT_TRUE(rememberTemporaryFile(noted.c_str()));
  undoForInterrupt();
  EXPECT_FALSE(fs::exists(noted));

  // Stands for a finished output: once forgotten, the same path must survive the undoing.
  makeFile(noted, "renamed meanwhile");
  ASSERT_TRUE(rememberTemporaryFile(noted.c_str()));
  forgetTemporaryFile();
  undoForInterrupt();
  EXPECT_TRUE(fs::exists(noted));

  // 65536 characters do not fit the record's PATH_MAX buffer, so nothing is noted.
  std::string tooLong(1 << 16, 'x');
  EXPECT_FALSE(rememberTemporaryFile(tooLong.c_str()));
}

TEST(Interruption, AWrittenFileIsNoLongerNoted) {
  TempDir dir;
  fs::path path = dir.path / "a.txt";
  ASSERT_EQ(writeFileWhole(path.string(), {"new"}), WriteResult::WRITTEN);
  undoForInterrupt();
  EXPECT_EQ(fileText(path), "new");
  // The single entry is the output itself, so no temporary file remained beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace orvex::platform
