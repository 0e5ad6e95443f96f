// Orvantis: the entry point. The modules are wired (Branchements.h), then start-up, the logo
// sequence and the title screen.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "Branchements.h"
#include "Headers.h"
#include "platform/ExecutablePath.h"
#include "platform/InputScript.h"

int main(int, char** argv) {
  demarrage::Brancher();
  // A run walked by a script of input (the install test) instead of a player.
  std::string error;
  if (!platform::startInputScriptFromEnvironment(error)) {
    std::fprintf(stderr, "orvantis: input script: %s\n", error.c_str());
    return 1;
  }
  const std::string executable = platform::executablePath(argv ? argv[0] : nullptr);
  return demarrage::demarrer(executable.c_str());
}
