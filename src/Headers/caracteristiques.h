// The character description a soldier is built from (the in-memory character file) and the
// soldier's statistics. The bytes of a character file are outside input: every lookup that uses
// one as an index goes through the checked readers below, which leave the stored bytes unchanged.
#ifndef ORVANTIS_HEADERS_CARACTERISTIQUES_H
#define ORVANTIS_HEADERS_CARACTERISTIQUES_H

#include <SDL.h>

// Character description, in the record's field order (the file order differs).
struct Perso {
  Uint8 armeprincipale;
  Uint8 arme_melee;
  Uint8 projectile;
  Uint8 aura;
  Uint8 Vetements[11];
  Uint8 Bras;
  bool camp_perso;
  long Wex;
  long vie_perso;
  char couleur_de_peau;
  char sexe;

  // The starting values of a read: every choice 0, life and experience 0, enemy side.
  Perso();
};

// Checked readings of a description (the record itself is never altered).
namespace perso_valide {
// Sex 0 or 1; anything else reads as 0 (men).
int sexe(const Perso& p);
int sexe(long sexe);
// Body set 0 or 1: skin 1 is dark, skin 2 ("Chinois") and any other value use the light set 0.
int peau(const Perso& p);
// Main weapon number 0..11; 12 and above read as 0.
int arme_principale(const Perso& p);
// A clothing or sleeve element number of that sex, 0 ("Aucun") when the sex has no such element.
int element(int sexe, long numero);
// Side 0 (allied) or 1 (enemy) from any stored byte: non-zero is enemy.
inline int camp(const Perso& p) { return p.camp_perso ? 1 : 0; }
}  // namespace perso_valide

class caracteristiques {
 public:
  long pv_max;
  long pv_restants;
  long aura;
  long limite_aura;
  short attaque;
  short defense;

  caracteristiques(long pv = 100, long limite = 100, short attaque = 10, short defense = 2);
};

#endif
