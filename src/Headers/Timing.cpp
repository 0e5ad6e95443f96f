#include "Timing.h"

#include "platform/Clock.h"

Timing::Timing() : duree_en_cours(platform::ticks()), duree_de_depart(duree_en_cours), en_cours(false) {}

void Timing::remise_a_zero() { duree_de_depart = platform::ticks(); }

long Timing::cycle(int duree) {
  duree_en_cours = platform::ticks();
  // The clock only runs backwards when it is started again (a test driving the clock from 0 after
  // another, or SDL's tick count wrapping after 49 days): an interval begun "in the future" would
  // otherwise hold its owner still for that long (a weapon that never fires again). It starts now.
  if (duree_en_cours < duree_de_depart) duree_de_depart = duree_en_cours;
  if (en_cours && duree_de_depart + duree < duree_en_cours) return 3;
  return 2;
}
