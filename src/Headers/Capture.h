// The screenshot key: F12 on any screen saves the screen as a PNG under "Captures/" (in the
// player's folder, where the game runs) and shows a notice for a second. F12 belongs to this and
// can never be given to an action in the key screen.
#ifndef ORVANTIS_HEADERS_CAPTURE_H
#define ORVANTIS_HEADERS_CAPTURE_H

#include <SDL.h>

#include <ctime>
#include <string>

constexpr long TOUCHE_CAPTURE = SDLK_F12;
constexpr const char* DOSSIER_CAPTURES = "Captures";
constexpr long DUREE_AVIS_CAPTURE_MS = 1000;

// "orvantis-YYYYMMDD-HHMMSS.png" for the local time `quand`.
std::string NomCapture(std::time_t quand);
// Saves `ecran` as "Captures/" + NomCapture(quand), creating the folder; a name already taken is
// never replaced: "-2", "-3", ... are tried before ".png". Returns the path written (relative to
// the working directory), empty when nothing could be written.
std::string EnregistrerCapture(SDL_Surface* ecran, std::time_t quand);
// What F12 does: saves the screen now and shows where it went (or that it failed).
void CaptureEcran();

#endif
