// Interval timer in milliseconds, read through the game clock (platform::ticks()).
#ifndef ORVANTIS_HEADERS_TIMING_H
#define ORVANTIS_HEADERS_TIMING_H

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

#endif
