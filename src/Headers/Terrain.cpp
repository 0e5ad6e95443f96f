/*
 * Computes the field's ends from the placed objects, clamps objects and the camera to them, and
 * draws the arrow toward the nearest target out of view. The ends are one shared state: calculer()
 * switches them on, reinitialiser() switches them off, and both clamps return x untouched in
 * between. The arrow recomputes its target at each call and keeps nothing.
 */
#include "Terrain.h"

#include <cstdlib>

#include "Headers.h"
#include "Mapping.h"
#include "Tramer.h"
#include "cc.h"

namespace terrain {

namespace {
Bornes g_bornes;

long centre_x(const Mapping* m) { return static_cast<long>(m->position.x) + m->TramePrincipale.w / 2; }

// An object of the map proper: the background layers span the whole world and say nothing of
// where its field ends.
bool place_par_la_carte(Mapping* o) {
  if (!o || Mapping::est_emplacement_libre(o)) return false;
  // Only an OBJET_QUELCONQUE at least two screens wide is left out; other types count at any
  // width.
  return o->type_objet != OBJET_QUELCONQUE || o->TramePrincipale.w < 2 * LargeurEcran();
}
}  // namespace

Bornes& bornes() { return g_bornes; }

void reinitialiser() { g_bornes = Bornes(); }

void calculer(long debut_x) {
  // Both ends start at debut_x, so a table with no usable object still gives a field about one
  // screen wide.
  long gauche = debut_x, droite = debut_x;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!place_par_la_carte(o)) continue;
    const long x = o->position.x, w = o->TramePrincipale.w;
    if (x < gauche) gauche = x;
    if (x + w > droite) droite = x + w;
  }
  g_bornes.actives = true;
  g_bornes.gauche = gauche - LargeurEcran() / 2;
  g_bornes.droite = droite + LargeurEcran() / 2;
}

long borner(long x, long w) {
  if (!g_bornes.actives) return x;
  // The left end is applied last, so it wins when the object is wider than the field.
  if (x + w > g_bornes.droite) x = g_bornes.droite - w;
  if (x < g_bornes.gauche) x = g_bornes.gauche;
  return x;
}

long borner_camera(long x) {
  if (!g_bornes.actives) return x;
  const long W = LargeurEcran();
  // With ends 100 and 700 and an 800-pixel screen, the camera sits at 0, leaving 100 pixels on
  // either side.
  if (g_bornes.droite - g_bornes.gauche <= W) return (g_bornes.gauche + g_bornes.droite - W) / 2;
  if (x < g_bornes.gauche) return g_bornes.gauche;
  if (x + W > g_bornes.droite) return g_bornes.droite - W;
  return x;
}

Mapping* cible_de_la_fleche(Tramer* suivi) {
  if (!suivi) return nullptr;
  const long gauche_ecran = general::Scrolling.x, droite_ecran = gauche_ecran + LargeurEcran();
  const long sx = centre_x(suivi);
  Mapping* proche = nullptr;
  long d_proche = 0;
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (!t || !t->vivant || !t->affichage || t->stats.pv_restants <= 0) continue;
    // Soldiers of camp 2 are never targets, though a centre of camp 2 can be one below.
    if (t->camp == suivi->camp || t->camp == 2) continue;
    const long x = t->position.x, w = t->TramePrincipale.w;
    if (x + w > gauche_ecran && x < droite_ecran) return nullptr;  // one is in view
    const long d = std::labs(centre_x(t) - sx);
    if (!proche || d < d_proche) {
      proche = t;
      d_proche = d;
    }
  }
  if (proche) return proche;
  const int n = cc::nb_cc < cc::CAPACITE ? cc::nb_cc : cc::CAPACITE;
  for (int i = 0; i < n; ++i) {
    cc* c = cc::CCs[i];
    if (!c || c->camp == suivi->camp) continue;
    const long d = std::labs(centre_x(c) - sx);
    if (!proche || d < d_proche) {
      proche = c;
      d_proche = d;
    }
  }
  // Only the nearest centre is tested: if it is in view there is no arrow, even when others lie
  // off screen.
  if (proche) {
    const long x = proche->position.x, w = proche->TramePrincipale.w;
    if (x + w > gauche_ecran && x < droite_ecran) return nullptr;
  }
  return proche;
}

int direction_de_la_fleche(Tramer* suivi) {
  Mapping* c = cible_de_la_fleche(suivi);
  if (!c) return -1;
  return centre_x(c) < centre_x(suivi) ? 1 : 0;
}

Fleche::Fleche() : Interface() {
  layer = 3;
  position = general::origine;
}

void Fleche::comportement() {
  SDL_Surface* e = general::ecran;
  Tramer* suivi = dynamic_cast<Tramer*>(Mapping::centre_scrolling);
  if (!e || !suivi) return;
  const int sens = direction_de_la_fleche(suivi);
  if (sens < 0) return;
  const Uint32 jaune = SDL_MapRGB(e->format, 255, 220, 0);
  const int milieu = e->h / 2;
  // A wedge drawn column by column: the point at the screen's edge side.
  for (int k = 0; k < TAILLE; ++k) {
    // The half-height shrinks from 12 at k = 0 to 0 at k = 17, so columns go from 25 pixels tall
    // to 1. On the right x runs from w - 28 to w - 11, on the left from 27 down to 10.
    const int demi = (TAILLE - k) * 2 / 3;
    const int x = sens == 0 ? e->w - MARGE - TAILLE + k : MARGE + TAILLE - 1 - k;
    SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(milieu - demi), 1,
                  static_cast<Uint16>(2 * demi + 1)};
    SDL_FillRect(e, &r, jaune);
  }
}

}  // namespace terrain
