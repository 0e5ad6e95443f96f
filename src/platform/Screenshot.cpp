/*
 * Converts a surface to packed RGB rows, compresses them to a PNG in memory and, for saving,
 * writes the result in one go. The surface is locked only while its rows are copied, and a failed
 * encoding leaves the output string empty.
 */
#include "platform/Screenshot.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace platform {

bool saveSurfacePNG(SDL_Surface* surface, const char* path) {
  if (!surface || !path) return false;
  std::string bytes;
  // Encoded before the file is opened, so a failure here does not truncate an existing picture.
  if (!encodeSurfacePNG(surface, bytes)) return false;
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write; it also flushes, so
  // its failure means a failed save.
  return std::fclose(f) == 0 && ok;
}

void readRowRGB(const SDL_Surface* surface, int y, unsigned char* rgb) {
  const int bpp = surface->format->BytesPerPixel;
  // Rows are pitch bytes apart, which may be more than the width needs.
  const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  for (int x = 0; x < surface->w; ++x) {
    const Uint8* q = p + x * bpp;
    Uint32 v = 0;
    switch (bpp) {
      case 1:
        // A palette index, which SDL_GetRGB looks up in the surface's format.
        v = *q;
        break;
      case 2:
        v = *reinterpret_cast<const Uint16*>(q);
        break;
      case 3:
        v = q[0] | (q[1] << 8) | (q[2] << 16);
        break;
      default:
        v = *reinterpret_cast<const Uint32*>(q);
        break;
    }
    SDL_GetRGB(v, surface->format, &rgb[x * 3], &rgb[x * 3 + 1], &rgb[x * 3 + 2]);
  }
}

// libpng's simplified writer: the whole picture from one RGB buffer into one output buffer made
// beforehand, with no error jump in this code (libpng keeps its own inside), so nothing of ours is
// ever jumped over. A shortage of memory is a failure like any other.
bool encodeSurfacePNG(SDL_Surface* surface, std::string& out) {
  out.clear();
  if (!surface || surface->w <= 0 || surface->h <= 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface->w);
  image.height = static_cast<png_uint_32>(surface->h);
  image.format = PNG_FORMAT_RGB;
  const std::size_t ligne = static_cast<std::size_t>(surface->w) * 3;
  std::vector<png_byte> rgb;
  try {
    // Three bytes a pixel without padding: 960 x 544 takes 2880 x 544 = 1566720 bytes.
    rgb.resize(ligne * static_cast<std::size_t>(surface->h));
    // The worst-case size is worked out from the width, height and format set above.
    out.resize(PNG_IMAGE_PNG_SIZE_MAX(image));
  } catch (const std::bad_alloc&) {
    out = std::string();
    return false;
  }
  const bool verrou = SDL_MUSTLOCK(surface);
  if (verrou && SDL_LockSurface(surface) != 0) {
    out = std::string();
    return false;
  }
  for (int y = 0; y < surface->h; ++y)
    readRowRGB(surface, y, rgb.data() + static_cast<std::size_t>(y) * ligne);
  if (verrou) SDL_UnlockSurface(surface);
  // Goes in as the room available and comes back as the size written, to which the string is cut
  // at the end.
  png_alloc_size_t taille = out.size();
  const bool ecrit = png_image_write_to_memory(&image, &out[0], &taille, 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!ecrit || taille > out.size()) {
    out = std::string();
    return false;
  }
  out.resize(static_cast<std::size_t>(taille));
  return true;
}

}  // namespace platform
