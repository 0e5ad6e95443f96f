// Finding the data tree at start-up: the game reads and writes every file relative to its working
// directory, so it must run inside the generated tree, wherever it was started from.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "Headers.h"

namespace {

bool fichier_present(const std::string& chemin) {
  struct stat st;
  return stat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A folder holds the data tree when it has the font and the base picture of every world object,
// the two files the game cannot run without (without the picture no soldier acts or shows). The
// title picture is not asked for: like any picture, a missing one is simply not drawn.
bool tient_les_donnees(const std::string& dossier) {
  const std::string d = dossier.empty() || dossier.back() == '/' ? dossier : dossier + "/";
  return fichier_present(d + "police.ttf") && fichier_present(d + "default.png");
}

std::string dossier_courant() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

std::string dossier_de(const std::string& chemin) {
  const std::string::size_type k = chemin.find_last_of('/');
  if (k == std::string::npos) return ".";
  return k == 0 ? "/" : chemin.substr(0, k);
}

}  // namespace

std::string demarrage::dossier_des_donnees(const char* executable) {
  const std::string ici = dossier_courant();
  if (tient_les_donnees(ici)) return ici;
  const std::string exe = executable ? executable : "";
  const std::string voisin = dossier_de(exe) + "/data";
  if (!exe.empty() && tient_les_donnees(voisin)) return voisin;
  return std::string();
}

bool demarrage::aller_aux_donnees(const char* executable, std::string& message) {
  message.clear();
  const std::string ici = dossier_courant();
  if (tient_les_donnees(ici)) return true;
  const std::string exe = executable ? executable : "";
  const std::string voisin = dossier_de(exe) + "/data";
  if (!exe.empty() && tient_les_donnees(voisin) && chdir(voisin.c_str()) == 0) return true;
  message = "Orvantis: no game data (police.ttf, default.png) in " + ici +
            (exe.empty() ? std::string() : " nor in " + voisin) +
            "; generate it and start the game with: bash scripts/play.sh";
  return false;
}

void demarrage::preparer_processus() { std::signal(SIGXFSZ, SIG_IGN); }

int demarrage::demarrer(const char* executable) {
  preparer_processus();
  std::string message;
  if (!aller_aux_donnees(executable, message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  return lancer();
}
