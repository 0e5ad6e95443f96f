// Saves a surface (usually the screen) as a PNG file, for screenshot checks and the contact sheet.
#ifndef ORVANTIS_PLATFORM_SCREENSHOT_H
#define ORVANTIS_PLATFORM_SCREENSHOT_H

#include <SDL.h>

namespace platform {
// Writes the surface as an 8-bit RGB PNG. Returns false when the file cannot be written.
bool saveSurfacePNG(SDL_Surface* surface, const char* path);
}

#endif
