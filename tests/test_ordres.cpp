// Squad orders: the order names, the squad and vehicle lists, picking in the world, and the order
// screen driven by scripted clicks through the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Headers.h"
#include "Missions.h"
#include "Ordres.h"
#include "Reglages.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "cc.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"
#include "support/WidgetKit.h"

namespace {

using testsupport::LevelSandbox;
using testsupport::SoldierKit;
using testsupport::writePNG;

constexpr int B = 40, L = 214, SW = 100, SH = 30;

struct Ordres : ::testing::Test {
  LevelSandbox niveau;
  SoldierKit kit;
  testsupport::WidgetScreen ecran;
  Tramer* hero = nullptr;

  Ordres() {
    Touches.effacer();
    Souris.effacer();
    writePNG("Menus/Ordres/banniere.png", 960, B, 20, 20, 60);
    writePNG("Menus/Ordres/liste.png", L, 480, 40, 40, 40);
    writePNG("Menus/Ordres/squads.png", SW, SH, 0, 120, 0);
    writePNG("Menus/Ordres/vehicules.png", SW, SH, 120, 0, 0);
    writePNG("Menus/Ordres/barre.png", 300, 30, 60, 60, 60);
    // The same size as in the vehicle tests: the image cache lives for the whole run.
    writePNG("Vehicules/Terrestres/rider/normal.png", 240, 120, 40, 120, 40);
    SoldierKit::ecrire("ami", SoldierKit::perso(0));
    SoldierKit::ecrire("ennemi", SoldierKit::perso(1));
    hero = kit.hero(300);
  }
  ~Ordres() override {
    Touches.effacer();
    Souris.effacer();
    Vehicule::ReinitialiserVehicules();
  }
  static void vider_escouades() {
    for (int c = 0; c < 2; ++c) {
      Tramer::nb_escouade[c] = 0;
      for (int e = 0; e < Tramer::NB_ESCOUADES; ++e) {
        Tramer::effectif_escouades[c][e] = 0;
        for (int m = 0; m < Tramer::TAILLE_ESCOUADE; ++m) Tramer::Escouade[c][e][m] = nullptr;
      }
    }
  }
  // Soldiers join squads by themselves when made: the tests lay the squads out anew.
  void escouades_neuves() {
    vider_escouades();
    mettre(0, 0, hero);
  }
  // Puts t in squad e of side c.
  static void mettre(int c, int e, Tramer* t) {
    Tramer::Escouade[c][e][Tramer::effectif_escouades[c][e]++] = t;
    t->escouade_en_cours = e;
    if (Tramer::nb_escouade[c] < e) Tramer::nb_escouade[c] = e;
  }
  static int h() { return testsupport::testFont() ? TTF_FontHeight(testsupport::testFont()) : 0; }
};

TEST_F(Ordres, OrderNamesBySideAndKind) {
  Allouer_Ordres();
  struct Cas {
    int camp, kind;
    const char* nom;
  } cas[] = {{0, 1, "Suivre Perso"},        {1, 1, "Detruire Escouade"},  {2, 1, "Non Ordonnable"},
             {0, 7, "Proteger Objet"},      {1, 7, "Detruire Objet"},     {2, 7, "Detruire Objet"},
             {0, 8, "Aller vers Vehicule"}, {1, 8, "Detruire Vehicule"},  {2, 8, "Aller vers Vehicule"},
             {0, 9, "Prot\xE9ger Le CC"},   {1, 9, "Conqu\xE9rir le CC"}, {2, 9, "Conqu\xE9rir le CC"},
             {0, 0, "Non Ordonnable"},      {1, 19, "Non Ordonnable"}};
  for (const Cas& c : cas) EXPECT_STREQ(Noms_Ordres[c.camp][c.kind], c.nom) << c.camp << "," << c.kind;
}

TEST_F(Ordres, SquadsListedNearestFirstAndEmptySquadsLeftOut) {
  Tramer* a300 = kit.soldat("ami", 600);
  Tramer* a100 = kit.soldat("ami", 400);
  escouades_neuves();
  mettre(0, 1, a300);
  mettre(0, 2, a100);
  Tramer::nb_escouade[0] = 3;  // squad 3 is empty
  int n = 0;
  Tramer** l = Relever_Escouades(0, &n);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(l[0], hero);
  EXPECT_EQ(l[1], a100);
  EXPECT_EQ(l[2], a300);
  // An enemy side without any squad member lists nothing (no stale or null leader).
  l = Relever_Escouades(1, &n);
  EXPECT_EQ(n, 0);
}

TEST_F(Ordres, VehiclesOfTheSideOnlyAndNullWhenNone) {
  int n = -1;
  EXPECT_EQ(Relever_Vehicules(0, &n), nullptr);
  EXPECT_EQ(n, 0);
  Vehicule* loin = Vehicule::Creer(8, "Vehicules/Terrestres/rider/", {1500, 300, 0, 0});
  Vehicule* pres = Vehicule::Creer(8, "Vehicules/Terrestres/rider/", {500, 300, 0, 0});
  Vehicule* neutre = Vehicule::Creer(8, "Vehicules/Terrestres/rider/", {400, 300, 0, 0});
  loin->camp = pres->camp = 0;
  (void)neutre;
  Mapping** l = Relever_Vehicules(0, &n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(l[0], pres);
  EXPECT_EQ(l[1], loin);
}

TEST_F(Ordres, PickingTakesTheFirstOrderableObjectStrictlyUnderThePoint) {
  general::Scrolling = {100, 50, 0, 0};
  auto* decor = niveau.ajouter(600, 300, 100, 100, 0x303030);
  auto* centre = niveau.ajouter(600, 300, 100, 100, 0x00ff00);
  centre->type_objet = OBJET_CC;
  (void)decor;
  EXPECT_EQ(ColliOrdre({550, 300, 0, 0}), centre);   // world (650, 350)
  EXPECT_EQ(ColliOrdre({500, 300, 0, 0}), nullptr);  // on the left edge: not inside
  EXPECT_EQ(ColliOrdre({5, 5, 0, 0}), nullptr);
}

// The player opens the order screen, picks the second squad in the list and clicks a command
// centre: every member of that squad gets it as objective; then in vehicles mode the only
// vehicle gets a neutral vehicle as objective. Closing the window closes only the screen.
TEST_F(Ordres, ScriptedOrderScreenSetsTheObjectiveOnEveryMember) {
  ASSERT_GT(h(), 0);
  platform::useManualClock(true);
  Tramer* m1 = kit.soldat("ami", 1300);
  Tramer* m2 = kit.soldat("ami", 1400);
  Tramer* autre = kit.soldat("ami", 2500);
  escouades_neuves();
  mettre(0, 1, m1);
  mettre(0, 1, m2);
  mettre(0, 2, autre);
  cc* centre = new cc(1, {1600, 300, 0, 0});
  Vehicule* v = Vehicule::Creer(8, "Vehicules/Terrestres/rider/", {600, 409, 0, 0});
  Vehicule* libre = Vehicule::Creer(8, "Vehicules/Terrestres/rider/", {900, 409, 0, 0});
  v->camp = 0;
  niveau.passes(2);
  ASSERT_EQ(v->position.y, 409);

  long f = platform::frameCount();
  // Row 1 of the squad list: squad 1 (1000 px away) before squad 2 (2200 px).
  platform::scheduleMouseButton(f + 4, 1, true, 60, 64 + h() + h() / 2);
  platform::scheduleMouseButton(f + 5, 1, false, 60, 64 + h() + h() / 2);
  // The camera now shows the leader's bottom at the screen's bottom: the centre is in view.
  const int sx = m1->position.x + m1->TramePrincipale.w / 2 - 480;
  const int sy = m1->position.y + m1->TramePrincipale.h - 544;
  const int cx = centre->position.x + 50 - sx, cy = centre->position.y + 50 - sy;
  ASSERT_TRUE(cx > 214 && cx < 960 && cy > 0 && cy < 544) << cx << "," << cy;
  platform::scheduleMouseButton(f + 7, 1, true, cx, cy);
  platform::scheduleMouseButton(f + 8, 1, false, cx, cy);
  // Vehicles mode (the right half of the switch in squads mode): the camera centres on the
  // only allied vehicle; then a click on the neutral vehicle in the world.
  platform::scheduleMouseButton(f + 10, 1, true, L + SW / 2 + 20, B + SH / 2);
  platform::scheduleMouseButton(f + 11, 1, false, L + SW / 2 + 20, B + SH / 2);
  const int vsx = v->position.x + 120 - 480, vsy = v->position.y + 60 - 272;
  const int lx = libre->position.x + 120 - vsx, ly = libre->position.y + 60 - vsy;
  platform::scheduleMouseButton(f + 13, 1, true, lx, ly);
  platform::scheduleMouseButton(f + 14, 1, false, lx, ly);
  // Closing the window closes only the order screen.
  platform::scheduleQuit(f + 16);
  bool pause_pendant = false;
  platform::setFrameHook([&](long fr) {
    if (fr == f + 15) {
      pause_pendant = general::pause;
      niveau.capture("ordres.png");
    }
  });
  selectionner_cibleur();
  platform::setFrameHook(nullptr);
  EXPECT_TRUE(pause_pendant);

  EXPECT_EQ(m1->get_objectif(), centre);
  EXPECT_EQ(m2->get_objectif(), centre);
  EXPECT_EQ(autre->get_objectif(), nullptr);
  EXPECT_EQ(hero->get_objectif(), nullptr);
  EXPECT_EQ(v->get_objectif(), libre);
  EXPECT_EQ(libre->get_objectif(), nullptr);
  EXPECT_FALSE(general::pause);
  EXPECT_TRUE(general::continuer);
  delete centre;
}

// Through the frame loop: the order key opens the screen, a click on an enemy soldier orders the
// heroes' squad (row 0) to destroy it, the order key closes the screen and the level goes on.
TEST_F(Ordres, OrderKeyOfTheFrameLoopOpensAndClosesTheScreen) {
  platform::useManualClock(true);
  Tramer* compagnon = kit.soldat("ami", 200);
  Tramer* ennemi = kit.soldat("ennemi", 700);
  escouades_neuves();
  mettre(0, 0, compagnon);
  niveau.passes(2);
  const long f = platform::frameCount();
  platform::scheduleKeyTap(f + 1, controles::C_ORDRE);
  const SDL_Rect cam = general::Scrolling;  // the squads mode does not move the camera
  const int ex = ennemi->position.x + 75 - cam.x, ey = ennemi->position.y + 75 - cam.y;
  platform::scheduleMouseButton(f + 3, 1, true, ex, ey);
  platform::scheduleMouseButton(f + 4, 1, false, ex, ey);
  platform::scheduleKeyTap(f + 6, controles::C_ORDRE);
  EXPECT_EQ(niveau.passes(20), 20);
  EXPECT_EQ(hero->get_objectif(), ennemi);
  EXPECT_EQ(compagnon->get_objectif(), ennemi);
  EXPECT_FALSE(general::pause);
  EXPECT_TRUE(general::continuer);
}

TEST_F(Ordres, FrameLoopHooksAreRegistered) {
  EXPECT_EQ(boucle_crochets::selectionner_cibleur, &selectionner_cibleur);
  EXPECT_EQ(boucle_crochets::selectionner_cibleur2, &selectionner_cibleur2);
}

}  // namespace

namespace {
std::vector<std::string> g_textes_ordres;
void noter_texte(const char* t) { g_textes_ordres.push_back(t); }
bool ecrit_ordres(const std::string& piece) {
  for (const std::string& t : g_textes_ordres)
    if (t.find(piece) != std::string::npos) return true;
  return false;
}
}  // namespace

// The screen's title, its tabs, the squads and the order shown read in the language of the
// settings; the squad's name (Zel, given by the game's table of names) stays as it is.
TEST_F(Ordres, TheScreenSpeaksTheLanguageOfTheSettings) {
  platform::useManualClock(true);
  Tramer* ennemi = kit.soldat("ennemi", 900);
  escouades_neuves();
  hero->set_objectif(ennemi);
  struct Cas {
    int langue;
    std::vector<const char*> oui, non;
  };
  const Cas cas[] = {
      {reglages::LANGUE_ANGLAIS,
       {"Orders", "Squads", "Vehicles", "Squad Zel", "Destroy the Squad"},
       {"Ordres", "Escouade", "V\xE9hicules", "Detruire"}},
      {reglages::LANGUE_FRANCAIS,
       {"Ordres", "Escouades", "V\xE9hicules", "Escouade Zel", "Detruire Escouade"},
       {"Orders", "Squad", "Vehicles", "Destroy"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.langue);
    reglages::actuels().langue = c.langue;
    g_textes_ordres.clear();
    EcouterTextes(&noter_texte);
    platform::scheduleQuit(platform::frameCount() + 3);
    selectionner_cibleur();
    EcouterTextes(nullptr);
    for (const char* t : c.oui) EXPECT_TRUE(ecrit_ordres(t)) << t;
    for (const char* t : c.non) EXPECT_FALSE(ecrit_ordres(t)) << t;
  }
  reglages::RemettreAZero();
  EXPECT_TRUE(general::continuer);
}
