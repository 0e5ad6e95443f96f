// Saves a surface (usually the screen) as a PNG file, for screenshot checks and the contact sheet.
#ifndef ORVANTIS_PLATFORM_SCREENSHOT_H
#define ORVANTIS_PLATFORM_SCREENSHOT_H

#include <SDL.h>

#include <string>

namespace platform {
// Row y of a locked (or lock-free) surface as 8-bit RGB triples, whatever its pixel size.
void readRowRGB(const SDL_Surface* surface, int y, unsigned char* rgb);
// Encodes the surface as an 8-bit RGB PNG into `png`. False when it cannot be encoded.
bool encodeSurfacePNG(SDL_Surface* surface, std::string& png);
// Writes the surface as an 8-bit RGB PNG. Returns false when the file cannot be written.
bool saveSurfacePNG(SDL_Surface* surface, const char* path);
}  // namespace platform

#endif
