// Command centres: soldiers capture them and respawn at them. A centre is taken by a side that keeps
// a living soldier within 200 pixels of it for 4 seconds without a break; any soldier of another
// side touching it starts the capture.
#ifndef ORVANTIS_HEADERS_CC_H
#define ORVANTIS_HEADERS_CC_H

#include <SDL.h>

#include "Mapping.h"
#include "Timing.h"

class cc : public Mapping {
 public:
  Timing Evenementie;  // capture timer
  short camp2;         // side capturing it

  static constexpr int CAPACITE = 20;
  static cc* CCs[CAPACITE];
  static int nb_cc;
  // The registry is full: the map loader skips a command-centre record then.
  static bool plein();

  // A centre of side c (0 allied, 1 enemy, 2 neutral) at p, with the base 100 x 100 frame.
  cc(int c, SDL_Rect p);
  ~cc() override;
  void comportement() override;
  void bliting() override;
  // Starts a capture by m's side when m is of another side and no capture is running.
  void interragir(Mapping* m) override;

  // The markers of each side ("Divers/cc-allie.png", "Divers/cc-ennemi.png", "Divers/cc-neutre.png")
  // at both scales, taken from the cache at construction.
  SDL_Surface* images_camp[3][2];  // [0 allied, 1 enemy, 2 neutral][scale]
};

// The nearest command centre of that side (straight-line distance; the first one wins a tie), or
// null.
cc* ReleverCCLePlusProche(Mapping* m, int camp);
// Among the centres of that side level with m (their boxes overlap vertically), the nearest by
// horizontal distance between centres, or null.
cc* ReleverCCLePlusProche_x(Mapping* m, int camp);

#endif
