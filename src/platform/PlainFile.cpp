#include "platform/PlainFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

bool readPlainFile(const std::string& path, std::string& content, std::size_t limit) {
  content.clear();
  if (path.empty()) return false;
  // Looked at before opening: opening some devices already does something.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Not blocking, in case a pipe took the name in between; checked again on what was opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  const std::size_t expected = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  content.reserve(std::min(limit, expected));
  char buf[65536];
  bool ok = true;
  while (content.size() < limit) {
    const std::size_t wanted = std::min(sizeof buf, limit - content.size());
    const ssize_t n = ::read(fd, buf, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    content.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) content.clear();
  return ok;
}

}  // namespace platform
