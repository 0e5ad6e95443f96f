// Benchmarks of the game's hot paths. Every figure is read against the yardstick below, measured in
// the same run: one full-screen 960 x 544 32-bit blit, so results compare across machines.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include "Branchements.h"

namespace {
struct HeadlessVideo {
  HeadlessVideo() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
} g_headless;
}  // namespace

static void BM_Yardstick_FullScreenBlit(benchmark::State& state) {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* screen = SDL_SetVideoMode(960, 544, 32, SDL_SWSURFACE);
  SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, 960, 544, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_Surface* fast = SDL_DisplayFormat(src);
  for (auto _ : state) {
    SDL_BlitSurface(fast, nullptr, screen, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(fast);
  SDL_FreeSurface(src);
}
BENCHMARK(BM_Yardstick_FullScreenBlit);

// The game wired as the entry point wires it, then the benchmarks.
int main(int argc, char** argv) {
  demarrage::Brancher();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
