// Character files: the 23-byte layout, the truncation of life and experience, short and missing
// files, and the one-step replacement of the file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "support/Sandbox.h"

namespace {

using testsupport::Sandbox;

// Sets the creator's state to a character.
void etat_createur(const char* nom, int sexe, int peau, int arme, int melee, int projectile, int aura,
                   int couche8, int bras, long vie, long wex, int camp) {
  general::nom_perso = nom;
  general::sexe = static_cast<char>(sexe);
  general::couleur_de_peau = static_cast<char>(peau);
  general::armeprincipale = static_cast<char>(arme);
  general::arme_melee = static_cast<char>(melee);
  general::projectile = static_cast<char>(projectile);
  general::aura = static_cast<char>(aura);
  for (int i = 0; i < 11; ++i) Element::Construction_en_cours[i] = 0;
  Element::Construction_en_cours[8] = couche8;
  Element::Bras_en_cours = bras;
  general::vie_perso = vie;
  general::Wex = wex;
  general::camp_perso = static_cast<char>(camp);
}

TEST(PersoFile, WomanWithBlackSkinIsWrittenByteForByte) {
  Sandbox sb;
  etat_createur("Soldate", 1, 1, 3, 1, 0, 2, 5, 2, 100, 0, 0);
  ASSERT_TRUE(SauvegarderPerso());
  const std::string attendu(
      "\x01\x01\x03\x01\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00\x00"
      "\x02\x64\x00\x00\x00\x00",
      23);
  EXPECT_EQ(testsupport::readBytes("Soldate"), attendu);

  const Perso p = LirePerso("Soldate");
  EXPECT_EQ(p.sexe, 1);
  EXPECT_EQ(p.couleur_de_peau, 1);
  EXPECT_EQ(p.armeprincipale, 3);
  EXPECT_EQ(p.arme_melee, 1);
  EXPECT_EQ(p.aura, 2);
  EXPECT_EQ(p.Vetements[8], 5);
  EXPECT_EQ(p.Bras, 2);
  EXPECT_EQ(p.vie_perso, 100);
  EXPECT_FALSE(p.camp_perso);
}

TEST(PersoFile, LifeAndExperienceKeepTheirLow16Bits) {
  Sandbox sb;
  struct Cas {
    long vie, wex, vie_lue, wex_lue;
  } cas[] = {{300, 70000, 300, 4464}, {65536, 65535, 0, 65535}, {70000, 0, 4464, 0}};
  for (const Cas& c : cas) {
    etat_createur("Perso", 0, 0, 0, 0, 0, 0, 0, 0, c.vie, c.wex, 1);
    ASSERT_TRUE(SauvegarderPerso());
    const Perso p = LirePerso("Perso");
    EXPECT_EQ(p.vie_perso, c.vie_lue) << c.vie;
    EXPECT_EQ(p.Wex, c.wex_lue) << c.wex;
    // The creator reads the same values back.
    general::vie_perso = general::Wex = -1;
    LirePersoEditeur("Perso");
    EXPECT_EQ(general::vie_perso, c.vie_lue);
    EXPECT_EQ(general::Wex, c.wex_lue);
  }
}

TEST(PersoFile, MissingFileGivesAnEnemyWithEveryChoiceZero) {
  Sandbox sb;
  const Perso p = LirePerso("Personne");
  EXPECT_TRUE(p.camp_perso);
  EXPECT_EQ(p.vie_perso, 0);
  EXPECT_EQ(p.Wex, 0);
  EXPECT_EQ(p.armeprincipale, 0);
  EXPECT_EQ(p.sexe, 0);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(p.Vetements[i], 0);
  // The creator keeps its state.
  etat_createur("x", 1, 1, 4, 2, 1, 1, 3, 1, 250, 9, 0);
  LirePersoEditeur("Personne");
  EXPECT_EQ(general::sexe, 1);
  EXPECT_EQ(general::armeprincipale, 4);
  EXPECT_EQ(general::vie_perso, 250);
  EXPECT_EQ(Element::Construction_en_cours[8], 3);
}

TEST(PersoFile, ShortFileFillsOnlyTheFieldsItHolds) {
  Sandbox sb;
  // Sex, skin, weapon, melee, thrown, aura, 11 layers, sleeves and one byte of life.
  std::string o("\x01\x02\x07\x03\x01\x01", 6);
  o += std::string(11, '\x04');
  o += '\x09';
  o += '\x50';  // half a life field: not taken
  testsupport::writeBytes("Court", o);
  const Perso p = LirePerso("Court");
  EXPECT_EQ(p.sexe, 1);
  EXPECT_EQ(p.couleur_de_peau, 2);
  EXPECT_EQ(p.armeprincipale, 7);
  EXPECT_EQ(p.Vetements[10], 4);
  EXPECT_EQ(p.Bras, 9);
  EXPECT_EQ(p.vie_perso, 0);
  EXPECT_TRUE(p.camp_perso);
  // An empty file is the defaults.
  testsupport::writeBytes("Vide", "");
  EXPECT_TRUE(LirePerso("Vide").camp_perso);
  EXPECT_EQ(LirePerso("Vide").armeprincipale, 0);
}

TEST(PersoFile, AnyNonZeroSideByteIsTheEnemyAndLongFilesStopAt23Bytes) {
  Sandbox sb;
  for (int octet : {1, 2, 128, 255}) {
    std::string o(23, '\0');
    o[22] = static_cast<char>(octet);
    o += "garbage after the record";
    testsupport::writeBytes("Camp", o);
    const Perso p = LirePerso("Camp");
    EXPECT_TRUE(p.camp_perso) << octet;
    // A bool from a file holds exactly 0 or 1.
    unsigned char brut;
    static_assert(sizeof(bool) == 1, "one byte");
    std::memcpy(&brut, &p.camp_perso, 1);
    EXPECT_EQ(brut, 1) << octet;
  }
}

TEST(PersoFile, SavingReplacesTheFileInOneStepAndFailsCleanly) {
  Sandbox sb;
  testsupport::writeBytes("Ancien", std::string(40, 'x'));
  etat_createur("Ancien", 0, 1, 2, 0, 0, 0, 0, 0, 120, 5, 1);
  ASSERT_TRUE(SauvegarderPerso());
  const std::string lu = testsupport::readBytes("Ancien");
  ASSERT_EQ(lu.size(), 23u);  // the longer old file is gone, not overwritten in place
  EXPECT_EQ(static_cast<unsigned char>(lu[18]), 120);
  EXPECT_EQ(static_cast<unsigned char>(lu[22]), 1);
  // A folder that does not exist: nothing is written, nothing is left behind.
  etat_createur("absent/dossier/Perso", 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
  EXPECT_FALSE(SauvegarderPerso());
  EXPECT_FALSE(testsupport::fileExists("absent/dossier/Perso"));
  general::nom_perso = "";
  EXPECT_FALSE(SauvegarderPerso());
}

}  // namespace
