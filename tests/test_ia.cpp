// The soldiers' AI under the driven clock: target searches and postures, aiming, squad spacing,
// patrols, objective pursuit and capture, the infiltration alert chain, reinforcements, the
// objective clean-up, and a whole fight of two squads under the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Armes.h"
#include "Headers.h"
#include "Missions.h"
#include "Objectifs.h"
#include "Tramer.h"
#include "TramerIA.h"
#include "../tools/soak/HeroIA.h"
#include "cc.h"
#include "platform/Clock.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"

namespace {

using testsupport::LevelSandbox;
using testsupport::SoldierKit;

void frame(LevelSandbox& n) {
  n.passe_seule();
  platform::advanceClock(10);
}

long cx(const Mapping* m) { return m->position.x + m->TramePrincipale.w / 2; }
long cy(const Mapping* m) { return m->position.y + m->TramePrincipale.h / 2; }

struct IA : ::testing::Test {
  LevelSandbox niveau;
  SoldierKit kit;
  void SetUp() override {
    // Every case starts on an ordinary level; the infiltration cases switch it on themselves.
    general::infiltration = 0;
    Touches.effacer();
    Souris.effacer();
    testsupport::writePNG("Divers/cc-allie.png", 100, 100, 0, 176, 0);
    testsupport::writePNG("Divers/cc-ennemi.png", 100, 100, 176, 0, 0);
    testsupport::writePNG("Divers/cc-neutre.png", 100, 100, 176, 176, 176);
    SoldierKit::ecrire("allie", SoldierKit::perso(0, 0));
    SoldierKit::ecrire("ennemi", SoldierKit::perso(1, 0));
    SoldierKit::ecrire("tireur", SoldierKit::perso(0, 3));
    cc::nb_cc = 0;
  }
  void TearDown() override {
    cc::nb_cc = 0;
    general::infiltration = 0;
  }
  Tramer* soldat(const char* nom, int x, short direction) {
    Tramer* t = kit.soldat(nom, x);
    EXPECT_NE(t, nullptr);
    t->direction = direction;
    t->Init2();
    return t;
  }
  cc* centre(int camp, int x) {
    return niveau.adopter(new cc(camp, SDL_Rect{static_cast<Sint16>(x), SoldierKit::SOL + 50, 0, 0}));
  }
};

// --------------------------------------------------------------------------- searches

TEST_F(IA, NearestVisibleEnemyIsInFrontLevelAndNotHidden) {
  Tramer* moi = soldat("allie", 1000, 0);
  Tramer* proche = soldat("ennemi", 1300, 1);
  Tramer* loin = soldat("ennemi", 1600, 1);
  Tramer* derriere = soldat("ennemi", 900, 1);  // nearer, but behind
  Tramer* haut = soldat("ennemi", 1200, 1);
  haut->position.y = SoldierKit::SOL - 400;  // not level with it
  EXPECT_EQ(moi->ReleverEnnemiLePlusProcheVisible(), proche);
  EXPECT_EQ(moi->ReleverEnnemiLePlusProche(), derriere);
  // A crouched enemy counts twice as far: the far one wins over a crouched near one.
  proche->action = ACTION_ACCROUPI;  // 300 x 2 = 600
  loin->action = ACTION_COURIR;      // 600 x 1: the first smallest key wins
  EXPECT_EQ(moi->ReleverEnnemiLePlusProcheVisible(), proche);
  proche->action = ACTION_COUCHE;  // 900
  EXPECT_EQ(moi->ReleverEnnemiLePlusProcheVisible(), loin);
  // Hidden (crouched in a hiding place, not moving) or dead: not seen.
  loin->action = ACTION_ACCROUPI;
  loin->cacher = true;
  loin->En_mouvement = false;
  proche->vivant = false;
  EXPECT_EQ(moi->ReleverEnnemiLePlusProcheVisible(), nullptr);
  moi->direction = 1;
  EXPECT_EQ(moi->ReleverEnnemiLePlusProcheVisible(), derriere);
  EXPECT_EQ(moi->ReleverAllieLePlusProcheVisible(), nullptr);
}

// An AI soldier facing an enemy in range fires at it, at a quarter of the weapon's rate.
TEST_F(IA, AnEnemyInRangeIsShotAtAQuarterOfTheRate) {
  Tramer* moi = soldat("allie", 100, 0);
  Tramer* e = soldat("ennemi", 400, 0);  // turned away: it does not fire back
  e->posseder_arme = false;
  Armes* arme = moi->ArmePrincipale;
  ASSERT_NE(arme, nullptr);
  const short cadence = arme->frequence;
  const short charge = arme->charge_actuelle;
  for (int i = 0; i < 100; ++i) frame(niveau);  // 1 s
  const int tirs = charge - arme->charge_actuelle;
  EXPECT_EQ(moi->action, ACTION_TIRER);
  EXPECT_EQ(arme->frequence, cadence);  // the stretched interval is given back
  // 50 ms weapon: 4 shots a second at a quarter rate (not 20).
  EXPECT_GE(tirs, 3);
  EXPECT_LE(tirs, 5);
  EXPECT_EQ(moi->position.x, 100);  // it stands while firing
}

// Once its enemy is dead (waiting to respawn), a soldier caught firing stops, in whatever
// posture it fired from, and no round leaves without a target.
TEST_F(IA, NoEnemyLeftEndsTheFiringFormAndNoRoundLeaves) {
  struct Cas {
    int tir, posture;
  } cas[] = {{ACTION_TIRER, ACTION_COURIR},
             {ACTION_TIRER_ACCROUPI, ACTION_ACCROUPI},
             {ACTION_TIRER_COUCHE, ACTION_COUCHE}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.tir);
    Tramer* moi = soldat("allie", 100, 0);
    Tramer* e = soldat("ennemi", 400, 0);
    e->posseder_arme = false;
    for (int i = 0; i < 50; ++i) frame(niveau);
    ASSERT_EQ(moi->action, ACTION_TIRER) << "it fired at the enemy first";
    e->vivant = false;
    e->stats.pv_restants = 0;
    e->affichage = false;
    moi->action = static_cast<short>(c.tir);
    Armes* arme = moi->ArmePrincipale;
    const int balles = arme->charge_actuelle + arme->nb_munition;
    for (int i = 0; i < 100; ++i) frame(niveau);  // 1 s
    EXPECT_EQ(moi->action, c.posture);
    EXPECT_EQ(arme->charge_actuelle + arme->nb_munition, balles) << "rounds fired at no one";
    moi->vivant = false;
    moi->affichage = false;
  }
}

// On an infiltration map, a searching enemy soldier whose foe is out of sight (behind it) walks on:
// caught in a firing form, it stops firing there too and keeps its posture.
TEST_F(IA, ASearchingSoldierWithNothingInSightStopsFiring) {
  general::infiltration = 1;
  struct Cas {
    int tir, posture;
  } cas[] = {{ACTION_TIRER, ACTION_COURIR}, {ACTION_TIRER_ACCROUPI, ACTION_ACCROUPI}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.tir);
    Tramer* moi = soldat("ennemi", 1000, 0);
    Tramer* e = soldat("allie", 500, 1);  // behind it, facing away: neither sees the other
    e->posseder_arme = false;
    moi->statut = 3;
    moi->action = static_cast<short>(c.tir);
    Armes* arme = moi->ArmePrincipale;
    ASSERT_NE(arme, nullptr);
    const int balles = arme->charge_actuelle + arme->nb_munition;
    for (int i = 0; i < 30; ++i) frame(niveau);
    EXPECT_EQ(moi->action, c.posture);
    EXPECT_EQ(arme->charge_actuelle + arme->nb_munition, balles) << "rounds fired at no one";
    moi->vivant = e->vivant = false;
    moi->affichage = e->affichage = false;
  }
}

// --------------------------------------------------------------------------- aiming

TEST_F(IA, AimConvergesTenPixelsPerFrameAndWaitsOnAVerticalLine) {
  Tramer* moi = soldat("allie", 100, 0);
  soldat("ennemi", 400, 0)->posseder_arme = false;
  moi->posseder_arme = false;                         // no recoil in the way
  moi->cible.y = static_cast<Sint16>(cy(moi) + 250);  // slope 250 / 200 = 1: misses low
  ComportementIA(moi);
  EXPECT_EQ(moi->cible.x, cx(moi) + 200);
  EXPECT_EQ(moi->cible.y, cy(moi) + 240);
  ComportementIA(moi);
  EXPECT_EQ(moi->cible.y, cy(moi) + 230);

  // A sniper keeps its own x; right above its centre the line has no slope: nothing moves.
  Tramer* s = soldat("tireur", 1000, 0);
  ASSERT_TRUE(s->ArmePrincipale->snipe);
  s->posseder_arme = false;
  soldat("ennemi", 1400, 1)->posseder_arme = false;
  const int vx = s->ArmePrincipale->viseur ? s->ArmePrincipale->viseur->w / 2 : 0;
  s->cible.x = static_cast<Sint16>(cx(s) - vx);
  s->cible.y = 5;
  ComportementIA(s);
  EXPECT_EQ(s->cible.x, cx(s) - vx);
  EXPECT_EQ(s->cible.y, 5);
  // Without an enemy in sight the aim rests 30 px below the centre.
  Tramer* seul = soldat("allie", 3000, 0);
  seul->posseder_arme = false;
  ComportementIA(seul);
  EXPECT_EQ(seul->cible.y, cy(seul) + 30);
}

// --------------------------------------------------------------------------- squad, patrol

// Squad spacing: the soldier within 99 px behind an ally waits while that ally can fire; when
// neither of them reaches the enemy in sight, both close in (no squad stands behind a leader out
// of range); in range both fire, spacing or not.
TEST_F(IA, SquadSpacingHoldsTheOneBehindOnlyWhileTheLeaderIsInRange) {
  struct Cas {
    int ennemi_x;
    bool arriere_marche, tete_marche;
    const char* quoi;
  } cas[] = {{1200, true, true, "both out of range: both close in"},
             {515, false, false, "the leader in range fires, the one behind (out of range) waits"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Tramer* arriere = soldat("allie", 100, 0);
    Tramer* tete = soldat("allie", 160, 0);
    Tramer* e = soldat("ennemi", c.ennemi_x, 0);  // visible, turned away
    e->posseder_arme = false;
    e->affichage = true;
    frame(niveau);
    EXPECT_EQ(arriere->position.x > 100, c.arriere_marche);
    EXPECT_EQ(tete->position.x > 160, c.tete_marche);
    // In range both fire, spacing or not.
    e->position.x = static_cast<Sint16>(arriere->position.x + 380);
    const short a = arriere->ArmePrincipale->charge_actuelle, t = tete->ArmePrincipale->charge_actuelle;
    for (int i = 0; i < 60; ++i) frame(niveau);
    EXPECT_LT(arriere->ArmePrincipale->charge_actuelle, a);
    EXPECT_LT(tete->ArmePrincipale->charge_actuelle, t);
    for (Tramer* s : {arriere, tete, e}) s->vivant = s->affichage = false;
  }
}

// A soldier the AI plays fires from an unlimited reserve: magazines still empty and reload, but
// the rounds in hand never run out.
TEST_F(IA, AnAiSoldierFiresFromAnUnlimitedReserve) {
  Tramer* moi = soldat("allie", 100, 0);
  Tramer* e = soldat("ennemi", 400, 0);
  e->posseder_arme = false;
  Armes* arme = moi->ArmePrincipale;
  ASSERT_NE(arme, nullptr);
  arme->charge_actuelle = 2;
  arme->nb_munition = 3;
  const int total = arme->charge_actuelle + arme->nb_munition;
  int plus_bas = arme->charge_actuelle;
  for (int i = 0; i < 1000; ++i) {  // 10 s: far more rounds than it holds
    frame(niveau);
    plus_bas = std::min<int>(plus_bas, arme->charge_actuelle);
  }
  EXPECT_EQ(plus_bas, 0) << "the magazine emptied";
  EXPECT_GT(arme->charge_actuelle, 0) << "and was filled again";
  EXPECT_EQ(arme->charge_actuelle + arme->nb_munition, total) << "not one round spent";
  EXPECT_EQ(moi->action, ACTION_TIRER);
}

// The soldier the player controls, standing on a centre his side holds, gets a quarter of a
// magazine back in each firearm's reserve every 250 ms, up to four magazines; nobody else is
// re-armed there, and nobody on a centre of the other side or beside one.
TEST_F(IA, ThePlayersSoldierIsReArmedOnACentreHisSideHolds) {
  struct Cas {
    int camp_centre, ecart;
    bool joueur;
    bool reamee;
    const char* quoi;
  } cas[] = {{0, 0, true, true, "on his side's centre"},
             {1, 0, true, false, "on the enemy's centre"},
             {2, 0, true, false, "on a neutral centre"},
             {0, 500, true, false, "beside his side's centre"},
             {0, 0, false, false, "an AI soldier on his side's centre"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Tramer* moi = soldat("allie", 2000, 0);
    if (c.joueur) moi->classe = 4;
    Armes* arme = moi->ArmePrincipale;
    ASSERT_NE(arme, nullptr);
    arme->nb_munition = 0;
    cc* poste = niveau.adopter(new cc(
        c.camp_centre, SDL_Rect{static_cast<Sint16>(moi->position.x + c.ecart), moi->position.y, 0, 0}));
    const int pas = std::max<int>(1, arme->recharge / 4);
    long apres_un_pas = -1;
    for (int i = 0; i < 30; ++i) {  // 300 ms: one step
      poste->comportement();
      platform::advanceClock(10);
    }
    apres_un_pas = arme->nb_munition;
    for (int i = 0; i < 2000; ++i) {  // 20 s: far more than a refill takes
      poste->comportement();
      platform::advanceClock(10);
    }
    if (c.reamee) {
      EXPECT_EQ(apres_un_pas, pas) << "one step of a quarter magazine";
      EXPECT_EQ(arme->nb_munition, 4 * arme->recharge) << "up to four magazines";
    } else {
      EXPECT_EQ(arme->nb_munition, 0);
    }
    moi->vivant = moi->affichage = false;
    poste->vivant = false;
    cc::nb_cc = 0;
  }
}

TEST_F(IA, ACalmPatrolTurnsFourHundredPixelsFromItsStart) {
  general::infiltration = 1;
  Tramer* garde = soldat("ennemi", 1000, 1);
  Tramer* loin = soldat("allie", 4000, 0);  // an enemy exists, far out of sight
  loin->affichage = false;
  long mini = 1000, maxi = 1000;
  for (int i = 0; i < 200; ++i) {
    frame(niveau);
    mini = std::min<long>(mini, garde->position.x);
    maxi = std::max<long>(maxi, garde->position.x);
  }
  EXPECT_EQ(garde->statut, 0);
  EXPECT_GE(mini, 580);
  EXPECT_LE(mini, 600);  // half speed: 10 px a step
  EXPECT_GE(maxi, 1400);
  EXPECT_LE(maxi, 1420);
}

// --------------------------------------------------------------------------- alert states

TEST_F(IA, PostureDecidesWhetherAnInfiltrationGuardSpotsAnEnemy) {
  general::infiltration = 1;
  struct Cas {
    short action;
    int statut;
  } cas[] = {{ACTION_COURIR, 2}, {ACTION_ACCROUPI, 2}, {ACTION_COUCHE, 0}};  // 150 x 3 >= 380
  for (const Cas& c : cas) {
    Tramer* cible = soldat("allie", 100, 0);
    Tramer* garde = soldat("ennemi", 250, 1);
    EXPECT_EQ(garde->statut, 0);
    cible->action = c.action;
    ComportementIA(garde);
    EXPECT_EQ(garde->statut, c.statut) << "action " << c.action;
    cible->vivant = garde->vivant = false;
    cible->affichage = garde->affichage = false;
  }
}

TEST_F(IA, AlertChainSpottedCallingReinforcementsEveryHalfSecond) {
  general::infiltration = 1;
  centre(1, 2000);
  Tramer* intrus = soldat("allie", 100, 0);
  intrus->posseder_arme = false;
  Tramer* garde = soldat("ennemi", 300, 1);
  garde->posseder_arme = false;
  ComportementIA(garde);
  ASSERT_EQ(garde->statut, 2);
  platform::advanceClock(990);
  ComportementIA(garde);
  EXPECT_EQ(garde->statut, 2);
  platform::advanceClock(20);
  ComportementIA(garde);
  EXPECT_EQ(garde->statut, 1);
  EXPECT_EQ(Tramer::nb_renfort, 0);
  for (int k = 1; k <= 3; ++k) {
    platform::advanceClock(501);
    ComportementIA(garde);
    EXPECT_EQ(Tramer::nb_renfort, k);
    EXPECT_EQ(garde->statut, 1);
  }
  Tramer* r = Tramer::Renforts[0];
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->clone);
  EXPECT_EQ(r->statut, 3);
  EXPECT_EQ(r->position.x, 2000);
  EXPECT_EQ(r->position.y, SoldierKit::SOL + 50 - 100);
  EXPECT_EQ(r->direction, 1);       // faces the intruder
  EXPECT_EQ(Tramer::nb_persos, 2);  // clones are not in Persos
}

TEST_F(IA, AHitGuardSearchesFiveSecondsThenCalmsButClonesKeepSearching) {
  general::infiltration = 1;
  for (bool clone : {false, true}) {
    Tramer* garde = soldat("ennemi", 1000, 1);
    Tramer* loin = soldat("allie", 4000, 0);  // behind it, far
    loin->affichage = false;
    garde->clone = clone;
    garde->statut = 3;
    garde->DureeStatut.remise_a_zero();
    for (int i = 0; i < 490; ++i) frame(niveau);
    EXPECT_EQ(garde->statut, 3);
    for (int i = 0; i < 20; ++i) frame(niveau);
    EXPECT_EQ(garde->statut, clone ? 3 : 0) << "clone " << clone;
    garde->vivant = loin->vivant = false;
    garde->affichage = false;
  }
}

TEST_F(IA, ReinforcementsStopAtTenOutstanding) {
  centre(1, 2000);
  soldat("allie", 100, 0);
  Tramer* garde = soldat("ennemi", 3000, 1);
  const long objets = Mapping::dernier_objet;
  for (int i = 0; i < 10; ++i) garde->appeler_renfort();
  EXPECT_EQ(Tramer::nb_renfort, 10);
  const long apres_dix = Mapping::dernier_objet;
  EXPECT_GE(apres_dix, objets + 10);
  garde->appeler_renfort();
  EXPECT_EQ(Tramer::nb_renfort, 10);
  EXPECT_EQ(Mapping::dernier_objet, apres_dix);
  EXPECT_EQ(Tramer::nb_persos, 2);
  EXPECT_EQ(Tramer::relever_nb_persos(1), 1);  // not counted either
  // Without a centre of its side or without an enemy, no call is made.
  for (int i = 0; i < Tramer::CAPACITE_RENFORTS; ++i) {
    Tramer* r = Tramer::Renforts[i];
    Tramer::Renforts[i] = nullptr;
    delete r;
  }
  Tramer::nb_renfort = 0;
  Tramer* sans = soldat("allie", 500, 0);
  sans->appeler_renfort();  // no allied centre
  EXPECT_EQ(Tramer::nb_renfort, 0);
}

// --------------------------------------------------------------------------- objectives

TEST_F(IA, AnObjectiveCentreIsReachedAndCapturedThenADeadObjectiveIsDropped) {
  Tramer* s = soldat("allie", 0, 0);
  s->posseder_arme = false;
  cc* c = centre(1, 800);
  Tramer* cache = soldat("ennemi", 5000, 1);  // an enemy exists, out of play
  cache->affichage = false;
  s->set_objectif(c);
  int i = 0;
  for (; i < 1500 && c->camp != 0; ++i) frame(niveau);
  EXPECT_EQ(c->camp, 0) << "after " << i << " frames";
  EXPECT_LT(std::abs(s->calcul_distance(c)), 200);
  // An objective that dies is dropped and the soldier goes back to fighting.
  Tramer* escorte = soldat("allie", 300, 0);
  s->set_objectif(escorte);
  escorte->vivant = false;
  frame(niveau);
  EXPECT_EQ(s->Objectif, nullptr);
  EXPECT_EQ(s->comportement_actuel, 1);
}

TEST_F(IA, DeletingAnObjectClearsEveryObjectivePointingAtIt) {
  Tramer* s = soldat("allie", 0, 0);
  centre(1, 2000);
  Tramer* garde = soldat("ennemi", 3000, 1);
  garde->appeler_renfort();
  Tramer* clone = Tramer::Renforts[0];
  ASSERT_NE(clone, nullptr);
  s->set_objectif(clone);
  Tramer::ordre_escouades[0][1] = clone;
  Objectif* rec = new Objectif(clone, 1);
  delete clone;
  EXPECT_EQ(s->Objectif, nullptr);
  EXPECT_EQ(Tramer::ordre_escouades[0][1], nullptr);
  EXPECT_EQ(rec->objectif, nullptr);
  frame(niveau);  // nothing left to touch the deleted clone
  Objectif::Vider();
}

// --------------------------------------------------------------------------- the hero handed to the AI

TEST_F(IA, TheHeroControllerHandsTheHerosBodyToTheAIAndGivesItBack) {
  Tramer* h = kit.hero(100);
  h->direction = 0;
  h->Init2();
  Tramer* e = soldat("ennemi", 400, 0);
  e->posseder_arme = false;
  void (*etape_du_jeu)(Tramer*) = tramer_crochets::comportement_ia;
  {
    soak::HeroParIA pilote;
    const short charge = h->ArmePrincipale->charge_actuelle;
    for (int i = 0; i < 60; ++i) frame(niveau);
    EXPECT_LT(h->ArmePrincipale->charge_actuelle, charge);  // no key pressed, yet it fires
    EXPECT_EQ(h->classe, 4);
    EXPECT_TRUE(h->ArmePrincipale->hero);  // its kills count as the player's
  }
  // The game's own step is back: the hero is played by the keys again.
  EXPECT_EQ(tramer_crochets::comportement_ia, etape_du_jeu);
  const short apres = h->ArmePrincipale->charge_actuelle;
  h->action = ACTION_COURIR;
  for (int i = 0; i < 60; ++i) frame(niveau);
  EXPECT_EQ(h->ArmePrincipale->charge_actuelle, apres);
  EXPECT_EQ(h->comportement_actuel, 3);
}

// --------------------------------------------------------------------------- a whole fight

struct Bilan {
  int passes = 0, morts[2] = {0, 0}, retours = 0, tirs = 0;
  int statut = 1;
};

Bilan combat(IA& f, bool avec_hero) {
  Bilan b;
  general::effectifs_map[0] = general::effectifs_map[1] = 7;
  // Hits are at most one per 2 s per soldier and 10 points come back each second: a rifle of 40
  // is needed for anyone to fall.
  f.kit.modeles[0]->force = 40;
  f.centre(0, 0);
  f.centre(1, 2400);
  SoldierKit::ecrire("ennemi7", [] {
    Perso p = SoldierKit::perso(1, 0);
    p.Wex = 7;
    return p;
  }());
  std::vector<Tramer*> tous;
  for (int i = 0; i < 5; ++i) {
    if (i == 0 && avec_hero)
      tous.push_back(f.kit.hero(200));
    else
      tous.push_back(f.soldat("allie", 200 + 110 * i, 0));
    tous.push_back(f.soldat("ennemi7", 2000 + 110 * i, 1));
  }
  std::optional<soak::HeroParIA> pilote;
  if (avec_hero) pilote.emplace();
  boucle_crochets::check_statut_de_jeu = &check_statut_de_jeu;
  Creer_Objectifs();
  std::vector<bool> vivant(tous.size(), true);
  std::vector<short> charges;
  for (Tramer* t : tous) charges.push_back(t->ArmePrincipale->charge_actuelle);
  for (; b.passes < 20000 && general::statut_jeu == 1; ++b.passes) {
    f.niveau.passes(1);
    for (size_t i = 0; i < tous.size(); ++i) {
      if (vivant[i] && !tous[i]->vivant) ++b.morts[tous[i]->camp];
      if (!vivant[i] && tous[i]->vivant) ++b.retours;
      vivant[i] = tous[i]->vivant;
      if (tous[i]->ArmePrincipale->charge_actuelle != charges[i]) ++b.tirs;
      charges[i] = tous[i]->ArmePrincipale->charge_actuelle;
    }
  }
  b.statut = general::statut_jeu;
  boucle_crochets::check_statut_de_jeu = nullptr;
  SupprimerCompteAReboursCC();
  return b;
}

TEST_F(IA, TwoSquadsFightUnderTheAIAloneUntilOneSideIsSpent) {
  const Bilan b = combat(*this, false);
  EXPECT_NE(b.statut, 1) << "undecided after " << b.passes << " passes";
  EXPECT_GT(b.tirs, 20);
  EXPECT_GT(b.morts[0] + b.morts[1], 5);
  EXPECT_GT(b.retours, 0);
  EXPECT_TRUE(general::effectifs_map[0] < 1 || general::effectifs_map[1] < 1);
  EXPECT_EQ(b.statut, general::effectifs_map[1] < 1 ? 0 : 2);
  // Nobody is the player: no kill, no experience.
  EXPECT_EQ(general::nb_tue, 0);
  EXPECT_EQ(general::wex_actuelle, 0);
}

TEST_F(IA, AnAIDrivenHerosKillsEarnTheVictimsExperience) {
  const Bilan b = combat(*this, true);
  EXPECT_NE(b.statut, 1) << "undecided after " << b.passes << " passes";
  EXPECT_LE(general::nb_tue, b.morts[1]);
  EXPECT_EQ(general::wex_actuelle, 7 * general::nb_tue);
}

}  // namespace
