/*
 * Lets widget tests draw on the headless screen with a known font and check the result pixel by
 * pixel. WidgetScreen swaps the screen, the font and the registered widgets in its constructor and
 * restores them in its destructor. showsText renders its own reference line to compare with.
 */
#include "support/WidgetKit.h"

#include <cstring>

#include "Classes.h"
#include "Headers.h"
#include "support/Sandbox.h"

namespace testsupport {

TTF_Font* testFont() {
  // The static initialiser runs once, so a failed opening is remembered too and gives null on each
  // later call.
  static TTF_Font* font = [] {
    if (!TTF_WasInit()) TTF_Init();
    return TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18);
  }();
  return font;
}

WidgetScreen::WidgetScreen() : previousScreen_(general::ecran), previousFont_(general::Police) {
  general::ecran = headlessScreen();
  general::Police = testFont();
  // The list is copied before it is cleared, as its order is needed to register the widgets again.
  for (long i = 0; i < Interface::derniere_interface; ++i) setAside_.push_back(Interface::Interfaces[i]);
  Interface::ToutDesenregistrer();
}

WidgetScreen::~WidgetScreen() {
  Interface::ToutDesenregistrer();
  for (Interface* w : setAside_) w->initialisation();
  general::ecran = previousScreen_;
  general::Police = previousFont_;
}

void WidgetScreen::fill(Uint8 r, Uint8 g, Uint8 b) {
  SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, r, g, b));
}

void WidgetScreen::pixel(int x, int y, Uint8& r, Uint8& g, Uint8& b) const {
  SDL_Surface* s = general::ecran;
  SDL_LockSurface(s);
  Uint32 v = 0;
  // Rows are pitch bytes apart, which may exceed the width in bytes. x and y must lie inside the
  // screen.
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&v, p, s->format->BytesPerPixel);
  SDL_UnlockSurface(s);
  SDL_GetRGB(v, s->format, &r, &g, &b);
}

bool WidgetScreen::isColour(int x, int y, Uint8 r, Uint8 g, Uint8 b) const {
  Uint8 pr, pg, pb;
  pixel(x, y, pr, pg, pb);
  return pr == r && pg == g && pb == b;
}

SDL_Surface* solidSurface(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
  return s;
}

bool showsText(SDL_Surface* line, const char* text, SDL_Color colour) {
  SDL_Surface* ref = RendreTexte(testFont(), text, colour);
  bool same = line && ref && line->w == ref->w && line->h == ref->h &&
              line->format->BytesPerPixel == ref->format->BytesPerPixel;
  if (same) {
    SDL_LockSurface(line);
    SDL_LockSurface(ref);
    // Only visible pixels are compared; padding may differ between equal pictures.
    const int bytes = line->w * line->format->BytesPerPixel;
    for (int y = 0; y < line->h && same; ++y)
      same = std::memcmp(static_cast<Uint8*>(line->pixels) + y * line->pitch,
                         static_cast<Uint8*>(ref->pixels) + y * ref->pitch, bytes) == 0;
    SDL_UnlockSurface(ref);
    SDL_UnlockSurface(line);
  }
  if (ref) SDL_FreeSurface(ref);
  return same;
}

}  // namespace testsupport
