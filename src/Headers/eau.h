// Water surfaces: a still surface that splashes when a soldier walks in it (three-frame movement
// splash) or drops into it (dive splash). In a stack of water tiles only the top surface splashes.
#ifndef ORVANTIS_HEADERS_EAU_H
#define ORVANTIS_HEADERS_EAU_H

#include <SDL.h>

#include "Mapping.h"
#include "Timing.h"

// Hooks into the soldier module: the water looks at the soldier table (Tramer::Persos), each
// soldier's action code and whether it is moving. The soldier module plugs in once at start-up:
//   eau_crochets::nb_soldats = [] { return (int)Tramer::nb_persos; };
//   eau_crochets::soldat = [](int i) -> Mapping* { return Tramer::Persos[i]; };
//   eau_crochets::action_soldat = [](Mapping* m) { return (int)static_cast<Tramer*>(m)->action; };
//   eau_crochets::soldat_en_mouvement = [](Mapping* m) { return static_cast<Tramer*>(m)->En_mouvement; };
// Defaults: no soldier table (null nb_soldats: nothing splashes), action 0, not moving.
namespace eau_crochets {
extern int (*nb_soldats)();
extern Mapping* (*soldat)(int i);
extern int (*action_soldat)(Mapping* s);
extern bool (*soldat_en_mouvement)(Mapping* s);
}  // namespace eau_crochets

class Eau : public Mapping {
 public:
  Timing cycle;
  int Impact;  // 0 movement splash playing, 1 dive splash playing, 2 still
  int frame;   // splash frame 0..2

  static constexpr int CAPACITE = 1000;
  static bool Init_Eau;
  static int nb_eaux;
  static Eau* Eaux[CAPACITE];
  // [0] "Impact/Eau/mouvement/1..3.png", [1] "Impact/Eau/plongeon/1..3.png", full size (null when
  // missing: the splash still runs, nothing is drawn).
  static SDL_Surface* Animations[2][3];

  // The registry is full: the map loader skips a water record then (a water made anyway is not
  // listed in Eaux and never counts as part of a stack).
  static bool plein();

  explicit Eau(SDL_Rect p);
  ~Eau() override;
  void comportement() override;
  void bliting() override;
  // Another water surface lies just above this one: this one is not the top of a stack.
  bool CheckEaux();
};

#endif
