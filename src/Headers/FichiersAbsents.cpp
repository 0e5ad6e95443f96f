#include "FichiersAbsents.h"

#include <sys/stat.h>

#include <string>
#include <unordered_set>

namespace absents {

namespace {
struct Absents {
  std::unordered_set<std::string> noms;
  // The working folder the names were noted in.
  dev_t appareil = 0;
  ino_t noeud = 0;
};
Absents& etat() {
  static Absents& a = *new Absents();  // lives as long as the program
  return a;
}
// False when the working folder cannot be told.
bool dossier(dev_t& appareil, ino_t& noeud) {
  struct stat st;
  if (::stat(".", &st) != 0) return false;
  appareil = st.st_dev;
  noeud = st.st_ino;
  return true;
}
}  // namespace

bool connu(const char* nom) {
  Absents& a = etat();
  if (!nom || a.noms.empty() || a.noms.find(nom) == a.noms.end()) return false;
  // One look at the working folder instead of a failing search through the tree.
  dev_t appareil;
  ino_t noeud;
  if (dossier(appareil, noeud) && appareil == a.appareil && noeud == a.noeud) return true;
  a.noms.clear();
  return false;
}

void noter(const char* nom) {
  if (!nom) return;
  Absents& a = etat();
  dev_t appareil;
  ino_t noeud;
  if (!dossier(appareil, noeud)) return;
  if (appareil != a.appareil || noeud != a.noeud) {
    a.noms.clear();
    a.appareil = appareil;
    a.noeud = noeud;
  }
  a.noms.insert(nom);
}

void vider() { etat().noms.clear(); }

}  // namespace absents
