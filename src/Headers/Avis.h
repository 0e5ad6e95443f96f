// A short notice over whatever screen is showing (a save that failed, a picture taken): one line
// in the game's own text style, in a dark box near the bottom of the window, for a while on the
// game clock. Every screen shows it without knowing about it: the notice is drawn on the screen
// surface just before each flip and what it covered is put back just after.
#ifndef ORVANTIS_AVIS_H
#define ORVANTIS_AVIS_H

#include <SDL.h>

#include <string>

// Shows `texte` from now for duree_ms milliseconds of the game clock, in place of any notice
// still showing. An empty text or a duration of 0 or less takes the notice away.
void AfficherAvis(const std::string& texte, long duree_ms);
// Draws the notice on `ecran` if it is still due (nothing otherwise). The flip does it for every
// screen; calling it again before the same flip only draws it again.
void DessinerAvis(SDL_Surface* ecran);

// The text of the notice due now, empty when none is.
std::string AvisEnCours();

#endif
