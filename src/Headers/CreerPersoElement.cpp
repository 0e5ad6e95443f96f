// The look items: element construction, the class-wide tables, skin images, start-up duties.
#include <cstdio>
#include <string>

#include "Armes.h"
#include "CreerPerso.h"
#include "OuvrirImage.h"
#include "platform/PlainFile.h"

// Builds and holds the tables of look items that the character creator and the drawing code index
// by sex and number. Element::Initialiser loads the skin images, makes the "Aucun" element of each
// sex, then runs the two catalog readers. Each constructor enters its own object in Elements under
// the next free number, so the order of creation decides the numbering. Relever is the checked way
// back from a number to an element.
Element* Element::Elements[2][Element::CAPACITE] = {};
int Element::dernier_element[2] = {0, 0};
Armes* Element::ArmesPrincipales[12] = {};
Armes* Element::ArmesMelee[5] = {};
Armes* Element::Projectile[4] = {};
Armes* Element::Auras[3] = {};
SDL_Surface* Element::CouleurPeau[2][3][2] = {};
int Element::Construction_en_cours[Element::NB_COUCHES] = {};
int Element::Bras_en_cours = 0;
Timing Element::cycle;
Timing Element::Evenementie;

const char* const Element::Dossiers[Element::NB_COUCHES] = {
    "bas-1", "bas-2", "bas-3", "haut-1", "haut-2", "poches", "cou", nullptr, "cheveux", "visage", "casque"};

Element::Element(const char* name, int sex)
    : element_actuel(-1), Images{}, Bras{nullptr, nullptr}, existence{}, existence_bras(false) {
  const int s = sex != 0 ? 1 : 0;
  sexe2 = sex != 0;
  image = image_propre;
  // Numbers run from 0 to 255; in a full table the element still loads its images but keeps -1,
  // and Relever can't reach it.
  if (dernier_element[s] < CAPACITE) {
    element_actuel = dernier_element[s];
    Elements[s][element_actuel] = this;
    ++dernier_element[s];
  }
  const std::string base = std::string(s ? "Femmes/" : "Hommes/") + (name ? name : "");
  nom = base.c_str();

  // One path text for the sleeve and every layer, rewritten from the base each time instead of
  // joined from pieces anew (a catalog makes up to 256 elements, each looking up 21 pictures).
  std::string chemin;
  // The longest ending, "/cheveux/run1.png", has 17 characters, so 24 spare ones keep the text
  // from being reallocated.
  chemin.reserve(base.size() + 24);
  chemin.assign(base).append("/Bras/rifle1.png");
  Bras[0] = AllouerImage(chemin.c_str(), 0, false);
  Bras[1] = AllouerImage(chemin.c_str(), 1, false);
  existence_bras = Bras[0] != nullptr;

  for (int c = 0; c < NB_COUCHES; ++c) {
    // A layer without a folder keeps null images and a false existence, so the creator can only
    // settle on element 0 there.
    if (!Dossiers[c]) continue;
    chemin.assign(base).append("/").append(Dossiers[c]).append("/run1.png");
    Images[0][0][c] = AllouerImage(chemin.c_str(), 0, false);
    Images[1][0][c] = AllouerImage(chemin.c_str(), 1, false);
    // The path is kept even when no image was loaded; existence tells the two cases apart.
    noms[c] = chemin.c_str();
    existence[c] = Images[0][0][c] != nullptr;
  }
}

Element::~Element() {
  // Elements live for the whole run; one destroyed anyway (tests) leaves the table.
  const int s = sexe2 ? 1 : 0;
  // An unlisted element has no slot to clear. dernier_element doesn't go down: the slot stays as a
  // null hole and the other elements keep their numbers.
  if (element_actuel >= 0 && element_actuel < CAPACITE && Elements[s][element_actuel] == this)
    Elements[s][element_actuel] = nullptr;
}

Element* Element::Relever(int sex, long numero) {
  const int s = sex != 0 ? 1 : 0;
  if (numero < 0 || numero >= dernier_element[s]) return nullptr;
  return Elements[s][numero];
}

void Element::ChargerCouleursPeau() {
  static const char* const peaux[3][2] = {{"Hommes/Blanc/run1.png", "Femmes/Blanc/run1.png"},
                                          {"Hommes/Noir/run1.png", "Femmes/Noir/run1.png"},
                                          {"Hommes/Blanc/run1.png", "Hommes/Blanc/run1.png"}};
  for (int z = 0; z < 2; ++z)
    for (int peau = 0; peau < 3; ++peau)
      for (int sexe = 0; sexe < 2; ++sexe)
        CouleurPeau[z][peau][sexe] = AllouerImage(peaux[peau][sexe], z, false);
}

// "A", CR, LF, "B", LF gives three elements: "A", "B" and one with an empty name for the text
// after the last LF.
void LireCatalogueElements(const char* fichier, int sex) {
  // The lines of a short list: at most 128 lines of 127 characters; the rest is refused.
  constexpr int LIGNES = 128, COLONNES = 127;
  static char table[LIGNES][COLONNES + 1];
  int ligne = 0, colonne = 0;
  bool trop = false;  // lines beyond the table are dropped
  std::FILE* f = fichier && platform::isPlainFile(fichier) ? std::fopen(fichier, "r") : nullptr;
  if (f) {
    int c;
    while ((c = std::fgetc(f)) != EOF) {
      if (trop) continue;
      if (c == '\n') {
        if (colonne > 0 && table[ligne][colonne - 1] == '\r') --colonne;
        table[ligne][colonne] = '\0';
        if (ligne + 1 >= LIGNES) {
          trop = true;
          continue;
        }
        ++ligne;
        colonne = 0;
      } else if (colonne < COLONNES) {
        // Characters past the 127th are dropped, which leaves the last column for the terminator.
        table[ligne][colonne++] = static_cast<char>(c);
      }
    }
    std::fclose(f);
  }
  if (!trop) table[ligne][colonne] = '\0';
  // The pointer isn't kept here, since the constructor lists the element itself.
  for (int i = 0; i <= ligne; ++i) new Element(table[i], sex);
}

namespace {
void LectureHommesInterne() { LireCatalogueElements("Hommes/Hommes.txt", 0); }
void LectureFemmesInterne() { LireCatalogueElements("Femmes/Femmes.txt", 1); }
}  // namespace

namespace ElementsCrochets {
void (*LectureHommes)() = &LectureHommesInterne;
void (*LectureFemmes)() = &LectureFemmesInterne;
}  // namespace ElementsCrochets

void Element::Initialiser() {
  ChargerCouleursPeau();
  for (int& c : Construction_en_cours) c = 0;
  // Both must come before the catalogs to get number 0, the choice the creator accepts for every
  // row. A second call would add them again under later numbers.
  new Element("Aucun", 0);
  new Element("Aucun", 1);
  if (ElementsCrochets::LectureHommes) ElementsCrochets::LectureHommes();
  if (ElementsCrochets::LectureFemmes) ElementsCrochets::LectureFemmes();
}
