/*
 * Asks the loader for the executable's path and resolves the links in it; a path that cannot be
 * resolved is returned as the loader gave it.
 */
#include <mach-o/dyld.h>
#include <stdlib.h>

#include <cstdint>
#include <thread>

#include "platform/posix_os.h"

namespace orvex::platform {

std::string executablePath() {
  uint32_t size = 0;
  // With no buffer, this call only stores the size needed, terminating null included.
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

// The system pins no process to some of its processors.
unsigned usableCores() { return std::thread::hardware_concurrency(); }

}  // namespace orvex::platform
