// The half-size copy every picture of the image cache gets for the zoomed-out view. The rotation
// library makes it by nearest-pixel sampling through its general zoom (a stepping accumulator per
// pixel, then the guard rows it clears); for a 32-bit picture the copy is one source pixel per
// pixel, picked by a column index and a row index that depend only on the width and on the height.
// Those indices are learnt once per width and per height from the library itself (a one-row and a
// one-column picture numbering their pixels), and so are the copy's flags, colour key and surface
// alpha (from a tiny picture of the same kind), so the copy is the very one the library makes.
#ifndef ORVANTIS_HEADERS_DEMITAILLE_H
#define ORVANTIS_HEADERS_DEMITAILLE_H

#include <SDL.h>

// The same picture as TournerImage(s, 0, 0.5) (size, pitch, format, flags but for SDL_PREALLOC,
// colour key, surface alpha, clip rectangle and pixels), its pixels in the cache's memory
// (MemoireImages.h). Pictures of other depths, or whose kind the library does not copy as learnt,
// go through TournerImage itself. Null for a null picture.
SDL_Surface* DemiTaille(SDL_Surface* s);
// The same copy, its pixels made on its first use (ImagesPlusTard.h) from s, which must then live
// and stay unchanged until that use (the image cache's pictures); made at once where the indices do
// not apply.
SDL_Surface* DemiTaillePlusTard(SDL_Surface* s);

namespace demi_taille {
extern bool actif;    // false: always TournerImage (the tests compare both)
extern long rapides;  // copies made by the indices so far
}  // namespace demi_taille

#endif
