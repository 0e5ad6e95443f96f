// What recording a replay costs a pass: on the 100-soldier stress level, every pass does the level's
// work (TravailDePasse, the floor) and then the recorder's three steps of a pass (the key table
// kept before the reading, the changes found after it, the pass coded; a world fingerprint every
// 500 passes), each timed apart in processor time of the thread. The recorder's share of the
// pass is reported in percent (target: under 1 %); a key changes and the aim moves now and then,
// as in play.
#include <benchmark/benchmark.h>

#include <string>

#include "Replay.h"
#include "support/Monde.h"

namespace {

void BM_Replay_EnregistrementParPasse(benchmark::State& state) {
  banc::jeu_demarre();
  const std::string carte = "/tmp/orvantis-bench-replay.map";
  banc::ecrire_niveau(carte, 99, 50, 2000);
  banc::construire_niveau(carte);
  replay::OuvrirNiveau();
  replay::ApresCinematique();
  replay::NiveauPret(0, 0);
  for (int i = 0; i < 20; ++i) {
    platform::advanceClock(PERIODE_PASSE_MS);
    TravailDePasse();
  }
  double passe = 0.0, enregistrement = 0.0;
  long n = 0;
  for (auto _ : state) {
    ++n;
    platform::advanceClock(PERIODE_PASSE_MS);
    const double t0 = banc::travail_ns();
    replay::AvantLecture();
    // What the reading of a pass gives now and then: a key, the trigger.
    if (n % 25 == 0) Touches[SDLK_d] = !Touches[SDLK_d];
    if (n % 7 == 0) Souris[1] = !Souris[1];
    replay::ApresLecture(platform::ticks());
    const double t1 = banc::travail_ns();
    TravailDePasse();
    const double t2 = banc::travail_ns();
    replay::FinDePasse(platform::ticks());
    const double t3 = banc::travail_ns();
    passe += t2 - t1;
    enregistrement += (t1 - t0) + (t3 - t2);
    state.SetIterationTime((t3 - t0) * 1e-9);
  }
  replay::FinNiveau(replay::FERMEE);
  Touches.effacer();
  Souris.effacer();
  const double pour_cent = passe > 0.0 ? 100.0 * enregistrement / passe : 0.0;
  state.counters["enregistrement_pour_cent"] = pour_cent;
  state.counters["passe_us"] = passe / 1000.0 / static_cast<double>(n);
  state.counters["enregistrement_us"] = enregistrement / 1000.0 / static_cast<double>(n);
  state.counters["octets"] = static_cast<double>(replay::DernierEnregistrement().size());
  banc::vider_le_niveau();
  std::remove(carte.c_str());
}
BENCHMARK(BM_Replay_EnregistrementParPasse)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
