// The field of a level: its ends from what the map placed, the player's soldier and the camera
// kept within them, and the arrow at the screen's side that points toward the fight.
#include <gtest/gtest.h>

#include "Headers.h"
#include "Terrain.h"
#include "Tramer.h"
#include "cc.h"
#include "platform/Clock.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"

using testsupport::LevelSandbox;
using testsupport::SoldierKit;

namespace {

// Checks the limits of a level's field and the arrow that points to the fight, on a fresh sandbox
// and soldier kit per test. The ends, the scrolling, the keys and the centre count are globals
// that outlive a test, so they are cleared before it. All but the scrolling are cleared again
// afterwards, so later tests start without them. A test places objects, calls calculer, then asks
// for clamped positions or runs passes and reads the result.
struct Terrain : ::testing::Test {
  LevelSandbox niveau;
  SoldierKit kit;
  void SetUp() override {
    terrain::reinitialiser();
    general::Scrolling = {0, 0, 0, 0};
    Touches.effacer();
    cc::nb_cc = 0;
    // Side 1 with weapon 0; kit.soldat("ennemi", ...) needs this record written first.
    SoldierKit::ecrire("ennemi", SoldierKit::perso(1, 0));
  }
  void TearDown() override {
    terrain::reinitialiser();
    Touches.effacer();
    cc::nb_cc = 0;
  }
};

}  // namespace

TEST_F(Terrain, TheEndsAreTheOutermostObjectsPlusHalfAScreen) {
  EXPECT_EQ(terrain::borner(-5000, 50), -5000) << "no ends outside a level";
  EXPECT_EQ(terrain::borner_camera(90000), 90000);
  niveau.ajouter(500, 100, 50, 50, 0x00FF00);
  niveau.ajouter(3000, 100, 100, 50, 0x00FF00);
  // The start point 800 lies between the two objects, so it moves neither end.
  terrain::calculer(800);
  ASSERT_TRUE(terrain::bornes().actives);
  EXPECT_EQ(terrain::bornes().gauche, 500 - 480);
  EXPECT_EQ(terrain::bornes().droite, 3100 + 480);
  // The object's whole width must fit: at 3500 a width of 150 would reach 3650, so x falls back to
  // 3430. The last two cases sit exactly on an end and stay put.
  struct Cas {
    long x, w, attendu;
  } cas[] = {{1000, 150, 1000}, {-300, 150, 20}, {3500, 150, 3580 - 150}, {20, 150, 20}, {3430, 150, 3430}};
  for (const Cas& c : cas) EXPECT_EQ(terrain::borner(c.x, c.w), c.attendu) << c.x;
  EXPECT_EQ(terrain::borner_camera(-100), 20);
  EXPECT_EQ(terrain::borner_camera(3000), 3580 - 960);
  EXPECT_EQ(terrain::borner_camera(1000), 1000);
  // A start point beyond every object counts as one; a field narrower than the screen is centred.
  terrain::reinitialiser();
  // The objects are still there, but the start point now lies beyond 3100 and counts without a
  // width.
  terrain::calculer(4000);
  EXPECT_EQ(terrain::bornes().droite, 4000 + 480);
  terrain::reinitialiser();
  EXPECT_FALSE(terrain::bornes().actives);
}

TEST_F(Terrain, TheHeroAndTheCameraStopAtTheFieldsEnd) {
  Tramer* hero = kit.hero(300);
  ASSERT_NE(hero, nullptr);
  niveau.suivre(hero);
  niveau.ajouter(1200, 100, 50, 50, 0x00FF00);
  terrain::calculer(300);
  const long droite = terrain::bornes().droite;
  Touches[controles::C_DROITE] = true;
  for (int i = 0; i < 300; ++i) niveau.passe_et_avance();
  Touches[controles::C_DROITE] = false;
  EXPECT_EQ(hero->position.x + hero->TramePrincipale.w, droite) << "walked up to the end, not past it";
  EXPECT_EQ(general::Scrolling.x + LargeurEcran(), droite) << "the camera stops there too";
  Touches[controles::C_GAUCHE] = true;
  // More passes than on the way out: he now crosses the whole field, not just the part right of
  // 300.
  for (int i = 0; i < 400; ++i) niveau.passe_et_avance();
  Touches[controles::C_GAUCHE] = false;
  EXPECT_EQ(hero->position.x, terrain::bornes().gauche);
  EXPECT_EQ(general::Scrolling.x, terrain::bornes().gauche);
}

TEST_F(Terrain, TheArrowPointsToTheNearestEnemyOutOfViewOrToACentreToTake) {
  Tramer* hero = kit.hero(300);
  ASSERT_NE(hero, nullptr);
  niveau.suivre(hero);
  // Never called directly: once constructed, it is drawn by the passes.
  terrain::Fleche fleche;
  const int milieu = 544 / 2;
  const int droite_x = 960 - terrain::Fleche::MARGE - terrain::Fleche::TAILLE / 2;
  const int gauche_x = terrain::Fleche::MARGE + terrain::Fleche::TAILLE / 2;
  // Samples the arrow's centre in the last drawn picture, so a pass must come before each reading.
  auto jaune = [&](int x) { return niveau.pixel(x, milieu) == 0xFFDC00u; };

  niveau.passe_seule();
  EXPECT_EQ(terrain::direction_de_la_fleche(hero), -1) << "nothing to point at";
  EXPECT_FALSE(jaune(droite_x));

  cc* poste = niveau.adopter(new cc(1, SDL_Rect{5000, SoldierKit::SOL, 0, 0}));
  niveau.passe_seule();
  EXPECT_EQ(terrain::cible_de_la_fleche(hero), poste) << "no enemy soldier: the centre to take";
  EXPECT_TRUE(jaune(droite_x));
  // The centre stays held from here on, so later targets can only be soldiers.
  poste->camp = 0;
  niveau.passe_seule();
  EXPECT_EQ(terrain::direction_de_la_fleche(hero), -1) << "a centre his side holds is not a goal";

  Tramer* loin = kit.soldat("ennemi", -2500);
  ASSERT_NE(loin, nullptr);
  niveau.passe_seule();
  EXPECT_EQ(terrain::cible_de_la_fleche(hero), loin);
  // 1 means left, -1 no arrow.
  EXPECT_EQ(terrain::direction_de_la_fleche(hero), 1);
  EXPECT_TRUE(jaune(gauche_x));
  EXPECT_FALSE(jaune(droite_x));

  // Placed from the current scrolling, 700 into a view 960 wide. The far enemy is still out of
  // view, yet one visible enemy is enough to hide the arrow.
  Tramer* proche = kit.soldat("ennemi", general::Scrolling.x + 700);
  ASSERT_NE(proche, nullptr);
  niveau.passe_seule();
  EXPECT_EQ(terrain::direction_de_la_fleche(hero), -1) << "an enemy in view: no arrow";
  EXPECT_FALSE(jaune(gauche_x));
  proche->vivant = false;
  proche->affichage = false;
  niveau.passe_seule();
  EXPECT_EQ(terrain::direction_de_la_fleche(hero), 1) << "the dead one in view does not count";
}
