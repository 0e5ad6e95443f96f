// The character creator's module: the look items (clothing elements) that dress every soldier,
// and the creator itself.
#ifndef ORVANTIS_HEADERS_CREERPERSO_H
#define ORVANTIS_HEADERS_CREERPERSO_H

#include <SDL.h>

#include <cstdint>

#include "Mapping.h"
#include "P_char.h"
#include "Timing.h"

class Armes;
class ecriture;

// ===================================================================================
// Element (look items) (CreerPersoElement.cpp)
// ===================================================================================
// One selectable look item: a named folder of clothing images for one sex. Element 0 of each sex
// is "Aucun" (nothing worn). Elements are made at start-up and live for the whole run.
class Element : public Bliting {
 public:
  static constexpr int NB_COUCHES = 11;      // clothing layers
  static constexpr int CAPACITE = 256;       // elements per sex, "Aucun" included
  static constexpr int COUCHE_LUNETTES = 7;  // the layer that never has an image

  int32_t element_actuel;                 // number within its sex
  P_char nom;                             // "Hommes/" + name or "Femmes/" + name
  P_char noms[NB_COUCHES];                // image path of each layer ("" where none)
  SDL_Surface* Images[2][1][NB_COUCHES];  // [zoom][frame][layer]: only frame 0 is filled
  SDL_Surface* Bras[2];                   // sleeve image, full and half size
  bool existence[NB_COUCHES];             // the layer's full-size image exists
  bool existence_bras;
  bool sexe2;  // false man, true woman

  // A new element named name of sex (0 man, 1 woman); it takes the next number of its sex. When
  // the sex already holds CAPACITE elements the element is made but not listed (element_actuel
  // -1): the table is never written past its end.
  Element(const char* name, int sex);
  Element(char* name, int sex) : Element(static_cast<const char*>(name), sex) {}
  ~Element() override;

  // Class-wide tables.
  static Element* Elements[2][CAPACITE];
  static int dernier_element[2];
  static Armes* ArmesPrincipales[12];
  static Armes* ArmesMelee[5];
  static Armes* Projectile[4];
  static Armes* Auras[3];
  static SDL_Surface* CouleurPeau[2][3][2];  // [zoom][skin][sex]
  static int Construction_en_cours[NB_COUCHES];
  static int Bras_en_cours;
  static Timing cycle;
  static Timing Evenementie;

  // The image folder of each layer under an element ("bas-1" ... ; null for the glasses layer).
  static const char* const Dossiers[NB_COUCHES];

  // The element of that sex and number, or null outside the table (numbers read from character
  // files are checked here before use).
  static Element* Relever(int sex, long numero);

  // Start-up duties of the look items: the skin images, the 11 layer choices at 0, the two
  // "Aucun" elements, then the element catalogs (ElementsCrochets::LectureHommes/LectureFemmes).
  static void Initialiser();
  // Loads the skin images into CouleurPeau.
  static void ChargerCouleursPeau();

  // --- the character creator (CreerPersoCreateur.cpp) ---
  // Rows 0..4 are layers 0..4, row 5 the sleeves, rows 6..11 layers 5..10.
  static ecriture* Noms[NB_COUCHES];  // the row widgets of the 11 layers
  static ecriture* Nom_bras;          // the sleeve row
  // Next / previous element of sex general::sexe for one creator row (skipping elements without
  // that layer's image; element 0 always fits); the row's text follows.
  static void Next(int row);
  static void Previous(int row);
  // Full-size preview of the current choices at (300, 100), whatever rectangle is passed.
  static void AfficherCreation(SDL_Rect rect);
};

// The element catalogs ("Hommes/Hommes.txt", "Femmes/Femmes.txt") are read by the catalog module;
// it plugs its readers in here. Until then the built-in short-list reader below is used.
namespace ElementsCrochets {
extern void (*LectureHommes)();
extern void (*LectureFemmes)();
}  // namespace ElementsCrochets
// Short-list reading of a catalog (one element per line, LF separated, a CR before LF dropped, the
// text after the last LF is one more line; at most 128 lines of 127 characters): one Element(L,
// sex) per line. A missing file gives one element with an empty name.
void LireCatalogueElements(const char* fichier, int sex);

// ===================================================================================
// Character creator (CreerPersoCreateur.cpp, CreerPersoProprietes.cpp)
// ===================================================================================
// Builds the 12 creator rows (widgets) and starts the creator timer; DesallouerPersos destroys them.
void InitierEditeurPersos();
void DesallouerPersos();
// Runs the creator on the character named nom (its file name): loads it, or asks the sex of a new
// one; arrows choose the elements, the properties key opens the properties form, Return saves
// the character file and leaves.
void creerPerso(char* nom);
void creerPerso(const char* nom);
// Asks the sex of a new character: 0 man, 1 woman.
int ReleverSexe();
// The character properties form (12 rows), edited in place in namespace general.
void proprieteperso();

namespace createur {
// The creator's current row (0..11).
extern int ligne_actuelle;
// Checked readings of the creator's state: out-of-range values read as the first choice (sex 0,
// element 0, skin picture 0, body set 0), the stored values are left as they are.
int sexe();
int peau_image();         // 0..2, for the skin pictures
int peau_corps();         // 0..1, for the body and arm strips
int element(int numero);  // element number of sex sexe(), 0 when it does not exist
// The row's text: its label followed by the chosen element's name.
const char* LabelLigne(int row);
// SauvegarderPerso, refused for a read-only character file. False when nothing was written.
bool Sauvegarder();
// Unsaved work: MarquerEnregistre remembers the character on screen as the one on disk;
// NonEnregistre tells whether it changed since. Sauvegarder marks it and says "Saved: <file>".
void MarquerEnregistre();
bool NonEnregistre();
// Asks "Save changes to <name>? (y/n, Escape to stay)" when the character is not saved, saves on
// yes. True when the creator may go on (saved, not wanted, nothing to save); false to stay.
bool ProposerSauvegarde();
}  // namespace createur

#endif
