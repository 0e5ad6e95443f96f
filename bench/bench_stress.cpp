// The frame pass on a stress level of the demo data: N soldiers (the hero and 14 others on screen,
// the rest spread over 30,000 pixels), 50 vehicles and 2,000 props of every kind, read from a map
// file by the game's own reader, over its backdrop, ground and under-ground layers. Behaviour
// (removal and every object's comportement) and drawing (camera, layers, widgets, clean-up) are
// timed apart inside the same pass (the grey fill, when a pass needs it, counts as behaviour), and
// reported in yardsticks (one full-screen blit, measured again every 50 passes), both in processor
// time of the thread. The targets read the level with 200 soldiers against the same level with 50,
// measured in the same run: the yardstick counts are kept for the record.
//
// Every run does exactly the same passes: the clock is the driven one, moved 10 ms per pass, and
// the iteration count is fixed, so `valgrind --tool=callgrind --toggle-collect=BlitingMapping`
// gives a machine-independent instruction count of the passes (bench/README.md).
#include <benchmark/benchmark.h>

#include <string>

#include "support/Monde.h"
#include "support/Reperes.h"

namespace {

constexpr int PASSES_CHAUFFE = 20;
constexpr int PASSES_MESUREES = 200;

// The camera step is the first thing of the pass to ask whether the hero is scoping: the time of
// that first question ends the behaviour part of the pass.
bool (*lunette_du_jeu)() = nullptr;
bool guetter = false;
double instant_camera = 0.0;

bool lunette_guettee() {
  if (guetter) {
    instant_camera = banc::travail_ns();
    guetter = false;
  }
  return lunette_du_jeu && lunette_du_jeu();
}

void BM_Stress_Passe(benchmark::State& state) {
  const int soldats = static_cast<int>(state.range(0));
  banc::jeu_demarre();
  // The yardstick is measured again every LOT passes; each pass is read against the latest one.
  constexpr int LOT = 50;
  banc::Reperes reperes;
  reperes.mesurer();
  const std::string carte = "/tmp/orvantis-bench-stress-" + std::to_string(soldats) + ".map";
  // `soldats` soldiers in all: the hero and soldats - 1 from the map.
  banc::ecrire_niveau(carte, soldats - 1, 50, 2000);
  banc::construire_niveau(carte);
  lunette_du_jeu = monde_crochets::hero_en_lunette;
  monde_crochets::hero_en_lunette = &lunette_guettee;

  for (int i = 0; i < PASSES_CHAUFFE; ++i) {
    platform::advanceClock(PERIODE_PASSE_MS);  // a pass of the level on the game clock
    TravailDePasse();
  }
  double comportement = 0.0, dessin = 0.0;
  int a_l_ecran = 0, depuis_mesure = 0;
  for (auto _ : state) {
    if (++depuis_mesure > LOT) {
      state.PauseTiming();
      reperes.mesurer();
      depuis_mesure = 1;
      state.ResumeTiming();
    }
    platform::advanceClock(PERIODE_PASSE_MS);  // a pass of the level on the game clock
    guetter = true;
    instant_camera = 0.0;
    const double t0 = banc::travail_ns();
    TravailDePasse();
    const double t2 = banc::travail_ns();
    const double t1 = instant_camera > 0.0 ? instant_camera : t2;
    comportement += (t1 - t0) / reperes.etalon_ns();
    dessin += (t2 - t1) / reperes.etalon_ns();
    state.SetIterationTime((t2 - t0) * 1e-9);
    a_l_ecran += banc::soldats_a_l_ecran();
  }
  monde_crochets::hero_en_lunette = lunette_du_jeu;
  const double n = static_cast<double>(state.iterations());
  const double c = comportement / n, d = dessin / n;
  state.counters["comportement_yd"] = c;
  state.counters["dessin_yd"] = d;
  state.counters["passe_yd"] = c + d;
  state.counters["soldats"] = Tramer::nb_persos;
  state.counters["a_l_ecran"] = a_l_ecran / n;
  state.counters["objets"] = static_cast<double>(Mapping::dernier_objet);
  banc::bilan().valeurs["comportement/" + std::to_string(soldats)] = c;
  banc::bilan().valeurs["dessin/" + std::to_string(soldats)] = d;
  banc::vider_le_niveau();
  std::remove(carte.c_str());
}
BENCHMARK(BM_Stress_Passe)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(PASSES_MESUREES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
