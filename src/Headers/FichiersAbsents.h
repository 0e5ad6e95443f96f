// The pictures and sounds known to be missing. Loading a map asks for many files that the data
// tree does not have (the optional mirrors "nom1.png", the end of every animation strip, the
// sounds of things that have none), and the same ones again on every load: each such request
// would go to the disk and fail again. A name that failed once is noted here and not looked for
// again until the list is forgotten: whenever a level starts and whenever the map editor or the
// character creator opens (a map maker may add pictures while the game runs, and must see them
// there), and whenever something changes the working folder or writes pictures or sounds while
// the game runs (the tools and the tests call vider()); noting a name in another folder than the
// names before also forgets those.
#ifndef ORVANTIS_HEADERS_FICHIERSABSENTS_H
#define ORVANTIS_HEADERS_FICHIERSABSENTS_H

#include <string>

namespace absents {
// True when `nom` failed to load before (no look at the disk: this is the fast path).
bool connu(const char* nom);
bool connu(const std::string& nom);
// Notes that `nom` could not be loaded.
void noter(const char* nom);
// Forgets every noted name.
void vider();
}  // namespace absents

#endif
