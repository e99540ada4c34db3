// Ending the run at once when the user interrupts it: Ctrl-C read at a
// pause, or SIGINT, SIGTERM or SIGHUP at any moment (on Windows the
// console's Ctrl-C, Ctrl-Break, close, logoff and shutdown events).
//
// What such an end must undo is kept in one process-wide record, the
// program's one mutable global: the terminal settings a pause changed,
// whether colours were set, and the temporary file an output is being
// written to. The handler only reads that record, with calls that are safe
// in a signal handler (no allocation, no locks): it puts the terminal's
// settings back, writes the colour reset sequence, removes the temporary
// file, and then ends the process as the signal's default action does, so
// the shell shows 128 + the signal's number (130 for Ctrl-C). An existing
// output file is never touched: the new one only replaces it by a rename.
#pragma once

namespace orvex::platform {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP (Windows: the
// console control handler). A signal the program was started with ignored
// (nohup, a background job) stays ignored. Called once by main, before any
// thread starts; until then an interrupt ends the process undone.
void endRunOnInterrupt();

// Ends the run as Ctrl-C does, from a pause that read the Ctrl-C key: undoes
// what the record holds, ends the prompt's line, then raises SIGINT with its
// default action (Windows: exits with the status of the console's Ctrl-C).
[[noreturn]] void endRunByCtrlC();

// Holds interrupts back while it lives: one that arrives meanwhile ends the
// run when the last holder is destroyed. Keeps a temporary file's creation
// and its entry in the record (and its rename and removal from the record)
// together, so no interrupt leaves a file the record does not name.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};

// Notes `path` as the temporary file being written, which an interrupt
// removes. False, and nothing noted, when the path is longer than the
// record's fixed buffer (longer than the system takes as a path anyway).
// Called with interrupts held.
bool rememberTemporaryFile(const char* path);

// Forgets the temporary file: it was renamed or removed. Called with
// interrupts held.
void forgetTemporaryFile();

// Notes whether colours were set since the last reset, so that an
// interrupt writes the reset sequence to standard output.
void rememberColoursSet(bool set);

// Undoes what the record holds (terminal settings, colours, temporary file)
// and clears it, without ending the process; what the handler does first.
// Safe in a signal handler.
void undoForInterrupt();

}  // namespace orvex::platform
