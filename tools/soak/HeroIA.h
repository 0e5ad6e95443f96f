// Hands the hero's body to the AI for tools and tests: while a HeroParIA lives, the soldiers' step
// hook runs a step that plays the hero (the player-controlled soldier, classe 4) like any allied
// soldier: it aims in level coordinates, fights, captures, patrols; the keys and the mouse are
// ignored. Its weapons stay the player's, so its kills and head shots count as his. Every other
// soldier gets the game's own step. The hook is put back when the controller goes.
//
// Shared by the orvantis_soak tool and the tests (header only).
#ifndef ORVANTIS_TOOLS_HEROIA_H
#define ORVANTIS_TOOLS_HEROIA_H

#include "Armes.h"
#include "Tramer.h"
#include "TramerIA.h"

namespace soak {

class HeroParIA {
 public:
  HeroParIA() : avant_(tramer_crochets::comportement_ia) { tramer_crochets::comportement_ia = &etape; }
  ~HeroParIA() { tramer_crochets::comportement_ia = avant_; }
  HeroParIA(const HeroParIA&) = delete;
  HeroParIA& operator=(const HeroParIA&) = delete;

  // The step of one soldier: the hero passes through the AI step as an ordinary soldier.
  static void etape(Tramer* t) {
    if (!t || t->classe != 4) {
      ComportementIA(t);
      return;
    }
    t->classe = 0;
    if (t->ArmePrincipale) t->ArmePrincipale->sethero(true);
    if (t->ArmeSecondaire) t->ArmeSecondaire->sethero(true);
    ComportementIA(t);
    t->classe = 4;
  }

 private:
  void (*avant_)(Tramer*);
};

}  // namespace soak

#endif
