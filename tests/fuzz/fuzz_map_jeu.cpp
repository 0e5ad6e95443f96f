// The game's map reader (LireMap2) on any map bytes: every record becomes world objects, the
// object table and the class tables stay within their capacities, and the world is emptied after
// every input (soldiers, vehicles, props, lifts, water, command centres). The map is read from
// memory; the soldiers it places still read their character files by name, some of which are a
// device or a pipe (see FuzzMonde.h).
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzMonde.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzmonde::preparer(fuzzmonde::SOLDATS | fuzzmonde::PALETTE);
  general::infiltration = 0;
  general::Choix_perso = 0;
  general::nom_map = "fz-jeu.map";
  LireMap2Octets(fuzzsupport::bytes(data, size));
  if (Mapping::dernier_objet < 0 || Mapping::dernier_objet > Mapping::CAPACITE) std::abort();
  if (Tramer::nb_persos < 0 || Tramer::nb_persos > Tramer::CAPACITE) std::abort();
  if (Ascenseur::nb_ascenseurs > Ascenseur::CAPACITE || Eau::nb_eaux > Eau::CAPACITE) std::abort();
  fuzzmonde::viderMonde();
  return 0;
}
