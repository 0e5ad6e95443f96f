// 8-bit RGBA PNG files read straight into the screen's format (see LecturePNG.h).
#include "LecturePNG.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "FormatEcran.h"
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

}  // namespace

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
