// The sound cache and the rotation of effect channels (10 to 127; 0 to 9 are kept for music).
#ifndef ORVANTIS_HEADERS_OUVRIRSON_H
#define ORVANTIS_HEADERS_OUVRIRSON_H

#include <deque>
#include <vector>

#include "P_char.h"
#include "sound/fsound.h"

// Samples live to the end of the run (the table itself is never destroyed).
extern std::vector<FSOUND_SAMPLE*>& Sons;
extern std::deque<P_char> nom_Sons;
extern std::vector<bool> garderSon;
extern std::vector<long> nb_apparition_Son;
extern long nb_Sons;
extern int canal_actuel;  // next effect channel, 10 at start

// The cached sample, loading it on the first request; null when it cannot be loaded (not cached;
// the name is noted as missing, see FichiersAbsents.h).
FSOUND_SAMPLE* AllouerSon(const char* nom, bool garder = false);
inline FSOUND_SAMPLE* AllouerSon(char* nom, bool garder = false) {
  return AllouerSon(static_cast<const char*>(nom), garder);
}
// The cache forgets every sample name and the effect channels start again at 10 (tests and tools
// changing data folder inside one run); samples already handed out stay alive to the end.
void OublierSons();
// Stop, play and set the volume on the next effect channel, then move to the next one.
void Jouer_son(FSOUND_SAMPLE* son, int volume);

#endif
