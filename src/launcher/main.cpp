// orvantis: the installed game's launcher (what the desktop entry and the command start).
//
// The installed data tree is read-only and the game reads and writes every file relative to its
// working directory, so the launcher prepares the player's folder ($XDG_DATA_HOME/orvantis, by
// default ~/.local/share/orvantis) as a mirror of the installed tree (platform/UserTree.h),
// refreshed at each start, and starts the game in it. The installed layout is found from the
// launcher's own place, so an install under any prefix works.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/UserTree.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(stderr, "orvantis: cannot find where the game is installed\n");
    return 1;
  }
  const fs::path here = self.parent_path();
  const fs::path data = (here / ORVANTIS_DATA_FROM_LAUNCHER).lexically_normal();
  const fs::path game = (here / ORVANTIS_GAME_FROM_LAUNCHER).lexically_normal();

  const std::string user = platform::userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  // Before the packages are removed: the mirror goes, the player's own files stay.
  if (argc == 2 && std::strcmp(argv[1], "--forget-install") == 0) {
    if (user.empty()) {
      std::fprintf(stderr, "orvantis: neither XDG_DATA_HOME nor HOME names a folder for the saves\n");
      return 1;
    }
    platform::ForgetReport forgot;
    std::string error;
    if (!platform::forgetInstall(data.string(), user, forgot, error)) {
      std::fprintf(stderr, "orvantis: %s\n", error.c_str());
      return 1;
    }
    std::printf("orvantis: %ld links and %ld folders removed from %s\n", forgot.linksRemoved,
                forgot.foldersRemoved, user.c_str());
    if (!forgot.kept.empty()) std::printf("orvantis: the player's own files stay:\n");
    for (const std::string& k : forgot.kept) std::printf("  %s\n", k.c_str());
    return 0;
  }
  // --help and --version answer before the player's folder is made: they write nothing.
  const platform::CommandLine line = platform::readCommandLine(argc, argv);
  if (!line.error.empty() || line.help) {
    const std::string usage = platform::usageText("orvantis", data.string(),
                                                  user.empty() ? "(none: set HOME)" : user, true);
    if (!line.error.empty()) {
      std::fprintf(stderr, "orvantis: %s\n%s", line.error.c_str(), usage.c_str());
      return platform::STATUS_USAGE;
    }
    std::fputs(usage.c_str(), stdout);
    return 0;
  }
  if (line.version) {  // the game says its own and its libraries' versions, from where it is
    char* version_args[] = {const_cast<char*>(game.c_str()), const_cast<char*>("--version"), nullptr};
    execv(game.c_str(), version_args);
    std::fprintf(stderr, "orvantis: cannot start %s: %s\n", game.c_str(), std::strerror(errno));
    return 1;
  }
  if (user.empty()) {
    std::fprintf(stderr, "orvantis: neither XDG_DATA_HOME nor HOME names a folder for the saves\n");
    return 1;
  }
  platform::MirrorReport report;
  std::string error;
  if (!platform::mirrorTree(data.string(), user, report, error)) {
    std::fprintf(stderr, "orvantis: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& c : report.conflicts) std::fprintf(stderr, "orvantis: left alone: %s\n", c.c_str());
  if (chdir(user.c_str()) != 0) {
    std::fprintf(stderr, "orvantis: cannot enter %s: %s\n", user.c_str(), std::strerror(errno));
    return 1;
  }
  std::vector<char*> args;
  std::string name = game.string();
  args.push_back(name.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execv(name.c_str(), args.data());
  std::fprintf(stderr, "orvantis: cannot start %s: %s\n", name.c_str(), std::strerror(errno));
  return 1;
}
