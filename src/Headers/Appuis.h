// Short presses in the level: a key or a mouse button pressed and released between two passes
// still counts once. The level reads every pending event at the start of a pass; a press seen
// there holds its flag for that whole pass even when its release came in the same read, and
// the release is applied at the start of the next pass.
#ifndef ORVANTIS_HEADERS_APPUIS_H
#define ORVANTIS_HEADERS_APPUIS_H

#include <utility>
#include <vector>

#include "Headers.h"

class AppuisCourts {
 public:
  // Start of a pass, before its events are read: the releases held back by the last pass apply.
  void debut_passe();
  // A press: the flag is set at once (and a release held back for it is forgotten).
  void appui(TableBooleens& table, long code);
  // A release: the flag is cleared at once, unless the press came in this pass's read.
  void relache(TableBooleens& table, long code);

 private:
  using Entree = std::pair<TableBooleens*, long>;
  std::vector<Entree> appuyes_;   // pressed during this pass's read
  std::vector<Entree> differes_;  // released in the same read, to clear at the next pass
};

#endif
