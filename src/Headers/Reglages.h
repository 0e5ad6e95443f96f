// The player's settings: the display (window scale or fullscreen), the two volumes and the mute,
// the language of every text, and the corner readout of a pass's work. They live in one struct
// with one reset, are read from "Reglages.txt" beside "Touches.sp" at start-up and written back
// when the Settings page closes or a key changes one of them (F11, Alt+Enter, M).
//
// "Reglages.txt" is text, one `name value` a line:
//   echelle fit|1|2|3     window scale (fit: the largest whole scale the desktop holds)
//   plein_ecran 0|1       fullscreen
//   volume_effets 0..100  effects, in steps of 10
//   volume_ambiance 0..100  the level's ambience loop, in steps of 10
//   muet 0|1              everything silent
//   langue en|fr          the language of the menus and screens
//   temps_de_passe 0|1    the pass time in the corner
// Lines the game does not know are kept as they are when it writes the file again; a known name
// with a bad value is skipped (its setting keeps its default). At most 4 KB are read.
#ifndef ORVANTIS_HEADERS_REGLAGES_H
#define ORVANTIS_HEADERS_REGLAGES_H

#include <SDL.h>

#include <string>
#include <vector>

namespace reglages {

constexpr const char* FICHIER = "Reglages.txt";
constexpr std::size_t TAILLE_MAX_FICHIER = 4096;
constexpr int LANGUE_ANGLAIS = 0;
constexpr int LANGUE_FRANCAIS = 1;
constexpr int TOUCHE_MUET = SDLK_m;

struct Reglages {
  int echelle = 0;  // 0 fit, 1..3
  bool plein_ecran = false;
  int volume_effets = 100;    // 0..100
  int volume_ambiance = 100;  // 0..100
  bool muet = false;
  int langue = LANGUE_ANGLAIS;
  bool temps_de_passe = false;
  std::vector<std::string> lignes_inconnues;  // kept for the next write, in their order
  // What the command line asked for this run (-1: nothing); never written to the file.
  int echelle_forcee = -1;
  int plein_ecran_force = -1;
  // The key page is waiting for a key: M is a key to assign there, not the mute.
  bool saisie_de_touche = false;
};

// The one set of settings of the process.
Reglages& actuels();
// Back to the defaults (tests, and a run that starts over).
void RemettreAZero();

// The language every bilingual text is chosen with: retourneur(french, english, Langue()).
int Langue();
// The French or the English text, as the language setting says.
inline const char* T(const char* fr, const char* en) { return Langue() == LANGUE_FRANCAIS ? fr : en; }

// Reading and writing the text of the file (no file involved).
void Lire(const std::string& contenu, Reglages& r);
std::string Ecrire(const Reglages& r);

// The file: Charger replaces the settings with the defaults and what the file says (a missing,
// unreadable or non-plain file leaves the defaults); Sauvegarder writes it in one step, with a
// notice when it fails.
void Charger();
bool Sauvegarder();

// The display the settings ask for, with the command line's choice first.
int EchelleVoulue();
bool PleinEcranVoulu();

// Hands the volumes and the mute to the sound layer (at once: the next sound and the ambience
// loop already playing use them).
void AppliquerSon();
// Mute on / off (the M key and the Settings page), applied and saved.
void BasculerMuet();

// Start-up: plugs the keys answered on every screen (F11, Alt+Enter, M) and the pass readout
// into the platform layer and applies the display and the sound. Called once the window is open.
void Brancher();

}  // namespace reglages

#endif
