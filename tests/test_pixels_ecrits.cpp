// The blitter's count of the pixels a blit really writes (what the benchmarks' floor charges a
// frame for): the pixels that are neither transparent nor colour-keyed, split into those copied as
// they are and those blended, only where they land on the screen, whichever way the picture is
// drawn (by runs, by SDL bands or by SDL whole).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ImagesRapides.h"
#include "support/LevelSandbox.h"

namespace {

// 8 x 2 pixels, alphas by row: 3 opaque pixels and 4 half-seen ones.
const Uint8 kAlphas[2][8] = {{0, 0, 255, 255, 128, 128, 0, 64}, {255, 0, 0, 0, 0, 0, 0, 10}};

SDL_Surface* image_alpha(const SDL_Surface* e) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 2, 32, e->format->Rmask, e->format->Gmask,
                                        e->format->Bmask, 0xff000000u);
  if (!s) return nullptr;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                y * s->pitch)[x] = (static_cast<Uint32>(kAlphas[y][x]) << 24) | 0x406080u;
  SDL_SetAlpha(s, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
  return s;
}

// The same picture without alpha: the pixels of alpha 0 above bear the colour key.
SDL_Surface* image_cle(const SDL_Surface* e, bool fondue) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 2, 32, e->format->Rmask, e->format->Gmask,
                                        e->format->Bmask, 0);
  if (!s) return nullptr;
  const Uint32 cle = SDL_MapRGB(s->format, 255, 0, 255), autre = SDL_MapRGB(s->format, 40, 60, 80);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = kAlphas[y][x] ? autre
                                                                                                  : cle;
  if (!fondue) SDL_SetColorKey(s, SDL_SRCCOLORKEY, cle);
  if (fondue) SDL_SetAlpha(s, SDL_SRCALPHA, 100);
  return s;
}

enum class Voie { runs, bandes, sdl_entiere };

struct Cas {
  const char* nom;
  int x, y;
  long opaques_alpha, melanges_alpha;  // the alpha picture
  long ecrits_cle;                     // the colour-keyed one: all copied
  long boites;                         // the part that lands on the screen
};

TEST(PixelsEcrits, OnlyNonTransparentPixelsOnTheScreenAreCountedWhicheverWayThePictureIsDrawn) {
  testsupport::LevelSandbox niveau;
  SDL_Surface* e = niveau.ecran();
  ASSERT_NE(e, nullptr);
  SDL_SetClipRect(e, nullptr);
  const Cas cas[] = {
      {"inside", 100, 100, 3, 4, 7, 16},
      // Columns 3 to 7 land on the screen.
      {"past the left edge", -3, 50, 1, 4, 5, 10},
      // Row 0 only.
      {"past the bottom edge", 200, e->h - 1, 2, 3, 5, 8},
      {"off the screen", e->w + 5, 10, 0, 0, 0, 0},
  };
  SDL_Surface* alpha = image_alpha(e);
  SDL_Surface* cle = image_cle(e, false);
  SDL_Surface* fondue = image_cle(e, true);
  ASSERT_TRUE(alpha && cle && fondue);
  for (Voie voie : {Voie::runs, Voie::bandes, Voie::sdl_entiere}) {
    if (voie != Voie::sdl_entiere) images_rapides::garder(alpha);
    images_rapides::bandes_seulement = voie == Voie::bandes;
    for (const Cas& c : cas) {
      const std::string quoi = std::string(c.nom) + (voie == Voie::runs     ? " (runs)"
                                                     : voie == Voie::bandes ? " (bands)"
                                                                            : " (SDL)");
      const SDL_Rect d = {static_cast<Sint16>(c.x), static_cast<Sint16>(c.y), 0, 0};
      auto& k = images_rapides::compteurs();
      k = images_rapides::Compteurs();
      BlitImage(alpha, e, d);
      EXPECT_EQ(k.pixels_opaques, c.opaques_alpha) << quoi;
      EXPECT_EQ(k.pixels_melanges, c.melanges_alpha) << quoi;
      EXPECT_EQ(k.pixels_visibles, c.opaques_alpha + c.melanges_alpha) << quoi;
      EXPECT_EQ(k.pixels, c.boites) << quoi;
      k = images_rapides::Compteurs();
      BlitImage(cle, e, d);
      EXPECT_EQ(k.pixels_opaques, c.ecrits_cle) << quoi;
      EXPECT_EQ(k.pixels_melanges, 0) << quoi;
      k = images_rapides::Compteurs();
      BlitImage(fondue, e, d);
      EXPECT_EQ(k.pixels_opaques, 0) << quoi;
      EXPECT_EQ(k.pixels_melanges, c.boites) << quoi;
    }
    images_rapides::oublier(alpha);
  }
  images_rapides::bandes_seulement = false;
  SDL_FreeSurface(alpha);
  SDL_FreeSurface(cle);
  SDL_FreeSurface(fondue);
}

}  // namespace
