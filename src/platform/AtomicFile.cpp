#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
  if (path.empty()) return false;
  const std::string tmp = path + ".tmp" + std::to_string(static_cast<long>(getpid()));
  // The temporary file is always a new one of our own: a leftover of that name (even a link)
  // is removed first, and the exclusive create never follows a link.
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  const char* p = static_cast<const char*>(data);
  std::size_t left = size;
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  // rename() replaces the directory entry itself: when `path` is a link (a player's folder mirrors
  // the installed data through links), the link is replaced by the player's own file and the file
  // it pointed to is left as it was.
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool createFileAtomically(const std::string& path, const std::string& content, bool* existed) {
  if (existed) *existed = false;
  if (path.empty()) return false;
  const std::string tmp = path + ".new" + std::to_string(static_cast<long>(getpid()));
  if (!writeFileAtomically(tmp, content)) return false;
  // link() gives the complete file its name only when the name is free.
  bool made = ::link(tmp.c_str(), path.c_str()) == 0;
  const int why = made ? 0 : errno;
  ::unlink(tmp.c_str());
  if (made) return true;
  if (why == EEXIST) {
    if (existed) *existed = true;
    return false;
  }
  if (why != EPERM && why != ENOTSUP && why != EXDEV) return false;
  // A file system without hard links: an exclusive create still never replaces a file, though a
  // crash may then leave this one short.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (errno == EEXIST && existed) *existed = true;
    return false;
  }
  made = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  if (::close(fd) != 0) made = false;
  if (!made) ::unlink(path.c_str());
  return made;
}

bool writeFileAtomically(const std::string& path, const std::string& content) {
  return writeFileAtomically(path, content.data(), content.size());
}

bool readWholeFile(const std::string& path, std::string& content) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  content.clear();
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
  std::fclose(f);
  return true;
}

}  // namespace platform
