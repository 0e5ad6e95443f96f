// 8-bit RGBA PNG files read straight into the screen's format (see LecturePNG.h).
#include "LecturePNG.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "FormatEcran.h"
#include "ImagesPlusTard.h"
#include "MemoireImages.h"
#include "platform/PlainFile.h"

namespace lecture_png {
bool actif = true;
}  // namespace lecture_png

namespace {

// The channel masks the image loader gives an 8-bit RGBA PNG picture (bytes R, G, B, A in memory).
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
const Uint32 MASQUES_FICHIER[4] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
#else
const Uint32 MASQUES_FICHIER[4] = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
#endif

bool memes(const Uint32* a, const Uint32* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

struct Fichier {
  std::FILE* f = nullptr;
  ~Fichier() {
    if (f) std::fclose(f);
  }
};

// Everything libpng may leave behind when it jumps back on an error. The members change after the
// jump point is set, so they are volatile: their values after the jump are the ones last written.
struct Lecture {
  png_structp volatile png = nullptr;
  png_infop volatile info = nullptr;
  SDL_Surface* volatile surface = nullptr;
  ~Lecture() {
    png_structp p = png;
    png_infop i = info;
    if (p) png_destroy_read_struct(&p, i ? &i : nullptr, nullptr);
    if (surface) SDL_FreeSurface(surface);
  }
};

// libpng reads a whole file held in memory.
struct EnMemoire {
  const std::vector<unsigned char>* octets;
  std::size_t lu;
};

void lire_en_memoire(png_structp png, png_bytep sortie, png_size_t n) {
  EnMemoire* m = static_cast<EnMemoire*>(png_get_io_ptr(png));
  if (m->octets->size() - m->lu < n) png_error(png, "short file");
  std::memcpy(sortie, m->octets->data() + m->lu, n);
  m->lu += n;
}

// One decoding of a file held in memory, as LirePNGPourEcran decodes it, row after row into one
// spare row, each row put in the order of `masques` (the screen's) and added to `pixels`, which
// learns the file's size. False for any file LirePNGPourEcran would not take.
bool decoder_en_memoire(const std::vector<unsigned char>& octets, const Uint32 masques[4],
                        plus_tard::Compacte& pixels) {
  // The spare row lives outside the function: libpng may jump back past anything made here.
  static std::vector<png_byte>* rangee = new std::vector<png_byte>();
  if (octets.size() < 8 || png_sig_cmp(octets.data(), 0, 8) != 0) return false;
  EnMemoire m{&octets, 8};
  Lecture l;
  l.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!l.png) return false;
  l.info = png_create_info_struct(l.png);
  if (!l.info) return false;
  if (setjmp(png_jmpbuf(l.png))) return false;
  png_set_read_fn(l.png, &m, &lire_en_memoire);
  png_set_sig_bytes(l.png, 8);
  png_set_option(l.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(l.png, l.info);
  png_uint_32 w = 0, h = 0;
  int profondeur = 0, couleurs = 0, entrelacement = 0;
  png_get_IHDR(l.png, l.info, &w, &h, &profondeur, &couleurs, &entrelacement, nullptr, nullptr);
  if (profondeur != 8 || couleurs != PNG_COLOR_TYPE_RGB_ALPHA || entrelacement != PNG_INTERLACE_NONE ||
      png_get_valid(l.png, l.info, PNG_INFO_tRNS) || w == 0 || h == 0 || w > 32767 || h > 32767)
    return false;
  png_read_update_info(l.png, l.info);
  if (png_get_rowbytes(l.png, l.info) != static_cast<png_size_t>(w) * 4) return false;
  if (rangee->size() < static_cast<std::size_t>(w) * 4) rangee->resize(static_cast<std::size_t>(w) * 4);
  const bool deplacer = !memes(masques, MASQUES_FICHIER);
  pixels = plus_tard::Compacte(static_cast<int>(w));
  Uint32* ligne = reinterpret_cast<Uint32*>(rangee->data());
  for (png_uint_32 y = 0; y < h; ++y) {
    png_read_row(l.png, rangee->data(), nullptr);
    if (deplacer && !DeplacerCanaux(ligne, ligne, static_cast<int>(w), MASQUES_FICHIER, masques))
      return false;
    pixels.ajouter_ligne(ligne);
  }
  png_read_end(l.png, nullptr);
  return true;
}

}  // namespace

SDL_Surface* LirePNGPlusTard(const char* nom, bool& ailleurs) {
  ailleurs = true;
  if (!lecture_png::actif || !nom || !SDL_GetVideoSurface()) return nullptr;
  if (!memoire_images::actif) return LirePNGPourEcran(nom, ailleurs, true);
  std::vector<unsigned char> octets;
  {
    Fichier fichier;
    fichier.f = platform::isPlainFile(nom) ? std::fopen(nom, "rb") : nullptr;
    if (!fichier.f) {
      ailleurs = false;
      return nullptr;
    }
    unsigned char bloc[65536];
    std::size_t n = 0;
    while ((n = std::fread(bloc, 1, sizeof bloc, fichier.f)) > 0) octets.insert(octets.end(), bloc, bloc + n);
    if (std::ferror(fichier.f)) return nullptr;
  }
  // The kind of surface LirePNGPourEcran makes (masks, flags, surface alpha), learnt on one pixel.
  Uint32 masques[4];
  SDL_Surface* sonde = NouvelleSurfaceEcranAlpha(MASQUES_FICHIER, 1, 1, masques, false);
  if (!sonde) return nullptr;
  const Uint32 flags = sonde->flags & ~SDL_PREALLOC;
  const Uint8 alpha = sonde->format->alpha;
  SDL_FreeSurface(sonde);
  // Decoded whole now, into the compact form its first drawing unfolds.
  plus_tard::Compacte pixels;
  if (!decoder_en_memoire(octets, masques, pixels)) return nullptr;  // the usual way says what it says
  SDL_Surface* s = SurfacePlusTard(pixels.w(), pixels.h(), masques);
  if (s) {
    SDL_SetAlpha(s, flags & (SDL_SRCALPHA | SDL_RLEACCELOK), alpha);
    if ((s->flags & ~SDL_PREALLOC) != flags || s->format->alpha != alpha) {
      SDL_FreeSurface(s);
      s = nullptr;
    }
  }
  if (!s) return LirePNGPourEcran(nom, ailleurs, true);
  plus_tard::attendre_lecture(s, std::move(pixels));
  ailleurs = false;
  return s;
}

SDL_Surface* LirePNGPourEcran(const char* nom, bool& ailleurs, bool au_cache) {
  ailleurs = true;
  if (!lecture_png::actif || !nom || !SDL_GetVideoSurface()) return nullptr;
  Fichier fichier;
  fichier.f = platform::isPlainFile(nom) ? std::fopen(nom, "rb") : nullptr;
  if (!fichier.f) {
    ailleurs = false;
    return nullptr;
  }
  png_byte signature[8];
  if (std::fread(signature, 1, 8, fichier.f) != 8 || png_sig_cmp(signature, 0, 8) != 0) return nullptr;
  // Whatever the lecture holds is freed by its destructor, after a jump back from libpng too.
  Lecture l;
  l.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!l.png) return nullptr;
  l.info = png_create_info_struct(l.png);
  if (!l.info) return nullptr;
  if (setjmp(png_jmpbuf(l.png))) return nullptr;  // damaged: the image loader says what it says
  png_init_io(l.png, fichier.f);
  png_set_sig_bytes(l.png, 8);
  // Every chunk's CRC-32 is still checked, and it covers the compressed data with its own zlib
  // checksum: a damaged file is refused all the same, and a seventh of the decoding is saved.
  png_set_option(l.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(l.png, l.info);
  png_uint_32 w = 0, h = 0;
  int profondeur = 0, couleurs = 0, entrelacement = 0;
  png_get_IHDR(l.png, l.info, &w, &h, &profondeur, &couleurs, &entrelacement, nullptr, nullptr);
  if (profondeur != 8 || couleurs != PNG_COLOR_TYPE_RGB_ALPHA || entrelacement != PNG_INTERLACE_NONE ||
      png_get_valid(l.png, l.info, PNG_INFO_tRNS) || w == 0 || h == 0 || w > 32767 || h > 32767)
    return nullptr;
  Uint32 masques[4];
  l.surface = NouvelleSurfaceEcranAlpha(MASQUES_FICHIER, static_cast<int>(w), static_cast<int>(h), masques,
                                        au_cache);
  if (!l.surface) return nullptr;
  png_read_update_info(l.png, l.info);
  if (png_get_rowbytes(l.png, l.info) != static_cast<png_size_t>(w) * 4) return nullptr;
  // The rows come in the file's channel order; each is put in the screen's in place as soon as it
  // is decoded, while it is still in the processor's cache, a whole row at a time (libpng's own
  // swap goes byte by byte).
  const bool deplacer = !memes(masques, MASQUES_FICHIER);
  for (png_uint_32 y = 0; y < h; ++y) {
    png_bytep ligne = static_cast<png_bytep>(l.surface->pixels) + static_cast<long>(y) * l.surface->pitch;
    png_read_row(l.png, ligne, nullptr);
    Uint32* pixels = reinterpret_cast<Uint32*>(ligne);
    if (deplacer && !DeplacerCanaux(pixels, pixels, static_cast<int>(w), MASQUES_FICHIER, masques))
      return nullptr;
  }
  png_read_end(l.png, nullptr);
  SDL_Surface* s = l.surface;
  l.surface = nullptr;
  ailleurs = false;
  return s;
}
