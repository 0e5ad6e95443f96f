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

// Test controls.
void useManualClock(long start = 0);
void useRealClock();
bool usingManualClock();
void advanceClock(long ms);

}  // namespace platform

#endif
