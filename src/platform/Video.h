// The window and the game's picture. The game always draws into one picture of its own size
// (960 x 544); at each flip the window shows it scaled: x1, x2, x3, or "fit" (the largest scale
// the desktop holds), letterboxed in black, whole factors pixel for pixel. The mouse comes back
// in picture coordinates, so aiming, placing and menus work the same at every scale, and a
// screenshot of the picture stays 960 x 544.
//
// F11 and Alt+Enter switch fullscreen on every screen; a windowed window is resizable, and a
// resize takes the largest whole scale that fits the new size.
#ifndef ORVANTIS_PLATFORM_VIDEO_H
#define ORVANTIS_PLATFORM_VIDEO_H

#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

constexpr int SCALE_FIT = 0;
constexpr int SCALE_MAX = 3;

struct Display {
  bool fullscreen = false;
  int scale = SCALE_FIT;  // SCALE_FIT or 1..SCALE_MAX
};

// Where the picture lands in the window.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

// --- geometry (pure) ---
// The largest whole factor k >= 1 with k*w <= availW and k*h <= availH (1 when none fits).
int largestWholeScale(int availW, int availH, int w, int h);
// Window size for a windowed display on a desktop: x scale, or the largest whole scale that fits
// the desktop with room for the window's frame and the desktop's panels when fit (a scale larger
// than the desktop holds is brought down to the largest that does).
void windowSizeFor(const Display& d, int deskW, int deskH, int w, int h, int& winW, int& winH);
// The picture's place in a winW x winH window: a whole scale centred, or for SCALE_FIT the
// largest scale (not necessarily whole) keeping the picture's proportions, centred.
Box placePicture(int winW, int winH, int w, int h, int scale);
// A window point to picture coordinates (clamped to the picture: the black bands belong to its
// nearest edge).
void windowToPicture(const Box& b, int pictureW, int pictureH, int wx, int wy, int& px, int& py);
void pictureToWindow(const Box& b, int pictureW, int pictureH, int px, int py, int& wx, int& wy);

// --- the window ---
// Opens the window for a w x h picture in display `d` and returns the picture the game draws
// into; null when neither the window nor the picture can be made (SDL_GetError says why).
SDL_Surface* openGameWindow(int w, int h, const Display& d);
// Changes the display; false (the old one stays) when the video layer refuses.
bool setDisplay(const Display& d);
Display display();
void toggleFullscreen();
// Told after every change of display made by a key or a resize (to save it).
void setDisplayChanged(void (*changed)(const Display&));
// The game's picture, null when no game window is open (tests and tools that draw on a window of
// their own: flip then shows that as it is).
SDL_Surface* gamePicture();
SDL_Surface* windowSurface();
Box pictureBox();
// The desktop's size as found before the first window (tests may set it).
void setDesktopSize(int w, int h);
void desktopSize(int& w, int& h);
// Back to no game window, and every state of this module to its start (the display, the change
// callback, the pass readout, the desktop size found): the video surface becomes a plain w x h
// window again (tests, tools).
void closeGameWindow(int w = 960, int h = 544);

// Puts the pointer at a picture point.
void warpMouse(int px, int py);
// Real mouse events come in window coordinates: turned into picture coordinates here.
void mapEventToPicture(SDL_Event& e);

// The window icon's mask (one bit a pixel, rows of (w + 7) / 8 bytes, 1 = shown): the pixels of
// the icon's corners that are black, and every black pixel joined to them, are left out, so the
// icon's rounded corners show the desktop.
std::vector<Uint8> iconMask(SDL_Surface* icon);
// Sets the window icon from a BMP with its black corners transparent (before the first window).
void setWindowIcon(const char* bmp);

// Alt+Enter and a resize of the window are answered here (true: the event is used up). An expose
// or a restore is noted (windowNeedsPicture) and left to the screens.
bool handleWindowEvent(SDL_Event& e);

// Copies `src` scaled into `dst` at `b` (nearest neighbour) and paints the rest of `dst` black.
// Both 32 bits a pixel.
void scalePicture(const SDL_Surface* src, SDL_Surface* dst, const Box& b);
// The flip of the game's picture: scaled into the window, the pass readout on top, flipped.
int presentPicture();
// True when the window must be shown again even if the picture did not change: it was exposed or
// restored from an icon since the last flip that showed it, it was opened again (a new size, full
// screen), or the pass readout is on (it changes every pass).
bool windowNeedsPicture();
// The window shows the picture now (every flip that shows one says so).
void windowShown();

// The corner readout of the pass's work (ms from the end of the last wait to the flip).
void showPassTime(bool on);
bool passTimeShown();
// The last pass's work in microseconds (real time).
long lastPassWorkMicros();
void markWaitEnded();  // the clock's waits call this
void markFlipStarted();

}  // namespace platform

#endif
