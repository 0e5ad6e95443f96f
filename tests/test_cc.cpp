// Command centres: capture start, interruption and completion, the holding side, the nearest-centre
// look-ups and the registry capacity; and a whole scrolling scene with props, water, a working lift
// and a centre captured in 4 s under the driven clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Ascenseur.h"
#include "Fonds.h"
#include "Headers.h"
#include "Ombre.h"
#include "cc.h"
#include "eau.h"
#include "platform/Clock.h"
#include "support/FauxSoldats.h"
#include "support/LevelSandbox.h"

using namespace testsupport;

namespace {
constexpr Uint32 ALLIE = 0x00B000, ENNEMI = 0xB00000, NEUTRE = 0xB0B0B0;
void ecrire_cc() {
  ASSERT_TRUE(writePNG("default.png", 8, 8, 1, 2, 3));
  ASSERT_TRUE(writePNG("Divers/cc-allie.png", 100, 100, 0x00, 0xB0, 0x00));
  ASSERT_TRUE(writePNG("Divers/cc-ennemi.png", 100, 100, 0xB0, 0x00, 0x00));
  ASSERT_TRUE(writePNG("Divers/cc-neutre.png", 100, 100, 0xB0, 0xB0, 0xB0));
}
}  // namespace

TEST(CommandCentre, ConstructionAndPictureBySide) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_cc();
  struct Cas {
    int camp;
    Uint32 couleur;
  } cas[] = {{0, ALLIE}, {1, ENNEMI}, {2, NEUTRE}};
  for (const Cas& c : cas) {
    cc centre(c.camp, SDL_Rect{300, 200, 0, 0});
    EXPECT_EQ(centre.type_objet, OBJET_CC);
    EXPECT_EQ(centre.camp, c.camp);
    EXPECT_EQ(centre.camp2, 2);
    EXPECT_FALSE(centre.Evenementie.en_cours);
    EXPECT_EQ(centre.TramePrincipale.w, 100);
    EXPECT_EQ(centre.TramePrincipale.h, 100);
    EXPECT_EQ(cc::CCs[0], &centre);
    niveau.passe_seule();
    EXPECT_EQ(niveau.pixel(350, 250), c.couleur) << c.camp;
  }
  EXPECT_EQ(cc::nb_cc, 0) << "a destroyed centre leaves the registry";
}

TEST(CommandCentre, CaptureCompletesAfterFourSecondsOfPresence) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_cc();
  cc centre(0, SDL_Rect{400, 300, 0, 0});
  FauxSoldat* ami = monde.soldat(niveau, 420, 300, 0);
  FauxSoldat* ennemi = monde.soldat(niveau, 430, 300, 1);
  centre.interragir(ami->corps);
  EXPECT_FALSE(centre.Evenementie.en_cours) << "its own side cannot capture it";
  centre.interragir(ennemi->corps);
  EXPECT_TRUE(centre.Evenementie.en_cours);
  EXPECT_EQ(centre.camp2, 1);
  platform::advanceClock(2000);
  FauxSoldat* neutre = monde.soldat(niveau, 430, 300, 2);
  centre.interragir(neutre->corps);
  EXPECT_EQ(centre.camp2, 1) << "a running capture is not taken over";
  platform::advanceClock(2000);
  niveau.passe_seule();
  EXPECT_EQ(centre.camp, 0) << "exactly 4 s is not enough";
  platform::advanceClock(1);
  niveau.passe_seule();
  EXPECT_EQ(centre.camp, 1);
  EXPECT_EQ(niveau.pixel(405, 305), ENNEMI);

  // While the new owners stay, the timer runs on and no other side can start a capture.
  centre.interragir(ami->corps);
  EXPECT_EQ(centre.camp2, 1);
  for (int i = 0; i < 10; ++i) {
    platform::advanceClock(1000);
    niveau.passe_seule();
  }
  EXPECT_TRUE(centre.Evenementie.en_cours);
  EXPECT_EQ(centre.camp, 1);
  ennemi->corps->vivant = false;
  niveau.passe_seule();
  EXPECT_FALSE(centre.Evenementie.en_cours);
  centre.interragir(ami->corps);
  EXPECT_TRUE(centre.Evenementie.en_cours);
  EXPECT_EQ(centre.camp2, 0);
}

TEST(CommandCentre, CaptureStopsWhenTheSoldierDiesOrWalksAwayAndRestartsFromZero) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_cc();
  cc centre(0, SDL_Rect{400, 300, 0, 0});
  FauxSoldat* e = monde.soldat(niveau, 430, 300, 1);
  centre.interragir(e->corps);
  platform::advanceClock(3000);
  e->corps->vivant = false;
  niveau.passe_seule();
  EXPECT_FALSE(centre.Evenementie.en_cours) << "a dead soldier holds nothing";
  e->corps->vivant = true;
  platform::advanceClock(2000);
  niveau.passe_seule();
  EXPECT_EQ(centre.camp, 0) << "no capture runs without a new touch";
  centre.interragir(e->corps);
  platform::advanceClock(3500);
  niveau.passe_seule();
  EXPECT_EQ(centre.camp, 0) << "the timer started again from zero";
  platform::advanceClock(501);
  niveau.passe_seule();
  EXPECT_EQ(centre.camp, 1);

  // The 60 x 100 soldier must keep his box, enlarged by 200 px, overlapping the 100 x 100 centre.
  struct Cas {
    Sint16 x, y;
    bool continue_;
  } cas[] = {{699, 300, true}, {700, 300, false}, {141, 300, true}, {140, 300, false},
             {430, 599, true}, {430, 600, false}, {430, 1, true},   {430, 0, false}};
  for (const Cas& c : cas) {
    cc autre(0, SDL_Rect{400, 300, 0, 0});
    e->corps->position = {430, 300, 0, 0};
    autre.interragir(e->corps);
    e->corps->position = {c.x, c.y, 0, 0};
    autre.comportement();
    EXPECT_EQ(autre.Evenementie.en_cours, c.continue_) << c.x << "," << c.y;
  }
  e->corps->position = {430, 300, 0, 0};
  e->corps->affichage = false;
  cc cache(0, SDL_Rect{400, 300, 0, 0});
  cache.interragir(e->corps);
  cache.comportement();
  EXPECT_FALSE(cache.Evenementie.en_cours) << "a soldier not displayed holds nothing";
}

TEST(CommandCentre, NearestCentreLookUps) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_cc();
  ObjetTest* m = niveau.ajouter(1000, 300, 60, 100, 0xFFFFFF);
  EXPECT_EQ(ReleverCCLePlusProche(m, 0), nullptr);
  EXPECT_EQ(ReleverCCLePlusProche_x(m, 0), nullptr);
  // m's centre is (1030, 350); a centre's is its position + 50.
  cc a(0, SDL_Rect{1280, 300, 0, 0});  // 300 right, level
  cc b(0, SDL_Rect{680, 300, 0, 0});   // 300 left, level: same distance, later in CCs
  cc c(1, SDL_Rect{1000, 300, 0, 0});  // nearest, but of the other side
  cc d(0, SDL_Rect{980, 50, 0, 0});    // 250 up: the nearest in a straight line, not level
  EXPECT_EQ(ReleverCCLePlusProche(m, 0), &d);
  EXPECT_EQ(ReleverCCLePlusProche(m, 1), &c);
  EXPECT_EQ(ReleverCCLePlusProche(m, 2), nullptr);
  EXPECT_EQ(ReleverCCLePlusProche_x(m, 0), &a) << "the first wins a tie";
  d.position.y = 201;  // now overlapping m vertically by 1 px (201 + 100 > 300)
  EXPECT_EQ(ReleverCCLePlusProche_x(m, 0), &d);
  d.position.y = 200;
  EXPECT_EQ(ReleverCCLePlusProche_x(m, 0), &a);
  a.position.x = 1279;
  b.position.x = 680;
  EXPECT_EQ(ReleverCCLePlusProche(m, 0), &d);
  d.camp = 2;
  EXPECT_EQ(ReleverCCLePlusProche(m, 0), &a) << "299 beats 300";
}

TEST(CommandCentre, NearestCentreFarAcrossTheWorld) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_cc();
  // 64,000 px apart: the squares no longer fit in 32 bits.
  ObjetTest* m = niveau.ajouter(-32000, -30000, 60, 100, 0xFFFFFF);
  cc loin(0, SDL_Rect{32000, 32000, 0, 0});
  EXPECT_EQ(ReleverCCLePlusProche(m, 0), &loin);
  cc moins_loin(0, SDL_Rect{31000, 32000, 0, 0});
  EXPECT_EQ(ReleverCCLePlusProche(m, 0), &moins_loin);
}

TEST(CommandCentre, RegistryHoldsTwenty) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_cc();
  std::vector<std::unique_ptr<cc>> v;
  for (int i = 0; i < cc::CAPACITE; ++i) {
    ASSERT_FALSE(cc::plein());
    v.push_back(std::make_unique<cc>(i % 3, SDL_Rect{Sint16(i * 200), 0, 0, 0}));
  }
  EXPECT_TRUE(cc::plein());
  cc de_trop(1, SDL_Rect{0, 0, 0, 0});
  EXPECT_EQ(cc::nb_cc, 20);
  for (int i = 0; i < cc::CAPACITE; ++i) ASSERT_EQ(cc::CCs[i], v[i].get());
  // The 21st is known to nobody: the look-ups never return it.
  ObjetTest* m = niveau.ajouter(0, 0, 10, 10, 0xFFFFFF);
  EXPECT_NE(ReleverCCLePlusProche(m, 1), &de_trop);
}

// The whole scene: a camera object runs right across a world of props, water, a lift carrying a
// soldier up to its button, and an enemy centre that an allied soldier captures in 4 s.
TEST(WorldScene, ScrollingWorldWithPropsWaterLiftAndCapturedCentre) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_cc();
  ASSERT_TRUE(writePNG("Divers/Ascenseur.png", 100, 20, 0x60, 0x60, 0x60));
  ASSERT_TRUE(writePNG("Divers/b-ascenseur.png", 100, 10, 0xF0, 0x80, 0x00));
  ASSERT_TRUE(writePNG("Divers/eau.png", 200, 40, 0x10, 0x30, 0xD0));
  ASSERT_TRUE(writePNG("Objets/rocher_s.png", 120, 80, 0x70, 0x50, 0x30));
  for (int k = 1; k <= 3; ++k)
    ASSERT_TRUE(
        writePNG("Objets_Animes/drapeau_s/" + std::to_string(k) + ".png", 40, 60, Uint8(80 * k), 0, 0x80));
  const std::string d = "Objets_destructibles/radar_s/";
  ASSERT_TRUE(writePNG(d + "intact.png", 70, 90, 0xE0, 0xE0, 0x20));
  ASSERT_TRUE(writePNG(d + "endommage.png", 70, 90, 0x80, 0x80, 0x20));
  ASSERT_TRUE(writePNG(d + "detruit.png", 70, 90, 0x30, 0x30, 0x10));
  for (int k = 1; k <= 2; ++k)
    ASSERT_TRUE(
        writePNG("Sol/herbe_s/" + std::to_string(k) + ".png", 256, 64, 0x20, Uint8(0x60 + 0x20 * k), 0x20));
  for (int k = 1; k <= 2; ++k)
    ASSERT_TRUE(
        writePNG("Fonds/ciel_s/" + std::to_string(k) + ".jpg", 960, 544, 0x80, 0xA0, Uint8(0xD0 + k)));

  // Created in the order of a level run: map objects first, then backdrop and ground.
  std::vector<std::unique_ptr<Mapping>> monde_objets;
  monde_objets.emplace_back(new Objet("rocher_s.png", SDL_Rect{1250, 400, 0, 0}));
  monde_objets.emplace_back(new Objets_Animes("Objets_Animes/drapeau_s/", SDL_Rect{1450, 420, 0, 0}));
  monde_objets.emplace_back(new Objet_Destructible("radar_s", SDL_Rect{2000, 390, 0, 0}));
  for (int i = 0; i < 3; ++i) monde_objets.emplace_back(new Eau(SDL_Rect{Sint16(1300 + 200 * i), 440, 0, 0}));
  Ascenseur* lift = new Ascenseur(SDL_Rect{1850, 460, 0, 0});
  monde_objets.emplace_back(lift);
  monde_objets.emplace_back(new Bouton_Ascenseur(SDL_Rect{1850, 200, 0, 0}));
  cc* centre = new cc(1, SDL_Rect{1600, 380, 0, 0});
  monde_objets.emplace_back(centre);
  monde_objets.emplace_back(new Fond("Fonds/ciel_s/"));
  monde_objets.emplace_back(new Sol("Sol/herbe_s/"));

  FauxSoldat* rider = monde.soldat(niveau, 1860, 400, 0, 0x2040F0);
  FauxSoldat* capteur = monde.soldat(niveau, 1620, 380, 0, 0x40F040);
  capteur->en_mouvement = true;
  ObjetTest* camera = niveau.ajouter(0, 300, 20, 20, 0xFFFFFF, 9);
  camera->action = [](ObjetTest& o) { o.position.x = Sint16(o.position.x + 12); };
  niveau.suivre(camera);
  centre->interragir(capteur->corps);  // the soldier touches the enemy centre

  // A pass lasts 40 ms of game time: 4 s of presence are 100 passes.
  ASSERT_EQ(niveau.passes(98), 98);
  EXPECT_EQ(centre->camp, 1) << "not captured before 4 s";
  EXPECT_GT(general::Scrolling.x, 600) << "the camera scrolled with its object";
  ASSERT_EQ(niveau.passes(4), 4);
  EXPECT_EQ(centre->camp, 0) << "captured after 4 s of presence";
  EXPECT_EQ(lift->contact_bouton(), 1) << "the lift carried its rider up to the button";
  EXPECT_EQ(rider->corps->position.y, lift->position.y - 110);

  // The captured centre shows the allied picture where the camera looks.
  const int sx = centre->position.x - general::Scrolling.x, sy = centre->position.y - general::Scrolling.y;
  ASSERT_GT(sx, 0);
  ASSERT_LT(sx + 100, 960);
  EXPECT_EQ(niveau.pixel(sx + 95, sy + 30), ALLIE);
  ASSERT_TRUE(niveau.capture("scene.png"));
  SDL_Surface* relue = SDL_LoadBMP("scene.png");  // PNG: not a BMP
  EXPECT_EQ(relue, nullptr);
  EXPECT_GT(readBytes("scene.png").size(), 1000u);
  if (const char* dossier = std::getenv("ORVANTIS_ARTIFACTS"))
    niveau.capture(std::string(dossier) + "/props_scene.png");
}
