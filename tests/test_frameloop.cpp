// The frame loop of a level, driven by scripted input under the driven clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Headers.h"
#include "Mapping.h"
#include "Missions.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"

using testsupport::LevelSandbox;
using testsupport::ObjetTest;

namespace {

// Records, at each behaviour step, the state of a key or a button.
struct Releve {
  std::vector<bool> etats;
};

ObjetTest* observateur(LevelSandbox& n, std::function<bool()> lire, Releve& r) {
  ObjetTest* o = n.ajouter(0, 0, 4, 4, 0);
  o->action = [lire, &r](ObjetTest&) { r.etats.push_back(lire()); };
  return o;
}

// An object that remembers what set_cible and Init2 gave it.
struct Suivi : ObjetTest {
  std::vector<SDL_Rect> cibles;
  int nb_init2 = 0;
  void set_cible(SDL_Rect r) override { cibles.push_back(r); }
  void Init2() override { ++nb_init2; }
};

int g_cibleur = 0, g_cibleur2 = 0, g_pause = 0, g_resultat_pause = 0;
void cibleur() { ++g_cibleur; }
void cibleur2() { ++g_cibleur2; }
int pause_() {
  ++g_pause;
  return g_resultat_pause;
}

}  // namespace

TEST(BoucleDeJeu, HeldKeyStaysDownUntilReleased) {
  LevelSandbox niveau;
  Releve r;
  observateur(
      niveau, [] { return Touches['d']; }, r);
  platform::scheduleKey(0, 'd', true);
  platform::scheduleKey(3, 'd', false);
  EXPECT_EQ(niveau.passes(5), 5);
  EXPECT_EQ(r.etats, (std::vector<bool>{true, true, true, false, false}));
}

TEST(BoucleDeJeu, WheelNotchLastsExactlyOnePass) {
  for (int bouton : {4, 5}) {
    LevelSandbox niveau;
    Releve r, gauche;
    observateur(
        niveau, [bouton] { return Souris[bouton]; }, r);
    observateur(
        niveau, [] { return Souris[1]; }, gauche);
    platform::scheduleMouseButton(2, bouton, true, 10, 10);
    platform::scheduleMouseButton(2, bouton, false, 10, 10);
    platform::scheduleMouseButton(1, 1, true, 10, 10);
    platform::scheduleMouseButton(3, 1, false, 10, 10);
    niveau.passes(5);
    EXPECT_EQ(r.etats, (std::vector<bool>{false, false, true, false, false})) << bouton;
    EXPECT_EQ(gauche.etats, (std::vector<bool>{false, true, true, false, false}));
  }
}

// Events read in the same pass, in order: a press seen in a pass acts in that pass even when its
// release came in the same read; the release applies at the start of the next pass.
TEST(BoucleDeJeu, PressAndReleaseInOnePassStillCountForThatPass) {
  struct Evt {
    long frame;
    bool appui;
  };
  struct Cas {
    const char* nom;
    std::vector<Evt> evenements;
    std::vector<bool> attendu;
  };
  const Cas cas[] = {
      {"tap", {{1, true}, {1, false}}, {false, true, false, false, false}},
      {"two taps in one read",
       {{1, true}, {1, false}, {1, true}, {1, false}},
       {false, true, false, false, false}},
      {"tap then pressed again", {{1, true}, {1, false}, {1, true}}, {false, true, true, true, true}},
      {"release and new tap in one read",
       {{1, true}, {2, false}, {2, true}, {2, false}},
       {false, true, true, false, false}},
      {"held across passes", {{1, true}, {3, false}}, {false, true, true, false, false}},
      {"release alone", {{0, true}, {2, false}}, {true, true, false, false, false}},
  };
  for (const Cas& c : cas) {
    for (bool souris : {false, true}) {
      LevelSandbox niveau;
      Releve r;
      if (souris)
        observateur(
            niveau, [] { return Souris[1]; }, r);
      else
        observateur(
            niveau, [] { return Touches[' ']; }, r);
      for (const Evt& e : c.evenements) {
        if (souris)
          platform::scheduleMouseButton(e.frame, 1, e.appui, 10, 10);
        else
          platform::scheduleKey(e.frame, ' ', e.appui);
      }
      niveau.passes(5);
      EXPECT_EQ(r.etats, c.attendu) << c.nom << (souris ? " (mouse)" : " (key)");
    }
  }
  // A tap on the very last pass leaves nothing held behind the level.
  LevelSandbox niveau;
  niveau.ajouter(0, 0, 4, 4, 0);
  platform::scheduleKey(2, 'd', true);
  platform::scheduleKey(2, 'd', false);
  platform::scheduleQuit(2);
  EXPECT_EQ(niveau.passes(10), 3);
  EXPECT_FALSE(Touches['d']);
}

TEST(BoucleDeJeu, ClosingTheWindowEndsAfterTheCurrentPass) {
  LevelSandbox niveau;
  Releve r;
  observateur(
      niveau, [] { return true; }, r);
  platform::scheduleQuit(3);
  EXPECT_EQ(niveau.passes(50), 4);
  EXPECT_FALSE(general::continuer);
  EXPECT_EQ(r.etats.size(), 4u);  // the pass that read the quit still ran
}

// A pass lasts the pass period whatever its work costs, and a slow pass still waits the minimum.
TEST(BoucleDeJeu, EachPassLastsThePeriodOrItsWorkPlusTheMinimumWait) {
  struct Cas {
    long travail_ms;  // what the pass costs before its wait (an object's step moves the clock)
    long duree_ms;    // how long the whole pass lasts on the clock
  };
  const Cas cas[] = {{0, 40}, {2, 40}, {29, 40}, {30, 40}, {31, 41}, {60, 70}};
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    ObjetTest* lent = niveau.ajouter(0, 0, 4, 4, 0);
    lent->action = [&](ObjetTest&) { platform::advanceClock(c.travail_ms); };
    const long avant = platform::ticks();
    niveau.passes(7);
    EXPECT_EQ(platform::ticks() - avant, 7 * c.duree_ms) << "work " << c.travail_ms << " ms";
    EXPECT_FALSE(general::debut_partie);
  }
}

TEST(BoucleDeJeu, InitTwoRunsOnceForEveryObjectBeforeTheFirstFrame) {
  LevelSandbox niveau;
  Suivi* a = new Suivi;
  Suivi* b = new Suivi;
  niveau.passes(3);
  EXPECT_EQ(a->nb_init2, 1);
  EXPECT_EQ(b->nb_init2, 1);
  DetruireMapping();
  delete a;
  delete b;
}

TEST(BoucleDeJeu, OrderAndHiddenModeKeysOpenTheirScreens) {
  struct Cas {
    int touche;
    bool code;
    int cibleur, cibleur2;
  };
  const Cas cas[] = {{99, false, 1, 0},
                     {99, true, 1, 0},
                     {TOUCHE_ORDRES_CACHEES, true, 0, 1},
                     {TOUCHE_ORDRES_CACHEES, false, 0, 0}};
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    boucle_crochets::selectionner_cibleur = cibleur;
    boucle_crochets::selectionner_cibleur2 = cibleur2;
    g_cibleur = g_cibleur2 = 0;
    general::code = c.code;
    Releve r;
    observateur(
        niveau, [&c] { return Touches[c.touche]; }, r);
    platform::scheduleKey(1, c.touche, true);
    niveau.passes(3);
    EXPECT_EQ(g_cibleur, c.cibleur) << c.touche << " " << c.code;
    EXPECT_EQ(g_cibleur2, c.cibleur2) << c.touche << " " << c.code;
    EXPECT_EQ(r.etats, (std::vector<bool>{false, true, true}));  // the key is held too
  }
}

TEST(BoucleDeJeu, PauseMenuResumesRestartsOrLeaves) {
  struct Cas {
    int resultat;
    int passes;
    bool recommencer, cont;
  };
  const Cas cas[] = {{0, 6, false, true}, {1, 3, true, true}, {2, 3, false, false}};
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    boucle_crochets::Pause = pause_;
    g_pause = 0;
    g_resultat_pause = c.resultat;
    niveau.ajouter(0, 0, 4, 4, 0);
    platform::scheduleKeyTap(2, 13);
    EXPECT_EQ(niveau.passes(6), c.passes) << c.resultat;
    EXPECT_EQ(g_pause, 1);
    EXPECT_EQ(niveau.recommencer(), c.recommencer);
    EXPECT_EQ(niveau.cont(), c.cont);
  }
}

TEST(BoucleDeJeu, OutcomeOfTheObjectivesEndsTheLoop) {
  LevelSandbox niveau;
  static int appels = 0;
  appels = 0;
  boucle_crochets::check_statut_de_jeu = [] { return ++appels == 4 ? 2 : 1; };
  niveau.ajouter(0, 0, 4, 4, 0);
  EXPECT_EQ(niveau.passes(20), 4);
  EXPECT_EQ(general::statut_jeu, 2);
}

namespace {
SDL_Rect g_cible;
bool g_lunette = false;
}  // namespace

TEST(BoucleDeJeu, MouseAimsDirectlyOrThroughTheScope) {
  LevelSandbox niveau;
  monde_crochets::hero_en_lunette = [] { return g_lunette; };
  monde_crochets::cible_du_hero = [] { return &g_cible; };
  g_lunette = false;
  g_cible = {0, 0, 0, 0};
  Suivi* suivi = new Suivi;
  niveau.suivre(suivi);
  std::vector<SDL_Rect> vues;  // the aim as the behaviour step of each pass sees it
  ObjetTest* hero = niveau.ajouter(0, 0, 4, 4, 0);
  hero->action = [&](ObjetTest&) {
    vues.push_back(g_cible);
    if (vues.size() == 1) {
      // The hero raises the scope; its aim is kept above the scope limit so only the motion
      // decides below.
      g_lunette = true;
      g_cible.y = -50;
    }
  };
  platform::scheduleMouseMotion(0, 300, 200);
  platform::scheduleMouseMotion(1, 310, 200);  // 10 right of the last point
  platform::scheduleMouseMotion(2, 490, 262);  // 10 right and 10 up of the centre
  niveau.passes(3);
  ASSERT_EQ(vues.size(), 3u);
  // Without the scope the aim point is the mouse position, also given to the followed object.
  EXPECT_EQ(vues[0].x, 300);
  EXPECT_EQ(vues[0].y, 200);
  ASSERT_EQ(suivi->cibles.size(), 1u);
  EXPECT_EQ(suivi->cibles[0].x, 300);
  EXPECT_EQ(suivi->cibles[0].y, 200);
  // Through the scope the motion moves the aim relatively, and the pointer goes back to the
  // centre of the window, which becomes the reference point.
  EXPECT_EQ(vues[1].x, 310);
  EXPECT_EQ(vues[1].y, -50);
  EXPECT_EQ(vues[2].x, 320);
  EXPECT_EQ(vues[2].y, -60);
  int mx = -1, my = -1;
  SDL_GetMouseState(&mx, &my);
  EXPECT_EQ(mx, 480);
  EXPECT_EQ(my, 272);
  EXPECT_EQ(general::Scrolling.x, 320);  // the camera looks where the scope aims
  EXPECT_EQ(general::Scrolling.y, -60);
  EXPECT_EQ(suivi->cibles.size(), 1u);  // the scope does not feed set_cible
  g_lunette = false;
  DetruireMapping();
  delete suivi;
}

TEST(BoucleDeJeu, ScrollingWorldScreenshot) {
  LevelSandbox niveau;
  ObjetTest* sol = niveau.ajouter(-2000, 400, 6000, 144, 0x406020, 1);
  (void)sol;
  for (int i = 0; i < 10; ++i) niveau.ajouter(i * 300, 300, 60, 100, 0x804020 + i * 0x10, 2);
  ObjetTest* coureur = niveau.ajouter(0, 320, 40, 80, 0xE0E0E0, 4);
  coureur->action = [](ObjetTest& o) { o.position.x += 8; };
  niveau.suivre(coureur);
  niveau.passes(60);
  EXPECT_EQ(coureur->position.x, 480);
  // The runner stays in the middle of the screen while the world scrolls under it.
  EXPECT_EQ(general::Scrolling.x, 480 + 20 - 480);  // placed after this pass's move
  EXPECT_EQ(niveau.pixel(480, 360), 0xE0E0E0u);
  ASSERT_TRUE(niveau.capture("monde.png"));
  EXPECT_TRUE(testsupport::fileExists("monde.png"));
}
