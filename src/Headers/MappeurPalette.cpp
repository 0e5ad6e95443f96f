// The editor palette: entries of every category with their layout in the palette column, the
// placed items of the edited map, and the composed soldier preview.
#include "Mappeur.h"

#include <SDL_image.h>
#include <SDL_rotozoom.h>

#include <algorithm>
#include <string>

#include "Armes.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Ombre.h"
#include "OuvrirImage.h"
#include "Partie.h"
#include "platform/PlainFile.h"
#include "ImagesPlusTard.h"

namespace {

// Blits `s` (source rectangle `source`, or the whole surface when null) at screen point (x, y).
void dessiner(SDL_Surface* s, const SDL_Rect* source, long x, long y) {
  if (!s || !general::ecran) return;
  if (source && (source->w == 0 || source->h == 0)) return;
  SDL_Rect dest;
  dest.x = sature16(x);
  dest.y = sature16(y);
  dest.w = 0;
  dest.h = 0;
  SDL_Rect src;
  if (source) src = *source;
  plus_tard::preparer(s);
  SDL_BlitSurface(s, source ? &src : nullptr, general::ecran, &dest);
}

std::string texte(const char* t) { return t ? std::string(t) : std::string(); }

// Layout rules of the palette column (200 pixels wide: a row keeps an entry while x + w <= 199).
void rangee_plus_haute(MiseEnPage& mp, int w, int h, SDL_Rect& pos) {
  if (mp.x + w <= 199) {
    pos.x = sature16(mp.x);
    mp.y_max = std::max(mp.y_max, h);
  } else {
    mp.x = 0;
    mp.y += mp.y_max;
    mp.y_max = h;
    pos.x = 0;
    pos.y = sature16(mp.y);
  }
  mp.x += w;
}

void rangee_propre_hauteur(MiseEnPage& mp, int w, int h, SDL_Rect& pos) {
  if (mp.x + w <= 199) {
    pos.x = sature16(mp.x);
  } else {
    mp.x = 0;
    mp.y += h;
    pos.x = 0;
    pos.y = sature16(mp.y);
  }
  mp.x += w;
}

void rangee_differee(MiseEnPage& mp, int w, int h, SDL_Rect& pos) {
  if (mp.x + w <= 199 || mp.y_max == 0) {
    pos.x = sature16(mp.x);
    mp.y_max = std::max(mp.y_max, h);
  } else {
    mp.y_max = std::max(mp.y_max, h);
    mp.x = 0;
    mp.y += mp.y_max;
    pos.x = 0;
    pos.y = sature16(mp.y);
    mp.y_max = 0;
  }
  mp.x += w;
}

// Skin as the skin-picture table takes it (0, 1, 2); any other value reads as 0.
int peau_image(char c) { return (c >= 0 && c <= 2) ? c : 0; }

}  // namespace

// =============================================================================================
// Palette entries

Objet_de_Reference* Objet_de_Reference::Objets_de_Reference[Objet_de_Reference::CAPACITE] = {};
int Objet_de_Reference::nb_Objet_de_reference = 0;
Objet_de_Reference* Objet_de_Reference::Vide = nullptr;

MiseEnPage Reference_Cible::mise_en_page;
MiseEnPage Reference_Ombre::mise_en_page;
MiseEnPage Reference_Obstacle::mise_en_page;
MiseEnPage Reference_Ennemi::mise_en_page;
MiseEnPage Reference_Allie::mise_en_page;
MiseEnPage Reference_Objet::mise_en_page;
MiseEnPage Reference_ObjetDestructible::mise_en_page;
MiseEnPage Reference_Objet_cle::mise_en_page;
MiseEnPage Reference_Vehicules_Terrestres::mise_en_page;
MiseEnPage Reference_Vehicules_Aeriens::mise_en_page;
MiseEnPage Reference_Vehicules_Polyvalents::mise_en_page;
MiseEnPage Reference_Objet_Animes::mise_en_page;

namespace {
// Set by ViderPalette so that every entry gives its thumbnail back when forgotten.
bool liberer_toutes_vignettes = false;

// What every entry of a laid-out category does first: its number, layer, name and category, and
// the start of its place in the column. An entry of a full category (or of a full palette) leaves
// the palette table at once and keeps number -1: it is never found by a map record and never drawn.
void numeroter(Objet_de_Reference& e, MiseEnPage& mp, int categorie, const std::string& nom) {
  e.type = static_cast<signed char>(categorie);
  e.layer = 3;
  e.Nom = nom.c_str();
  e.position = general::origine;
  e.position.y = sature16(mp.y);
  if (!e.enregistre || mp.nb_element < 0 || mp.nb_element >= Objet_de_Reference::MAX_PAR_CATEGORIE) {
    if (e.enregistre) {
      // Just appended by the base constructor: it is the last entry.
      --Objet_de_Reference::nb_Objet_de_reference;
      Objet_de_Reference::Objets_de_Reference[Objet_de_Reference::nb_Objet_de_reference] = nullptr;
      e.enregistre = false;
    }
    e.element_actuel = -1;
    return;
  }
  e.element_actuel = mp.nb_element;
  ++mp.nb_element;
}

// Last step of an entry of a laid-out category: a numbered entry takes its place in the column
// by its category's row rule, at the size of its thumbnail frame.
void ranger(Objet_de_Reference& e, MiseEnPage& mp, void (*rangee)(MiseEnPage&, int, int, SDL_Rect&)) {
  if (e.element_actuel >= 0) rangee(mp, e.TramePrincipale.w, e.TramePrincipale.h, e.position);
}
}  // namespace

Objet_de_Reference::Objet_de_Reference()
    : type(SENTINELLE), element_actuel(0), enregistre(false), vignette_possedee(nullptr) {
  image = image_propre;
  image_propre[0] = nullptr;
  image_propre[1] = nullptr;
  TramePrincipale = SDL_Rect{0, 0, 0, 0};
  vivant = true;
  Tas = false;
  if (nb_Objet_de_reference < CAPACITE) {
    Objets_de_Reference[nb_Objet_de_reference++] = this;
    enregistre = true;
  }
}

Objet_de_Reference::~Objet_de_Reference() {
  if (enregistre) {
    // Leaves the palette table (only tests and tools ever delete entries).
    for (int i = 0; i < nb_Objet_de_reference; ++i) {
      if (Objets_de_Reference[i] != this) continue;
      for (int j = i; j + 1 < nb_Objet_de_reference; ++j) Objets_de_Reference[j] = Objets_de_Reference[j + 1];
      --nb_Objet_de_reference;
      Objets_de_Reference[nb_Objet_de_reference] = nullptr;
      break;
    }
  }
  if (Vide == this) Vide = nullptr;
  if (vignette_possedee) {  // an entry owns its half-size thumbnail
    SDL_FreeSurface(vignette_possedee);
    vignette_possedee = nullptr;
  }
}

void Objet_de_Reference::comportement() {
  if (!image || !image[1] || TramePrincipale.w == 0 || TramePrincipale.h == 0) return;
  dessiner(image[1], &TramePrincipale, position.x, position.y - general::Scrolling_Mappeur.y);
}

int Objet_de_Reference::relever_camp() { return 2; }

bool Objet_de_Reference::place_pour(int nb_dans_categorie) {
  return nb_dans_categorie >= 0 && nb_dans_categorie < MAX_PAR_CATEGORIE && nb_Objet_de_reference < CAPACITE;
}

Objet_de_Reference* Objet_de_Reference::Trouver(int type_cherche, int origine) {
  if (type_cherche == SENTINELLE) return nullptr;
  for (int i = 0; i < nb_Objet_de_reference; ++i) {
    Objet_de_Reference* e = Objets_de_Reference[i];
    if (e && e->type == type_cherche && e->element_actuel == origine) return e;
  }
  return nullptr;
}

void Objet_de_Reference::charger_vignette(const char* chemin) {
  SDL_Surface* pleine = chemin && platform::isPlainFile(chemin) ? IMG_Load(chemin) : nullptr;
  SDL_Surface* demi = nullptr;
  if (pleine) {
    demi = TournerImage(pleine, 0, 0.5);
    SDL_FreeSurface(pleine);
  }
  image[0] = nullptr;
  image[1] = demi;
  vignette_possedee = demi;
  TramePrincipale = SDL_Rect{0, 0, 0, 0};
  if (demi) {
    TramePrincipale.w = static_cast<Uint16>(demi->w);
    TramePrincipale.h = static_cast<Uint16>(demi->h);
  }
}

void Bliting_Objets_de_Reference(int categorie) {
  for (int i = 0; i < Objet_de_Reference::nb_Objet_de_reference; ++i) {
    Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
    if (e && e->type == categorie) e->comportement();
  }
}

// --- the categories ---

Reference_Cible::Reference_Cible(const char* nom) : camp(0) {
  MiseEnPage& mp = mise_en_page;
  // The first objective entry is the one to defend, every later one the one to destroy.
  camp = (mp.x == 0 && mp.nb_element == 0) ? 0 : 1;
  numeroter(*this, mp, CATEGORIE_OBJECTIFS, texte(nom));
  charger_vignette(("Divers/" + texte(nom)).c_str());
  ranger(*this, mp, rangee_plus_haute);
}
void Reference_Cible::comportement() { Objet_de_Reference::comportement(); }
int Reference_Cible::relever_camp() { return camp; }

Reference_Ombre::Reference_Ombre(Ombre& ombre)
    : Reference_Ombre(ombre.image ? ombre.image[0] : nullptr, ombre.image ? ombre.image[1] : nullptr,
                      ombre.nom) {}

Reference_Ombre::Reference_Ombre(SDL_Surface* pleine, SDL_Surface* demi, const char* nom) {
  MiseEnPage& mp = mise_en_page;
  numeroter(*this, mp, CATEGORIE_OMBRES, texte(nom));
  image[0] = pleine;
  image[1] = demi;
  TramePrincipale = SDL_Rect{0, 0, 0, 0};
  if (demi) {
    TramePrincipale.w = static_cast<Uint16>(demi->w);
    TramePrincipale.h = static_cast<Uint16>(demi->h);
  }
  ranger(*this, mp, rangee_plus_haute);
}

void Reference_Ombre::comportement() {
  if (TramePrincipale.w == 0 || TramePrincipale.h == 0) return;
  std::string chemin = "Ombres/" + texte(Nom.c_str());
  SDL_Surface* s = AllouerImage(chemin.c_str(), general::dezoom);
  dessiner(s, &TramePrincipale, position.x, position.y - general::Scrolling_Mappeur.y);
}

Reference_Obstacle::Reference_Obstacle(const char* nom) {
  numeroter(*this, mise_en_page, CATEGORIE_OBSTACLES, texte(nom));
  charger_vignette(texte(nom).c_str());
  ranger(*this, mise_en_page, rangee_propre_hauteur);
}

namespace {
void colonne_soldat(Objet_de_Reference& e, MiseEnPage& mp, Perso& perso, int categorie, const char* nom) {
  numeroter(e, mp, categorie, texte(nom));
  perso = LirePerso(const_cast<char*>(texte(nom).c_str()));
  e.TramePrincipale = SDL_Rect{0, 0, 65, 65};
  if (e.element_actuel < 0) return;
  e.position.x = 0;
  e.position.y = sature16(mp.y);
  mp.y += 65;
}
}  // namespace

Reference_Ennemi::Reference_Ennemi(const char* nom) {
  colonne_soldat(*this, mise_en_page, perso, CATEGORIE_ENNEMIS, nom);
}
namespace {
// The soldier's name under its picture in the palette: the file name without its folder.
void nom_sous_soldat(const Objet_de_Reference& e) {
  const long haut = static_cast<long>(e.position.y) - general::Scrolling_Mappeur.y;
  if (!general::Police || !general::ecran || haut + 65 <= 0 || haut >= HauteurEcran()) return;
  std::string nom = e.Nom.c_str();
  const std::string::size_type barre = nom.find_last_of('/');
  if (barre != std::string::npos) nom = nom.substr(barre + 1);
  if (nom.empty()) return;
  SDL_Color blanc = general::Blanc;
  SDL_Surface* t = TTF_RenderText_Solid(general::Police, nom.c_str(), blanc);
  if (!t) return;
  SDL_Rect d = Rect(e.position.x + 2, sature16(haut + 65 - t->h), 0, 0);
  SDL_BlitSurface(t, nullptr, general::ecran, &d);
  SDL_FreeSurface(t);
}
}  // namespace

void Reference_Ennemi::comportement() {
  DessinerApercuSoldat(perso, Rect(position.x, position.y - general::Scrolling_Mappeur.y, 0, 0));
  nom_sous_soldat(*this);
}

Reference_Allie::Reference_Allie(const char* nom) {
  colonne_soldat(*this, mise_en_page, perso, CATEGORIE_ALLIES, nom);
}
void Reference_Allie::comportement() {
  DessinerApercuSoldat(perso, Rect(position.x, position.y - general::Scrolling_Mappeur.y, 0, 0));
  nom_sous_soldat(*this);
}

namespace {
// Thumbnail drawn only when it shows vertically in the palette column.
void vignette_visible(Objet_de_Reference& e) {
  const long haut = static_cast<long>(e.position.y) - general::Scrolling_Mappeur.y;
  if (haut + e.TramePrincipale.h > 0 && haut < HauteurEcran()) e.Objet_de_Reference::comportement();
}
void liberer_vignette(SDL_Surface*& v, SDL_Surface** image) {
  if (liberer_toutes_vignettes) return;  // the base destructor does it
  if (v) SDL_FreeSurface(v);
  if (image && image[1] == v) image[1] = nullptr;
  v = nullptr;
}
}  // namespace

Reference_Objet::Reference_Objet(const char* nom) {
  numeroter(*this, mise_en_page, CATEGORIE_OBJETS, texte(nom));
  charger_vignette(("Objets/" + texte(nom)).c_str());
  ranger(*this, mise_en_page, rangee_plus_haute);
}
void Reference_Objet::comportement() { vignette_visible(*this); }
Reference_Objet::~Reference_Objet() { liberer_vignette(vignette_possedee, image); }

Reference_ObjetDestructible::Reference_ObjetDestructible(const char* nom) {
  numeroter(*this, mise_en_page, CATEGORIE_DESTRUCTIBLES, texte(nom));
  charger_vignette(("Objets_destructibles/" + texte(nom) + "/" + "intact.png").c_str());
  ranger(*this, mise_en_page, rangee_plus_haute);
}
void Reference_ObjetDestructible::comportement() { vignette_visible(*this); }
Reference_ObjetDestructible::~Reference_ObjetDestructible() { liberer_vignette(vignette_possedee, image); }

Reference_Objet_cle::Reference_Objet_cle(const char* nom) {
  numeroter(*this, mise_en_page, CATEGORIE_OBJETS_CLES, texte(nom));
  charger_vignette(("Divers/" + texte(nom)).c_str());
  ranger(*this, mise_en_page, rangee_plus_haute);
}
void Reference_Objet_cle::comportement() { Objet_de_Reference::comportement(); }

Reference_Vehicules_Terrestres::Reference_Vehicules_Terrestres(const char* nom) {
  numeroter(*this, mise_en_page, CATEGORIE_VEHICULES_TERRESTRES, texte(nom));
  charger_vignette((texte(nom) + "normal.png").c_str());
  ranger(*this, mise_en_page, rangee_propre_hauteur);
}

Reference_Vehicules_Aeriens::Reference_Vehicules_Aeriens(const char* nom) {
  numeroter(*this, mise_en_page, CATEGORIE_VEHICULES_AERIENS, texte(nom));
  charger_vignette((texte(nom) + "normal.png").c_str());
  ranger(*this, mise_en_page, rangee_plus_haute);
}

Reference_Vehicules_Polyvalents::Reference_Vehicules_Polyvalents(const char* nom) {
  numeroter(*this, mise_en_page, CATEGORIE_VEHICULES_POLYVALENTS, texte(nom));
  charger_vignette((texte(nom) + "normal.png").c_str());
  ranger(*this, mise_en_page, rangee_differee);
}

Reference_Objet_Animes::Reference_Objet_Animes(const char* nom) {
  numeroter(*this, mise_en_page, CATEGORIE_OBJETS_ANIMES, "Objets_Animes/" + texte(nom));
  charger_vignette(("Objets_Animes/" + texte(nom) + "1.png").c_str());
  ranger(*this, mise_en_page, rangee_plus_haute);
}
void Reference_Objet_Animes::comportement() { vignette_visible(*this); }
Reference_Objet_Animes::~Reference_Objet_Animes() { liberer_vignette(vignette_possedee, image); }

MiseEnPage* MiseEnPageCategorie(int categorie) {
  switch (categorie) {
    case CATEGORIE_OBJECTIFS:
      return &Reference_Cible::mise_en_page;
    case CATEGORIE_OMBRES:
      return &Reference_Ombre::mise_en_page;
    case CATEGORIE_OBSTACLES:
      return &Reference_Obstacle::mise_en_page;
    case CATEGORIE_ENNEMIS:
      return &Reference_Ennemi::mise_en_page;
    case CATEGORIE_ALLIES:
      return &Reference_Allie::mise_en_page;
    case CATEGORIE_OBJETS:
      return &Reference_Objet::mise_en_page;
    case CATEGORIE_DESTRUCTIBLES:
      return &Reference_ObjetDestructible::mise_en_page;
    case CATEGORIE_OBJETS_CLES:
      return &Reference_Objet_cle::mise_en_page;
    case CATEGORIE_VEHICULES_TERRESTRES:
      return &Reference_Vehicules_Terrestres::mise_en_page;
    case CATEGORIE_VEHICULES_AERIENS:
      return &Reference_Vehicules_Aeriens::mise_en_page;
    case CATEGORIE_VEHICULES_POLYVALENTS:
      return &Reference_Vehicules_Polyvalents::mise_en_page;
    case CATEGORIE_OBJETS_ANIMES:
      return &Reference_Objet_Animes::mise_en_page;
    default:
      return nullptr;
  }
}

void ViderPalette() {
  DesallouerMap();
  if (Reference::Vide) {
    Reference* v = Reference::Vide;
    Reference::Vide = nullptr;
    delete v;
  }
  Reference::References.clear();
  Reference::derniere_Reference = 0;
  liberer_toutes_vignettes = true;
  while (Objet_de_Reference::nb_Objet_de_reference > 0) {
    Objet_de_Reference* e =
        Objet_de_Reference::Objets_de_Reference[Objet_de_Reference::nb_Objet_de_reference - 1];
    if (!e) {
      --Objet_de_Reference::nb_Objet_de_reference;
      continue;
    }
    delete e;  // leaves the table itself
  }
  liberer_toutes_vignettes = false;
  Objet_de_Reference::Vide = nullptr;
  for (int c = CATEGORIE_OBJECTIFS; c <= CATEGORIE_SENTINELLE; ++c)
    if (MiseEnPage* mp = MiseEnPageCategorie(c)) mp->remettre();
  Reference_Perso::nb_allies = 0;
  Reference_Perso::nb_ennemis = 0;
}

// =============================================================================================
// Placed items

std::vector<Reference*> Reference::References;
int Reference::derniere_Reference = 0;
Reference* Reference::Vide = nullptr;

// Every member touched here is checked in the sanitized builds, and a map makes one item per
// record: each field is written once (Bliting() already made a live object that the table does
// not own, with an empty frame and its own two empty pictures).
Reference::Reference(Objet_de_Reference* entree, SDL_Rect pos)
    : element_actuel(derniere_Reference), type(Objet_de_Reference::SENTINELLE), Origine(0), Nom(nullptr) {
  image = image_propre;
  position = pos;
  if (References.size() != static_cast<size_t>(derniere_Reference))
    References.resize(static_cast<size_t>(derniere_Reference));
  References.push_back(this);
  ++derniere_Reference;
  if (!entree) return;
  const auto categorie = entree->type;
  if (categorie != Objet_de_Reference::SENTINELLE)
    if (SDL_Surface** images = entree->image) {
      image_propre[0] = images[0];
      image_propre[1] = images[1];
    }
  Origine = static_cast<signed char>(entree->element_actuel);
  Nom = entree->Nom.texte;
  type = static_cast<Uint8>(categorie);
  TramePrincipale = entree->TramePrincipale;
  layer = 1;
}

Reference::~Reference() {
  // A deleted item's slot holds the empty item, never a dangling pointer. (Its pictures belong to
  // the image cache: Bliting forgets them.)
  const int32_t i = element_actuel;
  if (i >= 0 && i < static_cast<int32_t>(References.size()) && References[static_cast<size_t>(i)] == this)
    References[static_cast<size_t>(i)] = (Vide == this) ? nullptr : Vide;
}

void Reference::comportement() {
  if (type == Objet_de_Reference::SENTINELLE) return;
  if (!image || !image[general::dezoom ? 1 : 0]) return;
  dessiner(image[general::dezoom ? 1 : 0], &TramePrincipale,
           static_cast<long>(position.x) - general::Scrolling.x,
           static_cast<long>(position.y) - general::Scrolling.y);
}

int Reference::retourner_vie() { return 1; }
int Reference::retourner_camp() { return 2; }

ReferenceCible::ReferenceCible(Objet_de_Reference* entree, SDL_Rect pos, int v)
    : Reference(entree, pos), vie(v) {}
int ReferenceCible::retourner_vie() { return vie; }

int Reference_Perso::nb_allies = 0;
int Reference_Perso::nb_ennemis = 0;

Reference_Perso::Reference_Perso(Objet_de_Reference* entree, SDL_Rect pos, const Perso& p)
    : Reference(entree, pos), perso(p) {
  // The soldier draws its own preview: no thumbnail.
  image[0] = nullptr;
  image[1] = nullptr;
}

Reference_Perso::~Reference_Perso() {
  if (compte(perso)) {
    int& n = compteur(perso);
    if (n > 0) --n;
  }
}

bool Reference_Perso::compte(const Perso& p) { return p.armeprincipale != 2; }
int& Reference_Perso::compteur(const Perso& p) { return p.camp_perso ? nb_ennemis : nb_allies; }
void Reference_Perso::compter() {
  if (compte(perso)) ++compteur(perso);
}

void Reference_Perso::comportement() {
  const long px = static_cast<long>(position.x) - general::Scrolling.x;
  const long py = static_cast<long>(position.y) - general::Scrolling.y;
  if (!(px > 0 && px < LargeurEcran() && py > -300 && py < HauteurEcran())) return;
  DessinerApercuSoldat(perso, Rect(static_cast<int>(px), static_cast<int>(py), 0, 0));
}

// =============================================================================================
// The composed soldier preview

void DessinerApercuSoldat(const Perso& perso, SDL_Rect p) {
  const int s = perso_valide::sexe(perso);
  const int cb = perso_valide::peau(perso);
  const int ci = peau_image(static_cast<char>(perso.couleur_de_peau));
  Partie* corps = BCorps[s][cb][0];
  const int largeur_corps = corps ? corps->dm_image.w : 0;
  const long x0 = p.x;
  const long y0 = p.y;
  // Centring a point by a width w.
  auto centre = [&](int w) { return x0 + (366 - w) / 4 - largeur_corps / 2; };
  auto bras = [&](Partie* strip) {
    if (!strip || strip->nb_frame == 0) return;
    dessiner(strip->Image[1][0][0], nullptr, centre(strip->dm_image.w), y0 + 4);
  };

  // The far arm (row 0), then the skin.
  bras(BBras[s][cb][0][1]);
  dessiner(Element::CouleurPeau[1][ci][s], nullptr, x0, y0);
  // The clothing layers, with the weapon, the near arm and the sleeve after layer 4.
  for (int i = 0; i < Element::NB_COUCHES; ++i) {
    Element* e = Element::Relever(s, perso.Vetements[i]);
    if (e && perso.Vetements[i] < Element::dernier_element[s] && e->Images[1][0][i])
      dessiner(e->Images[1][0][i], nullptr, x0, y0);
    if (i != 4) continue;
    // A weapon number outside the 12 choices has no picture.
    const unsigned arme = perso.armeprincipale;
    if (arme < 12 && Element::ArmesPrincipales[arme]) {
      SDL_Surface* img = Element::ArmesPrincipales[arme]->donnerImage(0, general::dezoom);
      if (img) dessiner(img, nullptr, x0 + (366 - 2 * img->w) / 4 - largeur_corps / 2, y0 + 4);
    }
    bras(BBras[s][cb][1][1]);
    Element* manche = Element::Relever(s, perso.Bras);
    if (manche && manche->existence_bras && manche->Bras[0])
      dessiner(manche->Bras[1], nullptr, centre(manche->Bras[0]->w), y0 + 4);
  }
}
