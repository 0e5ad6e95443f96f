// Any bytes as "Touches.sp": every assignment read must stay inside the key tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Fonctions.h"
#include "Headers.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::initialise();
  fuzzsupport::writeInput("Touches.sp", data, size);
  ChargerAssign();
  for (int i = 0; i < 14; ++i) {
    long code = *controles::Assigns[i];
    if (code < 0 || code >= NB_CODES_TOUCHES) std::abort();
    (void)Touches[code];
  }
  SauvegarderAssign();
  return 0;
}
