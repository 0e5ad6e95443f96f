// The cost of showing the 960 x 544 picture scaled in a bigger window: one pass of the scaler at
// x2 (1920 x 1088) and at fit on a 2560 x 1440 screen (2541 x 1440, not a whole factor). The floor
// is what any scaler must do, measured in the same run: writing the window's bytes once (a memcpy
// of a picture of the window's size). Counters: `ms` a pass, `x_floor` the ratio to the floor.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/Video.h"

namespace {
double meilleur_memcpy_ms(std::size_t octets) {
  std::vector<char> a(octets, 1), b(octets, 0);
  double best = 1e9;
  for (int i = 0; i < 15; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(b.data(), a.data(), octets);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
    best = std::min(best,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

void echelle(benchmark::State& state, int winW, int winH, int scale) {
  SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, 960, 544, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_Surface* fenetre = SDL_CreateRGBSurface(SDL_SWSURFACE, winW, winH, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  for (int y = 0; y < 544; ++y)
    for (int x = 0; x < 960; ++x)
      static_cast<Uint32*>(image->pixels)[y * image->pitch / 4 + x] = static_cast<Uint32>(x * 7 + y * 13);
  const platform::Box b = platform::placePicture(winW, winH, 960, 544, scale);
  const double plancher = meilleur_memcpy_ms(static_cast<std::size_t>(fenetre->pitch) * winH);
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    platform::scalePicture(image, fenetre, b);
    benchmark::ClobberMemory();
  }
  const double total =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  const double ms = state.iterations() ? total / static_cast<double>(state.iterations()) : 0.0;
  state.counters["ms"] = ms;
  state.counters["floor_ms"] = plancher;
  state.counters["x_floor"] = plancher > 0 ? ms / plancher : 0.0;
  SDL_FreeSurface(fenetre);
  SDL_FreeSurface(image);
}
}  // namespace

static void BM_Affichage_Echelle2(benchmark::State& state) { echelle(state, 1920, 1088, 2); }
BENCHMARK(BM_Affichage_Echelle2)->Unit(benchmark::kMillisecond)->UseRealTime();
static void BM_Affichage_Ajuste2560(benchmark::State& state) {
  echelle(state, 2560, 1440, platform::SCALE_FIT);
}
BENCHMARK(BM_Affichage_Ajuste2560)->Unit(benchmark::kMillisecond)->UseRealTime();
static void BM_Affichage_Plancher_Memcpy2(benchmark::State& state) {
  std::vector<char> a(1920u * 1088u * 4u, 1), b(a.size(), 0);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Affichage_Plancher_Memcpy2)->Unit(benchmark::kMillisecond)->UseRealTime();
