// Undo and redo in the map editor. Every change to the map (an item placed, an item deleted with its
// markers, the properties form) keeps a picture of the map as it was just before: the placed items
// in their table order, with everything the map writer reads from them, and the map's properties.
// Undoing puts that picture back in place of the map on screen, so the map saved afterwards is
// exactly the one that was saved (or would have been) before the change.
#include <algorithm>
#include <cstring>
#include <string>
#include <functional>
#include <vector>

#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"

namespace mappeur {
namespace {

enum class Genre { Simple, Cible, Soldat };

// What an item is made of: the writer's fields (category, number, position, hit points) and what
// drawing and the editor's rules use (the shared name, the thumbnail, the frame, the soldier).
struct Element {
  Genre genre = Genre::Simple;
  Uint8 type = 0;
  signed char origine = 0;
  char* nom = nullptr;  // the palette entry's name text, alive for the whole editing session
  SDL_Surface* image[2] = {nullptr, nullptr};
  SDL_Rect position{};
  SDL_Rect trame{};
  int32_t vie = 0;
  Perso perso;
};

struct Proprietes {
  std::string fond, sol, cine_debut, cine_fin, meteo;
  long temps = 0;
  long effectifs[2] = {0, 0};
  char infiltration = 0;
  char choix = 0;
  bool operator==(const Proprietes& o) const {
    return fond == o.fond && sol == o.sol && cine_debut == o.cine_debut && cine_fin == o.cine_fin &&
           meteo == o.meteo && temps == o.temps && effectifs[0] == o.effectifs[0] &&
           effectifs[1] == o.effectifs[1] && infiltration == o.infiltration && choix == o.choix;
  }
};

struct Etat {
  std::vector<Element> elements;
  Proprietes proprietes;
};

bool meme_perso(const Perso& a, const Perso& b) {
  return a.armeprincipale == b.armeprincipale && a.arme_melee == b.arme_melee &&
         a.projectile == b.projectile && a.aura == b.aura &&
         std::memcmp(a.Vetements, b.Vetements, sizeof a.Vetements) == 0 && a.Bras == b.Bras &&
         a.camp_perso == b.camp_perso && a.Wex == b.Wex && a.vie_perso == b.vie_perso &&
         a.couleur_de_peau == b.couleur_de_peau && a.sexe == b.sexe;
}

bool meme_rect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool operator==(const Element& a, const Element& b) {
  return a.genre == b.genre && a.type == b.type && a.origine == b.origine && a.nom == b.nom &&
         a.image[0] == b.image[0] && a.image[1] == b.image[1] && meme_rect(a.position, b.position) &&
         meme_rect(a.trame, b.trame) && a.vie == b.vie &&
         (a.genre != Genre::Soldat || meme_perso(a.perso, b.perso));
}

bool operator==(const Etat& a, const Etat& b) {
  return a.proprietes == b.proprietes && a.elements == b.elements;
}

bool vivant(const Reference* r) {
  return r && r != Reference::Vide && r->type != Objet_de_Reference::SENTINELLE;
}

Etat photographier() {
  Etat e;
  const int n = std::min<int>(Reference::derniere_Reference, static_cast<int>(Reference::References.size()));
  for (int i = 0; i < n; ++i) {
    const Reference* r = Reference::References[static_cast<size_t>(i)];
    if (!vivant(r)) continue;
    Element el;
    el.type = r->type;
    el.origine = r->Origine;
    el.nom = r->Nom;
    el.image[0] = r->image ? r->image[0] : nullptr;
    el.image[1] = r->image ? r->image[1] : nullptr;
    el.position = r->position;
    el.trame = r->TramePrincipale;
    if (const auto* s = dynamic_cast<const Reference_Perso*>(r)) {
      el.genre = Genre::Soldat;
      el.perso = s->perso;
    } else if (const auto* c = dynamic_cast<const ReferenceCible*>(r)) {
      el.genre = Genre::Cible;
      el.vie = c->vie;
    }
    e.elements.push_back(el);
  }
  Proprietes& p = e.proprietes;
  p.fond = general::nom_fond.c_str();
  p.sol = general::nom_sol.c_str();
  p.cine_debut = general::nom_cine_debut_de_map.c_str();
  p.cine_fin = general::nom_cine_fin_de_map.c_str();
  p.meteo = general::Meteorologie.c_str();
  p.temps = general::temps_map;
  p.effectifs[0] = general::effectifs_map[0];
  p.effectifs[1] = general::effectifs_map[1];
  p.infiltration = general::infiltration;
  p.choix = general::Choix_perso;
  return e;
}

void restaurer(const Etat& e) {
  DesallouerMap();
  for (const Element& el : e.elements) {
    Reference* r = nullptr;
    switch (el.genre) {
      case Genre::Soldat:
        r = new Reference_Perso(nullptr, el.position, el.perso);
        break;
      case Genre::Cible:
        r = new ReferenceCible(nullptr, el.position, el.vie);
        break;
      case Genre::Simple:
        r = new Reference(nullptr, el.position);
        break;
    }
    r->type = el.type;
    r->Origine = el.origine;
    r->Nom = el.nom;
    r->image[0] = el.image[0];
    r->image[1] = el.image[1];
    r->TramePrincipale = el.trame;  // a marker keeps its host's size
    r->layer = 1;
    if (el.genre == Genre::Soldat) static_cast<Reference_Perso*>(r)->compter();
  }
  const Proprietes& p = e.proprietes;
  general::nom_fond = p.fond.c_str();
  general::nom_sol = p.sol.c_str();
  general::nom_cine_debut_de_map = p.cine_debut.c_str();
  general::nom_cine_fin_de_map = p.cine_fin.c_str();
  general::Meteorologie = p.meteo.c_str();
  general::temps_map = p.temps;
  general::effectifs_map[0] = p.effectifs[0];
  general::effectifs_map[1] = p.effectifs[1];
  general::infiltration = p.infiltration;
  general::Choix_perso = p.choix;
}

std::vector<Etat> g_annuler, g_retablir;
// The map as it was last read or written: what closing the editor would lose is the difference.
Etat g_enregistre;
// Counts the clearings, so that a change that cleared the history (a new map loaded from the
// properties form) does not then record the map it replaced.
long g_generation = 0;

}  // namespace

void ViderHistorique() {
  g_annuler.clear();
  g_retablir.clear();
  ++g_generation;
}

void Modifier(const std::function<void()>& changement) {
  const long generation = g_generation;
  Etat avant = photographier();
  changement();
  if (generation != g_generation) return;
  if (photographier() == avant) return;  // a refused placement, a form left unchanged
  g_annuler.push_back(std::move(avant));
  g_retablir.clear();
}

bool Annuler() {
  if (g_annuler.empty()) return false;
  g_retablir.push_back(photographier());
  restaurer(g_annuler.back());
  g_annuler.pop_back();
  return true;
}

bool Retablir() {
  if (g_retablir.empty()) return false;
  g_annuler.push_back(photographier());
  restaurer(g_retablir.back());
  g_retablir.pop_back();
  return true;
}

void MarquerEnregistre() { g_enregistre = photographier(); }

namespace {
Proprietes g_de_cote;
}  // namespace
void MettreProprietesDeCote() { g_de_cote = photographier().proprietes; }
void RemettreProprietes() {
  const Proprietes& p = g_de_cote;
  general::nom_fond = p.fond.c_str();
  general::nom_sol = p.sol.c_str();
  general::nom_cine_debut_de_map = p.cine_debut.c_str();
  general::nom_cine_fin_de_map = p.cine_fin.c_str();
  general::Meteorologie = p.meteo.c_str();
  general::temps_map = p.temps;
  general::effectifs_map[0] = p.effectifs[0];
  general::effectifs_map[1] = p.effectifs[1];
  general::infiltration = p.infiltration;
  general::Choix_perso = p.choix;
}
bool NonEnregistre() { return !(photographier() == g_enregistre); }

size_t NbAnnulables() { return g_annuler.size(); }
size_t NbRetablissables() { return g_retablir.size(); }

}  // namespace mappeur

namespace mappeur {

bool RaccourciHistorique(const SDL_KeyboardEvent& touche) {
  const SDLMod mod = touche.keysym.mod;
  const bool ctrl = (mod & KMOD_CTRL) || Touches[SDLK_LCTRL] || Touches[SDLK_RCTRL];
  if (!ctrl) return false;
  const bool shift = (mod & KMOD_SHIFT) || Touches[SDLK_LSHIFT] || Touches[SDLK_RSHIFT];
  const int sym = touche.keysym.sym;
  if (sym == SDLK_z && !shift) {
    Annuler();
    return true;
  }
  if (sym == SDLK_y || (sym == SDLK_z && shift)) {
    Retablir();
    return true;
  }
  return false;
}

}  // namespace mappeur
