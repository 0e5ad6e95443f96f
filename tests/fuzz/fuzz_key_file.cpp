// Any bytes as "Touches.sp": every assignment read is a code the file can hold and the key tables
// read safely, and what is written back reads back the same. The bytes are read from memory; the
// file reader itself is checked once per process on the names that are not plain files (a device
// or a pipe under the file's name must read as a missing file at once, leaving the assignments as
// they were).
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
  for (const char* cible : {"fz-zero", "fz-urandom", "fz-tube"}) {
    std::remove("Touches.sp");
    if (symlink(cible, "Touches.sp") != 0) continue;
    for (int i = 0; i < 14; ++i) *controles::Assigns[i] = 300 + i;
    ChargerAssign();
    for (int i = 0; i < 14; ++i)
      if (*controles::Assigns[i] != 300 + i) std::abort();
  }
  std::remove("Touches.sp");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool pret = (fuzzsupport::initialise(), fichiers_hostiles(), true);
  (void)pret;
  sauvegarde::DecoderAssign(data, size);
  for (int i = 0; i < 14; ++i) {
    // A code is 24 bits; one the input tables do not hold reads there as a key never held.
    long code = *controles::Assigns[i];
    if (code < 0 || code >= (1L << 24)) std::abort();
    (void)Touches[code];
    (void)general::Noms_Touches[0][code];
  }
  Uint8 o[TAILLE_FICHIER_TOUCHES], p[TAILLE_FICHIER_TOUCHES];
  sauvegarde::EncoderAssign(o);
  sauvegarde::DecoderAssign(o, sizeof o);
  sauvegarde::EncoderAssign(p);
  if (std::memcmp(o, p, sizeof o) != 0) std::abort();  // what is written reads back the same
  return 0;
}
