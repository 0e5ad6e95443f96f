// Orvantis: the entry point. Start-up, the logo sequence and the title screen; the modules that
// own the later steps plug themselves into the demarrage hooks (Headers.h).
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Headers.h"
#include "Replay.h"
#include "platform/ExecutablePath.h"
#include "platform/InputScript.h"

namespace {
// `--replay FILE`: the game starts on that replay instead of its title screen. The name is made
// absolute here, since the game then works in its data folder. False on a malformed command line.
bool option_replay(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) != "--replay") continue;
    if (i + 1 >= argc) return false;
    std::string fichier = argv[i + 1];
    if (!fichier.empty() && fichier[0] != '/') {
      char ici[4096];
      if (getcwd(ici, sizeof ici)) fichier = std::string(ici) + "/" + fichier;
    }
    replay::DemanderAuDemarrage(fichier);
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (!option_replay(argc, argv)) {
    std::fprintf(stderr, "orvantis: --replay needs a replay file\n");
    return 2;
  }
  // A run walked by a script of input (the install test) instead of a player.
  std::string error;
  if (!platform::startInputScriptFromEnvironment(error)) {
    std::fprintf(stderr, "orvantis: input script: %s\n", error.c_str());
    return 1;
  }
  const std::string executable = platform::executablePath(argv ? argv[0] : nullptr);
  return demarrage::demarrer(executable.c_str());
}
