// The field of a level: its two ends, which neither the player's soldier nor the camera passes,
// and the arrow at the side of the screen that points toward the fight when no enemy is in view.
#ifndef ORVANTIS_HEADERS_TERRAIN_H
#define ORVANTIS_HEADERS_TERRAIN_H

#include "Classes.h"

class Mapping;
class Tramer;

namespace terrain {

// The ends of the field in world x: from the outermost object placed by the map (and the start
// point) plus half a screen on each side. Inactive outside a level run (tests, editor).
struct Bornes {
  bool actives = false;
  long gauche = 0;
  long droite = 0;
};
Bornes& bornes();
// Back to no ends at all (a level left, a new one about to load).
void reinitialiser();
// The ends from the objects in the table now, with debut_x (the hero's start) counted as one.
void calculer(long debut_x);
// x of an object of width w kept within the ends (unchanged while inactive).
long borner(long x, long w);
// x of the camera's left edge kept within the ends (the field is centred when narrower than the
// screen; unchanged while inactive).
long borner_camera(long x);

// Where the arrow points: the nearest enemy soldier of the followed soldier's enemies, or, when
// none is left, the nearest command centre his side does not hold. Null when an enemy soldier is
// on the screen or there is nothing to point at.
Mapping* cible_de_la_fleche(Tramer* suivi);
// The arrow's direction for the followed soldier: 0 right, 1 left, -1 no arrow.
int direction_de_la_fleche(Tramer* suivi);

// The arrow: a small yellow wedge at the middle of the screen's left or right edge, drawn over
// the world while the followed soldier has no enemy in view.
class Fleche : public Interface {
 public:
  Fleche();
  void comportement() override;
  static constexpr int TAILLE = 18;  // pixels from base to point
  static constexpr int MARGE = 10;   // from the screen's edge
};

}  // namespace terrain

#endif
