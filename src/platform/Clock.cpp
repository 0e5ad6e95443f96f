#include "platform/Clock.h"

#include <SDL.h>

namespace platform {
namespace {
bool g_manual = false;
long g_now = 0;
}  // namespace

long ticks() { return g_manual ? g_now : static_cast<long>(SDL_GetTicks()); }

void delay(long ms) {
  if (ms <= 0) return;
  if (g_manual)
    g_now += ms;
  else
    SDL_Delay(static_cast<Uint32>(ms));
}

void useManualClock(long start) {
  g_manual = true;
  g_now = start;
}
void useRealClock() { g_manual = false; }
bool usingManualClock() { return g_manual; }
void advanceClock(long ms) { g_now += ms; }

}  // namespace platform
