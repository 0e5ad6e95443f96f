// Short notices over every screen ("Screenshot saved ..."): one line of text in the game's font at
// the top of the screen for a while, drawn just before each flip whatever screen is running.
#ifndef ORVANTIS_HEADERS_AVIS_H
#define ORVANTIS_HEADERS_AVIS_H

#include <SDL.h>

#include <string>

// Shows `texte` for `duree_ms` milliseconds of the game clock from now, replacing any notice
// still showing.
void AfficherAvis(const std::string& texte, long duree_ms);
// Draws the current notice on the screen surface, if one is showing (called before each flip).
void DessinerAvis(SDL_Surface* ecran);

#endif
