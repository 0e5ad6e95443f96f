// The two references a frame pass is read against, measured again and again in the same run (a
// best-of taken once per process follows the machine's load at that moment only):
// - the yardstick, one full-screen 960 x 544 32-bit blit by SDL (as etalon_ns in Monde.h);
// - one plain memcpy of the whole screen, the least a frame can cost: every screen pixel written
//   once. A frame's floor is that copy plus its visible sprite pixels at the same cost per pixel.
// Each measure is the best of a few short batches, taken between batches of passes, in processor
// time of the thread (travail_ns), as the passes are timed: on a shared machine the time other
// jobs hold the processor is left out of both.
#ifndef ORVANTIS_BENCH_SUPPORT_REPERES_H
#define ORVANTIS_BENCH_SUPPORT_REPERES_H

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Monde.h"

namespace banc {

class Reperes {
 public:
  // On the current video surface (the game's screen).
  Reperes() {
    ecran_ = SDL_GetVideoSurface();
    if (!ecran_) return;
    SDL_Surface* brut = SDL_CreateRGBSurface(SDL_SWSURFACE, ecran_->w, ecran_->h, 32, 0xFF0000, 0xFF00, 0xFF,
                                             0);
    if (brut) {
      rapide_ = SDL_DisplayFormat(brut);
      SDL_FreeSurface(brut);
    }
    copie_.assign(static_cast<size_t>(ecran_->pitch) * ecran_->h, 0x5a);
  }
  ~Reperes() {
    if (rapide_) SDL_FreeSurface(rapide_);
  }
  Reperes(const Reperes&) = delete;
  Reperes& operator=(const Reperes&) = delete;

  bool pret() const { return ecran_ && rapide_; }
  long pixels_ecran() const { return ecran_ ? static_cast<long>(ecran_->w) * ecran_->h : 1; }

  // Measures both again (the screen's content is lost: the next pass draws it afresh).
  void mesurer() {
    if (!pret()) return;
    double e = 1e18, c = 1e18;
    for (int lot = 0; lot < LOTS; ++lot) {
      double t0 = travail_ns();
      for (int i = 0; i < PAR_LOT; ++i) SDL_BlitSurface(rapide_, nullptr, ecran_, nullptr);
      e = std::min(e, (travail_ns() - t0) / PAR_LOT);
      t0 = travail_ns();
      for (int i = 0; i < PAR_LOT; ++i) {
        std::memcpy(ecran_->pixels, copie_.data(), copie_.size());
        asm volatile("" : : "r"(ecran_->pixels) : "memory");
      }
      c = std::min(c, (travail_ns() - t0) / PAR_LOT);
    }
    etalon_ns_ = e;
    copie_ns_ = c;
  }
  double etalon_ns() const { return etalon_ns_; }
  double copie_ns() const { return copie_ns_; }
  // The floor of a frame that put `pixels_sprites` visible sprite pixels on the screen.
  double plancher_ns(double pixels_sprites) const {
    return copie_ns_ * (1.0 + std::max(0.0, pixels_sprites) / static_cast<double>(pixels_ecran()));
  }

 private:
  static constexpr int LOTS = 3, PAR_LOT = 8;
  SDL_Surface* ecran_ = nullptr;
  SDL_Surface* rapide_ = nullptr;
  std::vector<Uint8> copie_;
  double etalon_ns_ = 0.0, copie_ns_ = 0.0;
};

// The value below which a fraction q (0 to 1) of the values lie (nearest rank).
inline double centile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

}  // namespace banc

#endif
