// On-screen widgets: pictures and text blocks drawn over the world and in the menus.
//
// Two families:
// - registered widgets (Interface and everything derived from it) enter the widget table
//   Interface::Interfaces when built and leave it when destroyed; the widget pass
//   BlitingInterfaces() draws them layer by layer (0..9), registration order within a layer;
// - free text blocks (ecriture2 and its children) are never registered; their owner draws them
//   by calling comportement() whenever it wants.
//
// Text lines are rendered with the game's solid renderer (RendreTexte). A line that renders to
// nothing (no font, empty text) is kept as an absent line: it measures 0 x 0 and draws nothing.
//
// Modal prompts (editors): relever_texte / relever_nombre run their own loop and return when done.
#ifndef ORVANTIS_HEADERS_CLASSES_H
#define ORVANTIS_HEADERS_CLASSES_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <climits>

#include "Headers.h"
#include "Mapping.h"
#include "P_char.h"
#include "Timing.h"

// ---------------------------------------------------------------------------------------------
// Registered widget: a picture at a fixed screen position.
class Interface : public Bliting {
 public:
  char* Nom;            // picture file the widget was made from ("Aucun" without one); not owned
  long element_actuel;  // index in Interface::Interfaces; -1 while not registered

  // The widget table: a heap array of exactly derniere_interface pointers, registration order.
  static Interface** Interfaces;
  static long derniere_interface;
  // The mouse pointer ("curseur.png"), made once by the editor start-up; null until then.
  static Interface* Curseur;

  // Picture widget: registered, picture AllouerImage(nom, 0), position, layer 0.
  Interface(char* nom, SDL_Rect Position);
  Interface(const char* nom, SDL_Rect Position);
  // Base of the derived widgets: "Aucun", registered, "default.png", (0, 0), layer 1.
  Interface();
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  // Registration: live, appended at the end of the table. A widget already in the table stays
  // where it is (never listed twice).
  void initialisation();
  // Blits the whole picture at position (nothing for a missing picture).
  void comportement() override;
  // Leaves the table (found by identity; nothing when not registered). The picture is not freed.
  ~Interface() override;

  // Leaves the table now, keeping the widget alive (it can register again with initialisation()).
  void desenregistrer();
  // In the table?
  bool est_enregistre() const;
  // Empties the table, marking every widget it held as unregistered (the widgets stay alive).
  // This is the editor release's "widget count back to 0".
  static void ToutDesenregistrer();
};

// ---------------------------------------------------------------------------------------------
// Line block helpers shared by both text families.
namespace lignes {
// Width / height of a line, 0 for an absent line.
int largeur(const SDL_Surface* s);
int hauteur(const SDL_Surface* s);
// Draws the lines top-down from (x, y), each under the previous one; at most `visible` pixels of
// each line's width are shown (a negative value shows everything).
void dessiner(SDL_Surface** lignes, short nb, SDL_Rect position, int visible = -1);
}  // namespace lignes

// Decimal text of any long, new[]-allocated ("-12" for -12).
char* longchar(long n);

// ---------------------------------------------------------------------------------------------
// Registered block of text lines (layer 3).
class ecriture : public Interface {
 public:
  short nb_ligne;
  SDL_Surface** image;  // the rendered lines (owned); Bliting::image keeps the base picture
  TTF_Font* police;     // not owned
  SDL_Color Couleur;

  ecriture(TTF_Font* Police, P_char texte, SDL_Rect Position, SDL_Color c);
  // White, general::Police, layer 3, no line, (0, 0).
  ecriture();
  ~ecriture() override;

  // Renders the text and appends it as the last line (an absent line when nothing renders).
  // Refused when the block already holds SHRT_MAX lines.
  void ajouter_ligne(P_char texte);
  void ajouter_ligne(const char* texte);
  // Frees and drops the last line; nothing on an empty block.
  void retirer_ligne();
  // Draws the block.
  void comportement() override;
  // Sizes of the first line, 0 when there is none.
  int largeur_premiere_ligne() const;
  int hauteur_premiere_ligne() const;
};

// ---------------------------------------------------------------------------------------------
// Free (never registered) block of white text lines; the lines are Bliting::image.
class ecriture2 : public Bliting {
 public:
  short nb_ligne;
  TTF_Font* police;  // not owned
  P_char texte;      // prefix used by the derived blocks; empty by default

  ecriture2(TTF_Font* Police, P_char texte, SDL_Rect Position);
  ecriture2();  // general::Police, no line, (0, 0)
  ecriture2(const ecriture2&) = delete;
  ecriture2& operator=(const ecriture2&) = delete;
  ~ecriture2() override;

  // A null or empty text adds nothing; otherwise appended in general::Blanc.
  void ajouter_ligne(char* texte);
  void ajouter_ligne(const char* texte);
  void ajouter_ligne(const P_char& texte) { ajouter_ligne(texte.c_str()); }
  void retirer_ligne();
  // Follows the watched source (derived blocks), then draws.
  void comportement() override;
  // Rule of the derived blocks: re-render the line when the source changed. Nothing here.
  virtual void actualiser();
  // Draws the lines, at most `visible` pixels of each (negative: all).
  void dessiner(int visible = -1);
  int largeur_premiere_ligne() const;
  int hauteur_premiere_ligne() const;
  // Replaces the block's only line (retirer_ligne + ajouter_ligne).
  void remplacer_ligne(const char* texte);
};

// ---------------------------------------------------------------------------------------------
// Watched texts: base_message followed by the P_char that *texte points to.
class ecriture_dynamique : public ecriture {
 public:
  P_char dernier_message;
  P_char base_message;
  P_char** texte;

  ecriture_dynamique(char* b, P_char** t, SDL_Rect pos);
  ecriture_dynamique(const char* b, P_char** t, SDL_Rect pos);
  // Convenience: watches t itself.
  ecriture_dynamique(const char* b, P_char* t, SDL_Rect pos);
  void comportement() override;
  void actualiser();

 private:
  P_char* cible_;
  void construire();
};

class ecriture_dynamique2 : public ecriture2 {
 public:
  P_char dernier_message;
  P_char base_message;
  P_char** texte;

  ecriture_dynamique2(char* b, P_char** t, SDL_Rect pos);
  ecriture_dynamique2(const char* b, P_char** t, SDL_Rect pos);
  ecriture_dynamique2(const char* b, P_char* t, SDL_Rect pos);
  void actualiser() override;
  // Erase key of the editors' text fields: "ab" -> "a", "a" -> " ", " " -> " ", "" stays "".
  void retirer_lettre();

 private:
  P_char* cible_;
  void construire();
};

// ---------------------------------------------------------------------------------------------
// Watched numbers.
class CompteurNumerique : public ecriture {
 public:
  long* valeur_suivie;
  long derniere_valeur;

  CompteurNumerique(long* v, SDL_Rect pos, SDL_Color couleur);
  void comportement() override;
  void actualiser();
};

class CompteurNumerique2 : public ecriture2 {
 public:
  long* valeur_suivie;
  long derniere_valeur;

  CompteurNumerique2(char* t, long* v, SDL_Rect pos);
  CompteurNumerique2(const char* t, long* v, SDL_Rect pos);
  void actualiser() override;
};

// Prefix followed by the entry of a name table at the watched index. An index outside the table
// (or a null entry) shows "Not listed". `taille` is the number of entries of the table; the
// default fits the key-name tables (general::Noms_Touches[langue]).
class ecriturebytable : public ecriture2 {
 public:
  long* valeur_suivie;
  long derniere_valeur;
  char** table;  // not owned
  long taille;

  ecriturebytable(char* t, long* v, char** table, SDL_Rect pos, long taille = NB_CODES_TOUCHES);
  ecriturebytable(const char* t, long* v, char** table, SDL_Rect pos, long taille = NB_CODES_TOUCHES);
  void actualiser() override;
  // The name shown for a value.
  const char* nom_de(long valeur) const;
};

// The erase key of the text prompts and text rows: the last character goes; a one-character text
// becomes the placeholder blank; an empty text stays empty.
void EffacerDerniereLettre(P_char& t);

// ---------------------------------------------------------------------------------------------
// Modal prompts. Both run their own loop (poll, draw, flip, short wait), switch Unicode
// translation on while they run and clear the input tables when they return.

// Line editor: starts from a copy of base, shows description + text on grey, Backspace erases,
// Enter ends, closing the window ends too (and clears general::continuer). Any key whose Unicode
// character is at most 255 is appended with the placeholder rule (a lone " " is replaced).
// Returns a new[] text owned by the caller.
char* relever_texte(char* description, char* base);
char* relever_texte(const char* description, const char* base);

// Number entry: starts at 100, digits append, Right +1, Left -1 (never below 0), Backspace drops
// the last digit, only Enter ends (window close is ignored). A digit or +1 that would go past
// `maximum` is ignored. `pas` is not used.
int relever_nombre(char* enonce, char* nom, int pas, long maximum = INT_MAX);
int relever_nombre(const char* enonce, const char* nom, int pas, long maximum = INT_MAX);

// A yes / no question on a screen of its own, for what cannot be taken back (unsaved work, the
// end of the game): y (or the French o) answers yes, n no, Escape stays where the player was.
// Closing the window while it asks answers yes (save, quit: what a session that ends needs) and
// clears general::continuer. Clears the input tables when it returns.
enum { REPONSE_AUCUNE = -2, REPONSE_RESTER = -1, REPONSE_NON = 0, REPONSE_OUI = 1 };
int relever_oui_non(const char* question);

// Pause between two passes of a prompt loop, in ms (the shortest wait; a pass lasts at least
// PERIODE_ECRAN_MS).
constexpr long PAUSE_SAISIE = 10;

// The character a key press types into a prompt or a text row of a form: its Latin-1 byte, or 0
// (nothing typed) for a key without one: control characters (below 32, and 127: Escape, Tab,
// Delete...) and codes above 255. The keys with a role of their own (Backspace, Return) are read
// by their key code before this.
char caractere_tape(Uint16 unicode);

#endif
