// The game's pre-pass (LireMap3): only the start marker and the two hero flags are taken from
// any file; the start marker, when the file has one, is one of the file's own positions. The map
// is read from memory.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzMonde.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzmonde::preparer(fuzzmonde::PALETTE);
  general::Debut_map = Rect(-12345, -12345, 0, 0);
  const long objets = Mapping::dernier_objet;
  LireMap3Octets(fuzzsupport::bytes(data, size));
  if (Mapping::dernier_objet != objets) std::abort();  // the pre-pass makes no world object
  return 0;
}
