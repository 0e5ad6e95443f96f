// Unattended play of the shipped campaign (tools/soak/Soak.h): every map run through the real level
// run with every soldier, the hero included, played by the AI, under the driven clock; and the
// first map played by the AI-driven hero until it is won and saved. The full-length soak (100,000
// passes a map under the sanitizers) is the orvantis_soak tool, see docs/SOAK.md.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FichiersAbsents.h"
#include "../tools/soak/Soak.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Missions.h"
#include "Tramer.h"
#include "support/Sandbox.h"
#include "support/SuiteCampagne.h"

#ifndef ORVANTIS_DATA_DIR
#define ORVANTIS_DATA_DIR "data"
#endif

namespace {

// Passes a map in the shortened soak: a pass costs about 5 ms under the sanitizers, so the nine
// maps stay within a CI budget there. ORVANTIS_SOAK_PASSES overrides it.
long passes_courtes() {
  if (const char* v = std::getenv("ORVANTIS_SOAK_PASSES")) {
    const long n = std::strtol(v, nullptr, 10);
    if (n > 0) return n;
  }
#if defined(__SANITIZE_ADDRESS__)
  return 600;
#else
  return 2000;
#endif
}

bool campagne_generee() {
  return testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Persos.txt") &&
         testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission1.txt");
}

using Soak = testsupport::SuiteCampagne<int>;

TEST_P(Soak, MapPlaysByItselfWithoutFaultAndWithFighting) {
  if (!campagne_generee()) GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_) << "the game did not start in the data tree";
  ASSERT_EQ(cartes_.size(), 9u) << "the mission lists should name nine maps";
  const soak::Carte& c = cartes_[static_cast<size_t>(GetParam())];
  const long n = passes_courtes();
  const soak::Resultat r = soak::SoakerCarte(c, n);
  SCOPED_TRACE(c.fichier);
  EXPECT_EQ(r.faute, "");
  EXPECT_EQ(r.passes, n) << "the map stopped being played before its passes";
  // Every run of the level ended either decided (won or lost) or cut by the soak at its last pass.
  EXPECT_GE(r.parties, 1);
  EXPECT_LE(r.coupees, 1);
  EXPECT_EQ(r.parties, r.victoires + r.defaites + r.coupees) << "a run ended for another reason";
  EXPECT_GT(r.tirs, 0) << "nobody fired";
  EXPECT_GE(r.soldats_max, 3) << "the map put too few soldiers in the field";
  // The world is left as a level: the hero stands in it and the soldier table is in bounds.
  EXPECT_NE(Tramer::Hero, nullptr);
  EXPECT_LE(Tramer::nb_persos, static_cast<long>(sizeof(Tramer::Persos) / sizeof(Tramer::Persos[0])));
  EXPECT_EQ(general::continuer, true);
}

// The hero's five modes, over the first 10 s of the first map: played by the AI or through keys
// and mouse he leaves the start; left idle he stays there; put at the front he stands level with
// the enemy line, within sight of it, and stays; played by the stand-in for a person he follows
// the arrow to the fight.
TEST_F(Soak, HeroModesPlayTheHeroAsAskedOnTheFirstMap) {
  if (!campagne_generee()) GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  ASSERT_FALSE(cartes_.empty());
  struct Cas {
    const char* mot;
    soak::ModeHero mode;
  };
  for (const Cas& k : {Cas{"ai", soak::ModeHero::IA}, Cas{"idle", soak::ModeHero::INACTIF},
                       Cas{"stand-at-front", soak::ModeHero::DEVANT}, Cas{"human", soak::ModeHero::HUMAIN},
                       Cas{"keys", soak::ModeHero::TOUCHES}}) {
    SCOPED_TRACE(k.mot);
    soak::ModeHero lu = soak::ModeHero::IA;
    ASSERT_TRUE(soak::LireModeHero(k.mot, lu));
    EXPECT_EQ(lu, k.mode);
    const soak::Resultat r = soak::SoakerCarte(cartes_[0], 250, false, k.mode, true);
    EXPECT_EQ(r.faute, "");
    EXPECT_NEAR(r.secondes_premiere, 250 * PERIODE_PASSE_MS / 1000.0, 0.5);
    Tramer* h = Tramer::Hero;
    ASSERT_NE(h, nullptr);
    const long depart = general::Debut_map.x;
    long ecart = 1L << 20;
    for (long i = 0; i < Tramer::nb_persos; ++i) {
      Tramer* t = Tramer::Persos[i];
      if (t && t->camp == 1 && t->vivant && std::labs(t->position.y - h->position.y) < 100)
        ecart = std::min(ecart, std::labs(t->position.x - h->position.x));
    }
    switch (k.mode) {
      case soak::ModeHero::IA:
      case soak::ModeHero::TOUCHES:
        EXPECT_GT(std::labs(h->position.x - depart), 200);
        break;
      case soak::ModeHero::INACTIF:
        // He never walks; a blast may throw him back a step or two.
        EXPECT_LT(std::labs(h->position.x - depart), 100);
        break;
      case soak::ModeHero::DEVANT:
        EXPECT_LE(ecart, 380) << "no enemy in sight of the hero";
        break;
      case soak::ModeHero::HUMAIN:
        // With no enemy on the screen he follows the edge arrow toward the fight.
        EXPECT_GT(h->position.x - depart, 200);
        break;
    }
  }
  soak::ModeHero lu = soak::ModeHero::DEVANT;
  EXPECT_FALSE(soak::LireModeHero("front", lu));
  EXPECT_EQ(lu, soak::ModeHero::DEVANT);
}

// The first map needs the player: left idle, the hero does not see it won in its first two
// minutes; played by the AI, he wins it (the full measures per map are in docs/SOAK.md).
TEST_F(Soak, FirstMapIsNotWonWithoutTheHeroButIsWonWithHim) {
  if (!campagne_generee()) GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  ASSERT_FALSE(cartes_.empty());
  const long deux_minutes = 120 * 1000 / PERIODE_PASSE_MS;
  const soak::Resultat inactif = soak::SoakerCarte(cartes_[0], deux_minutes, false, soak::ModeHero::INACTIF,
                                                   true);
  EXPECT_EQ(inactif.faute, "");
  EXPECT_NE(inactif.premiere_issue, soak::Issue::GAGNEE) << "won at " << inactif.secondes_premiere << " s";
  const long douze_minutes = 720 * 1000 / PERIODE_PASSE_MS;
  const soak::Resultat ia = soak::SoakerCarte(cartes_[0], douze_minutes, false, soak::ModeHero::IA, true);
  EXPECT_EQ(ia.faute, "");
  EXPECT_EQ(ia.premiere_issue, soak::Issue::GAGNEE)
      << soak::NomIssue(ia.premiere_issue) << " after " << ia.secondes_premiere << " s";
}

// The infiltration night (the fourth map) is a person's to win: left idle, Lisk does not see it
// won; the stand-in for a person, who reads the objectives (shoot the radar and the antenna, then
// walk to the end marker), wins it within three minutes; left standing by the first post, she is
// killed there (the seeds and the other modes are in docs/SOAK.md).
TEST_F(Soak, InfiltrationMapIsWonByAPersonWhoPlaysItsObjectives) {
  if (!campagne_generee()) GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  ASSERT_GE(cartes_.size(), 4u);
  const long minute = 60 * 1000 / PERIODE_PASSE_MS;
  struct Cas {
    const char* nom;
    soak::ModeHero mode;
    long passes;
    soak::Issue voulue;
    bool egale;  // the outcome must be (true) or must not be (false) the one named
  };
  for (const Cas& k :
       {Cas{"idle", soak::ModeHero::INACTIF, 3 * minute, soak::Issue::GAGNEE, false},
        Cas{"human", soak::ModeHero::HUMAIN, 3 * minute, soak::Issue::GAGNEE, true},
        Cas{"stand-at-front", soak::ModeHero::DEVANT, 3 * minute / 2, soak::Issue::PERDUE, true}}) {
    const soak::Resultat r = soak::SoakerCarte(cartes_[3], k.passes, false, k.mode, true);
    EXPECT_EQ(r.faute, "") << k.nom;
    EXPECT_EQ(r.premiere_issue == k.voulue, k.egale)
        << k.nom << ": " << soak::NomIssue(r.premiere_issue) << " after " << r.secondes_premiere << " s";
  }
}

// The AI-driven hero plays as a player: on the ford he crosses the river to the enemy line and
// kills there with his own head shots (the squad's rounds are never head shots).
TEST_F(Soak, AiDrivenHeroPushesToTheEnemyAndKillsWithHeadShots) {
  if (!campagne_generee()) GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  ASSERT_GE(cartes_.size(), 2u);
  const long hs_avant = general::nb_hs, tues_avant = general::nb_tue;
  const long minute = 60 * 1000 / PERIODE_PASSE_MS;
  const soak::Resultat r = soak::SoakerCarte(cartes_[1], minute, false, soak::ModeHero::IA, true);
  EXPECT_EQ(r.faute, "");
  EXPECT_GT(general::nb_hs, hs_avant) << "no head shot in " << r.secondes_premiere << " s";
  EXPECT_GE(general::nb_tue, general::nb_hs - hs_avant + tues_avant);
}

// Every map can be lost by its own rules: with every allied soldier, the hero included, struck
// down as soon as he stands, the allied strength runs out (on the infiltration map the hero is
// lost at once) and the level's outcome check gives the level lost.
namespace abattage {
void (*pas_du_jeu)(Tramer*) = nullptr;

Tramer* un_ennemi_debout() {
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (t && t->camp == 1 && t->vivant && t->stats.pv_restants > 0) return t;
  }
  return nullptr;
}

void pas(Tramer* t) {
  pas_du_jeu(t);
  if (!t || t->camp != 0 || !t->affichage || !t->vivant || t->stats.pv_restants <= 0) return;
  // The blow comes from a living enemy, as any hit does (a refused hit lets its attacker "fly on").
  if (Tramer* e = un_ennemi_debout()) t->recevoirdegats(30000, e, e->direction, 0.0, 0);
}
}  // namespace abattage

TEST_P(Soak, EveryMapCanBeLostByItsOwnRules) {
  if (!campagne_generee()) GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  ASSERT_LT(static_cast<size_t>(GetParam()), cartes_.size());
  abattage::pas_du_jeu = tramer_crochets::comportement_ia;
  ASSERT_NE(abattage::pas_du_jeu, nullptr);
  tramer_crochets::comportement_ia = &abattage::pas;
  const long six_minutes = 360 * 1000 / PERIODE_PASSE_MS;
  const soak::Resultat r = soak::SoakerCarte(cartes_[static_cast<size_t>(GetParam())], six_minutes, false,
                                             soak::ModeHero::INACTIF, true);
  tramer_crochets::comportement_ia = abattage::pas_du_jeu;
  EXPECT_EQ(r.faute, "");
  EXPECT_EQ(r.premiere_issue, soak::Issue::PERDUE)
      << r.carte.fichier << ": " << soak::NomIssue(r.premiere_issue) << " after " << r.secondes_premiere
      << " s";
}

INSTANTIATE_TEST_SUITE_P(NeufCartes, Soak, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "carte" + std::to_string(i.param + 1);
                         });

// The first map, played through the level run to its real end by the AI-driven hero and his
// squad: the run ends won, the campaign moves on and the slot on disk counts the map.
TEST(SoakVictoire, FirstMapIsWonByTheAiDrivenHeroAndSaved) {
  if (!campagne_generee()) GTEST_SKIP() << "the demo campaign was not generated";
  testsupport::Sandbox box;
  std::filesystem::copy(
      ORVANTIS_DATA_DIR, box.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove("Systeme0.sav");
  testsupport::headlessScreen();
  ASSERT_TRUE(soak::Demarrer(box.path()));
  general::fichier_utilise = 0;
  general::nb_mission_accompli = general::nb_map_accompli = general::nb_map_accompli_mission = 0;
  general::temps_de_jeu = 0;
  const std::vector<soak::Carte> cartes = soak::Cartes();
  ASSERT_FALSE(cartes.empty());
  ASSERT_EQ(cartes[0].mission, 0);
  ASSERT_EQ(cartes[0].map, 0);

  // 30,000 passes are twenty minutes of play.
  const soak::Resultat r = soak::SoakerCarte(cartes[0], 30000, /*laisser_victoire=*/true);
  EXPECT_EQ(r.faute, "");
  EXPECT_EQ(r.victoires, 1) << "not won in " << r.passes << " passes (" << r.morts << " deaths, "
                            << r.defaites << " lost runs)";
  EXPECT_EQ(r.defaites, 0);
  EXPECT_LT(r.passes, 30000);
  EXPECT_GT(r.morts, 0);
  EXPECT_EQ(general::nb_map_accompli, 1);
  EXPECT_EQ(general::nb_map_accompli_mission, 1);
  const std::string s = testsupport::readBytes("Systeme0.sav");
  ASSERT_EQ(s.size(), 22u) << "the won map was not saved";
  EXPECT_EQ(static_cast<unsigned char>(s[10]), 1u) << "maps completed";
  EXPECT_EQ(static_cast<unsigned char>(s[13]), 1u) << "maps completed in the mission";

  soak::Terminer();
  ViderPalette();
  general::continuer = true;
}

}  // namespace
