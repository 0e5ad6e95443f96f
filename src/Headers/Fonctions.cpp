// Surface toolkit: single pixels, rectangles, a two-way surface pick and hollow frame images.
#include "Fonctions.h"
#include "ImagesPlusTard.h"

Uint32 obtenirPixel(SDL_Surface* surface, int x, int y) {
  plus_tard::preparer(surface);
  int b = surface->format->BytesPerPixel;
  // pitch counts bytes and may include padding at the end of a row, so only x is scaled by b: with
  // pitch 16 and b 4, pixel (3, 2) is at byte 2 * 16 + 3 * 4 = 44.
  Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * b;
  switch (b) {
    case 1:
      return *p;
    case 2:
      return *reinterpret_cast<Uint16*>(p);
    case 3:
      // Built lowest byte first, the order definirPixel writes: bytes 11 22 33 (hex) give
      // 0x332211.
      return static_cast<Uint32>(p[0]) | (static_cast<Uint32>(p[1]) << 8) | (static_cast<Uint32>(p[2]) << 16);
    case 4:
      return *reinterpret_cast<Uint32*>(p);
    default:
      return 0;
  }
}

// pixel must already be in the surface's own format, as SDL_MapRGB gives it; bits beyond the pixel
// size are dropped.
void definirPixel(SDL_Surface* surface, int x, int y, Uint32 pixel) {
  plus_tard::preparer(surface);
  int b = surface->format->BytesPerPixel;
  Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * b;
  switch (b) {
    case 1:
      *p = static_cast<Uint8>(pixel);
      break;
    case 2:
      *reinterpret_cast<Uint16*>(p) = static_cast<Uint16>(pixel);
      break;
    case 3:
      p[0] = pixel & 0xFF;
      p[1] = (pixel >> 8) & 0xFF;
      p[2] = (pixel >> 16) & 0xFF;
      break;
    case 4:
      *reinterpret_cast<Uint32*>(p) = pixel;
      break;
    default:
      break;
  }
}

// Values wrap to 16 bits: a width of -1 becomes 65535.
SDL_Rect Rect(int x, int y, int w, int h) {
  SDL_Rect r;
  r.x = static_cast<Sint16>(x);
  r.y = static_cast<Sint16>(y);
  r.w = static_cast<Uint16>(w);
  r.h = static_cast<Uint16>(h);
  return r;
}

// No copy is made: the result is one of the two surfaces passed in.
SDL_Surface* Retourner_Surface(SDL_Surface* oui, SDL_Surface* non, bool v) { return v ? oui : non; }

SDL_Surface* GenererCadre(int w, int h, SDL_Color couleur, int LargeurTrait) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
  if (!s) return nullptr;
  // The new surface starts zeroed, so keying black makes all but the bars transparent; a pure
  // black couleur would vanish too.
  SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 0, 0, 0));
  Uint32 c = SDL_MapRGB(s->format, couleur.r, couleur.g, couleur.b);
  // With w 10 and LargeurTrait 2, the right bar starts at 8 and covers columns 8 and 9. Bars
  // overlap at the corners in the same colour.
  SDL_Rect barres[4] = {Rect(0, 0, LargeurTrait, h), Rect(w - LargeurTrait, 0, LargeurTrait, h),
                        Rect(0, 0, w, LargeurTrait), Rect(0, h - LargeurTrait, w, LargeurTrait)};
  for (SDL_Rect& r : barres) SDL_FillRect(s, &r, c);
  return s;
}

int y(int x, int a, int b) { return a * x + b; }
