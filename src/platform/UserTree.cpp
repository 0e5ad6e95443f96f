#include "platform/UserTree.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

std::string userDataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "orvantis").string();
  if (home && home[0] == '/') return (fs::path(home) / ".local" / "share" / "orvantis").string();
  return std::string();
}

namespace {

bool inside(const fs::path& p, const fs::path& root) {
  auto r = root.begin(), q = p.begin();
  for (; r != root.end(); ++r, ++q) {
    if (r->empty()) continue;  // trailing separator
    if (q == p.end() || *q != *r) return false;
  }
  return true;
}

void note(MirrorReport& report, const fs::path& p, const char* why) {
  report.conflicts.push_back(p.string() + ": " + why);
}

// One folder of the mirror: `installed` is an installed folder, `user` its real twin.
void mirrorFolder(const fs::path& installed, const fs::path& user, MirrorReport& report) {
  std::error_code ec;
  for (fs::directory_iterator it(installed, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path target = it->path();
    const fs::path mine = user / target.filename();
    const bool folder = fs::is_directory(fs::status(target, ec));
    fs::file_status here = fs::symlink_status(mine, ec);
    if (folder) {
      // A folder is mirrored as a real folder, so that what the game writes in it stays the
      // player's; a link found there (made by hand or by an older layout) becomes a folder.
      if (fs::is_symlink(here)) {
        fs::remove(mine, ec);
        here = fs::file_status(fs::file_type::not_found);
      }
      if (!fs::exists(here)) {
        if (!fs::create_directory(mine, ec)) {
          note(report, mine, "cannot create the folder");
          continue;
        }
      } else if (!fs::is_directory(here)) {
        note(report, mine, "the player's file stands where the install has a folder");
        continue;
      }
      mirrorFolder(target, mine, report);
      continue;
    }
    if (fs::is_symlink(here)) {
      if (fs::read_symlink(mine, ec) == target && !ec) continue;
      fs::remove(mine, ec);
    } else if (fs::exists(here)) {
      ++report.filesKept;  // the player's own file comes first
      continue;
    }
    fs::create_symlink(target, mine, ec);
    if (ec)
      note(report, mine, "cannot create the link");
    else
      ++report.linksMade;
  }
  // Links left dangling by an update of the install (the file is gone) go too; the player's own
  // files, folders and working links stay.
  for (fs::directory_iterator it(user, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (fs::is_symlink(it->symlink_status(e2)) && !fs::exists(fs::status(it->path(), e2))) {
      if (fs::remove(it->path(), e2)) ++report.linksRemoved;
    }
  }
}

}  // namespace

bool mirrorTree(const std::string& installed, const std::string& user, MirrorReport& report,
                std::string& error) {
  std::error_code ec;
  const fs::path from = fs::canonical(installed, ec);
  if (ec || !fs::is_directory(from, ec)) {
    error = "no installed data folder at " + installed;
    return false;
  }
  fs::create_directories(user, ec);
  const fs::path to = fs::canonical(user, ec);
  if (ec || !fs::is_directory(to, ec)) {
    error = "cannot create the folder " + user;
    return false;
  }
  if (inside(to, from) || inside(from, to)) {
    error = "the player's folder " + to.string() + " and the installed data " + from.string() + " overlap";
    return false;
  }
  mirrorFolder(from, to, report);
  return true;
}

namespace {

// One folder of the mirror, deepest first; true when it is empty afterwards.
bool forgetFolder(const fs::path& installed, const fs::path& folder, const fs::path& root,
                  ForgetReport& report) {
  std::error_code ec;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  std::sort(entries.begin(), entries.end());
  bool empty = !ec;
  for (const fs::path& p : entries) {
    std::error_code e2;
    const fs::file_status st = fs::symlink_status(p, e2);
    if (fs::is_symlink(st)) {
      const fs::path target = fs::read_symlink(p, e2);
      const bool dangling = !fs::exists(fs::status(p, e2));
      if ((inside(target.lexically_normal(), installed) || dangling) && fs::remove(p, e2)) {
        ++report.linksRemoved;
        continue;
      }
    } else if (fs::is_directory(st)) {
      if (forgetFolder(installed, p, root, report) && fs::remove(p, e2)) {
        ++report.foldersRemoved;
        continue;
      }
      empty = false;
      continue;
    }
    report.kept.push_back(p.lexically_relative(root).string());
    empty = false;
  }
  return empty;
}

}  // namespace

bool forgetInstall(const std::string& installed, const std::string& user, ForgetReport& report,
                   std::string& error) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(user, ec);
  if (!fs::exists(st)) return true;
  if (!fs::is_directory(st)) {
    error = user + " is not a folder";
    return false;
  }
  // The mirror's links name the installed files by the install's real path.
  fs::path from = fs::weakly_canonical(installed, ec);
  if (ec) from = fs::path(installed).lexically_normal();
  if (forgetFolder(from, user, user, report) && fs::remove(user, ec)) ++report.foldersRemoved;
  return true;
}

}  // namespace platform
