// The content catalogs: the text lists that fill the editor palette and the look items at
// start-up, the editor's sentinels and widgets, and the start-up wiring of all of them.
#include <string>
#include <string_view>
#include <vector>

#include "Classes.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"
#include "MappingInterne.h"
#include "Ombre.h"
#include "platform/PlainFile.h"

namespace {

// Only plain files are catalogs: a device, a pipe or a folder under a catalog's name reads as a
// missing catalog.
bool lire_fichier(const char* nom, std::string& contenu) {
  contenu.clear();
  return nom && platform::readPlainFile(nom, contenu);
}

// Makes one entry per name while the category (counted by `nb`) and the palette have room.
template <class Entree>
void creer_entrees(const std::vector<std::string>& noms) {
  for (const std::string& n : noms) {
    if (!Objet_de_Reference::place_pour(Entree::mise_en_page.nb_element)) break;
    Entree* e = new Entree(n.c_str());
    if (!e->enregistre) delete e;
  }
}

void creer_elements(const std::vector<std::string>& noms, int sexe) {
  for (const std::string& n : noms) {
    if (Element::dernier_element[sexe] >= Element::CAPACITE) break;
    new Element(n.c_str(), sexe);
  }
}

}  // namespace

// =============================================================================================
// Line rules

std::vector<std::string> catalogues::LignesCourtes(std::string_view contenu) {
  std::vector<std::string> lignes(1);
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

std::vector<std::string> catalogues::LignesLongues(std::string_view contenu, bool ombres) {
  std::vector<std::string> lignes(1);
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
  return lignes;
}

std::vector<std::string> catalogues::LignesListeCourte(const char* fichier) {
  std::string contenu;
  lire_fichier(fichier, contenu);  // a list that does not open reads as one empty line
  return LignesCourtes(contenu);
}

bool catalogues::LignesListeLongue(const char* fichier, bool ombres, std::vector<std::string>& lignes) {
  lignes.clear();
  std::string contenu;
  if (!lire_fichier(fichier, contenu)) return false;
  lignes = LignesLongues(contenu, ombres);
  return true;
}

// =============================================================================================
// The eleven readers

namespace {

void lire_ombres(const std::vector<std::string>& lignes) {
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

void lire_persos(const std::vector<std::string>& lignes) {
  for (const std::string& l : lignes) {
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

// Long lists other than the shadows are not read at all when their file does not open; the
// short lists and the shadow list then read as empty text (one empty line).
bool longue_sans_fichier_ignoree(catalogues::Catalogue c) {
  using namespace catalogues;
  return c == OBSTACLES || c == TERRESTRES || c == AERIENS || c == POLYVALENTS;
}

void lire_depuis_fichier(catalogues::Catalogue c) {
  std::string contenu;
  if (!lire_fichier(catalogues::NomCatalogue(c), contenu) && longue_sans_fichier_ignoree(c)) return;
  catalogues::LireCatalogue(c, contenu);
}

}  // namespace

const char* catalogues::NomCatalogue(Catalogue c) {
  static const char* const noms[NB_CATALOGUES] = {"Objets.txt",
                                                  "ObjetsDestructible.txt",
                                                  "Obstacles.txt",
                                                  "Ombres.txt",
                                                  "Vehicules/Terrestres.txt",
                                                  "Vehicules/Aeriens.txt",
                                                  "Vehicules/Polyvalents.txt",
                                                  "Persos.txt",
                                                  "Objets_Animes.txt",
                                                  "Hommes/Hommes.txt",
                                                  "Femmes/Femmes.txt"};
  return c >= 0 && c < NB_CATALOGUES ? noms[c] : "";
}

std::string_view catalogues::DossierCatalogue(Catalogue c) {
  switch (c) {
    case OBSTACLES:
      return "Obstacles/";
    case TERRESTRES:
      return "Vehicules/Terrestres/";
    case AERIENS:
      return "Vehicules/Aeriens/";
    case POLYVALENTS:
      return "Vehicules/Polyvalents/";
    default:
      return "";
  }
}

bool catalogues::ListeLongue(Catalogue c) {
  return c == OBSTACLES || c == OMBRES || c == TERRESTRES || c == AERIENS || c == POLYVALENTS;
}

std::vector<std::string> catalogues::NomsEntrees(Catalogue c, std::string_view texte) {
  if (c < 0 || c >= NB_CATALOGUES) return {};
  std::vector<std::string> noms = ListeLongue(c) ? LignesLongues(texte, c == OMBRES) : LignesCourtes(texte);
  const std::string_view dossier = DossierCatalogue(c);
  if (!dossier.empty())
    for (std::string& n : noms) n.insert(0, dossier.data(), dossier.size());
  return noms;
}

void catalogues::CreerEntrees(Catalogue c, const std::vector<std::string>& noms) {
  switch (c) {
    case OBJETS:
      creer_entrees<Reference_Objet>(noms);
      break;
    case OBJETS_DESTRUCTIBLES:
      creer_entrees<Reference_ObjetDestructible>(noms);
      break;
    case OBSTACLES:
      creer_entrees<Reference_Obstacle>(noms);
      break;
    case OMBRES:
      lire_ombres(noms);
      break;
    case TERRESTRES:
      creer_entrees<Reference_Vehicules_Terrestres>(noms);
      break;
    case AERIENS:
      creer_entrees<Reference_Vehicules_Aeriens>(noms);
      break;
    case POLYVALENTS:
      creer_entrees<Reference_Vehicules_Polyvalents>(noms);
      break;
    case PERSOS:
      lire_persos(noms);
      break;
    case OBJETS_ANIMES:
      creer_entrees<Reference_Objet_Animes>(noms);
      break;
    case HOMMES:
      creer_elements(noms, 0);
      break;
    case FEMMES:
      creer_elements(noms, 1);
      break;
    default:
      break;
  }
}

void catalogues::LireCatalogue(Catalogue c, std::string_view texte) {
  CreerEntrees(c, NomsEntrees(c, texte));
}

void LectureObjets() { lire_depuis_fichier(catalogues::OBJETS); }
void LectureObjets_Destructibles() { lire_depuis_fichier(catalogues::OBJETS_DESTRUCTIBLES); }
void LectureObjetsAnimes() { lire_depuis_fichier(catalogues::OBJETS_ANIMES); }
void LectureObstacles() { lire_depuis_fichier(catalogues::OBSTACLES); }
void LectureVehiculesTerrestres() { lire_depuis_fichier(catalogues::TERRESTRES); }
void LectureVehiculesAeriens() { lire_depuis_fichier(catalogues::AERIENS); }
void LectureVehiculesPolyvalents() { lire_depuis_fichier(catalogues::POLYVALENTS); }
// A missing shadow list still gives one entry with an empty name.
void LectureOmbres() { lire_depuis_fichier(catalogues::OMBRES); }
void LecturePersos() { lire_depuis_fichier(catalogues::PERSOS); }
void LectureHommes() { lire_depuis_fichier(catalogues::HOMMES); }
void LectureFemmes() { lire_depuis_fichier(catalogues::FEMMES); }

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
