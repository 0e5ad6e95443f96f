// The gamepad, driven by scripted joystick events through the event seam: its controls reach the
// level as the player's keys and mouse buttons, the menus as their arrows, Return and Escape, and
// its own mapping file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Armes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Tramer.h"
#include "input/Gamepad.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"
#include "support/SoldierKit.h"

using testsupport::LevelSandbox;
using testsupport::ObjetTest;
using testsupport::SoldierKit;

namespace {

SDL_Event axe(int axis, int value) {
  SDL_Event e{};
  e.type = SDL_JOYAXISMOTION;
  e.jaxis.type = SDL_JOYAXISMOTION;
  e.jaxis.axis = static_cast<Uint8>(axis);
  e.jaxis.value = static_cast<Sint16>(value);
  return e;
}

SDL_Event bouton(int b, bool bas) {
  SDL_Event e{};
  e.type = bas ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.type = e.type;
  e.jbutton.button = static_cast<Uint8>(b);
  e.jbutton.state = bas ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event chapeau(Uint8 valeur) {
  SDL_Event e{};
  e.type = SDL_JOYHATMOTION;
  e.jhat.type = SDL_JOYHATMOTION;
  e.jhat.hat = 0;
  e.jhat.value = valeur;
  return e;
}

// The pad switched on (or not) for one test, with the default mapping and nothing held.
struct Manette {
  explicit Manette(bool active = true) {
    gamepad::mapping() = gamepad::Mapping{};
    gamepad::reset();
    if (active) gamepad::enable();
  }
  ~Manette() {
    gamepad::disable();
    gamepad::reset();
    gamepad::mapping() = gamepad::Mapping{};
    Touches.effacer();
    Souris.effacer();
  }
};

// Everything the screens would receive now, in order.
std::vector<SDL_Event> recus() {
  std::vector<SDL_Event> v;
  SDL_Event e;
  while (platform::pollEvent(&e)) v.push_back(e);
  return v;
}

struct Seam {
  Seam() {
    platform::ignoreRealEvents(true);
    platform::useManualClock(0);
    platform::resetScript();
  }
  ~Seam() {
    platform::resetScript();
    platform::ignoreRealEvents(false);
    platform::useRealClock();
  }
};

}  // namespace

// The left stick walks the hero through the real frame loop; without a pad in use the same
// events change nothing.
TEST(Gamepad, LeftStickWalksTheHeroOnlyWhenAPadIsInUse) {
  for (bool active : {true, false}) {
    LevelSandbox niveau;
    SoldierKit kit;
    Touches.effacer();
    Tramer* hero = kit.hero(300);
    ASSERT_NE(hero, nullptr);
    hero->cible = {700, 300, 0, 0};
    Manette pad(active);
    ASSERT_EQ(niveau.passes(3), 3);  // settle on the ground
    const int depart = hero->position.x;
    platform::scheduleEvent(platform::frameCount(), axe(0, 30000));
    ASSERT_EQ(niveau.passes(3), 3);
    const int pendant = hero->position.x;
    platform::scheduleEvent(platform::frameCount(), axe(0, 0));
    ASSERT_EQ(niveau.passes(3), 3);
    if (active) {
      EXPECT_EQ(pendant - depart, 60) << "three passes at 20 px";
      EXPECT_EQ(hero->position.x, pendant) << "the centred stick stops him";
      EXPECT_FALSE(Touches[controles::C_DROITE]);
    } else {
      EXPECT_EQ(pendant, depart);
      EXPECT_EQ(hero->position.x, depart);
    }
  }
}

// The right shoulder and the right trigger both hold the left mouse button in a level; the left
// shoulder holds the right one. Remapped keys are what the pad presses.
TEST(Gamepad, ButtonsPressTheLevelsButtonsAndAssignedKeys) {
  LevelSandbox niveau;
  Manette pad;
  std::vector<bool> tir, secondaire, saut;
  const long saut_avant = controles::C_SAUT;
  controles::C_SAUT = 'j';  // the player moved jump to j
  ObjetTest* o = niveau.ajouter(0, 0, 4, 4, 0);
  o->action = [&](ObjetTest&) {
    tir.push_back(Souris[1]);
    secondaire.push_back(Souris[3]);
    saut.push_back(Touches['j']);
  };
  const long f = platform::frameCount();
  platform::scheduleEvent(f, bouton(5, true));
  platform::scheduleEvent(f + 1, bouton(5, false));
  platform::scheduleEvent(f + 2, axe(5, 20000));
  platform::scheduleEvent(f + 3, axe(5, -32768));
  platform::scheduleEvent(f + 3, bouton(4, true));
  platform::scheduleEvent(f + 3, bouton(0, true));
  platform::scheduleEvent(f + 4, bouton(4, false));
  platform::scheduleEvent(f + 4, bouton(0, false));
  ASSERT_EQ(niveau.passes(5), 5);
  controles::C_SAUT = saut_avant;
  EXPECT_EQ(tir, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_EQ(secondaire, (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(saut, (std::vector<bool>{false, false, false, true, false}));
}

// A real hero fires his weapon from the pad: a short pull of the right trigger or a press of the
// right shoulder is one shot; the trigger inside its dead zone is none.
TEST(Gamepad, TheTriggerOrTheRightShoulderFiresTheHerosWeapon) {
  struct Cas {
    const char* source;
    SDL_Event appui, relache;
    int tirs;
  };
  const Cas cas[] = {
      {"right shoulder", bouton(5, true), bouton(5, false), 1},
      {"right trigger", axe(5, 32767), axe(5, -32768), 1},
      {"trigger in the dead zone", axe(5, 8000), axe(5, -32768), 0},
  };
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    SoldierKit kit;
    Touches.effacer();
    Souris.effacer();
    Tramer* hero = kit.hero(300);
    ASSERT_NE(hero, nullptr);
    hero->cible = {700, 300, 0, 0};
    Manette pad;
    const int pleine = hero->ArmePrincipale->charge_actuelle;
    const long f = platform::frameCount();
    platform::scheduleEvent(f + 4, c.appui);
    platform::scheduleEvent(f + 5, c.relache);
    ASSERT_EQ(niveau.passes(20), 20);
    EXPECT_EQ(pleine - hero->ArmePrincipale->charge_actuelle, c.tirs) << c.source;
    EXPECT_FALSE(Souris[1]) << c.source;
  }
}

// Stick values at the dead zone's edge, for the directions and for the pointer.
TEST(Gamepad, DeadZoneEdge) {
  Seam seam;
  Manette pad;
  const int zone = gamepad::mapping().deadZone;
  struct Cas {
    int valeur;
    int touche;  // the menu key pressed, 0 for none
  } cas[] = {{zone, 0},           {zone + 1, SDLK_RIGHT}, {-zone, 0}, {-zone - 1, SDLK_LEFT},
             {32767, SDLK_RIGHT}, {-32768, SDLK_LEFT}};
  for (const Cas& c : cas) {
    platform::scheduleEvent(0, axe(0, c.valeur));
    std::vector<SDL_Event> v = recus();
    if (c.touche == 0) {
      EXPECT_TRUE(v.empty()) << c.valeur;
    } else {
      ASSERT_EQ(v.size(), 1u) << c.valeur;
      EXPECT_EQ(v[0].type, SDL_KEYDOWN);
      EXPECT_EQ(v[0].key.keysym.sym, c.touche);
    }
    platform::scheduleEvent(0, axe(0, 0));
    v = recus();
    EXPECT_EQ(v.size(), c.touche ? 1u : 0u) << "the release of " << c.valeur;
    if (!v.empty()) {
      EXPECT_EQ(v[0].type, SDL_KEYUP);
    }
  }

  // The right stick: nothing at the edge, a screen (960 px) a second at full tilt: 13 frames of
  // 40 ms are 0.52 s, 499 px. The pointer stays on the screen, so the screen is the game's own
  // (another test may have left a small one).
  general::ecran = testsupport::headlessScreen();
  SDL_Event depart{};
  depart.type = SDL_MOUSEMOTION;
  depart.motion.x = 0;
  depart.motion.y = 100;
  platform::scheduleEvent(0, depart);
  recus();
  for (int valeur : {zone, 32767}) {
    platform::scheduleEvent(0, axe(3, valeur));
    recus();
    int x = 0;
    for (int i = 0; i < 13; ++i) {
      platform::flip(nullptr);
      platform::advanceClock(40);
      for (const SDL_Event& e : recus())
        if (e.type == SDL_MOUSEMOTION) x = e.motion.x;
    }
    if (valeur == zone)
      EXPECT_EQ(x, 0);
    else
      EXPECT_NEAR(x, 499, 1);
  }
}

// A press keeps its meaning until released: jump pressed in the level and released in a menu lifts
// the jump key, not Return.
TEST(Gamepad, AReleaseLiftsWhatItsPressPressed) {
  Seam seam;
  Manette pad;
  std::vector<SDL_Event> v;
  {
    gamepad::LevelInput niveau;
    platform::scheduleEvent(0, bouton(0, true));
    v = recus();
  }
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].key.keysym.sym, controles::C_SAUT);
  platform::scheduleEvent(0, bouton(0, false));
  v = recus();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].type, SDL_KEYUP);
  EXPECT_EQ(v[0].key.keysym.sym, controles::C_SAUT);
  // In the menus the same button is Return, and the hat and the stick share the arrows.
  platform::scheduleEvent(0, bouton(0, true));
  platform::scheduleEvent(0, chapeau(SDL_HAT_DOWN));
  platform::scheduleEvent(0, axe(1, 30000));              // already held by the hat: no second press
  platform::scheduleEvent(0, chapeau(SDL_HAT_CENTERED));  // still held by the stick
  v = recus();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].key.keysym.sym, SDLK_RETURN);
  EXPECT_EQ(v[0].key.keysym.unicode, 13);
  EXPECT_EQ(v[1].key.keysym.sym, SDLK_DOWN);
  EXPECT_EQ(v[1].type, SDL_KEYDOWN);
}

// "Manette.sp": a remapping read back, bad lines skipped, and anything but a small plain file
// leaving the defaults.
TEST(Gamepad, MappingFile) {
  testsupport::Sandbox dossier;
  Manette pad;
  gamepad::Mapping m;
  m.buttonA = 2;
  m.buttonX = 0;
  m.aimX = 2;
  m.deadZone = 5000;
  gamepad::mapping() = m;
  ASSERT_TRUE(gamepad::saveMapping());
  gamepad::mapping() = gamepad::Mapping{};
  ASSERT_TRUE(gamepad::loadMapping());
  EXPECT_TRUE(gamepad::mapping() == m);

  testsupport::writeBytes("Manette.sp",
                          "buttonA 9\nbuttonB x\nnothing 3\ndeadZone 40000\nmoveX -7\nstart 6 7\n\naimY 1");
  gamepad::mapping() = gamepad::Mapping{};
  ASSERT_TRUE(gamepad::loadMapping());
  gamepad::Mapping attendu;
  attendu.buttonA = 9;
  attendu.aimY = 1;
  EXPECT_TRUE(gamepad::mapping() == attendu) << gamepad::formatMapping(gamepad::mapping());

  ASSERT_EQ(::mkfifo("tube.sp", 0600), 0);
  testsupport::writeBytes("gros.sp", std::string(5000, '\n'));
  ASSERT_EQ(::symlink("/dev/zero", "zero.sp"), 0);
  for (const char* nom : {"tube.sp", "gros.sp", "zero.sp", "absent.sp"}) {
    gamepad::mapping() = gamepad::Mapping{};
    EXPECT_FALSE(gamepad::loadMapping(nom)) << nom;
    EXPECT_TRUE(gamepad::mapping() == gamepad::Mapping{}) << nom;
  }
}

// A value of -1 in "Manette.sp" leaves that control unplayed: its stick, hat or button sends
// nothing any more, while the others keep playing.
TEST(Gamepad, AControlMappedToMinusOneIsNotPlayed) {
  testsupport::Sandbox dossier;
  Seam seam;
  Manette pad;
  ASSERT_TRUE(testsupport::writeBytes("Manette.sp", "buttonA -1\nmoveX -1\nhat -1\nbuttonB 1\n"));
  ASSERT_TRUE(gamepad::loadMapping());
  EXPECT_EQ(gamepad::mapping().buttonA, -1);
  EXPECT_EQ(gamepad::mapping().moveX, -1);
  EXPECT_EQ(gamepad::mapping().hat, -1);
  struct Cas {
    const char* controle;
    SDL_Event appui, relache;
    int touche;  // the menu key it presses, 0 for none
  };
  const Cas cas[] = {
      {"button 0 (A, unplayed)", bouton(0, true), bouton(0, false), 0},
      {"axis 0 (left stick x, unplayed)", axe(0, 30000), axe(0, 0), 0},
      {"hat 0 (unplayed)", chapeau(SDL_HAT_UP), chapeau(SDL_HAT_CENTERED), 0},
      {"button 1 (B)", bouton(1, true), bouton(1, false), SDLK_ESCAPE},
      {"axis 1 (left stick y)", axe(1, 30000), axe(1, 0), SDLK_DOWN},
  };
  for (const Cas& c : cas) {
    platform::scheduleEvent(0, c.appui);
    const std::vector<SDL_Event> v = recus();
    platform::scheduleEvent(0, c.relache);
    const std::vector<SDL_Event> w = recus();
    if (c.touche == 0) {
      EXPECT_TRUE(v.empty()) << c.controle;
      EXPECT_TRUE(w.empty()) << c.controle;
    } else {
      ASSERT_EQ(v.size(), 1u) << c.controle;
      EXPECT_EQ(v[0].type, SDL_KEYDOWN) << c.controle;
      EXPECT_EQ(v[0].key.keysym.sym, c.touche) << c.controle;
      EXPECT_EQ(w.size(), 1u) << c.controle;
    }
  }
}

// A remapping is a few lines: a file of up to 4,096 bytes is read whole (the last line counts),
// one byte more and the whole file is refused, leaving the defaults.
TEST(Gamepad, AMappingFileOf4096BytesIsReadAndOneByteMoreIsRefused) {
  testsupport::Sandbox dossier;
  Manette pad;
  const std::string fin = "buttonA 9";  // the last line, without a line feed
  for (std::size_t taille : {std::size_t{4095}, std::size_t{4096}, std::size_t{4097}, std::size_t{8192}}) {
    const std::string texte = std::string(taille - fin.size() - 1, ' ') + "\n" + fin;
    ASSERT_EQ(texte.size(), taille);
    ASSERT_TRUE(testsupport::writeBytes("Manette.sp", texte));
    gamepad::mapping() = gamepad::Mapping{};
    const bool lu = gamepad::loadMapping();
    EXPECT_EQ(lu, taille <= 4096) << taille;
    EXPECT_EQ(gamepad::mapping().buttonA, taille <= 4096 ? 9 : 0) << taille;
  }
}

// The key screen writes "Touches.sp" when it closes; while a pad plays, the pad's remapping is
// written beside it with the same writer, and without a pad nothing more is written.
TEST(Gamepad, TheRemappingIsWrittenWithTheKeysWhileAPadPlays) {
  testsupport::Sandbox dossier;
  {
    Manette sans_pad(false);
    ASSERT_TRUE(SauvegarderAssign());
    EXPECT_TRUE(testsupport::fileExists("Touches.sp"));
    EXPECT_FALSE(testsupport::fileExists("Manette.sp"));
  }
  Manette pad;
  gamepad::Mapping m;
  m.buttonA = 3;
  m.deadZone = 9000;
  gamepad::mapping() = m;
  ASSERT_TRUE(SauvegarderAssign());
  EXPECT_EQ(testsupport::readBytes("Manette.sp"), gamepad::formatMapping(m));
}

// The screens a level opens, played with the pad alone through the real frame loop: Start opens
// the pause menu, which the hat and A walk (down to "Retry the level", then Return); Back opens the
// order screen, whose view the left stick scrolls like the player's keys, and Back closes it again.
TEST(Gamepad, PlaysTheScreensALevelOpens) {
  struct Cas {
    const char* ecran;
    std::vector<std::pair<int, SDL_Event>> evenements;  // (frames after the start, event)
    bool recommencer;
    int passes_du_niveau;  // behaviour steps of the level within 40 frames
    long defilement;       // how far the order screen's view moved to the right
  };
  const Cas cas[] = {
      {"pause",
       {{1, bouton(7, true)},
        {2, bouton(7, false)},
        {4, chapeau(SDL_HAT_DOWN)},
        {5, chapeau(SDL_HAT_CENTERED)},
        {7, bouton(0, true)},
        {8, bouton(0, false)}},
       true,
       2,
       0},
      // The order screen shows nine of the 40 frames; the level plays the other 31.
      {"order screen",
       {{1, bouton(6, true)},
        {2, bouton(6, false)},
        {4, axe(0, 30000)},
        {7, axe(0, 0)},
        {9, bouton(6, true)},
        {10, bouton(6, false)}},
       false,
       31,
       60},
  };
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    Manette pad;
    int pas = 0;
    niveau.ajouter(0, 0, 4, 4, 0)->action = [&pas](ObjetTest&) { ++pas; };
    general::Scrolling = general::origine;
    const long f = platform::frameCount();
    for (const auto& [apres, e] : c.evenements) platform::scheduleEvent(f + apres, e);
    niveau.passes(40);
    EXPECT_EQ(niveau.recommencer(), c.recommencer) << c.ecran;
    EXPECT_EQ(pas, c.passes_du_niveau) << c.ecran << ": left with the pad when the level plays on";
    EXPECT_EQ(general::Scrolling.x, c.defilement) << c.ecran;
    EXPECT_FALSE(Touches[controles::C_ORDRE]) << c.ecran;
    EXPECT_FALSE(Touches[controles::C_DROITE]) << c.ecran;
  }
}
