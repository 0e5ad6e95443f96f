// The game's map reader (LireMap2) on any file: every record becomes world objects, the object
// table and the class tables stay within their capacities, and the world is emptied after every
// input (soldiers, vehicles, props, lifts, water, command centres).
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzMonde.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzmonde::preparer(fuzzmonde::SOLDATS | fuzzmonde::PALETTE);
  general::infiltration = 0;
  general::Choix_perso = 0;
  general::nom_map = "fz-jeu.map";
  fuzzsupport::writeInput("fz-jeu.map", data, size);
  LireMap2();
  if (Mapping::dernier_objet < 0 || Mapping::dernier_objet > Mapping::CAPACITE) std::abort();
  if (Tramer::nb_persos < 0 || Tramer::nb_persos > Tramer::CAPACITE) std::abort();
  if (Ascenseur::nb_ascenseurs > Ascenseur::CAPACITE || Eau::nb_eaux > Eau::CAPACITE) std::abort();
  fuzzmonde::viderMonde();
  return 0;
}
