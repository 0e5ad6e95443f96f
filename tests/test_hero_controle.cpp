// The hero under the keys: weapon switching with both keys and the wheel at most every 250 ms,
// the loadout choices it records (the arsenal index of the weapon in hand, whatever its kind),
// the pick-up key, the reload key, and hiding behind a prop with the interaction key.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Armes.h"
#include "Headers.h"
#include "Ombre.h"
#include "Tramer.h"
#include "platform/Clock.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"
#include "support/SoldierKit.h"

namespace {

using testsupport::LevelSandbox;
using testsupport::SoldierKit;

void frame(LevelSandbox& n) {
  n.passe_seule();
  platform::advanceClock(10);
}

// The arsenal of the kit with a shotgun at 3 and a rocket launcher at 4, as the game's own has:
// their copies carry id 0, like every copy of those kinds.
struct HeroClavier : ::testing::Test {
  LevelSandbox niveau;
  SoldierKit kit;
  Armes* pompe = new FusilaPompe(const_cast<char*>("kit-pompe"), 1, 10, 80, 100, 6, 24, 1000);
  Armes* roquettes = new LanceRoquette(const_cast<char*>("kit-roquettes"), 2, 10, 80, 100, 2, 8, 1000);
  Armes* avant[2] = {ArmesAuChoix[3], ArmesAuChoix[4]};

  HeroClavier() {
    pompe->id = 3;
    roquettes->id = 4;
    ArmesAuChoix[3] = pompe;
    ArmesAuChoix[4] = roquettes;
    Touches.effacer();
    Souris.effacer();
  }
  ~HeroClavier() override {
    Touches.effacer();
    Souris.effacer();
    ArmesAuChoix[3] = avant[0];
    ArmesAuChoix[4] = avant[1];
    delete pompe;
    delete roquettes;
  }
  // The hero with that main weapon in hand and the light weapon 9 holstered.
  Tramer* hero_avec(int principale) {
    general::fusil_choisi = principale;
    general::pistolet_choisi = 9;
    Tramer* h = kit.hero(300);
    if (h) h->cible = {700, 300, 0, 0};
    return h;
  }
};

TEST_F(HeroClavier, CopiesOfEveryKindAreFoundAtTheirArsenalIndex) {
  for (int i : {0, 3, 4, 9, 11}) {
    Armes* copie = Reproduire_Arme(ArmesAuChoix[i]);
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(IndiceArsenal(copie), i);
    delete copie;
  }
  std::unique_ptr<Armes> copie(Reproduire_Arme(pompe));
  EXPECT_EQ(copie->id, 0) << "the copy keeps id 0";
  EXPECT_EQ(IndiceArsenal(nullptr), -1);
}

// Pressing the pick-up key with nothing on the floor leaves the loadout as it was.
TEST_F(HeroClavier, ThePickUpKeyKeepsTheChosenWeapon) {
  for (int principale : {3, 4, 2}) {
    SCOPED_TRACE(principale);
    Tramer* hero = hero_avec(principale);
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(hero->ArmePrincipale->get_type2(), principale == 2 ? 0 : principale - 2);
    for (int i = 0; i < 5; ++i) frame(niveau);
    Touches[controles::C_RAMASSER] = true;
    for (int i = 0; i < 120; ++i) frame(niveau);  // more than two of its 500-ms turns
    Touches[controles::C_RAMASSER] = false;
    EXPECT_EQ(general::fusil_choisi, principale);
    EXPECT_EQ(general::pistolet_choisi, 9);
    hero->vivant = hero->affichage = false;
    Tramer::Hero = nullptr;
  }
}

// Both the key and the wheel swap the main and the holstered weapon, one swap per 250 ms held,
// and record the arsenal indices: the one in hand as the main choice, the holstered one as the
// light-weapon choice.
TEST_F(HeroClavier, SwitchingByKeyOrWheelIsPacedAndRecordsBothChoices) {
  struct Cas {
    const char* nom;
    bool molette;
    int principale;
  } cas[] = {{"key, shotgun", false, 3},
             {"wheel, shotgun", true, 3},
             {"key, rockets", false, 4},
             {"wheel, rifle", true, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Tramer* hero = hero_avec(c.principale);
    ASSERT_NE(hero, nullptr);
    for (int i = 0; i < 30; ++i) frame(niveau);  // past the first 250 ms of the weapon
    auto tenir = [&](bool bas) {
      if (c.molette)
        Souris[5] = bas;
      else
        Touches[controles::C_ARMEP] = bas;
    };
    tenir(true);
    std::vector<long> echanges;
    const Armes* en_main = hero->ArmePrincipale;
    for (int i = 0; i < 80; ++i) {  // 800 ms held
      frame(niveau);
      if (hero->ArmePrincipale != en_main) {
        echanges.push_back(platform::ticks());
        en_main = hero->ArmePrincipale;
        // Each swap records the arsenal index of both weapons.
        const bool pistolet_en_main = echanges.size() % 2 == 1;
        EXPECT_EQ(general::fusil_choisi, pistolet_en_main ? 9 : c.principale);
        EXPECT_EQ(general::pistolet_choisi, pistolet_en_main ? c.principale : 9);
      }
    }
    tenir(false);
    ASSERT_GE(echanges.size(), 2u);
    EXPECT_LE(echanges.size(), 4u);
    for (size_t k = 1; k < echanges.size(); ++k) EXPECT_GE(echanges[k] - echanges[k - 1], 250);
    // Released: no more swaps.
    const size_t n = echanges.size();
    for (int i = 0; i < 40; ++i) frame(niveau);
    EXPECT_EQ(hero->ArmePrincipale, en_main);
    EXPECT_EQ(echanges.size(), n);
    hero->vivant = hero->affichage = false;
    Tramer::Hero = nullptr;
  }
}

// The reload key tops a partly empty magazine up at once from the reserve.
TEST_F(HeroClavier, TheReloadKeyRefillsAPartlyEmptyMagazine) {
  Tramer* hero = hero_avec(0);
  ASSERT_NE(hero, nullptr);
  Armes* a = hero->ArmePrincipale;
  const int plein = a->charge_actuelle, total = a->charge_actuelle + a->nb_munition;
  ASSERT_GT(plein, 3);
  a->charge_actuelle = 2;
  a->nb_munition = static_cast<short>(total - 2);
  frame(niveau);
  EXPECT_EQ(a->charge_actuelle, 2) << "no reload without the key";
  Touches[controles::C_RECHARGER] = true;
  frame(niveau);
  Touches[controles::C_RECHARGER] = false;
  EXPECT_EQ(a->charge_actuelle, plein);
  EXPECT_EQ(a->charge_actuelle + a->nb_munition, total);
}

// The interaction key hides the hero behind the prop it stands at (the prop sends it to layer 0)
// and, a press later (500 ms), brings it out on layer 4; walking out of the prop also ends the
// hiding. (Enemies lose sight of it only while it also crouches still: get_cacher.)
TEST_F(HeroClavier, TheInteractionKeyHidesBehindAPropAndLeavingItEndsTheHiding) {
  ASSERT_TRUE(testsupport::writePNG("Objets/caisse_t.png", 120, 120, 90, 60, 30));
  Tramer* hero = hero_avec(0);
  ASSERT_NE(hero, nullptr);
  Objet* caisse = niveau.adopter(new Objet("caisse_t.png", SDL_Rect{300, SoldierKit::SOL + 30, 0, 0}));
  ASSERT_GT(caisse->TramePrincipale.w, 0);
  for (int i = 0; i < 60; ++i) frame(niveau);  // past the first 500 ms
  ASSERT_EQ(hero->layer, 4);
  ASSERT_FALSE(hero->cacher);
  auto appuyer = [&] {
    Touches[controles::C_INTERRAGIR] = true;
    frame(niveau);
    Touches[controles::C_INTERRAGIR] = false;
  };
  appuyer();
  EXPECT_TRUE(hero->cacher);
  EXPECT_EQ(hero->layer, 0);
  for (int i = 0; i < 20; ++i) frame(niveau);
  appuyer();  // 210 ms later: too soon, nothing changes
  EXPECT_TRUE(hero->cacher);
  for (int i = 0; i < 40; ++i) frame(niveau);
  appuyer();
  EXPECT_FALSE(hero->cacher);
  EXPECT_EQ(hero->layer, 4);
  // Hidden again, then walking out of the prop.
  for (int i = 0; i < 60; ++i) frame(niveau);
  appuyer();
  ASSERT_TRUE(hero->cacher);
  Touches[controles::C_DROITE] = true;
  for (int i = 0; i < 30 && hero->cacher; ++i) frame(niveau);
  Touches[controles::C_DROITE] = false;
  EXPECT_FALSE(hero->cacher);
  EXPECT_EQ(hero->layer, 4);
  EXPECT_GE(hero->position.x, caisse->position.x + caisse->TramePrincipale.w) << "out of the prop";
}

}  // namespace
