// Which SDL 1.2 the game runs on (see SdlLibrary.h).
#include "platform/SdlLibrary.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

bool onSdl12Compat() {
  const SDL_version* v = SDL_Linked_Version();
  return v && v->major == 1 && v->minor == 2 && v->patch >= 50;
}

const char* sdlLibraryName() {
  static char nom[48] = "";
  if (!nom[0]) {
    const SDL_version* v = SDL_Linked_Version();
    std::snprintf(nom, sizeof nom, "%s %d.%d.%d", onSdl12Compat() ? "sdl12-compat" : "SDL", v ? v->major : 0,
                  v ? v->minor : 0, v ? v->patch : 0);
  }
  return nom;
}

void prepareVideoLibrary() {
  if (!onSdl12Compat()) return;
  // Read by SDL 2 when the window and its renderer are made; a value already set is kept.
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

}  // namespace platform
