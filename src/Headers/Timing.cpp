#include "Timing.h"

#include "platform/Clock.h"

Timing::Timing() : duree_en_cours(platform::ticks()), duree_de_depart(duree_en_cours), en_cours(false) {}

void Timing::remise_a_zero() { duree_de_depart = platform::ticks(); }

long Timing::cycle(int duree) {
  duree_en_cours = platform::ticks();
  if (en_cours && duree_de_depart + duree < duree_en_cours) return 3;
  return 2;
}
