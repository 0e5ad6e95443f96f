// Cost of one pass of bullets in flight over a crowded level: 200 horizontal and aimed bullets
// testing their hits against 1,000 world objects (compare with the full-screen blit yardstick).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "Armes.h"
#include "Headers.h"
#include "Mapping.h"

namespace {
class Decor : public Mapping {
 public:
  Decor(SDL_Surface* s, int x, int y, short c) {
    image_propre[0] = image_propre[1] = s;
    TramePrincipale = {0, 0, 40, 60};
    position = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    physique = (x / 40) % 2 == 0;
    camp = c;
  }
};
}  // namespace

static void BM_Armes_200BalleSur1000Objets(benchmark::State& state) {
  SDL_Init(SDL_INIT_VIDEO);
  general::ecran = SDL_SetVideoMode(960, 544, 32, SDL_SWSURFACE);
  general::zoom = 1.0;
  general::dezoom = 0;
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 60, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_Surface* b = SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  std::vector<Decor*> decor;
  // Objects of the shooters' own side fill the lanes, so that no bullet ends during the run.
  for (int i = 0; i < 1000; ++i) decor.push_back(new Decor(s, (i % 100) * 40, (i / 100) * 60, 0));
  std::vector<Mapping*> balles;
  for (int i = 0; i < 200; ++i) {
    if (i % 2) {
      Tir* t = new Tir();
      ImageDeBase(t, b, b);
      t->TramePrincipale = {0, 0, 10, 4};
      t->vitesse = 0;  // stays in place: every pass costs the same
      t->camp = 0;
      t->position = {static_cast<Sint16>(i * 20), static_cast<Sint16>((i % 10) * 60 + 20), 0, 0};
      balles.push_back(t);
    } else {
      TirV* t = new TirV();
      ImageDeBase(t, b, b);
      t->TramePrincipale = {0, 0, 10, 4};
      t->vitesse = 0;
      t->limite = false;
      t->camp = 0;
      t->position = {static_cast<Sint16>(i * 20), static_cast<Sint16>((i % 10) * 60 + 20), 0, 0};
      t->y = t->position.y;
      balles.push_back(t);
    }
  }
  for (auto _ : state) {
    for (Mapping* m : balles) {
      m->comportement();
      m->bliting();
    }
    benchmark::ClobberMemory();
  }
  for (Mapping* m : balles) delete m;
  for (Decor* d : decor) delete d;
  SDL_FreeSurface(s);
  SDL_FreeSurface(b);
}
BENCHMARK(BM_Armes_200BalleSur1000Objets);
