// Orvantis: the entry point. Start-up, the logo sequence and the title screen; the modules that
// own the later steps plug themselves into the demarrage hooks (Headers.h).
#include <SDL.h>

#include "Headers.h"
#include "platform/ExecutablePath.h"

int main(int, char** argv) {
  const std::string executable = platform::executablePath(argv ? argv[0] : nullptr);
  return demarrage::demarrer(executable.c_str());
}
