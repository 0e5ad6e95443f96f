// The image cache. Look-ups go through an exact-name hash map; slots are appended in order.
#include "OuvrirImage.h"

#include "FichiersAbsents.h"

#include <SDL_image.h>
#include <SDL_rotozoom.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "DemiTaille.h"
#include "FormatEcran.h"
#include "ImagesPlusTard.h"
#include "LecturePNG.h"
#include "MemoireImages.h"
#include "platform/PlainFile.h"

TableImages& Images = *reinterpret_cast<TableImages*>(new std::vector<SDL_Surface*>[2]);
std::deque<P_char> nom_Images;
std::vector<bool> garderImage;
std::vector<long> nb_apparition;
long nb_images = 0;
long derniere_image_demandee = -1;
long derniere_image_stockee = -1;

namespace {
std::unordered_map<std::string, long>& index_images() {
  static std::unordered_map<std::string, long> index;
  return index;
}

// Loaded pictures are converted once to the screen format: with per-pixel alpha when the file
// has an alpha channel, plain RGB otherwise (so per-surface alpha fades still apply). The
// converted picture lives in the cache's memory.
SDL_Surface* convertir(SDL_Surface* brut) {
  if (!SDL_GetVideoSurface()) return brut;
  SDL_Surface* s = brut->format->Amask ? FormatEcranAlpha(brut, true) : FormatEcran(brut, true);
  if (!s) return brut;
  SDL_FreeSurface(brut);
  return s;
}

// Every picture the cache ever held, with its scale (0 or 1) and its name in slot order of the
// time (a later OublierImages does not make it forget: the pictures stay alive).
struct Origine {
  int scale;
  std::string nom;
};
std::unordered_map<SDL_Surface*, Origine>& surfaces_du_cache() {
  static auto* ensemble = new std::unordered_map<SDL_Surface*, Origine>();
  return *ensemble;
}

long ajouter_slot(const char* nom, SDL_Surface* s, bool garder) {
  long i = nb_images;
  Images[0].push_back(s);
  // The half-size copy is written the first time the zoomed-out view draws it.
  Images[1].push_back(DemiTaillePlusTard(s));
  if (Images[0].back()) surfaces_du_cache().emplace(Images[0].back(), Origine{0, nom});
  if (Images[1].back()) surfaces_du_cache().emplace(Images[1].back(), Origine{1, nom});
  nom_Images.emplace_back(nom);
  garderImage.push_back(garder);
  nb_apparition.push_back(1);
  index_images().emplace(nom, i);
  nb_images = i + 1;
  derniere_image_demandee = i;
  return i;
}
}  // namespace

SDL_Surface* TournerImage(SDL_Surface* s, double angle, double zoom) {
  if (!s) return nullptr;
  plus_tard::preparer(s);
  SDL_Surface* r = rotozoomSurface(s, angle, zoom, 0);
  if (!r) return r;
  // The rectangle is given rather than left to SDL: the compatibility library over SDL 2 takes a
  // null one as the size its own surface keeps, the hidden rows included.
  SDL_Rect propre = {0, 0, static_cast<Uint16>(r->w), static_cast<Uint16>(r->h)};
  SDL_SetClipRect(r, &propre);
  // The library also gives every copy black (0) as its colour key. A picture blended by its own
  // alpha ignores that key on SDL 1.2.15, but the compatibility library honours it: every black
  // pixel of a turned arm or half-size soldier (outlines, shadows) would vanish there, and the
  // blend would be SDL 2's slow generic one. Dropped, the copy draws the same on both.
  if (r->format->Amask && (r->flags & SDL_SRCALPHA) && (r->flags & SDL_SRCCOLORKEY)) SDL_SetColorKey(r, 0, 0);
  return r;
}

void OublierImages() {
  // Kept reachable to the end of the run, like every picture the cache ever held.
  static std::vector<SDL_Surface*>& anciennes = *new std::vector<SDL_Surface*>();
  for (int scale = 0; scale < 2; ++scale) {
    anciennes.insert(anciennes.end(), Images[scale].begin(), Images[scale].end());
    Images[scale].clear();
  }
  nom_Images.clear();
  garderImage.clear();
  nb_apparition.clear();
  index_images().clear();
  nb_images = 0;
  derniere_image_demandee = -1;
  derniere_image_stockee = -1;
}

bool EstImageDuCache(SDL_Surface* s) { return s && surfaces_du_cache().count(s) > 0; }

long ReleverSlotImage(const char* nom) {
  auto it = index_images().find(nom ? nom : "");
  return it == index_images().end() ? -1 : it->second;
}

bool ImageConnueAbsente(const std::string& nom) {
  return index_images().find(nom) == index_images().end() && absents::connu(nom);
}

SDL_Surface* AllouerImage(const char* nom, int scale, bool garder) {
  if (!nom) return nullptr;
  scale = scale ? 1 : 0;
  // One key for both look-ups: the cache, then the names known to be missing (one buffer kept
  // from call to call: a picture is asked for by name many times a soldier).
  thread_local std::string cle;
  cle.assign(nom);
  auto it = index_images().find(cle);
  if (it != index_images().end()) {
    const long i = it->second;
    ++nb_apparition[i];
    derniere_image_demandee = i;
    return Images[scale][i];
  }
  if (absents::connu(cle)) return nullptr;
  bool ailleurs = true;
  // Decoded the first time it is drawn: many pictures a level loads are never shown.
  SDL_Surface* lue = LirePNGPlusTard(nom, ailleurs);
  if (!lue) {
    SDL_Surface* brut = ailleurs && platform::isPlainFile(nom) ? IMG_Load(nom) : nullptr;
    if (!brut) {
      absents::noter(nom);
      return nullptr;
    }
    lue = convertir(brut);
  }
  const long i = ajouter_slot(nom, lue, garder);
  return Images[scale][i];
}

int StockerImage(const char* nom, SDL_Surface* surface) {
  if (!nom) nom = "";
  long i = ReleverSlotImage(nom);
  if (i >= 0) {
    derniere_image_stockee = i;
    return 1;
  }
  if (!surface) return 3;
  ajouter_slot(nom, surface, true);
  return 2;
}

namespace {
// Pictures of other depths (palettes, 16 and 24 bits) come out as 32-bit RGBA, pixel by pixel.
SDL_Surface* miroir_en_rgba(SDL_Surface* hote) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, hote->w, hote->h, 32, 0x000000FF, 0x0000FF00,
                                        0x00FF0000, 0xFF000000);
  if (!s) return nullptr;
  SDL_LockSurface(hote);
  SDL_LockSurface(s);
  const int b = hote->format->BytesPerPixel;
  for (int yy = 0; yy < hote->h; ++yy) {
    Uint8* ligne = static_cast<Uint8*>(hote->pixels) + yy * hote->pitch;
    Uint32* dest = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + yy * s->pitch);
    for (int xx = 0; xx < hote->w; ++xx) {
      Uint8* p = ligne + xx * b;
      Uint32 v = 0;
      switch (b) {
        case 1:
          v = *p;
          break;
        case 2:
          v = *reinterpret_cast<Uint16*>(p);
          break;
        default:
          v = p[0] | (p[1] << 8) | (p[2] << 16);
          break;
      }
      Uint8 r, g, bl, a;
      SDL_GetRGBA(v, hote->format, &r, &g, &bl, &a);
      dest[hote->w - xx - 1] = SDL_MapRGBA(s->format, r, g, bl, a);
    }
  }
  SDL_UnlockSurface(s);
  SDL_UnlockSurface(hote);
  return s;
}
}  // namespace

namespace {
// Each row of a 32-bit picture copied backwards into `s`, of the same size.
void retourner_lignes(SDL_Surface* s, SDL_Surface* hote) {
  SDL_LockSurface(hote);
  SDL_LockSurface(s);
  const int w = hote->w;
  for (int yy = 0; yy < hote->h; ++yy) {
    const Uint32* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(hote->pixels) +
                                                        static_cast<long>(yy) * hote->pitch);
    Uint32* dest = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                             static_cast<long>(yy) * s->pitch);
    std::reverse_copy(src, src + w, dest);
  }
  SDL_UnlockSurface(s);
  SDL_UnlockSurface(hote);
}
}  // namespace

// 32-bit pictures (everything the loaders convert for the screen) are mirrored row by row in their
// own format: the mirror then blends exactly like its source and takes the same drawing path.
SDL_Surface* Symetrie_Horizontale(SDL_Surface* hote) {
  if (!hote) return nullptr;
  plus_tard::preparer(hote);
  const SDL_PixelFormat* f = hote->format;
  if (f->BytesPerPixel != 4) return miroir_en_rgba(hote);
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, hote->w, hote->h, 32, f->Rmask, f->Gmask, f->Bmask,
                                        f->Amask);
  if (!s) return nullptr;
  retourner_lignes(s, hote);
  return s;
}

int StockerMiroir(const char* nom_miroir, SDL_Surface* hote) {
  if (!nom_miroir) nom_miroir = "";
  if (ReleverSlotImage(nom_miroir) >= 0 || !hote) return StockerImage(nom_miroir, nullptr);
  SDL_Surface* m = nullptr;
  const SDL_PixelFormat* f = hote->format;
  if (f->BytesPerPixel == 4) {
    const Uint32 masques[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    // Made as Symetrie_Horizontale makes it, its pixels in the cache's memory; the mirror of a
    // picture of the cache (which lives to the end) is written the first time it is drawn.
    if (EstImageDuCache(hote)) {
      m = SurfacePlusTard(hote->w, hote->h, masques);
      if (m) plus_tard::attendre(m, hote, &retourner_lignes, plus_tard::Sorte::miroir);
    }
    if (!m) {
      plus_tard::preparer(hote);
      m = SurfaceDuCache(hote->w, hote->h, masques);
      if (m) retourner_lignes(m, hote);
    }
  }
  if (!m) m = Symetrie_Horizontale(hote);
  const int r = StockerImage(nom_miroir, m);
  if (r != 2 && m) {
    plus_tard::preparer(m);  // no longer waited for
    SDL_FreeSurface(m);
  }
  return r;
}

SDL_Surface* MiroirDuCache(SDL_Surface* s) {
  auto it = s ? surfaces_du_cache().find(s) : surfaces_du_cache().end();
  if (it == surfaces_du_cache().end()) return nullptr;
  const int scale = it->second.scale;
  const std::string nom = it->second.nom + "1";
  const long slot = ReleverSlotImage(it->second.nom.c_str());
  // A picture of an earlier cache (before OublierImages) has no place in this one.
  if (slot < 0 || Images[scale][static_cast<size_t>(slot)] != s) return nullptr;
  if (!AllouerImage(nom.c_str(), 0)) StockerMiroir(nom.c_str(), Images[0][static_cast<size_t>(slot)]);
  return AllouerImage(nom.c_str(), scale);
}

SDL_Surface*** TotalAllouerImage(const char* nom) {
  SDL_Surface*** t = new SDL_Surface**[2];
  t[0] = new SDL_Surface*[2];
  t[1] = new SDL_Surface*[2];
  t[0][0] = AllouerImage(nom, 0);
  t[0][1] = AllouerImage(nom, 1);
  std::string miroir = std::string(nom ? nom : "") + "1";
  if (!AllouerImage(miroir.c_str(), 0) && t[0][0]) StockerMiroir(miroir.c_str(), t[0][0]);
  t[1][0] = AllouerImage(miroir.c_str(), 0);
  t[1][1] = AllouerImage(miroir.c_str(), 1);
  return t;
}
