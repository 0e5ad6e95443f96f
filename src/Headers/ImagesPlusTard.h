// Copies the image cache makes of its pictures (the half-size copy of every picture, for the
// editor's zoomed-out view, and the mirror of every picture a soldier or a prop may show turned)
// get their pixels on their first use: a level never draws the half-size copies, and many mirrors
// are never drawn either. Such a copy is a surface of the right size, kind and flags from the
// start, its pixels in memory the system hands over only once written (SurfacePlusTard); anything
// that reads or draws a picture's pixels calls plus_tard::preparer on it first, which writes them
// the first time, from its source picture, exactly as they would have been made at once.
#ifndef ORVANTIS_HEADERS_IMAGESPLUSTARD_H
#define ORVANTIS_HEADERS_IMAGESPLUSTARD_H

#include <SDL.h>

#include <vector>

#include "MemoireImages.h"

namespace plus_tard {

enum class Sorte { demi_taille, miroir, lecture };
// Writes every pixel of `copie` from `source` (of the sizes they were made with).
using Faire = void (*)(SDL_Surface* copie, SDL_Surface* source);
// Writes every pixel of `image` from the bytes of its file; false if they do not decode.
using Lire = bool (*)(SDL_Surface* image, const std::vector<unsigned char>& fichier);

// `copie` (made by SurfacePlusTard, not yet written) gets its pixels from `source`, a picture that
// lives as long as it, by `faire` on its first use. Both must stay unchanged until then.
void attendre(SDL_Surface* copie, SDL_Surface* source, Faire faire, Sorte sorte);
// `image` (made by SurfacePlusTard) gets its pixels by `lire` from the bytes of its file, kept
// until then, on its first use: a picture of the cache decoded only when first drawn.
void attendre_lecture(SDL_Surface* image, std::vector<unsigned char> fichier, Lire lire);

void preparer_lent(SDL_Surface* s);
long compteurs_faits();  // copies written so far
// Makes the pixels of a copy still waiting for them (its source first, when it waits too); nothing
// for any other picture (one comparison: the test is made on every blit).
inline void preparer(SDL_Surface* s) {
  if (s && memoire_images::plus_tard(s->pixels)) preparer_lent(s);
}
// The same, true when it did write them now.
inline bool preparer_maintenant(SDL_Surface* s) {
  if (!s || !memoire_images::plus_tard(s->pixels)) return false;
  const long avant = compteurs_faits();
  preparer_lent(s);
  return compteurs_faits() != avant;
}
bool en_attente(const SDL_Surface* s);
// Every copy still waiting gets its pixels (the state's reset: nothing is waiting afterwards).
void tout_preparer();
// Every picture written so far on its first use gives its pixels back to the system and waits
// again: the next use writes the very same pixels. Between levels, so that the pictures of the
// levels before cost nothing in the next one.
void rendre();

struct Compteurs {
  long demi_attendues = 0, demi_faites = 0;  // half-size copies made waiting, and then written
  long miroirs_attendus = 0, miroirs_faits = 0;
  long lectures_attendues = 0, lectures_faites = 0, lectures_manquees = 0;
  long en_attente = 0;
  long long octets_faits = 0;  // pixel bytes written on first use
  long rendues = 0;            // pictures given back by rendre()
};
const Compteurs& compteurs();

}  // namespace plus_tard

#endif
