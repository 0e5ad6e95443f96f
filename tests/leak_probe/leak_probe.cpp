// A small program for the leak test: it starts the game's libraries as the game does (window,
// font, sound, body strips, from the data tree it is started in), then leaks on purpose what its
// argument names, the way faulty game code would. Under LeakSanitizer the test expects every such
// leak to be reported with the suppressions the tests use, and "none" to end clean: the
// suppressions cover the libraries' own start-up and nothing else.
//
//   leak_probe none | surface | image | text | font
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

#include "Branchements.h"
#include "Headers.h"

namespace {

// Kept out of line so no copy of the pointer outlives the call in a register or frame of main.
__attribute__((noinline)) void fuir(const char* quoi) {
  void* volatile perdu = nullptr;
  if (!std::strcmp(quoi, "surface")) {
    perdu = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 32, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  } else if (!std::strcmp(quoi, "image")) {
    perdu = IMG_Load("Logo0.png");
  } else if (!std::strcmp(quoi, "text")) {
    perdu = TTF_RenderText_Solid(general::Police, "fuite", general::Blanc);
  } else if (!std::strcmp(quoi, "font")) {
    perdu = TTF_OpenFont("police.ttf", 12);
  }
  std::printf("%s %s\n", quoi, perdu ? "leaked" : "not made");
  std::fflush(stdout);  // a leak report ends the process without flushing
  perdu = nullptr;
}

// Overwrites the stack below main so that no stale copy of the lost pointer is found there.
__attribute__((noinline)) void effacer_pile() {
  volatile char pile[16384];
  for (std::size_t i = 0; i < sizeof pile; ++i) pile[i] = 0;
}

}  // namespace

int main(int argc, char** argv) {
  demarrage::Brancher();
  if (argc != 2) return 2;
  initialisation();
  fuir(argv[1]);
  effacer_pile();
  return 0;
}
