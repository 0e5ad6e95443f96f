/*
 * Keeps one picture surface of fixed size and the SDL window that shows it, and converts between
 * the two. Opening or changing the display goes through openWindow, which sets the window surface,
 * the display and the picture's box together; drawing and mouse mapping then read that same box,
 * so what is seen and what is pointed at agree. Each flip scales the picture into the box and may
 * add the timing readout. Window events come back in and can reopen the window at another scale.
 * All of this is unlocked file-level state, so calls must not overlap between threads.
 */
#include "platform/Video.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Events.h"

namespace platform {

namespace {
// Owned here: freed when a picture of another size is needed and in closeGameWindow.
SDL_Surface* g_picture = nullptr;
// SDL owns this surface and replaces it at each SDL_SetVideoMode, so it is forgotten but not freed
// here.
SDL_Surface* g_window = nullptr;
Display g_display;
Box g_box;
int g_deskW = 0, g_deskH = 0;
bool g_deskKnown = false;
void (*g_changed)(const Display&) = nullptr;
bool g_showPassTime = false;
bool g_needsPicture = false;  // the window lost what it showed
long g_lastWorkMicros = 0;
std::chrono::steady_clock::time_point g_workStart = std::chrono::steady_clock::now();
// Column of the picture shown in each column of the box (fractional scales).
std::vector<int> g_columns;
// Picture width g_columns was worked out for. Together with the table's length, the box width, it
// tells scalePicture whether the table still holds.
int g_columnsOf = 0;

// Room the desktop keeps for the window's frame and its panels when a window is to fit it.
constexpr int FRAME_ROOM_W = 16;
constexpr int FRAME_ROOM_H = 64;

// Must run before the first SDL_SetVideoMode: after that, SDL reports the current mode's size
// instead of the desktop's. A failed lookup also counts as known, leaving 0 x 0, which callers
// take as "size unknown".
void knowDesktop() {
  if (g_deskKnown) return;
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (info && info->current_w > 0 && info->current_h > 0) {
    g_deskW = info->current_w;
    g_deskH = info->current_h;
  }
  g_deskKnown = true;
}

int pictureW() { return g_picture ? g_picture->w : 960; }
int pictureH() { return g_picture ? g_picture->h : 544; }

// Opens the window for `d`; the picture's place follows. False: the video layer refused.
bool openWindow(const Display& d, int w, int h) {
  knowDesktop();
  int winW = w, winH = h;
  Uint32 flags = SDL_SWSURFACE;
  if (d.fullscreen) {
    // Fullscreen takes the desktop's own size, or the picture's size when the desktop's is
    // unknown.
    winW = g_deskW > 0 ? g_deskW : w;
    winH = g_deskH > 0 ? g_deskH : h;
    flags |= SDL_FULLSCREEN;
  } else {
    windowSizeFor(d, g_deskW, g_deskH, w, h, winW, winH);
    flags |= SDL_RESIZABLE;
  }
  SDL_Surface* win = SDL_SetVideoMode(winW, winH, 32, flags);
  // The window, box and display are still the old ones here, so a refusal leaves them matching
  // each other.
  if (!win) return false;
  g_window = win;
  int scale = d.scale;
  if (!d.fullscreen)
    scale = win->w / w > 0 ? win->w / w : 1;  // the window is a whole scale of the picture
  else if (scale != SCALE_FIT) {
    // A whole scale too big for the screen would put the box outside it, and scalePicture draws no
    // picture then. On 1920 x 1080, x2 of 960 x 544 needs 1088 rows, so it becomes x1.
    const int most = largestWholeScale(win->w, win->h, w, h);
    if (scale > most) scale = most;
  }
  g_box = placePicture(win->w, win->h, w, h, scale);
  // Stored as asked for, not as reduced above: SCALE_FIT stays SCALE_FIT, while g_box holds the
  // size really shown.
  g_display = d;
  SDL_FillRect(win, nullptr, SDL_MapRGB(win->format, 0, 0, 0));
  g_needsPicture = true;
  return true;
}

bool isAltEnter(const SDL_Event& e) {
  return (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
         (e.key.keysym.mod & KMOD_ALT);
}

// --- the pass readout: a few glyphs of 3 x 5 dots ---
const char* glyph(char c) {
  // Fifteen characters, three per row from the top: '1' reads 010, 110, 010, 010, 111. Anything
  // not listed, such as the space before "ms", comes out blank.
  switch (c) {
    case '0':
      return "111101101101111";
    case '1':
      return "010110010010111";
    case '2':
      return "111001111100111";
    case '3':
      return "111001111001111";
    case '4':
      return "101101111001001";
    case '5':
      return "111100111001111";
    case '6':
      return "111100111101111";
    case '7':
      return "111001001001001";
    case '8':
      return "111101111101111";
    case '9':
      return "111101111001111";
    case '.':
      return "000000000000010";
    case 'm':
      return "000000111111101";
    case 's':
      return "000011010001110";
    default:
      return "000000000000000";
  }
}

void drawReadout(SDL_Surface* s) {
  const long us = g_lastWorkMicros;
  char text[32];
  // Tenths are cut, not rounded: 12345 us gives "12.3 ms".
  std::snprintf(text, sizeof text, "%ld.%ld ms", us / 1000, (us / 100) % 10);
  const int dot = 2, n = static_cast<int>(std::strlen(text));
  // Each character takes 4 dots, three of glyph and one of gap, with a dot of border around the
  // text. Seven characters give 7 * 8 + 4 = 60 pixels by 14.
  const int w = n * 4 * dot + 2 * dot, h = 7 * dot;
  SDL_Rect back = {static_cast<Sint16>(s->w - w - 4), 4, static_cast<Uint16>(w), static_cast<Uint16>(h)};
  SDL_FillRect(s, &back, SDL_MapRGB(s->format, 0, 0, 0));
  const Uint32 ink = SDL_MapRGB(s->format, 255, 255, 0);
  for (int i = 0; i < n; ++i) {
    const char* g = glyph(text[i]);
    for (int k = 0; k < 15; ++k)
      if (g[k] == '1') {
        SDL_Rect r = {static_cast<Sint16>(back.x + dot + i * 4 * dot + (k % 3) * dot),
                      static_cast<Sint16>(back.y + dot + (k / 3) * dot), dot, dot};
        SDL_FillRect(s, &r, ink);
      }
  }
}
}  // namespace

// Factors stop at 16. A negative room, as a tiny desktop less the frame gives, also ends at 1.
int largestWholeScale(int availW, int availH, int w, int h) {
  if (w <= 0 || h <= 0) return 1;
  int k = 1;
  while ((k + 1) * w <= availW && (k + 1) * h <= availH && k + 1 <= 16) ++k;
  return k;
}

void windowSizeFor(const Display& d, int deskW, int deskH, int w, int h, int& winW, int& winH) {
  int k = d.scale;
  if (deskW > 0 && deskH > 0) {
    const int fits = largestWholeScale(deskW - FRAME_ROOM_W, deskH - FRAME_ROOM_H, w, h);
    if (k == SCALE_FIT) k = fits;
    // A scale asked for by number is held against the whole desktop, without the frame's room. On
    // 1920 x 1200 with a 960 x 544 picture, fit gives x1 because 1904 columns are left, while an
    // explicit x2 is kept.
    const int holds = largestWholeScale(deskW, deskH, w, h);
    if (k > holds) k = holds;
  }
  // SCALE_FIT is 0, so with an unknown desktop it arrives here unresolved and becomes x1.
  if (k < 1) k = 1;
  winW = k * w;
  winH = k * h;
}

// A picture without size gives an empty box, which windowToPicture treats as no scaling. The fit
// case compares proportions by cross-multiplying, in long, to avoid fractions.
Box placePicture(int winW, int winH, int w, int h, int scale) {
  Box b;
  if (w <= 0 || h <= 0) return b;
  if (scale >= 1) {
    b.w = scale * w;
    b.h = scale * h;
  } else if (static_cast<long>(winW) * h <= static_cast<long>(winH) * w) {
    b.w = winW;  // width-bound
    b.h = static_cast<int>(static_cast<long>(winW) * h / w);
  } else {
    // Height-bound: 960 x 544 in 1920 x 1080 gets h = 1080 and w = 1080 * 960 / 544 = 1905,
    // leaving x = 7 and y = 0.
    b.h = winH;
    b.w = static_cast<int>(static_cast<long>(winH) * w / h);
  }
  b.x = (winW - b.w) / 2;
  b.y = (winH - b.h) / 2;
  return b;
}

void windowToPicture(const Box& b, int pw, int ph, int wx, int wy, int& px, int& py) {
  if (b.w <= 0 || b.h <= 0) {
    px = wx;
    py = wy;
    return;
  }
  // With that 1905-wide box at x = 7, window column 1000 gives 993 * 960 / 1905 = 500. Points left
  // of or above the box become 0, those past the far edges pw - 1 or ph - 1.
  long x = static_cast<long>(wx - b.x) * pw / b.w;
  long y = static_cast<long>(wy - b.y) * ph / b.h;
  if (wx < b.x) x = 0;
  if (wy < b.y) y = 0;
  px = static_cast<int>(x < 0 ? 0 : x >= pw ? pw - 1 : x);
  py = static_cast<int>(y < 0 ? 0 : y >= ph ? ph - 1 : y);
}

// Aiming at the centre lets windowToPicture find the same pixel again when the picture is
// enlarged: column 500 in a 1905-wide box at x = 7 goes to 7 + 1001 * 1905 / 1920 = 1000, which
// maps back to 500.
void pictureToWindow(const Box& b, int pw, int ph, int px, int py, int& wx, int& wy) {
  if (pw <= 0 || ph <= 0 || b.w <= 0) {
    wx = px;
    wy = py;
    return;
  }
  // The centre of the window pixels that show picture pixel (px, py).
  wx = b.x + static_cast<int>((2L * px + 1) * b.w / (2L * pw));
  wy = b.y + static_cast<int>((2L * py + 1) * b.h / (2L * ph));
}

SDL_Surface* openGameWindow(int w, int h, const Display& d) {
  if (!openWindow(d, w, h)) {
    // When fullscreen is refused, the same scale is tried in a window, and display() then reports
    // windowed.
    Display windowed = d;
    windowed.fullscreen = false;
    if (!d.fullscreen || !openWindow(windowed, w, h)) return nullptr;
  }
  // A picture of the right size is kept, so pointers to it stay valid; a change of size frees it
  // and callers must take the new one.
  if (!g_picture || g_picture->w != w || g_picture->h != h) {
    if (g_picture) SDL_FreeSurface(g_picture);
    // The picture takes the window's channel masks because scalePicture copies raw 32-bit pixels
    // without converting colours.
    const SDL_PixelFormat* f = g_window->format;
    g_picture = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, 0);
  }
  if (!g_picture) return nullptr;
  setKeyHandler(SDLK_F11, &toggleFullscreen);
  return g_picture;
}

// Does not call the change callback itself; toggleFullscreen and the resize handling do that after
// a success. The picture surface is not rebuilt, so its contents survive the change.
bool setDisplay(const Display& d) {
  if (!g_picture) return false;
  const Display before = g_display;
  if (openWindow(d, g_picture->w, g_picture->h)) return true;
  openWindow(before, g_picture->w, g_picture->h);
  return false;
}

Display display() { return g_display; }

// Flood fill from the four corners through side neighbours, with an explicit stack instead of
// recursion. Black areas inside the icon that do not touch such a corner region stay shown. A
// missing or empty icon gives an empty mask.
std::vector<Uint8> iconMask(SDL_Surface* icon) {
  std::vector<Uint8> mask;
  if (!icon || icon->w <= 0 || icon->h <= 0) return mask;
  const int w = icon->w, h = icon->h, rowBytes = (w + 7) / 8;
  mask.assign(static_cast<std::size_t>(rowBytes) * h, 0xFF);
  if (SDL_MUSTLOCK(icon)) SDL_LockSurface(icon);
  auto dark = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(icon->pixels) + y * icon->pitch +
                     x * icon->format->BytesPerPixel;
    Uint32 v = 0;
    std::memcpy(&v, p, icon->format->BytesPerPixel > 4 ? 4 : icon->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, icon->format, &r, &g, &b);
    // Near-black counts too: each channel may be up to 15.
    return r < 16 && g < 16 && b < 16;
  };
  std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
  std::vector<std::pair<int, int>> todo = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    // The bounds tests must come first, since they guard the index into seen and the pixel read in
    // dark. The seen test ends the fill and drops repeated pixels, such as the equal corners of a
    // one-pixel-wide icon.
    if (x < 0 || y < 0 || x >= w || y >= h || seen[y * w + x] || !dark(x, y)) continue;
    seen[y * w + x] = 1;
    // The leftmost pixel is the highest bit: x = 10 clears 0x20 in byte 1 of its row.
    mask[y * rowBytes + x / 8] &= static_cast<Uint8>(~(0x80 >> (x % 8)));
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  if (SDL_MUSTLOCK(icon)) SDL_UnlockSurface(icon);
  return mask;
}

void setWindowIcon(const char* bmp) {
  SDL_Surface* icon = bmp ? SDL_LoadBMP(bmp) : nullptr;
  if (!icon) return;
  std::vector<Uint8> mask = iconMask(icon);
  // Both ways of saying it: the mask for X11, the black key for video layers that use a key.
  SDL_SetColorKey(icon, SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 0, 0, 0));
  SDL_WM_SetIcon(icon, mask.empty() ? nullptr : mask.data());  // the video layer keeps its own copy
  SDL_FreeSurface(icon);
}

void toggleFullscreen() {
  if (!g_picture) return;
  Display d = g_display;
  d.fullscreen = !d.fullscreen;
  // The callback gets the display only once it is in force; a refused switch is not reported.
  if (setDisplay(d) && g_changed) g_changed(g_display);
}

void setDisplayChanged(void (*changed)(const Display&)) { g_changed = changed; }
SDL_Surface* gamePicture() { return g_picture; }
SDL_Surface* windowSurface() { return g_window; }
Box pictureBox() { return g_box; }

// Marking the size as known keeps knowDesktop from overwriting it.
void setDesktopSize(int w, int h) {
  g_deskW = w;
  g_deskH = h;
  g_deskKnown = true;
}
void desktopSize(int& w, int& h) {
  knowDesktop();
  w = g_deskW;
  h = g_deskH;
}

void closeGameWindow(int w, int h) {
  setKeyHandler(SDLK_F11, nullptr);
  if (g_picture) SDL_FreeSurface(g_picture);
  g_picture = nullptr;
  g_window = nullptr;
  g_box = Box{};
  g_display = Display{};
  g_changed = nullptr;
  g_showPassTime = false;
  g_needsPicture = false;
  g_lastWorkMicros = 0;
  g_deskW = g_deskH = 0;
  g_deskKnown = false;
  // Skipped when SDL's video has already been shut down.
  if (SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) SDL_SetVideoMode(w, h, 32, SDL_SWSURFACE);
}

void warpMouse(int px, int py) {
  int wx = px, wy = py;
  if (g_picture) pictureToWindow(g_box, pictureW(), pictureH(), px, py, wx, wy);
  // Negative values are raised to 0 first, because the cast to Uint16 would turn -1 into 65535.
  SDL_WarpMouse(static_cast<Uint16>(wx < 0 ? 0 : wx), static_cast<Uint16>(wy < 0 ? 0 : wy));
}

// Rewrites the event in place, so it must run once per event: a second pass would scale the point
// again.
void mapEventToPicture(SDL_Event& e) {
  if (!g_picture) return;
  const int pw = pictureW(), ph = pictureH();
  int x, y;
  if (e.type == SDL_MOUSEMOTION) {
    windowToPicture(g_box, pw, ph, e.motion.x, e.motion.y, x, y);
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    if (g_box.w > 0 && g_box.h > 0) {
      // A relative move is scaled without the box's offset, and the division cuts towards zero: at
      // x2, a move of 5 becomes 2.
      e.motion.xrel = static_cast<Sint16>(static_cast<long>(e.motion.xrel) * pw / g_box.w);
      e.motion.yrel = static_cast<Sint16>(static_cast<long>(e.motion.yrel) * ph / g_box.h);
    }
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    windowToPicture(g_box, pw, ph, e.button.x, e.button.y, x, y);
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
  }
}

void scalePicture(const SDL_Surface* src, SDL_Surface* dst, const Box& b) {
  if (!src || !dst || src->format->BytesPerPixel != 4 || dst->format->BytesPerPixel != 4) return;
  const Uint32 black = SDL_MapRGB(dst->format, 0, 0, 0);
  // The black bands around the picture.
  SDL_Rect bands[4] = {
      {0, 0, static_cast<Uint16>(dst->w), static_cast<Uint16>(b.y > 0 ? b.y : 0)},
      {0, static_cast<Sint16>(b.y + b.h), static_cast<Uint16>(dst->w),
       static_cast<Uint16>(dst->h > b.y + b.h ? dst->h - b.y - b.h : 0)},
      {0, static_cast<Sint16>(b.y), static_cast<Uint16>(b.x > 0 ? b.x : 0), static_cast<Uint16>(b.h)},
      {static_cast<Sint16>(b.x + b.w), static_cast<Sint16>(b.y),
       static_cast<Uint16>(dst->w > b.x + b.w ? dst->w - b.x - b.w : 0), static_cast<Uint16>(b.h)}};
  // Bands that would have a negative size were set to 0 above, as a cast to Uint16 would make them
  // huge; they are skipped here.
  for (SDL_Rect& r : bands)
    if (r.w > 0 && r.h > 0) SDL_FillRect(dst, &r, black);
  // A box reaching outside the window stops here, after the bands, since the copies below do no
  // clipping and would write outside the surface.
  if (b.w <= 0 || b.h <= 0 || b.x < 0 || b.y < 0 || b.x + b.w > dst->w || b.y + b.h > dst->h) return;
  const bool lockSrc = SDL_MUSTLOCK(src), lockDst = SDL_MUSTLOCK(dst);
  if (lockSrc) SDL_LockSurface(const_cast<SDL_Surface*>(src));
  if (lockDst) SDL_LockSurface(dst);
  const int sw = src->w, sh = src->h;
  const Uint8* sp = static_cast<const Uint8*>(src->pixels);
  // Top left of the box. Rows are stepped by pitch, in bytes, because a surface's rows may be
  // longer than its pixels.
  Uint8* dp = static_cast<Uint8*>(dst->pixels) + b.y * dst->pitch + b.x * 4;
  const std::size_t rowBytes = static_cast<std::size_t>(b.w) * 4;
  if (b.w == 2 * sw && b.h == 2 * sh) {
    // Two window pixels per picture pixel, written eight bytes at a time, and each row twice.
    for (int y = 0; y < sh; ++y) {
      const Uint32* s = reinterpret_cast<const Uint32*>(sp + y * src->pitch);
      Uint8* row = dp + 2 * y * dst->pitch;
      std::uint64_t* d = reinterpret_cast<std::uint64_t*>(row);
      // Both halves hold the same pixel, so the byte order does not matter.
      for (int x = 0; x < sw; ++x) d[x] = (static_cast<std::uint64_t>(s[x]) << 32) | s[x];
      std::memcpy(row + dst->pitch, row, rowBytes);
    }
  } else if (b.w % sw == 0 && b.h % sh == 0 && b.w / sw == b.h / sh) {
    const int k = b.w / sw;
    for (int y = 0; y < sh; ++y) {
      const Uint32* s = reinterpret_cast<const Uint32*>(sp + y * src->pitch);
      Uint8* row = dp + k * y * dst->pitch;
      if (k == 1) {
        std::memcpy(row, s, rowBytes);
        continue;
      }
      Uint32* d = reinterpret_cast<Uint32*>(row);
      for (int x = 0; x < sw; ++x)
        for (int i = 0; i < k; ++i) *d++ = s[x];
      // The first row is built pixel by pixel, then copied k - 1 times below itself.
      for (int i = 1; i < k; ++i) std::memcpy(row + i * dst->pitch, row, rowBytes);
    }
  } else {
    // Any other size: each window pixel shows the picture pixel under its centre.
    if (static_cast<int>(g_columns.size()) != b.w || g_columnsOf != sw) {
      g_columns.resize(b.w);
      // Using the pixel's centre keeps the index below sw: for 960 columns shown in 1905, the last
      // is 3809 * 960 / 3810 = 959.
      for (int x = 0; x < b.w; ++x) g_columns[x] = static_cast<int>((2L * x + 1) * sw / (2L * b.w));
      g_columnsOf = sw;
    }
    // No source row is -1, so the first pass builds a row and sets lastRow before anything copies
    // from it.
    int lastY = -1;
    Uint8* lastRow = nullptr;
    for (int y = 0; y < b.h; ++y) {
      const int syy = static_cast<int>((2L * y + 1) * sh / (2L * b.h));
      Uint8* row = dp + y * dst->pitch;
      // Enlarging repeats source rows: with 544 rows shown in 1080, window rows 0 and 1 both give
      // row 0, so the second is a plain copy.
      if (syy == lastY) {
        std::memcpy(row, lastRow, rowBytes);
      } else {
        const Uint32* s = reinterpret_cast<const Uint32*>(sp + syy * src->pitch);
        Uint32* d = reinterpret_cast<Uint32*>(row);
        for (int x = 0; x < b.w; ++x) d[x] = s[g_columns[x]];
      }
      lastY = syy;
      lastRow = row;
    }
  }
  if (lockDst) SDL_UnlockSurface(dst);
  if (lockSrc) SDL_UnlockSurface(const_cast<SDL_Surface*>(src));
}

// The readout is drawn on the window, so the picture itself stays unmarked. The repaint flag and
// the work time are not touched here; windowShown and markFlipStarted do that. Returns -1 without
// a game window.
int presentPicture() {
  if (!g_picture || !g_window) return -1;
  scalePicture(g_picture, g_window, g_box);
  if (g_showPassTime) drawReadout(g_window);
  return SDL_Flip(g_window);
}

bool windowNeedsPicture() { return g_needsPicture || g_showPassTime; }
void windowShown() { g_needsPicture = false; }

void showPassTime(bool on) { g_showPassTime = on; }
bool passTimeShown() { return g_showPassTime; }
long lastPassWorkMicros() { return g_lastWorkMicros; }
void markWaitEnded() { g_workStart = std::chrono::steady_clock::now(); }
// Measures from the latest markWaitEnded, so with several waits in a pass only the work after the
// last one counts.
void markFlipStarted() {
  const auto now = std::chrono::steady_clock::now();
  g_lastWorkMicros = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(now - g_workStart).count());
}

// Events of the window itself, answered here: Alt+Enter, and a resize of the window.
bool handleWindowEvent(SDL_Event& e) {
  // A window shown again after being covered or iconified may have lost its pixels: the next flip
  // shows the picture even if the screen did not draw anything new.
  if (e.type == SDL_VIDEOEXPOSE ||
      (e.type == SDL_ACTIVEEVENT && e.active.gain && (e.active.state & SDL_APPACTIVE)))
    g_needsPicture = true;
  // The repaint flag is set before this test, so it is noted even with no game window open.
  if (!g_picture) return false;
  // The key release is used up as well, so that callers do not get an Enter release without its
  // press.
  if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && isAltEnter(e)) {
    if (e.type == SDL_KEYDOWN) toggleFullscreen();
    return true;
  }
  if (e.type == SDL_VIDEORESIZE) {
    if (!g_display.fullscreen) {
      Display d = g_display;
      // Reopening snaps the window to a whole scale: dragged to 2000 x 1300, a 960 x 544 picture
      // gets x2, so 1920 x 1088 if the desktop holds it. In fullscreen the event is used up
      // without effect.
      d.scale = largestWholeScale(e.resize.w, e.resize.h, pictureW(), pictureH());
      if (setDisplay(d) && g_changed) g_changed(g_display);
    }
    return true;
  }
  return false;
}

}  // namespace platform
