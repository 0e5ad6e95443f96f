// Interval timer in milliseconds, read through the game clock (platform::ticks()).
#ifndef ORVANTIS_HEADERS_TIMING_H
#define ORVANTIS_HEADERS_TIMING_H

class Timing {
 public:
  long duree_en_cours;   // tick count read by the last cycle()
  long duree_de_depart;  // tick count at which the current interval started
  bool en_cours;         // running; owners set it to true themselves

  Timing();
  // Restarts the interval (en_cours unchanged).
  void remise_a_zero();
  // 3 when running and duree_de_depart + duree < now (strictly), otherwise 2.
  long cycle(int duree);
};

#endif
