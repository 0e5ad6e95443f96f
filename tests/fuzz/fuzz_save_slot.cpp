// Any bytes as a save slot: reading it (at the saved point and elsewhere), writing it back. The
// bytes are read from memory; the file reader itself is checked once per process on the names
// that are not plain files (a slot that is a device or a pipe reads as a missing slot at once).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Fonctions.h"
#include "Headers.h"
#include "fuzz/FuzzSupport.h"

namespace {
void fichiers_hostiles() {
  general::fichier_utilise = 0;
  for (const char* cible : {"fz-zero", "fz-urandom", "fz-tube"}) {
    std::remove("Systeme0.sav");
    if (symlink(cible, "Systeme0.sav") != 0) continue;
    general::temps_de_jeu = 0;
    general::nb_hs = 77;
    general::nb_mission_accompli = 3;
    LectureSysteme(0, 0);
    if (general::temps_de_jeu != 0 || general::nb_hs != 77 || general::nb_mission_accompli != 3) std::abort();
  }
  std::remove("Systeme0.sav");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool pret = (fuzzsupport::initialise(), fichiers_hostiles(), true);
  (void)pret;
  general::temps_de_jeu = 0;
  sauvegarde::DecoderSysteme(data, size, 0, 0);
  // Resume exactly at the progress just read, so the loadout bytes are taken too.
  sauvegarde::DecoderSysteme(data, size, static_cast<int>(general::nb_mission_accompli),
                             static_cast<int>(general::nb_map_accompli_mission));
  // A whole slot saved after a map (so that its loadout is taken) comes back byte for byte, but
  // for the play time (bytes 0..3, from the clock).
  Uint8 o[TAILLE_FICHIER_SYSTEME];
  sauvegarde::EncoderSysteme(o);
  if (size >= TAILLE_FICHIER_SYSTEME && data[13] != 0 &&
      std::memcmp(o + 4, data + 4, TAILLE_FICHIER_SYSTEME - 4) != 0)
    std::abort();
  return 0;
}
