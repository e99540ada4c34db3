// A helper of the Windows end-to-end tests: stands in for the program the
// shell opens a file with. Writes every argument it received, its own name
// first, each on a line of its own in UTF-8, as CommandLineToArgvW splits
// GetCommandLineW(), to the file that the environment variable
// ORVEX_OPENER_OUT names, else to opener.txt beside itself. Writes a
// temporary file first and renames it, so that the file, once there, is
// complete. Exits 1 when it cannot write.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const wchar_t* text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::string();
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size) - 1);
  return out;
}

std::wstring target() {
  wchar_t value[32768];
  DWORD length = GetEnvironmentVariableW(L"ORVEX_OPENER_OUT", value, 32768);
  if (length > 0 && length < 32768) return std::wstring(value, length);
  wchar_t self[32768];
  length = GetModuleFileNameW(nullptr, self, 32768);
  std::wstring path(self, length);
  std::size_t slash = path.find_last_of(L"\\/");
  path.resize(slash == std::wstring::npos ? 0 : slash + 1);
  return path + L"opener.txt";
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr) return 1;
  std::string text;
  for (int i = 0; i < count; ++i) text += utf8(args[i]) + "\n";
  LocalFree(args);
  std::wstring path = target();
  std::wstring part = path + L".part";
  HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written,
                      nullptr) != 0 &&
            written == text.size();
  ok = CloseHandle(file) != 0 && ok;
  if (!ok || MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
    return 1;
  }
  return 0;
}
