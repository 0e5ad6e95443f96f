// The level run: the set-up steps in their order, the four ways a level ends and what each one
// does to the campaign and its save slot, the restart, the campaign advance and figures, the
// cinematic player (fades, skipping, window close), and the reset of the previous level's world.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes.h"
#include "Fonctions.h"
#include "Fonds.h"
#include "Mappeur.h"
#include "EtatProcessus.h"
#include "Headers.h"
#include "Mapping.h"
#include "Missions.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"

namespace {

using testsupport::fileExists;
using testsupport::readBytes;
using testsupport::writeBytes;
using testsupport::writePNG;

// Options of a test map.
struct Carte {
  std::string nom = "a";
  long eff_allies = 5, eff_ennemis = 5, temps = 0;
  int choix = 0;
  std::string cine_debut = "rien", cine_fin = "rien";
};

// The world the level run leaves behind, emptied the way the next level run does it.
void vider_monde() { LibererNiveau(); }

// What the check of the level outcome answers, pass by pass (scripted per test).
std::vector<int> g_issues;
int g_passes = 0;
int issue_scriptee() {
  const int i = g_passes++;
  return i < static_cast<int>(g_issues.size()) ? g_issues[i] : 1;
}

class Niveau : public ::testing::Test {
 protected:
  Niveau() {
    g_issues.clear();
    g_passes = 0;
    boucle_crochets::check_statut_de_jeu = &issue_scriptee;
    niveau_crochets::Creer_Objectifs = nullptr;
    general::nb_mission_accompli = 0;
    general::nb_map_accompli_mission = 0;
    general::nb_map_accompli = 0;
    general::temps_de_jeu = 0;
    general::fichier_utilise = 0;
    general::Choix_perso = 0;
    general::Debut_map = Rect(0, 0, 0, 0);
    fmission_ = general::FMissions[0];
    general::FMissions[0] = const_cast<char*>("Mission1.txt");
    writeBytes("Mission1.txt", "a.map\nb.map\nc.map");
    testsupport::SoldierKit::ecrire("Varkon", testsupport::SoldierKit::perso(0));
    testsupport::SoldierKit::ecrire("Lisk", testsupport::SoldierKit::perso(0));
    ecrire_carte(Carte{});
    ecrire_carte([] {
      Carte c;
      c.nom = "b";
      return c;
    }());
    ecrire_carte([] {
      Carte c;
      c.nom = "c";
      return c;
    }());
  }
  ~Niveau() override {
    platform::setFrameHook(nullptr);
    vider_monde();
    general::FMissions[0] = fmission_;
    avant_.restaurer();
  }

  // A map file written by the editor's writer: no placed item, only the level properties.
  static void ecrire_carte(const Carte& c) {
    DesallouerMap();
    general::infiltration = 0;
    general::Choix_perso = static_cast<char>(c.choix);
    general::effectifs_map[0] = c.eff_allies;
    general::effectifs_map[1] = c.eff_ennemis;
    general::nom_fond = "fond/";
    general::nom_sol = "sol/";
    general::nom_cine_debut_de_map = c.cine_debut.c_str();
    general::nom_cine_fin_de_map = c.cine_fin.c_str();
    general::temps_map = c.temps;
    general::Meteorologie = "Rien/";
    general::nom_map = c.nom.c_str();
    ASSERT_TRUE(SauvegarderMap());
  }

  static std::string slot() { return readBytes("Systeme0.sav"); }

  testsupport::LevelSandbox niveau_;
  testsupport::SoldierKit kit_;
  // Everything of the campaign and of the current map the level run reads or writes.
  etat_processus::Instantane avant_;
  char* fmission_;
};

// ------------------------------------------------------------------------------ set-up order

struct Observation {
  bool vue = false;
  bool hero_existe, hero_au_depart, camera_sur_hero, index_hero, commande, classe, camp;
  int dezoom;
  long widgets;
  long effectifs[2];
  bool touches_vides;
  int couche_hero, couche_sol;
};
Observation g_obs;

TEST_F(Niveau, SetUpRunsItsStepsInOrderAndTheEndDeletesTheHud) {
  general::Debut_map = Rect(0, 0, 0, 0);
  ecrire_carte([] {
    Carte c;
    c.eff_allies = 0;
    c.eff_ennemis = 3;
    c.cine_debut = "debut";
    return c;
  }());
  writePNG("Cinematiques/debut1.jpg", 960, 544, 200, 0, 0);
  general::dezoom = 1;
  general::Debut_map = Rect(0, 0, 0, 0);
  const long widgets_avant = Interface::derniere_interface;

  // During the opening cinematic the map is loaded but the hero, full-size pictures and HUD are
  // not made yet.
  struct EnCine {
    int frames = 0;
    bool sans_hero = true, demi_taille = true, sans_hud = true, debut_partie = true, statut = true;
  } cine;
  platform::setFrameHook([&](long f) {
    if (Tramer::Hero) return;
    if (cine.frames++ == 0) platform::scheduleKey(f + 1, SDLK_SPACE, true);
    cine.demi_taille &= general::dezoom == 1;
    cine.sans_hud &= Interface::derniere_interface == widgets_avant;
    cine.debut_partie &= general::debut_partie;
    cine.statut &= general::statut_jeu == 1;
  });
  g_obs = Observation{};
  niveau_crochets::Creer_Objectifs = [] {
    Tramer* h = Tramer::Hero;
    g_obs.vue = true;
    g_obs.hero_existe = h != nullptr;
    if (!h) return;
    g_obs.hero_au_depart = h->position.x == general::Debut_map.x && h->position.y == general::Debut_map.y;
    g_obs.camera_sur_hero = Mapping::centre_scrolling == h;
    g_obs.index_hero = Mapping::Objets[general::hero] == h;
    g_obs.commande = h->comportement_actuel == 3;
    g_obs.classe = h->classe == 4;
    g_obs.camp = h->camp == 0;
    g_obs.dezoom = general::dezoom;
    g_obs.widgets = Interface::derniere_interface - 0;
    g_obs.effectifs[0] = general::effectifs_map[0];
    g_obs.effectifs[1] = general::effectifs_map[1];
  };
  // The map's start marker: LireMap3 finds none, so the hero starts at the last one read.
  general::Debut_map = Rect(0, 0, 0, 0);
  g_issues = {1, 1, 0};
  const int r = JouerMap(0, 0);

  EXPECT_EQ(r, 0);
  EXPECT_GT(cine.frames, 0) << "the opening cinematic was not shown";
  EXPECT_TRUE(cine.demi_taille) << "full-size pictures were set before the cinematic";
  EXPECT_TRUE(cine.sans_hud);
  EXPECT_TRUE(cine.debut_partie);
  EXPECT_TRUE(cine.statut);
  ASSERT_TRUE(g_obs.vue);
  ASSERT_TRUE(g_obs.hero_existe);
  EXPECT_TRUE(g_obs.hero_au_depart);
  EXPECT_TRUE(g_obs.camera_sur_hero);
  EXPECT_TRUE(g_obs.index_hero);
  EXPECT_TRUE(g_obs.commande);
  EXPECT_TRUE(g_obs.classe);
  EXPECT_TRUE(g_obs.camp);
  EXPECT_EQ(g_obs.dezoom, 0);
  // The 13 widgets of the HUD (no countdown on this map) and the edge arrow exist while the
  // level runs.
  EXPECT_EQ(g_obs.widgets - widgets_avant, 14);
  // The hero alone outnumbers the allies' stored strength of 0; the enemies keep 3.
  EXPECT_EQ(g_obs.effectifs[0], 1);
  EXPECT_EQ(g_obs.effectifs[1], 3);
  EXPECT_EQ(g_passes, 3);
  EXPECT_EQ(Interface::derniere_interface, widgets_avant) << "the HUD outlived the level";
  EXPECT_STREQ(general::nom_perso.c_str(), "Varkon");
}

TEST_F(Niveau, TheCountdownIsPartOfTheHudOnlyWithATimeLimit) {
  ecrire_carte([] {
    Carte c;
    c.temps = 90;
    return c;
  }());
  const long avant = Interface::derniere_interface;
  static long pendant;
  niveau_crochets::Creer_Objectifs = [] { pendant = Interface::derniere_interface; };
  g_issues = {0};
  EXPECT_EQ(JouerMap(0, 0), 0);
  EXPECT_EQ(pendant - avant, 15);  // with the edge arrow
  EXPECT_EQ(Interface::derniere_interface, avant);
}

TEST_F(Niveau, HeroNameFollowsTheHeroChoice) {
  struct Cas {
    int choix_map, perso_choisi;
    const char* nom;
  };
  const Cas cas[] = {{0, 2, "Varkon"}, {1, 0, "Varkon"}, {1, 2, "Lisk"}, {1, 1, "Erreur"},
                     {2, 0, "Lisk"},   {-1, 0, "Lisk"},  {1, 7, "Lisk"}};
  for (const Cas& c : cas) {
    general::Choix_perso = static_cast<char>(c.choix_map);
    general::perso_choisi = c.perso_choisi;
    EXPECT_STREQ(NomHeroNiveau(), c.nom) << c.choix_map << "/" << c.perso_choisi;
  }
}

// A picture the game once found missing is looked for again when a level starts: a map maker who
// adds it while the game runs sees it in the next level.
TEST_F(Niveau, AStartingLevelLooksAgainForPicturesFoundMissingBefore) {
  ASSERT_TRUE(writePNG("modele.png", 3, 3, 9, 9, 9));
  EXPECT_EQ(AllouerImage("Objets/ajoutee.png", 0, false), nullptr);
  testsupport::makeParents("Objets/ajoutee.png");
  // Put in place behind the game's back (a rename tells the caches nothing).
  ASSERT_EQ(std::rename("modele.png", "Objets/ajoutee.png"), 0);
  ASSERT_EQ(AllouerImage("Objets/ajoutee.png", 0, false), nullptr) << "the name is not known missing";
  static SDL_Surface* vue;
  vue = nullptr;
  niveau_crochets::Creer_Objectifs = [] { vue = AllouerImage("Objets/ajoutee.png", 0, false); };
  g_issues = {0};
  EXPECT_EQ(JouerMap(0, 0), 0);
  ASSERT_NE(vue, nullptr) << "the level did not find the new picture";
  EXPECT_EQ(vue->w, 3);
}

// ------------------------------------------------------------------------------ level end

TEST_F(Niveau, WonLevelAdvancesSavesAndShowsTheClosingCinematic) {
  ecrire_carte([] {
    Carte c;
    c.cine_fin = "fin";
    return c;
  }());
  writePNG("Cinematiques/fin1.jpg", 960, 544, 0, 200, 0);
  general::nb_tue = 300;
  static bool fin_vue;
  fin_vue = false;
  platform::setFrameHook([](long f) {
    // Frames after the loop ended (the closing cinematic): the slot is already on disk.
    if (g_passes > 0 && general::statut_jeu == 0 && !fin_vue) {
      fin_vue = true;
      EXPECT_TRUE(fileExists("Systeme0.sav")) << "saved after the closing cinematic";
      platform::scheduleKey(f + 1, SDLK_RETURN, true);
    }
  });
  g_issues = {1, 0};
  EXPECT_EQ(JouerMap(0, 0), 0);
  EXPECT_TRUE(fin_vue);
  EXPECT_EQ(general::nb_map_accompli_mission, 1);
  EXPECT_EQ(general::nb_map_accompli, 1);
  const std::string s = slot();
  ASSERT_EQ(s.size(), 22u);
  EXPECT_EQ(static_cast<unsigned char>(s[5]), 44u);  // 300 kills wrap
  EXPECT_EQ(static_cast<unsigned char>(s[10]), 1u);
  EXPECT_EQ(static_cast<unsigned char>(s[13]), 1u);
  EXPECT_EQ(static_cast<unsigned char>(s[14]), 0u);
}

TEST_F(Niveau, LostLeftAndClosedLevelsSaveNothing) {
  struct Cas {
    const char* quoi;
    std::vector<int> issues;
    // Events after the given pass (frame hook).
    std::vector<int> touches;
    bool fermer;
    int resultat;
    bool continuer_apres;
  };
  const int menu = static_cast<int>(controles::C_MENU);
  const Cas cas[] = {
      // Game over: "Return to main screen".
      {"lost", {1, 2}, {SDLK_DOWN, SDLK_RETURN}, false, 1, true},
      // Pause, "Quit the Level".
      {"left", {}, {menu, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}, false, 1, true},
      {"window closed", {}, {}, true, 3, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::remove("Systeme0.sav");
    general::continuer = true;
    general::nb_map_accompli = 0;
    general::nb_map_accompli_mission = 0;
    g_passes = 0;
    g_issues = c.issues;
    platform::resetScript();
    long f = 3;
    for (int k : c.touches) platform::scheduleKey(f++, k, true);
    if (c.fermer) platform::scheduleQuit(f);
    EXPECT_EQ(JouerMap(0, 0), c.resultat);
    EXPECT_EQ(general::continuer, c.continuer_apres);
    EXPECT_FALSE(fileExists("Systeme0.sav"));
    EXPECT_EQ(general::nb_map_accompli, 0);
    EXPECT_EQ(general::nb_map_accompli_mission, 0);
  }
}

TEST_F(Niveau, ClosingTheWindowInThePauseMenuGives3) {
  // The pause menu sees the window close and resumes; the loop then stops.
  platform::scheduleKey(2, static_cast<int>(controles::C_MENU), true);
  platform::scheduleQuit(3);
  EXPECT_EQ(JouerMap(0, 0), 3);
  EXPECT_FALSE(general::continuer);
  EXPECT_FALSE(fileExists("Systeme0.sav"));
}

TEST_F(Niveau, RestartPlaysTheOpeningCinematicAgainInAFreshWorld) {
  ecrire_carte([] {
    Carte c;
    c.cine_debut = "debut";
    return c;
  }());
  writePNG("Cinematiques/debut1.jpg", 960, 544, 200, 0, 0);
  static int seances;
  static bool dans_cine;
  seances = 0;
  dans_cine = false;
  platform::setFrameHook([](long f) {
    const bool cine = Tramer::Hero == nullptr;
    if (cine && !dans_cine) {
      ++seances;
      platform::scheduleKey(f + 1, SDLK_RETURN, true);
    }
    dans_cine = cine;
  });
  static std::vector<Tramer*> heros;
  static std::vector<long> soldats;
  heros.clear();
  soldats.clear();
  niveau_crochets::Creer_Objectifs = [] {
    heros.push_back(Tramer::Hero);
    soldats.push_back(Tramer::nb_persos);
    // First run: the pause menu, "Retry the level", a few passes in.
    if (heros.size() == 1) {
      const long f = platform::frameCount();
      platform::scheduleKey(f + 2, static_cast<int>(controles::C_MENU), true);
      platform::scheduleKey(f + 3, SDLK_DOWN, true);
      platform::scheduleKey(f + 4, SDLK_RETURN, true);
    } else {
      g_issues.assign(static_cast<size_t>(g_passes) + 1, 1);
      g_issues.back() = 0;
    }
  };
  EXPECT_EQ(JouerMap(0, 0), 0);
  EXPECT_EQ(seances, 2) << "the restart must play the opening cinematic again";
  ASSERT_EQ(heros.size(), 2u);
  EXPECT_EQ(soldats[1], 1) << "the first run's hero is still in the world";
  EXPECT_EQ(general::nb_map_accompli_mission, 1);
  EXPECT_TRUE(fileExists("Systeme0.sav"));
}

// ------------------------------------------------------------------------------ previous world

TEST_F(Niveau, PreviousLevelIsDestroyedBeforeTheCountersAreReset) {
  static std::vector<Mapping*> premiers;
  premiers.clear();
  static int detruits, sous_fin, compteurs_encore_la;
  detruits = sous_fin = compteurs_encore_la = 0;
  g_issues = {0};
  ASSERT_EQ(JouerMap(0, 0), 0);
  for (long i = 0; i < Mapping::dernier_objet; ++i)
    if (Mapping::Objets[i] && !Mapping::est_emplacement_libre(Mapping::Objets[i]))
      premiers.push_back(Mapping::Objets[i]);
  ASSERT_GE(premiers.size(), 4u);  // background, ground, underground, hero
  auto observer = [](Mapping* m) {
    if (std::find(premiers.begin(), premiers.end(), m) == premiers.end()) return;
    ++detruits;
    if (Tramer::Fin) ++sous_fin;
    if (Tramer::nb_persos > 0) ++compteurs_encore_la;
  };
  monde_crochets::ajouter_avant_destruction(observer);
  g_passes = 0;
  g_issues = {0};
  EXPECT_EQ(JouerMap(0, 1), 0);
  monde_crochets::retirer_avant_destruction(observer);
  EXPECT_EQ(detruits, static_cast<int>(premiers.size())) << "objects of the first level were dropped";
  EXPECT_EQ(sous_fin, detruits);
  EXPECT_GE(compteurs_encore_la, 1) << "the counters were reset before the objects were destroyed";
}

TEST_F(Niveau, WorldOfALevelClosedDuringItsCinematicIsStillDestroyedNextTime) {
  ecrire_carte([] {
    Carte c;
    c.cine_debut = "debut";
    return c;
  }());
  writePNG("Cinematiques/debut1.jpg", 960, 544, 200, 0, 0);
  platform::scheduleQuit(2);
  ASSERT_EQ(JouerMap(0, 0), 3);
  EXPECT_EQ(g_passes, 0);
  EXPECT_TRUE(general::debut_partie);  // no frame ran
  static Mapping* fond;
  static bool fond_detruit;
  fond = nullptr;
  fond_detruit = false;
  for (long i = 0; i < Mapping::dernier_objet; ++i)
    if (dynamic_cast<Fond*>(Mapping::Objets[i])) fond = Mapping::Objets[i];
  ASSERT_NE(fond, nullptr);
  auto observer = [](Mapping* m) { fond_detruit |= m == fond; };
  monde_crochets::ajouter_avant_destruction(observer);
  general::continuer = true;
  platform::resetScript();
  platform::setFrameHook([](long f) {
    if (!Tramer::Hero && platform::pendingScriptedEvents() == 0) platform::scheduleKey(f + 1, 27, true);
  });
  g_issues = {0};
  EXPECT_EQ(JouerMap(0, 0), 0);
  monde_crochets::retirer_avant_destruction(observer);
  EXPECT_TRUE(fond_detruit);
}

// ------------------------------------------------------------------------------ campaign

TEST_F(Niveau, CampaignAdvancesOnlyOnTheNextUnfinishedMap) {
  struct Cas {
    long mission, map_mission, maps;
    int gagnee_mission, gagnee_map;
    long mission_apres, map_apres, maps_apres;
  };
  const Cas cas[] = {
      {0, 1, 1, 0, 1, 0, 2, 2},  // map 1 of the current mission
      {0, 1, 1, 0, 0, 0, 1, 1},  // replaying map 0: nothing
      {0, 2, 2, 0, 2, 1, 0, 3},  // the last of three maps finishes the mission
      {1, 0, 3, 0, 0, 1, 0, 3},  // a map of a finished mission: nothing
  };
  for (const Cas& c : cas) {
    general::nb_mission_accompli = c.mission;
    general::nb_map_accompli_mission = c.map_mission;
    general::nb_map_accompli = c.maps;
    mettre_systeme_a_jour(c.gagnee_mission, c.gagnee_map);
    EXPECT_EQ(general::nb_mission_accompli, c.mission_apres);
    EXPECT_EQ(general::nb_map_accompli_mission, c.map_apres);
    EXPECT_EQ(general::nb_map_accompli, c.maps_apres);
  }
}

TEST_F(Niveau, ProgressAndPlayTime) {
  const std::pair<long, int> cas[] = {{0, 0}, {1, 11}, {5, 55}, {9, 100}, {10, 111}};
  for (auto [maps, pourcent] : cas) {
    general::nb_map_accompli = maps;
    EXPECT_EQ(ReleverProgression(), pourcent) << maps;
  }
  platform::useManualClock(12999);
  general::temps_de_jeu = 100;
  EXPECT_EQ(ReleverTempsdeJeu(), 112);
  EXPECT_EQ(sauvegarde::TempsDeJeu(), 112);
}

TEST_F(Niveau, MissionRunPlaysTheMapsInTurnUntilTheMissionIsDone) {
  // Current mission 0 at map 1 of 3: no choice screens, maps 1 and 2 are won.
  general::nb_map_accompli_mission = 1;
  general::nb_map_accompli = 1;
  static std::vector<std::string> joues;
  joues.clear();
  niveau_crochets::Creer_Objectifs = [] {
    joues.push_back(general::nom_map.c_str());
    g_passes = 0;
    g_issues = {0};
  };
  EXPECT_EQ(JouerMission(0, 1, nullptr), 0);
  EXPECT_EQ(joues, (std::vector<std::string>{"b.map", "c.map"}));
  EXPECT_EQ(general::nb_mission_accompli, 1);
  EXPECT_EQ(general::nb_map_accompli_mission, 0);
  EXPECT_EQ(general::nb_map_accompli, 3);
}

TEST_F(Niveau, ReplayOfAFinishedMissionShowsTheChoiceScreensAndPlaysOneMap) {
  ecrire_carte([] {
    Carte c;
    c.nom = "c";
    c.choix = 1;
    return c;
  }());
  general::nb_mission_accompli = 1;
  general::nb_map_accompli = 3;
  static std::vector<std::string> joues;
  joues.clear();
  niveau_crochets::Creer_Objectifs = [] {
    joues.push_back(general::nom_map.c_str());
    g_passes = 0;
    g_issues = {0};
  };
  // Hero screen (free choice: Right picks Lisk), then the weapon screen: "Start the Mission".
  platform::scheduleKey(1, SDLK_RIGHT, true);
  platform::scheduleKey(2, SDLK_RETURN, true);
  platform::scheduleKey(3, SDLK_DOWN, true);
  platform::scheduleKey(4, SDLK_DOWN, true);
  platform::scheduleKey(5, SDLK_RETURN, true);
  EXPECT_EQ(JouerMission(0, 2, nullptr), 0);
  EXPECT_EQ(joues, (std::vector<std::string>{"c.map"}));
  EXPECT_EQ(general::perso_choisi, 2);
  EXPECT_STREQ(general::nom_perso.c_str(), "Lisk");  // a free-choice map plays the hero chosen
  EXPECT_EQ(general::nb_map_accompli, 3);
}

TEST_F(Niveau, CancelledHeroChoiceReturns1) {
  platform::scheduleKey(1, SDLK_ESCAPE, true);
  EXPECT_EQ(JouerMission(0, 0, nullptr), 1);
  EXPECT_EQ(g_passes, 0);
}

// ------------------------------------------------------------------------------ cinematics

// The picture shown: which channel dominates the screen centre, and how bright it is.
struct Vue {
  char couleur;
  int intensite;
};

class Cinematique : public ::testing::Test {
 protected:
  void SetUp() override {
    writePNG("Cinematiques/film1.jpg", 960, 544, 250, 0, 0);
    writePNG("Cinematiques/film2.jpg", 960, 544, 0, 250, 0);
    writePNG("Cinematiques/film3.jpg", 960, 544, 0, 0, 250);
    vues_.clear();
    platform::setFrameHook([this](long) {
      const Uint32 p = niveau_.pixel(480, 272);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      const int m = std::max({r, g, b});
      vues_.push_back({m == 0 ? '-' : m == r ? 'R' : m == g ? 'G' : 'B', m});
    });
  }
  void TearDown() override {
    platform::setFrameHook(nullptr);
    general::continuer = true;
  }
  // The colours in the order first shown.
  std::string suite() const {
    std::string s;
    for (const Vue& v : vues_)
      if (v.couleur != '-' && (s.empty() || s.back() != v.couleur)) s += v.couleur;
    return s;
  }
  testsupport::LevelSandbox niveau_;
  std::vector<Vue> vues_;
};

TEST_F(Cinematique, EachPictureFadesInHoldsUntilAKeyAndFadesOut) {
  // Keys well after each fade-in completed (about 16 steps of 21 ms at 1 ms a frame).
  platform::scheduleKey(600, 'a', true);
  platform::scheduleKey(1200, 'b', true);
  platform::scheduleKey(1800, SDLK_RETURN, true);
  EXPECT_TRUE(JouerCinoche("film"));
  EXPECT_EQ(suite(), "RGB");
  ASSERT_GT(vues_.size(), 600u);
  // Fade-in from opacity 100, capped at full opacity, then held.
  EXPECT_NEAR(vues_.front().intensite, 250 * 100 / 255, 3);
  EXPECT_NEAR(vues_[590].intensite, 250, 2);
  int max = 0;
  for (const Vue& v : vues_) max = std::max(max, v.intensite);
  EXPECT_LE(max, 250);
  // The fade-out after the key: at most 6 steps of 50 down to black, then the next picture.
  int sombres = 0;
  for (size_t i = 600; i < 620 && i < vues_.size(); ++i)
    if (vues_[i].couleur == 'R' && vues_[i].intensite < 240) ++sombres;
  EXPECT_GE(sombres, 1);
  EXPECT_LE(sombres, 6);
}

// A key behind a full queue of mouse motions acts on the pass that finds it: every event queued
// since the last pass is read before the picture is drawn again.
TEST_F(Cinematique, AKeyBehindManyMouseMotionsActsOnThePassThatFindsIt) {
  const long f0 = platform::frameCount() + 400;
  for (int i = 0; i < 130; ++i) platform::scheduleMouseMotion(f0, 300 + i % 200, 200 + i % 100);
  platform::scheduleKey(f0, SDLK_ESCAPE, true);
  EXPECT_FALSE(JouerCinoche("film"));
  EXPECT_LE(platform::frameCount() - f0, 2);
}

// Once faded in, a held picture is only flipped again, not drawn anew on every pass: a mark left
// on the screen stays until the key, while the pace of the passes stays that of the fade.
TEST_F(Cinematique, AHeldPictureIsNotDrawnAgainOnEveryPass) {
  std::vector<Uint32> marque;
  platform::setFrameHook([&](long f) {
    SDL_Surface* e = general::ecran;
    ASSERT_NE(e, nullptr);
    Uint32* p = static_cast<Uint32*>(e->pixels) + 10 * (e->pitch / 4) + 10;
    if (f == 400) *p = SDL_MapRGB(e->format, 0, 250, 0);
    if (f > 400 && f < 590) marque.push_back(*p);
  });
  platform::scheduleKey(600, SDLK_ESCAPE, true);
  EXPECT_FALSE(JouerCinoche("film"));
  ASSERT_EQ(marque.size(), 189u);
  const Uint32 vert = SDL_MapRGB(general::ecran->format, 0, 250, 0);
  for (size_t i = 0; i < marque.size(); ++i) EXPECT_EQ(marque[i], vert) << i;
}

// The fade-in climbs by 10 every 20 ms of its own timer: from opacity 100 to full in 16 steps,
// about 320 ms on the game clock, whatever the pace of the player's passes.
TEST_F(Cinematique, FadeInReachesFullOpacityInAbout320Ms) {
  long premier = -1, plein = -1;
  platform::setFrameHook([&](long) {
    const Uint32 p = niveau_.pixel(480, 272);
    const int r = (p >> 16) & 255;
    if (premier < 0) premier = platform::ticks();
    if (plein < 0 && r >= 250) plein = platform::ticks();
  });
  platform::scheduleKey(100, SDLK_ESCAPE, true);
  EXPECT_FALSE(JouerCinoche("film"));
  ASSERT_GE(premier, 0);
  ASSERT_GE(plein, 0) << "the picture never reached full opacity";
  EXPECT_NEAR(plein - premier, 320, 25);
}

TEST_F(Cinematique, EscapeOrThePropKeySkipsTheRest) {
  for (long touche : {controles::C_ECHAP, controles::C_PROP}) {
    vues_.clear();
    platform::resetScript();
    SetUp();
    platform::scheduleKey(50, static_cast<int>(touche), true);
    EXPECT_FALSE(JouerCinoche("film")) << touche;
    EXPECT_EQ(suite(), "R") << touche;
    EXPECT_LE(vues_.size(), 52u) << "no fade-out after a skip";
    EXPECT_TRUE(general::continuer);
  }
}

TEST_F(Cinematique, ClosingTheWindowEndsIt) {
  platform::scheduleQuit(30);
  EXPECT_FALSE(JouerCinoche("film"));
  EXPECT_FALSE(general::continuer);
  EXPECT_EQ(suite(), "R");
  EXPECT_LE(vues_.size(), 32u);
  EXPECT_EQ(platform::pendingScriptedEvents(), 0);
}

TEST_F(Cinematique, AMissingCinematicShowsNothing) {
  EXPECT_TRUE(JouerCinoche("absent"));
  EXPECT_TRUE(JouerCinoche(""));
  EXPECT_TRUE(vues_.empty());
}

}  // namespace

// ------------------------------------------------------------------------------ full soldier table

namespace {
struct Effectifs {
  bool hero = false, compagnon = false;
  long persos = 0, ennemis = 0;
};
Effectifs g_effectifs;
void compter_effectifs() {
  g_effectifs.hero = Tramer::Hero != nullptr;
  g_effectifs.persos = Tramer::nb_persos;
  g_effectifs.ennemis = 0;
  g_effectifs.compagnon = false;
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (!t) continue;
    if (t->camp == 1) ++g_effectifs.ennemis;
    if (t != Tramer::Hero && t->camp == 0) g_effectifs.compagnon = true;
  }
}
}  // namespace

// A map may hold more soldiers than the soldier table: the loader skips those beyond its capacity
// less the places of the hero and the companion, so the player always gets a hero.
TEST_F(Niveau, AMapFullOfSoldiersStillLeavesRoomForTheHeroAndItsCompanion) {
  testsupport::SoldierKit::ecrire("Ennemi1", testsupport::SoldierKit::perso(1));
  Reference_Ennemi* entree = new Reference_Ennemi("Ennemi1");
  ASSERT_GE(entree->element_actuel, 0);
  struct Cas {
    int soldats;
    int choix;  // 1: both heroes fight together (the companion comes too)
    long ennemis_attendus;
    bool compagnon;
  };
  const Cas cas[] = {{300, 0, Tramer::CAPACITE - 2, false},
                     {300, 1, Tramer::CAPACITE - 2, true},
                     {Tramer::CAPACITE - 2, 1, Tramer::CAPACITE - 2, true},
                     {150, 0, 150, false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.soldats) + " soldiers, hero choice " + std::to_string(c.choix));
    // The properties as the editor writes them, behind c.soldats enemy records.
    ecrire_carte([&] {
      Carte k;
      k.choix = c.choix;
      return k;
    }());
    std::string octets = readBytes("a.map");
    ASSERT_GE(octets.size(), 4u);
    std::string enregistrements;
    auto i32 = [&](long v) {
      for (int k = 0; k < 4; ++k)
        enregistrements.push_back(static_cast<char>((static_cast<unsigned long>(v) >> (8 * k)) & 0xFF));
    };
    i32(c.soldats);
    for (int i = 0; i < c.soldats; ++i) {
      enregistrements.push_back(3);
      enregistrements.push_back(static_cast<char>(entree->element_actuel));
      i32(400 + 3 * i);
      i32(300);
    }
    ASSERT_TRUE(writeBytes("a.map", enregistrements + octets.substr(4)));
    general::perso_choisi = 0;
    g_effectifs = Effectifs{};
    niveau_crochets::Creer_Objectifs = &compter_effectifs;
    g_passes = 0;
    g_issues = {0};
    JouerMap(0, 0);
    EXPECT_TRUE(g_effectifs.hero) << "the map gave no hero";
    EXPECT_EQ(g_effectifs.ennemis, c.ennemis_attendus);
    EXPECT_EQ(g_effectifs.compagnon, c.compagnon);
    EXPECT_LE(g_effectifs.persos, Tramer::CAPACITE);
    vider_monde();
  }
  ViderPalette();
}

namespace {
long g_allies = 0;
void compter_allies() {
  compter_effectifs();
  g_allies = 0;
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i)
    if (Tramer::Persos[i] && Tramer::Persos[i]->camp == 0) ++g_allies;
}
}  // namespace

// A soldier of the map named after a hero ("Varkon", "Lisk") may bring the other hero along, so
// near the table's capacity the loader counts two places for it: where one plain soldier still
// fits, such a record is skipped, and the hero with its companion still find their places.
TEST_F(Niveau, AHeroNamedSoldierOfTheMapCountsItsCompanionsPlace) {
  testsupport::SoldierKit::ecrire("Ennemi1", testsupport::SoldierKit::perso(1));
  testsupport::SoldierKit::ecrire("Allie1", testsupport::SoldierKit::perso(0));
  Reference_Ennemi* ennemi = new Reference_Ennemi("Ennemi1");
  Reference_Allie* varkon = new Reference_Allie("Varkon");
  Reference_Allie* lisk = new Reference_Allie("Lisk");
  Reference_Allie* allie = new Reference_Allie("Allie1");
  const long C = Tramer::CAPACITE;
  struct Cas {
    Reference_Allie* dernier;  // the record after the enemies
    long ennemis;
    int choix;    // 1: both heroes fight together
    long persos;  // soldiers once the hero is made
    long allies;  // of them on the player's side
  };
  const Cas cas[] = {
      {varkon, C - 3, 1, C - 1, 2},  // skipped; the hero and its companion
      {lisk, C - 3, 0, C - 2, 1},    // skipped even when it would come alone
      {allie, C - 3, 0, C - 1, 2},   // a plain soldier takes the one place left
      {varkon, C - 4, 1, C - 1, 3},  // room for two: it comes with its companion, then the hero
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.dernier->Nom.c_str()) + " after " + std::to_string(c.ennemis) +
                 " enemies, hero choice " + std::to_string(c.choix));
    ecrire_carte([&] {
      Carte k;
      k.choix = c.choix;
      return k;
    }());
    const std::string proprietes = readBytes("a.map");
    ASSERT_GE(proprietes.size(), 4u);
    std::string enregistrements;
    auto i32 = [&](long v) {
      for (int k = 0; k < 4; ++k)
        enregistrements.push_back(static_cast<char>((static_cast<unsigned long>(v) >> (8 * k)) & 0xFF));
    };
    auto soldat = [&](int type, const Objet_de_Reference* e, long x) {
      enregistrements.push_back(static_cast<char>(type));
      enregistrements.push_back(static_cast<char>(e->element_actuel));
      i32(x);
      i32(300);
    };
    i32(c.ennemis + 1);
    for (long i = 0; i < c.ennemis; ++i) soldat(3, ennemi, 400 + 3 * i);
    soldat(4, c.dernier, 200);
    ASSERT_TRUE(writeBytes("a.map", enregistrements + proprietes.substr(4)));
    general::perso_choisi = 0;
    g_effectifs = Effectifs{};
    g_allies = -1;
    niveau_crochets::Creer_Objectifs = &compter_allies;
    g_passes = 0;
    g_issues = {0};
    JouerMap(0, 0);
    EXPECT_TRUE(g_effectifs.hero) << "the map gave no hero";
    EXPECT_EQ(g_effectifs.ennemis, c.ennemis);
    EXPECT_EQ(g_effectifs.persos, c.persos);
    EXPECT_EQ(g_allies, c.allies);
    vider_monde();
  }
  ViderPalette();
}
