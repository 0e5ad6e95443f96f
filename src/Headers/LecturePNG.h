// Reading the usual pictures of the data tree (8-bit RGBA PNG files) straight into the screen's
// format with alpha: the rows are decoded into the converted surface itself and their channels put
// in the screen's order there, instead of into a picture of the file's order that is then
// converted and thrown away. The
// result is the very surface the image loader followed by SDL_DisplayFormatAlpha gives.
#ifndef ORVANTIS_HEADERS_LECTUREPNG_H
#define ORVANTIS_HEADERS_LECTUREPNG_H

#include <SDL.h>

// The picture read from `nom`, or null. Null with `ailleurs` false: the file cannot be opened
// (the image loader would not open it either). Null with `ailleurs` true: not a picture this
// reader takes (another kind of file or of PNG, a damaged file, no screen yet): the caller loads
// it the usual way. With `au_cache` the pixels are decoded into the image cache's memory
// (SurfaceDuCache, never cleared first: the decoder writes every row); only the cache asks for it.
SDL_Surface* LirePNGPourEcran(const char* nom, bool& ailleurs, bool au_cache = false);

// The same picture, for the image cache: the file is decoded whole now, its pixels kept in the
// screen's format without their all-zero pixels (plus_tard::Compacte), and written into the
// picture only when it is first drawn or read (ImagesPlusTard.h), in memory the system hands over
// only then. Where that memory is not to be
// had, LirePNGPourEcran(nom, ailleurs, true).
SDL_Surface* LirePNGPlusTard(const char* nom, bool& ailleurs);

namespace lecture_png {
extern bool actif;  // false: every picture goes the usual way (ailleurs is always true)
}  // namespace lecture_png

#endif
