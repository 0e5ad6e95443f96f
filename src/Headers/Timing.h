// Interval timer in milliseconds, read through the game clock (platform::ticks()).
#ifndef ORVANTIS_HEADERS_TIMING_H
#define ORVANTIS_HEADERS_TIMING_H

#include <cstddef>
#include <utility>
#include <vector>

class Timing {
 public:
  long duree_en_cours;   // tick count read by the last cycle()
  long duree_de_depart;  // tick count at which the current interval started
  bool en_cours;         // running; owners set it to true themselves

  Timing();
  // Restarts the interval (en_cours unchanged). Called in the same tick as a cycle() that fired
  // on time, it restarts from the moment the interval was due rather than from now, so a timer
  // looked at every pass keeps its own period instead of one rounded up to whole passes.
  void remise_a_zero();
  // 3 when running and duree_de_depart + duree < now (strictly), otherwise 2.
  long cycle(int duree);
  // Forgets when the timer was last looked at: its next firing starts the interval after it from
  // that moment, as for a timer nobody was watching.
  void oublier_regard();

 private:
  // Where remise_a_zero() restarts after the last firing cycle(), and the tick of that cycle();
  // reprise_le_ < 0 when the last cycle() did not fire.
  long reprise_;
  long reprise_le_;
};

// Notes the timers a drawing looks at. The world's drawing reads the clock only through its
// timers, so a frozen picture (the pause and game-over screens) comes out the same again as long
// as none of the timers it looked at would fire: the screen can keep the picture and only look at
// those timers again, as the drawing would have, instead of drawing it all.
class GuetMinuteurs {
 public:
  // Forgets what was noted and notes every cycle() until finir() (one watch at a time).
  void commencer();
  void finir();
  // Who looks at the timers from now on (a number of the watcher's choosing), noted with them.
  void au_tour_de(long qui) { qui_ = qui; }
  // True when none of the noted timers would fire if looked at now, and none would be started
  // again on a clock that went back: drawing again would give the same picture.
  bool rien_ne_change() const;
  // Who looked at the timers that would fire now (or be started again), each once, in order.
  std::vector<long> dus() const;
  // Looks at every noted timer again, in the drawing's order, as the drawing does; to be called
  // only when rien_ne_change().
  void revoir();
  ~GuetMinuteurs();

 private:
  friend class Timing;
  struct Vu {
    Timing* minuteur;
    int duree;
    long qui;
  };
  static bool du(const Vu& v, long maintenant);
  std::vector<Vu> vus_;
  long qui_ = 0;
};

#endif
