// One language on every screen: each screen is opened in English and in French and what it writes
// is compared with its texts in both languages (a table per screen below). The texts of the
// language in use are all there, and none of the other language's shows anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Avis.h"
#include "Classes.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Menus.h"
#include "Reglages.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/Sandbox.h"
#include "support/WidgetKit.h"

using namespace testsupport;

namespace {
// Shared log of the texts a screen writes. It sits at namespace scope because noter is handed over
// as a plain function pointer and can't capture anything. Each string is copied in, so the pointer
// received need not outlive the call.
std::vector<std::string> g_ecrits;
void noter(const char* t) { g_ecrits.push_back(t); }
// Takes the place of the JouerMap hook while the screens are open, so a menu that calls the hook
// gets an answer at once and no level runs.
int faux_jouer_map(int, int) { return 1; }

// One row of the table. The lambdas given for ouvrir capture nothing, which is what lets them
// convert to a plain function pointer.
struct Ecran {
  const char* nom;
  void (*ouvrir)();
  // Pieces are searched as substrings, so none may occur inside a text of the other language:
  // "Quit" alone would be found in the French "Quitter", hence "Quit the Game".
  std::vector<const char*> anglais, francais;  // pieces of the screen's texts in each language
};

// Accented letters are single Latin-1 bytes. A hex escape swallows every hex digit after it, so
// "Cr\xE9" is closed before "dits": written in one piece, the d would join the escape.
// "R\xE9glages" needs no split, since g is not a hex digit.
const Ecran ECRANS[] = {
    {"main menu",
     [] { EcranTitre2(nullptr); },
     {"Story", "Statistics", "Credits", "Controls", "Settings", "Quit the Game"},
     {"Histoire", "Statistiques",
      "Cr\xE9"
      "dits",
      "Controles", "R\xE9glages", "Quitter"}},
    // The story page keeps the whole main menu drawn behind its list of missions.
    {"story",
     [] { histoire(nullptr); },
     {"Story", "Controls", "Replays", "Settings", "Map editor", "Quit the Game"},
     {"Histoire", "Controles", "Rediffusions", "R\xE9glages",
      "\xC9"
      "diteur de cartes",
      "Quitter"}},
    {"save slots",
     [] { Chargement(); },
     {"New Game", "Load a Saved Game", "Delete a Saved game", "- Game 1"},
     {"Nouvelle Partie", "Charger Partie", "Supprimer Partie", "- Partie 1"}},
    {"statistics",
     [] { statistiques(nullptr); },
     {"Progress :", "Past Time : ", "Actual Wex : ", "Killed : ", "Deaths : ", "Executed HeadShots : "},
     {"Progression : ", "Temps de Jeu : ", "Wex Actuelle : ", "Nombre de Tu\xE9s : ", "Nombre de Morts : ",
      "Nombre de HS : "}},
    {"keys",
     [] { Assignations(); },
     {"Go Right : ", "To Jump : ", "Open the menu : "},
     {"Aller \xE0 droite : ", "Sauter : ", "Ouvrir le menu : "}},
    {"settings",
     [] { EcranReglages(nullptr); },
     {"Display : ", "Effects volume : ", "Ambience volume : ", "Mute : Off", "Language : English",
      "Show pass time : ", "Back", "Escape: back"},
     {"Affichage : ", "Volume des effets : ", "Volume de l'ambiance : ", "Muet : Non",
      "Langue : Fran\xE7"
      "ais",
      "Temps de passe : ", "Retour", "Echap : retour"}},
    {"pause",
     [] { Pause(); },
     {"Continue", "Retry the level", "Quit the Level", "Objectives : ", "Actual Wex : "},
     {"Reprendre", "Recommencer", "Quitter", "Objectifs :", "Wex Actuelle : "}},
    {"game over",
     [] { MenuOver(0, 0); },
     {"Retry ?", "Return to main screen"},
     {"Recommencer le Niveau", "Quitter la partie"}},
    {"hero", [] { Selectionner_Perso(nullptr, 1); }, {"Character's Choice"}, {"Choix du personnage"}},
    {"loadout",
     [] { Selectionner_Armes(nullptr); },
     {"Weapon's Choice :", "Main Weapon", "Secondary Weapon"},
     {"Choix des armes :", "Armes Principales", "Armes Secondaires"}},
    {"map properties",
     [] { proprietemap(); },
     {"Map background : ", "Allied strength : ", "Enemy strength : ", "Map name : ", "Map ground : ",
      "Hero : ", "Weather : ", "Opening cinematic : ", "Closing cinematic : ", "Save Map",
      "Load map / New map", "Map time limit : "},
     {"Nom du fond de la map : ", "Effectif Allie : ", "Effectif Ennemi : ", "Nom de la map : ",
      "Nom du sol de la map : ", "Choix perso : ", "Meteorologie : ", "Cinematique de debut de map : ",
      "Cinematique de fin de map : ", "Sauvegarder Map", "Charger map / Creer map", "Duree de la map : "}},
    {"character properties",
     [] { proprieteperso(); },
     {"Main weapon : ", "Melee weapon", "Thrown weapon : ", "Sex : Male", "Skin : Light",
      "Side : ", "Save Character", "New/Load Character", "Character name :", "Life : "},
     {"Arme Principale : ", "Arme de melee", "Projectile : ", "Sexe : Homme", "Peau : Blanc",
      "Camp : ", "Sauvegarder Perso", "Creer/Charger Perso", "Nom du Perso :", "Vie : "}},
};

// True when a single logged text contains the whole piece. A piece spread over two writes is not
// found, so table entries must stay within one written text.
bool ecrit(const std::string& piece) {
  for (const std::string& t : g_ecrits)
    if (t.find(piece) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(Language, EveryScreenWritesOnlyTheLanguageOfTheSettings) {
  Sandbox box;
  WidgetScreen ecran;
  ASSERT_NE(general::Police, nullptr);
  writeBytes(sauvegarde::NomSysteme(0), std::string(22, '\0'));  // one slot: all three items show
  // The hook is global and outlives this test, so its value is kept here and put back at the end.
  int (*jouer_map)(int, int) = menus_crochets::JouerMap;
  menus_crochets::JouerMap = &faux_jouer_map;
  // Taken before the first screen opens and compared after the last: the screens together must
  // leave this counter where they found it.
  const long widgets = Interface::derniere_interface;
  platform::useManualClock(0);
  platform::ignoreRealEvents(true);
  for (int langue : {reglages::LANGUE_ANGLAIS, reglages::LANGUE_FRANCAIS}) {
    for (const Ecran& e : ECRANS) {
      SCOPED_TRACE(std::string(e.nom) + (langue == reglages::LANGUE_FRANCAIS ? " in French" : " in English"));
      // The reset comes before the language is chosen, because it also brings the language back to
      // its default.
      reglages::RemettreAZero();
      reglages::actuels().langue = langue;
      // The character properties row expects "Sex : Male" and "Skin : Light", so both values are
      // fixed before each opening.
      general::sexe = 0;
      general::couleur_de_peau = 0;
      general::continuer = true;
      // The script is emptied first and the quit added after; the other way round, the quit would
      // be dropped with the rest.
      platform::resetScript();
      platform::scheduleQuit(4);  // a few frames drawn, then the window closes
      // Cleared for each screen, otherwise texts of the one before would count as written by this
      // one.
      g_ecrits.clear();
      EcouterTextes(&noter);
      // Returns once the scheduled quit has ended the screen, so the log is complete when the
      // checks below read it.
      e.ouvrir();
      EcouterTextes(nullptr);
      // Key translation is a global SDL state that a screen may have switched on; it is turned off
      // before the next one.
      SDL_EnableUNICODE(0);
      const std::vector<const char*>& ici = langue == reglages::LANGUE_FRANCAIS ? e.francais : e.anglais;
      // EXPECT rather than ASSERT, so one run lists all the wrong texts of all the screens. The
      // second check goes through every row: "Histoire" on the English settings screen fails
      // although only the menu rows hold it.
      for (const char* t : ici) EXPECT_TRUE(ecrit(t)) << "missing: \"" << t << "\"";
      // Nothing of the other language, on this screen's table or any other's.
      for (const Ecran& autre : ECRANS)
        for (const char* t : langue == reglages::LANGUE_FRANCAIS ? autre.anglais : autre.francais)
          EXPECT_FALSE(ecrit(t)) << "other language: \"" << t << "\"";
    }
  }
  general::continuer = true;
  reglages::RemettreAZero();
  platform::resetScript();
  platform::ignoreRealEvents(false);
  platform::useRealClock();
  menus_crochets::JouerMap = jouer_map;
  // Key states are shared with the other tests, so none is left held.
  Touches.effacer();
  EXPECT_EQ(Interface::derniere_interface, widgets);
}

// The menu pictures that carry words have a French twin beside them, taken in French only.
TEST(Language, MenuPicturesWithWordsHaveTheirFrenchTwin) {
  Sandbox box;
  writePNG("Menus/Start/navigation.png", 300, 40, 10, 10, 10);
  writePNG("Menus/Start/navigation-fr.png", 300, 40, 20, 20, 20);
  // Deliberately written without a "-fr" file beside it, to exercise the fallback to the name as
  // given.
  writePNG("Menus/Start/navigation2.png", 300, 40, 10, 10, 10);
  reglages::RemettreAZero();
  EXPECT_EQ(menus::NomImage("Menus/Start/navigation.png"), "Menus/Start/navigation.png");
  // Only the setting changes between the two calls with the same name, so the language is looked
  // up at each call.
  reglages::actuels().langue = reglages::LANGUE_FRANCAIS;
  EXPECT_EQ(menus::NomImage("Menus/Start/navigation.png"), "Menus/Start/navigation-fr.png");
  EXPECT_EQ(menus::NomImage("Menus/Start/navigation2.png"), "Menus/Start/navigation2.png");  // no twin
  reglages::RemettreAZero();
  // The generated tree has the twins of the three key hints.
  for (const char* n : {"press_start", "navigation", "navigation2"})
    EXPECT_TRUE(fileExists(std::string(ORVANTIS_DATA_DIR) + "/Menus/Start/" + n + "-fr.png")) << n;
}

// The editors' notices after a save speak the language of the settings too.
TEST(Language, TheEditorsSaveNoticesFollowTheSettings) {
  Sandbox box;
  general::nom_map = "carte";
  general::nom_perso = "perso";
  // Both savers share one signature, so the same loop drives them; fichier is the file name the
  // notice must end with, with an extension for the map and none for the character.
  struct Cas {
    const char* quoi;
    bool (*sauver)();
    const char* fichier;
  } cas[] = {{"map", &mappeur::Sauvegarder, "carte.map"}, {"character", &createur::Sauvegarder, "perso"}};
  for (int langue : {reglages::LANGUE_ANGLAIS, reglages::LANGUE_FRANCAIS}) {
    reglages::RemettreAZero();
    reglages::actuels().langue = langue;
    for (const Cas& c : cas) {
      // Replaces the notice of the preceding save, so the one read below comes from this save.
      AfficherAvis("", 0);
      ASSERT_TRUE(c.sauver()) << c.quoi;
      // For the map this gives "Saved: carte.map" in English and "Enregistr\xE9 : carte.map" in
      // French. The comparison is exact, so the space before the French colon counts.
      const std::string attendu = std::string(langue == reglages::LANGUE_FRANCAIS ? "Enregistr\xE9 : "
                                                                                  : "Saved: ") +
                                  c.fichier;
      EXPECT_EQ(AvisEnCours(), attendu) << c.quoi;
    }
  }
  AfficherAvis("", 0);
  reglages::RemettreAZero();
}
