// Optimised drawing against the plain way: the rotated arm and weapon pieces a soldier keeps
// between frames give the very picture that rotating them afresh gives, on random aims.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Headers.h"
#include "OuvrirImage.h"
#include "Tramer.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"

namespace {

std::vector<Uint8> image_ecran(SDL_Surface* e) {
  SDL_LockSurface(e);
  std::vector<Uint8> v(static_cast<size_t>(e->pitch) * e->h);
  std::memcpy(v.data(), e->pixels, v.size());
  SDL_UnlockSurface(e);
  return v;
}

std::vector<Uint8> dessiner(testsupport::LevelSandbox& niveau, Tramer* t) {
  SDL_Surface* e = niveau.ecran();
  SDL_FillRect(e, nullptr, SDL_MapRGB(e->format, 90, 110, 130));
  t->blit_only();
  return image_ecran(e);
}

TEST(EquivalenceRotations, KeptPiecesDrawLikeFreshRotationsOnRandomAims) {
  testsupport::LevelSandbox niveau;
  testsupport::SoldierKit kit;
  testsupport::SoldierKit::ecrire("eq-soldat", testsupport::SoldierKit::perso(1));
  Tramer* t = kit.soldat("eq-soldat", 300);
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->Bras[0][t->bras_en_cours < 0 ? 1 : t->bras_en_cours], nullptr);
  std::mt19937 alea(1234);
  rotations_soldats::vider();
  int differents_du_fond = 0;
  for (int essai = 0; essai < 60; ++essai) {
    t->direction = static_cast<short>(alea() % 2);
    t->action = (essai % 3 == 0) ? ACTION_ACCROUPI : ACTION_COURIR;
    // Aims all around, some repeated so that the kept pieces are used.
    const int k = static_cast<int>(alea() % 12);
    t->cible.x = static_cast<Sint16>(t->position.x - 400 + 70 * k);
    t->cible.y = static_cast<Sint16>(t->position.y - 300 + 50 * ((k * 7) % 12));
    rotations_soldats::actif = false;
    const std::vector<Uint8> frais = dessiner(niveau, t);
    rotations_soldats::actif = true;
    const std::vector<Uint8> premier = dessiner(niveau, t);
    const std::vector<Uint8> garde = dessiner(niveau, t);
    ASSERT_EQ(frais, premier) << "aim " << essai;
    ASSERT_EQ(frais, garde) << "aim " << essai;
    if (niveau.pixel(300 + 40, testsupport::SoldierKit::SOL + 60) != 0x5A6E82) ++differents_du_fond;
  }
  rotations_soldats::actif = true;
  rotations_soldats::vider();
  EXPECT_GT(differents_du_fond, 0);  // the soldier was really drawn
}

TEST(EquivalenceRotations, OnlyPicturesOfTheImageCacheAreKept) {
  testsupport::LevelSandbox niveau;
  testsupport::writePNG("eq/piece.png", 12, 6, 10, 20, 30);
  SDL_Surface* cachee = AllouerImage("eq/piece.png", 0);
  ASSERT_NE(cachee, nullptr);
  EXPECT_TRUE(EstImageDuCache(cachee));
  EXPECT_TRUE(EstImageDuCache(AllouerImage("eq/piece.png", 1)));
  EXPECT_FALSE(EstImageDuCache(niveau.surface(12, 6, 0x102030)));
  EXPECT_FALSE(EstImageDuCache(nullptr));
}

}  // namespace
