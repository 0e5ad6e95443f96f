/*
 * Saves the screen as a picture file when the key is pressed. The handler passes general::ecran to
 * EnregistrerCapture, whose returned path, empty on failure, selects the notice to show.
 */
#include "Capture.h"
#include "Branchements.h"

#include <sys/stat.h>

#include <cerrno>

#include "Avis.h"
#include "Headers.h"
#include "platform/AtomicFile.h"
#include "platform/Events.h"
#include "platform/Screenshot.h"

std::string NomCapture(std::time_t quand) {
  std::tm t{};
  localtime_r(&quand, &t);
  char nom[48];
  std::strftime(nom, sizeof nom, "orvantis-%Y%m%d-%H%M%S.png", &t);
  return nom;
}

std::string EnregistrerCapture(SDL_Surface* ecran, std::time_t quand) {
  std::string png;
  // Encoding comes before any disk access, so a failure here leaves no folder or file behind.
  if (!ecran || !platform::encodeSurfacePNG(ecran, png)) return std::string();
  // A folder left by an earlier capture is not an error.
  if (::mkdir(DOSSIER_CAPTURES, 0755) != 0 && errno != EEXIST) return std::string();
  const std::string base = std::string(DOSSIER_CAPTURES) + "/" + NomCapture(quand);
  const std::string sans_png = base.substr(0, base.size() - 4);
  // Several shots in one second: the first free of name.png, name-2.png, name-3.png ...
  for (int n = 1; n <= 1000; ++n) {
    const std::string chemin = n == 1 ? base : sans_png + "-" + std::to_string(n) + ".png";
    bool pris = false;
    if (platform::createFileAtomically(chemin, png, &pris)) return chemin;
    // Another number helps only when the name was taken; any other failure ends the search at
    // once.
    if (!pris) return std::string();
  }
  return std::string();
}

void CaptureEcran() {
  const std::string chemin = EnregistrerCapture(general::ecran, std::time(nullptr));
  AfficherAvis(chemin.empty() ? std::string("Screenshot failed: cannot write in ") + DOSSIER_CAPTURES + "/"
                              : "Screenshot saved: " + chemin,
               DUREE_AVIS_CAPTURE_MS);
}

void BrancherCapture() { platform::setKeyHandler(TOUCHE_CAPTURE, &CaptureEcran); }
