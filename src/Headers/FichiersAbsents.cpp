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

bool connu(const std::string& nom) {
  const Absents& a = etat();
  return !a.noms.empty() && a.noms.count(nom) > 0;
}
bool connu(const char* nom) { return nom && !etat().noms.empty() && connu(std::string(nom)); }

void noter(const char* nom) {
  if (!nom) return;
  Absents& a = etat();
  dev_t appareil;
  ino_t noeud;
  if (!dossier(appareil, noeud)) return;
  // Noted in another folder than the names before: those are forgotten (a safety net; what
  // changes the working folder forgets them itself, see the header).
  if (appareil != a.appareil || noeud != a.noeud) {
    a.noms.clear();
    a.appareil = appareil;
    a.noeud = noeud;
  }
  a.noms.insert(nom);
}

void vider() { etat().noms.clear(); }

}  // namespace absents
