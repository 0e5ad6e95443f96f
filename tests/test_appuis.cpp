// Key presses as a person makes them: every paced screen reads its whole queue before it draws, a
// press acts once when it goes down however long it lasts, and holding a key repeats it after
// 400 ms, then every 80 ms, whatever the pace of the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes.h"
#include "CreerPerso.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Menus.h"
#include "Ordres.h"
#include "input/Passe.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"
#include "support/WidgetKit.h"

using testsupport::LevelSandbox;
using testsupport::WidgetScreen;

namespace {

// Presses scheduled in milliseconds on a screen of a given pace: each press goes down at the
// cursor and comes up `duree` later; the next one starts after a pause.
struct Frappes {
  long pas_ms;
  long debut;  // frame count when the script was written
  long t = 0;
  Frappes(long pas) : pas_ms(pas), debut(platform::frameCount()) {}
  long image(long ms) const { return debut + ms / pas_ms; }
  Frappes& appui(int sym, long duree, Uint16 u = 0, long pause = 100) {
    platform::scheduleKey(image(t), sym, true, u);
    platform::scheduleKey(image(t + duree), sym, false, 0);
    t += duree + pause;
    return *this;
  }
  Frappes& attendre(long ms) {
    t += ms;
    return *this;
  }
};

struct Horloge {
  Horloge() {
    platform::ignoreRealEvents(true);
    platform::useManualClock(1000);
    platform::resetScript();
    general::continuer = true;
  }
  ~Horloge() {
    platform::resetScript();
    platform::ignoreRealEvents(false);
    platform::useRealClock();
    general::continuer = true;
    Touches.effacer();
    Souris.effacer();
  }
};

// Key-downs of `sym` a pass hands out over `passes` passes of `pas` ms.
int presses_lues(input::Passe& passe, int sym, long pas, int passes) {
  int n = 0;
  for (int i = 0; i < passes; ++i) {
    for (const input::Evenement& ev : passe.lire())
      if (ev.e.type == SDL_KEYDOWN && ev.e.key.keysym.sym == sym) ++n;
    platform::flip(nullptr);
    platform::advanceClock(pas);
  }
  return n;
}

}  // namespace

TEST(Appuis, APressActsOnceAndAHeldKeyRepeatsAtTheDesktopsPaceWhateverThePassesPace) {
  struct Cas {
    long pas, duree;
    int attendu;
  };
  // 600 ms: the press, then repeats at 400, 480 and 560 ms.
  const Cas cas[] = {{25, 40, 1},   {25, 150, 1},  {25, 600, 4},  {40, 40, 1},  {40, 150, 1},
                     {40, 600, 4},  {50, 40, 1},   {50, 150, 1},  {50, 600, 4}, {100, 40, 1},
                     {100, 600, 4}, {25, 1000, 9}, {50, 1000, 9}, {10, 399, 1}, {10, 410, 2}};
  for (const Cas& c : cas) {
    Horloge h;
    Frappes f(c.pas);
    f.appui(SDLK_DOWN, c.duree);
    input::Passe passe;
    EXPECT_EQ(presses_lues(passe, SDLK_DOWN, c.pas, 2000 / static_cast<int>(c.pas)), c.attendu)
        << c.duree << " ms at " << c.pas << " ms a pass";
  }
}

TEST(Appuis, ReturnEscapeAndModifiersNeverRepeatAndALongStallGivesNoBurst) {
  for (int sym : {SDLK_RETURN, SDLK_ESCAPE, SDLK_LSHIFT, SDLK_RCTRL}) {
    Horloge h;
    Frappes(25).appui(sym, 1500);
    input::Passe passe;
    EXPECT_EQ(presses_lues(passe, sym, 25, 80), 1) << sym;
  }
  // A pass that stalls two seconds while the key is held gives at most three repeats back.
  Horloge h;
  platform::scheduleKey(0, SDLK_LEFT, true);
  input::Passe passe;
  EXPECT_EQ(presses_lues(passe, SDLK_LEFT, 25, 1), 1);
  platform::advanceClock(2000);
  EXPECT_EQ(presses_lues(passe, SDLK_LEFT, 25, 1), 3);
  // Then the cadence starts again from the end of the stall: one more 80 ms later.
  EXPECT_EQ(presses_lues(passe, SDLK_LEFT, 80, 2), 1);
}

TEST(Appuis, RunsOfMotionAreReadAsTheirLastPositionAndTheRestGoesBackInOrder) {
  Horloge h;
  for (int i = 0; i < 130; ++i) platform::scheduleMouseMotion(0, i, 2 * i);
  platform::scheduleMouseButton(0, 1, true, 129, 258);
  platform::scheduleMouseMotion(0, 5, 6);
  platform::scheduleMouseMotion(0, 7, 8);
  platform::scheduleKey(0, SDLK_a, true, 'a');
  input::Passe passe;
  const std::vector<input::Evenement>& lus = passe.lire();
  ASSERT_EQ(lus.size(), 4u);
  EXPECT_EQ(lus[0].e.type, SDL_MOUSEMOTION);
  EXPECT_EQ(lus[0].e.motion.x, 129);
  EXPECT_EQ(lus[0].e.motion.y, 258);
  EXPECT_EQ(lus[1].e.type, SDL_MOUSEBUTTONDOWN);
  EXPECT_EQ(lus[2].e.motion.x, 7);
  EXPECT_EQ(lus[3].e.type, SDL_KEYDOWN);
  // A screen that ends after the button gives the rest back to what comes next, in order.
  passe.rendre(2);
  SDL_Event ev;
  ASSERT_TRUE(platform::pollEvent(&ev));
  EXPECT_EQ(ev.type, SDL_MOUSEMOTION);
  EXPECT_EQ(ev.motion.x, 7);
  ASSERT_TRUE(platform::pollEvent(&ev));
  EXPECT_EQ(ev.type, SDL_KEYDOWN);
  EXPECT_FALSE(platform::pollEvent(&ev));
}

// 130 motions of a moving mouse and then the screen's leaving key, all queued at once: every
// paced screen acts on the pass that finds them (taken one event a pass, the key would wait 130
// passes, and behind a full queue it would be lost).
TEST(Appuis, BehindOneHundredAndThirtyMotionsTheKeyActsOnTheNextPass) {
  struct Cas {
    const char* ecran;
    int sym;
    Uint16 u;
    std::function<void()> lancer;
  };
  const Cas cas[] = {
      {"pause", SDLK_ESCAPE, 27, [] { EXPECT_EQ(Pause(), 0); }},
      {"game over", SDLK_ESCAPE, 27, [] { EXPECT_EQ(MenuOver(1, 0), 1); }},
      {"order screen", static_cast<int>(controles::C_ORDRE), 0, [] { selectionner_cibleur(); }},
      {"hero choice", SDLK_ESCAPE, 27, [] { EXPECT_FALSE(Selectionner_Perso(nullptr, 1)); }},
      {"text prompt", SDLK_RETURN, 13, [] { delete[] relever_texte("Name : ", "x"); }},
      {"number prompt", SDLK_RETURN, 13, [] { relever_nombre("How many ?", "Soldiers : ", 1); }},
      {"map properties", SDLK_ESCAPE, 27, [] { proprietemap(); }},
      {"character properties", SDLK_ESCAPE, 27, [] { proprieteperso(); }},
      {"sex choice", SDLK_RETURN, 13, [] { ReleverSexe(); }},
  };
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    WidgetScreen ecran;
    int (*rejouer)(int, int) = menus_crochets::JouerMap;
    menus_crochets::JouerMap = nullptr;  // the game-over retry plays nothing here
    general::continuer = true;
    const long f0 = platform::frameCount();
    for (int i = 0; i < 130; ++i) platform::scheduleMouseMotion(f0 + 1, 300 + i % 200, 200 + i % 100);
    platform::scheduleKey(f0 + 1, c.sym, true, c.u);
    platform::scheduleKey(f0 + 1, c.sym, false, 0);
    bool emballe = false;
    platform::setFrameHook([&](long f) {
      if (f == f0 + 400 && !emballe) {
        emballe = true;
        platform::scheduleQuit(f);
        platform::scheduleKey(f, SDLK_RETURN, true, 13);
      }
    });
    c.lancer();
    platform::setFrameHook(nullptr);
    EXPECT_FALSE(emballe) << c.ecran;
    EXPECT_LE(platform::frameCount() - f0, 2) << c.ecran;
    platform::resetScript();
    menus_crochets::JouerMap = rejouer;
    general::continuer = true;
    Touches.effacer();
  }
}

// The character properties form with presses of 40, 150 and 600 ms: seven Downs, or one held
// 600 ms and three more, reach row 7 (the side); Right changes the side and Return there closes
// the form without starting a new character.
TEST(Appuis, TheCharacterFormTakesEachPressOnceAndReturnOnARowClosesIt) {
  struct Cas {
    const char* nom;
    std::vector<long> downs;
  };
  const Cas cas[] = {{"40 ms", std::vector<long>(7, 40)},
                     {"150 ms", std::vector<long>(7, 150)},
                     {"600 ms then 150 ms", {600, 150, 150, 150}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Horloge h;
    testsupport::Sandbox dossier;
    WidgetScreen ecran;
    general::nom_perso = "Habille";
    general::camp_perso = 1;
    general::vie_perso = 100;
    Element::Construction_en_cours[3] = 0;
    Frappes f(PERIODE_ECRAN_MS);
    f.attendre(100);
    for (long d : c.downs) f.appui(SDLK_DOWN, d);
    f.appui(SDLK_RIGHT, 150).appui(SDLK_RETURN, 150, 13);
    bool emballe = false;
    platform::setFrameHook([&](long fr) {
      if (fr == f.debut + 2000 && !emballe) {
        emballe = true;
        platform::scheduleQuit(fr);
      }
    });
    proprieteperso();
    platform::setFrameHook(nullptr);
    EXPECT_FALSE(emballe);
    EXPECT_EQ(general::camp_perso, 0);
    EXPECT_EQ(general::vie_perso, 100);
    EXPECT_STREQ(general::nom_perso.c_str(), "Habille");
    EXPECT_FALSE(testsupport::fileExists("Habille"));  // row 10 was not run either
    EXPECT_LE(platform::frameCount() - f.debut, f.t / PERIODE_ECRAN_MS + 2);
  }
}

// The map form: the text row takes letters only between two Returns, so neither the properties
// key ("x") nor the undo chord lands in the name; a held Backspace repeats; Escape closes.
TEST(Appuis, TheMapFormsTextRowsTakeLettersOnlyWhileEdited) {
  Horloge h;
  testsupport::Sandbox dossier;
  WidgetScreen ecran;
  general::nom_fond = "";
  Frappes f(PERIODE_ECRAN_MS);
  f.attendre(100);
  f.appui(static_cast<int>(controles::C_PROP), 120, static_cast<Uint16>(controles::C_PROP));
  f.appui(SDLK_z, 120, 'z');
  f.appui(SDLK_RETURN, 120, 13);
  for (char ch : std::string("khhioqqqqq")) f.appui(ch, 110, static_cast<Uint16>(ch), 40);
  f.appui(SDLK_BACKSPACE, 600, 8);  // the press and three repeats: four letters go
  f.appui(SDLK_BACKSPACE, 100, 8);  // and the fifth
  f.appui(SDLK_RETURN, 120, 13);
  f.appui(static_cast<int>(controles::C_PROP), 120, static_cast<Uint16>(controles::C_PROP));
  f.appui(SDLK_ESCAPE, 120, 27);
  proprietemap();
  EXPECT_STREQ(general::nom_fond.c_str(), "khhio");
  EXPECT_LE(platform::frameCount() - f.debut, f.t / PERIODE_ECRAN_MS + 2);
}
