/*
 * Delays some flag clears by listing (table, code) pairs, which debut_passe must settle before
 * each pass reads its events.
 */
#include "Appuis.h"

#include <algorithm>

void AppuisCourts::debut_passe() {
  for (const Entree& e : differes_) (*e.first)[e.second] = false;
  differes_.clear();
  appuyes_.clear();
}

void AppuisCourts::appui(TableBooleens& table, long code) {
  const Entree e{&table, code};
  // Without this, press, release, press in one read would clear a key still held at the next pass.
  differes_.erase(std::remove(differes_.begin(), differes_.end(), e), differes_.end());
  if (std::find(appuyes_.begin(), appuyes_.end(), e) == appuyes_.end()) appuyes_.push_back(e);
  table[code] = true;
}

void AppuisCourts::relache(TableBooleens& table, long code) {
  const Entree e{&table, code};
  if (std::find(appuyes_.begin(), appuyes_.end(), e) != appuyes_.end()) {
    if (std::find(differes_.begin(), differes_.end(), e) == differes_.end()) differes_.push_back(e);
    return;
  }
  // The press came in an earlier pass, so its flag has already lasted one.
  table[code] = false;
}
