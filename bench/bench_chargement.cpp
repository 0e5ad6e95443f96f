// Loading: a map of 500 and of 5,000 records read by the game's reader (LireMap2) into the world;
// the start-up of the game on the demo data (initialisation, palette, keys, the logo sequence's
// loading of arsenal, clothing and catalogs) and the resident memory at the title screen, both
// measured in a fresh process (this program run again in its tool mode, below).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Events.h"
#include "support/Monde.h"
#include "support/Reperes.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Map load. Each record stands for one placed thing; 3 % soldiers, 1 % vehicles, the rest props,
// with an objective marker on one destructible target in fifty.
void BM_Chargement_Carte(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  banc::jeu_demarre();
  const double etalon = banc::etalon_ns();
  const std::string carte = "/tmp/orvantis-bench-carte-" + std::to_string(n) + ".map";
  const int soldats = n * 3 / 100, vehicules = n / 100;
  const long ecrits = banc::ecrire_niveau(carte, soldats, vehicules, n - soldats - vehicules - 1, 50, 7);
  double total = 0.0;
  for (auto _ : state) {
    banc::vider_le_niveau();
    general::nom_map = carte.c_str();
    const double t0 = banc::maintenant_ns();
    LireMap2();
    const double t1 = banc::maintenant_ns();
    total += t1 - t0;
    state.SetIterationTime((t1 - t0) * 1e-9);
  }
  const double yd = total / static_cast<double>(state.iterations()) / etalon;
  state.counters["enregistrements"] = static_cast<double>(ecrits);
  state.counters["objets"] = static_cast<double>(Mapping::dernier_objet);
  state.counters["chargement_yd"] = yd;
  banc::bilan().valeurs["carte/" + std::to_string(n)] = yd;
  banc::vider_le_niveau();
  std::remove(carte.c_str());
}
BENCHMARK(BM_Chargement_Carte)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Tool mode: with ORVANTIS_BANC_TITRE=<file> in its environment and
// --benchmark_filter=BM_Outil_Titre, this program starts the game on the demo data, runs the
// title screen for three frames, and writes to <file> "<start-up ns> <VmRSS kB at the title>
// <start-up work ns> <fades' work ns>": the start-up's elapsed time, the processor time of its
// thread (its work, whatever else the machine runs), and the part of that work the logo fades
// drew (each step of a fade ends with a flip: the flips counted times the median work between two
// flips). Without that variable the benchmark does nothing.
const char* const VAR_TITRE = "ORVANTIS_BANC_TITRE";

void BM_Outil_Titre(benchmark::State& state) {
  const char* sortie = std::getenv(VAR_TITRE);
  if (!sortie) {
    for (auto _ : state) {
    }
    state.SetLabel("tool mode only");
    return;
  }
  banc::aller_dans_les_donnees();
  platform::useManualClock(0);
  platform::ignoreRealEvents(true);
  static std::vector<double> flips;
  platform::setFrameHook([](long) { flips.push_back(banc::travail_ns()); });
  const double t0 = banc::maintenant_ns();
  static double demarrage_ns = 0.0, travail_ns = 0.0;
  static long rss = 0;
  static void (*titre)() = nullptr;
  static double debut = 0.0, debut_travail = 0.0;
  debut = t0;
  debut_travail = banc::travail_ns();
  titre = demarrage::EcranTitre;
  demarrage::EcranTitre = [] {
    demarrage_ns = banc::maintenant_ns() - debut;
    travail_ns = banc::travail_ns() - debut_travail;
    platform::setFrameHook(nullptr);
    const long premier = platform::frameCount();
    platform::setFrameHook([premier](long frame) {
      if (frame - premier >= 3) {
        if (!rss) rss = banc::vmrss_ko();
        general::continuer = false;
      }
    });
    if (titre) titre();
    if (!rss) rss = banc::vmrss_ko();
    platform::setFrameHook(nullptr);
  };
  demarrage::lancer();
  double fondus = 0.0;
  if (flips.size() > 2) {
    std::vector<double> pas;
    for (size_t k = 1; k < flips.size(); ++k) pas.push_back(flips[k] - flips[k - 1]);
    std::nth_element(pas.begin(), pas.begin() + static_cast<long>(pas.size() / 2), pas.end());
    fondus = pas[pas.size() / 2] * static_cast<double>(flips.size());
  }
  std::FILE* f = std::fopen(sortie, "w");
  if (f) {
    std::fprintf(f, "%.0f %ld %.0f %.0f\n", demarrage_ns, rss, travail_ns, fondus);
    std::fclose(f);
  }
  std::fflush(nullptr);
  _exit(0);
}
BENCHMARK(BM_Outil_Titre)->Iterations(1);

// Runs this program in its tool mode and reads back what it measured.
bool mesurer_titre(double& ns, long& ko, double& travail, double& fondus) {
  char modele[] = "/tmp/orvantis-bench-titre-XXXXXX";
  const int fd = mkstemp(modele);
  if (fd < 0) return false;
  close(fd);
  const pid_t pid = fork();
  if (pid == 0) {
    setenv(VAR_TITRE, modele, 1);
    std::FILE* nul = std::fopen("/dev/null", "w");
    if (nul) {
      dup2(fileno(nul), 1);
      dup2(fileno(nul), 2);
    }
    execl("/proc/self/exe", "orvantis_bench", "--benchmark_filter=BM_Outil_Titre", nullptr);
    _exit(127);
  }
  int etat = 0;
  if (pid < 0 || waitpid(pid, &etat, 0) != pid) return false;
  std::ifstream f(modele);
  const bool ok = static_cast<bool>(f >> ns >> ko >> travail >> fondus);
  std::remove(modele);
  return ok && WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

// Start-up, read against the yardstick measured just before and just after each fresh process:
// demarrage_yd its elapsed time, travail_yd the work of its thread, travail_sans_fondus_yd that
// work less the fades' drawing; the same in milliseconds for the record.
void BM_Demarrage_EtMemoireTitre(benchmark::State& state) {
  banc::ecran_de_mesure();
  banc::Reperes reperes;
  double yd = 0.0, travail_yd = 0.0, sans_fondus_yd = 0.0, ms = 0.0, travail_ms = 0.0, fondus_ms = 0.0;
  long ko = 0;
  bool ok = reperes.pret();
  for (auto _ : state) {
    double ns = 0.0, travail = 0.0, fondus = 0.0;
    long k = 0;
    reperes.mesurer();
    const double avant = reperes.etalon_ns();
    ok = ok && mesurer_titre(ns, k, travail, fondus);
    reperes.mesurer();
    const double etalon = 0.5 * (avant + reperes.etalon_ns());
    yd += ns / etalon;
    travail_yd += travail / etalon;
    sans_fondus_yd += (travail - fondus) / etalon;
    ms += ns * 1e-6;
    travail_ms += travail * 1e-6;
    fondus_ms += fondus * 1e-6;
    ko = std::max(ko, k);
    state.SetIterationTime(ns * 1e-9);
  }
  if (!ok) {
    state.SkipWithError("the tool mode did not report");
    return;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["demarrage_yd"] = yd / n;
  state.counters["travail_yd"] = travail_yd / n;
  state.counters["travail_sans_fondus_yd"] = sans_fondus_yd / n;
  state.counters["travail_ms"] = travail_ms / n;
  state.counters["fondus_ms"] = fondus_ms / n;
  state.counters["vmrss_titre_mo"] = ko / 1024.0;
  banc::bilan().valeurs["demarrage_yd"] = yd / n;
  banc::bilan().valeurs["demarrage_travail_yd"] = travail_yd / n;
  banc::bilan().valeurs["demarrage_travail_ms"] = travail_ms / n;
  banc::bilan().valeurs["demarrage_sans_fondus_yd"] = sans_fondus_yd / n;
  banc::bilan().valeurs["memoire_titre_mo"] = ko / 1024.0;
}
BENCHMARK(BM_Demarrage_EtMemoireTitre)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
