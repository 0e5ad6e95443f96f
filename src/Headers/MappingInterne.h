// Book-keeping shared by the object table (Mapping.cpp) and the frame pass (MappingPasse.cpp).
// Not for use outside the world core.
#ifndef ORVANTIS_HEADERS_MAPPINGINTERNE_H
#define ORVANTIS_HEADERS_MAPPINGINTERNE_H

#include "Mapping.h"

namespace monde_internes {
// Freed slots (holding the placeholder) below Mapping::dernier_objet.
extern long nb_libres;
// Per slot: number of the frame pass during whose behaviour or drawing the object registered
// (0 when it registered outside those steps). Objects born during a pass act and are drawn from
// the next one on, even when they took a freed slot below the end.
extern unsigned long marque[Mapping::CAPACITE];
extern unsigned long passe_courante;  // number of the current (or last) pass, from 1
extern bool comportements_en_cours;   // between the start of behaviour and the end of drawing
// The placeholder that stands in freed slots.
Mapping* emplacement_libre();
// Pre-delete observers.
void prevenir_destruction(Mapping* m);
// True when the object at slot i registered during the running pass.
inline bool ne_pendant_la_passe(long i) { return comportements_en_cours && marque[i] == passe_courante; }
}  // namespace monde_internes

#endif
