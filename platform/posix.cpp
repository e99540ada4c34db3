// The POSIX implementation of the platform layer (Linux and macOS).
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/interruption.h"
#include "platform/palette.h"
#include "platform/platform.h"
#include "platform/posix_os.h"
#include "toolkit/paths.h"
#include "toolkit/strings.h"

extern char** environ;

namespace orvex::platform {

void useBinaryStreams() {}

void waitForKey() {
  // A prompt that is not on the screen would be waited on unseen.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  // No line editing, no echo, and no signal keys: Ctrl-C comes as a byte,
  // read here, so the settings are always put back before the run ends.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
  // read blocks until one byte is there, with no time limit.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Noted before the change: a signal landing between the two calls then still finds settings to
  // put back.
  rememberTerminalSettings(&saved);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
    rememberTerminalSettings(nullptr);
    return;
  }
  char key = 0;
  ssize_t got;
  do {
    got = read(STDIN_FILENO, &key, 1);
  } while (got < 0 && errno == EINTR);
  // Put back before the record is cleared, so an interrupt in between only restores the same
  // settings twice. End of input and read errors pass through here too.
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  rememberTerminalSettings(nullptr);
  constexpr char CTRL_C = 3;
  if (got == 1 && key == CTRL_C) endRunByCtrlC();
}

namespace {

bool colourWanted() {
  if (!isatty(STDOUT_FILENO)) return false;
  const char* noColour = std::getenv("NO_COLOR");
  return noColour == nullptr || noColour[0] == '\0';
}

}  // namespace

TerminalColours::TerminalColours(std::ostream& out)
    : out_(out), enabled_(colourWanted()) {}

TerminalColours::~TerminalColours() { restore(); }

void TerminalColours::set(int code) {
  if (!enabled_) return;
  std::string sequence = colourSequence(code);
  if (sequence.empty()) return;
  out_ << sequence << std::flush;
  changed_ = true;
  // After a reset code the terminal already has its own colours, so an interrupt has nothing to
  // undo, though changed_ still makes restore() write one more reset.
  rememberColoursSet(!isResetCode(code));
}

void TerminalColours::restore() {
  if (!changed_) return;
  out_ << "\x1b[0m" << std::flush;
  changed_ = false;
  rememberColoursSet(false);
}

std::string programDir(const char* argv0) {
  std::string executable = executablePath();
  if (!executable.empty()) return directoryPart(executable);
  return argv0 == nullptr ? std::string() : directoryPart(argv0);
}

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string userStyleFile() {
  std::string config = environmentValue("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') {
    std::string home = environmentValue("HOME");
    if (home.empty()) return std::string();
    config = home + "/.config";
  }
  return config + "/orvex/format.ini";
}

std::string openWithDefaultProgram(const std::string& path) {
  std::string program = openerProgram();
  std::vector<char*> argv = {program.data(), const_cast<char*>(path.c_str()), nullptr};
  pid_t child = 0;
  // posix_spawnp searches PATH and returns an error number instead of setting errno, so any value
  // but 0 means that no opener runs.
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) !=
      0) {
    return program;
  }
  int status = 0;
  // Collects the child so that no zombie stays behind; a wait broken by a signal is repeated.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return std::string();
}

namespace {

// write may take only part of the data, so the view shrinks by what was taken: if 4 of 10 bytes
// went out, the next call gets the last 6. A call broken by a signal before writing is repeated
// with the same view.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
mode_t newFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

WriteResult writeFileWhole(const std::string& path,
                           std::initializer_list<std::string_view> pieces) {
  struct stat existing {};
  // A directory is turned away before anything is written; renaming a file over it would fail only
  // at the end.
  if (stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
    return WriteResult::OPEN_FAILED;
  }
  std::string directory = directoryPart(path);
  // The temporary file lies in the target's own folder because rename cannot cross file systems.
  // For "a.txt" the template is "./.a.txt.XXXXXX", whose last six characters mkstemp replaces to
  // get an unused name.
  std::string temporary = (directory.empty() ? std::string("./") : directory) + "." +
                          fileNamePart(path) + ".XXXXXX";
  // The file and its entry in the record come and go together, so an
  // interrupt always finds the file it must remove.
  int fd = -1;
  bool refused = false;
  {
    InterruptsHeld held;
    fd = mkstemp(temporary.data());
    if (fd < 0) {
      // errno is read right after mkstemp, before another call can change it.
      refused = errno == EACCES || errno == EROFS || errno == EPERM;
    } else if (!rememberTemporaryFile(temporary.c_str())) {
      // A path the record cannot hold could not be removed on an interrupt, so the new file is
      // given up; `refused` stays false and the caller gets OPEN_FAILED.
      close(fd);
      unlink(temporary.c_str());
      fd = -1;
    }
  }
  if (fd < 0) return refused ? WriteResult::REFUSED : WriteResult::OPEN_FAILED;

  // mkstemp creates the file readable and writable by its owner alone, so the usual permissions
  // are set here.
  bool ok = fchmod(fd, newFileMode()) == 0;
  for (std::string_view piece : pieces) {
    if (!ok) break;
    ok = writeAll(fd, piece);
  }
  // close can report a write error that came late, so its result counts before the rename makes
  // the content visible.
  if (close(fd) != 0) ok = false;
  // Held until the function returns: a signal that comes during the rename ends the run only after
  // the record is cleared.
  InterruptsHeld held;
  if (ok && rename(temporary.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) unlink(temporary.c_str());
  forgetTemporaryFile();
  return ok ? WriteResult::WRITTEN : WriteResult::WRITE_FAILED;
}

bool nameStaysInside(std::string_view) { return true; }

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  // stat follows symbolic links, so a link and its target compare equal. A path that cannot be
  // looked up equals nothing, not even itself.
  if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) {
    return false;
  }
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void expectLargeFill(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
  // The range is rounded inward to whole 2 MiB pages, so memory outside the block is never named.
  // With 5 MiB at address 1 MiB, begin is 2 MiB and end is 6 MiB; with 1 MiB there, both are 2 MiB
  // and no call is made.
  constexpr std::uintptr_t LARGE_PAGE = 2 << 20;
  auto begin =
      (reinterpret_cast<std::uintptr_t>(data) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(LARGE_PAGE - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

std::tm localNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace orvex::platform
