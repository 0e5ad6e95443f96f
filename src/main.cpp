// Orvantis: the entry point. Start-up, the logo sequence and the title screen; the modules that
// own the later steps plug themselves into the demarrage hooks (Headers.h).
#include <SDL.h>

#include <cstdio>
#include <string>

#include "Headers.h"
#include "platform/ExecutablePath.h"
#include "platform/InputScript.h"

int main(int, char** argv) {
  // A run walked by a script of input (the install test) instead of a player.
  std::string error;
  if (!platform::startInputScriptFromEnvironment(error)) {
    std::fprintf(stderr, "orvantis: input script: %s\n", error.c_str());
    return 1;
  }
  const std::string executable = platform::executablePath(argv ? argv[0] : nullptr);
  return demarrage::demarrer(executable.c_str());
}
