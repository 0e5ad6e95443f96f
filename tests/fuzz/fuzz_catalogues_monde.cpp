// The eleven content catalogs on any text, read from memory and made into the world: the first
// byte chooses the catalog, the rest is its content (the character list names character files,
// some of which the seeds point at a device or a pipe). Every entry is built with its pictures
// (palette entries, shadows, soldiers, look items). The palette and the look items stay within
// their capacities, the shadow list leaves the object table as it was, and everything made is
// released after every input. The cutting of the text into names alone is fuzz_catalogues.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzMonde.h"
#include "fuzz/FuzzSupport.h"

namespace {
int elements_de_depart[2];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The palette leaves the fixture pictures and character files in the working folder.
  if (fuzzmonde::preparer(fuzzmonde::SOLDATS | fuzzmonde::PALETTE)) {
    ViderPalette();
    elements_de_depart[0] = Element::dernier_element[0];
    elements_de_depart[1] = Element::dernier_element[1];
  }
  if (size == 0) return 0;
  const auto c = static_cast<catalogues::Catalogue>(data[0] % catalogues::NB_CATALOGUES);
  const long objets_avant = Mapping::dernier_objet;
  catalogues::LireCatalogue(c, fuzzsupport::bytes(data + 1, size - 1));
  if (Objet_de_Reference::nb_Objet_de_reference > Objet_de_Reference::CAPACITE) std::abort();
  for (int cat : {1, 2, 3, 4, 5, 6, 8, 9, 11, 12})
    if (MiseEnPage* m = MiseEnPageCategorie(cat))
      if (m->nb_element < 0 || m->nb_element > Objet_de_Reference::MAX_PAR_CATEGORIE) std::abort();
  for (int s = 0; s < 2; ++s)
    if (Element::dernier_element[s] > Element::CAPACITE) std::abort();
  if (Mapping::dernier_objet != objets_avant) std::abort();
  ViderPalette();
  // Look items made from the catalog go again (the fixture's own stay).
  for (int s = 0; s < 2; ++s) {
    while (Element::dernier_element[s] > elements_de_depart[s]) {
      const int i = --Element::dernier_element[s];
      delete Element::Elements[s][i];
      Element::Elements[s][i] = nullptr;
    }
  }
  return 0;
}
