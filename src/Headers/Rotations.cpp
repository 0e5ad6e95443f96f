/*
 * Hands out turned pictures, reusing a stored copy when source, blending state and angle all
 * match. Only copies of cached pictures enter the store, which owns them until vider() frees them.
 */
#include "Rotations.h"

#include <cstring>

#include "ImagesRapides.h"
#include "OuvrirImage.h"

std::size_t CacheRotations::Hachage::operator()(const Cle& c) const {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(c.source) * 0x9E3779B97F4A7C15ULL;
  h ^= c.angle + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  h ^= (static_cast<std::uint64_t>(c.drapeaux) << 32 | c.cle_couleur) + (h << 6) + (h >> 2);
  return static_cast<std::size_t>(h ^ c.alpha);
}

SDL_Surface* CacheRotations::tourner(SDL_Surface* s, double angle, bool& a_liberer) {
  a_liberer = false;
  if (!s) return nullptr;
  if (!EstImageDuCache(s)) {
    a_liberer = true;
    return TournerImage(s, angle, 1.0);
  }
  Cle cle{s, s->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY), s->format->colorkey, s->format->alpha, 0};
  // The angle is keyed by its bits, so equality is exact: 0.0 and -0.0 give two entries.
  std::memcpy(&cle.angle, &angle, sizeof angle);
  auto it = copies_.find(cle);
  if (it != copies_.end()) return it->second;
  SDL_Surface* r = TournerImage(s, angle, 1.0);
  // A failed turn is not stored, so the next call tries again.
  if (!r) return nullptr;
  copies_.emplace(cle, r);
  images_rapides::garder(r);
  octets_ += static_cast<std::size_t>(r->pitch) * r->h + sizeof(SDL_Surface);
  return r;
}

void CacheRotations::vider() {
  for (auto& kv : copies_) {
    images_rapides::oublier(kv.second);
    SDL_FreeSurface(kv.second);
  }
  copies_.clear();
  octets_ = 0;
}
