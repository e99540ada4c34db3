// The Windows implementation of the platform layer. Paths come and go as
// UTF-8: the calls that take names use the wide forms, converted here, and
// the program's manifest makes UTF-8 the code page of the narrow ones the
// C++ library uses. The bytes written to files are never converted.
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <thread>

#include "platform/interruption.h"
#include "platform/palette.h"
#include "platform/platform.h"
#include "toolkit/paths.h"

namespace orvex::platform {

namespace {

std::wstring wide(std::string_view text) {
  if (text.empty()) return std::wstring();
  int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                 nullptr, 0);
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                      result.data(), size);
  return result;
}

std::string narrow(std::wstring_view text) {
  if (text.empty()) return std::string();
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                 nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                      result.data(), size, nullptr, nullptr);
  return result;
}

// Whether the handle is a console; a file, a pipe or NUL is not (NUL counts
// as a character device for _isatty, so that is no test).
bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
         GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

void useBinaryStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void waitForKey() {
  // A prompt that is not on the screen would be waited on unseen.
  if (!isConsole(GetStdHandle(STD_INPUT_HANDLE)) ||
      !isConsole(GetStdHandle(STD_OUTPUT_HANDLE))) {
    return;
  }
  // _getch reads Ctrl-C as the byte 3 rather than as a control event.
  constexpr int CTRL_C = 3;
  if (_getch() == CTRL_C) endRunByCtrlC();
}

namespace {

// The process-wide record: how colours reach the console (escape sequences
// when it takes them, otherwise its text attributes; set up by the first
// TerminalColours with a console, put back by its last restore), and what
// an interrupt must undo. The control handler runs on a thread of its own
// and reads it; each `*Held` flag is set after what it guards is filled.
struct ConsoleState {
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD savedMode = 0;
  bool sequences = false;
  WORD savedAttributes = 0;
  std::atomic<bool> coloursSet{false};
  wchar_t temporaryPath[32768] = {};
  std::atomic<bool> temporaryHeld{false};
  // How many InterruptsHeld live, and whether an interrupt is ending the run
  // (then no new holder may start).
  std::atomic<int> holders{0};
  std::atomic<bool> ending{false};
};

ConsoleState console;

bool colourWanted() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!isConsole(out)) return false;
  std::string noColour = environmentValue("NO_COLOR");
  if (!noColour.empty()) return false;
  console.handle = out;
  GetConsoleMode(out, &console.savedMode);
  console.sequences =
      SetConsoleMode(out, console.savedMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  console.savedAttributes = GetConsoleScreenBufferInfo(out, &info) != 0
                                ? info.wAttributes
                                : static_cast<WORD>(0x07);
  return true;
}

}  // namespace

TerminalColours::TerminalColours(std::ostream& out)
    : out_(out), enabled_(colourWanted()) {}

TerminalColours::~TerminalColours() {
  restore();
  if (enabled_ && console.sequences) SetConsoleMode(console.handle, console.savedMode);
}

void TerminalColours::set(int code) {
  if (!enabled_) return;
  if (console.sequences) {
    std::string sequence = colourSequence(code);
    if (sequence.empty()) return;
    out_ << sequence << std::flush;
    changed_ = true;
    rememberColoursSet(!isResetCode(code));
    return;
  }
  std::optional<PaletteColours> colours = paletteColours(code);
  if (!colours && !isResetCode(code)) return;
  out_ << std::flush;
  SetConsoleTextAttribute(
      console.handle, colours
                          ? static_cast<WORD>(colours->background << 4 | colours->text)
                          : console.savedAttributes);
  changed_ = true;
  rememberColoursSet(colours.has_value());
}

void TerminalColours::restore() {
  if (!changed_) return;
  if (console.sequences) {
    out_ << "\x1b[0m" << std::flush;
  } else {
    out_ << std::flush;
    SetConsoleTextAttribute(console.handle, console.savedAttributes);
  }
  changed_ = false;
  rememberColoursSet(false);
}

std::string programDir(const char* argv0) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length =
        GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) break;
    if (length < path.size()) {
      path.resize(length);
      return directoryPart(narrow(path));
    }
    if (path.size() > 32768) break;
    path.resize(path.size() * 2);
  }
  return argv0 == nullptr ? std::string() : directoryPart(argv0);
}

std::string environmentValue(const char* name) {
  std::wstring wideName = wide(name);
  DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return std::string();
  std::wstring value(size, L'\0');
  DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  if (length == 0 || length >= size) return std::string();
  value.resize(length);
  return narrow(value);
}

std::string userStyleFile() {
  std::string appData = environmentValue("APPDATA");
  if (appData.empty()) return std::string();
  if (!isSeparator(appData.back())) appData += '\\';
  return appData + "orvex\\format.ini";
}

std::string dictionaryFolder(const std::string& programDir) {
  // The Windows package ships its dictionaries in this folder beside
  // orvex.exe; there is no folder shared by every program.
  if (programDir.empty()) return std::string();
  return programDir + "share\\orvex\\hyphen";
}

std::string openWithDefaultProgram(const std::string& path) {
  // The shell's file associations may be served by COM objects.
  HRESULT com =
      CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // The full path, so the opener gets the same file wherever it starts.
  std::wstring given = wide(path);
  std::wstring file(MAX_PATH, L'\0');
  DWORD length = GetFullPathNameW(given.c_str(), static_cast<DWORD>(file.size()),
                                  file.data(), nullptr);
  if (length > file.size()) {
    file.assign(length, L'\0');
    length = GetFullPathNameW(given.c_str(), length, file.data(), nullptr);
  }
  file = length == 0 ? given : file.substr(0, length);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);  // a failure is ignored: the shell says why itself
  if (SUCCEEDED(com)) CoUninitialize();
  return std::string();
}

namespace {

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool close() {
    if (!valid()) return true;
    bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool writeAll(HANDLE file, std::string_view data) {
  while (!data.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1 << 30));
    DWORD written = 0;
    if (WriteFile(file, data.data(), chunk, &written, nullptr) == 0 || written == 0) {
      return false;
    }
    data.remove_prefix(written);
  }
  return true;
}

}  // namespace

WriteResult writeFileWhole(const std::string& path,
                           std::initializer_list<std::string_view> pieces) {
  std::wstring target = wide(path);
  DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return WriteResult::OPEN_FAILED;
  }
  std::string directory = directoryPart(path);
  std::string prefix = (directory.empty() ? std::string(".\\") : directory) + "." +
                       fileNamePart(path) + ".";
  std::random_device seed;
  std::mt19937 random(seed());
  std::wstring temporary;
  HANDLE created = INVALID_HANDLE_VALUE;
  {
    // The file and its entry in the record come and go together, so an
    // interrupt always finds the file it must remove. Others may delete it
    // while it is open: so may the control handler.
    InterruptsHeld held;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
      std::string name = prefix + std::to_string(random() % 1000000);
      temporary = wide(name);
      created = CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (created != INVALID_HANDLE_VALUE && !rememberTemporaryFile(name.c_str())) {
        CloseHandle(created);
        DeleteFileW(temporary.c_str());
        created = INVALID_HANDLE_VALUE;
        break;
      }
      if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
  }
  DWORD error = created == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
  Handle file(created);
  if (!file.valid()) {
    bool refused = error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
    return refused ? WriteResult::REFUSED : WriteResult::OPEN_FAILED;
  }

  bool ok = true;
  for (std::string_view piece : pieces) {
    if (!ok) break;
    ok = writeAll(file.get(), piece);
  }
  if (!file.close()) ok = false;
  InterruptsHeld held;
  if (ok && MoveFileExW(temporary.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    ok = false;
  }
  if (!ok) DeleteFileW(temporary.c_str());
  forgetTemporaryFile();
  return ok ? WriteResult::WRITTEN : WriteResult::WRITE_FAILED;
}

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether a component names a device wherever it stands: its part before the
// first dot, blanks at its end aside, is a reserved name.
bool isDeviceName(std::string_view component) {
  std::string_view stem = component.substr(0, component.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string name;
  for (char c : stem) name += upper(c);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (name == device) return true;
  }
  return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

}  // namespace

bool nameStaysInside(std::string_view name) {
  // A colon makes a drive ("C:x", "C:\x") or an alternate data stream.
  if (name.find(':') != std::string_view::npos) return false;
  // Two leading separators start a UNC path or a device path ("\\?\");
  // a name of separators alone names the folder itself, as elsewhere.
  bool onlySeparators = std::all_of(name.begin(), name.end(), isSeparator);
  if (name.size() >= 2 && isSeparator(name[0]) && isSeparator(name[1]) &&
      !onlySeparators) {
    return false;
  }
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    std::string_view component = name.substr(start, end - start);
    if (!component.empty() && component != "." && component != "..") {
      if (component.back() == '.' || component.back() == ' ') return false;
      if (isDeviceName(component)) return false;
    }
    start = end + 1;
  }
  return true;
}

namespace {

bool fileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  Handle file(CreateFileW(wide(path).c_str(), 0,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return file.valid() && GetFileInformationByHandle(file.get(), &info) != 0;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  if (!fileIdentity(a, first) || !fileIdentity(b, second)) return false;
  return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

void expectLargeFill(void* data, std::size_t size) {
  (void)data;
  (void)size;
}

unsigned usableCores() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<std::uint64_t>(process)));
  }
  return std::thread::hardware_concurrency();
}

namespace {

// What the console's own Ctrl-C handling would end the process with.
constexpr UINT CTRL_C_EXIT = static_cast<UINT>(STATUS_CONTROL_C_EXIT);

BOOL WINAPI onControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: break;
    default: return FALSE;
  }
  // The handler has a thread of its own: it waits for the holders to let go,
  // and no new one starts.
  console.ending.store(true);
  while (console.holders.load() > 0) Sleep(1);
  undoForInterrupt();
  ExitProcess(CTRL_C_EXIT);
}

}  // namespace

void endRunOnInterrupt() { SetConsoleCtrlHandler(onControlEvent, TRUE); }

void endRunByCtrlC() {
  undoForInterrupt();
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  WriteFile(out, "\n", 1, &written, nullptr);
  ExitProcess(CTRL_C_EXIT);
}

InterruptsHeld::InterruptsHeld() {
  console.holders.fetch_add(1);
  if (console.ending.load()) {
    // The control handler is ending the run: wait for it, holding nothing.
    console.holders.fetch_sub(1);
    for (;;) Sleep(INFINITE);
  }
}

InterruptsHeld::~InterruptsHeld() { console.holders.fetch_sub(1); }

bool rememberTemporaryFile(const char* path) {
  std::wstring name = wide(path);
  if (name.size() >= std::size(console.temporaryPath)) return false;
  console.temporaryHeld.store(false);
  std::copy(name.begin(), name.end(), console.temporaryPath);
  console.temporaryPath[name.size()] = L'\0';
  console.temporaryHeld.store(true);
  return true;
}

void forgetTemporaryFile() { console.temporaryHeld.store(false); }

void rememberColoursSet(bool set) { console.coloursSet.store(set); }

void undoForInterrupt() {
  if (console.coloursSet.exchange(false)) {
    if (console.sequences) {
      DWORD written = 0;
      WriteFile(console.handle, "\x1b[0m", 4, &written, nullptr);
    } else {
      SetConsoleTextAttribute(console.handle, console.savedAttributes);
    }
  }
  if (console.sequences) SetConsoleMode(console.handle, console.savedMode);
  // An open file is deleted when its last handle closes: as the process ends.
  if (console.temporaryHeld.exchange(false)) DeleteFileW(console.temporaryPath);
}

std::tm localNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  return local;
}

}  // namespace orvex::platform
