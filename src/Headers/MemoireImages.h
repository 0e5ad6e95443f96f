// Pixel memory for the pictures of the image cache. They live to the end of the run and are written
// whole as soon as they are made (decoded, mirrored or halved), so SDL's own allocation, which
// clears every new surface, does the work twice; and a first load makes a few thousand of them,
// each page of which the system hands over one fault at a time. Here the pixels come out of large
// blocks asked for in huge pages where the system grants them, never cleared and never given back.
#ifndef ORVANTIS_HEADERS_MEMOIREIMAGES_H
#define ORVANTIS_HEADERS_MEMOIREIMAGES_H

#include <SDL.h>

#include <cstddef>

// A w x h 32-bit surface with these channel masks (red, green, blue, alpha) whose pixels live in
// the cache's memory: flags, format and clip rectangle as SDL_CreateRGBSurface gives them but for
// SDL_PREALLOC (SDL_FreeSurface then frees the surface and leaves the pixels), rows of w * 4 bytes,
// every pixel left for the caller to write. Null when w or h is not positive or too large for SDL.
SDL_Surface* SurfaceDuCache(int w, int h, const Uint32 masques[4]);

// The same, its pixels in memory the system hands over only when they are first written: for the
// copies the cache makes of a picture (mirror, half-size) that may never be drawn, whose pixels are
// written on their first use (ImagesPlusTard.h). Each picture starts on a page of its own. Null
// when memoire_images::actif is false or that memory is spent (the caller then makes it at once).
SDL_Surface* SurfacePlusTard(int w, int h, const Uint32 masques[4]);

namespace memoire_images {
extern bool actif;  // false: SurfaceDuCache makes SDL surfaces (cleared, freed with the surface)
// Bytes handed out so far and bytes asked of the system (blocks), for the benchmarks and tests.
std::size_t octets_donnes();
std::size_t octets_reserves();
// Gives back to the system the free memory the allocator holds at its top and in its free blocks
// (what a level's loading left behind: decoding buffers, pictures converted and thrown away, the
// pieces of the level before). Between levels only: it walks the allocator's whole heap.
void rendre_au_systeme();
// The memory of SurfacePlusTard: [debut, fin) (both null until first used).
extern const Uint8* plus_tard_debut;
extern const Uint8* plus_tard_fin;
inline bool plus_tard(const void* pixels) {
  const Uint8* p = static_cast<const Uint8*>(pixels);
  return p >= plus_tard_debut && p < plus_tard_fin;
}
// The page of SurfacePlusTard's memory a picture's pixels start on.
inline std::size_t page_plus_tard(const void* pixels) {
  return static_cast<std::size_t>(static_cast<const Uint8*>(pixels) - plus_tard_debut) >> 12;
}
}  // namespace memoire_images

#endif
