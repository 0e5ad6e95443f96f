// The map editor's module: the palette of everything that can be placed on a level, the placed
// items of the map being edited, and (in its own section) the editor itself.
#ifndef ORVANTIS_HEADERS_MAPPEUR_H
#define ORVANTIS_HEADERS_MAPPEUR_H

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CodesJeu.h"
#include "Mapping.h"
#include "P_char.h"
#include "caracteristiques.h"

class Ombre;

// ===================================================================================
// Editor palette (MappeurPalette.cpp)
// ===================================================================================
// One palette entry: a placeable kind of thing, made once at start-up from a content catalog or
// by the logo sequence. It knows its category (`type`, a CategorieCarte of CodesJeu.h, where each
// category's meaning is given), its name (what map records stand for), its number within the
// category (`element_actuel`, the `Origine` byte of map records) and where it sits in the
// 200-pixel palette column. Entries live for the whole run.
class Objet_de_Reference : public Bliting {
 public:
  static constexpr int CAPACITE = 1000;          // entries in the whole palette
  static constexpr int MAX_PAR_CATEGORIE = 127;  // entries per category
  static constexpr signed char SENTINELLE = CATEGORIE_SENTINELLE;

  signed char type;
  P_char Nom;
  int32_t element_actuel;
  // Listed in Objets_de_Reference (false only when the palette was already full).
  bool enregistre;

  static Objet_de_Reference* Objets_de_Reference[CAPACITE];
  static int nb_Objet_de_reference;
  static Objet_de_Reference* Vide;

  // Bare entry: two empty image slots, zero frame, alive, not Tas, listed in the palette.
  Objet_de_Reference();
  Objet_de_Reference(const Objet_de_Reference&) = delete;
  Objet_de_Reference& operator=(const Objet_de_Reference&) = delete;

  // Draws the thumbnail image[1] at (position.x, position.y - Scrolling_Mappeur.y); an entry
  // without a thumbnail (0 x 0) draws nothing.
  void comportement() override;
  ~Objet_de_Reference() override;
  // 2: no camp (objective entries answer their own).
  virtual int relever_camp();

  // Can one more entry be made in a category that already holds `nb_dans_categorie`?
  static bool place_pour(int nb_dans_categorie);
  // The entry of that category and number, searched for (never used as an index); null when
  // none. The sentinel is never found.
  static Objet_de_Reference* Trouver(int type, int origine);

 protected:
  // The thumbnail: the picture at `chemin` scaled by 0.5 into image[1] (slot 0 stays empty), the
  // frame its size; no picture -> 0 x 0 and no thumbnail.
  void charger_vignette(const char* chemin);
  SDL_Surface* vignette_possedee;  // freed by the destructor of the classes that own theirs
};

// Calls comportement on every entry of that category, in creation order.
void Bliting_Objets_de_Reference(int categorie);

// Palette layout state of one category: the running cursor, the row height and the count.
struct MiseEnPage {
  int x = 0;
  int y = 50;
  int y_max = 0;
  signed char nb_element = 0;
  void remettre() {
    x = 0;
    y = 50;
    y_max = 0;
    nb_element = 0;
  }
};

class Reference_Cible : public Objet_de_Reference {  // CATEGORIE_OBJECTIFS: "Divers/" + name
 public:
  int32_t camp;  // 0 objective to defend, 1 objective to destroy
  static MiseEnPage mise_en_page;
  explicit Reference_Cible(const char* nom);
  void comportement() override;
  int relever_camp() override;
};

// CATEGORIE_OMBRES: the shadow record's two surfaces.
class Reference_Ombre : public Objet_de_Reference {
 public:
  static MiseEnPage mise_en_page;
  // Keeps the shadow's image pointers and name; the frame is the size of its half-size surface.
  explicit Reference_Ombre(Ombre& ombre);
  Reference_Ombre(SDL_Surface* pleine, SDL_Surface* demi, const char* nom);
  // Draws the cached "Ombres/" + Nom at zoom general::dezoom.
  void comportement() override;
};

class Reference_Obstacle : public Objet_de_Reference {  // CATEGORIE_OBSTACLES: the name is the picture path
 public:
  static MiseEnPage mise_en_page;
  explicit Reference_Obstacle(const char* nom);
};

// CATEGORIE_ENNEMIS and CATEGORIE_ALLIES: no picture; a 65 x 65 slot in a column, the soldier
// drawn from its character file.
class Reference_Ennemi : public Objet_de_Reference {
 public:
  Perso perso;
  static MiseEnPage mise_en_page;
  explicit Reference_Ennemi(const char* nom);
  void comportement() override;
};

class Reference_Allie : public Objet_de_Reference {
 public:
  Perso perso;
  static MiseEnPage mise_en_page;
  explicit Reference_Allie(const char* nom);
  void comportement() override;
};

class Reference_Objet : public Objet_de_Reference {  // CATEGORIE_OBJETS: "Objets/" + name
 public:
  static MiseEnPage mise_en_page;
  explicit Reference_Objet(const char* nom);
  void comportement() override;  // only when on screen vertically
  ~Reference_Objet() override;
};

// CATEGORIE_DESTRUCTIBLES: "Objets_destructibles/" + name + "/intact.png".
class Reference_ObjetDestructible : public Objet_de_Reference {
 public:
  static MiseEnPage mise_en_page;
  explicit Reference_ObjetDestructible(const char* nom);
  void comportement() override;
  ~Reference_ObjetDestructible() override;
};

class Reference_Objet_cle : public Objet_de_Reference {  // CATEGORIE_OBJETS_CLES: "Divers/" + name
 public:
  static MiseEnPage mise_en_page;
  explicit Reference_Objet_cle(const char* nom);
  void comportement() override;
};

// CATEGORIE_VEHICULES_TERRESTRES, and the two classes after it: name + "normal.png".
class Reference_Vehicules_Terrestres : public Objet_de_Reference {
 public:
  static MiseEnPage mise_en_page;
  explicit Reference_Vehicules_Terrestres(const char* nom);
};

class Reference_Vehicules_Aeriens : public Objet_de_Reference {  // CATEGORIE_VEHICULES_AERIENS
 public:
  static MiseEnPage mise_en_page;
  explicit Reference_Vehicules_Aeriens(const char* nom);
};

class Reference_Vehicules_Polyvalents : public Objet_de_Reference {  // CATEGORIE_VEHICULES_POLYVALENTS
 public:
  static MiseEnPage mise_en_page;
  explicit Reference_Vehicules_Polyvalents(const char* nom);
};

// CATEGORIE_OBJETS_ANIMES: Nom = "Objets_Animes/" + name.
class Reference_Objet_Animes : public Objet_de_Reference {
 public:
  static MiseEnPage mise_en_page;
  explicit Reference_Objet_Animes(const char* nom);
  void comportement() override;
  ~Reference_Objet_Animes() override;
};

// The layout state of a category (null for CATEGORIE_INUTILISEE, CATEGORIE_SENTINELLE and unknown
// numbers).
MiseEnPage* MiseEnPageCategorie(int categorie);

// Forgets the whole palette (entries deleted, counters and layout cursors back to the start,
// sentinels null). The game never does this; tests and tools that build several palettes do.
void ViderPalette();

// ---------------------------------------------------------------------------------------------
// One placed item of the edited map: a copy of an entry's category, number, name pointer and
// thumbnail at a position in editor coordinates.
class Reference : public Bliting {
 public:
  int32_t element_actuel;  // index in References
  Uint8 type;
  signed char Origine;
  char* Nom;  // the entry's name text, shared (pointer identity marks items of one entry)

  // Every placed item in creation order; a deleted slot holds Reference::Vide.
  static std::vector<Reference*> References;
  static int derniere_Reference;  // slots in use, deleted ones included
  static Reference* Vide;

  // Creates and registers a placed item made from `entree` at `pos`.
  Reference(Objet_de_Reference* entree, SDL_Rect pos);
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;
  ~Reference() override;

  // Draws image[general::dezoom] at position - general::Scrolling (nothing without a picture).
  void comportement() override;
  virtual int retourner_vie();   // 1
  virtual int retourner_camp();  // 2
};

// A placed objective marker with its hit points.
class ReferenceCible : public Reference {
 public:
  int32_t vie;
  ReferenceCible(Objet_de_Reference* entree, SDL_Rect pos, int vie = 0);
  int retourner_vie() override;
};

// A placed soldier. The camp counters count placed soldiers of each side except those whose main
// weapon number is 2 (the editor allows 50 per side); the creator adds, the destructor removes.
class Reference_Perso : public Reference {
 public:
  Perso perso;
  static int nb_allies;
  static int nb_ennemis;

  Reference_Perso(Objet_de_Reference* entree, SDL_Rect pos, const Perso& p);
  ~Reference_Perso() override;
  void comportement() override;

  // Does this soldier count toward its side's limit (main weapon number other than 2)?
  static bool compte(const Perso& p);
  // The counter of p's side (enemy for any non-zero camp byte).
  static int& compteur(const Perso& p);
  // Adds this soldier to its side's counter when it counts.
  void compter();
};

// Draws the composed soldier preview of a character at point p (screen coordinates). Every byte of
// the character is checked at lookup time: an unknown weapon is not drawn, an unknown sex or skin
// uses the first set, an unknown clothing or sleeve element is left out.
void DessinerApercuSoldat(const Perso& perso, SDL_Rect p);

// ===================================================================================
// Map editor (MappeurEditeur.cpp, MappeurProprietes.cpp)
// ===================================================================================
// The level editor: asks for a map name, loads it, shows it at half scale right of a 200-pixel
// palette column, places (left button) and deletes (right button) items, opens the map
// properties with the properties key, and on Return saves the map, opens the character creator
// and starts a new title screen. Returns 0.
int Mappeur();
// The editor's draw pass: map items, then the palette entries of that category, then the cursor.
void BlitingMappeur(int categorie);
// The map properties form (13 rows), edited in place in namespace general.
void proprietemap();

namespace mappeur {
// Category names by category number (null for CATEGORIE_INUTILISEE, which is never current).
extern const char* const NomsCategories[13];
// A category's name in the language of the settings (null for an unused one).
const char* NomCategorie(int categorie);
// The category after / before c (air vehicles -> multi-role vehicles -> animated objects ->
// objectives, and back; CATEGORIE_INUTILISEE is skipped).
int CategorieSuivante(int c);
int CategoriePrecedente(int c);
// The running editor's state (read by tests and tools).
extern int categorie_actuelle;
extern Objet_de_Reference* selection;
// A left click on the map at screen point (cx, cy) with entry e selected, and a right click with
// that category current (the editor's own rules; the pacing timers are the loop's business).
void Placer(Objet_de_Reference* e, int cx, int cy);
void Supprimer(int categorie, int cx, int cy);
// Can the file at that path be written over? False for a file that exists without any write
// permission (even for a user the system would let through), so a read-only file keeps its bytes.
bool Inscriptible(const char* chemin);
// The ground line of the map view in editor coordinates (top of the ground strip; -1 before the
// editor drew one). Things that stand on the ground (Pose) dropped with their foot within
// AIMANT_SOL pixels of it rest on it, unless Shift is held.
constexpr int AIMANT_SOL = 16;
extern int ligne_de_sol;
bool Pose(int type);
// What a map that does not exist yet starts with: the strengths of the campaign's first map
// (110 allies, 30 enemies), its forest backdrop, grass ground and clear weather, no cinematics,
// the player's choice of hero, no time limit, no infiltration.
void ProprietesNouvelleCarte();
// SauvegarderMap, refused for a read-only map file. False when nothing was written; when it was,
// the map counts as saved and the notice says "Saved: <file>".
bool Sauvegarder();
// The map's properties set aside while a test play uses the globals, and put back after it.
void MettreProprietesDeCote();
void RemettreProprietes();
// F5: plays the map being edited from its start marker with the current hero and loadout, from a
// temporary file in the player's folder (removed afterwards; nothing saved over anything), then
// comes back with the map, its properties, the scroll positions and the undo history as they were.
// Returns the level run's result (-1 when the temporary file could not be written).
int Essayer();
// The level run of the test play (JouerCarteEssai); tests replace it.
extern int (*JouerEssai)(const char* fichier);
// The temporary file of the test play: "orvantis-essai-<process>.map" in the current folder.
std::string FichierEssai();
// Asks "Save changes to <name>? (y/n, Escape to stay)" when the map on screen is not saved and
// saves on yes. True when the editor may go on with what it was doing (saved, not wanted, or
// nothing to save); false to stay (Escape, or a save that failed).
bool ProposerSauvegarde();
// Undo and redo: Modifier runs a change to the map (placing, deleting, the properties form) and,
// when the map came out different, keeps the map as it was for Annuler; a new change forgets what
// could be redone. Annuler / Retablir put the map and its properties back as they were before the
// last change / after the last undone one (false when there is nothing to undo / redo). The history
// lasts the editing session; ViderHistorique forgets it (a map opened or created).
void Modifier(const std::function<void()>& changement);
bool Annuler();
bool Retablir();
void ViderHistorique();
size_t NbAnnulables();
// Unsaved work: MarquerEnregistre remembers the map on screen as the one on disk (read or just
// written); NonEnregistre tells whether the map on screen differs from it.
void MarquerEnregistre();
bool NonEnregistre();
size_t NbRetablissables();
// The undo and redo chords: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo. True when the key press
// was one of them (the letter then does nothing else).
bool RaccourciHistorique(const SDL_KeyboardEvent& touche);
// Screens the exit chain runs: creerPerso and the title screen, plugged in by BrancherEditeur
// (demarrage::Brancher); tests replace them. Null (before start-up): that screen is skipped.
extern void (*CreerPerso)(char* nom);
extern void (*EcranTitre)();
}  // namespace mappeur

#endif
