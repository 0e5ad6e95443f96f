// Character files: reading for the game and the creator, writing for the creator.
#include <algorithm>
#include <cstring>
#include <string>

#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "platform/AtomicFile.h"
#include "platform/PlainFile.h"

namespace {

// The fields of a file, as bytes, in file order; `taille` of them were present.
struct Octets {
  Uint8 o[TAILLE_FICHIER_PERSO];
  int taille;
};

// The record from bytes in memory: a longer text keeps only its first 23 bytes.
Octets octets_de(const Uint8* octets, std::size_t taille) {
  Octets lu;
  lu.taille = octets ? static_cast<int>(std::min<std::size_t>(taille, TAILLE_FICHIER_PERSO)) : 0;
  if (lu.taille) std::memcpy(lu.o, octets, static_cast<std::size_t>(lu.taille));
  return lu;
}

bool lire_octets(const char* nom, Octets& lu) {
  lu.taille = 0;
  if (!nom) return false;
  // Only the 23 bytes of the record are read, and only from a plain file: a name designating a
  // device ("/dev/zero" never ends), a pipe (opening it waits for a writer) or a folder reads as
  // a missing file.
  std::string contenu;
  if (!platform::readPlainFile(nom, contenu, TAILLE_FICHIER_PERSO)) return false;
  lu = octets_de(reinterpret_cast<const Uint8*>(contenu.data()), contenu.size());
  return true;
}

// A field of `n` bytes at `debut` is taken only when the file holds all of it.
bool present(const Octets& lu, int debut, int n) { return lu.taille >= debut + n; }
long seize_bits(const Octets& lu, int debut) {
  return static_cast<long>(lu.o[debut]) | (static_cast<long>(lu.o[debut + 1]) << 8);
}

Perso decoder(const Octets& lu) {
  Perso p;
  if (present(lu, 0, 1)) p.sexe = static_cast<char>(lu.o[0]);
  if (present(lu, 1, 1)) p.couleur_de_peau = static_cast<char>(lu.o[1]);
  if (present(lu, 2, 1)) p.armeprincipale = lu.o[2];
  if (present(lu, 3, 1)) p.arme_melee = lu.o[3];
  if (present(lu, 4, 1)) p.projectile = lu.o[4];
  if (present(lu, 5, 1)) p.aura = lu.o[5];
  for (int i = 0; i < 11; ++i)
    if (present(lu, 6 + i, 1)) p.Vetements[i] = lu.o[6 + i];
  if (present(lu, 17, 1)) p.Bras = lu.o[17];
  if (present(lu, 18, 2)) p.vie_perso = seize_bits(lu, 18);
  if (present(lu, 20, 2)) p.Wex = seize_bits(lu, 20);
  // Any non-zero side byte is the enemy: a bool never holds another value.
  if (present(lu, 22, 1)) p.camp_perso = lu.o[22] != 0;
  return p;
}

void decoder_editeur(const Octets& lu) {
  if (present(lu, 0, 1)) general::sexe = static_cast<char>(lu.o[0]);
  if (present(lu, 1, 1)) general::couleur_de_peau = static_cast<char>(lu.o[1]);
  if (present(lu, 2, 1)) general::armeprincipale = static_cast<char>(lu.o[2]);
  if (present(lu, 3, 1)) general::arme_melee = static_cast<char>(lu.o[3]);
  if (present(lu, 4, 1)) general::projectile = static_cast<char>(lu.o[4]);
  if (present(lu, 5, 1)) general::aura = static_cast<char>(lu.o[5]);
  for (int i = 0; i < 11; ++i)
    if (present(lu, 6 + i, 1)) Element::Construction_en_cours[i] = lu.o[6 + i];
  if (present(lu, 17, 1)) Element::Bras_en_cours = lu.o[17];
  if (present(lu, 18, 2)) general::vie_perso = seize_bits(lu, 18);
  if (present(lu, 20, 2)) general::Wex = seize_bits(lu, 20);
  if (present(lu, 22, 1)) general::camp_perso = static_cast<char>(lu.o[22]);
}
}  // namespace

Perso DecoderPerso(const Uint8* octets, std::size_t taille) { return decoder(octets_de(octets, taille)); }

void DecoderPersoEditeur(const Uint8* octets, std::size_t taille) {
  decoder_editeur(octets_de(octets, taille));
}

Perso LirePerso(const char* nom) {
  Octets lu;
  if (!lire_octets(nom, lu)) return Perso();
  return decoder(lu);
}

void LirePersoEditeur(const char* nom) {
  Octets lu;
  if (lire_octets(nom, lu)) decoder_editeur(lu);
}

void EncoderPersoEditeur(Uint8 o[TAILLE_FICHIER_PERSO]) {
  o[0] = static_cast<Uint8>(general::sexe);
  o[1] = static_cast<Uint8>(general::couleur_de_peau);
  o[2] = static_cast<Uint8>(general::armeprincipale);
  o[3] = static_cast<Uint8>(general::arme_melee);
  o[4] = static_cast<Uint8>(general::projectile);
  o[5] = static_cast<Uint8>(general::aura);
  for (int i = 0; i < 11; ++i) o[6 + i] = static_cast<Uint8>(Element::Construction_en_cours[i] & 0xFF);
  o[17] = static_cast<Uint8>(Element::Bras_en_cours & 0xFF);
  const unsigned long vie = static_cast<unsigned long>(general::vie_perso);
  const unsigned long wex = static_cast<unsigned long>(general::Wex);
  o[18] = static_cast<Uint8>(vie & 0xFF);
  o[19] = static_cast<Uint8>((vie >> 8) & 0xFF);
  o[20] = static_cast<Uint8>(wex & 0xFF);
  o[21] = static_cast<Uint8>((wex >> 8) & 0xFF);
  o[22] = static_cast<Uint8>(general::camp_perso);
}

bool SauvegarderPerso() {
  const char* nom = general::nom_perso.texte;
  if (!nom || !*nom) return false;
  Uint8 o[TAILLE_FICHIER_PERSO];
  EncoderPersoEditeur(o);
  return EcrireFichierJeu(nom, o, sizeof o);
}
