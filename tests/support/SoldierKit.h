// Soldiers for tests: body and arm strips drawn on the spot, a small arsenal, character files, and
// the soldier tables emptied before and after. Use inside a LevelSandbox (it owns the folder).
#ifndef ORVANTIS_TESTS_SOLDIERKIT_H
#define ORVANTIS_TESTS_SOLDIERKIT_H

#include <string>

#include "Tramer.h"
#include "caracteristiques.h"

class Armes;

namespace testsupport {

class SoldierKit {
 public:
  static constexpr int W = 150, H = 150, FRAMES = 5;
  // The bottom ground line a soldier rests on: y = screen height - H - 15.
  static constexpr int SOL = 544 - H - 15;

  SoldierKit();
  ~SoldierKit();
  SoldierKit(const SoldierKit&) = delete;
  SoldierKit& operator=(const SoldierKit&) = delete;

  // A plain character: life 100, given side and main weapon.
  static Perso perso(int camp, int arme = 0, long vie = 100);
  // Writes the character file `nom`.
  static void ecrire(const std::string& nom, const Perso& p);
  // A soldier of that character standing at (x, SOL), alive and settled (action 0).
  Tramer* soldat(const std::string& nom, int x, int y = SOL);
  // The player's hero ("Varkon", camp 0), controlled by the keys.
  Tramer* hero(int x, int y = SOL);

  Armes* modeles[12];  // the main weapons: 0 rifle (type 1, force 10), 2 heavy (type 2), 3 sniper
};

}  // namespace testsupport

#endif
