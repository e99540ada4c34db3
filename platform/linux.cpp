/*
 * Answers from the kernel where it can: the executable's path is the target of a /proc link, and
 * the core count comes from the process's affinity mask, else from the machine's count.
 */
#include <sched.h>
#include <unistd.h>

#include <thread>

#include "platform/posix_os.h"

namespace orvex::platform {

std::string executablePath() {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long target without an error, so a completely filled buffer counts as failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

std::string openerProgram() { return "xdg-open"; }

unsigned usableCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
    int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<unsigned>(count);
  }
  return std::thread::hardware_concurrency();
}

}  // namespace orvex::platform
