// Blades and auras: the blade drawn at its offsets during a strike, its reach read from its picture
// (a missing strip gives no width), one hit per strike, and the auras doubling an attribute while
// their energy drains.
#include <gtest/gtest.h>

#include <string>

#include "Armes.h"
#include "Headers.h"
#include "Tramer.h"
#include "platform/Clock.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"
#include "support/SoldierKit.h"

using testsupport::LevelSandbox;
using testsupport::SoldierKit;

namespace {

void frame(LevelSandbox& n, long ms = 10) {
  n.passe_seule();
  platform::advanceClock(ms);
}

void lacher_tout() {
  Touches.effacer();
  Souris.effacer();
}

// A 3-frame blade strip, frame k (1-based) of width w in colour (40k, 200, 0).
void ecrire_lame(const std::string& dossier, int w, int h) {
  for (int k = 1; k <= 3; ++k)
    testsupport::writePNG(dossier + std::to_string(k) + ".png", w, h, static_cast<Uint8>(40 * k), 200, 0);
}

TEST(Lames, TheBladeIsDrawnAtItsOffsetsForEachStrikeFrame) {
  LevelSandbox niveau;
  // The knife's offsets, drawn with a strip of our own (the knife's strip may be cached already).
  ecrire_lame("Armes/kit-couteau/", 90, 30);
  Katana k(P_char("Couteau/"), 60);
  k.katana = Partie::AllouerPartie("Armes/kit-couteau/");
  ASSERT_NE(k.katana, nullptr);
  ASSERT_EQ(k.katana->relever_largeur(1), 90);
  EXPECT_EQ(k.Tirer({0, 0, 0, 0}), 3);
  EXPECT_EQ(k.get_type2(), 3);
  struct Cas {
    int frame, dir;
    int x, y;   // where the picture lands for a hand at (200, 200)
    int image;  // strip frame shown (1-based)
  };
  const Cas cas[] = {
      {1, 0, 270, 213, 2},           {1, 1, 200 + 130 - 90 - 70, 213, 2},
      {0, 0, 200 - 38, 200 - 20, 1}, {2, 1, 200 + 130 - 90 - 70, 213, 3},
      {4, 0, 200, 200, 2},  // beyond the strip: the picture wraps, no offset
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.frame) + "/" + std::to_string(c.dir));
    SDL_FillRect(niveau.ecran(), nullptr, 0);
    k.afficher_arme({200, 200, 0, 0}, c.frame, c.dir);
    const Uint32 couleur = (static_cast<Uint32>(40 * c.image) << 16) | (200u << 8);
    EXPECT_EQ(niveau.pixel(c.x, c.y), couleur);
    EXPECT_EQ(niveau.pixel(c.x + 89, c.y + 29), couleur);
    EXPECT_EQ(niveau.pixel(c.x - 1, c.y), 0u);
    EXPECT_EQ(niveau.pixel(c.x, c.y - 1), 0u);
  }
}

TEST(Lames, ABladeWithoutStripOrOffsetsDrawsNothing) {
  LevelSandbox niveau;
  // A folder outside the table and without frames.
  Katana k(P_char("lame-inconnue/"), 30);
  EXPECT_EQ(k.katana, nullptr);
  EXPECT_EQ(k.x0, 0);
  EXPECT_EQ(k.y2, 0);
  EXPECT_EQ(k.donnerImage(0, 0), nullptr);
  SDL_FillRect(niveau.ecran(), nullptr, 0);
  for (int f = 0; f < 4; ++f)
    for (int d = 0; d < 2; ++d) EXPECT_EQ(k.afficher_arme({200, 200, 0, 0}, f, d), 0);
  for (int y = 0; y < 544; y += 8)
    for (int x = 0; x < 960; x += 8) ASSERT_EQ(niveau.pixel(x, y), 0u);
}

struct Frappes : ::testing::Test {
  LevelSandbox niveau;
  SoldierKit kit;
  Tramer* hero = nullptr;
  void SetUp() override {
    lacher_tout();
    general::Scrolling = {0, 0, 0, 0};
    ecrire_lame("Armes/kit-lame-60/", 60, 20);
    SoldierKit::ecrire("ennemi", SoldierKit::perso(1, 0));
    hero = kit.hero(300);
    ASSERT_NE(hero, nullptr);
    niveau.suivre(hero);
    hero->cible = {700, 300, 0, 0};
    for (int i = 0; i < 3; ++i) frame(niveau);
  }
  void TearDown() override { lacher_tout(); }
  void frapper() {
    platform::advanceClock(2100);  // every soldier's invulnerability has run out
    Souris[3] = true;
    frame(niveau);
    Souris[3] = false;
    for (int i = 0; i < 200 && hero->action == ACTION_COGNER; ++i) frame(niveau);
    EXPECT_EQ(hero->action, ACTION_COURIR);
  }
};

// Reach = blade picture width + half the soldier's width (75) - 20, from the soldier's centre (375),
// on the side the soldier faces.
TEST_F(Frappes, AStrikeHitsOnceWithinTheBladesReach) {
  struct Cas {
    const char* lame;  // folder under "Armes/"
    int x_ennemi;      // the enemy's left edge (150 wide)
    bool touche;
    bool gauche = false;  // the hero faces left
  };
  const Cas cas[] = {
      {"kit-sans-lame/", 420, true},                                      // no strip: reach 55, up to 430
      {"kit-sans-lame/", 440, false},       {"kit-lame-60/", 480, true},  // 60 wide: reach 115, up to 490
      {"kit-lame-60/", 500, false},         {"kit-sans-lame/", 180, true, true},  // facing left: down to 320
      {"kit-sans-lame/", 160, false, true}, {"kit-lame-60/", 120, true, true},    // down to 260
      {"kit-lame-60/", 100, false, true},   {"kit-lame-60/", 480, false, true},   // behind its back
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.lame) + std::to_string(c.x_ennemi) + (c.gauche ? " left" : " right"));
    hero->cible = {static_cast<Sint16>(c.gauche ? 100 : 700), 300, 0, 0};
    for (int i = 0; i < 3; ++i) frame(niveau);
    ASSERT_EQ(hero->direction, c.gauche ? 1 : 0);
    delete hero->ArmeSecondaire;
    hero->ArmeSecondaire = new Katana(P_char(c.lame), 20);
    Tramer* ennemi = kit.soldat("ennemi", c.x_ennemi);
    ASSERT_NE(ennemi, nullptr);
    const long pv = ennemi->stats.pv_restants;
    frapper();
    const long attendu = pv - (c.touche ? 20 * hero->force : 0);
    EXPECT_EQ(ennemi->stats.pv_restants, attendu);
    if (c.touche) niveau.capture(std::string("frappe_") + std::to_string(c.x_ennemi) + ".png");
    ennemi->affichage = false;
    ennemi->physique = false;
    ennemi->position.y = 3000;
  }
}

TEST_F(Frappes, EachAuraDoublesItsAttributeWhileItsEnergyLasts) {
  struct Cas {
    short type;
    long Tramer::*attribut;
  };
  const Cas cas[] = {{6, &Tramer::vitesse}, {7, &Tramer::force}, {8, &Tramer::regeneration}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.type);
    delete hero->ArmeSecondaire;
    hero->ArmeSecondaire = new Aura("kit-aura", c.type);
    EXPECT_EQ(hero->ArmeSecondaire->Tirer({0, 0, 0, 0}), 0);
    hero->aura = 100;
    const long avant = hero->*c.attribut;
    platform::advanceClock(300);
    Souris[3] = true;
    frame(niveau);
    Souris[3] = false;
    ASSERT_TRUE(hero->aura_activee);
    EXPECT_EQ(hero->*c.attribut, 2 * avant);
    // Two points a second while on.
    for (int s = 0; s < 3; ++s) frame(niveau, 1001);
    frame(niveau);
    EXPECT_LE(hero->aura, 96);
    EXPECT_GE(hero->aura, 92);
    // Off again: the attribute comes back and the energy refills a point a second.
    Souris[3] = true;
    frame(niveau);
    Souris[3] = false;
    EXPECT_FALSE(hero->aura_activee);
    EXPECT_EQ(hero->*c.attribut, avant);
    const long vide = hero->aura;
    for (int s = 0; s < 3; ++s) frame(niveau, 1001);
    frame(niveau);
    EXPECT_GT(hero->aura, vide);
    // On with almost no energy: it runs out and the attribute is restored.
    hero->aura = 2;
    platform::advanceClock(300);
    Souris[3] = true;
    frame(niveau);
    Souris[3] = false;
    ASSERT_TRUE(hero->aura_activee);
    for (int s = 0; s < 3 && hero->aura_activee; ++s) frame(niveau, 1001);
    EXPECT_FALSE(hero->aura_activee);
    EXPECT_EQ(hero->*c.attribut, avant);
    EXPECT_EQ(hero->aura, 0);
  }
  niveau.capture("aura.png");
}

}  // namespace
