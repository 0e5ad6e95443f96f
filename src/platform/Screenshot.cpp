#include "platform/Screenshot.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {

namespace {
void append(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
void nothing(png_structp) {}
}  // namespace

bool saveSurfacePNG(SDL_Surface* surface, const char* path) {
  if (!surface || !path) return false;
  std::string bytes;
  if (!encodeSurfacePNG(surface, bytes)) return false;
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

void readRowRGB(const SDL_Surface* surface, int y, unsigned char* rgb) {
  const int bpp = surface->format->BytesPerPixel;
  const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  for (int x = 0; x < surface->w; ++x) {
    const Uint8* q = p + x * bpp;
    Uint32 v = 0;
    switch (bpp) {
      case 1:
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

bool encodeSurfacePNG(SDL_Surface* surface, std::string& out) {
  out.clear();
  if (!surface) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, &append, &nothing);
  const int w = surface->w, h = surface->h;
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(w) * 3);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = 0; y < h; ++y) {
    readRowRGB(surface, y, row.data());
    png_write_row(png, row.data());
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace platform
