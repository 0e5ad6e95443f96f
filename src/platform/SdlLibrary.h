// Which SDL 1.2 the game runs on. Two builds of the same interface are common: SDL 1.2.15 itself
// and the compatibility library that provides it over SDL 2 (what current distributions ship).
// Both draw the same pictures; they differ in their blends, in what some calls leave in a
// surface, in their start-up failures and in how a frame reaches the window.
#ifndef ORVANTIS_PLATFORM_SDLLIBRARY_H
#define ORVANTIS_PLATFORM_SDLLIBRARY_H

namespace platform {

// True on the compatibility library over SDL 2 (it reports versions 1.2.50 and later).
bool onSdl12Compat();
// "SDL 1.2.15" or "sdl12-compat 1.2.60": the linked library, for messages and test traces.
const char* sdlLibraryName();

// Before the video starts: how the compatibility library is to show frames, unless the player's
// environment already says. The game draws every frame itself into one 960 x 544 surface; by
// default the library hands it to an OpenGL renderer, which on a display without a graphics
// card (a virtual machine, a remote desktop, Xvfb) renders in software threads: measured under
// Xvfb, 9 % of a core at the title and 15 % in a level, against 1.5 % and 4 % when SDL 2's
// software renderer copies the frame onto the window's own surface. Nothing changes on SDL 1.2.15.
void prepareVideoLibrary();

}  // namespace platform

#endif
