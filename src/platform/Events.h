// Event polling and screen flips. Every screen of the game polls and flips through these two
// functions; tests queue events that arrive after a given number of flips, so any blocking screen
// (a menu, the frame loop of a level) can be driven frame by frame and ended.
#ifndef ORVANTIS_PLATFORM_EVENTS_H
#define ORVANTIS_PLATFORM_EVENTS_H

#include <SDL.h>

#include <functional>

namespace platform {

// Like SDL_PollEvent: scripted events due now come first, then the real queue.
int pollEvent(SDL_Event* event);
// Like SDL_Flip, and counts the frame; scripted events for that frame become due.
int flip(SDL_Surface* screen);
// Number of flips since the last resetScript().
long frameCount();

// A key the program answers itself on every screen (the screenshot key): pollEvent calls the
// handler when the key goes down and hands neither its press nor its release to the screens.
// An empty handler gives the key back to the screens. Kept across resetScript().
void setKeyHandler(int sym, std::function<void()> handler);
// Called by flip just before the picture is shown, to draw over every screen (notices).
// Empty to remove. Kept across resetScript().
void setPreFlipHook(std::function<void(SDL_Surface*)> hook);

// --- scripting (tests and tools) ---
// The event is delivered by pollEvent once `frame` flips have happened (0: right away).
void scheduleEvent(long frame, const SDL_Event& event);
void scheduleKey(long frame, int sym, bool down, Uint16 unicode = 0);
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
