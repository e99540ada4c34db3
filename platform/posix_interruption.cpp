// Ending the run on an interrupt, for POSIX systems: signal handlers over
// one fixed record.
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/interruption.h"
#include "platform/posix_os.h"

namespace orvex::platform {

namespace {

// Everything here is read by the signal handler, so it is plain memory and
// lock-free atomics; each `*Held` flag is set after the field it guards is
// filled and cleared before it is changed.
struct InterruptRecord {
  termios terminal{};
  std::atomic<bool> terminalHeld{false};
  char temporaryPath[PATH_MAX] = {};
  std::atomic<bool> temporaryHeld{false};
  std::atomic<bool> coloursSet{false};
  // How many InterruptsHeld live, and the signal that came meanwhile.
  std::atomic<int> holders{0};
  std::atomic<int> pendingSignal{0};
};

static_assert(std::atomic<bool>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

InterruptRecord record;

constexpr int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

void writeOut(const char* text, std::size_t size) {
  while (size > 0) {
    ssize_t written = write(STDOUT_FILENO, text, size);
    if (written <= 0) return;  // nothing more can be done for the terminal
    text += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Undoes the record, then ends the process as `signal` does by default.
[[noreturn]] void endBySignal(int signal) {
  undoForInterrupt();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
  // In a handler the signal is blocked until it returns; let it through.
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  _exit(128 + signal);  // not reached: the default action ends the process
}

// Takes the pending signal, if no other thread took it first, and ends the
// run with it.
void endIfPending() {
  int signal = record.pendingSignal.exchange(0);
  if (signal != 0) endBySignal(signal);
}

void onSignal(int signal) {
  if (record.holders.load() == 0) endBySignal(signal);
  // A holder ends the run when it lets go; if it let go just now (on
  // another thread), nobody else will.
  record.pendingSignal.store(signal);
  if (record.holders.load() == 0) endIfPending();
}

}  // namespace

void endRunOnInterrupt() {
  for (int signal : SIGNALS) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
      continue;
    }
    struct sigaction handler {};
    handler.sa_handler = onSignal;
    sigemptyset(&handler.sa_mask);
    // One interrupt at a time: a second one waits while the first undoes.
    for (int other : SIGNALS) sigaddset(&handler.sa_mask, other);
    sigaction(signal, &handler, nullptr);
  }
}

void endRunByCtrlC() {
  undoForInterrupt();
  writeOut("\n", 1);
  endBySignal(SIGINT);
}

InterruptsHeld::InterruptsHeld() { record.holders.fetch_add(1); }

InterruptsHeld::~InterruptsHeld() {
  if (record.holders.fetch_sub(1) == 1) endIfPending();
}

bool rememberTemporaryFile(const char* path) {
  std::size_t size = std::strlen(path);
  if (size >= sizeof record.temporaryPath) return false;
  record.temporaryHeld.store(false);
  std::memcpy(record.temporaryPath, path, size + 1);
  record.temporaryHeld.store(true);
  return true;
}

void forgetTemporaryFile() { record.temporaryHeld.store(false); }

void rememberColoursSet(bool set) { record.coloursSet.store(set); }

void rememberTerminalSettings(const termios* saved) {
  record.terminalHeld.store(false);
  if (saved == nullptr) return;
  record.terminal = *saved;
  record.terminalHeld.store(true);
}

void undoForInterrupt() {
  if (record.terminalHeld.exchange(false)) {
    tcsetattr(STDIN_FILENO, TCSANOW, &record.terminal);
  }
  if (record.coloursSet.exchange(false)) {
    static constexpr char RESET[] = "\x1b[0m";
    writeOut(RESET, sizeof RESET - 1);
  }
  if (record.temporaryHeld.exchange(false)) unlink(record.temporaryPath);
}

}  // namespace orvex::platform
