// Start-up and the game-wide state: the input tables, the key names, the key assignments, the
// body and arm strips of the soldiers, the common sounds and the properties of the current map.
#ifndef ORVANTIS_HEADERS_HEADERS_H
#define ORVANTIS_HEADERS_HEADERS_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "OuvrirImage.h"
#include "OuvrirSon.h"
#include "P_char.h"
#include "Partie.h"
#include "Timing.h"
#include "sound/fsound.h"

// Number of key codes the input tables hold: every code the event layer delivers (key symbols
// up to 322, Unicode characters of text entry up to 0xFFFF, mouse buttons 1..5).
constexpr long NB_CODES_TOUCHES = 65536;

// Pace of the screens that wait for the player outside a level (editor, creator, forms, prompts):
// a pass lasts at least this long on the game clock, so a screen with nothing to do sleeps
// instead of spinning. It divides the 50, 100, 250, 300 and 500 ms key gates of these screens, so
// the gates keep their timings.
constexpr long PERIODE_ECRAN_MS = 25;

// One flag per key code (or mouse button). Codes outside 0..65535 read false and writes to them
// are dropped.
class TableBooleens {
 public:
  TableBooleens();
  bool& operator[](long code) {
    if (code >= 0 && code < NB_CODES_TOUCHES) return valeurs_[code];
    hors_table_ = false;
    return hors_table_;
  }
  bool operator[](long code) const { return code >= 0 && code < NB_CODES_TOUCHES ? valeurs_[code] : false; }
  void effacer();  // every flag false
  long taille() const { return NB_CODES_TOUCHES; }

 private:
  bool valeurs_[NB_CODES_TOUCHES];
  bool hors_table_;
};

// The display names of the key codes in one language. Codes outside the table read the
// "not listed" name of the language; writes to them are dropped.
class NomsTouchesLangue {
 public:
  NomsTouchesLangue();
  char*& operator[](long code) {
    if (code >= 0 && code < NB_CODES_TOUCHES) return noms_[code];
    hors_table_ = defaut_;
    return hors_table_;
  }
  // The raw table (NB_CODES_TOUCHES entries), for widgets that take a char** name table.
  operator char**() { return noms_; }
  char** table() { return noms_; }
  void remplir(char* defaut);

 private:
  char* noms_[NB_CODES_TOUCHES];
  char* defaut_;
  char* hors_table_;
};

class NomsTouches {
 public:
  // Language 0 English, 1 French (any other value reads English).
  NomsTouchesLangue& operator[](int langue) { return langues_[langue == 1 ? 1 : 0]; }

 private:
  NomsTouchesLangue langues_[2];
};

extern TableBooleens Touches;  // true while the key is held
extern TableBooleens Souris;   // true while the mouse button is held
// Notes a key or mouse-button press or release in Touches / Souris; other events leave them. The
// screens that read one event a pass feed each one through here before their own keys.
void NoterEntree(const SDL_Event& ev);
// The arrow keys held now, each direction only when its opposite is not held too (the forms'
// rows and values move one step a pace for a held arrow).
struct Fleches {
  bool droite, gauche, haut, bas;
};
Fleches FlechesTenues();

namespace controles {
extern long C_DROITE, C_GAUCHE, C_SAUT, C_HAUT, C_BAS, C_ARMEP, C_ARMES, C_DISCRET, C_INTERRAGIR, C_ORDRE,
    C_RAMASSER, C_VISER, C_RECHARGER, C_MENU;
extern long C_ECHAP;  // 27, fixed
extern long C_PROP;   // 120, fixed
extern long* Assigns[14];
extern char* Noms_Assigns[14];
}  // namespace controles

namespace general {
extern SDL_Surface* ecran;
extern SDL_Event event;
extern TTF_Font* Police;
extern SDL_Rect origine, Scrolling, Scrolling_Mappeur, Debut_map, Fin_map;
extern double zoom;
extern int dezoom;
extern SDL_Color Noir, Rouge, Bleu, Vert, Blanc;
extern FSOUND_SAMPLE* tirer;
extern FSOUND_SAMPLE* Recharger;
extern FSOUND_SAMPLE* Impact;
extern FSOUND_SAMPLE* HeadShot;
extern FSOUND_SAMPLE* explosion;
extern FSOUND_SAMPLE* Mort[2];
extern bool continuer, code;
extern int statut_jeu;
extern bool debut_partie, pause, TimeUp, seconde_life;
extern int hero, perso_choisi;
extern int fusil_choisi, pistolet_choisi, projectile_choisi, melee_choisie, aura_choisie;
extern int fichier_utilise;
extern long nb_tue, nb_mort, nb_hs, wex_actuelle, temps_de_jeu;
extern long nb_mission_accompli, nb_map_accompli, nb_map_mission, nb_map_accompli_mission;
extern P_char nom_map, nom_fond, nom_sol, nom_cine_debut_de_map, nom_cine_fin_de_map, Meteorologie;
extern long temps_map;
extern long effectifs_map[2];
extern char infiltration;
extern bool sous_marin;
extern P_char nom_perso;
extern char Choix_perso;
extern char armeprincipale, arme_melee, projectile, aura, camp_perso, couleur_de_peau, sexe;
extern long Wex, vie_perso;
extern SDL_Rect pos_epaule[2];
extern SDL_Rect pos_bras[2][3][3];
extern int decalages_y[2][3];
extern char* Flammes[4][6];
extern char* Tirs[4][6];
extern NomsTouches Noms_Touches;  // Noms_Touches[langue][code]
extern char* Intro[2][7];
extern char* Infos[2][6];
extern char* Missions[8];
extern char* FMissions[8];
extern char* Images_Missions[8];
// Weapon cards, full paths ("Menus/histoire/missions/armes/fusils/rkar.png", ...).
extern char* FichesFusils[8];
extern char* FichesPistolets[4];
extern char* FichesProjectiles[4];
extern char* FichesMelee[5];
extern char* FichesAura[3];

// The game-wide values a run starts with (map bounds, camera, outcome flags, statistics, loadout
// choices, map settings, character choices), for tests and tools that begin a new game inside one
// process. The window, the font and the loaded sounds are left as they are.
void RemettreEtatDeDepart();
}  // namespace general

// The window's size; 960 x 544 before the window is open (tools and tests without one).
inline int LargeurEcran() { return general::ecran ? general::ecran->w : 960; }
inline int HauteurEcran() { return general::ecran ? general::ecran->h : 544; }

namespace Jeu {
extern long nb_persos_base[2];
extern bool objets_a_detruire, objets_a_defendre, cc_allies, cc_ennemis, ennemis_a_tuer, allie_a_proteger;
// The victory flags and base strengths as a level starts with them (before its objectives).
void RemettreEtatDeDepart();
}  // namespace Jeu

extern char* Nom_Element[11];
extern char* Nom_Elements[11];
extern char* Nombre[10];
extern char* NombreJ[10];
extern char* Nombres_Grecques[11];
extern char* RepertoiresPersos[11][20];

extern Partie* BCorps[2][2][20];   // [sex][skin][action slot]
extern Partie* BBras[2][2][2][5];  // [sex][skin][row][arm kind]

// One-time start-up: tables, window, libraries, common sounds, body and arm strips, defaults.
// False when the video, the window or the font could not be opened: one line on stderr has said
// what failed and why, and nothing more was loaded. A missing sound device is not a failure: the
// game then runs silent.
bool initialisation();
// The four-logo splash with the content loading between the fades. Returns 0.
int Logos(void* inutilise);

// Text rendering for every widget: null for a null font, a null or empty text, or a failed render.
SDL_Surface* RendreTexte(TTF_Font* police, const char* texte, SDL_Color couleur);
SDL_Surface* RendreTexte(const char* texte, SDL_Color couleur);  // with general::Police
// Every text about to be rendered is handed to `ecoute` first (tests: what a screen writes, in
// which language); null stops it.
void EcouterTextes(void (*ecoute)(const char* texte));

// Start-up steps owned by later modules. Each is null until its module registers it, e.g. in a
// static initialiser of that module:
//   static const bool branche = (demarrage::EcranTitre = &EcranTitre, true);
// or from main. A null hook is skipped; start-up keeps the order of the steps.
namespace demarrage {
extern int (*NettoyerTemporaires)();  // first of all: leftovers of interrupted saves
extern void (*InitialiserMappeur)();
extern void (*ChargerAssign)();
extern void (*ChargerManette)();                // the pad's mapping and the first pad
extern void (*InitierPersos)();                 // logo 0
extern void (*Reference_Objet_cle)(char* nom);  // logo 1: new palette key object
extern void (*Reference_Cible)(char* nom);      // logo 1: new palette target
extern void (*LectureObjets)();                 // logo 2
extern void (*LectureObjets_Destructibles)();
extern void (*LectureObstacles)();
extern void (*LectureOmbres)();
extern void (*LectureVehiculesTerrestres)();
extern void (*LectureVehiculesAeriens)();  // logo 3
extern void (*LectureVehiculesPolyvalents)();
extern void (*LecturePersos)();
extern void (*LectureObjetsAnimes)();
extern void (*PlacerCurseur)(int x, int y);  // Interface::Curseur at the last mouse position
extern void (*EcranTitre)();
// Program start as the entry point runs it; returns 0, or 1 when start-up failed.
int lancer();
// The data tree the game runs in: the working directory when it holds "police.ttf" and
// "default.png", else the "data" folder beside the executable (the build's generated tree), into
// which the game changes. When neither holds it, false, with `message` saying where it looked and
// how to make the data; nothing has been written.
bool aller_aux_donnees(const char* executable, std::string& message);
// What the process needs before anything is written: a file-size limit (ulimit -f) refuses a
// write with EFBIG, so that a save fails and says so, instead of ending the game with SIGXFSZ.
void preparer_processus();
// The folder aller_aux_donnees would enter, without entering it; empty when there is none.
std::string dossier_des_donnees(const char* executable);
// The entry point: preparer_processus(), aller_aux_donnees (its message on stderr, 1 when it fails), then lancer().
int demarrer(const char* executable);
}  // namespace demarrage

#endif
