// Player control and the soldier's body under the driven clock: walking, jumping, steps,
// postures, the scope, recoil, and a short run of the real frame loop under scripted keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Armes.h"
#include "Headers.h"
#include "Tramer.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"

namespace {

using testsupport::LevelSandbox;
using testsupport::SoldierKit;

// One frame: a pass of the object table, then 10 ms.
void frame(LevelSandbox& n) {
  n.passe_seule();
  platform::advanceClock(10);
}

void lacher_tout() {
  Touches.effacer();
  Souris.effacer();
}

struct Fixture : ::testing::Test {
  LevelSandbox niveau;
  SoldierKit kit;
  Tramer* hero = nullptr;
  void SetUp() override {
    lacher_tout();
    hero = kit.hero(300);
    ASSERT_NE(hero, nullptr);
    hero->cible = {700, 300, 0, 0};  // the mouse, right of the middle
    for (int i = 0; i < 5; ++i) frame(niveau);
  }
  void TearDown() override { lacher_tout(); }
  // A solid ground piece of another side.
  testsupport::ObjetTest* bloc(int x, int y, int w, int h) {
    auto* o = niveau.ajouter(x, y, w, h, 0x806040);
    o->type_objet = OBJET_OBSTACLE;
    o->physique = true;
    o->camp = 2;
    return o;
  }
};

using TramerMouvement = Fixture;

TEST_F(TramerMouvement, StandsOnTheGroundLineAndWalksAtTwentyPixels) {
  EXPECT_EQ(hero->position.y, SoldierKit::SOL);
  EXPECT_EQ(hero->action, ACTION_COURIR);
  Touches[controles::C_DROITE] = true;
  frame(niveau);
  EXPECT_EQ(hero->position.x, 320);
  EXPECT_EQ(hero->direction, 0);
  Touches[controles::C_DROITE] = false;
  Touches[controles::C_GAUCHE] = true;
  frame(niveau);
  frame(niveau);
  EXPECT_EQ(hero->position.x, 280);
  // Both together: the hero stands still.
  Touches[controles::C_DROITE] = true;
  frame(niveau);
  frame(niveau);
  EXPECT_EQ(hero->position.x, 280);
  EXPECT_FALSE(hero->En_mouvement);
}

TEST_F(TramerMouvement, AFreeJumpRisesOneHundredTwentyPixelsAndLands) {
  Touches[controles::C_SAUT] = true;
  frame(niveau);
  Touches[controles::C_SAUT] = false;
  EXPECT_EQ(hero->action, ACTION_SAUTER);
  int plus_haut = hero->position.y;
  bool atterri = false;
  for (int i = 0; i < 200 && !(atterri && hero->action == ACTION_COURIR); ++i) {
    frame(niveau);
    plus_haut = std::min<int>(plus_haut, hero->position.y);
    if (hero->action == ACTION_ATTERRIR) atterri = true;
  }
  EXPECT_EQ(SoldierKit::SOL - plus_haut, 120);
  EXPECT_TRUE(atterri);
  EXPECT_EQ(hero->action, ACTION_COURIR);
  EXPECT_EQ(hero->position.y, SoldierKit::SOL);
  EXPECT_EQ(hero->frequence, 100);
}

TEST_F(TramerMouvement, ATwentyPixelStepIsClimbedAndAFortyPixelStepBlocks) {
  const int pieds = SoldierKit::SOL + SoldierKit::H - 8;  // the ground line the feet rest on
  bloc(420, pieds - 20, 200, 40);
  Touches[controles::C_DROITE] = true;
  for (int i = 0; i < 10; ++i) frame(niveau);
  EXPECT_GT(hero->position.x, 420);
  EXPECT_EQ(hero->position.y, pieds - 20 - SoldierKit::H + 8);
}

TEST(TramerMarche, AFortyPixelStepBlocks) {
  lacher_tout();
  LevelSandbox niveau;
  SoldierKit kit;
  Tramer* hero = kit.hero(300);
  hero->cible = {700, 300, 0, 0};
  for (int i = 0; i < 5; ++i) frame(niveau);
  const int pieds = SoldierKit::SOL + SoldierKit::H - 8;
  auto* mur = niveau.ajouter(420, pieds - 40, 200, 60, 0x806040);
  mur->type_objet = OBJET_OBSTACLE;
  mur->physique = true;
  Touches[controles::C_DROITE] = true;
  for (int i = 0; i < 10; ++i) frame(niveau);
  lacher_tout();
  EXPECT_EQ(hero->position.y, SoldierKit::SOL);
  // The collision box (the frame narrowed by 50 on each side) stops at the wall.
  EXPECT_LE(hero->position.x + SoldierKit::W - 50, 420);
  EXPECT_GT(hero->position.x + SoldierKit::W - 50 + 20, 420);
}

TEST_F(TramerMouvement, PostureCycleAndHeavyWeapons) {
  auto pas = [&] {
    Touches[controles::C_DISCRET] = true;
    for (int i = 0; i < 60 && true; ++i) {
      const short avant = hero->action;
      frame(niveau);
      if (hero->action != avant) break;
    }
    Touches[controles::C_DISCRET] = false;
    return hero->action;
  };
  EXPECT_EQ(pas(), ACTION_ACCROUPI);
  EXPECT_EQ(hero->nature_mvt(), 1);
  EXPECT_EQ(pas(), ACTION_COUCHE);
  EXPECT_EQ(hero->relever_decalage_y(), 84);
  EXPECT_EQ(pas(), ACTION_COURIR);
  // With a heavy weapon (type 2): stand, crouch, stand.
  delete hero->ArmePrincipale;
  hero->ArmePrincipale = Reproduire_Arme(kit.modeles[2]);
  EXPECT_EQ(pas(), ACTION_ACCROUPI);
  EXPECT_EQ(pas(), ACTION_COURIR);
}

TEST_F(TramerMouvement, TheScopeMovesTheViewAndTheCameraFollowsIt) {
  delete hero->ArmePrincipale;
  hero->ArmePrincipale = Reproduire_Arme(kit.modeles[3]);  // sniper
  platform::advanceClock(300);
  Touches[controles::C_VISER] = true;
  frame(niveau);
  Touches[controles::C_VISER] = false;
  ASSERT_EQ(hero->action, ACTION_LUNETTE);
  const SDL_Rect depart = hero->cible;
  EXPECT_EQ(depart.x, hero->position.x);
  EXPECT_EQ(depart.y, hero->position.y - 544);
  Touches[controles::C_DROITE] = true;
  Touches[controles::C_HAUT] = true;  // labelled "Go down": +20 in y
  frame(niveau);
  lacher_tout();
  EXPECT_EQ(hero->cible.x, depart.x + 20);
  EXPECT_EQ(hero->cible.y, depart.y + 20);
  EXPECT_EQ(general::Scrolling.x, hero->cible.x);
  EXPECT_EQ(general::Scrolling.y, hero->cible.y);
  EXPECT_EQ(hero->position.x, 300);  // no walking in the scope
  Touches[controles::C_BAS] = true;
  Touches[controles::C_GAUCHE] = true;
  frame(niveau);
  lacher_tout();
  EXPECT_EQ(hero->cible.x, depart.x);
  EXPECT_EQ(hero->cible.y, depart.y);
}

TEST_F(TramerMouvement, AShotOfForceTenMovesTheAimSevenPixels) {
  const int y0 = hero->cible.y;
  hero->ArmePrincipale->TimerExpire();
  Souris[1] = true;
  frame(niveau);
  Souris[1] = false;
  EXPECT_EQ(std::abs(hero->cible.y - y0), 7);
  EXPECT_LT(hero->ArmePrincipale->charge_actuelle, 30);
}

TEST_F(TramerMouvement, AimingExactlyAtThePivotIsAFiniteAngle) {
  EXPECT_DOUBLE_EQ(angle_de_visee(10, 10, 10, 10, 0), 0.0);
  EXPECT_DOUBLE_EQ(angle_de_visee(10, 10, 10, 10, 1), 180.0);
  EXPECT_NEAR(angle_de_visee(10, 10, 10, 0, 0), 90.0, 1e-3);
  EXPECT_NEAR(angle_de_visee(10, 10, 20, 20, 0), -45.0, 1e-3);
  // The hero fires with the mouse right on the arm pivot: the frame still ends.
  hero->ArmePrincipale->TimerExpire();
  const SDL_Rect a = general::pos_bras[0][0][1];
  hero->cible = {static_cast<Sint16>(hero->position.x + a.x), static_cast<Sint16>(hero->position.y + a.y), 0,
                 0};
  Souris[1] = true;
  frame(niveau);
  frame(niveau);
  Souris[1] = false;
  SUCCEED();
}

TEST(TramerClavier, ScriptedKeysDriveTheHeroThroughTheFrameLoop) {
  lacher_tout();
  LevelSandbox niveau;
  SoldierKit kit;
  Tramer* hero = kit.hero(300);
  hero->cible = {700, 300, 0, 0};
  platform::scheduleKey(3, controles::C_DROITE, true);
  platform::scheduleKey(8, controles::C_DROITE, false);
  EXPECT_EQ(niveau.passes(12), 12);
  EXPECT_EQ(hero->position.x, 300 + 5 * 20);
  EXPECT_EQ(hero->position.y, SoldierKit::SOL);
  lacher_tout();
}

}  // namespace

// A click whose press and release both arrive between two passes (a touchpad tap) still fires:
// five taps, five shots, each tap a single shot however fast the weapon fires.
TEST(TramerClavier, TapsOfZeroLengthFireOneShotEach) {
  struct Cas {
    int duree;  // passes between the press and the release (0: both in the same read)
    int tirs;
  };
  const Cas cas[] = {{0, 5}, {2, 5}};
  for (const Cas& c : cas) {
    lacher_tout();
    LevelSandbox niveau;
    SoldierKit kit;
    Tramer* hero = kit.hero(300);
    hero->cible = {700, 300, 0, 0};
    const int pleine = hero->ArmePrincipale->charge_actuelle;
    for (int k = 0; k < 5; ++k) {
      platform::scheduleMouseButton(4 + 15 * k, 1, true, 700, 300);
      platform::scheduleMouseButton(4 + 15 * k + c.duree, 1, false, 700, 300);
    }
    EXPECT_EQ(niveau.passes(80), 80);
    EXPECT_EQ(pleine - hero->ArmePrincipale->charge_actuelle, c.tirs) << "press of " << c.duree << " passes";
    EXPECT_FALSE(Souris[1]);
    lacher_tout();
  }
}
