// The modal text and number prompts, driven by scripted keys under the driven clock.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Classes.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/WidgetKit.h"

using namespace testsupport;

namespace {
struct Touche {
  int sym;
  Uint16 unicode;
};
constexpr Touche ENTREE{SDLK_RETURN, 13};
constexpr Touche EFFACER{SDLK_BACKSPACE, 8};
Touche car(unsigned char c) { return {c, c}; }

class Prompts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ignoreRealEvents(true);
    platform::useManualClock(1000);
    general::continuer = true;
    redemarrer();
  }
  // Fresh script. A prompt that never sees its Enter would loop for ever: end it and fail instead.
  void redemarrer() {
    platform::resetScript();
    platform::setFrameHook([this](long frame) {
      if (frame == 20000) {
        emballe_ = true;
        platform::scheduleKey(frame, SDLK_RETURN, true, 13);
      }
    });
  }
  void TearDown() override {
    EXPECT_FALSE(emballe_) << "the prompt did not end on its own";
    platform::resetScript();
    platform::ignoreRealEvents(false);
    platform::useRealClock();
    general::continuer = true;
  }
  // Key presses, one per pass from the first, each followed by its release.
  void taper(const std::vector<Touche>& touches) {
    for (const Touche& t : touches) {
      platform::scheduleKey(0, t.sym, true, t.unicode);
      platform::scheduleKey(0, t.sym, false, 0);
    }
  }
  std::string texte(const char* base, const std::vector<Touche>& touches) {
    taper(touches);
    char* r = relever_texte("Name : ", base);
    std::string s(r);
    EXPECT_EQ(std::strlen(r), s.size());
    delete[] r;
    return s;
  }
  int nombre(const std::vector<Touche>& touches, long maximum = INT_MAX) {
    taper(touches);
    return relever_nombre("How many soldiers ?", "Soldiers : ", 1, maximum);
  }
  bool emballe_ = false;
  WidgetScreen ecran_;
};
}  // namespace

TEST_F(Prompts, TextEditing) {
  struct Cas {
    const char* base;
    std::vector<Touche> touches;
    std::string attendu;
  } cas[] = {
      {"a", {EFFACER, ENTREE}, " "},            // a lone character leaves the blank
      {"a", {EFFACER, car('b'), ENTREE}, "b"},  // which the next character replaces
      {"", {EFFACER, EFFACER, ENTREE}, ""},     // empty stays empty
      {"ab", {EFFACER, ENTREE}, "a"},
      {" ", {car('x'), car('y'), ENTREE}, "xy"},
      {"caf", {{SDLK_e, 0xE9}, ENTREE}, "caf\xE9"},                   // Latin-1 accepted byte for byte
      {"ab", {{SDLK_UNKNOWN, 0x2603}, {SDLK_a, 256}, ENTREE}, "ab"},  // above 255: ignored
      // Control characters are never typed; like a key without a character they still drop a
      // lone blank.
      {"a", {{SDLK_ESCAPE, 27}, {SDLK_TAB, 9}, {SDLK_DELETE, 127}, {SDLK_a, 1}, ENTREE}, "a"},
      {" ", {{SDLK_ESCAPE, 27}, car('k'), {SDLK_DELETE, 127}, ENTREE}, "k"},
      {"x", {{SDLK_SPACE, 32}, {SDLK_BACKQUOTE, 126}, ENTREE}, "x ~"},  // the edges are typed
      {" ", {{SDLK_LSHIFT, 0}, ENTREE}, ""},                            // Unicode 0 still drops the blank
      {"abc", {{SDLK_LSHIFT, 0}, car('d'), ENTREE}, "abcd"},            // and appends nothing
      {"a", {ENTREE, car('z')}, "a"},                                   // Enter ends at once
  };
  for (const Cas& c : cas) {
    redemarrer();
    EXPECT_EQ(texte(c.base, c.touches), c.attendu) << "base \"" << c.base << "\"";
    EXPECT_TRUE(general::continuer);
  }
}

TEST_F(Prompts, TextPromptReturnsAndClearsTheKeys) {
  Touches[SDLK_a] = true;
  Touches[0xE9] = true;
  std::string saisi = texte("", {car('o'), car('k'), ENTREE});
  EXPECT_EQ(saisi, "ok");
  EXPECT_FALSE(Touches[SDLK_a]);
  EXPECT_FALSE(Touches[0xE9]);
  EXPECT_EQ(SDL_EnableUNICODE(-1), 0) << "Unicode translation is off again";
}

TEST_F(Prompts, TextPromptEndsWhenTheWindowCloses) {
  taper({car('h'), car('i')});
  platform::scheduleQuit(0);
  platform::scheduleKey(0, 'z', true, 'z');  // never read
  char* r = relever_texte("Name : ", "");
  EXPECT_STREQ(r, "hi");
  delete[] r;
  EXPECT_FALSE(general::continuer);
}

TEST_F(Prompts, OverlongTextIsKept) {
  std::vector<Touche> touches(1000, car('w'));
  touches.push_back(ENTREE);
  std::string s = texte("", touches);
  EXPECT_EQ(s, std::string(1000, 'w'));
}

TEST_F(Prompts, TextAppearsFromTheLeft) {
  // Grey at first; the line shows after its reveal has had time to grow.
  bool vide_au_debut = false, visible_plus_tard = false;
  auto blanc_dans_la_ligne = [this] {
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 120; ++x)
        if (ecran_.isColour(x, y, 254, 254, 254)) return true;
    return false;
  };
  platform::setFrameHook([&](long frame) {
    if (frame == 1) vide_au_debut = !blanc_dans_la_ligne();
    if (frame == 200) {
      visible_plus_tard = blanc_dans_la_ligne();
      platform::scheduleKey(frame, SDLK_RETURN, true, 13);
    }
  });
  char* r = relever_texte("Name : ", "Varkon");
  delete[] r;
  EXPECT_TRUE(vide_au_debut);
  EXPECT_TRUE(visible_plus_tard);
  EXPECT_TRUE(ecran_.isColour(500, 300, 122, 122, 122));
}

TEST_F(Prompts, NumberEntry) {
  struct Cas {
    std::vector<Touche> touches;
    long maximum;
    int attendu;
  } cas[] = {
      {{ENTREE}, INT_MAX, 100},
      {{car('5'), ENTREE}, INT_MAX, 1005},
      {{car('5'), EFFACER, ENTREE}, INT_MAX, 100},
      {{EFFACER, EFFACER, EFFACER, {SDLK_LEFT, 0}, {SDLK_LEFT, 0}, ENTREE}, INT_MAX, 0},
      {{{SDLK_RIGHT, 0}, {SDLK_RIGHT, 0}, {SDLK_LEFT, 0}, ENTREE}, INT_MAX, 101},
      {{{SDLK_KP5, '5'}, ENTREE}, INT_MAX, 1005},  // any key whose character is a digit
      {{car('a'), {SDLK_SPACE, ' '}, ENTREE}, INT_MAX, 100},
      // Digits past the maximum are ignored; the number stays the last one that fitted.
      {std::vector<Touche>(11, car('9')), INT_MAX, 1009999999},
      {{car('9'), car('9'), car('9'), ENTREE}, 32767, 10099},
      {{car('2'), car('7'), ENTREE}, 10027, 10027},
      {{car('2'), car('7'), {SDLK_RIGHT, 0}, ENTREE}, 10027, 10027},
  };
  cas[7].touches.push_back(ENTREE);
  for (const Cas& c : cas) {
    redemarrer();
    EXPECT_EQ(nombre(c.touches, c.maximum), c.attendu);
  }
}

TEST_F(Prompts, NumberPromptIgnoresWindowCloseAndClearsInput) {
  Touches[SDLK_RIGHT] = true;
  Souris[1] = true;
  platform::scheduleQuit(0);
  taper({car('3'), ENTREE});
  EXPECT_EQ(relever_nombre("How many ?", "Count : ", 5), 1003);
  EXPECT_TRUE(general::continuer) << "closing the window is not an answer";
  EXPECT_FALSE(Touches[SDLK_RIGHT]);
  EXPECT_FALSE(Souris[1]);
  EXPECT_EQ(SDL_EnableUNICODE(-1), 0);
}

TEST_F(Prompts, NumberPromptShowsItsTextsOnGreen) {
  bool compteur_visible = false;
  platform::setFrameHook([&](long frame) {
    if (frame == 300) {
      for (int y = 272; y < 300 && !compteur_visible; ++y)
        for (int x = 0; x < 480 && !compteur_visible; ++x)
          compteur_visible = ecran_.isColour(x, y, 254, 254, 254);
      platform::scheduleKey(frame, SDLK_RETURN, true, 13);
    }
  });
  EXPECT_EQ(relever_nombre("How many ?", "Count : ", 1), 100);
  EXPECT_TRUE(compteur_visible) << "the counter is drawn at half the screen height";
  EXPECT_TRUE(ecran_.isColour(950, 10, 0, 122, 0));
}
