// Faults found by the fuzzing campaigns, each kept with the case that showed it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "Fonctions.h"
#include "Headers.h"
#include "OuvrirImage.h"
#include "Partie.h"
#include "Tramer.h"
#include "platform/Clock.h"
#include "platform/SdlLibrary.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"
#include "support/SoldierKit.h"

namespace {

using testsupport::LevelSandbox;
using testsupport::SoldierKit;

// A picture whose clip rectangle is taller than the picture itself gets two rows written past
// its pixel buffer when, after being drawn (its pixels are then kept encoded), it is locked again
// (the decoding clears the buffer through the clip rectangle): heap memory written inside the
// graphics libraries, so no sanitizer sees it, and a crash some frames later. The half-size
// copies of the cache and the turned arm pieces are drawn, then turned again at the next aim
// angle (which locks them).
::testing::AssertionResult coupeALaTaille(SDL_Surface* s) {
  if (!s) return ::testing::AssertionFailure() << "no picture";
  const SDL_Rect& c = s->clip_rect;
  if (c.x == 0 && c.y == 0 && c.w == s->w && c.h == s->h) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "clip " << c.x << "," << c.y << " " << c.w << "x" << c.h << " on a "
                                       << s->w << "x" << s->h << " picture";
}

// A picture without alpha channel (the loader recognises a BMP whatever its name): the cache
// keeps it in the plain screen format, and copies of such pictures are the ones drawn encoded.
void imageOpaque(const std::string& nom, int w, int h) {
  testsupport::makeParents(nom);
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, 0xC83030);
  ASSERT_EQ(SDL_SaveBMP(s, nom.c_str()), 0);
  SDL_FreeSurface(s);
}

TEST(Regressions, TurnedAndHalfSizeCopiesClipToTheirOwnSize) {
  LevelSandbox niveau;
  struct Cas {
    int w, h;
  };
  const Cas cas[] = {{1, 1}, {12, 4}, {13, 7}, {150, 150}, {3, 200}};
  const double angles[] = {0.0, 33.0, 90.0, -127.5, 181.25};
  for (const Cas& c : cas)
    for (bool opaque : {false, true}) {
      const std::string nom = std::string(opaque ? "opaque" : "piece") + std::to_string(c.w) + "x" +
                              std::to_string(c.h) + ".png";
      if (opaque) {
        imageOpaque(nom, c.w, c.h);
      } else {
        ASSERT_TRUE(testsupport::writePNG(nom, c.w, c.h, 200, 40, 40));
      }
      SCOPED_TRACE(nom);
      SDL_Surface* pleine = AllouerImage(nom.c_str(), 0);
      SDL_Surface* demi = AllouerImage(nom.c_str(), 1);
      EXPECT_TRUE(coupeALaTaille(pleine));
      EXPECT_TRUE(coupeALaTaille(demi));
      // Drawn (its pixels are encoded away), then locked: still the picture's own clip.
      SDL_BlitSurface(demi, nullptr, niveau.ecran(), nullptr);
      // What makes the next lock decode it on SDL 1.2.15; the compatibility library encodes its
      // own surfaces out of sight, and there the clip rectangle is what is checked.
      if (opaque && !platform::onSdl12Compat()) {
        EXPECT_TRUE(demi->flags & SDL_RLEACCEL) << platform::sdlLibraryName();
      }
      ASSERT_EQ(SDL_LockSurface(demi), 0);
      ASSERT_NE(demi->pixels, nullptr);
      SDL_UnlockSurface(demi);
      EXPECT_TRUE(coupeALaTaille(demi));
      for (double a : angles)
        for (double z : {1.0, 0.5}) {
          SDL_Surface* r = TournerImage(demi, a, z);
          EXPECT_TRUE(coupeALaTaille(r)) << "angle " << a << " zoom " << z;
          if (!r) continue;
          SDL_BlitSurface(r, nullptr, niveau.ecran(), nullptr);
          SDL_Surface* encore = TournerImage(r, a, 1.0);  // locks the drawn piece
          EXPECT_TRUE(coupeALaTaille(encore));
          SDL_FreeSurface(encore);
          SDL_FreeSurface(r);
        }
    }
  EXPECT_EQ(TournerImage(nullptr, 10.0, 1.0), nullptr);
}

// What the character fuzzing showed (a crash inside the arm turning, some inputs later): the
// editor's preview of a character draws the half-size arm pictures as they are; a soldier of the
// zoomed-out view then turns those very pictures toward a target that moves every frame (each
// new angle locks them again). A strike draws its own arm strip as it is too. Unmended, the heap
// checks of the C library abort this test and valgrind shows the writes past the buffer; the
// clip rectangles of the arm pictures are what is checked here.
TEST(Regressions, ZoomedOutSoldierAimsAroundAfterThePreviewDrewItsArms) {
  LevelSandbox niveau;
  SoldierKit kit;
  SoldierKit::ecrire("Ennemi", SoldierKit::perso(1));
  // Arms drawn from pictures without alpha channel.
  for (int k = 1; k <= SoldierKit::FRAMES; ++k)
    imageOpaque("bras-opaques/rifle" + std::to_string(k) + ".png", 60, 14);
  Partie* opaques = Partie::AllouerPartie("bras-opaques/rifle");
  ASSERT_NE(opaques, nullptr);
  for (int s = 0; s < 2; ++s)
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < 2; ++r) BBras[s][c][r][1] = BBras[s][c][r][3] = opaques;
  Tramer* t = kit.soldat("Ennemi", 300, 150);
  ASSERT_NE(t, nullptr);
  general::dezoom = 1;
  t->physique = false;
  Partie* bras = t->Bras[1][1];
  ASSERT_NE(bras, nullptr);
  const Uint32 fond = niveau.pixel(0, 0);
  int points_dessines = 0;
  for (int tour = 0; tour < 3; ++tour) {
    // A plain blit of the arm pictures as they are (the editor's preview of the character).
    for (int d = 0; d < 2; ++d) {
      SDL_Rect o = Rect(600, 20 + 40 * d, 0, 0);
      SDL_BlitSurface(bras->ReleverImage(0, d), nullptr, niveau.ecran(), &o);
    }
    t->action = ACTION_COGNER;
    t->diffusion = 0;
    t->blit_only();
    t->action = ACTION_COURIR;
    for (int i = 0; i < 60; ++i) {
      t->cible = {static_cast<Sint16>(300 + 200 * (i % 7) - 600), static_cast<Sint16>(40 + 13 * i), 0, 0};
      t->blit_only();
      platform::advanceClock(20);
    }
  }
  for (int y = 0; y < 544; y += 2)
    for (int x = 0; x < 960; x += 2) points_dessines += niveau.pixel(x, y) != fond;
  for (int d = 0; d < 2; ++d)
    for (int k = 0; k < bras->relever_nb_frame(); ++k) {
      SCOPED_TRACE("direction " + std::to_string(d) + " frame " + std::to_string(k));
      EXPECT_TRUE(coupeALaTaille(bras->ReleverImage(k, d)));
    }
  // The soldier was drawn at all.
  EXPECT_GT(points_dessines, 0);
}

}  // namespace
