// Test helpers for on-screen widgets: the headless screen and a real font in the game globals,
// solid surfaces, and comparing a rendered line with a text.
#ifndef ORVANTIS_TESTS_WIDGETKIT_H
#define ORVANTIS_TESTS_WIDGETKIT_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

class Interface;

namespace testsupport {

// DejaVu Sans at 18 points (opened once, kept for the process); null when the font is missing.
TTF_Font* testFont();
// Points general::ecran at the headless screen and general::Police at the test font for the
// lifetime of the object, then puts the previous values back. Meanwhile the widgets other tests
// left registered (a cursor, an editor's frame) are set aside, so the widget pass draws only the
// test's own; they are registered again, in their order, at the end.
class WidgetScreen {
 public:
  WidgetScreen();
  ~WidgetScreen();
  WidgetScreen(const WidgetScreen&) = delete;
  WidgetScreen& operator=(const WidgetScreen&) = delete;
  void fill(Uint8 r, Uint8 g, Uint8 b);
  // Pixel of the screen as r, g, b (alpha dropped).
  void pixel(int x, int y, Uint8& r, Uint8& g, Uint8& b) const;
  bool isColour(int x, int y, Uint8 r, Uint8 g, Uint8 b) const;

 private:
  SDL_Surface* previousScreen_;
  TTF_Font* previousFont_;
  std::vector<Interface*> setAside_;
};

// A new w x h surface of one colour (caller frees it).
SDL_Surface* solidSurface(int w, int h, Uint8 r, Uint8 g, Uint8 b);
// True when the surface holds exactly what the game font renders for `text` in `colour`.
bool showsText(SDL_Surface* line, const char* text, SDL_Color colour);

}  // namespace testsupport

#endif
