// The references a frame pass is read against, measured again and again in the same run (a
// best-of taken once per process follows the machine's load at that moment only):
// - the yardstick, one full-screen 960 x 544 32-bit blit by SDL (as etalon_ns in Monde.h);
// - one plain memcpy of the whole screen, the least a frame can cost: every screen pixel written
//   once;
// - one blend of a whole screen of half-seen pixels onto the screen, in one straight loop of the
//   blend SDL applies (red and blue together, green apart), built for AVX2 where the processor has it.
// A frame's floor is that copy, plus the sprite pixels it really copied at the copy's cost per
// pixel, plus those it really blended at the blend's cost per pixel.
// Each measure is the best of a few, taken between batches of passes, in processor time of the
// thread (travail_ns), as the passes are timed: on a shared machine the time other jobs hold the
// processor is left out of both. Measured warm (short batches back to back) for passes played back
// to back, or cold (each copy and each blend right after the caches are flushed) for passes played
// as the game paces them, with the caches flushed before each.
#ifndef ORVANTIS_BENCH_SUPPORT_REPERES_H
#define ORVANTIS_BENCH_SUPPORT_REPERES_H

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Monde.h"

namespace banc {

// Every cache level emptied of what a pass left there, as the other programs of the machine and the
// 39 ms the game waits between two passes do: a buffer twice the size of the last cache written
// and read through.
inline void vider_caches() {
  static std::vector<std::uint64_t>* tampon = [] {
    long l3 = sysconf(_SC_LEVEL3_CACHE_SIZE);
    if (l3 <= 0) l3 = 32L << 20;
    const long octets = std::min(2 * l3, 256L << 20);
    return new std::vector<std::uint64_t>(static_cast<size_t>(octets) / 8, 1);
  }();
  static std::uint64_t graine = 1;
  ++graine;
  std::uint64_t somme = 0;
  for (size_t i = 0; i < tampon->size(); i += 8) {
    (*tampon)[i] += graine;
    somme += (*tampon)[i];
  }
  asm volatile("" : : "r"(somme), "r"(tampon->data()) : "memory");
}

// d blended under s by s's alpha (1 to 254 here), as the game's blitter and SDL do it, n pixels.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
static inline void
melanger_ligne(const Uint32* s, Uint32* d, long n) {
  for (long i = 0; i < n; ++i) {
    const Uint32 a = s[i] >> 24, v = d[i];
    const Uint32 s1 = s[i] & 0xff00ff, d1 = v & 0xff00ff;
    const Uint32 rb = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ff;
    const Uint32 sg = s[i] & 0xff00, dg = v & 0xff00;
    const Uint32 g = (dg + ((sg - dg) * a >> 8)) & 0xff00;
    d[i] = rb | g | (v & 0xff000000);
  }
}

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
    // Half-seen pixels of every alpha from 1 to 254, spread colours.
    demi_.resize(copie_.size() / 4);
    std::uint32_t g = 0x9E3779B9u;
    for (Uint32& v : demi_) {
      g = g * 1664525u + 1013904223u;
      v = ((1 + (g >> 24) % 254) << 24) | (g & 0xFFFFFF);
    }
  }
  ~Reperes() {
    if (rapide_) SDL_FreeSurface(rapide_);
  }
  Reperes(const Reperes&) = delete;
  Reperes& operator=(const Reperes&) = delete;

  bool pret() const { return ecran_ && rapide_; }
  long pixels_ecran() const { return ecran_ ? static_cast<long>(ecran_->w) * ecran_->h : 1; }

  // Measures them all again, warm or cold (the screen's content is lost: the next pass draws it
  // afresh). The yardstick is always measured warm.
  void mesurer(bool froid = false) {
    if (!pret()) return;
    double e = 1e18, c = 1e18, m = 1e18;
    const int par_lot = froid ? 1 : PAR_LOT;
    Uint32* ecran = static_cast<Uint32*>(ecran_->pixels);
    const long n = static_cast<long>(copie_.size() / 4);
    for (int lot = 0; lot < LOTS; ++lot) {
      double t0 = travail_ns();
      for (int i = 0; i < PAR_LOT; ++i) SDL_BlitSurface(rapide_, nullptr, ecran_, nullptr);
      e = std::min(e, (travail_ns() - t0) / PAR_LOT);
      if (froid) vider_caches();
      t0 = travail_ns();
      for (int i = 0; i < par_lot; ++i) {
        std::memcpy(ecran_->pixels, copie_.data(), copie_.size());
        asm volatile("" : : "r"(ecran_->pixels) : "memory");
      }
      c = std::min(c, (travail_ns() - t0) / par_lot);
      if (froid) vider_caches();
      t0 = travail_ns();
      for (int i = 0; i < par_lot; ++i) {
        melanger_ligne(demi_.data(), ecran, n);
        asm volatile("" : : "r"(ecran) : "memory");
      }
      m = std::min(m, (travail_ns() - t0) / par_lot);
    }
    etalon_ns_ = e;
    copie_ns_ = c;
    melange_ns_ = m;
  }
  double etalon_ns() const { return etalon_ns_; }
  double copie_ns() const { return copie_ns_; }
  double melange_ns() const { return melange_ns_; }
  // The floor of a frame whose sprites copied `opaques` pixels and blended `melanges` pixels: one
  // full-screen copy plus those pixels at the copy's and at the blend's cost per pixel.
  double plancher_ns(double opaques, double melanges) const {
    const double px = static_cast<double>(pixels_ecran());
    return copie_ns_ * (1.0 + std::max(0.0, opaques) / px) + melange_ns_ * std::max(0.0, melanges) / px;
  }

 private:
  static constexpr int LOTS = 3, PAR_LOT = 8;
  SDL_Surface* ecran_ = nullptr;
  SDL_Surface* rapide_ = nullptr;
  std::vector<Uint8> copie_;
  std::vector<Uint32> demi_;
  double etalon_ns_ = 0.0, copie_ns_ = 0.0, melange_ns_ = 0.0;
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
