#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace platform {

namespace {
int appel_rename(const char* from, const char* to) { return std::rename(from, to); }
int appel_link(const char* from, const char* to) { return ::link(from, to); }
int appel_unlink(const char* path) { return ::unlink(path); }
int appel_sync_dossier(const char* dossier) {
  const int fd = ::open(dossier, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int r = ::fsync(fd);
  const int erreur = errno;
  ::close(fd);
  errno = erreur;
  return r;
}

// The folder holding `path` ("." for a bare name).
std::string dossier_de(const std::string& path) {
  const std::string::size_type p = path.find_last_of('/');
  if (p == std::string::npos) return ".";
  return p == 0 ? "/" : path.substr(0, p);
}

// After a name was made in the folder of `path`: its entry goes to disk too. The file is already
// complete under its name; a folder that cannot be flushed (some file systems refuse) changes
// nothing of that, so the outcome is not reported.
void rendre_durable(const std::string& path) {
  const int erreur = errno;
  fileOperations().syncFolder(dossier_de(path).c_str());
  errno = erreur;
}

// The pid of a temp-file name "<name>.tmp<pid>", or -1 when the name is not exactly of that form
// (the writer prints the pid in decimal, without sign or leading zero).
long pid_temporaire(const std::string& nom) {
  const std::string::size_type p = nom.rfind(".tmp");
  if (p == std::string::npos || p == 0) return -1;
  const std::string chiffres = nom.substr(p + 4);
  if (chiffres.empty() || chiffres.size() > 10 || chiffres[0] == '0') return -1;
  long long v = 0;
  for (char c : chiffres) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  if (v > INT_MAX) return -1;
  return static_cast<long>(v);
}

// Could the process `pid` still be writing? Only another running process could.
bool processus_vivant(long pid) {
  if (pid == static_cast<long>(getpid())) return false;
  if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
  return errno == EPERM;  // running, under another user
}
}  // namespace

FileOperations& fileOperations() {
  static FileOperations ops = {&appel_link, &appel_rename, &appel_unlink, &appel_sync_dossier};
  return ops;
}

std::string tempFileName(const std::string& path, long pid) { return path + ".tmp" + std::to_string(pid); }

namespace {
// Writes `size` bytes into `tmp`, a new file of this writer's own, and flushes them to disk: a
// leftover of that name (even a link) is removed first, and the exclusive create never follows a
// link. 0 when done, otherwise the cause (the file may then be left half-written).
int writeNewFile(const std::string& tmp, const void* data, std::size_t size) {
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  if (fd < 0) return errno;
  const char* p = static_cast<const char*>(data);
  std::size_t left = size;
  int erreur = 0;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      erreur = errno;
      break;
    }
    if (n == 0) {  // nothing more goes in
      erreur = ENOSPC;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (!erreur && ::fsync(fd) != 0) erreur = errno;
  if (::close(fd) != 0 && !erreur) erreur = errno;
  return erreur;
}
}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  const std::string tmp = tempFileName(path, static_cast<long>(getpid()));
  int erreur = writeNewFile(tmp, data, size);
  // rename() replaces the directory entry itself: when `path` is a link (a player's folder mirrors
  // the installed data through links), the link is replaced by the player's own file and the file
  // it pointed to is left as it was.
  if (!erreur && fileOperations().rename(tmp.c_str(), path.c_str()) != 0) erreur = errno;
  if (!erreur) {
    rendre_durable(path);
    return true;
  }
  fileOperations().unlink(tmp.c_str());
  errno = erreur;  // the cause, not the clean-up's outcome
  return false;
}

bool createFileAtomically(const std::string& path, const std::string& content, bool* existed) {
  if (existed) *existed = false;
  if (path.empty()) return false;
  // Written under the same temp name as a replaced file, so that what a kill leaves is removed by
  // the start-up clean-up like any other writer's leftover.
  const std::string tmp = tempFileName(path, static_cast<long>(getpid()));
  const int erreur = writeNewFile(tmp, content.data(), content.size());
  if (erreur) {
    fileOperations().unlink(tmp.c_str());
    errno = erreur;
    return false;
  }
  // link() gives the complete file its name only when the name is free.
  bool made = fileOperations().link(tmp.c_str(), path.c_str()) == 0;
  const int why = made ? 0 : errno;
  fileOperations().unlink(tmp.c_str());
  if (made) {
    rendre_durable(path);
    return true;
  }
  if (why == EEXIST) {
    if (existed) *existed = true;
    return false;
  }
  if (!linksUnsupported(why)) return false;
  // A file system without hard links: an exclusive create still never replaces a file, though a
  // crash may then leave this one short.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (errno == EEXIST && existed) *existed = true;
    return false;
  }
  made = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  if (made && ::fsync(fd) != 0) made = false;
  if (::close(fd) != 0) made = false;
  if (!made) ::unlink(path.c_str());
  if (made) rendre_durable(path);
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

int removeStaleTempFiles(const std::string& folder) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return 0;
  int retires = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string nom = e->d_name;
    const long pid = pid_temporaire(nom);
    if (pid <= 0) continue;
    const std::string chemin = folder.empty() ? nom : folder + "/" + nom;
    struct stat st;
    if (::lstat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (processus_vivant(pid)) continue;
    if (fileOperations().unlink(chemin.c_str()) == 0) ++retires;
  }
  ::closedir(d);
  return retires;
}

bool linkOver(const std::string& from, const std::string& to) {
  // A second name made beside `to`, then renamed over it: rename replaces in one step.
  // Already the same file (a deletion run again after a kill): renaming a name over another name
  // of the same file would leave the temp name behind.
  struct stat a, b;
  if (::stat(from.c_str(), &a) == 0 && ::stat(to.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
      a.st_ino == b.st_ino)
    return true;
  const std::string tmp = tempFileName(to, static_cast<long>(getpid()));
  FileOperations& ops = fileOperations();
  ops.unlink(tmp.c_str());
  if (ops.link(from.c_str(), tmp.c_str()) != 0) return false;
  if (ops.rename(tmp.c_str(), to.c_str()) != 0) {
    const int erreur = errno;
    ops.unlink(tmp.c_str());
    errno = erreur;
    return false;
  }
  return true;
}

bool linksUnsupported(int error) { return error == EPERM || error == ENOTSUP || error == EXDEV; }

bool renameOver(const std::string& from, const std::string& to) {
  return fileOperations().rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::string& path) {
  if (fileOperations().unlink(path.c_str()) == 0) return true;
  return errno == ENOENT;
}

}  // namespace platform
