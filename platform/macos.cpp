#include <mach-o/dyld.h>
#include <stdlib.h>

#include <cstdint>

#include "platform/posix_os.h"

namespace orvex::platform {

std::string executablePath() {
  uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::string path(size, '\0');
  if (_NSGetExecutablePath(path.data(), &size) != 0) return {};
  path.resize(path.find('\0') == std::string::npos ? path.size() : path.find('\0'));
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string result(resolved);
  free(resolved);
  return result;
}

std::string openerProgram() { return "open"; }

}  // namespace orvex::platform
