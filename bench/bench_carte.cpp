// Real frames of the shipped campaign: each map of the mission lists is set up by the real level
// run (JouerMap: map, opening cinematic skipped, backdrop, ground, under-ground, hero, HUD and
// weather, objectives) and played through the real frame loop, every soldier and the hero driven
// by the AI, on the driven clock (each pass one pass period of game time). A pass is timed from
// the end of the previous one to its flip: event reading, grey fill, BlitingMapping (behaviour,
// camera, layers, widgets); the flip of the headless video driver and the paced wait are not in
// it. Passes are timed in processor time of the thread (the time other jobs of a shared machine
// hold the processor is left out). A run whose outcome is decided is cut there (nothing saved)
// and the map starts again.
//
// Each pass is read against two references measured in the same run, between batches of
// passes (support/Reperes.h): the yardstick, and the floor of that very pass, one memcpy of the
// whole screen plus the visible sprite pixels the pass drew at the same cost per pixel. Visible
// sprite pixels are counted by the game's blitter (BlitImage) as the pixels of each picture's part
// that lands on the screen, the backdrop left out (its copy is the floor's screen write); pictures
// blitted by SDL outside BlitImage are not counted (their work is left above the floor).
//
// Counters: passe_moy_plancher and passe_p99_plancher (mean and 99th percentile of pass / floor),
// passe_moy_yd (mean pass / yardstick), plancher_yd (mean floor / yardstick), sprites_ecrans
// (visible sprite pixels per pass, in screens); and, stricter, the mean pass against a floor that
// counts only the sprite pixels that are not fully transparent
// (passe_moy_plancher_non_transparent, sprites_non_transparents_ecrans).
//
// Also here, in fresh processes: the first load of each map (the level run's set-up up to the end
// of its first pass, right after start-up, every picture loaded for the first time), by its work.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Fonds.h"
#include "ImagesRapides.h"
#include "TramerIA.h"
#include "../tools/soak/HeroIA.h"
#include "platform/Events.h"
#include "support/Monde.h"
#include "support/Reperes.h"

namespace {

// A map of the campaign: mission (0-based), line of its list (0-based), short name ("m5-1").
struct CarteCampagne {
  int mission;
  int ligne;
  std::string nom;
};

// Read straight from the data tree's mission lists (benchmarks are registered before main).
std::vector<CarteCampagne> cartes_de_la_campagne() {
  std::vector<CarteCampagne> v;
  for (int m = 0; m < 7; ++m) {
    std::ifstream f(std::string(ORVANTIS_DATA_DIR) + "/Mission" + std::to_string(m + 1) + ".txt");
    std::string l;
    int k = 0;
    while (std::getline(f, l)) {
      while (!l.empty() && (l.back() == '\r' || l.back() == ' ')) l.pop_back();
      if (l.empty()) continue;
      std::string court = l.substr(l.rfind('/') == std::string::npos ? 0 : l.rfind('/') + 1);
      if (court.size() > 4 && court.compare(court.size() - 4, 4, ".map") == 0) court.resize(court.size() - 4);
      v.push_back({m, k++, court});
    }
  }
  return v;
}

constexpr int PASSES_CHAUFFE = 20;
constexpr int LOT = 50;  // passes between two measures of the references

long passes_mesurees() {
  if (const char* v = std::getenv("ORVANTIS_BANC_PASSES")) {
    const long n = std::strtol(v, nullptr, 10);
    if (n > 0) return n;
  }
  return 1000;
}

// What the level run's hooks see while a map is measured.
struct Mesure {
  banc::Reperes* reperes = nullptr;
  long objectif = 0;
  bool en_boucle = false;  // inside the frame loop (else a cinematic is up)
  long passes = 0;         // passes played in the frame loop, all runs
  double t_debut = 0.0, t_fin = 0.0;
  long long pixels_debut = 0, visibles_debut = 0;
  bool fond_couvre = false;
  long depuis_mesure = 0;
  std::vector<double> par_plancher, par_etalon, plancher_yd, sprites, opaques, par_plancher_opaque;
  long issues = 0;
  int (*verifier)() = nullptr;
};
Mesure* courante = nullptr;

// Runs after every pass of the frame loop, outside the timed part.
int apres_passe() {
  Mesure& m = *courante;
  const double fin = m.t_fin;
  if (m.en_boucle && fin > m.t_debut) {
    ++m.passes;
    if (m.passes > PASSES_CHAUFFE) {
      const double ns = fin - m.t_debut;
      const auto& k = images_rapides::compteurs();
      // The backdrop's copy is the screen write of the floor, not a sprite.
      const double fond = m.fond_couvre ? static_cast<double>(m.reperes->pixels_ecran()) : 0.0;
      const double sprites = static_cast<double>(k.pixels - m.pixels_debut) - fond;
      const double opaques = static_cast<double>(k.pixels_visibles - m.visibles_debut) - fond;
      const double plancher = m.reperes->plancher_ns(sprites);
      const double ecran = static_cast<double>(m.reperes->pixels_ecran());
      m.par_plancher.push_back(ns / plancher);
      m.par_plancher_opaque.push_back(ns / m.reperes->plancher_ns(opaques));
      m.par_etalon.push_back(ns / m.reperes->etalon_ns());
      m.plancher_yd.push_back(plancher / m.reperes->etalon_ns());
      m.sprites.push_back(std::max(0.0, sprites) / ecran);
      m.opaques.push_back(std::max(0.0, opaques) / ecran);
      if (++m.depuis_mesure >= LOT) {
        m.reperes->mesurer();
        m.depuis_mesure = 0;
      }
    }
  }
  const int issue = m.verifier ? m.verifier() : 1;
  if (issue != 1) {
    // Decided: the run is cut (no save, no game-over screen); the map starts again.
    ++m.issues;
    general::continuer = false;
    m.en_boucle = false;
    return 1;
  }
  if (static_cast<long>(m.par_plancher.size()) >= m.objectif) general::continuer = false;
  m.en_boucle = true;
  m.fond_couvre = FondCouvreEcran(general::ecran);
  m.pixels_debut = images_rapides::compteurs().pixels;
  m.visibles_debut = images_rapides::compteurs().pixels_visibles;
  m.t_fin = 0.0;
  m.t_debut = banc::travail_ns();
  return 1;
}

void BM_Carte(benchmark::State& state, CarteCampagne c) {
  banc::jeu_demarre();
  banc::Reperes reperes;
  if (!reperes.pret() || !boucle_crochets::check_statut_de_jeu) {
    state.SkipWithError("no screen or no outcome check");
    return;
  }
  Mesure m;
  m.reperes = &reperes;
  m.objectif = passes_mesurees();
  m.verifier = boucle_crochets::check_statut_de_jeu;
  courante = &m;
  boucle_crochets::check_statut_de_jeu = &apres_passe;
  soak::HeroParIA hero_par_ia;  // the hero fights as the AI would, for as long as this lives
  platform::resetScript();
  platform::ignoreRealEvents(true);
  // Outside the frame loop (cinematics) every frame gets an Escape, which skips them.
  platform::setFrameHook([](long frame) {
    if (courante->en_boucle)
      courante->t_fin = banc::travail_ns();
    else
      platform::scheduleKeyTap(frame + 1, SDLK_ESCAPE);
  });
  reperes.mesurer();
  for (auto _ : state) {
    int sans_progres = 0;
    while (static_cast<long>(m.par_plancher.size()) < m.objectif && sans_progres < 3) {
      const long avant = m.passes;
      m.en_boucle = false;
      general::continuer = true;
      JouerMap(c.mission, c.ligne);
      m.en_boucle = false;
      if (m.passes == avant) ++sans_progres;
    }
    double total = 0.0;
    for (double r : m.par_etalon) total += r;
    const double n = std::max<double>(1.0, static_cast<double>(m.par_etalon.size()));
    state.SetIterationTime(total / n * reperes.etalon_ns() * 1e-9);
  }
  platform::setFrameHook(nullptr);
  platform::resetScript();
  boucle_crochets::check_statut_de_jeu = m.verifier;
  general::continuer = true;
  courante = nullptr;
  banc::vider_le_niveau();
  if (m.par_plancher.empty()) {
    state.SkipWithError("the map played no pass");
    return;
  }
  auto moyenne = [](const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) s += x;
    return s / static_cast<double>(v.size());
  };
  const double moy = moyenne(m.par_plancher), p99 = banc::centile(m.par_plancher, 0.99);
  state.counters["passe_moy_plancher"] = moy;
  state.counters["passe_p99_plancher"] = p99;
  state.counters["passe_moy_yd"] = moyenne(m.par_etalon);
  state.counters["plancher_yd"] = moyenne(m.plancher_yd);
  state.counters["sprites_ecrans"] = moyenne(m.sprites);
  state.counters["sprites_non_transparents_ecrans"] = moyenne(m.opaques);
  state.counters["passe_moy_plancher_non_transparent"] = moyenne(m.par_plancher_opaque);
  state.counters["passes"] = static_cast<double>(m.par_plancher.size());
  state.counters["issues"] = static_cast<double>(m.issues);
  banc::bilan().valeurs["carte_moy/" + c.nom] = moy;
  banc::bilan().valeurs["carte_p99/" + c.nom] = p99;
}

// ---------------------------------------------------------------------------------------------
// First load. Tool mode: with ORVANTIS_BANC_CARTE="<mission> <line> <file>" and
// --benchmark_filter=BM_Outil_Carte this program starts the game, plays map <line> of mission
// <mission> through the level run until the end of its first pass, and writes to <file> the
// nanoseconds from the level run's call to then, elapsed and of work (processor time of the
// thread).
const char* const VAR_CARTE = "ORVANTIS_BANC_CARTE";
double debut_chargement = 0.0, fin_chargement = 0.0, debut_travail = 0.0, fin_travail = 0.0;
int (*verifier_outil)() = nullptr;

void BM_Outil_Carte(benchmark::State& state) {
  const char* arg = std::getenv(VAR_CARTE);
  int mission = 0, ligne = 0;
  char sortie[512] = {0};
  if (!arg || std::sscanf(arg, "%d %d %511s", &mission, &ligne, sortie) != 3) {
    for (auto _ : state) {
    }
    state.SetLabel("tool mode only");
    return;
  }
  banc::jeu_demarre();
  verifier_outil = boucle_crochets::check_statut_de_jeu;
  boucle_crochets::check_statut_de_jeu = [] {
    if (fin_chargement == 0.0) {
      fin_chargement = banc::maintenant_ns();
      fin_travail = banc::travail_ns();
    }
    general::continuer = false;
    return 1;
  };
  soak::HeroParIA hero_par_ia;
  platform::resetScript();
  platform::ignoreRealEvents(true);
  platform::setFrameHook([](long frame) {
    if (fin_chargement == 0.0) platform::scheduleKeyTap(frame + 1, SDLK_ESCAPE);
  });
  general::continuer = true;
  debut_chargement = banc::maintenant_ns();
  debut_travail = banc::travail_ns();
  JouerMap(mission, ligne);
  std::FILE* f = std::fopen(sortie, "w");
  if (f) {
    if (fin_chargement > 0.0)
      std::fprintf(f, "%.0f %.0f\n", fin_chargement - debut_chargement, fin_travail - debut_travail);
    else
      std::fprintf(f, "-1 -1\n");
    std::fclose(f);
  }
  std::fflush(nullptr);
  _exit(0);
}
BENCHMARK(BM_Outil_Carte)->Iterations(1);

bool mesurer_premier_chargement(const CarteCampagne& c, double& ns, double& travail) {
  char modele[] = "/tmp/orvantis-bench-carte-XXXXXX";
  const int fd = mkstemp(modele);
  if (fd < 0) return false;
  close(fd);
  const std::string arg = std::to_string(c.mission) + " " + std::to_string(c.ligne) + " " + modele;
  const pid_t pid = fork();
  if (pid == 0) {
    setenv(VAR_CARTE, arg.c_str(), 1);
    std::FILE* nul = std::fopen("/dev/null", "w");
    if (nul) {
      dup2(fileno(nul), 1);
      dup2(fileno(nul), 2);
    }
    execl("/proc/self/exe", "orvantis_bench", "--benchmark_filter=BM_Outil_Carte", nullptr);
    _exit(127);
  }
  int etat = 0;
  if (pid < 0 || waitpid(pid, &etat, 0) != pid) return false;
  std::ifstream f(modele);
  const bool ok = static_cast<bool>(f >> ns >> travail);
  std::remove(modele);
  return ok && ns > 0.0 && WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

// The first load read against the yardstick measured just before and just after each fresh
// process: premier_chargement_yd its work (processor time of the thread), ecoule_yd its elapsed
// time (which other jobs of a shared machine lengthen), and the work in milliseconds.
void BM_PremierChargement(benchmark::State& state, CarteCampagne c) {
  banc::ecran_de_mesure();
  banc::Reperes reperes;
  double travail_yd = 0.0, ecoule_yd = 0.0, travail_ms = 0.0;
  bool ok = reperes.pret();
  for (auto _ : state) {
    double ns = 0.0, travail = 0.0;
    reperes.mesurer();
    const double avant = reperes.etalon_ns();
    ok = ok && mesurer_premier_chargement(c, ns, travail);
    reperes.mesurer();
    const double etalon = 0.5 * (avant + reperes.etalon_ns());
    travail_yd += travail / etalon;
    ecoule_yd += ns / etalon;
    travail_ms += travail * 1e-6;
    state.SetIterationTime(travail * 1e-9);
  }
  if (!ok) {
    state.SkipWithError("the tool mode did not report");
    return;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["premier_chargement_yd"] = travail_yd / n;
  state.counters["ecoule_yd"] = ecoule_yd / n;
  state.counters["travail_ms"] = travail_ms / n;
  banc::bilan().valeurs["premier_chargement/" + c.nom] = travail_yd / n;
}

const bool enregistres = [] {
  for (const CarteCampagne& c : cartes_de_la_campagne()) {
    benchmark::RegisterBenchmark(("BM_Carte/" + c.nom).c_str(), BM_Carte, c)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_PremierChargement/" + c.nom).c_str(), BM_PremierChargement, c)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
