// Writing a game file, with a notice to the player when it fails (Fonctions.h).
#include <cerrno>
#include <cstring>
#include <string>

#include "Avis.h"
#include "Fonctions.h"
#include "platform/AtomicFile.h"

bool EcrireFichierJeu(const std::string& nom, const void* octets, std::size_t taille) {
  if (platform::writeFileAtomically(nom, octets, taille)) return true;
  const int erreur = errno;
  const std::string texte = std::string(retourneur("Sauvegarde impossible : ", "Could not save: ", 0)) +
                            nom + ": " + std::strerror(erreur);
  AfficherAvis(texte, DUREE_AVIS_SAUVEGARDE_MS);
  return false;
}

bool EcrireFichierJeu(const std::string& nom, const std::string& contenu) {
  return EcrireFichierJeu(nom, contenu.data(), contenu.size());
}
