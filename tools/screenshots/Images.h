// Small pictures for the README: a surface scaled down (smoothly) and written as a PNG at the
// highest compression; a picture still over 140 KB is written again with 5 bits per channel.
#ifndef ORVANTIS_SCREENSHOTS_IMAGES_H
#define ORVANTIS_SCREENSHOTS_IMAGES_H

#include <SDL.h>

#include <string>

namespace shots {

// Writes `surface` scaled by `echelle` (1: as is) into `chemin`. With `reduire`, each channel
// keeps its 5 high bits (flat art compresses much better). False when it cannot be written.
bool Enregistrer(SDL_Surface* surface, const std::string& chemin, double echelle = 0.5, bool reduire = false);

// With true, every later picture is written at the size it was drawn (960 x 544 for a screen),
// with all its colours: the copies published for the AppStream metainfo. False is the default.
void PleineTaille(bool oui);

}  // namespace shots

#endif
