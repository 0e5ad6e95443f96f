// Vehicles in the level sandbox: the kinds, boarding and leaving, player and AI driving, firing
// modes, damage and destruction, respawn, falling and the table bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Armes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "OuvrirImage.h"
#include "Tramer.h"
#include "TramerIA.h"
#include "Vehicules.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"

namespace {

using testsupport::LevelSandbox;
using testsupport::SoldierKit;
using testsupport::writePNG;

constexpr int RW = 240, RH = 120;  // the rider's picture
const char* const RIDER = "Vehicules/Terrestres/rider/";
const char* const TOURELLE = "Vehicules/Terrestres/tourelles/";
const char* const HELI = "Vehicules/Aeriens/helicopter/";
const char* const SKY = "Vehicules/Polyvalents/skyhunter/";

void frame(LevelSandbox& n) {
  n.passe_seule();
  platform::advanceClock(10);
}

int nb_tirs() {
  int n = 0;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (dynamic_cast<TirV*>(o) || dynamic_cast<Tir*>(o)) ++n;
  }
  return n;
}

TirV* dernier_tirv() {
  TirV* t = nullptr;
  for (long i = 0; i < Mapping::dernier_objet; ++i)
    if (TirV* v = dynamic_cast<TirV*>(Mapping::Objets[i])) t = v;
  return t;
}

struct Vehicules : ::testing::Test {
  LevelSandbox niveau;
  SoldierKit kit;
  Tramer* hero = nullptr;

  Vehicules() {
    Touches.effacer();
    Souris.effacer();
    general::infiltration = 0;
    general::hero = -1;  // no player until a test makes the hero
    writePNG(std::string(RIDER) + "normal.png", RW, RH, 40, 120, 40);
    writePNG(std::string(RIDER) + "die.png", RW, RH, 30, 30, 30);
    writePNG(std::string(RIDER) + "Tourelle.png", 60, 12, 200, 200, 0);
    for (const char* r : {"roues-1.png", "roues-2.png", "roues-stop.png"})
      writePNG(std::string(RIDER) + r, RW, 20, 10, 10, 10);
    writePNG(std::string(TOURELLE) + "normal.png", 100, 80, 90, 90, 90);
    writePNG(std::string(HELI) + "normal.png", 500, 200, 90, 90, 200);
    writePNG(std::string(SKY) + "normal.png", 300, 150, 160, 60, 60);
    writePNG("Vehicules/tourelle.png", 50, 10, 200, 0, 0);
    writePNG("viseur.png", 10, 10, 255, 0, 0);
    writePNG("HUD/barre.png", 66, 8, 0, 0, 0);
    writePNG("HUD/VieAlliee.png", 6, 4, 0, 200, 0);
    writePNG("HUD/VieEnnemie.png", 6, 4, 200, 0, 0);
    SoldierKit::ecrire("ami", SoldierKit::perso(0));
    SoldierKit::ecrire("ennemi", SoldierKit::perso(1));
  }
  ~Vehicules() override {
    Touches.effacer();
    Souris.effacer();
    general::infiltration = 0;
    Vehicule::ReinitialiserVehicules();
  }
  Vehicule* vehicule(int categorie, const char* nom, int x, int y) {
    Vehicule* v = Vehicule::Creer(categorie, nom,
                                  SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0});
    if (v) v->Invincibilite.duree_de_depart = platform::ticks() - 5000;  // past the protection
    return v;
  }
  static int sol(const Vehicule* v) { return 544 - v->TramePrincipale.h - 15; }
};

TEST_F(Vehicules, KindsTakeTheirValuesAndUnknownFoldersGetASafeNeutralDefault) {
  struct Cas {
    int categorie;
    const char* nom;
    int vie, vitesse, places, w, h, mode0, mode1;
    bool image;
  } cas[] = {
      {8, RIDER, 250, 50, 4, RW, RH, 1, 0, true},
      {8, TOURELLE, 250, 80, 4, 100, 80, 0, 3, true},
      {9, HELI, 250, 40, 8, 500, 200, 0, 3, true},
      {11, SKY, 120, 110, 2, 300, 150, 1, 2, true},
      // Known kinds without pictures: base frame, no body.
      {9, "Vehicules/Aeriens/transport/", 1, 38, 3, 100, 100, 1, 0, false},
      // Not a kind of the table (the empty entry of a final line feed, a stray folder).
      {8, "Vehicules/Terrestres/", 1, 40, 0, 100, 100, 3, 3, false},
      {11, "Vehicules/Polyvalents/inconnu/", 1, 40, 0, 100, 100, 3, 3, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Vehicule* v = vehicule(c.categorie, c.nom, 100, 100);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->vie, c.vie);
    EXPECT_EQ(v->vie_max, c.vie);
    EXPECT_EQ(v->vitesse, c.vitesse);
    EXPECT_EQ(v->nb_passager_possible, c.places);
    EXPECT_EQ(v->TramePrincipale.w, c.w);
    EXPECT_EQ(v->TramePrincipale.h, c.h);
    EXPECT_EQ(v->UtilisationArmes[0], c.mode0);
    EXPECT_EQ(v->UtilisationArmes[1], c.mode1);
    EXPECT_EQ(v->Image != nullptr, c.image);
    EXPECT_EQ(v->camp, 2);
    EXPECT_EQ(v->type_objet, OBJET_VEHICULE);
    EXPECT_EQ(Vehicule::Vehicules[v->get_id()], v);
  }
  // Drawing every one of them, pictures or not, is safe.
  for (int i = 0; i < 3; ++i) frame(niveau);
}

TEST_F(Vehicules, BoardingTakesTheSideRefusesOtherSidesAndCountsSeats) {
  Vehicule* v = vehicule(8, RIDER, 400, 0);
  Tramer* e[5];
  for (int i = 0; i < 5; ++i) e[i] = kit.soldat("ennemi", 400);
  Tramer* a = kit.soldat("ami", 400);
  v->interragir(e[0]);
  EXPECT_EQ(v->camp, 1);
  EXPECT_FALSE(e[0]->affichage);
  v->interragir(a);  // an ally cannot board an enemy vehicle
  EXPECT_EQ(v->nb_passager, 1);
  EXPECT_TRUE(a->affichage);
  for (int i = 1; i < 5; ++i) v->interragir(e[i]);
  EXPECT_EQ(v->nb_passager, 4);  // the fifth is refused by the four seats
  EXPECT_TRUE(e[4]->affichage);
  EXPECT_EQ(v->passagers[3], e[3]);
  // A passenger who leaves is shown again at the vehicle's place; the list closes up.
  v->position.x = 800;
  v->RetirerPassager(1);
  EXPECT_EQ(v->nb_passager, 3);
  EXPECT_TRUE(e[1]->affichage);
  EXPECT_EQ(e[1]->position.x, 800);
  EXPECT_EQ(v->passagers[1], e[2]);
  EXPECT_EQ(v->passagers[3], nullptr);
}

TEST_F(Vehicules, HeroBoardsWithTheKeyDrivesAtTwiceTheSpeedAndLeaves) {
  hero = kit.hero(300);
  Vehicule* v = vehicule(8, RIDER, 300, 0);
  for (int i = 0; i < 40; ++i) frame(niveau);  // the vehicle settles on the ground line
  ASSERT_EQ(v->position.y, sol(v));
  platform::advanceClock(600);
  Touches[controles::C_INTERRAGIR] = true;
  frame(niveau);
  Touches[controles::C_INTERRAGIR] = false;
  ASSERT_EQ(v->nb_passager, 1);
  EXPECT_EQ(v->camp, 0);
  EXPECT_FALSE(hero->affichage);
  EXPECT_EQ(Mapping::centre_scrolling, v);
  // Right held: the player's ground vehicle moves twice its speed in one frame.
  const int x0 = v->position.x;
  Touches[controles::C_DROITE] = true;
  frame(niveau);
  Touches[controles::C_DROITE] = false;
  EXPECT_EQ(v->position.x, x0 + 2 * 50);
  EXPECT_EQ(v->direction, 0);
  frame(niveau);
  EXPECT_EQ(hero->position.x, v->position.x);  // the crew rides along
  // Blocked ahead: only the second move is made.
  auto* mur = niveau.ajouter(v->position.x + RW + 10, 0, 40, 544, 0x808080);
  mur->physique = true;
  mur->type_objet = OBJET_OBSTACLE;
  const int x1 = v->position.x;
  Touches[controles::C_DROITE] = true;
  frame(niveau);
  Touches[controles::C_DROITE] = false;
  EXPECT_EQ(v->position.x, x1 + 50);
  // Leaving: the interaction key, 500 ms after boarding.
  platform::advanceClock(600);
  Touches[controles::C_INTERRAGIR] = true;
  frame(niveau);
  Touches[controles::C_INTERRAGIR] = false;
  EXPECT_EQ(v->nb_passager, 0);
  EXPECT_TRUE(hero->affichage);
  EXPECT_EQ(Mapping::centre_scrolling, hero);
}

TEST_F(Vehicules, DestructionKillsTheCrewAndEvenAnAIVehicleIsSafeToDestroy) {
  hero = kit.hero(100);
  Vehicule* v = vehicule(8, RIDER, 600, 0);
  Tramer* e1 = kit.soldat("ennemi", 600);
  Tramer* e2 = kit.soldat("ennemi", 600);
  v->interragir(e1);
  v->interragir(e2);
  // A hit within 2 s of the last counted one does not count and lets the bullet fly on.
  v->Invincibilite.remise_a_zero();
  TirV balle;
  balle.vivant = false;
  EXPECT_FALSE(v->recevoirdegats(100, &balle, 0, 0, 0));
  EXPECT_EQ(v->vie, 250);
  EXPECT_TRUE(balle.vivant);
  platform::advanceClock(2100);
  EXPECT_FALSE(v->recevoirdegats(100, &balle, 0, 0, 0));
  EXPECT_EQ(v->vie, 150);
  platform::advanceClock(2100);
  EXPECT_TRUE(v->recevoirdegats(200, &balle, 0, 0, 0));
  EXPECT_FALSE(v->vivant);
  EXPECT_FALSE(v->physique);
  EXPECT_EQ(v->nb_passager, 0);
  for (Tramer* t : {e1, e2}) {
    EXPECT_LE(t->stats.pv_restants, 0);
    EXPECT_TRUE(t->affichage);
  }
  // The player was not aboard: the camera stays on the hero.
  EXPECT_EQ(Mapping::centre_scrolling, hero);
  for (int i = 0; i < 3; ++i) frame(niveau);
}

TEST_F(Vehicules, PlayerAboardADestroyedVehicleGetsTheCameraBack) {
  hero = kit.hero(100);
  Vehicule* v = vehicule(8, RIDER, 100, 0);
  v->interragir(hero);
  ASSERT_EQ(Mapping::centre_scrolling, v);
  v->recevoirdegats(1000, hero, 0, 0, 0);
  EXPECT_EQ(Mapping::centre_scrolling, hero);
  EXPECT_TRUE(hero->affichage);
  EXPECT_LE(hero->stats.pv_restants, 0);
}

TEST_F(Vehicules, ComesBackNeutralTwentySecondsAfterDestructionButNotOnInfiltrationLevels) {
  for (char infiltration : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(infiltration));
    general::infiltration = infiltration;
    Vehicule* v = vehicule(8, RIDER, 500, 0);
    Tramer* e = kit.soldat("ennemi", 500);
    v->interragir(e);
    v->position.x = 900;
    v->recevoirdegats(1000, e, 0, 0, 0);
    ASSERT_FALSE(v->vivant);
    platform::advanceClock(19900);
    frame(niveau);
    EXPECT_FALSE(v->vivant);
    platform::advanceClock(200);
    frame(niveau);
    EXPECT_EQ(v->vivant, !infiltration);
    if (!infiltration) {
      EXPECT_EQ(v->camp, 2);
      EXPECT_EQ(v->vie, 250);
      EXPECT_EQ(v->position.x, 500);
      EXPECT_TRUE(v->physique);
    }
    Vehicule::ReinitialiserVehicules();
  }
}

TEST_F(Vehicules, UnmannedVehiclesFallSixteenPixelsAFrameAndSettleOnTheGroundLine) {
  Vehicule* v = vehicule(8, RIDER, 100, 0);
  Vehicule* t = vehicule(8, TOURELLE, 600, 0);  // a fixed turret never falls
  frame(niveau);
  EXPECT_EQ(v->position.y, 16);
  for (int i = 0; i < 60; ++i) frame(niveau);
  EXPECT_EQ(v->position.y, sol(v));
  EXPECT_EQ(t->position.y, 0);
  // Underwater it keeps sinking.
  general::sous_marin = true;
  frame(niveau);
  EXPECT_EQ(v->position.y, sol(v) + 16);
  general::sous_marin = false;
}

TEST_F(Vehicules, FixedTurretTurnsEveryFourSeconds) {
  Vehicule* t = vehicule(8, TOURELLE, 600, 0);
  t->interragir(kit.soldat("ennemi", 600));
  ASSERT_EQ(t->camp, 1);
  t->Ronde.remise_a_zero();
  const short d0 = t->direction;
  platform::advanceClock(3900);
  frame(niveau);
  EXPECT_EQ(t->direction, d0);
  platform::advanceClock(200);
  frame(niveau);
  EXPECT_NE(t->direction, d0);
  const int x0 = t->position.x;
  platform::advanceClock(4100);
  frame(niveau);
  EXPECT_EQ(t->direction, d0);
  EXPECT_EQ(t->position.x, x0);  // it never drives
}

TEST_F(Vehicules, AIVehicleApproachesAndFiresAtTheNearestEnemy) {
  Tramer* loin = kit.soldat("ami", 2500);
  Tramer* proche = kit.soldat("ami", 1400);
  (void)loin;
  Vehicule* v = vehicule(8, RIDER, 0, 0);
  v->interragir(kit.soldat("ennemi", 0));
  const int total = v->ArmesVehic[0]->charge_actuelle + v->ArmesVehic[0]->nb_munition;
  for (int i = 0; i < 30; ++i) frame(niveau);
  ASSERT_EQ(v->camp, 1);
  EXPECT_EQ(v->direction, 0);
  EXPECT_GT(v->position.x, 0);
  // It stops within half a screen width and fires its first weapon (horizontal) at it.
  for (int i = 0; i < 60; ++i) frame(niveau);
  EXPECT_LE(std::abs(v->calcul_distance_x(proche)), 480 + 50);
  EXPECT_GT(std::abs(v->calcul_distance_x(proche)), 200);
  const int x = v->position.x;
  frame(niveau);
  EXPECT_EQ(v->position.x, x);
  Armes* a = v->ArmesVehic[0];
  ASSERT_NE(a, nullptr);
  EXPECT_LT(a->charge_actuelle + a->nb_munition, total);  // its horizontal gun fired
}

TEST_F(Vehicules, ConvoyWaitsBehindAVehicleOfItsSideAhead) {
  kit.soldat("ami", 3000);
  Vehicule* tete = vehicule(8, RIDER, 400, 0);
  Vehicule* suite = vehicule(8, RIDER, 250, 0);
  tete->interragir(kit.soldat("ennemi", 400));
  suite->interragir(kit.soldat("ennemi", 250));
  tete->position.x = 400;
  suite->position.x = 250;
  frame(niveau);
  EXPECT_EQ(tete->position.x, 450);
  EXPECT_EQ(suite->position.x, 250);  // within 200 px behind the leader: waits
}

// A wreck never comes back on an infiltration map: the one behind it drives on past it.
TEST_F(Vehicules, ConvoyDrivesOnPastAWreckOfItsSide) {
  general::infiltration = 1;
  kit.soldat("ami", 3000);
  Vehicule* epave = vehicule(8, RIDER, 400, 0);
  Vehicule* suite = vehicule(8, RIDER, 250, 0);
  Tramer* equipage = kit.soldat("ennemi", 400);
  epave->interragir(equipage);
  suite->interragir(kit.soldat("ennemi", 250));
  suite->statut = 3;  // searching: it goes for the nearest enemy anywhere
  epave->recevoirdegats(1000, equipage, 0, 0, 0);
  ASSERT_FALSE(epave->vivant);
  ASSERT_EQ(epave->camp, 1) << "a wreck keeps its side";
  epave->position.x = 400;
  suite->position.x = 250;
  frame(niveau);
  EXPECT_EQ(suite->position.x, 300);
}

TEST_F(Vehicules, FiringModesAimedHorizontalDownAndNever) {
  Vehicule* v = vehicule(11, "Vehicules/Polyvalents/zeus/", 200, 100);  // modes 0, 1
  Vehicule* s = vehicule(11, SKY, 1200, 100);                           // modes 1, 2
  v->camp = s->camp = 1;
  v->direction = 0;
  // Mode 0: aimed at the aim point (straight up here) with unlimited ammunition, then recoil.
  v->cible = {static_cast<Sint16>(200 + 113), -400, 0, 0};
  Armes* a = v->ArmesVehic[0];
  ASSERT_NE(a, nullptr);
  a->TimerExpire();
  const int total = a->charge_actuelle + a->nb_munition;
  v->tirer[0] = true;
  v->Tirs();
  TirV* t = dernier_tirv();
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->Angle, 90.0, 1.0);
  EXPECT_EQ(a->charge_actuelle + a->nb_munition, total);
  const int recul = std::abs(v->cible.x - (200 + 113));
  EXPECT_EQ(recul, static_cast<int>(std::lround(a->get_force() * 0.7)));
  // Mode 2: straight down from the magazine.
  Armes* b = s->ArmesVehic[1];
  ASSERT_NE(b, nullptr);
  b->TimerExpire();
  s->tirer[1] = true;
  s->Tirs();
  t = dernier_tirv();
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->Angle, 270.0, 0.01);
  EXPECT_EQ(t->position.x, 1200 + 131);
  // Mode 3 never fires.
  Vehicule* h = vehicule(9, HELI, 2000, 100);
  h->camp = 1;
  const int n = nb_tirs();
  h->tirer[1] = true;
  h->Tirs();
  EXPECT_EQ(nb_tirs(), n);
}

TEST_F(Vehicules, MapLoaderFactoryStopsAtAThousandVehicles) {
  ASSERT_NE(carte_crochets::creer_vehicule, nullptr);
  for (int i = 0; i < Vehicule::CAPACITE; ++i)
    ASSERT_NE(carte_crochets::creer_vehicule(8, const_cast<char*>("Vehicules/x/"), SDL_Rect{0, 0, 0, 0}),
              nullptr);
  const long objets = Mapping::dernier_objet;
  EXPECT_EQ(carte_crochets::creer_vehicule(8, const_cast<char*>("Vehicules/x/"), SDL_Rect{0, 0, 0, 0}),
            nullptr);
  EXPECT_EQ(Vehicule::nb_vehicule, Vehicule::CAPACITE);
  EXPECT_EQ(Mapping::dernier_objet, objets);
  EXPECT_EQ(carte_crochets::creer_vehicule(3, const_cast<char*>(RIDER), SDL_Rect{0, 0, 0, 0}), nullptr);
}

TEST_F(Vehicules, DeletedSoldierLeavesPassengerListsAndObjectives) {
  Vehicule* v = vehicule(8, RIDER, 100, 0);
  Tramer* clone = new Tramer(kit.soldat("ennemi", 100));
  Tramer* reste = kit.soldat("ennemi", 100);
  v->interragir(clone);
  v->interragir(reste);
  v->set_objectif(clone);
  ASSERT_EQ(v->nb_passager, 2);
  delete clone;
  EXPECT_EQ(v->nb_passager, 1);
  EXPECT_EQ(v->passagers[0], reste);
  EXPECT_EQ(v->get_objectif(), nullptr);
}

TEST_F(Vehicules, InitialBoardingPutsOverlappingSoldiersAboard) {
  Vehicule* v = vehicule(8, RIDER, 500, SoldierKit::SOL);
  Tramer* dessus = kit.soldat("ennemi", 550);
  Tramer* loin = kit.soldat("ennemi", 1500);
  EmbarquementInitial();
  EXPECT_EQ(v->nb_passager, 1);
  EXPECT_EQ(v->passagers[0], dessus);
  EXPECT_TRUE(loin->affichage);
}

// The hero walks to the tank, boards it, destroys an enemy vehicle with its turret and leaves,
// all by scripted input through the real frame loop.
TEST_F(Vehicules, ScriptedTankFightThroughTheFrameLoop) {
  platform::useManualClock(true);
  hero = kit.hero(300);
  Vehicule* tank = vehicule(8, RIDER, 350, SoldierKit::SOL);
  Vehicule* ennemi = vehicule(8, RIDER, 750, SoldierKit::SOL);
  ennemi->interragir(kit.soldat("ennemi", 750));
  ennemi->vie = 1;
  ennemi->vitesse = 0;
  ASSERT_NE(ennemi->ArmesVehic[0], nullptr);
  ennemi->ArmesVehic[0]->set_force(0);  // the enemy's own fire does not decide the test
  platform::advanceClock(1000);
  long f = platform::frameCount();
  platform::scheduleKey(f + 2, controles::C_INTERRAGIR, true);
  platform::scheduleKey(f + 3, controles::C_INTERRAGIR, false);
  niveau.passes(5);
  ASSERT_EQ(tank->nb_passager, 1);
  ASSERT_EQ(Mapping::centre_scrolling, tank);
  // Aim the turret (the second weapon, right button) at the enemy vehicle and hold the button.
  const int ax = ennemi->position.x + RW / 2 - general::Scrolling.x;
  const int ay = ennemi->position.y + RH / 2 - general::Scrolling.y;
  ASSERT_TRUE(ax > 0 && ax < 960 && ay > 0 && ay < 544) << ax << "," << ay;
  f = platform::frameCount();
  platform::scheduleMouseMotion(f, ax, ay);
  platform::scheduleMouseButton(f + 1, 3, true, ax, ay);
  platform::scheduleMouseButton(f + 50, 3, false, ax, ay);
  niveau.passes(20);
  niveau.capture("tank.png");
  niveau.passes(40);
  EXPECT_FALSE(ennemi->vivant);
  EXPECT_TRUE(tank->vivant);
  f = platform::frameCount();
  platform::scheduleKey(f + 1, controles::C_INTERRAGIR, true);
  platform::scheduleKey(f + 2, controles::C_INTERRAGIR, false);
  niveau.passes(4);
  EXPECT_EQ(tank->nb_passager, 0);
  EXPECT_TRUE(hero->affichage);
  EXPECT_EQ(Mapping::centre_scrolling, hero);
}

}  // namespace

// ------------------------------------------------------------------ crews (soldiers of class 1)

namespace {
// Puts v so that its centre is dx pixels right of the soldier's centre, level with it.
void placer(Vehicule* v, Tramer* s, int dx) {
  const int cx = s->position.x + s->TramePrincipale.w / 2 + dx;
  v->position.x = static_cast<Sint16>(cx - v->TramePrincipale.w / 2);
  v->position.y = static_cast<Sint16>(s->position.y + s->TramePrincipale.h / 2 - v->TramePrincipale.h / 2);
}
}  // namespace

// A free vehicle is standing, neutral or of the soldier's side, has a seat left and lies within
// 10,000 px; the nearest such one is taken.
TEST_F(Vehicules, FreeVehicleSearchSkipsFullDeadForeignAndFarVehicles) {
  Tramer* moi = kit.soldat("ami", 100);
  struct Cas {
    const char* nom;
    int camp, dx, passagers;
    bool detruit, libre;
  } cas[] = {{"neutral", 2, 500, 0, false, true},        {"own side, three aboard", 0, 500, 3, false, true},
             {"other side", 1, 500, 0, false, false},    {"full", 0, 500, 4, false, false},
             {"wreck", 2, 500, 0, true, false},          {"just in reach", 2, 9999, 0, false, true},
             {"at 10,000 px", 2, 10000, 0, false, false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Vehicule* v = vehicule(8, RIDER, 0, 0);
    ASSERT_NE(v, nullptr);
    for (int i = 0; i < c.passagers; ++i) v->interragir(kit.soldat(c.camp == 1 ? "ennemi" : "ami", 0));
    v->camp = static_cast<short>(c.camp);
    placer(v, moi, c.dx);
    ASSERT_EQ(moi->calcul_distance(v), c.dx);
    if (c.detruit) {
      v->vivant = false;
      v->vie = 0;
    }
    EXPECT_EQ(ReleverVehiculeLibre(moi), c.libre ? v : nullptr);
    Vehicule::ReinitialiserVehicules();
  }
  Vehicule* loin = vehicule(8, RIDER, 0, 0);
  Vehicule* pres = vehicule(8, RIDER, 0, 0);
  placer(loin, moi, 800);
  placer(pres, moi, -600);
  EXPECT_EQ(ReleverVehiculeLibre(moi), pres);
}

// A crew soldier walks to the free vehicle and boards it through the vehicle's own boarding as
// soon as it is within 151 px horizontally, from either side.
TEST_F(Vehicules, ACrewSoldierWalksToAFreeVehicleAndBoardsWithin151Px) {
  kit.soldat("ennemi", 9000)->posseder_arme = false;  // a crew looks for a vehicle while there is a war
  for (int cote : {1, -1}) {
    SCOPED_TRACE(cote);
    Tramer* equipier = kit.soldat("ami", 2000);
    equipier->classe = 1;
    Vehicule* v = vehicule(8, RIDER, 0, 0);
    placer(v, equipier, cote * 400);
    int avant = 0;
    bool a_bord = false;
    for (int i = 0; i < 100 && !a_bord; ++i) {
      avant = std::abs(equipier->calcul_distance_x(v));
      frame(niveau);
      a_bord = v->nb_passager == 1;
    }
    ASSERT_TRUE(a_bord) << "never boarded";
    EXPECT_LT(avant, 151) << "boarded from farther than 151 px";
    EXPECT_GE(avant, 131) << "stopped short: a step is 20 px";
    EXPECT_EQ(v->passagers[0], equipier);
    EXPECT_FALSE(equipier->affichage);
    EXPECT_EQ(v->camp, 0) << "a neutral vehicle takes its crew's side";
    Vehicule::ReinitialiserVehicules();
    equipier->vivant = false;
  }
}

// With no free vehicle (none at all, or the only one full) a crew soldier fights like any other.
TEST_F(Vehicules, ACrewSoldierWithNoFreeVehicleAttacks) {
  for (bool vehicule_plein : {false, true}) {
    SCOPED_TRACE(vehicule_plein);
    Tramer* equipier = kit.soldat("ami", 300);
    equipier->classe = 1;
    equipier->direction = 1;
    Tramer* cible = kit.soldat("ennemi", 700);
    cible->posseder_arme = false;
    Vehicule* v = nullptr;
    if (vehicule_plein) {
      v = vehicule(8, RIDER, 0, 0);
      for (int i = 0; i < 4; ++i) v->interragir(kit.soldat("ami", 0));
      placer(v, equipier, -300);
    }
    Armes* arme = equipier->ArmePrincipale;
    ASSERT_NE(arme, nullptr);
    const int balles = arme->charge_actuelle;
    int plus_bas = balles;
    for (int i = 0; i < 100; ++i) {
      frame(niveau);
      plus_bas = std::min<int>(plus_bas, arme->charge_actuelle);
    }
    EXPECT_LT(plus_bas, balles) << "it fired at the enemy";
    EXPECT_TRUE(equipier->affichage) << "not aboard";
    if (v) {
      EXPECT_EQ(v->nb_passager, 4);
    }
    Vehicule::ReinitialiserVehicules();
    equipier->vivant = cible->vivant = false;
    equipier->affichage = cible->affichage = false;
  }
}

// A vehicle given an objective (not a soldier) far from its start keeps heading for it: it never
// turns back home on the way, even past 1,600 px from its start, and reaches it.
TEST_F(Vehicules, AnOrderedVehicleReachesAnObjectiveFarFromItsStart) {
  Vehicule* v = vehicule(8, RIDER, 200, 0);
  v->interragir(kit.soldat("ennemi", 200));
  auto* but = niveau.ajouter(4200, sol(v), 100, 100, 0x808080);
  but->type_objet = OBJET_CC;
  but->camp = 0;
  v->set_objectif(but);
  v->position.x = 200;
  v->position.y = static_cast<Sint16>(sol(v));
  bool demi_tour = false;
  for (int i = 0; i < 200 && std::abs(v->calcul_distance_x(but)) > 200; ++i) {
    frame(niveau);
    if (v->direction != 0) demi_tour = true;
  }
  EXPECT_FALSE(demi_tour) << "it turned back toward its start";
  EXPECT_LE(std::abs(v->calcul_distance_x(but)), 200) << "the objective was not reached";
  EXPECT_GT(v->calcul_distance(v->pos_depart), 1600);
}

// ------------------------------------------------------------------ drawing

namespace {
// The bounding box of the pixels of one colour on the screen (w = 0 when there is none).
SDL_Rect boite_de(LevelSandbox& n, Uint32 rgb) {
  int x0 = 10000, y0 = 10000, x1 = -1, y1 = -1;
  for (int y = 0; y < 544; ++y)
    for (int x = 0; x < 960; ++x)
      if (n.pixel(x, y) == rgb) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{static_cast<Sint16>(x0), static_cast<Sint16>(y0), static_cast<Uint16>(x1 - x0 + 1),
                  static_cast<Uint16>(y1 - y0 + 1)};
}
// The vehicle alone drawn where it stands, on a grey screen (no move, no other object).
void dessiner_seul(LevelSandbox& n, Vehicule* v) {
  SDL_FillRect(n.ecran(), nullptr, SDL_MapRGB(n.ecran()->format, 122, 122, 122));
  v->blit_only();
}
}  // namespace

// The life bar over a vehicle shows one cell per tenth of its life (a started tenth counts, a
// living vehicle shows at least one), in its side's colour.
TEST_F(Vehicules, LifeBarCellsFollowTheLifeLeft) {
  Vehicule* v = vehicule(8, RIDER, 0, 0);
  v->interragir(kit.soldat("ami", 0));
  ASSERT_EQ(v->camp, 0);
  v->position = {400, 200, 0, 0};
  const int vie_max = v->vie_max;
  ASSERT_GT(vie_max, 0);
  // Bar 66 x 8 centred over the body, 10 px above it; cells 6 x 4 from 3 px in.
  const int bx = 400 + RW / 2 - 33, by = 200 - 10 - 8;
  struct Cas {
    int vie, cellules;
  } cas[] = {{vie_max, 10}, {vie_max / 2, 5}, {vie_max / 2 + 1, 6}, {1, 1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.vie);
    v->vie = static_cast<short>(c.vie);
    dessiner_seul(niveau, v);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(niveau.pixel(bx + 3 + 6 * i + 3, by + 3), i < c.cellules ? 0x00C800u : 0u) << "cell " << i;
  }
}

// A turret is turned toward the aim point about its pivot: long across for an aim level with its
// muzzle, long upward for an aim straight above; moving the pivot moves the drawn turret.
TEST_F(Vehicules, TurretTurnsTowardTheAimAboutItsPivot) {
  Vehicule* v = vehicule(8, RIDER, 0, 0);
  v->interragir(kit.soldat("ennemi", 0));
  ASSERT_NE(v->Tourelle, nullptr);
  v->UtilisationArmes[0] = 0;  // its first weapon in the turret
  v->position = {300, 250, 0, 0};
  v->direction = 0;
  const int mx = 300 + v->placements[0].x, my = 250 + v->placements[0].y;
  const int tw = v->Tourelle->w, th = v->Tourelle->h;
  constexpr Uint32 JAUNE = 0xC8C800u;
  v->decalage_tourelle = {static_cast<Sint16>(tw / 2), static_cast<Sint16>(th / 2), 0,
                          0};  // pivot in the middle
  v->cible = {static_cast<Sint16>(mx + 300), static_cast<Sint16>(my), 0, 0};
  dessiner_seul(niveau, v);
  const SDL_Rect a_plat = boite_de(niveau, JAUNE);
  ASSERT_GT(a_plat.w, 0) << "no turret drawn";
  EXPECT_GT(a_plat.w, a_plat.h) << "level aim: lying across";
  v->cible = {static_cast<Sint16>(mx), static_cast<Sint16>(my - 300), 0, 0};
  dessiner_seul(niveau, v);
  const SDL_Rect debout = boite_de(niveau, JAUNE);
  EXPECT_GT(debout.h, debout.w) << "aim above: standing up";
  // The pivot 10 px left of the middle: the turret is drawn 10 px further along its barrel.
  v->decalage_tourelle.x = static_cast<Sint16>(tw / 2 - 10);
  v->cible = {static_cast<Sint16>(mx + 300), static_cast<Sint16>(my), 0, 0};
  dessiner_seul(niveau, v);
  SDL_Rect b = boite_de(niveau, JAUNE);
  EXPECT_NEAR(b.x - a_plat.x, 10, 1) << "level: 10 px to the right";
  EXPECT_NEAR(b.y - a_plat.y, 0, 1);
  v->cible = {static_cast<Sint16>(mx), static_cast<Sint16>(my - 300), 0, 0};
  dessiner_seul(niveau, v);
  b = boite_de(niveau, JAUNE);
  EXPECT_NEAR(b.y - debout.y, -10, 1) << "straight up: 10 px higher";
  EXPECT_NEAR(b.x - debout.x, 0, 1);
}

// The reticle is drawn centred on the mouse for the player's own vehicle only.
TEST_F(Vehicules, TheReticleShowsOnlyAboardThePlayersVehicle) {
  hero = kit.hero(100);
  Vehicule* ia = vehicule(8, RIDER, 0, 0);
  ia->interragir(kit.soldat("ami", 0));
  ia->position = {100, 100, 0, 0};
  ia->UtilisationArmes[0] = 0;
  ia->ArmesVehic[0]->viseur = AllouerImage("viseur.png", 0);
  ia->cible = {600, 300, 0, 0};
  dessiner_seul(niveau, ia);
  EXPECT_NE(niveau.pixel(600, 300), 0xFF0000u) << "an AI vehicle shows no reticle";
  Vehicule* v = vehicule(8, RIDER, 0, 0);
  v->interragir(hero);
  ASSERT_EQ(Mapping::centre_scrolling, v);
  v->UtilisationArmes[0] = 0;
  ASSERT_NE(v->ArmesVehic[0], nullptr);
  v->ArmesVehic[0]->viseur = AllouerImage("viseur.png", 0);  // the kit's arsenal has no reticle
  ASSERT_NE(v->ArmesVehic[0]->viseur, nullptr);
  v->cible = {500, 200, 0, 0};  // the mouse, on screen
  dessiner_seul(niveau, v);
  const SDL_Rect b = boite_de(niveau, 0xFF0000u);
  EXPECT_EQ(b.w, 10);
  EXPECT_EQ(b.h, 10);
  EXPECT_EQ(b.x, 495);
  EXPECT_EQ(b.y, 195);
}

// In an aircraft the player climbs with the key labelled "go down" (C_BAS) and dives with the one
// labelled "go up" (C_HAUT), as the game has them; both or neither hold the height.
TEST_F(Vehicules, AircraftVerticalKeys) {
  hero = kit.hero(300);
  Vehicule* v = vehicule(9, HELI, 300, 100);
  ASSERT_NE(v, nullptr);
  v->interragir(hero);
  ASSERT_EQ(Mapping::centre_scrolling, v);
  struct Cas {
    const char* nom;
    bool bas, haut;
    int signe;
  } cas[] = {{"C_BAS climbs", true, false, -1},
             {"C_HAUT dives", false, true, 1},
             {"both hold", true, true, 0},
             {"neither holds", false, false, 0}};
  int pas = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    v->position.y = 100;
    Touches[controles::C_BAS] = c.bas;
    Touches[controles::C_HAUT] = c.haut;
    frame(niveau);
    Touches.effacer();
    const int dy = v->position.y - 100;
    if (c.signe == 0) {
      EXPECT_EQ(dy, 0);
    } else {
      EXPECT_EQ(dy > 0 ? 1 : -1, c.signe) << dy;
      if (pas == 0) pas = std::abs(dy);
      EXPECT_EQ(std::abs(dy), pas) << "the same step both ways";
    }
  }
  EXPECT_GT(pas, 0);
}
