// Fingerprints of a running level, for checking that the same inputs give the same game: one of
// the whole world (every object's kind, position, life, side, facing, action, ammunition, timers
// read against the clock, the sides' strengths, the outcome) and one of a picture's pixels.
// Equal fingerprints after the same passes mean the same game, whatever the machine did meanwhile.
#ifndef ORVANTIS_HEADERS_EMPREINTE_H
#define ORVANTIS_HEADERS_EMPREINTE_H

#include <SDL.h>

#include <cstdint>
#include <cstdio>

// 64-bit FNV-1a over the world as it stands now (no address, no tick count itself: timers count
// as the time since they started on the game clock).
std::uint64_t EmpreinteMonde();
// The same fields as text, one object a line (its class, then the numbers), to see where two
// games part.
void DecrireMonde(std::FILE* sortie);
// 64-bit FNV-1a over the visible pixels of s (row by row, padding excluded); 0 for null.
std::uint64_t EmpreinteImage(SDL_Surface* s);

#endif
