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
  Timing Evenementie;     // capture timer
  short camp2;            // side capturing it
  Timing Ravitaillement;  // pace of the resupply of the player's soldier standing on it

  // Resupply: every RAVITAILLEMENT_MS the soldier the player controls, standing on a centre his
  // side holds, gets back a quarter of a magazine (at least one round) in the reserve of each of
  // his firearms, up to four magazines (a new weapon's reserve). Nothing for the other soldiers:
  // the AI's never run dry.
  static constexpr int RAVITAILLEMENT_MS = 250;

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
  // One resupply step for the player's soldier standing on the centre (called by comportement).
  void ravitailler();

  // The markers of each side ("Divers/cc-allie.png", "Divers/cc-ennemi.png", "Divers/cc-neutre.png")
  // at both scales, taken from the cache at construction.
  SDL_Surface* images_camp[3][2];  // [0 allied, 1 enemy, 2 neutral][scale]
};

// The nearest command centre of that side (straight-line distance; the first one wins a tie), or
// null.
cc* ReleverCCLePlusProche(Mapping* m, int camp);
class Armes;
// Adds one resupply step's rounds to a firearm (kinds 0 to 2) of the player's soldier; true when
// rounds were added (false for a full reserve, a null weapon, a blade or a thrown item).
bool RavitaillerArme(Armes* a);
// Among the centres of that side level with m (their boxes overlap vertically), the nearest by
// horizontal distance between centres, or null.
cc* ReleverCCLePlusProche_x(Mapping* m, int camp);

#endif
