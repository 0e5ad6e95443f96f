// Writing a game file, with a notice to the player when it fails (Fonctions.h).
#include <cerrno>
#include "Branchements.h"
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Avis.h"
#include "Capture.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Reglages.h"
#include "platform/AtomicFile.h"

bool EcrireFichierJeu(const std::string& nom, const void* octets, std::size_t taille) {
  if (platform::writeFileAtomically(nom, octets, taille)) return true;
  const int erreur = errno;
  const std::string texte = std::string(retourneur(
                                "Sauvegarde impossible : ", "Could not save: ", reglages::Langue())) +
                            nom + ": " + std::strerror(erreur);
  AfficherAvis(texte, DUREE_AVIS_SAUVEGARDE_MS);
  return false;
}

bool EcrireFichierJeu(const std::string& nom, const std::string& contenu) {
  return EcrireFichierJeu(nom, contenu.data(), contenu.size());
}

namespace {
// The folder part of a relative or absolute file name ("." for a bare name).
std::string dossier_de(const std::string& nom) {
  const std::string::size_type p = nom.find_last_of('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return nom.substr(0, p);
}
// Enough for any campaign; a list naming more folders than this is not worth a long start.
constexpr std::size_t DOSSIERS_MAX = 64;
}  // namespace

int NettoyerFichiersTemporaires() {
  // The game's own folder, the screenshots' and those of the files the mission lists and the
  // soldier catalog name (where the editors save maps and characters).
  std::set<std::string> dossiers = {".", DOSSIER_CAPTURES};
  std::vector<std::string> listes = {"Persos.txt"};
  for (int m = 1; m <= 7; ++m) {
    listes.push_back("Mission" + std::to_string(m) + ".txt");
    listes.push_back("mission" + std::to_string(m) + ".txt");
  }
  for (const std::string& liste : listes)
    for (const std::string& nom : catalogues::LignesListeCourte(liste.c_str())) {
      if (dossiers.size() >= DOSSIERS_MAX) break;
      if (!nom.empty()) dossiers.insert(dossier_de(nom));
    }
  int retires = 0;
  for (const std::string& d : dossiers) retires += platform::removeStaleTempFiles(d);
  return retires;
}

// Start-up clears what an interrupted save left, before anything is read or written.
void BrancherEcriture() { demarrage::NettoyerTemporaires = &NettoyerFichiersTemporaires; }
