// Fast drawing of long-lived pictures with per-pixel alpha (see ImagesRapides.h).
#include "ImagesRapides.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ImagesPlusTard.h"
#include "OuvrirImage.h"

namespace images_rapides {
bool actif = true;
bool bandes_seulement = false;
bool vecteurs = true;
Compteurs& compteurs() {
  static Compteurs c;
  return c;
}
}  // namespace images_rapides

namespace {

// The trial pictures from which SDL's own blends are learnt: the extreme colours first (where
// rounding differs), then a fixed pseudo-random sequence, the same on every run.
const Uint32 kExtremes[8] = {0x000000, 0xFFFFFF, 0xFF00FF, 0x00FF00, 0x0000FF, 0xFF0000, 0x010101, 0xFEFEFE};
struct Alea {
  std::uint64_t g;
  Uint32 operator()() {
    g = g * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<Uint32>(g >> 32);
  }
};

// The blend of SDL's 32-bit to 32-bit per-pixel alpha blitter, pixel for pixel: red and blue
// blended together, green apart, the destination's alpha byte kept; opaque pixels copied.
inline Uint32 melange(Uint32 s, Uint32 d) {
  const Uint32 alpha = s >> 24;
  if (!alpha) return d;
  if (alpha == SDL_ALPHA_OPAQUE) return (s & 0x00ffffff) | (d & 0xff000000);
  const Uint32 dalpha = d & 0xff000000;
  Uint32 s1 = s & 0xff00ff, d1 = d & 0xff00ff;
  d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff;
  const Uint32 sg = s & 0xff00, dg = d & 0xff00;
  const Uint32 g = (dg + ((sg - dg) * alpha >> 8)) & 0xff00;
  return d1 | g | dalpha;
}

// The blend of the compatibility library's blitter (SDL 1.2 over SDL 2, with MMX), for a pixel
// neither transparent nor opaque: each of the four bytes is source * alpha / 256 plus destination
// * (255 - alpha) / 256, both products floored apart, the fourth byte blended as if the source's
// alpha byte were 255. Opaque pixels are copied whole (alpha byte included), transparent ones
// leave the destination alone. Two bytes at a time: no product reaches past its 16 bits.
inline Uint32 melange_produits_partiel(Uint32 s, Uint32 d) {
  const Uint32 a = s >> 24, b = 255 - a;
  const Uint32 s2 = s | 0xff000000;
  const Uint32 rb = (((s2 & 0xff00ff) * a >> 8) & 0xff00ff) + (((d & 0xff00ff) * b >> 8) & 0xff00ff);
  const Uint32 ga = ((((s2 >> 8) & 0xff00ff) * a >> 8) & 0xff00ff) +
                    ((((d >> 8) & 0xff00ff) * b >> 8) & 0xff00ff);
  return rb | (ga << 8);
}

inline Uint32 melange_produits(Uint32 s, Uint32 d) {
  const Uint32 alpha = s >> 24;
  if (!alpha) return d;
  if (alpha == SDL_ALPHA_OPAQUE) return s;
  return melange_produits_partiel(s, d);
}

// Pictures whose colours are not in the screen's order are blended by SDL's generic per-pixel alpha
// blitter: each channel taken apart, blended with or without rounding, put back unmasked (a blend
// below the screen's value leaves its carry above the channel, as SDL does), the destination's own
// alpha kept only when it has one. Channels are 8-bit at these shifts.
struct Canaux {
  unsigned sr, sg, sb, sa, dr, dg, db, da;
  bool alpha_dst;
  Uint32 arrondi;  // 255 or 0
};

inline Uint32 melange_canaux(Uint32 s, Uint32 d, const Canaux& c) {
  const Uint32 a = (s >> c.sa) & 0xff;
  if (!a) return d;
  Uint32 sR = (s >> c.sr) & 0xff, sG = (s >> c.sg) & 0xff, sB = (s >> c.sb) & 0xff;
  Uint32 dR = (d >> c.dr) & 0xff, dG = (d >> c.dg) & 0xff, dB = (d >> c.db) & 0xff;
  dR = (((sR - dR) * a + c.arrondi) >> 8) + dR;
  dG = (((sG - dG) * a + c.arrondi) >> 8) + dG;
  dB = (((sB - dB) * a + c.arrondi) >> 8) + dB;
  const Uint32 dA = c.alpha_dst ? ((d >> c.da) & 0xff) << c.da : 0;
  return (dR << c.dr) | (dG << c.dg) | (dB << c.db) | dA;
}

// The shift of an 8-bit channel mask, or -1.
int decalage(Uint32 m) {
  for (int k = 0; k <= 24; k += 8)
    if (m == (0xffu << k)) return k;
  return -1;
}

bool canaux_de(const SDL_PixelFormat* sf, const SDL_PixelFormat* df, Uint32 arrondi, Canaux& c) {
  const int v[8] = {
      decalage(sf->Rmask), decalage(sf->Gmask), decalage(sf->Bmask), decalage(sf->Amask),
      decalage(df->Rmask), decalage(df->Gmask), decalage(df->Bmask), df->Amask ? decalage(df->Amask) : 0};
  for (int k : v)
    if (k < 0) return false;
  c = Canaux{static_cast<unsigned>(v[0]),
             static_cast<unsigned>(v[1]),
             static_cast<unsigned>(v[2]),
             static_cast<unsigned>(v[3]),
             static_cast<unsigned>(v[4]),
             static_cast<unsigned>(v[5]),
             static_cast<unsigned>(v[6]),
             static_cast<unsigned>(v[7]),
             df->Amask != 0,
             arrondi};
  return true;
}

// The visible pixels of a picture: per row the stretches [x0, x1) that hold every pixel whose
// alpha is not 0, opaque and half-seen pixels mixed, with the fully transparent gaps of up to
// ECART pixels between them left inside (a blend leaves the screen as it is under alpha 0, and one
// straight loop over a whole stretch costs less than a loop per bit of it: a sprite's row holds a
// few runs a few pixels wide), and bands of rows (rectangles) covering them all, chosen to keep the
// area plus a per-blit cost small.
struct Troncon {
  std::uint16_t x0, x1;
  std::uint16_t pleins, demis;  // its opaque pixels, its half-seen ones
};
struct Plan {
  void* pixels = nullptr;
  int w = 0, h = 0, pitch = 0;
  Uint32 masques[4] = {0, 0, 0, 0};
  std::vector<std::uint32_t> debut;  // h + 1 offsets into troncons
  std::vector<Troncon> troncons;
  std::vector<SDL_Rect> bandes;
  bool bandes_faites = false;  // the bands are cut only when a blit first needs them
  int haut = 0, bas = 0;       // the rows [haut, bas) hold every stretch (margins of a frame skipped)
};

constexpr long COUT_BLIT = 48;  // a blit call counted as this many pixels
constexpr int ECART = 24;       // transparent pixels a stretch may span to join the next run
constexpr int FENETRE = 64;     // rows a band may span at most

bool decrit(const Plan& p, const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return p.pixels == s->pixels && p.w == s->w && p.h == s->h && p.pitch == s->pitch &&
         p.masques[0] == f->Rmask && p.masques[1] == f->Gmask && p.masques[2] == f->Bmask &&
         p.masques[3] == f->Amask;
}

void construire(Plan& p, SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  p.pixels = s->pixels;
  p.w = s->w;
  p.h = s->h;
  p.pitch = s->pitch;
  p.masques[0] = f->Rmask;
  p.masques[1] = f->Gmask;
  p.masques[2] = f->Bmask;
  p.masques[3] = f->Amask;
  p.debut.assign(static_cast<size_t>(s->h) + 1, 0);
  p.troncons.clear();
  p.bandes.clear();
  p.bandes_faites = false;
  const Uint32 am = f->Amask;
  for (int y = 0; y < s->h; ++y) {
    p.debut[y] = static_cast<std::uint32_t>(p.troncons.size());
    const Uint32* l = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<long>(y) * s->pitch);
    int x = 0;
    while (x < s->w) {
      while (x < s->w && !(l[x] & am)) ++x;
      if (x >= s->w) break;
      const int x0 = x;
      int pleins = 0;
      for (; x < s->w && (l[x] & am); ++x) pleins += (l[x] & am) == am;
      const int demis = x - x0 - pleins;
      // A run close enough after the previous stretch of the row joins it.
      if (p.troncons.size() > p.debut[y] && x0 - p.troncons.back().x1 <= ECART) {
        Troncon& t = p.troncons.back();
        t.x1 = static_cast<std::uint16_t>(x);
        t.pleins = static_cast<std::uint16_t>(t.pleins + pleins);
        t.demis = static_cast<std::uint16_t>(t.demis + demis);
      } else {
        p.troncons.push_back(Troncon{static_cast<std::uint16_t>(x0), static_cast<std::uint16_t>(x),
                                     static_cast<std::uint16_t>(pleins), static_cast<std::uint16_t>(demis)});
      }
    }
  }
  p.debut[s->h] = static_cast<std::uint32_t>(p.troncons.size());
  p.haut = 0;
  while (p.haut < s->h && p.debut[p.haut] == p.debut[p.haut + 1]) ++p.haut;
  p.bas = s->h;
  while (p.bas > p.haut && p.debut[p.bas - 1] == p.debut[p.bas]) --p.bas;
}

// Bands: each stretch of rows with visible pixels is cut where it lowers area + call costs.
void construire_bandes(Plan& p) {
  p.bandes.clear();
  p.bandes_faites = true;
  // Per row, the left end of its first run and the right end of its last (-1: no visible pixel).
  std::vector<int> gauche(static_cast<size_t>(p.h), -1), droite(static_cast<size_t>(p.h), -1);
  for (int y = 0; y < p.h; ++y)
    if (p.debut[y] < p.debut[y + 1]) {
      gauche[y] = p.troncons[p.debut[y]].x0;
      droite[y] = p.troncons[p.debut[y + 1] - 1].x1;
    }
  const int largeur = p.w;
  int y = 0;
  while (y < p.h) {
    if (gauche[y] < 0) {
      ++y;
      continue;
    }
    int fin = y;
    while (fin < p.h && gauche[fin] >= 0) ++fin;
    const int n = fin - y;
    std::vector<long> cout(static_cast<size_t>(n) + 1, 0);
    std::vector<int> coupe(static_cast<size_t>(n) + 1, 0);
    for (int j = 1; j <= n; ++j) {
      long meilleur = -1;
      int g = largeur, d = 0;
      for (int i = j - 1; i >= 0 && j - i <= FENETRE; --i) {
        g = std::min(g, gauche[y + i]);
        d = std::max(d, droite[y + i]);
        const long c = cout[i] + COUT_BLIT + static_cast<long>(j - i) * (d - g);
        if (meilleur < 0 || c < meilleur) {
          meilleur = c;
          coupe[j] = i;
        }
      }
      cout[j] = meilleur;
    }
    std::vector<SDL_Rect> morceaux;
    for (int j = n; j > 0; j = coupe[j]) {
      const int i = coupe[j];
      int g = largeur, d = 0;
      for (int k = i; k < j; ++k) {
        g = std::min(g, gauche[y + k]);
        d = std::max(d, droite[y + k]);
      }
      SDL_Rect r;
      r.x = static_cast<Sint16>(g);
      r.y = static_cast<Sint16>(y + i);
      r.w = static_cast<Uint16>(d - g);
      r.h = static_cast<Uint16>(j - i);
      morceaux.push_back(r);
    }
    p.bandes.insert(p.bandes.end(), morceaux.rbegin(), morceaux.rend());
    y = fin;
  }
}

std::unordered_map<SDL_Surface*, Plan>& plans() {
  static auto* m = new std::unordered_map<SDL_Surface*, Plan>();
  return *m;
}
std::unordered_set<SDL_Surface*>& gardees() {
  static auto* g = new std::unordered_set<SDL_Surface*>();
  return *g;
}

// Whether SDL blends this pair of formats exactly as `melange` does, tried once per pair on every
// alpha and a spread of colours.
struct Essai {
  Uint32 masques[8];
  int mode;
};

// How SDL blends this pair of formats: 1 as `melange` (SDL 1.2.15), 4 as `melange_produits` (the
// compatibility library over SDL 2), 2 as `melange_canaux` with rounding, 3 without, 0 none of
// them (then SDL itself draws).
int formule_de_sdl(const SDL_PixelFormat* sf, const SDL_PixelFormat* df) {
  static std::vector<Essai>* essais = new std::vector<Essai>();
  const Uint32 m[8] = {sf->Rmask, sf->Gmask, sf->Bmask, sf->Amask,
                       df->Rmask, df->Gmask, df->Bmask, df->Amask};
  for (const Essai& e : *essais)
    if (std::equal(m, m + 8, e.masques)) return e.mode;
  int mode = 0;
  constexpr int W = 256, H = 48;
  SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, m[0], m[1], m[2], m[3]);
  SDL_Surface* dst = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, m[4], m[5], m[6], m[7]);
  if (src && dst && src->pitch == W * 4 && dst->pitch == W * 4) {
    SDL_SetAlpha(src, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    Alea alea{0x2545F4914F6CDD1DULL};
    const Uint32* extremes = kExtremes;
    Uint32* sp = static_cast<Uint32*>(src->pixels);
    Uint32* dp = static_cast<Uint32*>(dst->pixels);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const Uint32 cs = y < 8 ? extremes[y] : alea() & 0xFFFFFF;
        const Uint32 cd = (y % 8 == 1) ? extremes[(x + y) % 8] | (alea() & 0xFF000000) : alea();
        sp[y * W + x] = (static_cast<Uint32>(x) << 24) | cs;
        dp[y * W + x] = cd;
      }
    const std::vector<Uint32> avant(dp, dp + W * H);
    if (SDL_BlitSurface(src, nullptr, dst, nullptr) == 0) {
      std::vector<Uint32> attendu(W * H);
      for (int essai : {1, 4, 2, 3}) {
        Canaux c;
        const bool meme_ordre = m[0] == m[4] && m[1] == m[5] && m[2] == m[6];
        if ((essai == 1 || essai == 4) && !meme_ordre) continue;
        if ((essai == 2 || essai == 3) && !canaux_de(sf, df, essai == 2 ? 255 : 0, c)) continue;
        for (int i = 0; i < W * H; ++i)
          attendu[i] = essai == 1   ? melange(sp[i], avant[i])
                       : essai == 4 ? melange_produits(sp[i], avant[i])
                                    : melange_canaux(sp[i], avant[i], c);
        if (std::equal(attendu.begin(), attendu.end(), dp)) {
          mode = essai;
          break;
        }
      }
    }
  }
  if (src) SDL_FreeSurface(src);
  if (dst) SDL_FreeSurface(dst);
  Essai e;
  std::copy(m, m + 8, e.masques);
  e.mode = mode;
  essais->push_back(e);
  return mode;
}

// Stretches hold 16-bit columns: wider pictures are left to SDL.
bool par_pixels_alpha(const SDL_Surface* s) {
  return s->w <= 0xFFFF && s->format->BytesPerPixel == 4 && s->format->Amask && (s->flags & SDL_SRCALPHA) &&
         !(s->flags & SDL_RLEACCEL) && !SDL_MUSTLOCK(s) && s->pixels;
}

// The part of a blit SDL draws: source rectangle (sx, sy, w, h) to destination (dx, dy), cut to
// the source picture and to the destination's clip rectangle as SDL_UpperBlit cuts them.
struct Zone {
  int sx, sy, w, h, dx, dy;
};

bool zone_de_sdl(const SDL_Surface* s, const SDL_Rect* source, const SDL_Surface* dst, const SDL_Rect& dest,
                 Zone& z) {
  Sint16 px = dest.x, py = dest.y;
  if (source) {
    z.sx = source->x;
    z.w = source->w;
    if (z.sx < 0) {
      z.w += z.sx;
      px = static_cast<Sint16>(px - z.sx);
      z.sx = 0;
    }
    z.w = std::min(z.w, s->w - z.sx);
    z.sy = source->y;
    z.h = source->h;
    if (z.sy < 0) {
      z.h += z.sy;
      py = static_cast<Sint16>(py - z.sy);
      z.sy = 0;
    }
    z.h = std::min(z.h, s->h - z.sy);
  } else {
    z.sx = z.sy = 0;
    z.w = s->w;
    z.h = s->h;
  }
  const SDL_Rect& clip = dst->clip_rect;
  int d = clip.x - px;
  if (d > 0) {
    z.w -= d;
    px = static_cast<Sint16>(px + d);
    z.sx += d;
  }
  d = px + z.w - clip.x - clip.w;
  if (d > 0) z.w -= d;
  d = clip.y - py;
  if (d > 0) {
    z.h -= d;
    py = static_cast<Sint16>(py + d);
    z.sy += d;
  }
  d = py + z.h - clip.y - clip.h;
  if (d > 0) z.h -= d;
  z.dx = px;
  z.dy = py;
  return z.w > 0 && z.h > 0;
}

// The pixels a blit wrote: copied as they are, and blended with what was under them.
struct Touches {
  long opaques = 0, melanges = 0;
  long total() const { return opaques + melanges; }
};

void compter(const Touches& t) {
  auto& k = images_rapides::compteurs();
  k.pixels_visibles += t.total();
  k.pixels_opaques += t.opaques;
  k.pixels_melanges += t.melanges;
}

// The pixels of stretch t written by a blit of its part [g, d): its own counts when the part is
// the whole stretch, else counted on the picture.
inline void compter_troncon(const Troncon& t, const Uint32* ls, int g, int d, Uint32 am, Touches& n) {
  if (g == t.x0 && d == t.x1) {
    n.opaques += t.pleins;
    n.melanges += t.demis;
    return;
  }
  for (int x = g; x < d; ++x) {
    const Uint32 a = ls[x] & am;
    if (a) ++(a == am ? n.opaques : n.melanges);
  }
}

// The ways a stretch is blended: SDL 1.2.15's blend, the compatibility library's, SDL's generic
// per-channel blend.
enum class Voie { sdl_1_2, compat, canaux };

// Every stretch of the part z of the picture, pixel by pixel, with the blend of `voie` (each of
// them leaves the screen as it is under alpha 0 and copies opaque pixels as SDL does).
Touches blit_troncons(const Plan& p, SDL_Surface* s, SDL_Surface* dst, const Zone& z, Voie voie,
                      const Canaux& c) {
  const Uint8* base_s = static_cast<const Uint8*>(s->pixels);
  Uint8* base_d = static_cast<Uint8*>(dst->pixels);
  const int x0 = z.sx, x1 = z.sx + z.w;
  const Uint32 am = p.masques[3];
  Touches touches;
  const int y_fin = std::min(z.sy + z.h, p.bas);
  for (int y = std::max(z.sy, p.haut); y < y_fin; ++y) {
    const std::uint32_t a = p.debut[y], b = p.debut[y + 1];
    if (a == b) continue;
    const Uint32* ls = reinterpret_cast<const Uint32*>(base_s + static_cast<long>(y) * p.pitch);
    // Destination row, shifted so that source column x lands on it at index x.
    Uint32* ld = reinterpret_cast<Uint32*>(base_d + static_cast<long>(z.dy + y - z.sy) * dst->pitch) +
                 (z.dx - z.sx);
    for (std::uint32_t r = a; r < b; ++r) {
      const Troncon& t = p.troncons[r];
      const int g = std::max<int>(t.x0, x0), d = std::min<int>(t.x1, x1);
      if (d <= g) continue;
      compter_troncon(t, ls, g, d, am, touches);
      switch (voie) {
        case Voie::sdl_1_2:
          for (int x = g; x < d; ++x) ld[x] = melange(ls[x], ld[x]);
          break;
        case Voie::compat:
          for (int x = g; x < d; ++x) ld[x] = melange_produits(ls[x], ld[x]);
          break;
        case Voie::canaux:
          for (int x = g; x < d; ++x) ld[x] = melange_canaux(ls[x], ld[x], c);
          break;
      }
    }
  }
  return touches;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define ORVANTIS_TRONCONS_AVX2 1
// The same stretches eight pixels at a time with AVX2 on processors that have it, the last few
// pixels of a stretch in one masked step. Every lane goes through the blend and the opaque ones
// take the copy instead, with no test per pixel: what costs with a sprite's short runs is the
// branching from run to run, not the arithmetic. The arithmetic is `melange`'s (SDL 1.2.15) or
// `melange_produits`'s (the compatibility library), lane by lane, so every pixel comes out the
// same; each is also checked once against SDL itself before it is used (voie_rapide_sure).
__attribute__((target("avx2"), always_inline)) inline __m256i melange_8_sdl(__m256i s, __m256i d) {
  const __m256i rb = _mm256_set1_epi32(0xff00ff), vert = _mm256_set1_epi32(0xff00);
  const __m256i rgb = _mm256_set1_epi32(0x00ffffff);
  const __m256i alpha = _mm256_srli_epi32(s, 24);
  const __m256i d1 = _mm256_and_si256(d, rb), s1 = _mm256_and_si256(s, rb);
  const __m256i r1 = _mm256_and_si256(
      _mm256_add_epi32(d1, _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(s1, d1), alpha), 8)), rb);
  const __m256i dg = _mm256_and_si256(d, vert), sg = _mm256_and_si256(s, vert);
  const __m256i g = _mm256_and_si256(
      _mm256_add_epi32(dg, _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(sg, dg), alpha), 8)), vert);
  const __m256i fondu = _mm256_or_si256(_mm256_or_si256(r1, g), _mm256_andnot_si256(rgb, d));
  // Alpha 0 leaves d as it is through the blend above; alpha 255 is a copy, d's fourth byte kept.
  const __m256i copie = _mm256_or_si256(_mm256_and_si256(s, rgb), _mm256_andnot_si256(rgb, d));
  const __m256i plein = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(0xff));
  return _mm256_blendv_epi8(fondu, copie, plein);
}

__attribute__((target("avx2"), always_inline)) inline __m256i melange_8_compat(__m256i s, __m256i d) {
  const __m256i m = _mm256_set1_epi32(0x00ff00ff);
  const __m256i alpha = _mm256_srli_epi32(s, 24);
  // The alpha in both 16-bit halves of each lane, and 255 - alpha: every product of a byte by it
  // stays within its 16 bits.
  const __m256i a = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
  const __m256i b = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  const __m256i s2 = _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int>(0xff000000u)));
  const __m256i rb = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(s2, m), a), 8),
                                      _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, m), b), 8));
  const __m256i ga = _mm256_add_epi16(
      _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(s2, 8), m), a), 8),
      _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(d, 8), m), b), 8));
  const __m256i fondu = _mm256_or_si256(rb, _mm256_slli_epi32(ga, 8));
  const __m256i plein = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(0xff));
  const __m256i vide = _mm256_cmpeq_epi32(alpha, _mm256_setzero_si256());
  return _mm256_blendv_epi8(_mm256_blendv_epi8(fondu, s, plein), d, vide);
}

template <Voie VOIE>
__attribute__((target("avx2"), always_inline)) inline __m256i melange_8(__m256i s, __m256i d) {
  return VOIE == Voie::compat ? melange_8_compat(s, d) : melange_8_sdl(s, d);
}

template <Voie VOIE>
__attribute__((target("avx2"))) Touches blit_troncons_avx2(const Plan& p, SDL_Surface* s, SDL_Surface* dst,
                                                           const Zone& z) {
  const Uint8* base_s = static_cast<const Uint8*>(s->pixels);
  Uint8* base_d = static_cast<Uint8*>(dst->pixels);
  const int x0 = z.sx, x1 = z.sx + z.w;
  // The plan's tables held in locals: the stores to the screen cannot change them, so they stay
  // in registers from stretch to stretch.
  const std::uint32_t* const debut = p.debut.data();
  const Troncon* const troncons = p.troncons.data();
  const long pitch_s = p.pitch, pitch_d = dst->pitch;
  const Uint32 am = p.masques[3];
  const __m256i rang = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  Touches touches;
  const int y_fin = std::min(z.sy + z.h, p.bas);
  for (int y = std::max(z.sy, p.haut); y < y_fin; ++y) {
    const std::uint32_t a = debut[y], b = debut[y + 1];
    if (a == b) continue;
    const Uint32* ls = reinterpret_cast<const Uint32*>(base_s + y * pitch_s);
    Uint32* ld = reinterpret_cast<Uint32*>(base_d + (z.dy + y - z.sy) * pitch_d) + (z.dx - z.sx);
    for (std::uint32_t r = a; r < b; ++r) {
      const Troncon& t = troncons[r];
      const int g = std::max<int>(t.x0, x0), d = std::min<int>(t.x1, x1);
      if (d <= g) continue;
      compter_troncon(t, ls, g, d, am, touches);
      int x = g;
      for (; x + 8 <= d; x += 8) {
        const __m256i vs = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ls + x));
        const __m256i vd = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ld + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ld + x), melange_8<VOIE>(vs, vd));
      }
      if (x < d) {
        // Lanes past the stretch are neither read nor written.
        const __m256i masque = _mm256_cmpgt_epi32(_mm256_set1_epi32(d - x), rang);
        const __m256i vs = _mm256_maskload_epi32(reinterpret_cast<const int*>(ls + x), masque);
        const __m256i vd = _mm256_maskload_epi32(reinterpret_cast<const int*>(ld + x), masque);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(ld + x), masque, melange_8<VOIE>(vs, vd));
      }
    }
  }
  return touches;
}

bool avec_avx2() {
  static const bool oui = __builtin_cpu_supports("avx2");
  return oui;
}

// Whether the eight-pixel blender of `voie` draws pictures of format sf onto df exactly as SDL
// does: tried once per pair of formats on a trial picture of every alpha, with fully transparent
// pixels inside its stretches and spread colours, against SDL's own blit of it.
bool voie_rapide_sure(const SDL_PixelFormat* sf, const SDL_PixelFormat* df, Voie voie) {
  struct Connue {
    Uint32 masques[8];
    Voie voie;
    bool sure;
  };
  static auto* connues = new std::vector<Connue>();
  const Uint32 m[8] = {sf->Rmask, sf->Gmask, sf->Bmask, sf->Amask,
                       df->Rmask, df->Gmask, df->Bmask, df->Amask};
  for (const Connue& k : *connues)
    if (k.voie == voie && std::equal(m, m + 8, k.masques)) return k.sure;
  bool sure = false;
  constexpr int W = 256, H = 48;
  SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, m[0], m[1], m[2], m[3]);
  SDL_Surface* dst = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, m[4], m[5], m[6], m[7]);
  if (src && dst && src->pitch == W * 4 && dst->pitch == W * 4 && m[3] == 0xff000000u) {
    SDL_SetAlpha(src, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    Alea alea{0x5851F42D4C957F2DULL};
    Uint32* sp = static_cast<Uint32*>(src->pixels);
    Uint32* dp = static_cast<Uint32*>(dst->pixels);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // Every alpha on every row (shifted from row to row), a transparent pixel now and then
        // inside the stretches, whole transparent gaps of every width up to past ECART.
        Uint32 a = static_cast<Uint32>(x + 53 * y) & 0xff;
        if ((x * 7 + y) % 11 == 0 || (x % 64 >= 40 && x % 64 < 40 + y % 32)) a = 0;
        const Uint32 cs = y < 8 ? kExtremes[(x + y) % 8] : alea() & 0xFFFFFF;
        sp[y * W + x] = (a << 24) | cs;
        dp[y * W + x] = y % 8 == 1 ? kExtremes[(x + 3 * y) % 8] | (alea() & 0xFF000000) : alea();
      }
    std::vector<Uint32> essai(dp, dp + W * H);
    if (SDL_BlitSurface(src, nullptr, dst, nullptr) == 0) {
      const std::vector<Uint32> attendu(dp, dp + W * H);
      std::copy(essai.begin(), essai.end(), dp);
      Plan plan;
      construire(plan, src);
      const Zone z{0, 0, W, H, 0, 0};
      if (voie == Voie::sdl_1_2)
        blit_troncons_avx2<Voie::sdl_1_2>(plan, src, dst, z);
      else
        blit_troncons_avx2<Voie::compat>(plan, src, dst, z);
      sure = std::equal(attendu.begin(), attendu.end(), dp);
    }
  }
  if (src) SDL_FreeSurface(src);
  if (dst) SDL_FreeSurface(dst);
  Connue k;
  std::copy(m, m + 8, k.masques);
  k.voie = voie;
  k.sure = sure;
  connues->push_back(k);
  return sure;
}
#endif

// The visible pixels of a part of a picture (for the pixel count of the SDL bands).
Touches visibles(const Plan& p, const SDL_Surface* s, const Zone& z) {
  Touches n;
  for (int y = z.sy; y < z.sy + z.h; ++y) {
    const Uint32* ls = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                       static_cast<long>(y) * p.pitch);
    for (std::uint32_t r = p.debut[y]; r < p.debut[y + 1]; ++r) {
      const Troncon& t = p.troncons[r];
      const int g = std::max<int>(t.x0, z.sx), d = std::min<int>(t.x1, z.sx + z.w);
      if (d > g) compter_troncon(t, ls, g, d, p.masques[3], n);
    }
  }
  return n;
}

// What SDL writes of a part of a picture it blits whole: the pixels that are neither colour-keyed
// nor fully transparent, copied when nothing blends them (no surface alpha below opaque, alpha
// 255), blended otherwise. Pictures of other depths count as copied whole but for their colour key.
Touches ecrits_par_sdl(const SDL_Surface* s, const Zone& z) {
  Touches n;
  const SDL_PixelFormat* f = s->format;
  const long aire = static_cast<long>(z.w) * z.h;
  if (SansTransparence(s)) {
    n.opaques = aire;
    return n;
  }
  const bool cle = (s->flags & SDL_SRCCOLORKEY) != 0;
  const bool par_pixel = (s->flags & SDL_SRCALPHA) && f->Amask;
  const bool fondu = (s->flags & SDL_SRCALPHA) && !f->Amask && f->alpha != SDL_ALPHA_OPAQUE;
  if (f->BytesPerPixel != 4 || !s->pixels || SDL_MUSTLOCK(s)) {
    (fondu ? n.melanges : n.opaques) = aire;
    return n;
  }
  const Uint32 cle_rgb = f->colorkey & ~f->Amask, am = f->Amask;
  for (int y = z.sy; y < z.sy + z.h; ++y) {
    const Uint32* l = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<long>(y) * s->pitch);
    for (int x = z.sx; x < z.sx + z.w; ++x) {
      const Uint32 v = l[x];
      if (cle && (v & ~am) == cle_rgb) continue;
      if (par_pixel) {
        if (!(v & am)) continue;
        ((v & am) == am ? n.opaques : n.melanges) += 1;
      } else {
        (fondu ? n.melanges : n.opaques) += 1;
      }
    }
  }
  return n;
}

// A picture without any transparency in the screen's very format: SDL copies its pixels as they
// are (all four bytes). Its own copy loop streams past the cache, which then has to bring the
// screen back for everything blended onto it; plain row copies leave the screen in the cache.
bool copie_brute(const SDL_Surface* s, const SDL_Surface* dst) {
  const SDL_PixelFormat* sf = s->format;
  const SDL_PixelFormat* df = dst->format;
  return sf->BytesPerPixel == 4 && df->BytesPerPixel == 4 && sf->BitsPerPixel == df->BitsPerPixel &&
         SansTransparence(s) && !(s->flags & (SDL_RLEACCEL | SDL_HWSURFACE)) &&
         !(dst->flags & SDL_HWSURFACE) && !SDL_MUSTLOCK(s) && !SDL_MUSTLOCK(dst) && !s->locked &&
         !dst->locked && s->pixels && dst->pixels && sf->Rmask == df->Rmask && sf->Gmask == df->Gmask &&
         sf->Bmask == df->Bmask && sf->Amask == df->Amask;
}

// A picture without per-pixel alpha or colour key, faded by its surface alpha, in the colour order
// of a destination without alpha (the screen): SDL blends every pixel with that one alpha. Its blend is found once per alpha
// value by trying the forms below on a test picture against SDL itself (kept only if every pixel
// comes out the same, fourth byte included).
bool fondu_de_surface(const SDL_Surface* s, const SDL_Surface* dst) {
  const SDL_PixelFormat* sf = s->format;
  const SDL_PixelFormat* df = dst->format;
  return sf->BytesPerPixel == 4 && df->BytesPerPixel == 4 && !sf->Amask && !df->Amask &&
         (s->flags & SDL_SRCALPHA) && sf->alpha != SDL_ALPHA_OPAQUE &&
         !(s->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_HWSURFACE)) && !(dst->flags & SDL_HWSURFACE) &&
         !SDL_MUSTLOCK(s) && !SDL_MUSTLOCK(dst) && !s->locked && !dst->locked && s->pixels && dst->pixels &&
         sf->Rmask == df->Rmask && sf->Gmask == df->Gmask && sf->Bmask == df->Bmask &&
         decalage(sf->Rmask) >= 0 && decalage(sf->Gmask) >= 0 && decalage(sf->Bmask) >= 0;
}

// The forms: red and blue blended together and green apart (d + (s - d) * a / 256, floored), the
// fourth byte set, kept or cleared; and the halving SDL uses at alpha 128.
enum class Fondu : std::uint8_t { inconnu, sdl, plein, garde, efface, moitie_plein, moitie_garde };

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void fondre_ligne(const Uint32* ls, Uint32* ld, int n, Uint32 alpha, Fondu forme) {
  if (forme == Fondu::moitie_plein || forme == Fondu::moitie_garde) {
    const Uint32 haut = forme == Fondu::moitie_plein ? 0xff000000u : 0u;
    const Uint32 garde = forme == Fondu::moitie_garde ? 0xff000000u : 0u;
    for (int x = 0; x < n; ++x) {
      const Uint32 a = ls[x], d = ld[x];
      ld[x] = ((((a & 0x00fefefe) + (d & 0x00fefefe)) >> 1) + (a & d & 0x00010101)) | haut | (d & garde);
    }
    return;
  }
  const Uint32 haut = forme == Fondu::plein ? 0xff000000u : 0u;
  const Uint32 garde = forme == Fondu::garde ? 0xff000000u : 0u;
  for (int x = 0; x < n; ++x) {
    const Uint32 a = ls[x], d = ld[x];
    const Uint32 s1 = a & 0xff00ff, d1 = d & 0xff00ff;
    const Uint32 rb = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff;
    const Uint32 sg = a & 0xff00, dg = d & 0xff00;
    const Uint32 g = (dg + ((sg - dg) * alpha >> 8)) & 0xff00;
    ld[x] = rb | g | haut | (d & garde);
  }
}

Fondu forme_du_fondu(const SDL_PixelFormat* sf, Uint8 alpha) {
  struct Connu {
    Uint32 masques[3];
    Fondu formes[256];
  };
  static auto* connus = new std::vector<Connu>();
  Connu* c = nullptr;
  for (Connu& k : *connus)
    if (k.masques[0] == sf->Rmask && k.masques[1] == sf->Gmask && k.masques[2] == sf->Bmask) c = &k;
  if (!c) {
    connus->push_back(Connu{{sf->Rmask, sf->Gmask, sf->Bmask}, {}});
    c = &connus->back();
    for (Fondu& f : c->formes) f = Fondu::inconnu;
  }
  Fondu& forme = c->formes[alpha];
  if (forme != Fondu::inconnu) return forme;
  forme = Fondu::sdl;
  constexpr int W = 64, H = 24;
  SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, sf->Rmask, sf->Gmask, sf->Bmask, 0);
  SDL_Surface* dst = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, sf->Rmask, sf->Gmask, sf->Bmask, 0);
  if (src && dst && src->pitch == W * 4 && dst->pitch == W * 4) {
    Alea alea{0x9E3779B97F4A7C15ULL ^ alpha};
    const Uint32* extremes = kExtremes;
    Uint32* sp = static_cast<Uint32*>(src->pixels);
    Uint32* dp = static_cast<Uint32*>(dst->pixels);
    for (int i = 0; i < W * H; ++i) {
      sp[i] = i < 64 ? extremes[i % 8] | (alea() & 0xFF000000) : alea();
      dp[i] = i < 64 ? extremes[(i / 8) % 8] | (alea() & 0xFF000000) : alea();
    }
    SDL_SetAlpha(src, SDL_SRCALPHA, alpha);
    const std::vector<Uint32> avant(dp, dp + W * H);
    if (SDL_BlitSurface(src, nullptr, dst, nullptr) == 0) {
      std::vector<Uint32> essai(W * H);
      for (Fondu f : {Fondu::plein, Fondu::garde, Fondu::efface, Fondu::moitie_plein, Fondu::moitie_garde}) {
        essai = avant;
        fondre_ligne(sp, essai.data(), W * H, alpha, f);
        if (std::equal(essai.begin(), essai.end(), dp)) {
          forme = f;
          break;
        }
      }
    }
  }
  if (src) SDL_FreeSurface(src);
  if (dst) SDL_FreeSurface(dst);
  return forme;
}

// A picture without per-pixel alpha, with a colour key, faded by its surface alpha, in the colour
// order of a destination without alpha (the scenery's shades): SDL skips the key's pixels and
// blends the others with its generic per-channel blend, which differs between the two libraries:
// d + ((s - d) * a + 255) / 256 or d + (s - d) * a / 256 computed on unsigned channels and put
// back unmasked (SDL 1.2.15, as `melange_canaux`), or d + (s - d) * a / 255 truncated towards zero
// (the compatibility library over SDL 2); the fourth byte cleared. Found once per alpha value
// against SDL itself, like the fades above, key pixels included.
bool fondu_avec_cle(const SDL_Surface* s, const SDL_Surface* dst) {
  const SDL_PixelFormat* sf = s->format;
  const SDL_PixelFormat* df = dst->format;
  return sf->BytesPerPixel == 4 && df->BytesPerPixel == 4 && !sf->Amask && !df->Amask &&
         (s->flags & SDL_SRCALPHA) && (s->flags & SDL_SRCCOLORKEY) && sf->alpha != SDL_ALPHA_OPAQUE &&
         !(s->flags & (SDL_RLEACCEL | SDL_HWSURFACE)) && !(dst->flags & SDL_HWSURFACE) && !SDL_MUSTLOCK(s) &&
         !SDL_MUSTLOCK(dst) && !s->locked && !dst->locked && s->pixels && dst->pixels &&
         sf->Rmask == df->Rmask && sf->Gmask == df->Gmask && sf->Bmask == df->Bmask &&
         decalage(sf->Rmask) >= 0 && decalage(sf->Gmask) >= 0 && decalage(sf->Bmask) >= 0;
}

enum class FonduCle : std::uint8_t { inconnu, sdl, arrondi, tronque, sur_255 };

// The same blend for the screen's own channel order (red, green, blue from the top byte down, the
// fourth byte free), with the shifts known to the compiler and a select in place of the test, so
// that a row goes in one straight vector loop: the key's pixels are written back as they were.
template <FonduCle FORME>
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
long fondre_ligne_cle_ecran(const Uint32* ls, Uint32* ld, int n, Uint32 cle, Uint32 alpha) {
  long vus = 0;
  for (int x = 0; x < n; ++x) {
    const Uint32 p = ls[x], d = ld[x];
    const Uint32 sR = (p >> 16) & 0xff, sG = (p >> 8) & 0xff, sB = p & 0xff;
    const Uint32 dR = (d >> 16) & 0xff, dG = (d >> 8) & 0xff, dB = d & 0xff;
    Uint32 v;
    if (FORME == FonduCle::sur_255) {
      const int a = static_cast<int>(alpha);
      const Uint32 r = static_cast<Uint32>(
          ((static_cast<int>(sR) - static_cast<int>(dR)) * a / 255 + static_cast<int>(dR)) & 0xff);
      const Uint32 g = static_cast<Uint32>(
          ((static_cast<int>(sG) - static_cast<int>(dG)) * a / 255 + static_cast<int>(dG)) & 0xff);
      const Uint32 b = static_cast<Uint32>(
          ((static_cast<int>(sB) - static_cast<int>(dB)) * a / 255 + static_cast<int>(dB)) & 0xff);
      v = (r << 16) | (g << 8) | b;
    } else {
      const Uint32 arrondi = FORME == FonduCle::arrondi ? 255 : 0;
      const Uint32 r = (((sR - dR) * alpha + arrondi) >> 8) + dR;
      const Uint32 g = (((sG - dG) * alpha + arrondi) >> 8) + dG;
      const Uint32 b = (((sB - dB) * alpha + arrondi) >> 8) + dB;
      v = (r << 16) | (g << 8) | b;
    }
    const bool vu = p != cle;
    vus += vu;
    ld[x] = vu ? v : d;
  }
  return vus;
}

// Blends one row but the key's pixels; returns how many it blended.
long fondre_ligne_cle(const Uint32* ls, Uint32* ld, int n, Uint32 cle, Uint32 alpha, FonduCle forme,
                      const Canaux& c) {
  // (At alpha 0 the per-channel blend below leaves the screen's pixels whole, fourth byte
  // included: the plain loop keeps that.)
  if (c.sr == 16 && c.sg == 8 && c.sb == 0 && c.sa == 24 && c.dr == 16 && c.dg == 8 && c.db == 0 &&
      !c.alpha_dst && alpha != 0) {
    switch (forme) {
      case FonduCle::sur_255:
        return fondre_ligne_cle_ecran<FonduCle::sur_255>(ls, ld, n, cle, alpha);
      case FonduCle::arrondi:
        return fondre_ligne_cle_ecran<FonduCle::arrondi>(ls, ld, n, cle, alpha);
      case FonduCle::tronque:
        return fondre_ligne_cle_ecran<FonduCle::tronque>(ls, ld, n, cle, alpha);
      default:
        break;
    }
  }
  long vus = 0;
  if (forme == FonduCle::sur_255) {
    const int a = static_cast<int>(alpha);
    for (int x = 0; x < n; ++x) {
      const Uint32 p = ls[x];
      if (p == cle) continue;
      ++vus;
      const Uint32 d = ld[x];
      Uint32 v = 0;
      for (unsigned k : {c.sr, c.sg, c.sb}) {
        const int sc = static_cast<int>((p >> k) & 0xff), dc = static_cast<int>((d >> k) & 0xff);
        v |= static_cast<Uint32>(((sc - dc) * a / 255 + dc) & 0xff) << k;
      }
      ld[x] = v;
    }
    return vus;
  }
  Canaux k = c;
  k.arrondi = forme == FonduCle::arrondi ? 255 : 0;
  for (int x = 0; x < n; ++x) {
    const Uint32 p = ls[x];
    if (p == cle) continue;
    ++vus;
    ld[x] = melange_canaux((p & ~(0xffu << k.sa)) | (alpha << k.sa), ld[x], k);
  }
  return vus;
}

FonduCle forme_du_fondu_cle(const SDL_PixelFormat* sf, Uint8 alpha, Canaux& c) {
  struct Connu {
    Uint32 masques[3];
    FonduCle formes[256];
  };
  static auto* connus = new std::vector<Connu>();
  // The blend's channels: the picture's, its surface alpha placed in the fourth byte (free
  // without an alpha mask), onto a destination without alpha.
  c = Canaux{static_cast<unsigned>(decalage(sf->Rmask)),
             static_cast<unsigned>(decalage(sf->Gmask)),
             static_cast<unsigned>(decalage(sf->Bmask)),
             24u,
             static_cast<unsigned>(decalage(sf->Rmask)),
             static_cast<unsigned>(decalage(sf->Gmask)),
             static_cast<unsigned>(decalage(sf->Bmask)),
             0u,
             false,
             0};
  if ((sf->Rmask | sf->Gmask | sf->Bmask) & 0xff000000u) return FonduCle::sdl;
  Connu* connu = nullptr;
  for (Connu& k : *connus)
    if (k.masques[0] == sf->Rmask && k.masques[1] == sf->Gmask && k.masques[2] == sf->Bmask) connu = &k;
  if (!connu) {
    connus->push_back(Connu{{sf->Rmask, sf->Gmask, sf->Bmask}, {}});
    connu = &connus->back();
    for (FonduCle& f : connu->formes) f = FonduCle::inconnu;
  }
  FonduCle& forme = connu->formes[alpha];
  if (forme != FonduCle::inconnu) return forme;
  forme = FonduCle::sdl;
  constexpr int W = 64, H = 24;
  SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, sf->Rmask, sf->Gmask, sf->Bmask, 0);
  SDL_Surface* dst = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, sf->Rmask, sf->Gmask, sf->Bmask, 0);
  if (src && dst && src->pitch == W * 4 && dst->pitch == W * 4) {
    // The pictures' own fourth byte is clear, as the conversion to the screen's format leaves it;
    // one pixel in five is the key, and a few differ from it by the fourth byte only.
    const Uint32 cle = 0x00FF00FFu & (sf->Rmask | sf->Gmask | sf->Bmask);
    Alea alea{0xC2B2AE3D27D4EB4FULL ^ alpha};
    Uint32* sp = static_cast<Uint32*>(src->pixels);
    Uint32* dp = static_cast<Uint32*>(dst->pixels);
    for (int i = 0; i < W * H; ++i) {
      const Uint32 couleur = i < 64 ? kExtremes[i % 8] : alea() & 0xFFFFFF;
      sp[i] = i % 5 == 0 ? cle : (i % 97 == 0 ? cle | 0x01000000u : couleur);
      dp[i] = i < 64 ? kExtremes[(i / 8) % 8] | (alea() & 0xFF000000) : alea();
    }
    SDL_SetColorKey(src, SDL_SRCCOLORKEY, cle);
    SDL_SetAlpha(src, SDL_SRCALPHA, alpha);
    const std::vector<Uint32> avant(dp, dp + W * H);
    if (SDL_BlitSurface(src, nullptr, dst, nullptr) == 0) {
      std::vector<Uint32> essai(W * H);
      for (FonduCle f : {FonduCle::arrondi, FonduCle::tronque, FonduCle::sur_255}) {
        essai = avant;
        fondre_ligne_cle(sp, essai.data(), W * H, src->format->colorkey, alpha, f, c);
        if (std::equal(essai.begin(), essai.end(), dp)) {
          forme = f;
          break;
        }
      }
    }
  }
  if (src) SDL_FreeSurface(src);
  if (dst) SDL_FreeSurface(dst);
  return forme;
}

// A picture without any alpha and with a colour key, in the screen's very format: SDL copies every
// pixel but the key's (large props of the scenery). Its own loop takes the pixels one by one.
bool copie_avec_cle(const SDL_Surface* s, const SDL_Surface* dst) {
  const SDL_PixelFormat* sf = s->format;
  const SDL_PixelFormat* df = dst->format;
  const bool sans_fondu = !(s->flags & SDL_SRCALPHA) || sf->alpha == SDL_ALPHA_OPAQUE;
  return sf->BytesPerPixel == 4 && df->BytesPerPixel == 4 && sf->BitsPerPixel == df->BitsPerPixel &&
         (s->flags & SDL_SRCCOLORKEY) && !sf->Amask && sans_fondu &&
         !(s->flags & (SDL_RLEACCEL | SDL_HWSURFACE)) && !(dst->flags & SDL_HWSURFACE) && !SDL_MUSTLOCK(s) &&
         !SDL_MUSTLOCK(dst) && !s->locked && !dst->locked && s->pixels && dst->pixels &&
         sf->Rmask == df->Rmask && sf->Gmask == df->Gmask && sf->Bmask == df->Bmask && sf->Amask == df->Amask;
}

// How SDL copies a colour-keyed picture: which pixels it takes for the key (the whole pixel equal to
// it, or its colour bits only), and what it writes for the others (the pixel as it is, its colour
// with the screen's fourth byte kept, or its colour alone). Found once per format and blending
// state by trying them on a test picture against SDL itself (none matched: SDL draws).
struct Cle {
  bool connue = false;       // one of the forms below matched SDL
  bool par_couleur = false;  // the key is compared on the colour bits only
  enum Ecrit : std::uint8_t { tel_quel, couleur_garde, couleur_seule } ecrit = tel_quel;
};

template <bool PAR_COULEUR, Cle::Ecrit ECRIT>
long copier_ligne_cle_forme(const Uint32* ls, Uint32* ld, int n, Uint32 cle, Uint32 couleur) {
  // Every pixel of the row is written, the key's with what the screen already holds there: one
  // straight loop of selects.
  long ecrits = 0;
  const Uint32 masque = PAR_COULEUR ? couleur : 0xffffffffu;
  const Uint32 reference = cle & masque;
  for (int x = 0; x < n; ++x) {
    const Uint32 p = ls[x], d = ld[x];
    const bool prend = (p & masque) != reference;
    ecrits += prend;
    const Uint32 v = ECRIT == Cle::tel_quel        ? p
                     : ECRIT == Cle::couleur_garde ? (p & couleur) | (d & ~couleur)
                                                   : p & couleur;
    ld[x] = prend ? v : d;
  }
  return ecrits;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
long
copier_ligne_cle(const Uint32* ls, Uint32* ld, int n, Uint32 cle, Uint32 couleur, Cle forme) {
  switch (forme.ecrit) {
    case Cle::tel_quel:
      return forme.par_couleur ? copier_ligne_cle_forme<true, Cle::tel_quel>(ls, ld, n, cle, couleur)
                               : copier_ligne_cle_forme<false, Cle::tel_quel>(ls, ld, n, cle, couleur);
    case Cle::couleur_garde:
      return forme.par_couleur ? copier_ligne_cle_forme<true, Cle::couleur_garde>(ls, ld, n, cle, couleur)
                               : copier_ligne_cle_forme<false, Cle::couleur_garde>(ls, ld, n, cle, couleur);
    default:
      return forme.par_couleur ? copier_ligne_cle_forme<true, Cle::couleur_seule>(ls, ld, n, cle, couleur)
                               : copier_ligne_cle_forme<false, Cle::couleur_seule>(ls, ld, n, cle, couleur);
  }
}

Cle forme_de_la_cle(const SDL_Surface* s) {
  struct Connue {
    Uint32 masques[4];
    bool alpha;
    Cle forme;
  };
  static auto* connues = new std::vector<Connue>();
  const SDL_PixelFormat* sf = s->format;
  const bool alpha = (s->flags & SDL_SRCALPHA) != 0;
  for (const Connue& k : *connues)
    if (k.alpha == alpha && k.masques[0] == sf->Rmask && k.masques[1] == sf->Gmask &&
        k.masques[2] == sf->Bmask && k.masques[3] == sf->Amask)
      return k.forme;
  Cle forme;
  constexpr int W = 64, H = 24;
  SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, sf->Rmask, sf->Gmask, sf->Bmask,
                                          sf->Amask);
  SDL_Surface* dst = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, sf->Rmask, sf->Gmask, sf->Bmask,
                                          sf->Amask);
  if (src && dst && src->pitch == W * 4 && dst->pitch == W * 4) {
    const Uint32 couleur = sf->Rmask | sf->Gmask | sf->Bmask;
    // One pixel in five is the key; a few differ from it by the fourth byte only, a few by one
    // colour bit; the others are spread colours with any fourth byte.
    const Uint32 cle = 0x00FF00FFu & couleur;
    Alea alea{0x2B992DDFA23249D6ULL};
    Uint32* sp = static_cast<Uint32*>(src->pixels);
    Uint32* dp = static_cast<Uint32*>(dst->pixels);
    for (int i = 0; i < W * H; ++i) {
      const Uint32 autre = i < 64 ? kExtremes[i % 8] | (alea() & ~couleur) : alea();
      sp[i] = i % 5 == 0    ? cle
              : i % 97 == 0 ? cle | (0x01000000u & ~couleur)
              : i % 89 == 0 ? cle ^ 1u
                            : autre;
      dp[i] = alea();
    }
    SDL_SetColorKey(src, SDL_SRCCOLORKEY, cle);
    if (alpha) SDL_SetAlpha(src, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    const std::vector<Uint32> avant(dp, dp + W * H);
    if (SDL_BlitSurface(src, nullptr, dst, nullptr) == 0) {
      std::vector<Uint32> essai(W * H);
      for (int k = 0; k < 6 && !forme.connue; ++k) {
        Cle f;
        f.connue = true;
        f.par_couleur = k >= 3;
        f.ecrit = static_cast<Cle::Ecrit>(k % 3);
        essai = avant;
        copier_ligne_cle(sp, essai.data(), W * H, src->format->colorkey, couleur, f);
        if (std::equal(essai.begin(), essai.end(), dp)) forme = f;
      }
    }
  }
  if (src) SDL_FreeSurface(src);
  if (dst) SDL_FreeSurface(dst);
  connues->push_back(Connue{{sf->Rmask, sf->Gmask, sf->Bmask, sf->Amask}, alpha, forme});
  return forme;
}

void copier_lignes(SDL_Surface* s, SDL_Surface* dst, const Zone& z) {
  const Uint8* src = static_cast<const Uint8*>(s->pixels) + static_cast<long>(z.sy) * s->pitch + 4L * z.sx;
  Uint8* d = static_cast<Uint8*>(dst->pixels) + static_cast<long>(z.dy) * dst->pitch + 4L * z.dx;
  const size_t octets = 4u * static_cast<size_t>(z.w);
  for (int y = 0; y < z.h; ++y, src += s->pitch, d += dst->pitch) std::memcpy(d, src, octets);
}

void blit_bandes(Plan& p, SDL_Surface* s, SDL_Surface* dst, const Zone& z) {
  if (!p.bandes_faites) construire_bandes(p);
  for (const SDL_Rect& b : p.bandes) {
    const int g = std::max<int>(b.x, z.sx), d = std::min<int>(b.x + b.w, z.sx + z.w);
    const int h = std::max<int>(b.y, z.sy), bas = std::min<int>(b.y + b.h, z.sy + z.h);
    if (g >= d || h >= bas) continue;
    // Already inside the clip rectangle: SDL draws this piece as it is.
    SDL_Rect src;
    src.x = static_cast<Sint16>(g);
    src.y = static_cast<Sint16>(h);
    src.w = static_cast<Uint16>(d - g);
    src.h = static_cast<Uint16>(bas - h);
    SDL_Rect o;
    o.x = static_cast<Sint16>(z.dx + g - z.sx);
    o.y = static_cast<Sint16>(z.dy + h - z.sy);
    o.w = o.h = 0;
    SDL_BlitSurface(s, &src, dst, &o);
  }
}

}  // namespace

namespace images_rapides {
bool huit_pixels_possibles() {
#ifdef ORVANTIS_TRONCONS_AVX2
  return avec_avx2();
#else
  return false;
#endif
}
Melange melange_appris(const SDL_PixelFormat* source, const SDL_PixelFormat* dst) {
  if (!source || !dst) return Melange::aucun;
  switch (formule_de_sdl(source, dst)) {
    case 1:
      return Melange::sdl_1_2;
    case 4:
      return Melange::compat;
    case 2:
      return Melange::canaux_arrondis;
    case 3:
      return Melange::canaux;
    default:
      return Melange::aucun;
  }
}
void garder(SDL_Surface* s) {
  if (s) gardees().insert(s);
}
void oublier(SDL_Surface* s) {
  gardees().erase(s);
  plans().erase(s);
}
}  // namespace images_rapides

bool SansTransparence(const SDL_Surface* s) {
  if (!s || (s->flags & SDL_SRCCOLORKEY)) return false;
  return !(s->flags & SDL_SRCALPHA) || (!s->format->Amask && s->format->alpha == SDL_ALPHA_OPAQUE);
}

bool RemplirEtPoser(SDL_Surface* dst, Uint32 couleur, SDL_Surface* const* images, int n) {
  if (!dst || !images_rapides::actif || dst->format->BytesPerPixel != 4 || !dst->pixels || dst->locked ||
      SDL_MUSTLOCK(dst) || (dst->flags & SDL_HWSURFACE))
    return false;
  struct Couche {
    SDL_Surface* s;
    Zone z;
    Fondu forme;  // Fondu::sdl: copied as it is
    bool vue;
  };
  std::vector<Couche> couches;
  for (int k = 0; k < n; ++k) {
    SDL_Surface* s = images[k];
    if (!s) continue;
    plus_tard::preparer(s);
    Couche c{s, Zone{}, Fondu::sdl, false};
    if (copie_brute(s, dst)) {
      c.forme = Fondu::sdl;
    } else if (fondu_de_surface(s, dst)) {
      c.forme = forme_du_fondu(s->format, s->format->alpha);
      if (c.forme == Fondu::sdl) return false;
    } else {
      return false;
    }
    for (const Couche& autre : couches)
      if (autre.s == s) return false;
    c.vue = zone_de_sdl(s, nullptr, dst, SDL_Rect{0, 0, 0, 0}, c.z);
    couches.push_back(c);
  }
  const SDL_Rect& clip = dst->clip_rect;
  for (int y = clip.y; y < clip.y + clip.h; ++y) {
    Uint32* ligne = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) +
                                              static_cast<long>(y) * dst->pitch);
    std::fill_n(ligne + clip.x, clip.w, couleur);
    for (const Couche& c : couches) {
      if (!c.vue || y < c.z.dy || y >= c.z.dy + c.z.h) continue;
      const Uint32* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c.s->pixels) +
                                                          static_cast<long>(c.z.sy + y - c.z.dy) *
                                                              c.s->pitch) +
                          c.z.sx;
      if (c.forme == Fondu::sdl)
        std::memcpy(ligne + c.z.dx, src, 4u * static_cast<size_t>(c.z.w));
      else
        fondre_ligne(src, ligne + c.z.dx, c.z.w, c.s->format->alpha, c.forme);
    }
  }
  auto& k = images_rapides::compteurs();
  for (const Couche& c : couches) {
    if (!c.vue) continue;
    ++(c.forme == Fondu::sdl ? k.copies : k.fondus);
    const long long aire = static_cast<long long>(c.z.w) * c.z.h;
    k.pixels += aire;
    k.pixels_visibles += aire;
    (c.forme == Fondu::sdl ? k.pixels_opaques : k.pixels_melanges) += aire;
  }
  return true;
}

void BlitImage(SDL_Surface* s, SDL_Surface* dst, const SDL_Rect& dest) { BlitImage(s, nullptr, dst, dest); }

void BlitImage(SDL_Surface* s, const SDL_Rect* source, SDL_Surface* dst, const SDL_Rect& dest) {
  if (!s || !dst) return;
  plus_tard::preparer(s);
  using images_rapides::compteurs;
  auto entiere = [&] {
    ++compteurs().entieres;
    Zone z;
    if (zone_de_sdl(s, source, dst, dest, z)) {
      compteurs().pixels += static_cast<long long>(z.w) * z.h;
      compter(ecrits_par_sdl(s, z));
    }
    SDL_Rect d = dest;
    if (source) {
      SDL_Rect r = *source;
      SDL_BlitSurface(s, &r, dst, &d);
    } else {
      SDL_BlitSurface(s, nullptr, dst, &d);
    }
  };
  if (!images_rapides::actif) return entiere();
  if (copie_brute(s, dst)) {
    Zone z;
    if (!zone_de_sdl(s, source, dst, dest, z)) return;
    ++compteurs().copies;
    compteurs().pixels += static_cast<long long>(z.w) * z.h;
    compteurs().pixels_visibles += static_cast<long long>(z.w) * z.h;
    compteurs().pixels_opaques += static_cast<long long>(z.w) * z.h;
    copier_lignes(s, dst, z);
    return;
  }
  if (fondu_de_surface(s, dst)) {
    const Fondu forme = forme_du_fondu(s->format, s->format->alpha);
    if (forme != Fondu::sdl) {
      Zone z;
      if (!zone_de_sdl(s, source, dst, dest, z)) return;
      ++compteurs().fondus;
      compteurs().pixels += static_cast<long long>(z.w) * z.h;
      compteurs().pixels_visibles += static_cast<long long>(z.w) * z.h;
      compteurs().pixels_melanges += static_cast<long long>(z.w) * z.h;
      const Uint8* src = static_cast<const Uint8*>(s->pixels) + static_cast<long>(z.sy) * s->pitch +
                         4L * z.sx;
      Uint8* d = static_cast<Uint8*>(dst->pixels) + static_cast<long>(z.dy) * dst->pitch + 4L * z.dx;
      for (int y = 0; y < z.h; ++y, src += s->pitch, d += dst->pitch)
        fondre_ligne(reinterpret_cast<const Uint32*>(src), reinterpret_cast<Uint32*>(d), z.w,
                     s->format->alpha, forme);
      return;
    }
  }
  if (fondu_avec_cle(s, dst)) {
    Canaux c;
    const FonduCle forme = forme_du_fondu_cle(s->format, s->format->alpha, c);
    if (forme != FonduCle::sdl) {
      Zone z;
      if (!zone_de_sdl(s, source, dst, dest, z)) return;
      ++compteurs().fondus;
      compteurs().pixels += static_cast<long long>(z.w) * z.h;
      const Uint8* src = static_cast<const Uint8*>(s->pixels) + static_cast<long>(z.sy) * s->pitch +
                         4L * z.sx;
      Uint8* d = static_cast<Uint8*>(dst->pixels) + static_cast<long>(z.dy) * dst->pitch + 4L * z.dx;
      long fondus = 0;
      for (int y = 0; y < z.h; ++y, src += s->pitch, d += dst->pitch)
        fondus += fondre_ligne_cle(reinterpret_cast<const Uint32*>(src), reinterpret_cast<Uint32*>(d), z.w,
                                   s->format->colorkey, s->format->alpha, forme, c);
      compteurs().pixels_visibles += fondus;
      compteurs().pixels_melanges += fondus;
      return;
    }
  }
  if (copie_avec_cle(s, dst)) {
    const Cle forme = forme_de_la_cle(s);
    if (forme.connue) {
      Zone z;
      if (!zone_de_sdl(s, source, dst, dest, z)) return;
      ++compteurs().par_cle;
      compteurs().pixels += static_cast<long long>(z.w) * z.h;
      const Uint32 couleur = s->format->Rmask | s->format->Gmask | s->format->Bmask;
      const Uint8* src = static_cast<const Uint8*>(s->pixels) + static_cast<long>(z.sy) * s->pitch +
                         4L * z.sx;
      Uint8* d = static_cast<Uint8*>(dst->pixels) + static_cast<long>(z.dy) * dst->pitch + 4L * z.dx;
      long ecrits = 0;
      for (int y = 0; y < z.h; ++y, src += s->pitch, d += dst->pitch)
        ecrits += copier_ligne_cle(reinterpret_cast<const Uint32*>(src), reinterpret_cast<Uint32*>(d), z.w,
                                   s->format->colorkey, couleur, forme);
      compteurs().pixels_visibles += ecrits;
      compteurs().pixels_opaques += ecrits;
      return;
    }
  }
  if (!par_pixels_alpha(s) || s->locked || dst->locked || !dst->pixels) return entiere();
  auto it = plans().find(s);
  if (it == plans().end()) {
    if (!EstImageDuCache(s) && !gardees().count(s)) return entiere();
    it = plans().emplace(s, Plan()).first;
    construire(it->second, s);
  } else if (!decrit(it->second, s)) {
    construire(it->second, s);
  }
  Plan& p = it->second;
  Zone z;
  if (!zone_de_sdl(s, source, dst, dest, z)) return;
  const SDL_PixelFormat* sf = s->format;
  const SDL_PixelFormat* df = dst->format;
  const int mode = df->BytesPerPixel == 4 && !SDL_MUSTLOCK(dst) && !(dst->flags & SDL_HWSURFACE) &&
                           sf->Amask == 0xff000000 && !images_rapides::bandes_seulement
                       ? formule_de_sdl(sf, df)
                       : 0;
  Canaux c{};
  compteurs().pixels += static_cast<long long>(z.w) * z.h;
  if (mode == 1 || mode == 4) {
    ++compteurs().par_runs;
    const Voie voie = mode == 1 ? Voie::sdl_1_2 : Voie::compat;
#ifdef ORVANTIS_TRONCONS_AVX2
    if (images_rapides::vecteurs && avec_avx2() && voie_rapide_sure(sf, df, voie)) {
      ++compteurs().par_huit;
      compter(voie == Voie::sdl_1_2 ? blit_troncons_avx2<Voie::sdl_1_2>(p, s, dst, z)
                                    : blit_troncons_avx2<Voie::compat>(p, s, dst, z));
      return;
    }
#endif
    compter(blit_troncons(p, s, dst, z, voie, c));
  } else if ((mode == 2 || mode == 3) && canaux_de(sf, df, mode == 2 ? 255 : 0, c)) {
    ++compteurs().par_canaux;
    compter(blit_troncons(p, s, dst, z, Voie::canaux, c));
  } else {
    ++compteurs().par_bandes;
    compter(visibles(p, s, z));
    blit_bandes(p, s, dst, z);
  }
}
