// orvantis_soak <datadir> <passes> [map] [--hero ai|idle|stand-at-front|human] [--seed N]
//               [--stop-at-outcome] [--trace-state=FILE] [--spin-cores]
//
// Plays each campaign map (or only [map]: its number 1-9 in play order, or its file name such as
// "m1-1" / "Cartes/m1-1.map") with every soldier driven by the AI, for <passes> frame passes of
// 40 ms of game time under the driven clock, restarting a map whenever its outcome is decided
// (or, with --stop-at-outcome, moving to the next map). The hero is driven by the AI (ai, the
// default), left without any input (idle), or put where the enemy line first fires on him and left
// without input (stand-at-front), or by a stand-in for a person (human, whose errors --seed varies).
// Prints per map the passes, the outcomes, the shots fired, the
// deaths and the resident memory at pass 10,000 and at the end, then the first run's outcome, its
// game seconds (at the decision, or at the end when still going on) and the hero's deaths in it.
// Exits 1 when a map faults, stops early, has no shot fired (or, from 10,000 passes on, no
// death), or when its resident memory grows by 5 % or more between pass 10,000 and the end; 2 on
// bad arguments. At the end of its line each map gets `state=` (a fingerprint of the whole world at
// the last pass) and `screen=` (of the last frame shown): the same command gives the same two
// fingerprints whatever the machine is doing. --trace-state=FILE writes the world's fingerprint after
// every pass, to find the first pass where two runs part. --spin-cores keeps every core busy with
// spinning threads while the maps play. --hero keys plays the hero through keys and mouse events
// (what a replay records); with --orders N he also gives his nearest squad an order through the
// order screen every N passes. --record FILE writes the replay of the (last) level run of the map
// played; a map whose verdict is not ok leaves the replay of its last run as soak-<map>.orr in the
// folder the soak was started from, to watch it. `orvantis_soak <datadir> --replay FILE` plays a
// replay back and prints the map's line for it (the same state= and screen= as when recorded);
// --watch shows it in a window at the game's pace (a display needed).
#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Branchements.h"
#include "Soak.h"
#include "platform/AtomicFile.h"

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

// Threads that keep every core of the machine busy while the maps play (--spin-cores): the
// fingerprints must come out the same as on a quiet machine.
class CoeursOccupes {
 public:
  CoeursOccupes() {
    const unsigned n = std::thread::hardware_concurrency();
    for (unsigned i = 0; i < (n ? n : 4); ++i)
      fils_.emplace_back([this] {
        volatile unsigned long x = 0;
        while (!fin_.load(std::memory_order_relaxed)) x = x + 1;
      });
  }
  ~CoeursOccupes() {
    fin_ = true;
    for (std::thread& t : fils_) t.join();
  }

 private:
  std::atomic<bool> fin_{false};
  std::vector<std::thread> fils_;
};

std::string court(const std::string& fichier) {
  std::string c = fichier;
  const size_t barre = c.rfind('/');
  if (barre != std::string::npos) c = c.substr(barre + 1);
  if (c.size() > 4 && c.compare(c.size() - 4, 4, ".map") == 0) c.resize(c.size() - 4);
  return c;
}

// A relative name given on the command line is relative to where the soak was started (it then
// works inside the data folder).
std::string depuis(const std::string& depart, const std::string& nom) {
  return nom.empty() || nom[0] == '/' ? nom : depart + "/" + nom;
}

void regarder_au_pas(long, long) { SDL_Delay(PERIODE_PASSE_MS); }

}  // namespace

int usage(const char* nom) {
  std::fprintf(stderr,
               "usage: %s <datadir> <passes> [map] [--hero ai|idle|stand-at-front|human|keys] [--seed N] "
               "[--orders N] [--stop-at-outcome] [--trace-state=FILE] [--spin-cores] [--record FILE]\n       "
               "%s <datadir> "
               "--replay FILE [--watch] [--trace-state=FILE] [--spin-cores]\n",
               nom, nom);
  return 2;
}

int main(int argc, char** argv) {
  demarrage::Brancher();
  std::vector<std::string> places;
  soak::ModeHero mode = soak::ModeHero::IA;
  bool arret_a_l_issue = false;
  std::FILE* trace = nullptr;
  bool occuper = false, regarder = false;
  unsigned graine = 1;
  std::string enregistrer, rejouer;
  char cwd[4096];
  const std::string depart = getcwd(cwd, sizeof cwd) ? cwd : ".";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--record" || a == "--replay") && i + 1 < argc) {
      (a == "--record" ? enregistrer : rejouer) = depuis(depart, argv[++i]);
    } else if (a == "--watch") {
      regarder = true;
    } else if (a == "--hero") {
      if (i + 1 >= argc || !soak::LireModeHero(argv[i + 1], mode)) return usage(argv[0]);
      ++i;
    } else if (a.rfind("--hero=", 0) == 0) {
      if (!soak::LireModeHero(a.substr(7), mode)) return usage(argv[0]);
    } else if (a.rfind("--trace-state=", 0) == 0) {
      trace = std::fopen(a.substr(14).c_str(), "w");
      if (!trace) {
        std::fprintf(stderr, "cannot write %s\n", a.substr(14).c_str());
        return 2;
      }
    } else if (a == "--spin-cores") {
      occuper = true;
    } else if (a == "--seed") {
      if (i + 1 >= argc) return usage(argv[0]);
      graine = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--orders") {
      if (i + 1 >= argc) return usage(argv[0]);
      soak::HeroParTouches::donner_ordres(std::strtol(argv[++i], nullptr, 10));
    } else if (a == "--stop-at-outcome") {
      arret_a_l_issue = true;
    } else if (a.rfind("--", 0) == 0) {
      return usage(argv[0]);
    } else {
      places.push_back(a);
    }
  }
  if (!rejouer.empty()) {
    if (places.size() != 1) return usage(argv[0]);
    std::string octets;
    if (!platform::readWholeFile(rejouer, octets)) {
      std::fprintf(stderr, "cannot read %s\n", rejouer.c_str());
      return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !soak::Demarrer(places[0])) {
      std::fprintf(stderr, "cannot start the game in %s\n", places[0].c_str());
      return 1;
    }
    std::optional<CoeursOccupes> charge;
    if (occuper) charge.emplace();
    if (regarder) replay::SurPasseLue(&regarder_au_pas);
    soak::Resultat r;
    std::string message;
    const bool ok = soak::RejouerCarte(octets, r, message, trace);
    charge.reset();
    soak::Terminer();
    if (trace) std::fclose(trace);
    if (!ok) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return 1;
    }
    std::printf("%-16s %8ld outcome=%s state=%016llx screen=%016llx%s%s\n", r.carte.fichier.c_str(), r.passes,
                soak::NomIssue(r.premiere_issue), static_cast<unsigned long long>(r.empreinte_monde),
                static_cast<unsigned long long>(r.empreinte_ecran),
                r.arret_replay.empty() ? "" : "  stopped: ", r.arret_replay.c_str());
    return r.arret_replay.empty() ? 0 : 1;
  }
  if (places.size() < 2 || places.size() > 3) return usage(argv[0]);
  const long passes = std::strtol(places[1].c_str(), nullptr, 10);
  if (passes <= 0) {
    std::fprintf(stderr, "passes must be positive\n");
    return 2;
  }
  const std::string filtre = places.size() > 2 ? places[2] : "";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  if (!soak::Demarrer(places[0])) {
    std::fprintf(stderr, "cannot start the game in %s\n", places[0].c_str());
    return 1;
  }
  const std::vector<soak::Carte> cartes = soak::Cartes();
  if (cartes.empty()) {
    std::fprintf(stderr, "no campaign maps in %s (mission lists missing)\n", places[0].c_str());
    return 1;
  }
  std::optional<CoeursOccupes> charge;
  if (occuper) charge.emplace();
  int echecs = 0, jouees = 0;
  const char* noms_modes[] = {"ai", "idle", "stand-at-front", "human", "keys"};
  std::printf("hero: %s\n", noms_modes[static_cast<int>(mode)]);
  std::printf("%-16s %8s %6s %4s %4s %7s %8s %7s %11s %9s %7s  %s\n", "map", "passes", "runs", "won", "lost",
              "ongoing", "shots", "deaths", "VmRSS@10k", "VmRSS end", "growth", "verdict");
  for (size_t i = 0; i < cartes.size(); ++i) {
    const soak::Carte& c = cartes[i];
    if (!choisie(c, static_cast<int>(i + 1), filtre)) continue;
    ++jouees;
    const soak::Resultat r = soak::SoakerCarte(c, passes, false, mode, arret_a_l_issue, trace, graine);
    const double g = soak::Croissance(r);
    std::string verdict = "ok";
    if (!r.faute.empty())
      verdict = "FAULT: " + r.faute;
    else if (r.passes < passes && !(arret_a_l_issue && r.premiere_issue != soak::Issue::EN_COURS))
      verdict = "FAULT: stopped early";
    else if (r.tirs == 0 || (r.passes >= 10000 && r.morts == 0))
      verdict = "FAULT: no activity";
    else if (r.vmrss_10000 > 0 && g >= 5.0)
      verdict = "FAULT: memory growth";
    if (verdict != "ok") ++echecs;
    if (!enregistrer.empty() && !platform::writeFileAtomically(enregistrer, r.replay))
      std::fprintf(stderr, "cannot write %s\n", enregistrer.c_str());
    if (verdict != "ok" && !r.replay.empty()) {
      const std::string laisse = depart + "/soak-" + court(c.fichier) + ".orr";
      if (platform::writeFileAtomically(laisse, r.replay))
        std::fprintf(stderr, "%s: its last run is in %s (orvantis_soak %s --replay %s --watch)\n",
                     c.fichier.c_str(), laisse.c_str(), places[0].c_str(), laisse.c_str());
    }
    char premiere_mort[32] = "-";
    if (r.secondes_mort_hero >= 0)
      std::snprintf(premiere_mort, sizeof premiere_mort, "%.1f", r.secondes_mort_hero);
    std::printf(
        "%-16s %8ld %6ld %4ld %4ld %7s %8ld %7ld %8ld kB %6ld kB %6.2f%%  %s  first_hero_death=%s outcome=%s "
        "game_seconds=%.1f "
        "hero_deaths=%ld longest_lull=%.1f dry_seconds=%.1f state=%016llx screen=%016llx\n",
        c.fichier.c_str(), r.passes, r.parties, r.victoires, r.defaites, r.en_cours() ? "yes" : "no", r.tirs,
        r.morts, r.vmrss_10000, r.vmrss_fin, g, verdict.c_str(), premiere_mort,
        soak::NomIssue(r.premiere_issue), r.secondes_premiere, r.morts_hero_premiere, r.plus_longue_accalmie,
        r.secondes_a_sec, static_cast<unsigned long long>(r.empreinte_monde),
        static_cast<unsigned long long>(r.empreinte_ecran));
    std::fflush(stdout);
  }
  charge.reset();
  soak::Terminer();
  if (trace) std::fclose(trace);
  if (jouees == 0) {
    std::fprintf(stderr, "no map matches %s\n", filtre.c_str());
    return 2;
  }
  return echecs ? 1 : 0;
}
