// The world core on synthetic levels of 100, 1,000 and 5,000 objects: one frame pass (removal,
// behaviour, camera, drawing by layer with culling) and one movement probe over the whole table.
// Read against BM_Yardstick_FullScreenBlit (bench_main.cpp), measured in the same run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

#include "Headers.h"
#include "Mapping.h"

namespace {

// A prop that does a little work each frame, like most world objects.
class Accessoire : public Mapping {
 public:
  long nb_images = 0;
  void comportement() override { ++nb_images; }
};

struct MondeSynthetique {
  std::vector<Mapping*> objets;
  std::vector<SDL_Surface*> surfaces;
  Mapping* sonde = nullptr;

  explicit MondeSynthetique(long n) {
    SDL_Init(SDL_INIT_VIDEO);
    general::ecran = SDL_GetVideoSurface();
    if (!general::ecran) general::ecran = SDL_SetVideoMode(960, 544, 32, SDL_SWSURFACE);
    general::zoom = 1.0;
    general::dezoom = 0;
    general::Scrolling = {0, 0, 0, 0};
    DetruireMapping();
    for (int k = 0; k < 4; ++k) {
      SDL_Surface* brut = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 96, 32, 0xFF0000, 0xFF00, 0xFF, 0);
      SDL_FillRect(brut, nullptr, SDL_MapRGB(brut->format, 40 * k, 100, 200 - 40 * k));
      surfaces.push_back(SDL_DisplayFormat(brut));
      SDL_FreeSurface(brut);
    }
    // Objects spread over a 20,000-pixel level on every layer: about 5 % are on screen.
    for (long i = 0; i < n; ++i) {
      Mapping* o = new Accessoire;
      o->image[0] = o->image[1] = surfaces[i % 4];
      o->TramePrincipale = {0, 0, 64, 96};
      o->position = {static_cast<Sint16>((i * 7919) % 20000 - 10000 + 480),
                     static_cast<Sint16>((i * 131) % 500), 0, 0};
      o->layer = static_cast<Uint8>(i % 10);
      o->physique = (i % 3) == 0;
      o->camp = static_cast<short>(i % 3);
      objets.push_back(o);
    }
    // The prober, far from everything so the probe walks the whole table.
    sonde = new Mapping;
    sonde->TramePrincipale = {0, 0, 100, 100};
    sonde->position = {-30000, -30000, 0, 0};
    sonde->camp = 0;
    sonde->vitesse = 5;
    objets.push_back(sonde);
    Mapping::centre_scrolling = objets.front();
  }
  ~MondeSynthetique() {
    Mapping::centre_scrolling = nullptr;
    DetruireMapping();
    for (Mapping* o : objets) delete o;
    for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
  }
};

void BM_PasseDeJeu(benchmark::State& state) {
  MondeSynthetique monde(state.range(0));
  for (auto _ : state) {
    BlitingMapping();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasseDeJeu)->Arg(100)->Arg(1000)->Arg(5000);

void BM_SondeDeMouvement(benchmark::State& state) {
  MondeSynthetique monde(state.range(0));
  monde.sonde->direction = 0;
  for (auto _ : state) {
    short r = monde.sonde->p_collision(true, 0);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SondeDeMouvement)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace
