// Copies the image cache makes of its pictures (the half-size copy of every picture, for the
// editor's zoomed-out view, and the mirror of every picture a soldier or a prop may show turned)
// get their pixels on their first use: a level never draws the half-size copies, and many mirrors
// are never drawn either. Such a copy is a surface of the right size, kind and flags from the
// start, its pixels in memory the system hands over only once written (SurfacePlusTard); anything
// that reads or draws a picture's pixels calls plus_tard::preparer on it first, which writes them
// the first time, from its source picture, exactly as they would have been made at once.
//
// The pictures of the cache's files are decoded once, when they load, into a compact form kept
// for the whole run (Compacte: their pixels in the screen's format, the pixels whose four bytes are
// all zero left out, which a soldier's layers are mostly made of): their first drawing, and the
// first one after they were given back between levels, only copies the pixels kept, and so does the
// first drawing of their mirror (each row's pixels kept, put down backwards). The memory a picture
// is written into reads as zeros until written (fresh from the system, or given back to it), so
// the pixels left out need no writing, and a page of them is never handed over at all.
//
// The level's frame loop gives some of its wait between two passes to the pictures most likely to
// be drawn next (the other frames of a strip whose first frame was just drawn): preparer_d_avance
// writes them then, so that the pass that draws them has nothing left to do. Which pictures and how
// many depend only on what was drawn, never on the time, and a picture written ahead is the very
// one its first drawing would have written: the world and the screens are the same either way.
#ifndef ORVANTIS_HEADERS_IMAGESPLUSTARD_H
#define ORVANTIS_HEADERS_IMAGESPLUSTARD_H

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "MemoireImages.h"

namespace plus_tard {

enum class Sorte { demi_taille, miroir, lecture };
// Writes every pixel of `copie` from `source` (of the sizes they were made with).
using Faire = void (*)(SDL_Surface* copie, SDL_Surface* source);

// A w x h picture of 32-bit pixels without its all-zero pixels: per row, the number of its stretches
// of other pixels, then for each its first column (high 16 bits) and length (low 16 bits) followed
// by its pixels. Made row after row by ajouter_ligne.
class Compacte {
 public:
  Compacte() = default;
  explicit Compacte(int w) : w_(w) {}
  void ajouter_ligne(const Uint32* pixels);
  int w() const { return w_; }
  int h() const { return h_; }
  std::size_t octets() const { return donnees_.size() * sizeof(Uint32); }
  // Writes the kept pixels into `s` (w x h, 32-bit, reading as zeros), as they were or, with
  // `retourne`, each row backwards (the left-right mirror). False, nothing written, for another size.
  bool deplier(SDL_Surface* s, bool retourne) const;
  void ajuster() { donnees_.shrink_to_fit(); }

 private:
  int w_ = 0, h_ = 0;
  std::vector<Uint32> donnees_;
};

// `copie` (made by SurfacePlusTard, not yet written) gets its pixels from `source`, a picture that
// lives as long as it, by `faire` on its first use. Both must stay unchanged until then. A mirror
// (Sorte::miroir, `faire` putting each row of `source` backwards) of a picture kept compact is
// unfolded backwards from that form instead, its source left waiting.
void attendre(SDL_Surface* copie, SDL_Surface* source, Faire faire, Sorte sorte);
// `image` (made by SurfacePlusTard, not yet written, of pixels's size) gets `pixels` on its first
// use: a picture of the cache decoded on loading and written only when first drawn.
void attendre_lecture(SDL_Surface* image, Compacte pixels);

// Noted to be written in the level's next wait between two passes (nothing for a picture that is
// not waiting; it is written at its first use all the same if that comes first).
void preparer_dans_l_attente(SDL_Surface* s);
// Writes the pictures so noted, in the order noted, at most `pictures` of them: the level's wait.
// Returns how many it wrote.
int preparer_d_avance(int pictures);
extern bool d_avance;  // false: nothing is noted, each picture waits for its first use (tests)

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
  long long octets_faits = 0;     // pixel bytes written on first use
  long long octets_compacts = 0;  // bytes of the compact forms kept
  long d_avance_faites = 0;       // pictures written in the level's wait
  long rendues = 0;               // pictures given back by rendre()
};
const Compteurs& compteurs();

}  // namespace plus_tard

#endif
