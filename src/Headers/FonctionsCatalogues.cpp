// The content catalogs: the text lists that fill the editor palette and the look items at
// start-up, the editor's sentinels and widgets, and the start-up wiring of all of them.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"
#include "MappingInterne.h"
#include "Ombre.h"

namespace {

// Reads a whole text file in one pass; false when it cannot be opened. Only plain files are
// catalogs: a device, a pipe or a folder under a catalog's name reads as a missing catalog.
bool lire_fichier(const char* nom, std::string& contenu) {
  contenu.clear();
  if (!nom) return false;
  struct stat st;
  if (::stat(nom, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::FILE* f = std::fopen(nom, "rb");
  if (!f) return false;
  char tampon[8192];
  size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) contenu.append(tampon, n);
  std::fclose(f);
  return true;
}

// Makes one entry per line while the category (counted by `nb`) and the palette have room.
template <class Entree>
void creer_entrees(const std::vector<std::string>& lignes, const std::string& prefixe) {
  for (const std::string& l : lignes) {
    if (!Objet_de_Reference::place_pour(Entree::mise_en_page.nb_element)) break;
    Entree* e = new Entree((prefixe + l).c_str());
    if (!e->enregistre) delete e;
  }
}

void lire_elements(const char* fichier, int sexe) {
  for (const std::string& l : catalogues::LignesListeCourte(fichier)) {
    if (Element::dernier_element[sexe] >= Element::CAPACITE) break;
    new Element(l.c_str(), sexe);
  }
}

}  // namespace

// =============================================================================================
// Line rules

std::vector<std::string> catalogues::LignesListeCourte(const char* fichier) {
  std::vector<std::string> lignes(1);
  std::string contenu;
  if (!lire_fichier(fichier, contenu)) return lignes;
  for (char c : contenu) {
    if (c == '\n') {
      std::string& l = lignes.back();
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lignes.emplace_back();
    } else {
      lignes.back().push_back(c);
    }
  }
  return lignes;
}

bool catalogues::LignesListeLongue(const char* fichier, bool ombres, std::vector<std::string>& lignes) {
  lignes.clear();
  std::string contenu;
  if (!lire_fichier(fichier, contenu)) return false;
  lignes.emplace_back();
  for (char c : contenu) {
    if (c == '\n') {
      lignes.emplace_back();
    } else if (c == '\r') {
      continue;
    } else if (ombres && (c == 'N' || c == 'R')) {
      continue;
    } else {
      lignes.back().push_back(c);
    }
  }
  return true;
}

// =============================================================================================
// The eleven readers

void LectureObjets() {
  creer_entrees<Reference_Objet>(catalogues::LignesListeCourte("Objets.txt"), "");
}

void LectureObjets_Destructibles() {
  creer_entrees<Reference_ObjetDestructible>(catalogues::LignesListeCourte("ObjetsDestructible.txt"),
                                             "");
}

void LectureObjetsAnimes() {
  creer_entrees<Reference_Objet_Animes>(catalogues::LignesListeCourte("Objets_Animes.txt"), "");
}

void LectureObstacles() {
  std::vector<std::string> lignes;
  if (!catalogues::LignesListeLongue("Obstacles.txt", false, lignes)) return;
  creer_entrees<Reference_Obstacle>(lignes, "Obstacles/");
}

void LectureVehiculesTerrestres() {
  std::vector<std::string> lignes;
  if (!catalogues::LignesListeLongue("Vehicules/Terrestres.txt", false, lignes)) return;
  creer_entrees<Reference_Vehicules_Terrestres>(lignes, "Vehicules/Terrestres/");
}

void LectureVehiculesAeriens() {
  std::vector<std::string> lignes;
  if (!catalogues::LignesListeLongue("Vehicules/Aeriens.txt", false, lignes)) return;
  creer_entrees<Reference_Vehicules_Aeriens>(lignes, "Vehicules/Aeriens/");
}

void LectureVehiculesPolyvalents() {
  std::vector<std::string> lignes;
  if (!catalogues::LignesListeLongue("Vehicules/Polyvalents.txt", false, lignes)) return;
  creer_entrees<Reference_Vehicules_Polyvalents>(lignes, "Vehicules/Polyvalents/");
}

void LectureOmbres() {
  std::vector<std::string> lignes;
  // A missing shadow list still gives one entry with an empty name.
  if (!catalogues::LignesListeLongue("Ombres.txt", true, lignes)) lignes.assign(1, std::string());
  for (const std::string& l : lignes) {
    if (!Objet_de_Reference::place_pour(Reference_Ombre::mise_en_page.nb_element)) break;
    // The shadow object lends its two cached pictures and its name to the entry, then leaves the
    // object table again.
    Ombre* o = new Ombre(l.c_str(), general::origine);
    const unsigned long slot = o->element_actuel;
    Reference_Ombre* e = new Reference_Ombre(*o);
    delete o;
    // The shadow took the last slot of the table: give it back whole, so that the table is as
    // it was before the list was read.
    if (slot != Mapping::HORS_TABLE && static_cast<long>(slot) + 1 == Mapping::dernier_objet &&
        Mapping::est_emplacement_libre(Mapping::Objets[slot]) && monde_internes::nb_libres > 0) {
      --Mapping::dernier_objet;
      --monde_internes::nb_libres;
    }
    if (!e->enregistre) delete e;
  }
}

void LecturePersos() {
  for (const std::string& l : catalogues::LignesListeCourte("Persos.txt")) {
    Perso p = LirePerso(const_cast<char*>(l.c_str()));
    // Allies and enemies are numbered separately: each camp fills its own category.
    if (p.camp_perso) {
      if (!Objet_de_Reference::place_pour(Reference_Ennemi::mise_en_page.nb_element)) continue;
      Reference_Ennemi* e = new Reference_Ennemi(l.c_str());
      if (!e->enregistre) delete e;
    } else {
      if (!Objet_de_Reference::place_pour(Reference_Allie::mise_en_page.nb_element)) continue;
      Reference_Allie* e = new Reference_Allie(l.c_str());
      if (!e->enregistre) delete e;
    }
  }
}

void LectureHommes() { lire_elements("Hommes/Hommes.txt", 0); }
void LectureFemmes() { lire_elements("Femmes/Femmes.txt", 1); }

// =============================================================================================
// Editor sentinels and release

// The editor frame lives for the whole run, even once the widget table has let it go.
namespace catalogues {
Interface* cadre_editeur = nullptr;
}

void InitialiserMappeur() {
  Interface* cadre = new Interface("cadre.png", general::origine);
  cadre->layer = 2;
  catalogues::cadre_editeur = cadre;

  Objet_de_Reference* vide = new Objet_de_Reference();
  vide->vivant = true;
  vide->Tas = false;
  vide->layer = 1;
  vide->TramePrincipale = SDL_Rect{0, 0, 0, 0};
  vide->type = Objet_de_Reference::SENTINELLE;
  Objet_de_Reference::Vide = vide;

  Interface::Curseur = new Interface("curseur.png", general::origine);

  Reference* r = new Reference(Objet_de_Reference::Vide, general::origine);
  r->type = Objet_de_Reference::SENTINELLE;
  r->image[0] = nullptr;
  r->image[1] = nullptr;
  Reference::Vide = r;
}

void DesallouerMappeur() {
  DesallouerMap();
  Interface::ToutDesenregistrer();
}

// =============================================================================================
// Start-up wiring

namespace {
void palette_objet_cle(char* nom) {
  if (!Objet_de_Reference::place_pour(Reference_Objet_cle::mise_en_page.nb_element)) return;
  Reference_Objet_cle* e = new Reference_Objet_cle(nom);
  if (!e->enregistre) delete e;
}
void palette_cible(char* nom) {
  if (!Objet_de_Reference::place_pour(Reference_Cible::mise_en_page.nb_element)) return;
  Reference_Cible* e = new Reference_Cible(nom);
  if (!e->enregistre) delete e;
}
}  // namespace

void catalogues::brancher() {
  demarrage::InitialiserMappeur = &::InitialiserMappeur;
  demarrage::Reference_Objet_cle = &palette_objet_cle;
  demarrage::Reference_Cible = &palette_cible;
  demarrage::LectureObjets = &::LectureObjets;
  demarrage::LectureObjets_Destructibles = &::LectureObjets_Destructibles;
  demarrage::LectureObstacles = &::LectureObstacles;
  demarrage::LectureOmbres = &::LectureOmbres;
  demarrage::LectureVehiculesTerrestres = &::LectureVehiculesTerrestres;
  demarrage::LectureVehiculesAeriens = &::LectureVehiculesAeriens;
  demarrage::LectureVehiculesPolyvalents = &::LectureVehiculesPolyvalents;
  demarrage::LecturePersos = &::LecturePersos;
  demarrage::LectureObjetsAnimes = &::LectureObjetsAnimes;
  ElementsCrochets::LectureHommes = &::LectureHommes;
  ElementsCrochets::LectureFemmes = &::LectureFemmes;
}

namespace {
const bool branche = (catalogues::brancher(), true);
}
