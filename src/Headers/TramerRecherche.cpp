// Switch of the target searches' short cuts (TramerRecherche.h).
#include "TramerRecherche.h"

namespace recherches_rapides {
bool actif = true;
}
