// The one clock of the game. Every tick read and every wait goes through here, so that tests can
// replace the real millisecond counter by a clock they advance themselves.
#ifndef ORVANTIS_PLATFORM_CLOCK_H
#define ORVANTIS_PLATFORM_CLOCK_H

namespace platform {

// Milliseconds since start-up (the SDL tick counter, or the manual clock in tests).
long ticks();
// Waits ms milliseconds; on the manual clock this just moves the clock forward.
void delay(long ms);

// Test controls.
void useManualClock(long start = 0);
void useRealClock();
bool usingManualClock();
void advanceClock(long ms);

}  // namespace platform

#endif
