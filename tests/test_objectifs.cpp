// The level's victory conditions: the flags taken from the map at start, the objective texts, the
// order of the outcome rules, the command-centre countdown and the underwater ground names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Barre.h"
#include "Headers.h"
#include "Objectifs.h"
#include "Tramer.h"
#include "cc.h"
#include "platform/Clock.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"

namespace {

using testsupport::LevelSandbox;
using testsupport::SoldierKit;

// Fixture for the victory rules. Each test builds a small map, calls Creer_Objectifs to derive the
// Jeu flags from it, changes the state, then reads check_statut_de_jeu: 0 is won, 1 goes on, 2 is
// lost. The rules read globals that outlive a test, so both ends of the fixture reset the centre
// count and TimeUp. The infiltration mode is not reset here, so a test that depends on it sets it
// before deriving the flags.
struct Objectifs : ::testing::Test {
  LevelSandbox niveau;
  SoldierKit kit;
  void SetUp() override {
    SoldierKit::ecrire("allie", SoldierKit::perso(0, 0));
    SoldierKit::ecrire("ennemi", SoldierKit::perso(1, 0));
    testsupport::writePNG("Divers/cc-allie.png", 100, 100, 0, 176, 0);
    cc::nb_cc = 0;
    general::TimeUp = false;
    general::debut_partie = false;
  }
  void TearDown() override {
    // Runs before the members niveau and kit are destroyed, so the countdown goes while the level
    // still exists.
    SupprimerCompteAReboursCC();
    cc::nb_cc = 0;
    general::TimeUp = false;
  }
  // Side 0 is the allies, 1 the enemies, and 2 neither of them. The cast is required because
  // braces refuse to narrow an int to Sint16.
  cc* centre(int camp, int x) {
    return niveau.adopter(new cc(camp, SDL_Rect{static_cast<Sint16>(x), 300, 0, 0}));
  }
  // A destructible target of that side with that much life left.
  Mapping* cible(int camp, int vie) {
    auto* o = niveau.ajouter(600, 300, 40, 40, 0x808080);
    o->type_objet = OBJET_DESTRUCTIBLE;
    o->camp = static_cast<short>(camp);
    o->vie = static_cast<short>(vie);
    return o;
  }
  Tramer* soldat(const char* nom, int x) { return kit.soldat(nom, x); }
};

// Each case builds a level, derives its flags and checks the first evaluation.
TEST_F(Objectifs, OutcomeRulesApplyInTheirOrder) {
  // A target's life here is its value after the flags are derived: -1 creates none, 0 is
  // destroyed, 50 is still standing. In effectifs, index 0 is the allies' remaining strength and
  // index 1 the enemies'. The rows with two conditions met at once pin the order: for objects and
  // for strength the win is found first, for target soldiers the loss is.
  struct Cas {
    const char* nom;
    bool infiltration;
    int allies, ennemis;  // living soldiers
    int cc_allies, cc_ennemis;
    int cible_ennemie;  // -1 none, else its life
    int cible_alliee;
    bool ennemi_cible, allie_cible;  // a soldier that does not respawn (dead when 'mort' says so)
    bool cible_soldat_morte;
    long effectifs[2];
    int attendu;
  } cas[] = {
      {"nothing to beat: won at once", false, 1, 0, 0, 0, -1, -1, false, false, false, {5, 5}, 0},
      {"both sides standing: goes on", false, 1, 1, 0, 0, -1, -1, false, false, false, {5, 5}, 1},
      {"no ally and no allied centre: lost", false, 0, 1, 0, 0, -1, -1, false, false, false, {5, 5}, 2},
      {"an allied centre keeps the level going", false, 0, 1, 1, 1, -1, -1, false, false, false, {5, 5}, 1},
      {"enemy targets destroyed: won", false, 1, 1, 0, 0, 0, -1, false, false, false, {5, 5}, 0},
      {"enemy target standing: goes on", false, 1, 1, 0, 0, 50, -1, false, false, false, {5, 5}, 1},
      {"targets destroyed beats targets lost", false, 1, 1, 0, 0, 0, 0, false, false, false, {5, 5}, 0},
      {"allied targets lost: lost", false, 1, 1, 0, 0, -1, 0, false, false, false, {5, 5}, 2},
      {"enemy strength spent: won", false, 1, 1, 0, 0, -1, -1, false, false, false, {5, 0}, 0},
      {"allied strength spent: lost", false, 1, 1, 0, 0, -1, -1, false, false, false, {0, 5}, 2},
      {"both spent: the enemy's is looked at first", false, 1, 1, 0, 0, -1, -1, false, false, false, {0, 0}, 0},
      {"enemy target soldier dead: won", false, 1, 2, 0, 0, -1, -1, true, false, true, {5, 5}, 0},
      {"allied target soldier dead: lost", false, 2, 1, 0, 0, -1, -1, false, true, true, {5, 5}, 2},
      {"both target soldiers dead: lost first", false, 2, 2, 0, 0, -1, -1, true, true, true, {5, 5}, 2},
      {"infiltration ignores the strength", true, 1, 1, 0, 0, -1, -1, false, false, false, {0, 0}, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    general::infiltration = c.infiltration;
    // Both sides start with strength left while the flags are derived; the case's own figures only
    // come in after Creer_Objectifs.
    general::effectifs_map[0] = general::effectifs_map[1] = 5;
    std::vector<Tramer*> soldats;
    for (int i = 0; i < c.allies; ++i) soldats.push_back(soldat("allie", 100 + 200 * i));
    for (int i = 0; i < c.ennemis; ++i) soldats.push_back(soldat("ennemi", 2000 + 200 * i));
    Tramer* cible_ennemie = nullptr;
    Tramer* cible_alliee = nullptr;
    // Only the first soldier of a side becomes the target. The cases that kill one field two
    // soldiers on that side, so a survivor remains and the result can't come from the side being
    // empty.
    for (Tramer* t : soldats) {
      if (c.ennemi_cible && t->camp == 1 && !cible_ennemie) cible_ennemie = t;
      if (c.allie_cible && t->camp == 0 && !cible_alliee) cible_alliee = t;
    }
    if (cible_ennemie) cible_ennemie->be_objectif(1, 100);
    if (cible_alliee) cible_alliee->be_objectif(0, 100);
    std::vector<Mapping*> objets;
    for (int i = 0; i < c.cc_allies; ++i) objets.push_back(centre(0, 50));
    for (int i = 0; i < c.cc_ennemis; ++i) objets.push_back(centre(1, 3000));
    // Created with 100 life even when the case ends at 0, so Creer_Objectifs sees a standing
    // target and the destruction happens during play.
    if (c.cible_ennemie >= 0) objets.push_back(cible(1, 100));
    if (c.cible_alliee >= 0) objets.push_back(cible(0, 100));
    // Allies were added first, so the hero is an ally whenever the case has one.
    Tramer::Hero = soldats.empty() ? nullptr : soldats[0];
    Creer_Objectifs();
    // Then the level plays out.
    for (Mapping* o : objets)
      if (o->type_objet == OBJET_DESTRUCTIBLE)
        o->vie = static_cast<short>(o->camp == 1 ? c.cible_ennemie : c.cible_alliee);
    // Done after Creer_Objectifs for the same reason as the objects: the target soldiers must be
    // alive when the flags are derived.
    if (c.cible_soldat_morte) {
      if (cible_ennemie) cible_ennemie->vivant = false;
      if (cible_alliee) cible_alliee->vivant = false;
    }
    general::effectifs_map[0] = c.effectifs[0];
    general::effectifs_map[1] = c.effectifs[1];
    EXPECT_EQ(check_statut_de_jeu(), c.attendu);
    // Clear the level for the next case.
    SupprimerCompteAReboursCC();
    for (Tramer* t : soldats) delete t;
    for (Mapping* o : objets) o->quitter_table();
    // The centre count is put back by hand so that the next case starts from none.
    cc::nb_cc = 0;
    general::TimeUp = false;
  }
}

// When the countdown runs out, the side holding more centres wins; equal counts, none held by
// either side included, lose the level. Both sides holding some stops the countdown instead.
TEST_F(Objectifs, TimeUpIsWonOnlyWithMoreCentresThanTheEnemy) {
  struct Cas {
    int cc_allies, cc_ennemis, attendu;
  } cas[] = {{2, 0, 0}, {0, 2, 2}, {0, 0, 2}, {1, 1, 1}, {2, 1, 1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.cc_allies) + " / " + std::to_string(c.cc_ennemis));
    general::infiltration = 0;
    // One living soldier and some strength on each side keep the other outcome rules quiet,
    // leaving the centres to decide.
    general::effectifs_map[0] = general::effectifs_map[1] = 5;
    Tramer* a = soldat("allie", 100);
    Tramer* e = soldat("ennemi", 2000);
    std::vector<Mapping*> centres;
    for (int i = 0; i < c.cc_allies; ++i) centres.push_back(centre(0, 50 + 150 * i));
    for (int i = 0; i < c.cc_ennemis; ++i) centres.push_back(centre(1, 3000 + 150 * i));
    Tramer::Hero = a;
    Creer_Objectifs();
    // Set directly, so the case needs no countdown to run out. With 2 against 1 the result is
    // still 1, because both sides hold a centre.
    general::TimeUp = true;
    EXPECT_EQ(check_statut_de_jeu(), c.attendu);
    SupprimerCompteAReboursCC();
    delete a;
    delete e;
    for (Mapping* o : centres) o->quitter_table();
    // The hero was just deleted, so the global must not keep pointing at it.
    Tramer::Hero = nullptr;
    cc::nb_cc = 0;
    general::TimeUp = false;
  }
}

// The enemy soldier stays alive throughout, which shows that reaching the marker wins without
// killing everyone.
TEST_F(Objectifs, InfiltrationIsWonAtTheEndMarkerOnlyOnceTheTargetsAreDown) {
  general::infiltration = 1;
  // The marker's x is 5000, so a hero at 4920 is 80 px away and inside the limit, while 4900 is
  // exactly 100 px away and outside it.
  general::Fin_map = {5000, 379, 0, 0};
  Tramer* h = kit.hero(100);
  soldat("ennemi", 3000);
  Mapping* c = cible(1, 100);
  Creer_Objectifs();
  ASSERT_TRUE(Jeu::objets_a_detruire);
  EXPECT_EQ(check_statut_de_jeu(), 1);
  h->position.x = 4920;  // within 100 px of the marker
  EXPECT_EQ(check_statut_de_jeu(), 1) << "a target still stands";
  c->vie = 0;
  EXPECT_EQ(check_statut_de_jeu(), 0);
  h->position.x = 4900;  // exactly 100 px: not yet
  EXPECT_EQ(check_statut_de_jeu(), 1);
  // The dead hero loses the level, even once an ally has taken over the camera.
  h->stats.pv_restants = 0;
  Tramer* relais = soldat("allie", 200);
  Mapping::centre_scrolling = relais;
  EXPECT_EQ(check_statut_de_jeu(), 2);
}

TEST_F(Objectifs, HoldingEveryCentreStartsAFifteenMinuteCountdownThatDecides) {
  general::infiltration = 0;
  soldat("allie", 100);
  soldat("ennemi", 3000);
  cc* a = centre(0, 50);
  // Held by neither side, and it stays so when the countdown starts: what matters is that one side
  // has no centre left, not that the other holds them all.
  cc* b = centre(2, 1500);
  cc* e = centre(1, 3000);
  Creer_Objectifs();
  EXPECT_EQ(check_statut_de_jeu(), 1);
  EXPECT_EQ(CompteAReboursCC(), nullptr);  // both sides hold one
  // The allies take the last enemy centre: 1 against 0.
  e->camp = 0;
  EXPECT_EQ(check_statut_de_jeu(), 1);
  Temps_Limite* t = CompteAReboursCC();
  ASSERT_NE(t, nullptr);
  // Fifteen minutes in seconds: 15 * 60.
  EXPECT_EQ(t->temps_limite, 900);
  EXPECT_EQ(t->Couleur.b, general::Bleu.b);
  EXPECT_EQ(t->Couleur.r, general::Bleu.r);
  // The text is right-aligned, its first line ending 10 px from the screen's right edge.
  EXPECT_EQ(t->position.x + t->largeur_premiere_ligne(), general::ecran->w - 10);
  EXPECT_TRUE(t->est_enregistre());
  // It runs out after 900 seconds of play.
  for (int s = 0; s < 900 && !general::TimeUp; ++s) {
    // Just over one second per step, so each call counts one more second. The loop's own limit of
    // 900 ends it even if TimeUp is never raised.
    platform::advanceClock(1001);
    t->comportement();
  }
  EXPECT_TRUE(general::TimeUp);
  // Shows that time ran out on the last second and not earlier.
  EXPECT_EQ(t->temps_ecoule, 900);
  EXPECT_EQ(check_statut_de_jeu(), 0);  // 2 against 0
  // Had the enemies retaken one and the allies lost theirs: 0 against 1, lost.
  a->camp = 1;
  e->camp = 1;
  b->camp = 2;
  EXPECT_EQ(check_statut_de_jeu(), 2);
  // Both sides hold a centre again: the countdown goes and the clock is forgotten.
  a->camp = 0;
  // This evaluation removes the countdown, so t must not be used from here on; the test asks
  // CompteAReboursCC again instead.
  EXPECT_EQ(check_statut_de_jeu(), 1);
  EXPECT_EQ(CompteAReboursCC(), nullptr);
  EXPECT_FALSE(general::TimeUp);
  // The enemies hold them all: the countdown is drawn in their colour.
  a->camp = 1;
  // Called for its effect of starting a new countdown; the outcome is not looked at.
  check_statut_de_jeu();
  ASSERT_NE(CompteAReboursCC(), nullptr);
  EXPECT_EQ(CompteAReboursCC()->Couleur.r, general::Rouge.r);
}

TEST_F(Objectifs, TextsFollowTheFlagsInTheirOrder) {
  // Either kind of enemy target, object or soldier, gives the same "Destroy" line, and either kind
  // of allied one the same "Protect" line. The texts are compared exactly, spelling included.
  struct Cas {
    bool infiltration, detruire, tuer, defendre, proteger;
    std::vector<std::string> textes;
  } cas[] = {
      {true, false, false, false, false, {"Go to the end of the level"}},
      {true, true, false, false, false, {"Destroy Ennemies's Targets then", "Go to the end of the level"}},
      {false,
       false,
       false,
       false,
       false,
       {"Take all Ennemies's Command Centers", "Or Exterminate all their reinforcement"}},
      {false,
       false,
       true,
       false,
       true,
       {"Take all Ennemies's Command Centers", "Or Exterminate all their reinforcement",
        "Or Destroy Ennemies's Targets", "And Protect allies's Targets"}},
      {false,
       true,
       false,
       true,
       false,
       {"Take all Ennemies's Command Centers", "Or Exterminate all their reinforcement",
        "Or Destroy Ennemies's Targets", "And Protect allies's Targets"}},
  };
  for (const Cas& c : cas) {
    // The flags are written directly, without Creer_Objectifs, so the texts are tested apart from
    // any map.
    general::infiltration = c.infiltration;
    Jeu::objets_a_detruire = c.detruire;
    Jeu::ennemis_a_tuer = c.tuer;
    Jeu::objets_a_defendre = c.defendre;
    Jeu::allie_a_proteger = c.proteger;
    char* textes[100] = {};
    bool montres[5] = {};
    bool* affiches[5] = {&montres[0], &montres[1], &montres[2], &montres[3], &montres[4]};
    // Starts at an impossible count, so a call that leaves it untouched fails.
    int nb = -1;
    LireObjectifs(textes, nb, affiches);
    // Must stop the test on a mismatch, since nb indexes the arrays below. The longest case has 4
    // texts, which leaves montres[4] as the entry that must stay false.
    ASSERT_EQ(nb, static_cast<int>(c.textes.size()));
    for (int i = 0; i < nb; ++i) {
      EXPECT_EQ(std::string(textes[i]), c.textes[i]);
      EXPECT_TRUE(montres[i]);
    }
    EXPECT_FALSE(montres[nb]);
  }
}

TEST_F(Objectifs, UnderwaterLevelsAreKnownByTheirGroundName) {
  // The match is exact: case, final slash and number all count. "Eau/" right after "eau3/" also
  // checks that the flag returns to false.
  struct Cas {
    const char* sol;
    bool sous_marin;
  } cas[] = {{"eau/", true}, {"eau2/", true},  {"eau3/", true},   {"Eau/", false},
             {"eau", false}, {"eau4/", false}, {"herbe/", false}, {"", false}};
  for (const Cas& c : cas) {
    general::nom_sol = c.sol;
    Creer_Objectifs();
    EXPECT_EQ(general::sous_marin, c.sous_marin) << c.sol;
  }
  // The fixture doesn't reset these two, so the test does it itself.
  general::nom_sol = "";
  general::sous_marin = false;
}

TEST_F(Objectifs, StartFlagsComeFromTheMap) {
  general::infiltration = 1;
  soldat("allie", 100);
  // A target soldier still counts among its side's soldiers, hence the 1 expected for the enemies
  // below.
  soldat("ennemi", 2000)->be_objectif(1, 100);
  centre(0, 50);
  cible(0, 100);
  Creer_Objectifs();
  EXPECT_EQ(Jeu::nb_persos_base[0], 1);
  EXPECT_EQ(Jeu::nb_persos_base[1], 1);
  EXPECT_TRUE(Jeu::ennemis_a_tuer);
  EXPECT_FALSE(Jeu::allie_a_proteger);
  // Infiltration levels have no centres and nothing to defend.
  EXPECT_FALSE(Jeu::cc_allies);
  EXPECT_FALSE(Jeu::objets_a_defendre);
  // Same map, other mode: deriving the flags again must now pick up the centre and the target that
  // infiltration left out.
  general::infiltration = 0;
  Creer_Objectifs();
  EXPECT_TRUE(Jeu::cc_allies);
  EXPECT_FALSE(Jeu::cc_ennemis);
  EXPECT_TRUE(Jeu::objets_a_defendre);
}

}  // namespace
