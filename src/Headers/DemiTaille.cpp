// Half-size copies of the image cache's pictures (see DemiTaille.h).
#include "DemiTaille.h"

#include <SDL_rotozoom.h>

#include <unordered_map>
#include <vector>

#include "ImagesPlusTard.h"
#include "MemoireImages.h"
#include "OuvrirImage.h"

namespace demi_taille {
bool actif = true;
long rapides = 0;
}  // namespace demi_taille

namespace {

constexpr double ZOOM = 0.5;

// Along one axis: the copy's length and, for each of its pixels, the source pixel it takes.
struct Axe {
  bool ok = false;
  bool pair = false;  // every other pixel from the first (index i is 2 i): a straight loop
  std::vector<int> index;
};

Uint32 lire(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                         static_cast<long>(y) * s->pitch)[x];
}

// A one-row (colonnes) or one-column picture of n pixels, each holding its own number, zoomed by the
// library: what comes out at each place is the number of the source pixel taken there.
Axe apprendre(int n, bool colonnes) {
  Axe a;
  SDL_Surface* sonde = SDL_CreateRGBSurface(SDL_SWSURFACE, colonnes ? n : 1, colonnes ? 1 : n, 32, 0xFF,
                                            0xFF00, 0xFF0000, 0xFF000000);
  if (!sonde) return a;
  for (int i = 0; i < n; ++i) {
    Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(sonde->pixels) +
                                          (colonnes ? 0L : static_cast<long>(i) * sonde->pitch));
    p[colonnes ? i : 0] = static_cast<Uint32>(i) ^ 0x5A000000u;
  }
  SDL_Surface* r = TournerImage(sonde, 0, ZOOM);
  SDL_FreeSurface(sonde);
  if (!r) return a;
  const int m = colonnes ? r->w : r->h;
  const bool forme = r->format->BytesPerPixel == 4 && (colonnes ? r->h : r->w) == 1 && m > 0 &&
                     !SDL_MUSTLOCK(r);
  if (forme) {
    a.ok = true;
    a.index.resize(static_cast<size_t>(m));
    for (int i = 0; i < m && a.ok; ++i) {
      const Uint32 v = lire(r, colonnes ? i : 0, colonnes ? 0 : i) ^ 0x5A000000u;
      a.ok = v < static_cast<Uint32>(n);
      a.index[static_cast<size_t>(i)] = static_cast<int>(v);
    }
    a.pair = a.ok;
    for (int i = 0; i < m && a.pair; ++i) a.pair = a.index[static_cast<size_t>(i)] == 2 * i;
  }
  SDL_FreeSurface(r);
  return a;
}

const Axe& axe(int n, bool colonnes) {
  static auto* appris = new std::unordered_map<int, Axe>[2];
  auto& table = appris[colonnes ? 0 : 1];
  auto it = table.find(n);
  if (it == table.end()) it = table.emplace(n, apprendre(n, colonnes)).first;
  return it->second;
}

// What the library makes of a picture of this kind: the copy's masks, flags, colour key and
// surface alpha, learnt from a 2 x 2 picture of the same kind.
struct Sorte {
  Uint32 masques[4];
  Uint32 flags;
  Uint32 cle;
  Uint8 alpha;
  bool operator==(const Sorte& o) const {
    return masques[0] == o.masques[0] && masques[1] == o.masques[1] && masques[2] == o.masques[2] &&
           masques[3] == o.masques[3] && flags == o.flags && cle == o.cle && alpha == o.alpha;
  }
};

constexpr Uint32 FLAGS_DE_SORTE = SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK;

Sorte sorte_de(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return {{f->Rmask, f->Gmask, f->Bmask, f->Amask}, s->flags & FLAGS_DE_SORTE, f->colorkey, f->alpha};
}

// Gives `r` the flags, colour key and surface alpha of `k`; false when SDL does not take them.
bool donner_la_sorte(SDL_Surface* r, const Sorte& k) {
  const Uint32 rle = (k.flags & SDL_RLEACCELOK) ? SDL_RLEACCEL : 0;
  SDL_SetAlpha(r, (k.flags & SDL_SRCALPHA) | rle, k.alpha);
  SDL_SetColorKey(r, (k.flags & SDL_SRCCOLORKEY) | rle, k.cle);
  return sorte_de(r) == k;
}

struct Apprise {
  Sorte source;
  bool ok;
  Sorte copie;
};

bool copie_de(const SDL_Surface* s, Sorte& copie) {
  static auto* apprises = new std::vector<Apprise>();
  const Sorte source = sorte_de(s);
  for (const Apprise& a : *apprises)
    if (a.source == source) {
      copie = a.copie;
      return a.ok;
    }
  Apprise a{source, false, {}};
  SDL_Surface* sonde = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 32, source.masques[0], source.masques[1],
                                            source.masques[2], source.masques[3]);
  if (sonde) {
    if (donner_la_sorte(sonde, source)) {
      if (SDL_Surface* r = TournerImage(sonde, 0, ZOOM)) {
        a.copie = sorte_de(r);
        a.ok = r->format->BytesPerPixel == 4 && !(r->flags & (SDL_RLEACCEL | SDL_HWSURFACE));
        SDL_FreeSurface(r);
      }
    }
    SDL_FreeSurface(sonde);
  }
  apprises->push_back(a);
  copie = a.copie;
  return a.ok;
}

// Every pixel of the copy r of s, taken by the learnt indices.
void remplir(SDL_Surface* r, SDL_Surface* s) {
  const Axe& colonnes = axe(s->w, true);
  const Axe& lignes = axe(s->h, false);
  const int w = r->w, h = r->h;
  ++demi_taille::rapides;
  const int* ix = colonnes.index.data();
  for (int y = 0; y < h; ++y) {
    const Uint32* src = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(s->pixels) +
        static_cast<long>(lignes.index[static_cast<size_t>(y)]) * s->pitch);
    Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(r->pixels) + static_cast<long>(y) * r->pitch);
    if (colonnes.pair)
      for (int x = 0; x < w; ++x) dst[x] = src[2 * x];
    else
      for (int x = 0; x < w; ++x) dst[x] = src[ix[x]];
  }
}

// The copy of s, its pixels not written yet, when the indices apply to it; else null.
SDL_Surface* faire(SDL_Surface* s, bool plus_tard) {
  Sorte k;
  const bool rapide = demi_taille::actif && s->format->BytesPerPixel == 4 && s->pixels && !SDL_MUSTLOCK(s) &&
                      !(s->flags & (SDL_RLEACCEL | SDL_HWSURFACE)) && copie_de(s, k);
  if (!rapide) return nullptr;
  const Axe& colonnes = axe(s->w, true);
  const Axe& lignes = axe(s->h, false);
  if (!colonnes.ok || !lignes.ok) return nullptr;
  const int w = static_cast<int>(colonnes.index.size()), h = static_cast<int>(lignes.index.size());
  SDL_Surface* r = plus_tard ? SurfacePlusTard(w, h, k.masques) : SurfaceDuCache(w, h, k.masques);
  if (!r) return nullptr;
  if (!donner_la_sorte(r, k)) {
    SDL_FreeSurface(r);
    return nullptr;
  }
  return r;
}

}  // namespace

SDL_Surface* DemiTaille(SDL_Surface* s) {
  if (!s) return nullptr;
  plus_tard::preparer(s);
  SDL_Surface* r = faire(s, false);
  if (!r) return TournerImage(s, 0, ZOOM);
  remplir(r, s);
  return r;
}

SDL_Surface* DemiTaillePlusTard(SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Surface* r = faire(s, true);
  if (!r) return DemiTaille(s);
  plus_tard::attendre(r, s, &remplir, plus_tard::Sorte::demi_taille);
  return r;
}
