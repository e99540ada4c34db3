#include <unistd.h>

#include "platform/posix_os.h"

namespace orvex::platform {

std::string executablePath() {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

std::string openerProgram() { return "xdg-open"; }

}  // namespace orvex::platform
