// Loaded pictures are converted once to the screen's format with per-pixel alpha. SDL's converter
// takes every pixel apart and puts it back together one at a time, which is most of the cost of
// loading a picture; for the usual case (32-bit pictures with 8-bit channels, as the image loader
// gives) the channels are only moved, a whole row at a time.
#ifndef ORVANTIS_HEADERS_FORMATECRAN_H
#define ORVANTIS_HEADERS_FORMATECRAN_H

#include <SDL.h>

// The same surface SDL_DisplayFormatAlpha(s) makes (format, flags, surface alpha, clip rectangle
// and pixels), or null where it gives null. The source is left as it was. With `au_cache`, a
// picture converted here has its pixels in the image cache's memory (SurfaceDuCache: its flags
// then also carry SDL_PREALLOC); only the image cache asks for that.
SDL_Surface* FormatEcranAlpha(SDL_Surface* s, bool au_cache = false);

// The same surface SDL_DisplayFormat(s) makes, pixels moved a row at a time for 24-bit pictures
// with 8-bit channels (JPEG and RGB PNG files as the image loader gives them); other pictures are
// left to SDL. The source is left as it was. `au_cache` as for FormatEcranAlpha.
SDL_Surface* FormatEcran(SDL_Surface* s, bool au_cache = false);

// The surface SDL_DisplayFormatAlpha would make of a w x h picture with these 32-bit channel
// masks, its alpha flag set and opaque surface alpha (as the image loader gives them), but with
// its pixels left for the caller to write (all zero, or not cleared at all in the image cache's
// memory with `au_cache`); `masques` receives its masks. Null when the screen's format is not
// known or not one of 8-bit channels.
SDL_Surface* NouvelleSurfaceEcranAlpha(const Uint32 masques_source[4], int w, int h, Uint32 masques[4],
                                       bool au_cache = false);

// Each pixel's four 8-bit channels moved from their places in `masques_source` to those of
// `masques` (src and dst may be the same row). False, with nothing written, unless every mask is
// one 8-bit channel.
bool DeplacerCanaux(const Uint32* src, Uint32* dst, int n, const Uint32 masques_source[4],
                    const Uint32 masques[4]);

namespace format_ecran {
extern bool actif;    // false: always SDL's own conversions (the tests compare both)
extern long rapides;  // conversions made row by row so far
}  // namespace format_ecran

#endif
