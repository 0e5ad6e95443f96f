// Any bytes as a save slot: reading it (at the saved point and elsewhere), writing it back.
#include <cstddef>
#include <cstdint>

#include "Fonctions.h"
#include "Headers.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::initialise();
  fuzzsupport::writeInput("Systeme0.sav", data, size);
  general::fichier_utilise = 0;
  general::temps_de_jeu = 0;
  LectureSysteme(0, 0);
  // Resume exactly at the progress just read, so the loadout bytes are taken too.
  LectureSysteme(static_cast<int>(general::nb_mission_accompli), static_cast<int>(general::nb_map_accompli_mission));
  SauvegardeSysteme();
  return 0;
}
