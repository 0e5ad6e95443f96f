// The editor's map reader (LireMap) on any file, followed by a save: the file the editor writes
// back must read and save again to the very same bytes, and the placed items are all released.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzMonde.h"
#include "fuzz/FuzzSupport.h"
#include "platform/AtomicFile.h"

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
std::string sauver() {
  std::string octets;
  if (!SauvegarderMap() || !platform::readWholeFile("fz-editeur.map", octets)) std::abort();
  return octets;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzmonde::preparer(fuzzmonde::SOLDATS | fuzzmonde::PALETTE);
  proprietes_de_depart();
  general::nom_map = "fz-editeur";
  fuzzsupport::writeInput("fz-editeur.map", data, size);
  LireMap();
  const std::string premier = sauver();
  DesallouerMap();
  if (Reference_Perso::nb_allies != 0 || Reference_Perso::nb_ennemis != 0) std::abort();
  LireMap();
  const std::string second = sauver();
  DesallouerMap();
  if (premier != second) std::abort();  // what the editor writes, it reads back the same
  return 0;
}
