// The editor's map reader (LireMap) on any map bytes, followed by the editor's encoding: what the
// editor would write back must read and encode again to the very same bytes, and the placed
// items are all released. Everything stays in memory (the file readers and writers are thin
// wrappers, tested on their own).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzMonde.h"
#include "fuzz/FuzzSupport.h"

namespace {
void proprietes_de_depart() {
  general::infiltration = 0;
  general::Choix_perso = 0;
  general::effectifs_map[0] = general::effectifs_map[1] = 50;
  general::nom_fond = "defaut";
  general::nom_sol = "defaut";
  general::nom_cine_debut_de_map = "";
  general::nom_cine_fin_de_map = "";
  general::temps_map = 0;
  general::Meteorologie = "";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzmonde::preparer(fuzzmonde::SOLDATS | fuzzmonde::PALETTE);
  proprietes_de_depart();
  general::nom_map = "fz-editeur";
  LireMapOctets(fuzzsupport::bytes(data, size));
  const std::string premier = EncoderMap();
  DesallouerMap();
  if (Reference_Perso::nb_allies != 0 || Reference_Perso::nb_ennemis != 0) std::abort();
  LireMapOctets(premier);
  const std::string second = EncoderMap();
  DesallouerMap();
  if (premier != second) std::abort();  // what the editor writes, it reads back the same
  return 0;
}
