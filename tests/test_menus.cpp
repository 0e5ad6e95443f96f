// The menus driven by scripted keys through the real screens, headless, under the driven clock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <string>
#include <utility>
#include <vector>

#include "Armes.h"
#include "Avis.h"
#include "Classes.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Menus.h"
#include "Missions.h"
#include "Replay.h"
#include "input/Gamepad.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/Sandbox.h"
#include "support/WidgetKit.h"

using namespace testsupport;

namespace {
struct Appel {
  int id, stade;
};
std::vector<Appel> g_missions;
int g_resultat_mission = 2;
std::vector<Appel> g_maps;
int g_editeur = 0;

int faux_jouer_mission(int id, int stade, SDL_Surface*) {
  g_missions.push_back({id, stade});
  return g_resultat_mission;
}
int faux_jouer_map(int mission, int map) {
  g_maps.push_back({mission, map});
  return 7;
}
void faux_mappeur() { ++g_editeur; }

std::string octets_slot(int tue) {
  std::string s(22, '\0');
  s[5] = static_cast<char>(tue);
  s[18] = 8;
  return s;
}

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ignoreRealEvents(true);
    platform::useManualClock(0);
    platform::resetScript();
    platform::setFrameHook([this](long frame) {
      if (frame == 50000) {  // a screen that never ends: close the window and fail
        emballe_ = true;
        platform::scheduleQuit(frame);
      }
    });
    general::continuer = true;
    general::code = false;
    general::fichier_utilise = 0;
    general::nb_mission_accompli = general::nb_map_accompli_mission = general::nb_map_accompli = 0;
    general::nb_tue = general::wex_actuelle = general::temps_de_jeu = 0;
    for (int i = 0; i < 14; ++i) touches_[i] = *controles::Assigns[i];
    g_missions.clear();
    g_maps.clear();
    g_editeur = 0;
    g_resultat_mission = 2;
    menus::OublierMemoire();
    // The game's own runs (plugged in at start-up) are put back afterwards.
    jouer_mission_ = menus_crochets::JouerMission;
    jouer_map_ = menus_crochets::JouerMap;
    mappeur_ = menus_crochets::Mappeur;
    menus_crochets::JouerMission = &faux_jouer_mission;
    menus_crochets::JouerMap = &faux_jouer_map;
    menus_crochets::Mappeur = &faux_mappeur;
    widgets_ = Interface::derniere_interface;
  }
  void TearDown() override {
    EXPECT_FALSE(emballe_) << "a screen did not end on its own";
    EXPECT_EQ(Interface::derniere_interface, widgets_) << "a screen left a widget registered";
    platform::resetScript();
    platform::ignoreRealEvents(false);
    platform::useRealClock();
    menus_crochets::JouerMission = jouer_mission_;
    menus_crochets::JouerMap = jouer_map_;
    menus_crochets::Mappeur = mappeur_;
    for (int i = 0; i < 14; ++i) *controles::Assigns[i] = touches_[i];
    Touches.effacer();
    general::continuer = true;
    general::code = false;
    general::fichier_utilise = 0;
    general::nb_mission_accompli = general::nb_map_accompli_mission = general::nb_map_accompli = 0;
    general::nb_tue = general::wex_actuelle = general::temps_de_jeu = 0;
  }
  // Presses (and releases) the keys in order; the screens take one event per frame.
  static void touches(std::initializer_list<int> syms) {
    for (int s : syms) {
      platform::scheduleKey(0, s, true, static_cast<Uint16>(s < 128 ? s : 0));
      platform::scheduleKey(0, s, false, 0);
    }
  }
  // Main menu: from the entry it shows (the first one unless said), down to "Quit the Game",
  // confirm, and answer yes to "Quit the game? (y/n)".
  static void quitter_menu(int depuis = 0) {
    for (int i = depuis; i < NB_ITEMS_MENU - 1; ++i) touches({SDLK_DOWN});
    touches({SDLK_RETURN, SDLK_y});
  }
  // Every scripted key was taken (only the release of the last one may be left over).
  static bool tout_lu() { return platform::pendingScriptedEvents() <= 1; }
  static void slots(int n) {
    for (int i = 0; i < n; ++i) writeBytes(sauvegarde::NomSysteme(i), octets_slot(10 + i));
  }
  Sandbox sandbox_;
  WidgetScreen ecran_;
  bool emballe_ = false;
  long widgets_ = 0;
  int (*jouer_mission_)(int, int, SDL_Surface*) = nullptr;
  int (*jouer_map_)(int, int) = nullptr;
  void (*mappeur_)() = nullptr;
  long touches_[14];
};
}  // namespace

TEST_F(Menus, NoSaveOffersOnlyNewGame) {
  // Down twice keeps the highlight on "New Game"; Return starts slot 0.
  touches({SDLK_DOWN, SDLK_DOWN, SDLK_UP, SDLK_RETURN});
  quitter_menu();
  Chargement();
  EXPECT_EQ(general::fichier_utilise, 0);
  EXPECT_EQ(readBytes("Systeme0.sav").size(), 22u);
  EXPECT_FALSE(general::continuer);
  EXPECT_TRUE(tout_lu());
  EXPECT_TRUE(g_missions.empty());
}

TEST_F(Menus, LoadingTheThirdGameReadsSlot2) {
  slots(3);
  touches({SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});
  quitter_menu();
  Chargement();
  EXPECT_EQ(general::fichier_utilise, 2);
  EXPECT_EQ(general::nb_tue, 12);
}

TEST_F(Menus, DeletingRenumbersSlotsAndTheirPartieFiles) {
  slots(3);
  writeBytes("Partie1.sav", "one");
  writeBytes("Partie2.sav", "two");
  // Delete slot 1, then leave the rebuilt screen with Escape: the game ends once confirmed.
  touches({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE, SDLK_y});
  Chargement();
  EXPECT_EQ(readBytes("Systeme0.sav"), octets_slot(10));
  EXPECT_EQ(readBytes("Systeme1.sav"), octets_slot(12));
  EXPECT_FALSE(fileExists("Systeme2.sav"));
  EXPECT_EQ(readBytes("Partie1.sav"), "two");
  EXPECT_FALSE(fileExists("Partie2.sav"));
  EXPECT_EQ(general::fichier_utilise, -1);
  EXPECT_FALSE(general::continuer);
}

TEST_F(Menus, DeletingTheOnlySave) {
  slots(1);
  writeBytes("Partie0.sav", "x");
  int n = Relever_Nb_Partie();
  ASSERT_EQ(n, 1);
  SupprimerSauvegarde(0, n);
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(fileExists("Systeme0.sav"));
  EXPECT_FALSE(fileExists("Partie0.sav"));
}

TEST_F(Menus, CountStopsAtTheFirstGap) {
  writeBytes("Systeme0.sav", octets_slot(1));
  writeBytes("Systeme2.sav", octets_slot(1));
  EXPECT_EQ(Relever_Nb_Partie(), 1);
}

TEST_F(Menus, NewGameAfterDeletingSlot0TakesTheFirstMissingNumber) {
  slots(2);
  // Delete slot 0 (old slot 1 becomes 0), then "New Game" in the rebuilt screen.
  touches({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_RETURN, SDLK_RETURN});
  quitter_menu();
  Chargement();
  EXPECT_EQ(general::fichier_utilise, 1);
  EXPECT_EQ(readBytes("Systeme0.sav"), octets_slot(11));
  EXPECT_TRUE(fileExists("Systeme1.sav"));
}

TEST_F(Menus, MissionListWithOneFinishedMission) {
  writeBytes("mission1.txt", "a1.map\nb1.map\nc1.map");
  general::nb_mission_accompli = 1;
  general::nb_map_accompli_mission = 2;
  // "Story", Mission-2 (the current one) goes on from its next map.
  touches({SDLK_RETURN, SDLK_DOWN, SDLK_RETURN});
  EcranTitre2(nullptr);
  ASSERT_EQ(g_missions.size(), 1u);
  EXPECT_EQ(g_missions[0].id, 1);
  EXPECT_EQ(g_missions[0].stade, 2);
  // Mission-1 is finished: its map list comes first; the third map is replayed.
  general::continuer = true;
  g_missions.clear();
  touches({SDLK_RETURN, SDLK_RETURN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});
  EcranTitre2(nullptr);
  ASSERT_EQ(g_missions.size(), 1u);
  EXPECT_EQ(g_missions[0].id, 0);
  EXPECT_EQ(g_missions[0].stade, 2);
  EXPECT_EQ(general::nb_map_mission, 3);
}

TEST_F(Menus, EscapeInTheMapListRunsNothing) {
  writeBytes("mission1.txt", "a1.map\nb1.map");
  general::nb_mission_accompli = 1;
  touches({SDLK_ESCAPE});
  EXPECT_EQ(choisir_map(nullptr, 0), -1);
  touches({SDLK_DOWN, SDLK_RETURN});
  EXPECT_EQ(choisir_map(nullptr, 0), 1);
  // Through the menus: Escape in the map list brings the main menu back, which then quits.
  touches({SDLK_RETURN, SDLK_RETURN, SDLK_ESCAPE});
  quitter_menu();
  EcranTitre2(nullptr);
  EXPECT_TRUE(g_missions.empty());
  EXPECT_TRUE(tout_lu());
}

TEST_F(Menus, ALowResultShowsTheMainMenuAgain) {
  g_resultat_mission = 1;
  touches({SDLK_RETURN, SDLK_RETURN});
  quitter_menu();
  EcranTitre2(nullptr);
  EXPECT_EQ(g_missions.size(), 1u);
  EXPECT_TRUE(tout_lu());
}

TEST_F(Menus, CorruptMissionCountListsTheSevenMissionsOnly) {
  writeBytes("mission7.txt", "x.map\ny.map\nz.map");
  general::nb_mission_accompli = 200;  // from an edited slot
  // Up from the first mission wraps to the last listed one, Mission-7, a finished mission.
  touches({SDLK_RETURN, SDLK_UP, SDLK_RETURN, SDLK_UP, SDLK_RETURN});
  EcranTitre2(nullptr);
  ASSERT_EQ(g_missions.size(), 1u);
  EXPECT_EQ(g_missions[0].id, 6);
  EXPECT_EQ(g_missions[0].stade, 2);
}

TEST_F(Menus, RepeatedEscapeInTheMainMenuUnwinds) {
  // Each Escape nests a new main menu; every one must free what it made.
  for (int i = 0; i < 300; ++i) touches({SDLK_ESCAPE});
  quitter_menu();
  EcranTitre2(nullptr);
  EXPECT_FALSE(general::continuer);
  EXPECT_TRUE(tout_lu());
}

// "Replays" comes after "Controls" in the main menu. Its page lists the replays; k marks one to
// keep and once more lets it go, Delete asks first (any other key keeps the file, Return removes it
// and forgets that it was kept), Return on a replay that cannot be played plays nothing, and
// Escape goes back to the main menu.
TEST_F(Menus, TheReplaysPageKeepsDeletesAndRefusesReplays) {
  makeParents("Replays/x");
  ASSERT_TRUE(writeBytes("Replays/m1-1-20270101-120000.orr", "not a replay"));
  ASSERT_TRUE(writeBytes("Replays/m2-1-20270102-120000.orr", "ORVR\x09\x00"));  // format 9
  // Newest first: m2-1 is highlighted first.
  touches({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});  // the main menu's fifth entry
  touches({'k'});                                                      // keep m2-1
  touches({SDLK_DOWN, 'k', 'k', 'k', SDLK_UP});                        // m1-1 kept, let go, kept again
  touches({SDLK_DELETE, SDLK_ESCAPE});                                 // asked, and kept
  touches({SDLK_DELETE, SDLK_RETURN});                                 // m2-1 removed
  touches({SDLK_RETURN});  // m1-1 cannot be played: nothing is run
  touches({SDLK_ESCAPE});  // back to a new main menu, on "Replays"
  quitter_menu(4);
  EcranTitre2(nullptr);
  EXPECT_TRUE(tout_lu());
  EXPECT_FALSE(general::continuer);
  EXPECT_FALSE(fileExists("Replays/m2-1-20270102-120000.orr"));
  EXPECT_TRUE(fileExists("Replays/m1-1-20270101-120000.orr"));
  EXPECT_FALSE(replay::EstGarde("m2-1-20270102-120000.orr"));
  EXPECT_TRUE(replay::EstGarde("m1-1-20270101-120000.orr"));
  EXPECT_TRUE(g_maps.empty());
  EXPECT_TRUE(g_missions.empty());
}

TEST_F(Menus, ClosingTheWindowEndsEveryScreen) {
  slots(1);
  touches({SDLK_DOWN, SDLK_RETURN, SDLK_RETURN, SDLK_RETURN});  // load slot 0, then "Story"
  platform::scheduleQuit(0);
  Chargement();
  EXPECT_FALSE(general::continuer);
  EXPECT_TRUE(g_missions.empty());
}

TEST_F(Menus, TitleChords) {
  auto lettre = [](char c, bool bas) { platform::scheduleKey(0, c, bas, bas ? static_cast<Uint16>(c) : 0); };
  for (char c : ACCORD_CODE) lettre(c, true);
  for (char c : ACCORD_EDITEUR) lettre(c, true);
  platform::scheduleKey(0, SDLK_RETURN, true, 13);
  platform::scheduleKey(0, SDLK_ESCAPE, true, 27);  // the slot screen: leave, the game ends
  platform::scheduleKey(0, SDLK_y, true, 'y');      // once the player says so
  EcranTitre();
  EXPECT_TRUE(general::code);
  EXPECT_EQ(g_editeur, 1);  // the chord's keys are cleared once the editor opens
  EXPECT_FALSE(general::continuer);
  EXPECT_EQ(demarrage::EcranTitre, &EcranTitre);
}

TEST_F(Menus, HeroChoice) {
  struct Cas {
    int mode;
    std::vector<int> keys;
    bool suite;
    int perso;
  } cas[] = {
      {0, {SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN}, true, 0},
      {1, {SDLK_LEFT, SDLK_RETURN}, true, 2},
      {1, {SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN}, true, 0},
      {2, {SDLK_RIGHT, SDLK_RETURN}, true, 2},
      {7, {SDLK_RETURN}, true, 7},  // a map byte outside the modes: one hero shown, the byte kept
      {1, {SDLK_ESCAPE}, false, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.mode);
    for (int k : c.keys) platform::scheduleKey(0, k, true);
    EXPECT_EQ(Selectionner_Perso(nullptr, c.mode), c.suite);
    EXPECT_EQ(general::perso_choisi, c.perso);
  }
}

namespace {
// Replaces the arsenal lists by weapons with chosen requirements for one test.
class Arsenal {
 public:
  Arsenal() {
    for (int i = 0; i < 8; ++i) {
      fusils_[i] = Fusils[i];
      Fusils[i] = new Armes(("Rifle" + std::to_string(i)).c_str());
      Fusils[i]->wex_requis = i * 100;
    }
    for (int i = 0; i < 4; ++i) {
      pistolets_[i] = Pistolets[i];
      Pistolets[i] = new Armes(("Gun" + std::to_string(i)).c_str());
      Pistolets[i]->wex_requis = i * 10;
    }
    for (int i = 0; i < 3; ++i) {
      auras_[i] = Element::Auras[i];
      Element::Auras[i] = new Armes("Aura");
      Element::Auras[i]->wex_requis = 1000 + i;
    }
  }
  ~Arsenal() {
    for (int i = 0; i < 8; ++i) delete Fusils[i], Fusils[i] = fusils_[i];
    for (int i = 0; i < 4; ++i) delete Pistolets[i], Pistolets[i] = pistolets_[i];
    for (int i = 0; i < 3; ++i) delete Element::Auras[i], Element::Auras[i] = auras_[i];
  }

 private:
  Armes* fusils_[8];
  Armes* pistolets_[4];
  Armes* auras_[3];
};
}  // namespace

TEST_F(Menus, LoadoutOffersOnlyUnlockedWeapons) {
  Arsenal arsenal;
  general::wex_actuelle = 250;  // rifles 0..2 unlocked
  EXPECT_EQ(zone_dispo(Fusils, 8), 3);
  general::fusil_choisi = general::aura_choisie = 9;
  general::pistolet_choisi = 8;
  // Main weapon > rifles: Up wraps over the three offered rifles to the third; Escape stores it.
  // Then light weapons: Down Down picks the pistol at position 2 (stored as 10).
  // Then Escape back to the loadout, secondary > aura (none unlocked): Return stores 0, and the
  // loadout menu comes back; "Start the Mission".
  touches({SDLK_RETURN, SDLK_RETURN, SDLK_UP, SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_DOWN,
           SDLK_RETURN, SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN, SDLK_UP, SDLK_RETURN, SDLK_RETURN, SDLK_DOWN,
           SDLK_DOWN, SDLK_RETURN});
  Selectionner_Armes(nullptr);
  EXPECT_EQ(general::fusil_choisi, 2);
  EXPECT_EQ(general::pistolet_choisi, 10);
  EXPECT_EQ(general::aura_choisie, 0);
  EXPECT_TRUE(tout_lu());
  EXPECT_TRUE(general::continuer);
}

// A weapon whose requirement equals the experience is offered; one point short, it is not.
TEST_F(Menus, AWeaponIsOfferedFromTheExperienceItRequires) {
  Arsenal arsenal;  // rifles need 0, 100, ... 700; light weapons 0, 10, 20, 30
  struct Cas {
    long wex;
    int fusils, pistolets;
  } cas[] = {{0, 1, 1}, {9, 1, 1}, {10, 1, 2}, {99, 1, 4}, {100, 2, 4}, {699, 7, 4}, {700, 8, 4}};
  for (const Cas& c : cas) {
    general::wex_actuelle = c.wex;
    EXPECT_EQ(zone_dispo(Fusils, 8), c.fusils) << c.wex;
    EXPECT_EQ(zone_dispo(Pistolets, 4), c.pistolets) << c.wex;
  }
}

TEST_F(Menus, KeyAssignment) {
  controles::C_SAUT = 32;
  // Row 2: Return then p assigns p; Return then Escape changes nothing and keeps the page;
  // row 1 takes the key of row 0 (both share it); Escape closes and saves.
  touches({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, 'p', SDLK_RETURN, SDLK_ESCAPE, SDLK_UP, SDLK_RETURN,
           static_cast<int>(controles::C_DROITE), SDLK_UP, SDLK_UP, SDLK_RETURN, SDLK_DOWN, SDLK_ESCAPE});
  Assignations();
  EXPECT_EQ(controles::C_SAUT, 'p');
  EXPECT_EQ(controles::C_GAUCHE, controles::C_DROITE);
  EXPECT_EQ(controles::C_MENU, SDLK_DOWN);  // row 13 reached by wrapping up from row 0
  EXPECT_TRUE(tout_lu());
  const std::string f = readBytes("Touches.sp");
  ASSERT_EQ(f.size(), 56u);
  EXPECT_EQ(static_cast<unsigned char>(f[8]), 'p');
  EXPECT_EQ(static_cast<unsigned char>(f[52]), SDLK_DOWN & 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(f[53]), SDLK_DOWN >> 8);
}

TEST_F(Menus, PauseResults) {
  ASSERT_EQ(boucle_crochets::Pause, &Pause);
  struct Cas {
    std::vector<int> keys;
    int resultat;
  } cas[] = {
      {{SDLK_RETURN}, 0},
      {{SDLK_DOWN, SDLK_RETURN}, 1},
      {{SDLK_UP, SDLK_RETURN}, 2},  // Up from "Continue" wraps to "Quit the Level"
      {{SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}, 0},
      {{SDLK_DOWN, SDLK_DOWN, SDLK_ESCAPE}, 0},  // Escape resumes whatever is highlighted
  };
  bool en_pause = false;
  for (const Cas& c : cas) {
    platform::resetScript();
    platform::setFrameHook([&](long) { en_pause = general::pause; });
    for (int k : c.keys) platform::scheduleKey(0, k, true);
    EXPECT_EQ(Pause(), c.resultat);
    EXPECT_TRUE(en_pause);
    EXPECT_FALSE(general::pause);
    EXPECT_EQ(Interface::derniere_interface, widgets_);
  }
}

// The pad walks the menus: the hat or the stick moves the highlight, A is Return, B Escape.
TEST_F(Menus, PadWalksThePauseAndGameOverMenus) {
  auto pad = [](Uint8 type, int numero, int valeur) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_JOYHATMOTION) {
      e.jhat.type = type;
      e.jhat.value = static_cast<Uint8>(valeur);
    } else if (type == SDL_JOYAXISMOTION) {
      e.jaxis.type = type;
      e.jaxis.axis = static_cast<Uint8>(numero);
      e.jaxis.value = static_cast<Sint16>(valeur);
    } else {
      e.jbutton.type = type;
      e.jbutton.button = static_cast<Uint8>(numero);
    }
    platform::scheduleEvent(0, e);
  };
  gamepad::reset();
  gamepad::enable();
  pad(SDL_JOYHATMOTION, 0, SDL_HAT_DOWN);
  pad(SDL_JOYHATMOTION, 0, SDL_HAT_CENTERED);
  pad(SDL_JOYBUTTONDOWN, 0, 0);
  pad(SDL_JOYBUTTONUP, 0, 0);
  EXPECT_EQ(Pause(), 1) << "down once, A: Retry";
  platform::resetScript();
  pad(SDL_JOYAXISMOTION, 1, 32000);
  pad(SDL_JOYAXISMOTION, 1, 0);
  pad(SDL_JOYBUTTONDOWN, 1, 0);  // B: Escape picks "Retry ?"
  pad(SDL_JOYBUTTONUP, 1, 0);
  EXPECT_EQ(MenuOver(3, 4), 7);
  EXPECT_EQ(g_maps.size(), 1u);
  gamepad::disable();
  gamepad::reset();
}

TEST_F(Menus, GameOver) {
  touches({SDLK_DOWN, SDLK_ESCAPE});  // Escape picks "Retry ?": the map is replayed
  EXPECT_EQ(MenuOver(3, 4), 7);
  ASSERT_EQ(g_maps.size(), 1u);
  EXPECT_EQ(g_maps[0].id, 3);
  EXPECT_EQ(g_maps[0].stade, 4);
  touches({SDLK_DOWN, SDLK_RETURN});
  EXPECT_EQ(MenuOver(3, 4), 1);
  EXPECT_EQ(g_maps.size(), 1u);
}

namespace {
// True when the screen shows `t` in the game's white with its top-left corner at (x, y): every
// pixel of the rendered text is white there, and the few columns after it hold no white (a longer
// text would go on).
bool texte_a(const std::string& t, int x, int y) {
  SDL_Surface* r = RendreTexte(t.c_str(), general::Blanc);
  if (!r) return false;
  SDL_Surface* e = general::ecran;
  const Uint32 blanc = SDL_MapRGB(e->format, general::Blanc.r, general::Blanc.g, general::Blanc.b);
  auto ecran = [e](int px, int py) {
    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(e->pixels) + py * e->pitch + px * 4) & 0xFFFFFF;
  };
  bool ok = true;
  int encre = 0;
  SDL_LockSurface(r);
  SDL_LockSurface(e);
  for (int j = 0; j < r->h && ok; ++j)
    for (int i = 0; i < r->w && ok; ++i)
      if (static_cast<Uint8*>(r->pixels)[j * r->pitch + i] != 0) {  // the text's own pixel
        ++encre;
        ok = ecran(x + i, y + j) == (blanc & 0xFFFFFF);
      }
  for (int j = 0; j < r->h && ok; ++j)
    for (int i = r->w; i < r->w + 6 && ok; ++i) ok = ecran(x + i, y + j) != (blanc & 0xFFFFFF);
  SDL_UnlockSurface(e);
  SDL_UnlockSurface(r);
  SDL_FreeSurface(r);
  return ok && encre > 0;
}
}  // namespace

// The play time of 3,725 s reads 1 h 2 min 5 s, each number after its own label, on the line
// under the progress.
TEST_F(Menus, StatisticsShowThePlayTimeInHoursMinutesAndSeconds) {
  ASSERT_NE(general::Police, nullptr);
  general::temps_de_jeu = 3725;
  const std::string h = std::string(retourneur("Temps de Jeu : ", "Past Time : ", 0)) + "1";
  const std::string m = std::string(retourneur("  heures ", "  Hours ", 0)) + "2";
  const std::string s = "  min  5";
  auto largeur = [](const std::string& t) {
    SDL_Surface* r = RendreTexte(t.c_str(), general::Blanc);
    const int w = r ? r->w : 0, hh = r ? r->h : 0;
    if (r) SDL_FreeSurface(r);
    return std::make_pair(w, hh);
  };
  const int y = 217 + largeur("x").second;
  const int xm = 249 + largeur(h).first;
  const int xs = xm + largeur(m).first + 10;
  bool vu = false, h_ok = false, m_ok = false, s_ok = false, sec_ok = false;
  platform::setFrameHook([&](long frame) {
    if (frame == 50000) platform::scheduleQuit(frame);  // never hang
    if (frame != 3) return;
    vu = true;
    h_ok = texte_a(h, 249, y);
    m_ok = texte_a(m, xm, y);
    s_ok = texte_a(s, xs, y);
    sec_ok = texte_a("  sec", xs + largeur(s).first, y);
  });
  // Escape once the screen has been seen, then up to "Quit the Game" in the main menu.
  long f = 6;
  for (int k : {SDLK_ESCAPE, SDLK_UP, SDLK_RETURN}) {
    platform::scheduleKey(f, k, true, static_cast<Uint16>(k < 128 ? k : 0));
    platform::scheduleKey(f + 1, k, false, 0);
    f += 2;
  }
  statistiques(nullptr);
  ASSERT_TRUE(vu);
  EXPECT_TRUE(h_ok) << h;
  EXPECT_TRUE(m_ok) << m;
  EXPECT_TRUE(s_ok) << s;
  EXPECT_TRUE(sec_ok);
}

// The pause screen lists the level's objectives one per line from (334, 166), under its title.
TEST_F(Menus, PauseListsTheObjectivesOnePerLine) {
  ASSERT_NE(general::Police, nullptr);
  void (*avant)(char**, int&, bool**) = menus_crochets::LireObjectifs;
  menus_crochets::LireObjectifs = [](char** textes, int& nb, bool**) {
    static char a[] = "Destroy the radar", b[] = "Hold the command centre", c[] = "Stay alive";
    textes[0] = a;
    textes[1] = b;
    textes[2] = c;
    nb = 3;
  };
  SDL_Surface* r = RendreTexte("Destroy the radar", general::Blanc);
  ASSERT_NE(r, nullptr);
  const int h = r->h;
  SDL_FreeSurface(r);
  bool vu = false, lignes[3] = {false, false, false}, titre = false;
  platform::setFrameHook([&](long frame) {
    if (frame == 50000) platform::scheduleQuit(frame);  // never hang
    if (frame != 2) return;
    vu = true;
    lignes[0] = texte_a("Destroy the radar", 334, 166);
    lignes[1] = texte_a("Hold the command centre", 334, 166 + h);
    lignes[2] = texte_a("Stay alive", 334, 166 + 2 * h);
    titre = texte_a(retourneur("Objectifs :", "Objectives : ", 0), 376, 100);
  });
  platform::scheduleKey(5, SDLK_RETURN, true);
  EXPECT_EQ(Pause(), 0);
  menus_crochets::LireObjectifs = avant;
  ASSERT_TRUE(vu);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(lignes[i]) << "line " << i;
  EXPECT_TRUE(titre);
}

TEST_F(Menus, StatisticsAndCreditsLeaveWithEscapeOnly) {
  general::temps_de_jeu = 3725;
  touches({SDLK_RETURN, SDLK_DOWN, SDLK_ESCAPE});  // Return does nothing here; Escape: main menu
  quitter_menu();
  statistiques(nullptr);
  EXPECT_TRUE(tout_lu());
  general::continuer = true;
  touches({SDLK_RETURN, SDLK_ESCAPE});
  quitter_menu(NB_ITEMS_MENU - 1);  // the main menu remembers it was left from "Quit the Game"
  credits(nullptr);
  EXPECT_TRUE(tout_lu());
}

// On a full disk New Game cannot write its slot: the game goes on to the main menu, which shows
// the notice naming the slot and the reason while the player is there.
TEST_F(Menus, NewGameOnAFullDiskGoesOnAndTheMainMenuSaysTheSlotWasNotSaved) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{8, 8};
    setrlimit(RLIMIT_FSIZE, &r);
    static int vues;
    vues = 0;
    platform::setFrameHook([](long) {
      if (AvisEnCours() == std::string("Could not save: Systeme0.sav: ") + std::strerror(EFBIG)) ++vues;
    });
    touches({SDLK_RETURN});
    // The main menu stays up a few passes before it is left: down to "Quit the Game", yes.
    std::vector<int> fin(NB_ITEMS_MENU - 1, SDLK_DOWN);
    fin.push_back(SDLK_RETURN);
    fin.push_back(SDLK_y);
    for (int sym : fin) {
      platform::scheduleKey(10, sym, true, static_cast<Uint16>(sym == SDLK_y ? 'y' : 0));
      platform::scheduleKey(10, sym, false, 0);
    }
    Chargement();
    const bool menu_vu = tout_lu() && !general::continuer;
    _exit(menu_vu && vues >= 5 && !fileExists("Systeme0.sav") ? 0 : 1);
  }
  int statut = 0;
  ASSERT_EQ(waitpid(pid, &statut, 0), pid);
  ASSERT_TRUE(WIFEXITED(statut));
  EXPECT_EQ(WEXITSTATUS(statut), 0);
}

// Menus that forgive: the game ends only once the player says yes, the main menu comes back on
// the entry it was left from, and its "Map editor" entry opens the editor as the title chord does.
TEST_F(Menus, QuittingIsAskedOnceAndTheMainMenuKeepsItsPlace) {
  // Quit, "no": back on "Quit the Game"; Up is "Map editor", which opens the editor and comes
  // back there; Down and Return quit, "yes" ends the game.
  touches({SDLK_UP, SDLK_RETURN, SDLK_n, SDLK_UP, SDLK_RETURN, SDLK_DOWN, SDLK_RETURN, SDLK_y});
  EcranTitre2(nullptr);
  EXPECT_EQ(g_editeur, 1);
  EXPECT_FALSE(general::continuer);
  EXPECT_TRUE(tout_lu());

  // Controls, left with Escape: the menu is back on "Controls" (Return opens it again).
  general::continuer = true;
  menus::OublierMemoire();
  touches({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE, SDLK_RETURN, SDLK_ESCAPE});
  quitter_menu(3);
  EcranTitre2(nullptr);
  EXPECT_FALSE(general::continuer);
  EXPECT_TRUE(tout_lu());
  EXPECT_EQ(menus::memoire().principal, NB_ITEMS_MENU - 1);

  // The slot screen: Escape asks; "no" (or Escape) stays, "yes" ends the game.
  general::continuer = true;
  touches({SDLK_ESCAPE, SDLK_n, SDLK_ESCAPE, SDLK_ESCAPE, SDLK_ESCAPE, SDLK_y});
  Chargement();
  EXPECT_FALSE(general::continuer);
  EXPECT_EQ(general::fichier_utilise, -1);
  EXPECT_TRUE(tout_lu());
}

// Each slot of the slot screen says whose game it is, where it stands and how long it was played.
TEST_F(Menus, SlotsShowTheirHeroMissionAndPlayTime) {
  struct Cas {
    unsigned long secondes;
    int missions_finies, heros;
    const char* attendu;
  };
  const Cas cas[] = {{3725, 1, 0, "- Game 1 : Varkon, mission 2, 1 h 02 min"},
                     {59, 0, 2, "- Game 1 : Lisk, mission 1, 0 h 00 min"},
                     {360000, 6, 2, "- Game 1 : Lisk, mission 7, 100 h 00 min"},
                     {60, 200, 1, "- Game 1 : Varkon, mission 7, 0 h 01 min"}};  // a claim past the campaign
  for (const Cas& c : cas) {
    std::string o(22, '\0');
    for (int i = 0; i < 4; ++i) o[i] = static_cast<char>((c.secondes >> (8 * i)) & 0xFF);
    o[14] = static_cast<char>(c.missions_finies);
    o[16] = static_cast<char>(c.heros);
    writeBytes(sauvegarde::NomSysteme(0), o);
    EXPECT_EQ(ResumePartie(0), c.attendu);
  }
  // A slot cut short shows its number only.
  writeBytes(sauvegarde::NomSysteme(0), std::string(10, '\0'));
  EXPECT_EQ(ResumePartie(0), "- Game 1");
}
