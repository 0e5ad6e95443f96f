// Character files: the game's and the creator's readings on any bytes (from memory); a full file
// encoded back by the creator is the same 23 bytes; a soldier and a palette entry built from the
// file (these take a character by file name: the bytes are written to the fuzzer's folder, which
// is in memory), both drawn.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzMonde.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzmonde::preparer(fuzzmonde::SOLDATS);

  // The game's reading: the fields the file holds, over the defaults (an enemy, all 0).
  const Perso p = DecoderPerso(data, size);
  auto octet = [&](size_t i, unsigned defaut) { return i < size ? data[i] : defaut; };
  if (static_cast<Uint8>(p.sexe) != octet(0, 0) || static_cast<Uint8>(p.couleur_de_peau) != octet(1, 0) ||
      p.armeprincipale != octet(2, 0) || p.arme_melee != octet(3, 0) || p.Bras != octet(17, 0) ||
      p.camp_perso != (octet(22, 1) != 0))
    std::abort();
  for (int i = 0; i < 11; ++i)
    if (p.Vetements[i] != octet(6 + i, 0)) std::abort();

  // The creator's reading, then its encoding: a complete file comes back byte for byte.
  DecoderPersoEditeur(data, size);
  if (size >= TAILLE_FICHIER_PERSO) {
    Uint8 copie[TAILLE_FICHIER_PERSO];
    EncoderPersoEditeur(copie);
    if (std::memcmp(copie, data, TAILLE_FICHIER_PERSO) != 0) std::abort();
  }
  fuzzsupport::writeInput("fz-perso", data, size);

  // A soldier of the map and the editor's palette entry made from that character.
  // Drawn zoomed in or out, aiming at a point that changes with the input: every input turns the
  // arm and weapon pictures to a new angle, after the previous inputs have drawn them as they are.
  std::uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  general::dezoom = static_cast<int>(h & 1);
  if (Tramer* t = Tramer::AllouerPerso(const_cast<char*>("fz-perso"), false)) {
    t->position = Rect(100, 100, 0, 0);
    t->cible = Rect(static_cast<int>(h >> 1 & 1023) - 200, static_cast<int>(h >> 11 & 1023) - 300, 0, 0);
    t->bliting();
  }
  fuzzmonde::viderMonde();
  ViderPalette();
  Objet_de_Reference* e;
  if (p.camp_perso)
    e = new Reference_Ennemi("fz-perso");
  else
    e = new Reference_Allie("fz-perso");
  e->comportement();
  ViderPalette();
  return 0;
}
