// The pace of the screens: every screen loop waits on the game clock between its passes, so a
// screen waiting for the player sleeps instead of spinning. Under the driven clock a screen that
// spins would let no time pass at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes.h"
#include "CreerPerso.h"
#include "Headers.h"
#include "Menus.h"
#include "Missions.h"
#include "Ordres.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"
#include "support/WidgetKit.h"

using testsupport::LevelSandbox;
using testsupport::WidgetScreen;

TEST(FramePacer, APassFillsItsPeriodAndNeverWaitsLessThanItsMinimum) {
  struct Cas {
    long periode, minimum, travail, attente;
  };
  const Cas cas[] = {
      {40, 0, 0, 40},  {40, 0, 2, 38},   {40, 0, 39, 1},   {40, 0, 40, 0},   {40, 0, 75, 0},
      {25, 10, 0, 25}, {25, 10, 15, 10}, {25, 10, 16, 10}, {25, 10, 60, 10}, {20, 1, 19, 1},
      {20, 1, 25, 1},  {40, 10, 31, 10}, {40, 10, 29, 11},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(platform::FramePacer::waitAfter(c.travail, c.periode, c.minimum), c.attente)
        << c.periode << "/" << c.minimum << " after " << c.travail << " ms";
    // The same on the driven clock, over three passes of that work.
    platform::useManualClock(500);
    platform::FramePacer cadence(c.periode, c.minimum);
    for (int i = 0; i < 3; ++i) {
      platform::advanceClock(c.travail);
      cadence.endPass();
    }
    EXPECT_EQ(platform::ticks() - 500, 3 * (c.travail + c.attente));
  }
  platform::useRealClock();
}

namespace {
int g_rejoue = 0;
int rejouer(int, int) { return ++g_rejoue; }
}  // namespace

// Each screen runs until scripted keys end it; the time that passed is its period for every flip.
TEST(CadenceDesEcrans, EveryScreenWaitsItsPeriodOnTheClockEachPass) {
  struct Cas {
    const char* ecran;
    long periode;
    std::function<void()> script;  // keys that end the screen after a few passes
    std::function<void()> lancer;
  };
  const auto touche = [](long frame, int sym, Uint16 u = 0) {
    platform::scheduleKey(frame, sym, true, u);
    platform::scheduleKey(frame, sym, false, 0);
  };
  const Cas cas[] = {
      {"pause", PERIODE_PASSE_MS, [&] { touche(6, SDLK_RETURN); }, [] { Pause(); }},
      {"game over", PERIODE_PASSE_MS,
       [&] {
         touche(5, SDLK_DOWN);
         touche(7, SDLK_RETURN);
       },
       [] { MenuOver(1, 0); }},
      {"order screen", PERIODE_PASSE_MS, [&] { touche(8, static_cast<int>(controles::C_ORDRE)); },
       [] { selectionner_cibleur(); }},
      {"text prompt", PERIODE_ECRAN_MS,
       [&] {
         touche(3, SDLK_a, 'a');
         touche(9, SDLK_RETURN, 13);
       },
       [] { delete[] relever_texte("Name : ", "x"); }},
      {"number prompt", PERIODE_ECRAN_MS,
       [&] {
         touche(4, SDLK_5, '5');
         touche(8, SDLK_RETURN, 13);
       },
       [] { relever_nombre("How many ?", "Soldiers : ", 1); }},
      {"sex choice", PERIODE_ECRAN_MS, [&] { touche(10, SDLK_RETURN, 13); }, [] { ReleverSexe(); }},
  };
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    WidgetScreen ecran;
    menus_crochets::JouerMap = rejouer;
    g_rejoue = 0;
    general::continuer = true;
    c.script();
    // A screen that never ends is stopped and reported.
    bool emballe = false;
    platform::setFrameHook([&](long f) {
      if (f == 500 && !emballe) {
        emballe = true;
        platform::scheduleQuit(f);
        platform::scheduleKey(f, SDLK_RETURN, true, 13);
      }
    });
    const long t0 = platform::ticks(), f0 = platform::frameCount();
    c.lancer();
    const long passes = platform::frameCount() - f0;
    platform::setFrameHook(nullptr);
    EXPECT_FALSE(emballe) << c.ecran;
    EXPECT_GE(passes, 5) << c.ecran;
    EXPECT_EQ(platform::ticks() - t0, passes * c.periode) << c.ecran << ", " << passes << " passes";
    EXPECT_EQ(g_rejoue, 0) << c.ecran;
    menus_crochets::JouerMap = nullptr;
    general::continuer = true;
  }
}

// The cinematic player holds a picture at the pace of its fade: one pass every 20 ms.
TEST(CadenceDesEcrans, ACinematicPictureIsHeldAtThePaceOfItsFade) {
  LevelSandbox niveau;
  ASSERT_TRUE(testsupport::writePNG("Cinematiques/pas1.jpg", 64, 64, 200, 0, 0));
  platform::scheduleKey(30, SDLK_a, true);
  const long t0 = platform::ticks(), f0 = platform::frameCount();
  EXPECT_TRUE(JouerCinoche("pas"));
  const long passes = platform::frameCount() - f0;
  EXPECT_GE(passes, 31);
  EXPECT_EQ(platform::ticks() - t0, passes * 20);
}
