// Orvantis: the entry point. Start-up, the logo sequence and the title screen; the modules that
// own the later steps plug themselves into the demarrage hooks (Headers.h).
#include <SDL.h>

#include "Headers.h"

int main(int, char**) { return demarrage::lancer(); }
