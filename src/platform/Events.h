// Event polling and screen flips. Every screen of the game polls and flips through these two
// functions; tests queue events that arrive after a given number of flips, so any blocking screen
// (a menu, the frame loop of a level) can be driven frame by frame and ended.
#ifndef ORVANTIS_PLATFORM_EVENTS_H
#define ORVANTIS_PLATFORM_EVENTS_H

#include <SDL.h>

#include <functional>
#include <vector>

namespace platform {

// Like SDL_PollEvent: scripted events due now come first, then the real queue.
int pollEvent(SDL_Event* event);
// Puts events taken but not handled back at the head of the queue, in their order: a screen that
// reads a whole pass and ends half-way leaves the rest to the screen that comes next.
void unreadEvents(const std::vector<SDL_Event>& events);
// Like SDL_Flip, and counts the frame; scripted events for that frame become due.
int flip(SDL_Surface* screen);
// A pass whose picture is the one the last flip showed (a menu nobody touched): counted as a flip
// (the script, the frame hook and the input adapter see it) but shown again only when the window
// needs it (exposed, restored, opened again, the pass readout on) or the overlay shows something
// or has just stopped showing it. The picture must not have been drawn on since that flip.
int flipUnchanged(SDL_Surface* screen);
// Number of flips since the last resetScript(), flipUnchanged() included.
long frameCount();
// Number of those flips that put a picture on the window.
long shownCount();

// --- input adapters ---
// An adapter turns raw events of a device the screens do not read (a joystick) into the key and
// mouse events they do read. It sees every event before it is delivered: `translate` returns true
// when it consumed the event, having appended what the screens should receive instead to `out`
// (possibly nothing). `frame` runs at every flip and may append events of its own (a held stick
// keeps moving the pointer). At most one adapter; null removes it.
class InputAdapter {
 public:
  virtual ~InputAdapter() = default;
  virtual bool translate(const SDL_Event& raw, std::vector<SDL_Event>& out) = 0;
  virtual void frame(std::vector<SDL_Event>& out) = 0;
};
void setInputAdapter(InputAdapter* adapter);
// Overlay of every screen: `draw` paints on the screen surface just before each flip, `undo` puts
// back what it covered just after, so screens that redraw only part of the picture keep theirs
// clean. A plain function pointer, so a module may set it from a static initialiser; null for none.
// Not part of the test script: resetScript() leaves it.
void setFlipOverlay(void (*draw)(SDL_Surface* screen), void (*undo)(SDL_Surface* screen));
// Tells flipUnchanged() whether the overlay has something on the screen now (true) or nothing to
// draw (false). Without it (setFlipOverlay forgets it) an overlay counts as always showing.
void setFlipOverlayShowing(bool (*showing)());
// A key the program answers itself on every screen (the screenshot key): pollEvent calls the
// handler when the key goes down and hands neither its press nor its release to the screens.
// An empty handler gives the key back to the screens. Kept across resetScript().
void setKeyHandler(int sym, std::function<void()> handler);
// A key the program may answer itself, depending on the moment (the mute key, which is a letter
// too): when the key goes down the filter is asked; true means it answered, and neither the press
// nor its release reach the screens; false hands both to the screens as usual. Empty removes it.
void setKeyFilter(int sym, std::function<bool()> filter);

// --- scripting (tests and tools) ---
// The event is delivered by pollEvent once `frame` flips have happened (0: right away).
void scheduleEvent(long frame, const SDL_Event& event);
void scheduleKey(long frame, int sym, bool down, Uint16 unicode = 0);
// A key press or release as SDL would report it.
SDL_Event keyEvent(int sym, bool down, Uint16 unicode = 0);
void scheduleKeyTap(long frame, int sym, Uint16 unicode = 0);  // down at frame, up at frame + 1
void scheduleMouseButton(long frame, int button, bool down, int x, int y);
void scheduleMouseMotion(long frame, int x, int y);
void scheduleQuit(long frame);
// Called after every flip with the new frame number (screenshots, checks). Empty to remove.
void setFrameHook(std::function<void(long)> hook);
// Forgets every scheduled event and the hook, and sets the frame counter back to 0.
void resetScript();
// When set, the real SDL queue is not read at all (tests: nothing but the script comes in).
void ignoreRealEvents(bool ignore);
// Scripted events still waiting (delivered or not yet due).
long pendingScriptedEvents();

}  // namespace platform

#endif
