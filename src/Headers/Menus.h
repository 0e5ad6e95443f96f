// The game's menus: the title screen and its two hidden key chords, the save-slot screen, the main
// menu, the mission and map choices, the credits; the hero and loadout choice before a mission;
// the pause and game-over menus over the frozen level; the statistics page and the key page.
//
// Every screen is a blocking loop of its own (poll, draw, flip, wait). Leaving a screen usually
// calls the next one, so screens nest; each screen frees the pictures and texts it made before it
// calls the next one, so nesting costs only stack. When general::continuer is false every loop
// ends and no new screen is started.
#ifndef ORVANTIS_HEADERS_MENUS_H
#define ORVANTIS_HEADERS_MENUS_H

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Armes;
namespace input {
class Passe;
}
class ecriture2;

// --- title and campaign menus (MenusTitre.cpp, MenusCampagne.cpp) ---------------------------
// The hidden chords of the title screen, held at once (letters as typed, lower case):
//   m a p e r : opens the map editor (menus_crochets::Mappeur) and comes back to the title;
//   c o d     : switches on the developer flag general::code.
extern const char ACCORD_EDITEUR[5];
extern const char ACCORD_CODE[3];

void EcranTitre();
void Chargement();
void Nouvelle_Partie();
int Relever_Nb_Partie();
void SupprimerSauvegarde(int slot, int& nombre);
// A slot as the slot screen lists it: "- Game 1 : Lisk, mission 2, 1 h 02 min" (its number only
// when the file cannot be read whole).
std::string ResumePartie(int slot);
// Bottom of the menus' right-hand panel, in pixels: lists stop above it.
constexpr int PANNEAU_BAS = 466;
void EcranTitre2(SDL_Surface* fond);
// The replays page of the main menu (MenusReplays.cpp): the replays newest first; Return watches
// one, k keeps it or lets it go, Delete removes it (after asking), Escape goes back.
void EcranReplays(SDL_Surface* fond);
void histoire(SDL_Surface* fond);
int choisir_map(SDL_Surface* fond, int mission);
void credits(SDL_Surface* fond);
// The Settings page (MenusReglages.cpp); returns to its caller.
void EcranReglages(SDL_Surface* fond);
// The main menu's labels in the language of the settings, in their order on the screen.
constexpr int NB_ITEMS_MENU = 8;
const char* ItemMenuPrincipal(int i);

// --- hero and loadout (MenusArmes.cpp) ---------------------------------------------------------
// mode 0: only Varkon, 1: the player chooses, anything else: only Lisk. False on Escape.
bool Selectionner_Perso(SDL_Surface* fond, int mode);
void Selectionner_Armes(SDL_Surface* fond);
void Selectionner_Armes_Principales(SDL_Surface* fond);
void Selectionner_Armes_Secondaires(SDL_Surface* fond);
void Selectionner_Fusils(SDL_Surface* fond);
void Selectionner_Pistolets(SDL_Surface* fond);
void Selectionner_Melee(SDL_Surface* fond);
void Selectionner_Projectile(SDL_Surface* fond);
void Selectionner_Aura(SDL_Surface* fond);
// Weapons offered: the leading weapons of the list that the current weapon experience unlocks
// (an empty entry ends the list too).
int zone_dispo(Armes** liste, int taille);

// --- pause, game over, statistics, keys (MenusPause.cpp) -----------------------------------------
int Pause();                         // 0 continue, 1 retry the level, 2 quit the level
int MenuOver(int mission, int map);  // the replay's result, or 1
void statistiques(SDL_Surface* fond);
void Assignations();
// The pause and game-over screens draw the frozen level once and keep showing it; they draw it
// again only when one of the timers its drawing looked at comes due (an animated backdrop or prop,
// the rain, a smoke), only where that object lands when it can say so, and a pass where nothing
// changed draws and shows nothing new. `compositions` counts the level's whole drawings since
// start-up; with `chaque_passe` set the screens draw everything at every pass instead (the tests'
// reference).
namespace pause_fige {
extern long compositions;
extern bool chaque_passe;
}  // namespace pause_fige

// --- screens and figures of later modules ---------------------------------------------------
// Each module assigns its pointer once at start-up; a null pointer is skipped as described.
namespace menus_crochets {
// The mission run. Null: nothing is run (the main menu comes back).
extern int (*JouerMission)(int id, int stade, SDL_Surface* Start);
// One level run (the game-over menu's retry). Null: the retry returns 1.
extern int (*JouerMap)(int mission, int map);
// The map editor, from the title chord. Null: nothing happens.
extern void (*Mappeur)();
// Objective texts of the running level (room for 100). Null: none.
extern void (*LireObjectifs)(char** textes, int& nb, bool** affiches);
// Campaign progress in percent. Null: nb_map_accompli x 100 / 9.0.
extern int (*ReleverProgression)();
}  // namespace menus_crochets

// --- the shared menu frame (MenusCadre.cpp) ---------------------------------------------------
namespace menus {
// The picture to show for `nom`: in French, "<name>-fr.png" beside it when there is one (the menu
// pictures that carry words: the key hints); otherwise `nom` itself.
std::string NomImage(const char* nom);
// A picture of the menus (NomImage), loaded as the screen's own copy (free it with Liberer); null when
// missing. Backgrounds are made opaque so that their fade shows.
SDL_Surface* Charger(const char* nom, bool opaque = false);
void Liberer(SDL_Surface*& s);
// Blits s (null: nothing) at (x, y) of the screen.
void Dessiner(SDL_Surface* s, int x, int y);
void DessinerBasGauche(SDL_Surface* s);
void DessinerBasDroite(SDL_Surface* s);
void Rectangle(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b);

// The background fade: 0, 1, ... 255, 0, ... one step per frame. A null background is skipped.
struct Fondu {
  int alpha = 0;
  void appliquer(SDL_Surface* fond);
};

enum Touche { AUCUNE, HAUT, BAS, GAUCHE, DROITE, ENTREE, ECHAP, AUTRE };
// Reads one pass of events (each in turn into general::event): a quit clears general::continuer;
// each key press, and each repeat of a held key, gives its menu meaning, in order.
// `symboles`, when given, gets the key of each Touche read (AUTRE says only "another key").
std::vector<Touche> Lire(input::Passe& passe, std::vector<SDLKey>* symboles = nullptr);
// Highlight moves with wrap-around over n entries (n <= 0: stays at 0).
int Monter(int choix, int n);
int Descendre(int choix, int n);

// One list menu of the common frame: each frame reads its pass of keys (Up / Down move the highlight over
// n entries with wrap-around, Return confirms, Escape goes back), then fades the background when
// asked, fills black, draws the background at general::origine, the navigation pictures
// (bottom-left, bottom-right; null ones skipped), calls dessiner(highlight), flips and waits 50 ms.
// Ends on Return (unless entree is false), Escape or a closed window.
struct Choix {
  int index;   // highlighted entry when the loop ended
  bool echap;  // ended by Escape
};
Choix Boucle(SDL_Surface* fond, int n, int depart, bool fondu, SDL_Surface* nav, SDL_Surface* nav2,
             const std::function<void(int)>& dessiner, bool entree = true);

// The texts of one screen, owned by it: Texte adds one in the menu font at (x, y) (null text:
// empty) and returns it; Dessiner draws them all in the order they were added.
typedef std::vector<std::unique_ptr<ecriture2>> Textes;
ecriture2* Texte(Textes& t, const char* s, int x, int y);
void Dessiner(Textes& t);

// What the menus remember from one showing to the next (process state, one reset): the main
// menu's highlighted entry, so that coming back from a screen never lands on another entry.
struct Memoire {
  int principal = 0;
};
Memoire& memoire();
void OublierMemoire();

// "Quit the game? (y/n)": true when the player says yes (or closes the window meanwhile).
bool ConfirmerQuitter();

// Play time and progress as the statistics page shows them.
int Progression();
int TempsDeJeu();
}  // namespace menus

#endif
