#include "platform/PlainFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace platform {
namespace {
void (*g_observer)(const std::string&, const std::string&) = nullptr;
}  // namespace

void setPlainFileObserver(void (*observer)(const std::string&, const std::string&)) { g_observer = observer; }

bool isPlainFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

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
  // Read straight into the content, as many bytes as the file holds (up to the limit). A file
  // that says it is empty may still have content (the kernel's own files): read on, in growing
  // steps, until it ends.
  const bool size_known = st.st_size > 0;
  const std::size_t expected = size_known ? static_cast<std::size_t>(st.st_size) : 4096;
  content.resize(std::min(limit, expected));
  std::size_t got = 0;
  bool ok = true;
  while (got < content.size()) {
    const ssize_t n = ::read(fd, &content[got], content.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (!size_known && got == content.size() && got < limit)
      content.resize(std::min(limit, 2 * content.size()));
  }
  content.resize(ok ? got : 0);
  ::close(fd);
  if (ok && g_observer) g_observer(path, content);
  return ok;
}

}  // namespace platform
