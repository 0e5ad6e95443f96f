// Soldier construction: hero flag, squads, the companion, checked indexes and full tables.
#include <gtest/gtest.h>

#include <string>

#include "Armes.h"
#include "CreerPerso.h"
#include "Headers.h"
#include "Tramer.h"
#include "platform/Clock.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"

namespace {

using testsupport::LevelSandbox;
using testsupport::SoldierKit;

TEST(TramerConstruction, LiskLoadedByAMapIsAHeroFlaggedAlly) {
  LevelSandbox niveau;
  SoldierKit kit;
  Perso p = SoldierKit::perso(1, 5);  // stored as an enemy with weapon 5
  SoldierKit::ecrire("Lisk", p);
  general::fusil_choisi = 3;
  Tramer* t = Tramer::AllouerPerso("Lisk", false);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->camp, 0);
  EXPECT_EQ(t->escouade_en_cours, 0);
  EXPECT_EQ(Tramer::effectif_escouades[0][0], 1);
  EXPECT_EQ(Tramer::Escouade[0][0][0], t);
  ASSERT_NE(t->ArmePrincipale, nullptr);
  EXPECT_EQ(t->ArmePrincipale->id, 3);  // the player's loadout, not the file's weapon 5
  EXPECT_EQ(t->id, 0);
  EXPECT_EQ(Tramer::Persos[0], t);
  // "lisk" in lower case is an ordinary soldier.
  SoldierKit::ecrire("lisk", p);
  Tramer* u = Tramer::AllouerPerso("lisk", false);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->camp, 1);
  EXPECT_EQ(u->ArmePrincipale->id, 5);
}

TEST(TramerConstruction, SquadsFillFiveAtATimeAndWeaponTwoJoinsNone) {
  LevelSandbox niveau;
  SoldierKit kit;
  SoldierKit::ecrire("Allie", SoldierKit::perso(0));
  SoldierKit::ecrire("Lourd", SoldierKit::perso(1, 2));
  kit.hero(100);
  for (int i = 0; i < 11; ++i) ASSERT_NE(kit.soldat("Allie", 200 + i), nullptr);
  EXPECT_EQ(Tramer::effectif_escouades[0][0], 1);
  EXPECT_EQ(Tramer::effectif_escouades[0][1], 5);
  EXPECT_EQ(Tramer::effectif_escouades[0][2], 5);
  EXPECT_EQ(Tramer::effectif_escouades[0][3], 1);
  EXPECT_EQ(Tramer::Persos[11]->escouade_en_cours, 3);
  Tramer* lourd = kit.soldat("Lourd", 500);
  ASSERT_NE(lourd, nullptr);
  EXPECT_EQ(lourd->escouade_en_cours, 0);
  EXPECT_EQ(lourd->classe, 1);
  EXPECT_EQ(Tramer::effectif_escouades[1][0], 0);
  EXPECT_EQ(Tramer::nb_escouade[1], 0);
}

TEST(TramerConstruction, FullTablesRefuseWithoutWritingPastTheirEnds) {
  LevelSandbox niveau;
  SoldierKit kit;
  SoldierKit::ecrire("Ennemi", SoldierKit::perso(1));
  SoldierKit::ecrire("Varkon", SoldierKit::perso(0));
  // 12 hero-flagged soldiers: squad 0 holds 10.
  for (int i = 0; i < 12; ++i) ASSERT_NE(Tramer::AllouerPerso("Varkon", false), nullptr);
  EXPECT_EQ(Tramer::effectif_escouades[0][0], Tramer::TAILLE_ESCOUADE);
  // 188 enemies: 11 squads of five take 55, the rest join none.
  long crees = 12;
  while (Tramer::AllouerPerso("Ennemi", false)) ++crees;
  EXPECT_EQ(crees, Tramer::CAPACITE);
  EXPECT_EQ(Tramer::nb_persos, Tramer::CAPACITE);
  EXPECT_LE(Tramer::nb_escouade[1], Tramer::NB_ESCOUADES - 1);
  int total = 0;
  for (int e = 0; e < Tramer::NB_ESCOUADES; ++e) {
    EXPECT_LE(Tramer::effectif_escouades[1][e], 5);
    total += Tramer::effectif_escouades[1][e];
  }
  EXPECT_EQ(total, 55);
  EXPECT_EQ(Tramer::AllouerPerso("Ennemi", false), nullptr);
  EXPECT_EQ(Tramer::nb_persos, Tramer::CAPACITE);
}

TEST(TramerConstruction, TheHeroBringsTheOtherHeroAsCompanion) {
  LevelSandbox niveau;
  SoldierKit kit;
  SoldierKit::ecrire("Varkon", SoldierKit::perso(0));
  SoldierKit::ecrire("Lisk", SoldierKit::perso(0));
  general::Choix_perso = 1;
  general::Debut_map = {400, 120, 0, 0};
  Tramer* hero = Tramer::AllouerPerso("Varkon", true);
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(Tramer::nb_persos, 2);
  // The companion was entered first, then the hero: no entry was overwritten.
  Tramer* compagnon = Tramer::Persos[0];
  EXPECT_EQ(Tramer::Persos[1], hero);
  EXPECT_EQ(hero->id, 1);
  EXPECT_EQ(compagnon->id, 0);
  EXPECT_STREQ(compagnon->verifier.c_str(), "Lisk");
  EXPECT_EQ(hero->position.x, 400);
  EXPECT_EQ(hero->position.y, 120);
  EXPECT_EQ(compagnon->position.x, 325);
  EXPECT_EQ(Tramer::effectif_escouades[0][0], 2);
  general::Debut_map = {0, 0, 0, 0};
}

TEST(TramerConstruction, OutOfRangeBytesAreReadAsDefaults) {
  LevelSandbox niveau;
  SoldierKit kit;
  Perso p = SoldierKit::perso(1);
  p.armeprincipale = 200;
  p.couleur_de_peau = 2;  // "Chinois": the light body set
  p.sexe = static_cast<char>(200);
  p.Bras = 250;
  for (int i = 0; i < 11; ++i) p.Vetements[i] = static_cast<Uint8>(100 + i);
  SoldierKit::ecrire("Etrange", p);
  Partie* autre = new Partie();  // a marker strip in the dark set must never be used
  BCorps[0][1][0] = autre;
  Tramer* t = kit.soldat("Etrange", 300);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->description.armeprincipale, 200);  // the record keeps its byte
  ASSERT_NE(t->ArmePrincipale, nullptr);
  EXPECT_EQ(t->ArmePrincipale->id, 0);
  EXPECT_EQ(t->Corps[0], BCorps[0][0][0]);
  EXPECT_EQ(t->VBras[1][1], BBras[0][0][1][1]);  // bare arms
  for (int i = 0; i < 11; ++i) EXPECT_EQ(t->Habits[0][i], nullptr);
  EXPECT_EQ(t->relever_decalage_y(), 15);
  BCorps[0][1][0] = BCorps[0][0][0];
  delete autre;
}

TEST(TramerConstruction, MissingBodyStripGivesAnEmptyFrame) {
  LevelSandbox niveau;
  SoldierKit kit;
  for (int j = 0; j < 20; ++j) BCorps[0][0][j] = nullptr;
  SoldierKit::ecrire("Fantome", SoldierKit::perso(1));
  Tramer* t = kit.soldat("Fantome", 300);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->TramePrincipale.w, 0);
  EXPECT_EQ(t->TramePrincipale.h, 0);
  niveau.passe_seule();  // drawing a soldier with no strips does nothing
}

TEST(TramerConstruction, LoadoutIndexesFromTheSaveFallBackToTheDefaults) {
  LevelSandbox niveau;
  SoldierKit kit;
  general::fusil_choisi = 200;
  general::pistolet_choisi = -3;
  general::aura_choisie = 3;
  general::projectile_choisi = 4;
  general::melee_choisie = 99;
  Tramer* h = kit.hero(100);
  ASSERT_NE(h, nullptr);
  ASSERT_NE(h->ArmePrincipale, nullptr);
  EXPECT_EQ(h->ArmePrincipale->id, 0);
  ASSERT_NE(Inventaire[0], nullptr);
  EXPECT_EQ(Inventaire[0]->id, 8);
  EXPECT_NE(h->Inventaire2[1], nullptr);
  EXPECT_EQ(general::fusil_choisi, 200);  // the save's value is not rewritten
  // A pistol id in fusil_choisi after a switch is valid.
  general::fusil_choisi = 10;
  h->Initialiser(true);
  EXPECT_EQ(h->ArmePrincipale->id, 10);
}

TEST(TramerConstruction, CountsAndSight) {
  LevelSandbox niveau;
  SoldierKit kit;
  SoldierKit::ecrire("A", SoldierKit::perso(0));
  SoldierKit::ecrire("E", SoldierKit::perso(1));
  SoldierKit::ecrire("S", SoldierKit::perso(1, 3));
  kit.soldat("A", 0);
  kit.soldat("E", 200)->vivant = false;
  Tramer* s = kit.soldat("S", 400);
  EXPECT_EQ(Tramer::relever_nb_allies(), 1);
  EXPECT_EQ(Tramer::relever_nb_ennemis(), 1);
  EXPECT_EQ(s->classe, 3);
  EXPECT_EQ(s->vue(), 1520);
  general::infiltration = 1;
  EXPECT_EQ(s->vue(), 380);
  general::infiltration = 0;
}

}  // namespace

// The thrown item chosen in the loadout is what the secondary-weapon key brings to hand first, and
// it is again after the hero is armed anew (a respawn).
TEST(TramerConstruction, TheChosenThrownItemComesToHandFirstAndAfterARespawn) {
  LevelSandbox niveau;
  SoldierKit kit;
  Armes* avant = Projectiles[2];
  Projectiles[2] = new Fumigene("Armes/fumigene/projectile.png");  // a kind of its own (5)
  ASSERT_EQ(Projectiles[2]->get_type2(), 5);
  ASSERT_TRUE(Projectiles[0] == nullptr || Projectiles[0]->get_type2() != 5);
  general::projectile_choisi = 2;
  Tramer* h = kit.hero(100);
  ASSERT_NE(h, nullptr);
  auto en_main_apres_un_appui = [&] {
    int genre = -1;
    for (int i = 0; i < 12; ++i) {
      Touches[controles::C_ARMES] = i == 8;
      h->evenement_hero(1, true);
      platform::advanceClock(40);
      if (i == 8) genre = h->ArmeSecondaire ? h->ArmeSecondaire->get_type2() : -1;
    }
    Touches.effacer();
    return genre;
  };
  EXPECT_EQ(en_main_apres_un_appui(), 5);
  h->Initialiser(true);  // armed anew, as after a respawn
  EXPECT_EQ(en_main_apres_un_appui(), 5);
  delete Projectiles[2];
  Projectiles[2] = avant;
  general::projectile_choisi = 0;
}
