// Conversion of loaded pictures to the screen's format with alpha (see FormatEcran.h).
#include "FormatEcran.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "MemoireImages.h"

namespace format_ecran {
// Read by FormatEcranAlpha and FormatEcran only; NouvelleSurfaceEcranAlpha and DeplacerCanaux do
// the same work whatever its value.
bool actif = true;
// Goes up once the target surface exists, so a picture handed back to SDL is not counted.
long rapides = 0;
}  // namespace format_ecran

namespace {

// The shift of an 8-bit channel mask, or -1.
int decalage(Uint32 m) {
  // Only whole bytes on a byte boundary match: 0x00ff0000 gives 16, while a 5-bit mask such as
  // 0xf800 gives -1. A mask of 0 (no such channel) gives -1 too, which is how a missing channel is
  // refused.
  for (int k = 0; k <= 24; k += 8)
    if (m == (0xffu << k)) return k;
  return -1;
}

// What SDL makes of a picture of this kind, learnt once from a 1 x 1 probe of the same format and
// flags: the converted picture's masks, flags and surface alpha.
struct Cible {
  // Red, green, blue, alpha, the order of every four-mask array here. With the two fields below
  // and the screen format it forms the key of the entry.
  Uint32 source[4];
  Uint32 flags_source;
  Uint8 alpha_source;
  SDL_PixelFormat* ecran;  // the screen format the probe was made for
  // False is kept as well, so a kind that cannot be moved by rows is probed once and then goes
  // straight to SDL.
  bool ok;
  Uint32 masques[4];
  Uint32 flags;
  Uint8 alpha;
};

// Built on first use and never deleted, so it stays valid until the program ends. Callers copy
// entries out, because a push_back may move them.
std::vector<Cible>& cibles() {
  static auto* v = new std::vector<Cible>();
  return *v;
}

// Finds or learns the entry for a kind of picture. `c` is filled even when the answer is false,
// except when there is no screen, where it is left untouched.
bool cible_de(const Uint32* m, Uint32 flags_source, Uint8 alpha_source, Cible& c) {
  // Only these two bits are passed to SDL_SetAlpha on the probe. Pictures that differ in other
  // flags share one entry.
  const Uint32 flags = flags_source & (SDL_SRCALPHA | SDL_RLEACCELOK);
  SDL_Surface* v = SDL_GetVideoSurface();
  // Nothing is recorded here, so the same kind can still be learnt once a video mode is set.
  if (!v) return false;
  for (const Cible& k : cibles())
    if (k.ecran == v->format && k.source[0] == m[0] && k.source[1] == m[1] && k.source[2] == m[2] &&
        k.source[3] == m[3] && k.flags_source == flags && k.alpha_source == alpha_source) {
      c = k;
      return c.ok;
    }
  Cible k{{m[0], m[1], m[2], m[3]}, flags, alpha_source, v->format, false, {0, 0, 0, 0}, 0, 0};
  SDL_Surface* sonde = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, m[0], m[1], m[2], m[3]);
  if (sonde) {
    SDL_SetAlpha(sonde, flags, alpha_source);
    // The probe must really carry the flags and alpha asked for. Otherwise SDL's answer would
    // describe another kind of picture, and `ok` stays false.
    if ((sonde->flags & (SDL_SRCALPHA | SDL_RLEACCELOK)) == flags && sonde->format->alpha == alpha_source) {
      if (SDL_Surface* r = SDL_DisplayFormatAlpha(sonde)) {
        const SDL_PixelFormat* g = r->format;
        // The rows are written straight into the pixels as 32-bit words, so the result must be a
        // plain software surface, without colour key or run-length encoding, with four byte-wide
        // channels.
        k.ok = g->BytesPerPixel == 4 && !(r->flags & (SDL_HWSURFACE | SDL_SRCCOLORKEY | SDL_RLEACCEL)) &&
               decalage(g->Rmask) >= 0 && decalage(g->Gmask) >= 0 && decalage(g->Bmask) >= 0 &&
               decalage(g->Amask) >= 0;
        k.masques[0] = g->Rmask;
        k.masques[1] = g->Gmask;
        k.masques[2] = g->Bmask;
        k.masques[3] = g->Amask;
        k.flags = r->flags;
        k.alpha = g->alpha;
        SDL_FreeSurface(r);
      }
    }
    SDL_FreeSurface(sonde);
  }
  cibles().push_back(k);
  c = k;
  return c.ok;
}

bool cible_de(const SDL_Surface* s, Cible& c) {
  const SDL_PixelFormat* f = s->format;
  const Uint32 m[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
  return cible_de(m, s->flags, f->alpha, c);
}

// A new 32-bit surface with these masks, flags and surface alpha (in the cache's memory or SDL's
// own), its pixels still to be written; null when it cannot be made so.
SDL_Surface* surface_de(const Uint32 masques[4], Uint32 flags, Uint8 alpha, int w, int h, bool au_cache) {
  SDL_Surface* r = au_cache ? SurfaceDuCache(w, h, masques)
                            : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, masques[0], masques[1],
                                                   masques[2], masques[3]);
  if (!r) return nullptr;
  // SDL turns SDL_SRCALPHA on by itself for a new surface with an alpha mask, so the flag is set
  // explicitly both ways.
  SDL_SetAlpha(r, flags & (SDL_SRCALPHA | SDL_RLEACCELOK), alpha);
  // SDL_PREALLOC only tells whose memory holds the pixels, so it is left out of the comparison.
  // Any other difference from SDL's own result gives null, and the converters then fall back on
  // SDL.
  if ((r->flags & ~SDL_PREALLOC) != (flags & ~SDL_PREALLOC) || r->format->alpha != alpha) {
    SDL_FreeSurface(r);
    return nullptr;
  }
  return r;
}

// A new surface laid out as SDL_DisplayFormatAlpha lays out the conversion of a picture of this
// kind (masks, flags, surface alpha), its pixels still to be written; null when it cannot be made.
SDL_Surface* surface_cible(const Cible& c, int w, int h, bool au_cache) {
  return surface_de(c.masques, c.flags, c.alpha, w, h, au_cache);
}

// Each 8-bit channel moved from its place in the source to its place in the target.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void deplacer(const Uint32* src, Uint32* dst, int n, const int* de, const int* vers) {
  // Copied to locals before the loop: `dst` could alias the int arrays as far as the compiler
  // knows, which would force it to reread the shifts for each pixel.
  const unsigned d0 = static_cast<unsigned>(de[0]), d1 = static_cast<unsigned>(de[1]),
                 d2 = static_cast<unsigned>(de[2]), d3 = static_cast<unsigned>(de[3]);
  const unsigned v0 = static_cast<unsigned>(vers[0]), v1 = static_cast<unsigned>(vers[1]),
                 v2 = static_cast<unsigned>(vers[2]), v3 = static_cast<unsigned>(vers[3]);
  for (int i = 0; i < n; ++i) {
    // The pixel is read whole before its place is written, which lets `src` and `dst` be the same
    // row. With shifts {16, 8, 0, 24} to {0, 8, 16, 24}, 0x80FF4020 becomes 0x802040FF: red and
    // blue change places.
    const Uint32 p = src[i];
    dst[i] = (((p >> d0) & 0xffu) << v0) | (((p >> d1) & 0xffu) << v1) | (((p >> d2) & 0xffu) << v2) |
             (((p >> d3) & 0xffu) << v3);
  }
}

}  // namespace

SDL_Surface* FormatEcranAlpha(SDL_Surface* s, bool au_cache) {
  if (!s) return nullptr;
  const SDL_PixelFormat* f = s->format;
  Cible c;
  // The order matters: cible_de comes last, so a probe is made only for pictures whose own layout
  // already fits. A picture without an alpha mask goes to SDL, as there is no alpha channel to
  // move.
  const bool rapide = format_ecran::actif && f->BytesPerPixel == 4 && f->Amask && s->pixels &&
                      !(s->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_HWSURFACE)) && !SDL_MUSTLOCK(s) &&
                      decalage(f->Rmask) >= 0 && decalage(f->Gmask) >= 0 && decalage(f->Bmask) >= 0 &&
                      decalage(f->Amask) >= 0 && cible_de(s, c);
  // On this path and the next fallback `au_cache` has no effect: the pixels are in SDL's own
  // memory.
  if (!rapide) return SDL_DisplayFormatAlpha(s);
  SDL_Surface* r = surface_cible(c, s->w, s->h, au_cache);
  if (!r) return SDL_DisplayFormatAlpha(s);
  ++format_ecran::rapides;
  const int de[4] = {decalage(f->Rmask), decalage(f->Gmask), decalage(f->Bmask), decalage(f->Amask)};
  const int vers[4] = {decalage(c.masques[0]), decalage(c.masques[1]), decalage(c.masques[2]),
                       decalage(c.masques[3])};
  // Each row start is computed from its own surface's pitch, since the two pitches may differ and
  // may include padding.
  for (int y = 0; y < s->h; ++y)
    deplacer(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                             static_cast<long>(y) * s->pitch),
             reinterpret_cast<Uint32*>(static_cast<Uint8*>(r->pixels) + static_cast<long>(y) * r->pitch),
             s->w, de, vers);
  // A new surface clips to its full size, so the source's rectangle has to be carried over.
  SDL_SetClipRect(r, &s->clip_rect);
  return r;
}

SDL_Surface* NouvelleSurfaceEcranAlpha(const Uint32 masques_source[4], int w, int h, Uint32 masques[4],
                                       bool au_cache) {
  Cible c;
  // The flag and opaque alpha are part of the key, so this shares its entry with loaded pictures
  // of the same masks and settings.
  if (!cible_de(masques_source, SDL_SRCALPHA, SDL_ALPHA_OPAQUE, c)) return nullptr;
  SDL_Surface* r = surface_cible(c, w, h, au_cache);
  // `masques` is written only on success; after a null result it still holds what the caller had
  // there.
  if (r)
    for (int k = 0; k < 4; ++k) masques[k] = c.masques[k];
  return r;
}

namespace {

// What SDL_DisplayFormat makes of 24-bit pictures of a kind: learnt once from a small probe
// picture of that kind, converted by SDL and compared byte for byte with the row conversion below
// (the screen's unused byte filled with 0 or with 255).
struct CibleOpaque {
  // No alpha mask in the key: FormatEcran lets only pictures without one reach this table.
  Uint32 source[3];
  Uint32 flags_source;
  Uint8 alpha_source;
  SDL_PixelFormat* ecran;
  bool ok;
  Uint32 masques[3];
  Uint32 remplissage;  // the unused byte of each converted pixel
  Uint32 flags;
  Uint8 alpha;
};

std::vector<CibleOpaque>& cibles_opaques() {
  static auto* v = new std::vector<CibleOpaque>();
  return *v;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
// GCC builds the loop twice, with and without AVX2, and the version that suits the processor is
// picked when the program loads.
__attribute__((target_clones("avx2", "default")))
#endif
void elargir(const Uint8* src, Uint32* dst, int n, const int* de, const int* vers, Uint32 remplissage) {
  const unsigned d0 = static_cast<unsigned>(de[0]), d1 = static_cast<unsigned>(de[1]),
                 d2 = static_cast<unsigned>(de[2]);
  const unsigned v0 = static_cast<unsigned>(vers[0]), v1 = static_cast<unsigned>(vers[1]),
                 v2 = static_cast<unsigned>(vers[2]);
  for (int i = 0; i < n; ++i) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // Built from single bytes, because a 32-bit read at the last pixel would run one byte past the
    // row. The order follows the machine's, so the surface's masks apply: bytes 10 20 30 (hex)
    // give 0x302010 here and 0x102030 in the other branch.
    const Uint32 p = static_cast<Uint32>(src[3 * i]) | (static_cast<Uint32>(src[3 * i + 1]) << 8) |
                     (static_cast<Uint32>(src[3 * i + 2]) << 16);
#else
    const Uint32 p = (static_cast<Uint32>(src[3 * i]) << 16) | (static_cast<Uint32>(src[3 * i + 1]) << 8) |
                     static_cast<Uint32>(src[3 * i + 2]);
#endif
    dst[i] = (((p >> d0) & 0xffu) << v0) | (((p >> d1) & 0xffu) << v1) | (((p >> d2) & 0xffu) << v2) |
             remplissage;
  }
}

// Used for the probe and for real pictures alike, so the comparison in cible_opaque tests the very
// code that later runs. Both surfaces must already have byte-wide channels.
void convertir_lignes(const SDL_Surface* s, SDL_Surface* r, const CibleOpaque& c) {
  const SDL_PixelFormat* f = s->format;
  const int de[3] = {decalage(f->Rmask), decalage(f->Gmask), decalage(f->Bmask)};
  const int vers[3] = {decalage(c.masques[0]), decalage(c.masques[1]), decalage(c.masques[2])};
  for (int y = 0; y < s->h; ++y)
    elargir(static_cast<const Uint8*>(s->pixels) + static_cast<long>(y) * s->pitch,
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(r->pixels) + static_cast<long>(y) * r->pitch), s->w,
            de, vers, c.remplissage);
}

SDL_Surface* surface_opaque(const CibleOpaque& c, int w, int h, bool au_cache = false) {
  const Uint32 masques[4] = {c.masques[0], c.masques[1], c.masques[2], 0};
  return surface_de(masques, c.flags, c.alpha, w, h, au_cache);
}

// Same search as cible_de, but the probe's pixels are compared too: the format does not tell what
// SDL writes in the unused byte.
bool cible_opaque(const SDL_Surface* s, CibleOpaque& c) {
  const SDL_PixelFormat* f = s->format;
  const Uint32 flags = s->flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
  SDL_Surface* v = SDL_GetVideoSurface();
  if (!v) return false;
  for (const CibleOpaque& k : cibles_opaques())
    if (k.ecran == v->format && k.source[0] == f->Rmask && k.source[1] == f->Gmask &&
        k.source[2] == f->Bmask && k.flags_source == flags && k.alpha_source == f->alpha) {
      c = k;
      return c.ok;
    }
  CibleOpaque k{{f->Rmask, f->Gmask, f->Bmask}, flags, f->alpha, v->format, false, {0, 0, 0}, 0, 0, 0};
  constexpr int W = 16, H = 4;
  SDL_Surface* sonde = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 24, f->Rmask, f->Gmask, f->Bmask, 0);
  if (sonde) {
    SDL_SetAlpha(sonde, flags, f->alpha);
    Uint8* p = static_cast<Uint8*>(sonde->pixels);
    std::uint32_t g = 0x2545F491u;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W * 3; ++x) {
        // A fixed start gives the same bytes on every run. The first two pixels of each row are
        // forced to 00 FF 00 and FF 00 FF, so both extremes are tested in each channel; the others
        // take the top byte of `g`.
        g = g * 1664525u + 1013904223u;
        p[y * sonde->pitch + x] = static_cast<Uint8>(x < 6 ? (x % 2 ? 0xFF : 0x00) : g >> 24);
      }
    SDL_Surface* r = SDL_DisplayFormat(sonde);
    const SDL_PixelFormat* gf = r ? r->format : nullptr;
    if (r && gf->BytesPerPixel == 4 && !gf->Amask && decalage(gf->Rmask) >= 0 && decalage(gf->Gmask) >= 0 &&
        decalage(gf->Bmask) >= 0 && !(r->flags & (SDL_HWSURFACE | SDL_SRCCOLORKEY | SDL_RLEACCEL))) {
      k.masques[0] = gf->Rmask;
      k.masques[1] = gf->Gmask;
      k.masques[2] = gf->Bmask;
      k.flags = r->flags;
      k.alpha = gf->alpha;
      // The bits no channel uses: masks 0xff0000, 0xff00 and 0xff leave 0xff000000. Being outside
      // the channels, they can be ORed into a pixel without changing its colour.
      const Uint32 reste = ~(gf->Rmask | gf->Gmask | gf->Bmask);
      for (Uint32 remplissage : {0u, reste}) {
        k.remplissage = remplissage;
        SDL_Surface* essai = surface_opaque(k, W, H);
        // The layout does not depend on the fill value, so trying the second one would not help;
        // `ok` stays false.
        if (!essai) break;
        convertir_lignes(sonde, essai, k);
        // Rows are compared over their 64 bytes of pixels only, leaving any padding out.
        bool memes = essai->pitch == r->pitch;
        for (int y = 0; y < H && memes; ++y)
          memes = std::memcmp(static_cast<Uint8*>(essai->pixels) + y * essai->pitch,
                              static_cast<Uint8*>(r->pixels) + y * r->pitch, 4 * W) == 0;
        SDL_FreeSurface(essai);
        // Leaving the loop here keeps in `k.remplissage` the value that matched.
        if (memes) {
          k.ok = true;
          break;
        }
      }
    }
    if (r) SDL_FreeSurface(r);
    SDL_FreeSurface(sonde);
  }
  cibles_opaques().push_back(k);
  c = k;
  return c.ok;
}

}  // namespace

SDL_Surface* FormatEcran(SDL_Surface* s, bool au_cache) {
  if (!s) return nullptr;
  const SDL_PixelFormat* f = s->format;
  CibleOpaque c;
  // Pictures of 24 bits only; a 32-bit one goes to SDL even without alpha. As in FormatEcranAlpha,
  // the test that may create a probe comes last.
  const bool rapide = format_ecran::actif && f->BytesPerPixel == 3 && !f->Amask && s->pixels &&
                      !(s->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_HWSURFACE)) && !SDL_MUSTLOCK(s) &&
                      decalage(f->Rmask) >= 0 && decalage(f->Gmask) >= 0 && decalage(f->Bmask) >= 0 &&
                      cible_opaque(s, c);
  if (!rapide) return SDL_DisplayFormat(s);
  SDL_Surface* r = surface_opaque(c, s->w, s->h, au_cache);
  if (!r) return SDL_DisplayFormat(s);
  ++format_ecran::rapides;
  convertir_lignes(s, r, c);
  SDL_SetClipRect(r, &s->clip_rect);
  return r;
}

// Works on bare rows and needs no screen, so the masks can come from NouvelleSurfaceEcranAlpha.
// All eight are checked before the first pixel is written, and a zero alpha mask is refused like
// any other unusable one.
bool DeplacerCanaux(const Uint32* src, Uint32* dst, int n, const Uint32 masques_source[4],
                    const Uint32 masques[4]) {
  int de[4], vers[4];
  for (int k = 0; k < 4; ++k) {
    de[k] = decalage(masques_source[k]);
    vers[k] = decalage(masques[k]);
    if (de[k] < 0 || vers[k] < 0) return false;
  }
  deplacer(src, dst, n, de, vers);
  return true;
}
