/*
 * Sets the starting values of a character and its statistics, and turns stored choices into usable
 * indexes, with 0 replacing what is out of range.
 */
#include "caracteristiques.h"

#include "CreerPerso.h"

Perso::Perso()
    : armeprincipale(0),
      arme_melee(0),
      projectile(0),
      aura(0),
      Vetements{},
      Bras(0),
      camp_perso(true),
      Wex(0),
      vie_perso(0),
      couleur_de_peau(0),
      sexe(0) {}

namespace perso_valide {

int sexe(long s) { return s == 1 ? 1 : 0; }
int sexe(const Perso& p) { return sexe(static_cast<long>(p.sexe)); }

int peau(const Perso& p) { return p.couleur_de_peau == 1 ? 1 : 0; }

int arme_principale(const Perso& p) { return p.armeprincipale < 12 ? p.armeprincipale : 0; }

int element(int s, long numero) {
  // s is reduced to 0 or 1 before it indexes a table, and numero is checked before its slot is
  // read.
  s = sexe(static_cast<long>(s));
  if (numero <= 0 || numero >= Element::dernier_element[s] || numero >= Element::CAPACITE) return 0;
  return Element::Elements[s][numero] ? static_cast<int>(numero) : 0;
}

}  // namespace perso_valide

caracteristiques::caracteristiques(long pv, long limite, short a, short d)
    : pv_max(pv), pv_restants(pv), aura(0), limite_aura(limite), attaque(a), defense(d) {}
