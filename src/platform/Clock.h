// The one clock of the game. Every tick read and every wait goes through here, so that tests can
// replace the real millisecond counter by a clock they advance themselves.
#ifndef ORVANTIS_PLATFORM_CLOCK_H
#define ORVANTIS_PLATFORM_CLOCK_H

namespace platform {

// Milliseconds since start-up (the SDL tick counter, or the manual clock in tests).
long ticks();
// Waits ms milliseconds; on the manual clock this just moves the clock forward.
void delay(long ms);

// Paces a screen loop on this clock: each pass lasts at least `periodMs` from the end of the
// previous wait, and its wait is never shorter than `minWaitMs`, so a loop that has nothing to do
// sleeps instead of spinning, and a slow pass still leaves the machine a breath.
class FramePacer {
 public:
  explicit FramePacer(long periodMs, long minWaitMs = 0);
  // After the flip: waits what the pass has left, then the next pass begins.
  void endPass();
  // What endPass() would wait after a pass whose work took workMs.
  static long waitAfter(long workMs, long periodMs, long minWaitMs);

 private:
  long periodMs_;
  long minWaitMs_;
  long passStart_;
};

// Holding the clock: while held, ticks() gives the moment it was held at, so every timer of one
// pass of a level reads the same time on the real clock as on the driven one (a replay then
// gives that pass the same time again). delay() still waits (or moves the driven clock).
// holdClock() returns the time held; releaseClock() lets ticks() run again.
long holdClock();
void releaseClock();
bool clockHeld();

// Test controls.
void useManualClock(long start = 0);
void useRealClock();
bool usingManualClock();
void advanceClock(long ms);
// Sets the driven clock to `now` (a replay puts each pass at the time it had when recorded).
void setManualClock(long now);

}  // namespace platform

#endif
