// Hits, head shots, death, respawns and the hero hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include "Armes.h"
#include "CodesJeu.h"
#include "Headers.h"
#include "Tramer.h"
#include "cc.h"
#include "platform/Clock.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"

namespace {

using testsupport::LevelSandbox;
using testsupport::SoldierKit;

// A bullet that tells whether it comes from the player.
struct Balle : TirV {
  explicit Balle(bool du_joueur) {
    hero = du_joueur;
    Tas = false;  // the test owns it
  }
};

// The level is declared before the kit, so it is built first and destroyed last; the soldiers a
// test asks for live inside that pair.
struct TramerDegats : ::testing::Test {
  LevelSandbox niveau;
  SoldierKit kit;
  void SetUp() override {
    // The third argument ends up as the soldier's life, so "Ennemi" starts at 100 points and
    // "Allie" at 80; the life totals expected below are worked out from these two numbers.
    SoldierKit::ecrire("Ennemi", SoldierKit::perso(1, 0, 100));
    SoldierKit::ecrire("Allie", SoldierKit::perso(0, 0, 80));
  }
  // A shot at height dy above the target's top, from the right.
  Balle* balle(Tramer* cible, bool du_joueur, int dy) {
    Balle* b = new Balle(du_joueur);
    b->position = {static_cast<Sint16>(cible->position.x + 100), static_cast<Sint16>(cible->position.y + dy),
                   0, 0};
    b->direction = 1;
    // Starting from false also lets a test see a refused hit, since recevoirdegats then sets the
    // bullet's vivant back to true.
    b->vivant = false;  // a projectile dies on hitting
    return b;
  }
  // Moves the driven clock only, so seconds of protection or respawn delay pass without any real
  // waiting.
  void attendre(long ms) { platform::advanceClock(ms); }
};

TEST_F(TramerDegats, ASecondHitWithinTwoSecondsPassesThrough) {
  Tramer* e = kit.soldat("Ennemi", 300);
  Balle* b = balle(e, false, 100);
  EXPECT_TRUE(e->recevoirdegats(10, b, 1, 0, 0));
  EXPECT_EQ(e->stats.pv_restants, 90);
  EXPECT_FALSE(b->vivant);
  // 1500 ms after the first hit is still inside the two seconds; the 600 ms added further down
  // bring it to 2100 ms, when the same bullet wounds again.
  attendre(1500);
  EXPECT_FALSE(e->recevoirdegats(10, b, 1, 0, 0));
  EXPECT_EQ(e->stats.pv_restants, 90);
  EXPECT_TRUE(b->vivant);  // the bullet flies on
  attendre(600);
  // The refused hit left the bullet alive, so it is put back into its spent state before the third
  // try.
  b->vivant = false;
  EXPECT_TRUE(e->recevoirdegats(10, b, 1, 0, 0));
  EXPECT_EQ(e->stats.pv_restants, 80);
  delete b;
}

TEST_F(TramerDegats, OnlyFlyingBulletsAreSetAliveAgain) {
  Tramer* e = kit.soldat("Ennemi", 300);
  Tramer* frappeur = kit.soldat("Allie", 200);
  e->Invincibilite.remise_a_zero();  // just hit: protected
  frappeur->vivant = false;
  EXPECT_FALSE(e->recevoirdegats(30, frappeur, 1, 0, 0));
  EXPECT_FALSE(frappeur->vivant);  // a striking soldier is not revived
  FlammePompe* souffle = new FlammePompe();
  souffle->vivant = false;
  EXPECT_FALSE(e->recevoirdegats(30, souffle, 1, 0, 0));
  EXPECT_FALSE(souffle->vivant);  // nor a spent shotgun blast
  delete souffle;
}

TEST_F(TramerDegats, HeadShotsAndHighHits) {
  Tramer* e = kit.soldat("Ennemi", 300);
  Balle* joueur = balle(e, true, 20);  // above the head line (y + 15 + 25)
  EXPECT_TRUE(e->recevoirdegats(10, joueur, 1, 0, 0));
  // The shot is worth 10 points but the soldier loses all 100: the player's head shot kills
  // outright, and it counts both as a head shot and as a kill.
  EXPECT_EQ(e->stats.pv_restants, 0);
  EXPECT_FALSE(e->vivant);
  EXPECT_EQ(general::nb_hs, 1);
  EXPECT_EQ(general::nb_tue, 1);
  EXPECT_EQ(general::effectifs_map[1], 49);

  // A level target (no respawn) only takes the damage.
  Tramer* cible = kit.soldat("Ennemi", 600);
  // The call has to come before the shot: the same 20 px height that killed the first soldier now
  // costs 10 of 100 points.
  cible->be_objectif(1, 0);
  Balle* j2 = balle(cible, true, 20);
  EXPECT_TRUE(cible->recevoirdegats(10, j2, 1, 0, 0));
  EXPECT_EQ(cible->stats.pv_restants, 90);

  // An enemy's high shot halves an ally's 80 points.
  Tramer* a = kit.soldat("Allie", 900);
  // As an ordinary hit this would leave 80 - 10 = 70 points; the 40 expected shows that the
  // halving replaces the bullet's own damage.
  Balle* ennemie = balle(a, false, 20);
  EXPECT_TRUE(a->recevoirdegats(10, ennemie, 1, 0, 0));
  EXPECT_EQ(a->stats.pv_restants, 40);
  // A melee strike (offset 35) is never a head shot.
  Tramer* e3 = kit.soldat("Ennemi", 1200);
  Balle* j3 = balle(e3, true, 20);
  EXPECT_TRUE(e3->recevoirdegats(10, j3, 1, 0, 35));
  EXPECT_EQ(e3->stats.pv_restants, 90);
  for (Balle* b : {joueur, j2, ennemie, j3}) delete b;
}

TEST_F(TramerDegats, HeavyHitsThrowBackUnlessSpedUp) {
  Tramer* e = kit.soldat("Ennemi", 300);
  Balle* b = balle(e, false, 100);
  // With the 20-point hit at the end of the test, this brackets the limit: 25 points throw a
  // soldier back, 20 leave it running.
  EXPECT_TRUE(e->recevoirdegats(25, b, 1, 0, 0));
  EXPECT_EQ(e->action, ACTION_EJECTE);
  EXPECT_EQ(e->directionE, 1);
  Tramer* rapide = kit.soldat("Ennemi", 700);
  rapide->vitesse = 40;  // under a speed aura
  Balle* b2 = balle(rapide, false, 100);
  EXPECT_TRUE(rapide->recevoirdegats(25, b2, 1, 0, 0));
  EXPECT_EQ(rapide->action, ACTION_COURIR);
  Tramer* e3 = kit.soldat("Ennemi", 1100);
  Balle* b3 = balle(e3, false, 100);
  EXPECT_TRUE(e3->recevoirdegats(20, b3, 1, 0, 0));
  EXPECT_EQ(e3->action, ACTION_COURIR);
  for (Balle* x : {b, b2, b3}) delete x;
}

TEST_F(TramerDegats, AHitWithNoEnemyLeftKeepsTheFacing) {
  Tramer* e = kit.soldat("Ennemi", 300);
  // The bullet carries direction 1, so a soldier that wrongly turned on being hit would no longer
  // read 0.
  e->direction = 0;
  Balle* b = balle(e, true, 100);
  EXPECT_TRUE(e->recevoirdegats(10, b, 1, 0, 0));
  EXPECT_EQ(e->direction, 0);
  delete b;
}

TEST_F(TramerDegats, DeadEnemyDropsItsWeaponOnlyAboveTheRequirement) {
  // Being static, the counter can be used by the lambda without a capture; it is reset by hand
  // because a static keeps its value if the test runs again in the same process.
  static int depots = 0;
  depots = 0;
  auto avant = tramer_crochets::deposer_arme;
  tramer_crochets::deposer_arme = [](Armes* copie, SDL_Rect) {
    ++depots;
    delete copie;
  };
  Tramer* e = kit.soldat("Ennemi", 300);
  general::wex_actuelle = 100;  // requirement 100: not below it
  Balle* b = balle(e, false, 100);
  e->recevoirdegats(200, b, 1, 0, 0);
  EXPECT_EQ(depots, 0);
  general::wex_actuelle = 101;
  Tramer* e2 = kit.soldat("Ennemi", 600);
  Balle* b2 = balle(e2, false, 100);
  e2->recevoirdegats(200, b2, 1, 0, 0);
  EXPECT_EQ(depots, 1);
  Tramer* clone = new Tramer(e2);
  // Puts the start of the protection five seconds back, past the two-second window, so that the
  // shot really kills the clone and the unchanged count means something.
  clone->Invincibilite.duree_de_depart = platform::ticks() - 5000;
  Balle* b3 = balle(clone, false, 100);
  clone->recevoirdegats(200, b3, 1, 0, 0);
  EXPECT_EQ(depots, 1);  // reinforcement clones never drop weapons
  EXPECT_TRUE(clone->clone);
  delete clone;
  // The hook is global and would outlive this test, so the previous one is put back.
  tramer_crochets::deposer_arme = avant;
  for (Balle* x : {b, b2, b3}) delete x;
}

TEST_F(TramerDegats, RespawnAtTheNearestCentreTenPerWindow) {
  cc* loin = new cc(1, {3000, 300, 0, 0});
  cc* pres = new cc(1, {800, 300, 0, 0});
  Tramer* e[11];
  for (int i = 0; i < 11; ++i) {
    // The soldiers stand between x = 100 and 200, so the centre at 800 is nearer than the one at
    // 3000 for all eleven, although the far one was created first.
    e[i] = kit.soldat("Ennemi", 100 + 10 * i);
    e[i]->vivant = false;
    e[i]->stats.pv_restants = 0;
  }
  // The window is shared by all soldiers; restarting it here gives the loop below a full allowance
  // of ten, taken in call order.
  Tramer::TLimites.remise_a_zero();
  for (int i = 0; i < 11; ++i) e[i]->reapparaitre2();
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(e[i]->vivant) << i;
    EXPECT_EQ(e[i]->position.x, 800);
    // The centre is at y = 300 and soldiers reappear 100 px above it, hence 200 and the falling
    // action.
    EXPECT_EQ(e[i]->position.y, 200);
    EXPECT_EQ(e[i]->stats.pv_restants, 100);
    EXPECT_EQ(e[i]->action, ACTION_TOMBER);
  }
  EXPECT_FALSE(e[10]->vivant);  // the eleventh waits for the next window
  attendre(15001);
  e[10]->reapparaitre2();
  EXPECT_TRUE(e[10]->vivant);
  delete loin;
  delete pres;
}

TEST_F(TramerDegats, TheDrawingStepRespawnsTheDeadEveryFiveSeconds) {
  cc* centre = new cc(1, {800, 300, 0, 0});
  Tramer* e = kit.soldat("Ennemi", 300);
  Balle* b = balle(e, true, 100);
  e->recevoirdegats(200, b, 1, 0, 0);
  ASSERT_FALSE(e->vivant);
  // Sixty passes of 100 ms make six seconds, enough to cross the five-second period wherever it
  // started.
  for (int i = 0; i < 60; ++i) {
    niveau.passe_seule();
    attendre(100);
  }
  EXPECT_TRUE(e->vivant);
  EXPECT_EQ(e->position.x, 800);
  delete b;
  delete centre;
}

// While its side has strength left, the dead hero comes back at the nearest allied centre, 100 px
// above it, whole and still the player's.
TEST_F(TramerDegats, TheHeroRespawnsAtTheNearestAlliedCentre) {
  cc* loin = new cc(0, {3000, 300, 0, 0});
  cc* pres = new cc(0, {900, 300, 0, 0});
  // At 100 px from the hero this is the closest centre of the three, so choosing by distance
  // alone, without checking the side, would fail the test.
  cc* ennemi = new cc(1, {400, 300, 0, 0});
  Tramer* hero = kit.hero(300);
  hero->vivant = false;
  hero->stats.pv_restants = 0;
  general::effectifs_map[0] = 5;
  hero->reapparaitrehero();
  EXPECT_TRUE(hero->vivant);
  EXPECT_EQ(hero->position.x, 900);
  EXPECT_EQ(hero->position.y, 200);
  EXPECT_EQ(hero->stats.pv_restants, hero->stats.pv_max);
  EXPECT_EQ(hero->classe, 4);
  EXPECT_EQ(Tramer::Hero, hero);
  EXPECT_EQ(Mapping::centre_scrolling, hero);
  for (cc* c : {loin, pres, ennemi}) delete c;
}

TEST_F(TramerDegats, TheHeroHandsOverToTheNearestAllyWhenItsSideIsSpent) {
  Tramer* hero = kit.hero(300);
  Tramer* loin = kit.soldat("Allie", 2000);
  Tramer* proche = kit.soldat("Allie", 600);
  hero->vivant = false;
  // The count includes the soldiers already on the map: with 2 left and two allies standing,
  // nobody remains to bring the hero back.
  general::effectifs_map[0] = 2;  // two allies alive: no strength left
  hero->reapparaitrehero();
  EXPECT_EQ(Mapping::centre_scrolling, proche);
  EXPECT_EQ(general::hero, static_cast<int>(proche->element_actuel));
  EXPECT_EQ(proche->classe, 4);
  EXPECT_EQ(proche->comportement_actuel, COMPORTEMENT_HERO);
  // Cleared so that the old hero stays dead once the player controls another soldier.
  EXPECT_FALSE(hero->reapparaitre);
  EXPECT_EQ(Tramer::Hero, hero);  // still watched by the HUD
  EXPECT_EQ(loin->classe, 0);
}

TEST_F(TramerDegats, RegenerationAndAuraEnergy) {
  Tramer* e = kit.soldat("Ennemi", 300);
  e->stats.pv_restants = 50;
  e->aura = 10;
  e->InitialiserTimers();
  attendre(1001);
  e->Regenerer();
  EXPECT_EQ(e->stats.pv_restants, 60);
  EXPECT_EQ(e->aura, 11);
  e->aura_activee = true;
  // P_aura points at the boosted field and before_aura holds its normal value; when the energy
  // runs out, the speed goes from 40 back to 20 through this pointer.
  e->P_aura = &e->vitesse;
  e->before_aura = 20;
  e->vitesse = 40;
  e->aura = 2;
  attendre(1001);
  e->Regenerer();
  EXPECT_EQ(e->aura, 0);
  EXPECT_FALSE(e->aura_activee);
  EXPECT_EQ(e->vitesse, 20);
}

// Ten points a second never lift life past its maximum; one aura point a second stops at 100.
TEST_F(TramerDegats, RegenerationStopsAtTheMaximumAndAuraAtAHundred) {
  struct Cas {
    long pv, pv_max;
    long aura;
  } cas[] = {{95, 100, 99}, {100, 100, 100}, {91, 100, 98}, {140, 150, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.pv);
    Tramer* e = kit.soldat("Ennemi", 300);
    e->stats.pv_max = c.pv_max;
    e->stats.pv_restants = c.pv;
    e->aura = c.aura;
    e->InitialiserTimers();
    long pv = c.pv, aura = c.aura;
    for (int s = 0; s < 5; ++s) {
      attendre(1001);
      e->Regenerer();
      pv = std::min(pv + 10, c.pv_max);
      // The L suffix matters: std::min needs both arguments of one type, and aura + 1 is a long.
      aura = std::min(aura + 1, 100L);
      EXPECT_EQ(e->stats.pv_restants, pv) << "second " << s;
      EXPECT_EQ(e->aura, aura) << "second " << s;
    }
    e->vivant = false;
  }
}

}  // namespace
