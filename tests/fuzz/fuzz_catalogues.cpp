// The eleven content catalogs on any text, cut into the names of their entries (what the
// catalog readers read before they make anything): the first byte chooses the catalog, the rest
// is its text. Every line gives exactly one name, under the catalog's folder; the names put back
// together give the text again, less what the line rules drop (the CR of a CR LF in the short
// lists, every CR in the long lists, every capital N and R in the shadow list). Making the
// entries from the names is fuzz_catalogues_monde.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Fonctions.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The text as the catalog's line rules keep it, its lines still joined by LF.
std::string texte_garde(catalogues::Catalogue c, std::string_view texte) {
  std::string t;
  t.reserve(texte.size());
  const bool longue = catalogues::ListeLongue(c);
  for (size_t i = 0; i < texte.size(); ++i) {
    const char o = texte[i];
    if (o == '\r' && (longue || (i + 1 < texte.size() && texte[i + 1] == '\n'))) continue;
    if (c == catalogues::OMBRES && (o == 'N' || o == 'R')) continue;
    t.push_back(o);
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto c = static_cast<catalogues::Catalogue>(data[0] % catalogues::NB_CATALOGUES);
  const std::string_view texte = fuzzsupport::bytes(data + 1, size - 1);
  const std::vector<std::string> noms = catalogues::NomsEntrees(c, texte);

  size_t lignes = 1;
  for (char o : texte) lignes += o == '\n';
  if (noms.size() != lignes) std::abort();

  const std::string_view dossier = catalogues::DossierCatalogue(c);
  std::string rejoint;
  rejoint.reserve(texte.size());
  for (size_t k = 0; k < noms.size(); ++k) {
    const std::string_view n = noms[k];
    if (n.substr(0, dossier.size()) != dossier) std::abort();  // every name under the folder
    if (k) rejoint.push_back('\n');
    rejoint.append(n.substr(dossier.size()));
  }
  if (rejoint != texte_garde(c, texte)) std::abort();
  return 0;
}
