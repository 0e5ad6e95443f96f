/*
 * Feeds the screens their input and counts their flips. Scheduled events wait by frame number,
 * move to a due queue once the counter reaches them, and are read before the SDL queue. What is
 * read passes the window, then the key filters and handlers, then the input adapter, whose output
 * waits in a queue of its own. Both kinds of flip end in endFrame, which steps the counter that
 * releases scripted events, so a script moves on only while the screens keep flipping.
 */
#include "platform/Events.h"

#include "platform/Video.h"

#include <deque>
#include <map>
#include <vector>

namespace platform {
namespace {
long g_frame = 0;
// Keyed by frame; events of the same frame keep the order in which they were scheduled.
std::multimap<long, SDL_Event> g_scheduled;
std::deque<SDL_Event> g_due;
std::function<void(long)> g_hook;
bool g_ignoreReal = false;
InputAdapter* g_adapter = nullptr;
// Events an adapter made, delivered before anything else.
std::deque<SDL_Event> g_translated;
std::deque<SDL_Event> g_unread;  // taken by a screen that ended half-way through its pass
// Shared by pollEvent and endFrame, and emptied before each call to the adapter.
std::vector<SDL_Event> g_scratch;
// Constant-initialised: set by static initialisers of other files.
void (*g_overlayDraw)(SDL_Surface*) = nullptr;
void (*g_overlayUndo)(SDL_Surface*) = nullptr;
bool (*g_overlayShowing)() = nullptr;
bool g_overlayWasShowing = false;  // at the last flip that showed a picture
long g_shown = 0;
// Function-local so that modules may register from their static initialisers.
std::map<int, std::function<void()>>& keyHandlers() {
  static std::map<int, std::function<void()>> handlers;
  return handlers;
}

std::map<int, std::function<bool()>>& keyFilters() {
  static std::map<int, std::function<bool()>> filters;
  return filters;
}
// Keys whose press a filter took: their release is taken too.
std::map<int, bool> g_filtered;

// True when the event is a key the program answers itself (its handler has run on a press).
bool answeredHere(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
  auto f = keyFilters().find(e.key.keysym.sym);
  if (f != keyFilters().end() && f->second) {
    if (e.type == SDL_KEYDOWN) {
      // Called through a copy, since a filter that replaces or removes itself would destroy the
      // function being run.
      std::function<bool()> filter = f->second;
      if (filter()) {
        g_filtered[e.key.keysym.sym] = true;
        return true;
      }
    } else if (g_filtered[e.key.keysym.sym]) {
      g_filtered[e.key.keysym.sym] = false;
      return true;
    }
  }
  // A press the filter declined still gets here, so one key can have both a filter and a handler.
  auto it = keyHandlers().find(e.key.keysym.sym);
  if (it == keyHandlers().end() || !it->second) return false;
  if (e.type == SDL_KEYDOWN) {
    std::function<void()> handler = it->second;  // the handler may replace itself
    handler();
  }
  // A release is kept from the screens too, without running the handler again.
  return true;
}

// Scripted events skip the mapping below: their coordinates are already those of the picture.
int nextEvent(SDL_Event* event) {
  if (!g_due.empty()) {
    if (event) *event = g_due.front();
    g_due.pop_front();
    return 1;
  }
  // Tested after the due queue, so the script still comes through when real events are ignored.
  if (g_ignoreReal) return 0;
  if (!SDL_PollEvent(event)) return 0;
  if (event) mapEventToPicture(*event);  // the window's coordinates become the picture's
  return 1;
}

// Takes late events as well: at frame 5, one scheduled for frame 3 is released along with those
// for 5.
void releaseDue() {
  while (!g_scheduled.empty() && g_scheduled.begin()->first <= g_frame) {
    g_due.push_back(g_scheduled.begin()->second);
    g_scheduled.erase(g_scheduled.begin());
  }
}
}  // namespace

namespace {
// The next event from the script or the real queue, untranslated.
int pollRaw(SDL_Event* event) {
  // Needed besides the call in endFrame: an event scheduled for the current frame, or for frame 0
  // before any flip, arrives without waiting for a flip.
  releaseDue();
  SDL_Event e;
  while (nextEvent(&e)) {
    // Reads on after a swallowed event, as returning 0 here would tell the screen that the queue
    // is empty.
    if (handleWindowEvent(e) || answeredHere(e)) continue;
    *event = e;
    return 1;
  }
  return 0;
}
}  // namespace

int pollEvent(SDL_Event* event) {
  // These have already been through the handlers and the adapter, so they go straight out; a
  // second pass could translate them twice.
  if (!g_unread.empty()) {
    if (event) *event = g_unread.front();
    g_unread.pop_front();
    return 1;
  }
  for (;;) {
    if (!g_translated.empty()) {
      if (event) *event = g_translated.front();
      g_translated.pop_front();
      return 1;
    }
    SDL_Event raw;
    if (!pollRaw(&raw)) return 0;
    if (g_adapter) {
      g_scratch.clear();
      if (g_adapter->translate(raw, g_scratch)) {
        g_translated.insert(g_translated.end(), g_scratch.begin(), g_scratch.end());
        // Round again: if the adapter made two events, the first leaves now and the second on the
        // next call; if it made none, the next raw event is read.
        continue;
      }
    }
    if (event) *event = raw;
    return 1;
  }
}

void unreadEvents(const std::vector<SDL_Event>& events) {
  // Goes in front of what is already there: with C waiting, giving back A and B yields A, B, C.
  g_unread.insert(g_unread.begin(), events.begin(), events.end());
}

void setInputAdapter(InputAdapter* adapter) {
  g_adapter = adapter;
  // Undelivered events of the previous adapter are dropped with it.
  g_translated.clear();
}

namespace {
bool overlayShowing(SDL_Surface* screen) {
  return screen && g_overlayDraw && (!g_overlayShowing || g_overlayShowing());
}

// What every flip does after the picture, shown or not.
void endFrame() {
  // The counter steps before the rest, so the adapter and the hook run in the new frame. The hook
  // comes last, and what it schedules for the number it receives is due at the next poll.
  markWaitEnded();
  ++g_frame;
  releaseDue();
  if (g_adapter) {
    g_scratch.clear();
    g_adapter->frame(g_scratch);
    g_translated.insert(g_translated.end(), g_scratch.begin(), g_scratch.end());
  }
  if (g_hook) g_hook(g_frame);
}
}  // namespace

int flip(SDL_Surface* screen) {
  markFlipStarted();
  // Noted for flipUnchanged before drawing. A null screen notes false, shows nothing and still
  // counts as a frame.
  g_overlayWasShowing = overlayShowing(screen);
  if (screen && g_overlayDraw) g_overlayDraw(screen);
  // The game's picture is shown scaled in its window; any other surface is flipped as it is.
  int r = !screen ? 0 : screen == gamePicture() ? presentPicture() : SDL_Flip(screen);
  if (screen) {
    ++g_shown;
    windowShown();
  }
  // Undone before endFrame, so that the frame hook finds the surface without the overlay.
  if (screen && g_overlayUndo) g_overlayUndo(screen);
  endFrame();
  return r;
}

int flipUnchanged(SDL_Surface* screen) {
  // The overlay's last state matters because the window still shows it: if it was up at the last
  // flip and is hidden now, one full flip wipes it away, and the next pass can be skipped again.
  if (!screen || g_overlayWasShowing || overlayShowing(screen) || windowNeedsPicture()) return flip(screen);
  markFlipStarted();
  endFrame();
  return 0;
}

long frameCount() { return g_frame; }
long shownCount() { return g_shown; }

void scheduleEvent(long frame, const SDL_Event& event) { g_scheduled.emplace(frame, event); }

SDL_Event keyEvent(int sym, bool down, Uint16 unicode) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = static_cast<SDLKey>(sym);
  e.key.keysym.unicode = unicode;
  return e;
}

void scheduleKey(long frame, int sym, bool down, Uint16 unicode) {
  scheduleEvent(frame, keyEvent(sym, down, unicode));
}

void scheduleKeyTap(long frame, int sym, Uint16 unicode) {
  scheduleKey(frame, sym, true, unicode);
  // The release comes a frame later, so a screen that polls once per flip sees the key held for
  // one frame.
  scheduleKey(frame + 1, sym, false, unicode);
}

void scheduleMouseButton(long frame, int button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.type = e.type;
  e.button.button = static_cast<Uint8>(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  // The narrowing wraps negative positions: -1 becomes 65535.
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  scheduleEvent(frame, e);
}

void scheduleMouseMotion(long frame, int x, int y) {
  // The relative motion and the button state stay zero, so a screen that reads those sees no
  // movement and no button held.
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.type = e.type;
  e.motion.x = static_cast<Uint16>(x);
  e.motion.y = static_cast<Uint16>(y);
  scheduleEvent(frame, e);
}

void scheduleQuit(long frame) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  e.quit.type = SDL_QUIT;
  scheduleEvent(frame, e);
}

void setFlipOverlay(void (*draw)(SDL_Surface*), void (*undo)(SDL_Surface*)) {
  g_overlayDraw = draw;
  g_overlayUndo = undo;
  // Set the overlay first and its showing function second; the other order loses the function.
  g_overlayShowing = nullptr;
  g_overlayWasShowing = false;
}

void setFlipOverlayShowing(bool (*showing)()) { g_overlayShowing = showing; }

void setFrameHook(std::function<void(long)> hook) { g_hook = std::move(hook); }

// The adapter and the switch that ignores real events stay as they were. A hook must be set after
// this call, not before.
void resetScript() {
  g_scheduled.clear();
  g_due.clear();
  g_translated.clear();
  g_unread.clear();
  g_hook = nullptr;
  g_frame = 0;
  g_shown = 0;
}

void setKeyHandler(int sym, std::function<void()> handler) {
  if (handler)
    keyHandlers()[sym] = std::move(handler);
  else
    keyHandlers().erase(sym);
}

void setKeyFilter(int sym, std::function<bool()> filter) {
  if (filter)
    keyFilters()[sym] = std::move(filter);
  else
    keyFilters().erase(sym);
  // A new filter does not inherit a press taken by the old one, so the release of a key still held
  // is not swallowed on its account.
  g_filtered.erase(sym);
}

void ignoreRealEvents(bool ignore) { g_ignoreReal = ignore; }

// Counts only what the script queued: events in the translated and unread queues are left out.
long pendingScriptedEvents() { return static_cast<long>(g_scheduled.size() + g_due.size()); }

}  // namespace platform
