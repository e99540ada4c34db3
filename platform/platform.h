// Everything Orvex asks of the operating system, and nothing else: waiting
// for a key, console colours, the executable's own directory, where
// dictionaries are installed, opening a file with its usual program, writing
// a file whole, comparing files, the clock. Ending the run on an interrupt
// has a header of its own (interruption.h).
//
// One implementation per operating system family is chosen by the build; no
// other folder calls the operating system directly. Nothing here runs a
// shell.
#pragma once

#include <cstddef>
#include <ctime>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

namespace orvex::platform {

// Makes standard input, output and error carry bytes as they are: no line
// end is translated, and no byte ends the input early (Windows does both in
// text mode; elsewhere there is nothing to do). Called before any I/O.
void useBinaryStreams();

// When standard input and standard output are both terminals, waits for one
// key press (raw mode, no echo; the terminal's settings are restored
// afterwards, also on end of input). Otherwise returns at once, so scripts,
// pipes and a transcript sent to a file never hang on an unseen prompt. On
// Windows the test is that both are consoles (NUL is none). The Ctrl-C key
// ends the run there as an interrupt does (interruption.h: endRunByCtrlC).
void waitForKey();

// The console's colours, set with the two-digit colour codes of the program.
// Escape sequences are written only when standard output is a terminal and
// NO_COLOR is unset or empty. Restores the terminal's own colours when
// destroyed, if any colour was set. A Windows console gets the sequences
// when it takes them, else the same colours as text attributes.
class TerminalColours {
 public:
  explicit TerminalColours(std::ostream& out);
  ~TerminalColours();
  TerminalColours(const TerminalColours&) = delete;
  TerminalColours& operator=(const TerminalColours&) = delete;

  // Codes 0 and 70 reset; 17, 27, 37, 38, 47 and 71 set background and text
  // colours; any other code does nothing.
  void set(int code);
  // Writes the reset sequence now if any colour was set.
  void restore();

 private:
  std::ostream& out_;
  bool enabled_;
  bool changed_ = false;
};

// The ANSI sequence for a colour code ("" for a code that sets nothing).
std::string colourSequence(int code);

// The directory of the running executable, ending in a separator, as the
// operating system reports it; when it cannot, the directory part of
// `argv0` (empty when that holds none).
std::string programDir(const char* argv0);

// The value of the environment variable `name`; empty when it is unset.
std::string environmentValue(const char* name);

// The user's own style file: $XDG_CONFIG_HOME/orvex/format.ini when that
// variable holds an absolute path, else $HOME/.config/orvex/format.ini;
// empty when neither is set. On Windows: %APPDATA%\orvex\format.ini (empty
// without APPDATA).
std::string userStyleFile();

// The folder where hyphenation dictionaries are installed for every
// program, given the executable's directory `programDir` (as programDir()
// gives it, ending in a separator): /usr/share/hyphen on POSIX systems; on
// Windows share\orvex\hyphen beside the program, "" when `programDir` is
// empty.
std::string dictionaryFolder(const std::string& programDir);

// Opens `path` with the desktop's program for it (xdg-open; open on macOS),
// passing the path as one argument, and waits for the opener; what the
// opener then does is not looked at. Returns the opener's name when it could
// not be started at all (none on PATH), else the empty text. On Windows the
// shell opens it (ShellExecuteExW, verb "open"), nothing waits for the
// program, and the result is always empty.
std::string openWithDefaultProgram(const std::string& path);

enum class WriteResult {
  WRITTEN,       // the file now holds exactly the pieces
  OPEN_FAILED,   // the file could not be created (nothing changed)
  REFUSED,       // the same, because the folder may not be written to: no
                 // permission, or a read-only file system (nothing changed)
  WRITE_FAILED,  // writing, closing or renaming failed (nothing changed)
};

// Writes the pieces, one after the other, as the whole content of `path`:
// into a new temporary file beside it, then renamed over it, so `path`
// either keeps its old content or gets the new one whole. The file gets the
// permissions a newly created file gets (0666 less the umask). The bytes
// are written as they are, line feeds included, on every system.
WriteResult writeFileWhole(const std::string& path,
                           std::initializer_list<std::string_view> pieces);

// Whether `name`, an output file's name taken inside the source document's
// folder, stays inside it as this system reads names (a ".." component is
// checked apart, by leadsOutside). On POSIX every name does. On Windows a
// name does not when it holds a drive ("C:x.txt"), a UNC or device prefix
// ("\\server\share", "\\?\"), a colon anywhere (a file's alternate data
// stream), a reserved device name as a component (CON, PRN, AUX, NUL,
// COM1-COM9, LPT1-LPT9, CONIN$, CONOUT$; in any case, with or without an
// extension), or a component ending in a dot or a blank.
bool nameStaysInside(std::string_view name);

// Whether the two paths name one existing file (same device and inode; on
// Windows, same volume serial number and file index).
bool sameFile(const std::string& a, const std::string& b);

// Tells the system that the memory [data, data + size) will be filled soon
// and is best backed by large pages; a hint that may be ignored.
void expectLargeFill(void* data, std::size_t size);

// The local time now.
std::tm localNow();

// How many processors this process may run on: those its affinity allows
// where the system says (a run pinned to one core gets 1), else the
// machine's count; 0 when unknown.
unsigned usableCores();

}  // namespace orvex::platform
