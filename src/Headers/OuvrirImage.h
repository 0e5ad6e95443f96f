// The image cache: every picture is loaded once, converted for fast blits and kept with a half-size
// copy for the zoomed-out view. Slots are filled in order from 0 and never reused or freed.
#ifndef ORVANTIS_HEADERS_OUVRIRIMAGE_H
#define ORVANTIS_HEADERS_OUVRIRIMAGE_H

#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "P_char.h"

// Images[scale][i]: scale 0 the image as loaded, 1 the same scaled by 0.5. Index like the fixed
// arrays of old: Images[0][i], nom_Images[i], ... for 0 <= i < nb_images.
// The tables live for the whole run and are never destroyed, not even at exit: cached surfaces stay
// reachable (nothing is released at exit).
using TableImages = std::vector<SDL_Surface*>[2];
extern TableImages& Images;
extern std::deque<P_char> nom_Images;
extern std::vector<bool> garderImage;
extern std::vector<long> nb_apparition;
extern long nb_images;
extern long derniere_image_demandee;  // slot of the last request or creation (-1 at start)
extern long derniere_image_stockee;   // slot found by the last StockerImage of a cached name (-1)

// The cached surface of that scale (0 or 1), loading the file on the first request; null when it
// cannot be loaded (nothing cached then; the name is noted as missing, see FichiersAbsents.h).
SDL_Surface* AllouerImage(const char* nom, int scale, bool garder = false);
// True when the name is not in the cache and known to be missing: AllouerImage would give nullptr
// and change nothing.
bool ImageConnueAbsente(const std::string& nom);
inline SDL_Surface* AllouerImage(char* nom, int scale, bool garder = false) {
  return AllouerImage(static_cast<const char*>(nom), scale, garder);
}
// Stores a surface made in memory under a name: 1 name already cached (surface not stored),
// 3 null surface, 2 stored (keep mark true).
int StockerImage(const char* nom, SDL_Surface* surface);
inline int StockerImage(char* nom, SDL_Surface* surface) {
  return StockerImage(static_cast<const char*>(nom), surface);
}
// A new surface, the left-right mirror of hote (null for a null hote): in hote's own format when
// hote has 32-bit pixels, else as 32-bit RGBA.
SDL_Surface* Symetrie_Horizontale(SDL_Surface* hote);
// Stores under `nom_miroir` the mirror of hote (as Symetrie_Horizontale makes it, its pixels in the
// cache's memory), as StockerImage does: 1 when the name is already cached (nothing made), 3 for a
// null hote, 2 stored.
int StockerMiroir(const char* nom_miroir, SDL_Surface* hote);
// The mirror of a picture of the image cache, at the picture's own scale: the cached picture of its
// name followed by "1" (a file of that name, or the mirror made and stored the first time it is
// asked for). Null for a surface that is not one of the cache's pictures.
SDL_Surface* MiroirDuCache(SDL_Surface* s);
// A new 2 x 2 table [direction][scale] of the image and its mirror (name + "1"), owned by the
// caller (delete[] t[0], t[1] and t). The mirror is computed when no file bears its name.
SDL_Surface*** TotalAllouerImage(const char* nom);
inline SDL_Surface*** TotalAllouerImage(char* nom) {
  return TotalAllouerImage(static_cast<const char*>(nom));
}

// rotozoomSurface, with the result's clip rectangle set to its own size. The turned or scaled
// copy comes back with a clip rectangle two rows taller than the picture (the rows the library
// works in and then hides); once such a copy has been drawn its pixels are kept encoded, and the
// next lock decodes them into a buffer of the real size, cleared through that clip rectangle:
// two rows are written past the buffer. Every turned or scaled copy the game keeps or locks is
// made here.
SDL_Surface* TournerImage(SDL_Surface* s, double angle, double zoom);

// The cache forgets every name it holds and starts again from slot 0, for tests and tools that
// move from one data folder to another inside one run (the same name may then be another file).
// The pictures already handed out are not freed: objects and the fast-drawing and rotation
// stores may still point at them, so they stay alive (and count as cache pictures) to the end.
void OublierImages();

// Cache look-up without loading or counting: the slot of a name, or -1.
long ReleverSlotImage(const char* nom);

// True when the surface is one of the image cache's pictures (full or half size): such a picture
// lives for the whole run, so whatever is derived from it may be kept.
bool EstImageDuCache(SDL_Surface* s);

// Rotated arm and weapon pieces of the soldiers are kept between frames (TramerDessin.cpp);
// `vider` drops what is kept, so that the next drawing turns every piece afresh.
namespace rotations_soldats {
void vider();
}  // namespace rotations_soldats

#endif
