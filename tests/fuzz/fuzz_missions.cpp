// Mission lists on any text, read from memory: the line count is the number of LF plus one, and
// every line number names that line of the list (a CR before the LF left out; past the end, the
// last line as far as it goes). The file readers hand the file's bytes to these (their agreement
// and the lower-case look-up are unit tests). The first maps the list names then go through the
// game's pre-pass, which reads a map by its name: the seeds name a device and a pipe there.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Fonctions.h"
#include "Headers.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::initialise();
  const std::string_view texte = fuzzsupport::bytes(data, size);
  // The lines as the list holds them.
  std::vector<std::string> lignes(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      if (!lignes.back().empty() && lignes.back().back() == '\r') lignes.back().pop_back();
      lignes.emplace_back();
    } else {
      lignes.back().push_back(static_cast<char>(data[i]));
    }
  }
  const int n = listes::NbLignes(texte);
  if (n != static_cast<int>(lignes.size())) std::abort();
  const int numeros[] = {-1, 0, 1, 2, n - 1, n, n + 5, 1000};
  for (int k : numeros) {
    const std::string attendu = k >= 0 && k < n ? lignes[static_cast<size_t>(k)] : lignes.back();
    if (listes::Ligne(texte, k) != attendu) std::abort();
  }

  // The maps it names, through the pre-pass (names inside the working folder only: the fuzzer
  // is not to wander through the machine's files).
  for (int k = 0; k < 3 && k < n; ++k) {
    const std::string& nom = lignes[static_cast<size_t>(k)];
    if (nom.empty() || nom[0] == '/' || nom.find("..") != std::string::npos) continue;
    general::Debut_map = Rect(-777, -777, 0, 0);
    general::Choix_perso = 9;
    LireMap3(nom.c_str());
    // A device or a pipe reads as a missing map: nothing taken from it.
    if ((nom == "fz-zero" || nom == "fz-urandom" || nom == "fz-tube") &&
        (general::Debut_map.x != -777 || general::Choix_perso != 9))
      std::abort();
  }
  return 0;
}
