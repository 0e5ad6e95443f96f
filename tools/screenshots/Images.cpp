#include "Images.h"

#include <SDL_rotozoom.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>
#include "platform/Screenshot.h"

namespace shots {
namespace {

constexpr std::uintmax_t TAILLE_MAX = 140 * 1024;

bool ecrire_png(SDL_Surface* s, const std::string& chemin, bool reduire) {
  FILE* f = std::fopen(chemin.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 9);
  png_set_filter(png, 0, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, s->w, s->h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> ligne(static_cast<size_t>(s->w) * 3);
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    platform::readRowRGB(s, y, ligne.data());
    if (reduire)
      for (png_byte& c : ligne) c = static_cast<png_byte>(c & 0xF8);
    png_write_row(png, ligne.data());
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

bool ecrire(SDL_Surface* surface, const std::string& chemin, double echelle, bool reduire) {
  if (echelle == 1.0) return ecrire_png(surface, chemin, reduire);
  // The scaler works on 32-bit pixels: a copy of the screen in that format first.
  SDL_Surface* copie = SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, surface->h, 32, 0x00FF0000, 0x0000FF00,
                                            0x000000FF, 0);
  if (!copie) return false;
  SDL_BlitSurface(surface, nullptr, copie, nullptr);
  SDL_Surface* petite = zoomSurface(copie, echelle, echelle, SMOOTHING_ON);
  SDL_FreeSurface(copie);
  if (!petite) return false;
  SDL_SetClipRect(petite, nullptr);  // the scaler leaves a clip taller than the picture
  const bool ok = ecrire_png(petite, chemin, reduire);
  SDL_FreeSurface(petite);
  return ok;
}

}  // namespace

namespace {
// How the pictures of this run are written (one run, one choice): see PleineTaille.
struct Reglage {
  bool pleine_taille = false;
} reglage;
}  // namespace

void PleineTaille(bool oui) { reglage = Reglage{oui}; }

bool Enregistrer(SDL_Surface* surface, const std::string& chemin, double echelle, bool reduire) {
  if (!surface) return false;
  // Full-size pictures are for publishing: as the game drew them, every colour kept.
  if (reglage.pleine_taille) return ecrire(surface, chemin, 1.0, false);
  if (!ecrire(surface, chemin, echelle, reduire)) return false;
  if (reduire) return true;
  // Pictures kept in the repository stay small: a busy one is written again with fewer colours.
  std::error_code ec;
  if (std::filesystem::file_size(chemin, ec) <= TAILLE_MAX || ec) return true;
  return ecrire(surface, chemin, echelle, true);
}

}  // namespace shots
