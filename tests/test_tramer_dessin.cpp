// Soldier drawing and animation: the still pose and run cycle, the life bar, the dead strip, and
// a contact sheet of assembled soldiers.
#include <gtest/gtest.h>

#include "Armes.h"
#include "Headers.h"
#include "Tramer.h"
#include "platform/Clock.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"

namespace {

using testsupport::LevelSandbox;
using testsupport::SoldierKit;

TEST(TramerDessin, StillPoseAndRunCycle) {
  LevelSandbox niveau;
  SoldierKit kit;
  SoldierKit::ecrire("Ennemi", SoldierKit::perso(1));
  Tramer* e = kit.soldat("Ennemi", 300);
  e->En_mouvement = false;
  EXPECT_EQ(e->frame_visible(), SoldierKit::FRAMES - 1);
  e->En_mouvement = true;
  bool vus[SoldierKit::FRAMES] = {};
  for (int i = 0; i < 100; ++i) {
    e->bliting();
    vus[e->frame_visible()] = true;
    e->En_mouvement = true;
    platform::advanceClock(20);
  }
  for (int k = 0; k < SoldierKit::FRAMES - 1; ++k) EXPECT_TRUE(vus[k]) << k;
  EXPECT_FALSE(vus[SoldierKit::FRAMES - 1]);  // the still pose is not part of the run
}

TEST(TramerDessin, DeadSoldierPlaysItsThrowBackThenDieStripAndRests) {
  LevelSandbox niveau;
  SoldierKit kit;
  SoldierKit::ecrire("Ennemi", SoldierKit::perso(1));
  Tramer* e = kit.soldat("Ennemi", 300);
  e->vivant = false;
  e->reapparaitre = false;
  e->action = ACTION_EJECTE;
  e->diffusion = 0;
  bool ejecte_fini = false;
  for (int i = 0; i < 40; ++i) {
    e->bliting();
    if (e->action == ACTION_MOURIR && !ejecte_fini) {
      ejecte_fini = true;
      EXPECT_EQ(e->diffusion, 0);
    }
    platform::advanceClock(60);
  }
  EXPECT_TRUE(ejecte_fini);
  EXPECT_EQ(e->action, ACTION_MOURIR);
  EXPECT_EQ(e->diffusion, 2);  // the last frame of the 3-frame die strip
}

TEST(TramerDessin, LifeBarUnitsAndZeroLife) {
  LevelSandbox niveau;
  SoldierKit kit;
  testsupport::writePNG("HUD/barre.png", 106, 12, 0, 0, 0);
  testsupport::writePNG("HUD/VieEnnemie.png", 10, 6, 255, 0, 0);
  SoldierKit::ecrire("Ennemi", SoldierKit::perso(1));
  SoldierKit::ecrire("Zero", SoldierKit::perso(1, 0, 0));
  Tramer* e = kit.soldat("Ennemi", 300, 200);
  e->stats.pv_restants = 5;
  // Drawn alone (no behaviour step: the soldier stays where it is).
  auto dessiner = [&](Tramer* t) {
    SDL_FillRect(niveau.ecran(), nullptr, 0);
    t->bliting();
  };
  dessiner(e);
  // Bar x = 300 + 75 - 53 = 322; units from 325; the bar's top is 200 - 12 - 10 + 15 = 193.
  const int uy = 193 + 3;
  EXPECT_EQ(niveau.pixel(326, uy), 0xFF0000u);  // one unit for 5 of 100
  EXPECT_NE(niveau.pixel(336, uy), 0xFF0000u);
  e->stats.pv_restants = 100;
  dessiner(e);
  EXPECT_EQ(niveau.pixel(325 + 95, uy), 0xFF0000u);  // ten units
  // A soldier with no life (a missing character file) draws an empty bar.
  Tramer* z = kit.soldat("Zero", 600, 200);
  EXPECT_EQ(z->stats.pv_max, 0);
  dessiner(z);
  EXPECT_NE(niveau.pixel(626, uy), 0xFF0000u);
}

TEST(TramerDessin, ContactSheetOfPosturesAndAims) {
  LevelSandbox niveau;
  SoldierKit kit;
  Perso homme = SoldierKit::perso(1), femme = SoldierKit::perso(1);
  femme.sexe = 1;
  SoldierKit::ecrire("Homme", homme);
  SoldierKit::ecrire("Femme", femme);
  const short postures[3] = {ACTION_COURIR, ACTION_ACCROUPI, ACTION_COUCHE};
  const int visees[3] = {-150, 0, 150};
  int n = 0;
  for (int s = 0; s < 2; ++s)
    for (int p = 0; p < 3; ++p)
      for (int v = 0; v < 3; ++v, ++n) {
        const int x = 10 + (n % 9) * 105, y = 20 + (n / 9) * 260;
        Tramer* t = kit.soldat(s ? "Femme" : "Homme", x, y);
        t->physique = false;  // no falling: they stay on the sheet
        t->action = postures[p];
        t->cible = {static_cast<Sint16>(x + 400), static_cast<Sint16>(y + 60 + visees[v]), 0, 0};
      }
  // Drawn without behaviour, so nobody moves.
  for (long i = 0; i < Tramer::nb_persos; ++i) Tramer::Persos[i]->blit_only();
  EXPECT_TRUE(niveau.capture("soldats.png"));
  // The body of the first soldier is where it was placed; the near arm overlaps the body.
  EXPECT_EQ(niveau.pixel(10 + 75, 20 + 140) >> 16, 200u);
}

}  // namespace
