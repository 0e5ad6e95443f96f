/*
 * Gives each time read from the held moment if there is one, otherwise from the driven counter or
 * SDL's. Waits move the clock underneath even while reads stay frozen, and switching between the
 * driven and real clocks drops any hold.
 */
#include "platform/Clock.h"

#include <SDL.h>

#include "platform/Video.h"

namespace platform {
namespace {
bool g_manual = false;
long g_now = 0;
bool g_held = false;
long g_held_at = 0;

long live_ticks() { return g_manual ? g_now : static_cast<long>(SDL_GetTicks()); }
}  // namespace

long ticks() { return g_held ? g_held_at : live_ticks(); }

long holdClock() {
  g_held = false;
  g_held_at = live_ticks();
  g_held = true;
  return g_held_at;
}
void releaseClock() { g_held = false; }
bool clockHeld() { return g_held; }

void delay(long ms) {
  if (ms <= 0) return;
  if (g_manual)
    g_now += ms;
  else
    SDL_Delay(static_cast<Uint32>(ms));
  markWaitEnded();  // the pass's work starts again here
}

FramePacer::FramePacer(long periodMs, long minWaitMs)
    : periodMs_(periodMs), minWaitMs_(minWaitMs), passStart_(ticks()) {}

long FramePacer::waitAfter(long workMs, long periodMs, long minWaitMs) {
  const long rest = periodMs - workMs;
  // With a period of 40 and a minimum of 5, 10 ms of work waits 30, while 38 ms leaves only 2 and
  // so waits 5.
  return rest > minWaitMs ? rest : (minWaitMs > 0 ? minWaitMs : 0);
}

void FramePacer::endPass() {
  delay(waitAfter(ticks() - passStart_, periodMs_, minWaitMs_));
  passStart_ = ticks();
}

void useManualClock(long start) {
  g_held = false;
  g_manual = true;
  g_now = start;
}
void useRealClock() {
  g_held = false;
  g_manual = false;
}
bool usingManualClock() { return g_manual; }
void advanceClock(long ms) { g_now += ms; }
void setManualClock(long now) { g_now = now; }

}  // namespace platform
