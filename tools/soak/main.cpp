// orvantis_soak <datadir> <passes> [map]
//
// Plays each campaign map (or only [map]: its number 1-9 in play order, or its file name such as
// "m1-1" / "Cartes/m1-1.map") with every soldier, the hero included, driven by the AI, for <passes>
// frame passes under the driven clock, restarting a map whenever its outcome is decided. Prints per
// map the passes, the outcomes, the shots fired, the deaths and the resident memory at pass 10,000
// and at the end. Exits 1 when a map faults, stops early, has no shot fired (or, from 10,000
// passes on, no death), or when its resident memory grows by 5 % or more between pass 10,000 and
// the end; 2 on bad arguments.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Soak.h"

namespace {

bool choisie(const soak::Carte& c, int rang, const std::string& filtre) {
  if (filtre.empty()) return true;
  if (filtre == std::to_string(rang)) return true;
  if (filtre == c.fichier) return true;
  std::string court = c.fichier;
  const size_t barre = court.rfind('/');
  if (barre != std::string::npos) court = court.substr(barre + 1);
  if (court.size() > 4 && court.compare(court.size() - 4, 4, ".map") == 0) court.resize(court.size() - 4);
  return filtre == court;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <datadir> <passes> [map]\n", argv[0]);
    return 2;
  }
  const long passes = std::strtol(argv[2], nullptr, 10);
  if (passes <= 0) {
    std::fprintf(stderr, "passes must be positive\n");
    return 2;
  }
  const std::string filtre = argc > 3 ? argv[3] : "";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  if (!soak::Demarrer(argv[1])) {
    std::fprintf(stderr, "cannot start the game in %s\n", argv[1]);
    return 1;
  }
  const std::vector<soak::Carte> cartes = soak::Cartes();
  if (cartes.empty()) {
    std::fprintf(stderr, "no campaign maps in %s (mission lists missing)\n", argv[1]);
    return 1;
  }
  int echecs = 0, jouees = 0;
  std::printf("%-16s %8s %6s %4s %4s %7s %8s %7s %11s %9s %7s  %s\n", "map", "passes", "runs", "won", "lost",
              "ongoing", "shots", "deaths", "VmRSS@10k", "VmRSS end", "growth", "verdict");
  for (size_t i = 0; i < cartes.size(); ++i) {
    const soak::Carte& c = cartes[i];
    if (!choisie(c, static_cast<int>(i + 1), filtre)) continue;
    ++jouees;
    const soak::Resultat r = soak::SoakerCarte(c, passes);
    const double g = soak::Croissance(r);
    std::string verdict = "ok";
    if (!r.faute.empty()) verdict = "FAULT: " + r.faute;
    else if (r.passes < passes) verdict = "FAULT: stopped early";
    else if (r.tirs == 0 || (r.passes >= 10000 && r.morts == 0)) verdict = "FAULT: no activity";
    else if (r.vmrss_10000 > 0 && g >= 5.0) verdict = "FAULT: memory growth";
    if (verdict != "ok") ++echecs;
    std::printf("%-16s %8ld %6ld %4ld %4ld %7s %8ld %7ld %8ld kB %6ld kB %6.2f%%  %s\n", c.fichier.c_str(), r.passes,
                r.parties, r.victoires, r.defaites, r.en_cours() ? "yes" : "no", r.tirs, r.morts, r.vmrss_10000,
                r.vmrss_fin, g, verdict.c_str());
    std::fflush(stdout);
  }
  soak::Terminer();
  if (jouees == 0) {
    std::fprintf(stderr, "no map matches %s\n", filtre.c_str());
    return 2;
  }
  return echecs ? 1 : 0;
}
