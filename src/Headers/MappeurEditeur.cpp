// The map editor: the entry prompt, the half-scale map with the palette column, the category and
// scrolling keys, placing and deleting items, the draw pass and the exit chain.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Classes.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Reglages.h"
#include "Mappeur.h"
#include "Menus.h"
#include "OuvrirImage.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace mappeur {

const char* const NomsCategories[13] = {"Objectifs a placer",
                                        "Ombres",
                                        "Obstacles",
                                        "Ennemis",
                                        "Allies",
                                        "Objets",
                                        "Objets Destructibles",
                                        "Ascenseur etc",
                                        "Vehicules Terrestres",
                                        "Vehicules Aeriens",
                                        nullptr,
                                        "Vehicules Polyvalents",
                                        "Objets Animes"};

// The same categories in English, for the language setting.
const char* const NomsCategoriesAnglais[13] = {
    "Objectives to place",  "Shadows",   "Obstacles",       "Enemies",      "Allies", "Objects",
    "Destructible Objects", "Lifts etc", "Ground Vehicles", "Air Vehicles", nullptr,  "Multi-role Vehicles",
    "Animated Objects"};
const char* NomCategorie(int c) {
  if (c < 0 || c >= 13) return nullptr;
  return reglages::T(NomsCategories[c], NomsCategoriesAnglais[c]);
}

int categorie_actuelle = 5;
Objet_de_Reference* selection = nullptr;

namespace {
void creer_perso_defaut(char* nom) { ::creerPerso(nom); }
void ecran_titre_defaut() { ::EcranTitre(); }
}  // namespace
void (*CreerPerso)(char* nom) = &creer_perso_defaut;
void (*EcranTitre)() = &ecran_titre_defaut;

int CategorieSuivante(int c) {
  if (c == 9) return 11;
  if (c >= 12 || c < 0) return 0;
  return c + 1;
}

int CategoriePrecedente(int c) {
  if (c == 11) return 9;
  if (c <= 0 || c > 12) return 12;
  return c - 1;
}

bool Inscriptible(const char* chemin) {
  if (!chemin || !*chemin) return false;
  struct stat st;
  if (::stat(chemin, &st) != 0) return true;  // a new file: the writer finds out
  if (S_ISDIR(st.st_mode)) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool Sauvegarder() {
  const std::string nom = std::string(general::nom_map.c_str()) + ".map";
  if (!Inscriptible(nom.c_str())) return false;
  return SauvegarderMap();
}

namespace {

// Does the placed item contain map point (x, y)?
bool contient(const Reference* r, long x, long y) {
  return r->position.x <= x && x < static_cast<long>(r->position.x) + r->TramePrincipale.w &&
         r->position.y <= y && y < static_cast<long>(r->position.y) + r->TramePrincipale.h;
}

bool vivante(const Reference* r) {
  return r && r != Reference::Vide && r->type != Objet_de_Reference::SENTINELLE;
}

int nb_emplacements() {
  return std::min<int>(Reference::derniere_Reference, static_cast<int>(Reference::References.size()));
}

// The last placed item of that category containing (x, y), or null.
Reference* trouver(int categorie, long x, long y) {
  for (int i = nb_emplacements() - 1; i >= 0; --i) {
    Reference* r = Reference::References[static_cast<size_t>(i)];
    if (vivante(r) && r->type == categorie && contient(r, x, y)) return r;
  }
  return nullptr;
}

bool meme_nom(const Objet_de_Reference* e, const char* nom) { return std::strcmp(e->Nom.c_str(), nom) == 0; }

}  // namespace

void Placer(Objet_de_Reference* E, int cx, int cy) {
  if (!E) return;
  const long px = static_cast<long>(cx) + general::Scrolling.x;
  const long py = static_cast<long>(cy) + general::Scrolling.y;
  const SDL_Rect Q = Rect(sature16(px - E->TramePrincipale.w / 2), sature16(py - E->TramePrincipale.h / 2), 0,
                          0);
  const int type = E->type;
  if (type == Objet_de_Reference::SENTINELLE || type == 7 || type == 0) {
    if (meme_nom(E, "Debut.png") || meme_nom(E, "Fin.png")) {
      // One start marker and one end marker: the new one replaces the old.
      for (int i = 0; i < nb_emplacements(); ++i) {
        Reference* r = Reference::References[static_cast<size_t>(i)];
        if (vivante(r) && r->Nom == E->Nom.texte) delete r;
      }
    }
    if (type == 0) {
      Reference* hote = trouver(6, px, py);
      if (!hote) hote = trouver(8, px, py);
      if (!hote) hote = trouver(11, px, py);
      if (!hote) hote = trouver(9, px, py);
      if (!hote && meme_nom(E, "detruire.png")) hote = trouver(3, px, py);
      if (!hote && meme_nom(E, "defendre.png")) hote = trouver(4, px, py);
      if (!hote || trouver(0, px, py)) return;
      const SDL_Rect pos_hote = hote->position;
      const SDL_Rect trame_hote = hote->TramePrincipale;
      ReferenceCible* marque = new ReferenceCible(E, Q, 0);
      // The file keeps 2 signed bytes of hit points.
      marque->vie = relever_nombre(reglages::T("Veuillez choisir le nombre de point de vie : ",
                                               "Please choose the number of life points : "),
                                   reglages::T("Points de vie : ", "Life points : "), 10, 32767);
      marque->position = pos_hote;
      marque->TramePrincipale.w = trame_hote.w;
      marque->TramePrincipale.h = trame_hote.h;
      return;
    }
    new Reference(E, Q);
    return;
  }
  if (type == 3 || type == 4) {
    const Perso p = LirePerso(E->Nom.c_str());
    const int n = p.camp_perso ? Reference_Perso::nb_ennemis : Reference_Perso::nb_allies;
    if (n >= 50 && Reference_Perso::compte(p)) return;
    Reference_Perso* soldat = new Reference_Perso(E, Q, p);
    soldat->compter();
    return;
  }
  new Reference(E, Q);
}

void Supprimer(int categorie, int cx, int cy) {
  const long px = static_cast<long>(cx) + general::Scrolling.x;
  const long py = static_cast<long>(cy) + general::Scrolling.y;
  Reference* r = trouver(categorie, px, py);
  if (!r) return;
  if (r->type != 0) {
    const Sint16 x = r->position.x, y = r->position.y;
    for (int i = 0; i < nb_emplacements(); ++i) {
      Reference* m = Reference::References[static_cast<size_t>(i)];
      if (vivante(m) && m != r && m->type == 0 && m->position.x == x && m->position.y == y) delete m;
    }
  }
  delete r;
}

}  // namespace mappeur

// =============================================================================================

void BlitingMappeur(int categorie) {
  for (int L = 0; L <= 9; ++L) {
    const long n = std::max<long>({static_cast<long>(Objet_de_Reference::nb_Objet_de_reference),
                                   Interface::derniere_interface,
                                   static_cast<long>(Reference::derniere_Reference)});
    for (long i = 0; i < n; ++i) {
      if (i < Objet_de_Reference::nb_Objet_de_reference) {
        Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
        if (e && e->layer == L && e->type == categorie) e->comportement();
      }
      if (i < Interface::derniere_interface && Interface::Interfaces) {
        Interface* w = Interface::Interfaces[i];
        if (w && w->layer == L) w->comportement();
      }
      if (i < Reference::derniere_Reference && i < static_cast<long>(Reference::References.size())) {
        Reference* r = Reference::References[static_cast<size_t>(i)];
        if (r && r->layer == L && r->type != Objet_de_Reference::SENTINELLE) r->comportement();
      }
    }
  }
}

namespace {

void remplir(Uint8 r, Uint8 g, Uint8 b) {
  if (general::ecran) SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, r, g, b));
}

void dessiner(SDL_Surface* s, long x, long y) {
  if (!s || !general::ecran) return;
  SDL_Rect d = Rect(sature16(x), sature16(y), 0, 0);
  SDL_BlitSurface(s, nullptr, general::ecran, &d);
}

// The ground strip under the map; nothing without its picture.
void bande_de_sol(SDL_Surface* g) {
  if (!g || g->w <= 0 || !general::ecran) return;
  const long sx = general::Scrolling.x;
  const long k0 = sx / g->w;
  for (long k = k0 - 3; k <= k0 + 2; ++k)
    dessiner(g, k * g->w - sx + 200,
             static_cast<long>(general::ecran->h) - g->h + general::origine.y - general::Scrolling.y);
}

void vider_evenements() {
  SDL_Event ev;
  while (platform::pollEvent(&ev)) {
  }
}

}  // namespace

int Mappeur() {
  using mappeur::categorie_actuelle;
  using mappeur::selection;
  vider_evenements();
  Touches.effacer();
  general::Scrolling = general::origine;
  remplir(122, 122, 122);
  platform::flip(general::ecran);

  char* nom = relever_texte(reglages::T("Veuillez saisir le nom de la map voulue : ", "Name of the map : "),
                            "Aucun");
  general::nom_map = nom ? nom : "";
  delete[] nom;

  vider_evenements();
  Touches.effacer();
  Souris.effacer();

  selection = Objet_de_Reference::nb_Objet_de_reference > 2 ? Objet_de_Reference::Objets_de_Reference[2]
                                                            : Objet_de_Reference::Vide;
  LireMap();
  mappeur::ViderHistorique();

  categorie_actuelle = 5;
  ecriture* message = new ecriture(general::Police,
                                   P_char(reglages::T("Ressources actuelles : ", "Current resources : ")),
                                   general::origine, general::Blanc);
  message->ajouter_ligne(mappeur::NomCategorie(categorie_actuelle));

  // The mouse pointer is on layer 4 here (drawn over the palette), back in the widget table if
  // an earlier editor release took it out.
  SDL_Rect curseur = Rect(0, 0, 0, 0);
  if (general::event.type == SDL_MOUSEMOTION)
    curseur = Rect(general::event.motion.x, general::event.motion.y, 0, 0);
  else if (general::event.type == SDL_MOUSEBUTTONDOWN || general::event.type == SDL_MOUSEBUTTONUP)
    curseur = Rect(general::event.button.x, general::event.button.y, 0, 0);
  if (Interface::Curseur) {
    if (!Interface::Curseur->est_enregistre()) Interface::Curseur->initialisation();
    Interface::Curseur->layer = 4;
    Interface::Curseur->position.x = curseur.x;
    Interface::Curseur->position.y = curseur.y;
  }
  AllouerImage("Armes/tir.png", 0, false);
  SDL_Surface* sol = AllouerImage("Sol/base.png", 1, false);

  Timing action;
  action.en_cours = true;
  action.remise_a_zero();
  Timing defilement;
  defilement.en_cours = true;
  defilement.remise_a_zero();

  bool sortie = false;
  platform::FramePacer cadence(PERIODE_ECRAN_MS, 10);
  while (general::continuer) {
    // 1. One event.
    SDL_Event ev;
    if (platform::pollEvent(&ev)) {
      general::event = ev;
      switch (ev.type) {
        case SDL_KEYDOWN:
          // Ctrl+Z / Ctrl+Y are the history's; the letter's own role is not played then.
          if (!mappeur::RaccourciHistorique(ev.key)) NoterEntree(ev);
          break;
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          NoterEntree(ev);
          break;
        case SDL_MOUSEMOTION:
          curseur = Rect(ev.motion.x, ev.motion.y, 0, 0);
          if (Interface::Curseur) {
            Interface::Curseur->position.x = curseur.x;
            Interface::Curseur->position.y = curseur.y;
          }
          break;
        case SDL_QUIT:
          general::continuer = false;
          break;
        default:
          break;
      }
      if (Touches[13]) {
        sortie = true;
        break;
      }
    }
    if (!general::continuer) break;

    // 2. Map scrolling (unbounded; the view coordinate wraps at 16 bits).
    if (Touches[SDLK_UP]) general::Scrolling.y = static_cast<Sint16>(general::Scrolling.y - 10);
    if (Touches[SDLK_DOWN]) general::Scrolling.y = static_cast<Sint16>(general::Scrolling.y + 10);
    if (Touches[SDLK_LEFT]) general::Scrolling.x = static_cast<Sint16>(general::Scrolling.x - 10);
    if (Touches[SDLK_RIGHT]) general::Scrolling.x = static_cast<Sint16>(general::Scrolling.x + 10);

    // 3. Category keys.
    if (action.cycle(300) == 3) {
      int nouvelle = categorie_actuelle;
      if (Touches[controles::C_DROITE])
        nouvelle = mappeur::CategorieSuivante(categorie_actuelle);
      else if (Touches[controles::C_GAUCHE])
        nouvelle = mappeur::CategoriePrecedente(categorie_actuelle);
      if (nouvelle != categorie_actuelle) {
        categorie_actuelle = nouvelle;
        message->retirer_ligne();
        message->ajouter_ligne(mappeur::NomCategorie(categorie_actuelle));
        action.remise_a_zero();
        general::Scrolling_Mappeur.y = 0;
      }
    }

    // 4. Palette scrolling (the "down" key scrolls up the list, as everywhere in the game).
    if (defilement.cycle(50) == 3) {
      defilement.remise_a_zero();
      if (Touches[controles::C_BAS])
        general::Scrolling_Mappeur.y = static_cast<Sint16>(general::Scrolling_Mappeur.y + 3);
      else if (Touches[controles::C_HAUT])
        general::Scrolling_Mappeur.y = static_cast<Sint16>(general::Scrolling_Mappeur.y - 3);
    }

    // 5. Mouse.
    const int cx = curseur.x, cy = curseur.y;
    if (Souris[1] && !Souris[3]) {
      if (cx < 200) {
        const long sy = general::Scrolling_Mappeur.y;
        for (int i = Objet_de_Reference::nb_Objet_de_reference - 1; i >= 0; --i) {
          Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
          if (!e || e->type != categorie_actuelle) continue;
          const long x = e->position.x, y = static_cast<long>(e->position.y) - sy;
          if (x <= cx && cx < x + e->TramePrincipale.w && y <= cy && cy < y + e->TramePrincipale.h) {
            selection = e;
            break;
          }
        }
      } else if (cx > 200) {
        if (action.cycle(250) == 3) {
          action.remise_a_zero();
          mappeur::Modifier([&] { mappeur::Placer(selection, cx, cy); });
        }
      }
    } else if (Souris[3] && !Souris[1] && cx > 200) {
      if (action.cycle(250) == 3) {
        action.remise_a_zero();
        mappeur::Modifier([&] { mappeur::Supprimer(categorie_actuelle, cx, cy); });
      }
    }

    // 6. Draw.
    remplir(122, 122, 122);
    bande_de_sol(sol);
    BlitingMappeur(categorie_actuelle);
    if (selection && selection->type == categorie_actuelle && selection->TramePrincipale.w > 0 &&
        selection->TramePrincipale.h > 0) {
      SDL_Surface* cadre = GenererCadre(selection->TramePrincipale.w, selection->TramePrincipale.h,
                                        general::Rouge, 3);
      dessiner(cadre, selection->position.x,
               static_cast<long>(selection->position.y) - general::Scrolling_Mappeur.y);
      if (cadre) SDL_FreeSurface(cadre);
    }
    platform::flip(general::ecran);
    cadence.endPass();

    // 7. Properties.
    if (Touches[controles::C_PROP] && action.cycle(500) == 3) {
      mappeur::Modifier(proprietemap);
      action.remise_a_zero();
    }
  }

  if (sortie) {
    general::Scrolling = Rect(0, 0, 0, 0);
    mappeur::Sauvegarder();
    DesallouerMappeur();
    char* perso = relever_texte(
        reglages::T("Choix du Nom du Personnage \xE0 modifier : ", "Name of the soldier to edit : "),
        "Nouveau_soldat");
    if (mappeur::CreerPerso) mappeur::CreerPerso(perso);
    delete[] perso;
    if (mappeur::EcranTitre) mappeur::EcranTitre();
  }
  delete message;
  return 0;
}

namespace {
// The title screen's five-key chord opens the editor.
void ouvrir_editeur() { Mappeur(); }
const bool branche_editeur = (menus_crochets::Mappeur = &ouvrir_editeur, true);
}  // namespace
