// Orvantis: the entry point. The modules are wired (Branchements.h), then start-up, the logo
// sequence and the title screen.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Branchements.h"
#include "Headers.h"
#include "Reglages.h"
#include "platform/CommandLine.h"
#include "Replay.h"
#include "platform/ExecutablePath.h"
#include "platform/InputScript.h"

namespace {
std::string version_texte(const SDL_version* v) {
  return v ? std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch) : "?";
}

// Nothing here opens a display or writes a file: the answers work anywhere.
void afficher_version() {
  SDL_version compile;
  SDL_VERSION(&compile);
  std::printf("Orvantis %s\n", platform::gameVersion());
  std::printf("SDL %s (built with %s)\n", version_texte(SDL_Linked_Version()).c_str(),
              version_texte(&compile).c_str());
  std::printf("SDL_image %s, SDL_ttf %s, SDL_mixer %s\n", version_texte(IMG_Linked_Version()).c_str(),
              version_texte(TTF_Linked_Version()).c_str(), version_texte(Mix_Linked_Version()).c_str());
}

// `--replay FILE`: the game starts on that replay instead of its title screen. The name is made
// absolute here, since the game then works in its data folder.
void demander_replay(const std::string& nom) {
  std::string fichier = nom;
  if (!fichier.empty() && fichier[0] != '/') {
    char ici[4096];
    if (getcwd(ici, sizeof ici)) fichier = std::string(ici) + "/" + fichier;
  }
  replay::DemanderAuDemarrage(fichier);
}
}  // namespace

int main(int argc, char** argv) {
  const platform::CommandLine ligne = platform::readCommandLine(argc, argv);
  const std::string executable = platform::executablePath(argv ? argv[0] : nullptr);
  if (!ligne.error.empty() || ligne.help) {
    const std::string donnees = demarrage::dossier_des_donnees(executable.c_str());
    const std::string usage = platform::usageText(
        "orvantis",
        donnees.empty() ? "(none found: the working folder or data/ beside the program)" : donnees,
        donnees.empty() ? "(the data folder)" : donnees);
    if (!ligne.error.empty()) {
      std::fprintf(stderr, "orvantis: %s\n%s", ligne.error.c_str(), usage.c_str());
      return platform::STATUS_USAGE;
    }
    std::fputs(usage.c_str(), stdout);
    return 0;
  }
  if (ligne.version) {
    afficher_version();
    return 0;
  }
  reglages::actuels().echelle_forcee = ligne.scale;
  reglages::actuels().plein_ecran_force = ligne.fullscreen;
  demarrage::Brancher();
  if (!ligne.replay.empty()) demander_replay(ligne.replay);
  // A run walked by a script of input (the install and start-up tests) instead of a player. The
  // script is read here, from the folder the game was started in, before the game moves to its
  // data folder; a script that cannot be read or understood stops the game before it starts.
  std::string error;
  if (!ligne.inputScript.empty() && !platform::startInputScript(ligne.inputScript, error)) {
    std::fprintf(stderr, "orvantis: input script: %s\n", error.c_str());
    return 1;
  }
  return demarrage::demarrer(executable.c_str());
}
