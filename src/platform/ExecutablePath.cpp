/*
 * Asks the kernel's link to the running program first and falls back on argv0.
 */
#include "platform/ExecutablePath.h"

#include <unistd.h>

#include <vector>

namespace platform {

std::string executablePath(const char* argv0) {
  std::vector<char> buf(4096);
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  // readlink writes no final zero, so n sets the length.
  if (n > 0) return std::string(buf.data(), static_cast<size_t>(n));
  return argv0 ? std::string(argv0) : std::string();
}

}  // namespace platform
