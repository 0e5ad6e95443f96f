// SPDX-License-Identifier: GPL-3.0-or-later
// The pause and game-over screens keep the frozen level they drew and show it again without
// drawing while nothing changes: the pictures they show pass after pass, and what the level's
// timers and the random draws look like afterwards, must be those of a screen that draws
// everything at every pass.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Avis.h"
#include "Headers.h"
#include "Mapping.h"
#include "Menus.h"
#include "Timing.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Video.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"

using testsupport::LevelSandbox;

namespace {

// A prop animated on its own clock while the level is frozen, as the game's animated props, the
// rain and the smoke are: every `periode` ms its drawing moves to the next colour and draws a
// random number, as the rain does. With `zone` it says where it lands, as a puff of smoke does.
class Clignotant : public Mapping {
 public:
  Clignotant(int periode, int x, bool zone) : periode_(periode), x_(x), zone_(zone) {
    cycle.en_cours = true;
    cycle.remise_a_zero();
  }
  void comportement() override {}
  void bliting() override {
    if (cycle.cycle(periode_) == 3) {
      ++phase;
      dernier_tirage = std::rand();
      cycle.remise_a_zero();
    }
    static const Uint32 couleurs[3] = {0xC02020, 0x20C020, 0x2020C0};
    const Uint32 c = couleurs[phase % 3];
    SDL_Rect r = {static_cast<Sint16>(x_), 300, 40, 40};
    SDL_FillRect(general::ecran, &r,
                 SDL_MapRGB(general::ecran->format, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
  }
  void blit_only() override { bliting(); }
  bool zone_ecran(SDL_Rect& z) const override {
    z = {static_cast<Sint16>(x_), 300, 40, 40};
    return zone_;
  }
  Timing cycle;
  int phase = 0;
  int dernier_tirage = 0;

 private:
  int periode_;
  int x_;
  bool zone_;  // says where it lands
};

std::uint64_t empreinte(const SDL_Surface* s) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int i = 0; i < s->w * s->format->BytesPerPixel; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
  }
  return h;
}

struct Tour {
  std::vector<std::uint64_t> images;  // the screen after each pass
  std::vector<long> montres;          // shownCount() after each pass
  std::vector<int> avances;           // how many frames the props had moved on, after each pass
  long compositions = 0;
  int resultat = -1;
  std::vector<int> phases;
  std::vector<long> debuts;  // the props' timers afterwards
  int tirage_suivant = 0;    // the next random number after the screen
  int dessins_dessous = 0;   // drawings of the still prop under the animated ones
};

// One showing of the screen in a fresh sandbox level: a still prop and the animated ones, the
// script of keys, the level drawn once before (as the frame loop leaves it).
struct Anime {
  int periode;
  bool zone;
};

Tour jouer(const std::function<int()>& ecran, const std::vector<Anime>& periodes, bool chaque_passe,
           const std::function<void()>& script) {
  LevelSandbox niveau;
  // A half-transparent panel over the level, as the pause picture has.
  testsupport::writePNG("Menus/Pause/pause.png", 400, 200, 0, 0, 0, 128);
  // A still prop drawn before the animated ones, and one drawn over them.
  testsupport::ObjetTest* dessous = niveau.ajouter(100, 100, 60, 60, 0x806040);
  niveau.ajouter(280, 290, 200, 30, 0x4060A0, 5);
  std::vector<Clignotant*> props;
  for (size_t i = 0; i < periodes.size(); ++i) {
    props.push_back(niveau.adopter(
        new Clignotant(periodes[i].periode, 300 + 60 * static_cast<int>(i), periodes[i].zone)));
    props.back()->layer = 2;
    props.back()->vivant = true;
  }
  niveau.passes(3);
  // No notice and no pass readout left by an earlier test: both are shown again at every pass.
  AfficherAvis("", 0);
  platform::showPassTime(false);
  std::srand(1234);
  pause_fige::chaque_passe = chaque_passe;
  const long avant = pause_fige::compositions;
  Tour t;
  platform::resetScript();
  script();
  platform::setFrameHook([&](long) {
    t.images.push_back(empreinte(general::ecran));
    t.montres.push_back(platform::shownCount());
    int somme = 0;
    for (Clignotant* p : props) somme += p->phase;
    t.avances.push_back(somme);
  });
  const int dessous_avant = dessous->nb_dessins;
  t.resultat = ecran();
  t.dessins_dessous = dessous->nb_dessins - dessous_avant;
  platform::setFrameHook(nullptr);
  pause_fige::chaque_passe = false;
  t.compositions = pause_fige::compositions - avant;
  for (Clignotant* p : props) {
    t.phases.push_back(p->phase);
    t.debuts.push_back(p->cycle.duree_de_depart);
  }
  t.tirage_suivant = std::rand();
  return t;
}

void touche(long frame, int sym) {
  platform::scheduleKey(frame, sym, true);
  platform::scheduleKey(frame + 1, sym, false);
}

}  // namespace

TEST(PauseFigee, ShowsThePicturesOfARedrawEveryPassAndDrawsTheLevelOnlyWhenATimerComesDue) {
  struct Cas {
    const char* nom;
    std::function<int()> ecran;
    std::vector<Anime> animes;
    std::function<void()> script;
    int deplacements;  // of the highlight: each draws the whole level again
    int resultat;
  };
  const Cas cas[] = {
      {"pause, still level",
       [] { return Pause(); },
       {},
       [] {
         touche(10, SDLK_DOWN);
         touche(20, SDLK_UP);
         touche(60, SDLK_RETURN);
       },
       2,
       0},
      {"pause, props that say where they land",
       [] { return Pause(); },
       {{200, true}, {75, true}, {500, true}},
       [] {
         touche(10, SDLK_DOWN);
         touche(61, SDLK_RETURN);
       },
       1,
       1},
      {"pause, one prop that does not",
       [] { return Pause(); },
       {{200, true}, {120, false}},
       [] {
         touche(10, SDLK_DOWN);
         touche(61, SDLK_RETURN);
       },
       1,
       1},
      {"game over",
       [] { return MenuOver(1, 0); },
       {{120, false}, {90, true}},
       [] {
         touche(30, SDLK_DOWN);
         touche(50, SDLK_RETURN);
       },
       1,
       1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const Tour chaque = jouer(c.ecran, c.animes, true, c.script);
    const Tour garde = jouer(c.ecran, c.animes, false, c.script);
    EXPECT_EQ(chaque.resultat, c.resultat);
    EXPECT_EQ(garde.resultat, c.resultat);
    ASSERT_GT(chaque.images.size(), 50u);
    // The same picture at every pass, and the level left as a redraw at every pass leaves it.
    EXPECT_EQ(garde.images, chaque.images);
    EXPECT_EQ(garde.phases, chaque.phases);
    EXPECT_EQ(garde.debuts, chaque.debuts);
    EXPECT_EQ(garde.tirage_suivant, chaque.tirage_suivant);
    EXPECT_EQ(chaque.compositions, static_cast<long>(chaque.images.size()));
    // The whole level is drawn at the first pass, when the highlight moves, and when a timer of a
    // prop that cannot say where it lands came due; the others are drawn again in their place.
    long sans_zone = 0, avec_zone = 0;
    for (size_t i = 0; i < c.animes.size(); ++i)
      (c.animes[i].zone ? avec_zone : sans_zone) += chaque.phases[i];
    if (!c.animes.empty()) {
      EXPECT_GT(sans_zone + avec_zone, 0);
    }
    EXPECT_GE(garde.compositions, 1 + c.deplacements);
    EXPECT_LE(garde.compositions, 1 + c.deplacements + sans_zone);
    if (sans_zone == 0) {
      EXPECT_EQ(garde.compositions, 1 + c.deplacements);
    }
    // The still prop under the animated ones is drawn (clipped) only when something changed.
    EXPECT_EQ(chaque.dessins_dessous, chaque.compositions);
    EXPECT_LE(garde.dessins_dessous, 1 + c.deplacements + sans_zone + avec_zone);
    EXPECT_LT(garde.dessins_dessous, chaque.dessins_dessous);
    // A pass whose picture changed was shown; one where no prop moved on puts nothing on the
    // window but at the first pass and when the highlight moved.
    long vues = 0, avancees = 0;
    for (size_t i = 0; i < garde.images.size(); ++i) {
      const bool vue = garde.montres[i] > (i ? garde.montres[i - 1] : 0);
      const bool changee = i == 0 || garde.images[i] != garde.images[i - 1];
      vues += vue;
      avancees += i > 0 && garde.avances[i] != garde.avances[i - 1];
      if (changee) {
        EXPECT_TRUE(vue) << "pass " << i;
      }
    }
    EXPECT_EQ(chaque.montres.back(), static_cast<long>(chaque.images.size()));
    EXPECT_LE(vues, 1 + c.deplacements + avancees) << "passes shown besides those where something moved";
  }
}

// A window covered or iconified and shown again gets the picture back at the next pass, even though
// nothing on the screen changed; on a scaled window too, and while a notice comes and goes.
TEST(PauseFigee, AWindowExposedOrRestoredGetsThePictureBackScaled) {
  struct Remise {
    SDL_Surface* ecran = general::ecran;
    ~Remise() {
      platform::setFrameHook(nullptr);
      platform::resetScript();
      platform::ignoreRealEvents(false);
      platform::useRealClock();
      platform::closeGameWindow();
      general::ecran = testsupport::headlessScreen();
    }
  } remise;
  for (SDL_Event vieux; SDL_PollEvent(&vieux);) {
  }
  platform::useManualClock(0);
  platform::ignoreRealEvents(true);
  general::continuer = true;
  AfficherAvis("", 0);
  platform::setDesktopSize(2560, 1440);
  SDL_Surface* image = platform::openGameWindow(960, 544, platform::Display{false, 2});
  ASSERT_NE(image, nullptr);
  general::ecran = image;
  SDL_Surface* fenetre = platform::windowSurface();
  ASSERT_NE(fenetre, nullptr);
  const platform::Box b = platform::pictureBox();
  ASSERT_EQ(b.w, 2 * 960);
  auto noircir = [&] { SDL_FillRect(fenetre, nullptr, SDL_MapRGB(fenetre->format, 0, 0, 0)); };
  // The window shows the picture: each picture pixel as a 2 x 2 block.
  auto montre_l_image = [&] {
    for (int y = 0; y < 544; y += 17)
      for (int x = 0; x < 960; x += 13) {
        const Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) + y * image->pitch +
                                                    x * 4);
        const Uint32 f = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(fenetre->pixels) +
                                                    (b.y + 2 * y + 1) * fenetre->pitch +
                                                    (b.x + 2 * x + 1) * 4);
        if (p != f) return false;
      }
    return true;
  };
  SDL_Event expose{};
  expose.type = SDL_VIDEOEXPOSE;
  SDL_Event rendue{};
  rendue.type = SDL_ACTIVEEVENT;
  rendue.active.gain = 1;
  rendue.active.state = SDL_APPACTIVE;
  platform::resetScript();
  // Due after the 8th and the 16th flip: read by the passes 9 and 17.
  platform::scheduleEvent(8, expose);
  platform::scheduleEvent(16, rendue);
  touche(40, SDLK_RETURN);
  long montres_avant = 0;
  std::vector<std::string> journal;
  const std::vector<long> notes = {1, 5, 8, 9, 12, 16, 17, 21, 35};
  platform::setFrameHook([&](long frame) {
    const long montres = platform::shownCount();
    const bool vue = montres > montres_avant;
    montres_avant = montres;
    for (long n : notes)
      if (n == frame)
        journal.push_back(std::to_string(frame) + (vue ? " shown" : " kept") +
                          (frame == 21        ? ""
                           : montre_l_image() ? " ok"
                                              : " black"));
    // The window loses its pixels; a notice comes up for 200 ms.
    if (frame == 4 || frame == 7 || frame == 15) noircir();
    if (frame == 20) AfficherAvis("Son coup\xE9", 200);
  });
  EXPECT_EQ(Pause(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"1 shown ok", "5 kept black", "8 kept black", "9 shown ok",
                                               "12 kept ok", "16 kept black", "17 shown ok", "21 shown",
                                               "35 kept ok"}));
}
