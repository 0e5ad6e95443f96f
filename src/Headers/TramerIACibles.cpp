// The soldiers' target searches: the nearest enemy anywhere is in TramerDegats.cpp (a hit soldier
// turns to it); here the searches of what a soldier can see in front of it, and the nearest vehicle
// with a free seat.
#include <cstdlib>

#include "Tramer.h"
#include "TramerIA.h"
#include "Vehicules.h"

namespace {

long centre_x(const Mapping* m) { return m->position.x + m->TramePrincipale.w / 2; }

// The displayed, living soldier t with points left, not hidden, level with s (their frames overlap
// vertically) and in front of it.
bool en_vue(Tramer* s, Tramer* t) {
  if (!t || t == s || !t->affichage || !t->vivant || t->stats.pv_restants <= 0) return false;
  if (t->get_cacher()) return false;
  const long s_haut = s->position.y, s_bas = s->position.y + s->TramePrincipale.h;
  const long t_haut = t->position.y, t_bas = t->position.y + t->TramePrincipale.h;
  if (!(t_haut < s_bas && s_haut < t_bas)) return false;
  const long dx = centre_x(t) - centre_x(s);
  return s->direction == 1 ? dx < 0 : dx > 0;
}

// The first soldier of Persos of that side (or of another side) seen by s with the smallest
// horizontal distance x (posture + 1).
Tramer* plus_proche_en_vue(Tramer* s, bool meme_camp) {
  Tramer* meilleur = nullptr;
  long cle_min = 0;
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (!t || (t->camp == s->camp) != meme_camp) continue;
    const long ecart = std::labs(centre_x(t) - centre_x(s));
    // The posture only multiplies the distance: a soldier no nearer than the best so far cannot
    // beat it, whatever it shows.
    if (meilleur && ecart >= cle_min) continue;
    if (!en_vue(s, t)) continue;
    const long cle = ecart * (t->nature_mvt() + 1);
    if (!meilleur || cle < cle_min) {
      meilleur = t;
      cle_min = cle;
    }
  }
  return meilleur;
}

}  // namespace

Tramer* Tramer::ReleverEnnemiLePlusProcheVisible() { return plus_proche_en_vue(this, false); }

Tramer* Tramer::ReleverAllieLePlusProcheVisible() { return plus_proche_en_vue(this, true); }

Vehicule* ReleverVehiculeLibre(Tramer* s) {
  Vehicule* meilleur = nullptr;
  int d_min = 10000;
  for (long i = 0; i < Vehicule::nb_vehicule && i < Vehicule::CAPACITE; ++i) {
    Vehicule* v = Vehicule::Vehicules[i];
    if (!v || !v->vivant || (v->camp != 2 && v->camp != s->camp)) continue;
    if (v->nb_passager >= v->nb_passager_possible) continue;
    const int d = s->calcul_distance(v);
    if (d < d_min) {
      meilleur = v;
      d_min = d;
    }
  }
  return meilleur;
}
