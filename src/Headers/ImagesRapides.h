// Fast drawing of long-lived pictures with per-pixel alpha: most pixels of a soldier's layers and of
// its turned arm pieces are fully transparent, and a blit leaves the screen unchanged under them.
// A picture's non-transparent pixels are listed once (per row, as stretches holding them all); a
// blit then touches only those, with the very blend the SDL blitter applies (checked against it
// once per pair of formats, the plain blit being kept whenever the check fails), or, for other
// formats, blits with SDL only the bands of rows that hold visible pixels. Colour-keyed pictures
// in the screen's format are copied but for their key, as SDL copies them (also learnt from SDL).
#ifndef ORVANTIS_HEADERS_IMAGESRAPIDES_H
#define ORVANTIS_HEADERS_IMAGESRAPIDES_H
#include <SDL.h>

// Same effect on `dst` as SDL_BlitSurface(s, nullptr, dst, dest) (dest gives the position only and
// is left unchanged here). Pictures of the image cache and pictures given to images_rapides::garder
// are drawn the fast way, opaque pictures in the destination's format are copied row by row (or
// faded by their surface alpha, with SDL's own blend); any other picture is blitted by SDL.
void BlitImage(SDL_Surface* s, SDL_Surface* dst, const SDL_Rect& dest);
// The same for a part of the picture: SDL_BlitSurface(s, source, dst, dest) (source may be null).
void BlitImage(SDL_Surface* s, const SDL_Rect* source, SDL_Surface* dst, const SDL_Rect& dest);

// The same as SDL_FillRect(dst, nullptr, couleur) followed by BlitImage of each picture at (0, 0)
// in turn, done row by row so that each screen row is filled and blended while it is in the
// cache; for opaque pictures in dst's format, plain or faded by their surface alpha (null
// pictures are skipped). False, with nothing drawn, when one of them is of another kind.
bool RemplirEtPoser(SDL_Surface* dst, Uint32 couleur, SDL_Surface* const* images, int n);

// True when SDL blits this picture as it is, every pixel copied: no colour key, and no alpha
// (neither per pixel nor a surface alpha below opaque).
bool SansTransparence(const SDL_Surface* s);

namespace images_rapides {
extern bool actif;  // false: every BlitImage is a plain SDL blit
// True: pictures with per-pixel alpha go by SDL bands, as where SDL blends otherwise (tests).
extern bool bandes_seulement;
// False: the plain loops blend, where this processor and build would use the eight-pixel ones
// (tests).
extern bool vecteurs;
// A picture made in memory that lives until images_rapides::oublier is called for it (its pixels
// must not change meanwhile).
void garder(SDL_Surface* s);
void oublier(SDL_Surface* s);
// How pictures were drawn (for the tests): by runs of pixels (in the screen's colour order, or in
// another one with SDL's generic blend), by SDL bands, whole by SDL, copied row by row (opaque
// pictures in the screen's format) or faded row by row by their surface alpha (the same pictures
// with a surface alpha below opaque). For the benchmarks' measure of a frame's least work: `pixels`
// the pixels of the pictures' parts that land on the destination (inside its clip rectangle: their
// bounding boxes), `pixels_visibles` those of them that are not fully transparent, and of these
// the ones really written: `pixels_opaques` copied as they are, `pixels_melanges` blended with
// the screen (every layer counted again, pixels outside the destination left out).
struct Compteurs {
  long par_runs = 0, par_canaux = 0, par_bandes = 0, entieres = 0, copies = 0, fondus = 0;
  long par_huit = 0;  // of the blits by runs, those blended eight pixels at a time
  long par_cle = 0;   // colour-keyed pictures copied row by row but for their key
  long long pixels = 0, pixels_visibles = 0, pixels_opaques = 0, pixels_melanges = 0;
};
Compteurs& compteurs();
// True when this build and processor blend eight pixels at a time (AVX2).
bool huit_pixels_possibles();
// The blend learnt for pictures with per-pixel alpha of format `source` drawn onto `dst`: SDL
// 1.2.15's, the one of the compatibility library over SDL 2, SDL's generic blend (with or without
// rounding), or none (then such pictures go by SDL bands). Learnt on first use.
enum class Melange { aucun, sdl_1_2, compat, canaux_arrondis, canaux };
Melange melange_appris(const SDL_PixelFormat* source, const SDL_PixelFormat* dst);
}  // namespace images_rapides

// Turned vehicle turrets kept between frames (VehiculesDessin.cpp); `vider` frees the kept ones,
// so that the next drawing turns every turret afresh.
namespace rotations_vehicules {
void vider();
}  // namespace rotations_vehicules
#endif
