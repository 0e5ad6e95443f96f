// The pictures and sounds known to be missing. Loading a map asks for many files that the data
// tree does not have (the optional mirrors "nom1.png", the end of every animation strip, the
// sounds of things that have none), and the same ones again on every load: each such request
// would go to the disk and fail again. A name that failed once is noted here and not looked for
// again while the game stays in the same working folder (the data tree does not change under a
// running game); going into another folder forgets them all.
#ifndef ORVANTIS_HEADERS_FICHIERSABSENTS_H
#define ORVANTIS_HEADERS_FICHIERSABSENTS_H

namespace absents {
// True when `nom` failed to load before, in this working folder.
bool connu(const char* nom);
// Notes that `nom` could not be loaded.
void noter(const char* nom);
// Forgets every noted name (what writes pictures or sounds while the game runs calls it).
void vider();
}  // namespace absents

#endif
