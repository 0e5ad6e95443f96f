// Mission lists: LireNomMap, ReleverNbMap and LireNbMapMission on any text. The line count is
// the number of LF plus one, and every line number names that line of the list (a CR before the
// LF left out; past the end, the last line as far as it goes).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Fonctions.h"
#include "Headers.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::initialise();
  fuzzsupport::writeInput("Mission3.txt", data, size);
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
  const int n = ReleverNbMap("Mission3.txt");
  if (n != static_cast<int>(lignes.size())) std::abort();
  // Found under the lower-case spelling too.
  if (LireNbMapMission(2) != n) std::abort();
  if (LireNbMapMission(7) != 0 || LireNbMapMission(-1) != 0) std::abort();
  for (int k : {0, 1, 2, n - 1, n, n + 5, 1000}) {
    const char* l = LireNomMap(2, k);
    if (!l) std::abort();
    const std::string attendu = k < n ? lignes[static_cast<size_t>(k)] : lignes.back();
    // A NUL inside a line ends the name as the game sees it.
    if (std::strcmp(l, std::string(attendu.c_str()).c_str()) != 0) std::abort();
  }
  if (LireNomMap(9, 0) == nullptr) std::abort();
  return 0;
}
