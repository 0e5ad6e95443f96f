// Turned copies of cached pictures, kept between frames. A soldier holding its aim, or a vehicle
// holding its turret's, asks for the same turn of the same picture frame after frame. The key is
// the source picture, its blending state and the exact angle, so a kept copy is the very picture a
// fresh turn gives. Only pictures of the image cache are kept (they live for the whole run); the
// others are turned afresh every time and freed by the caller.
#ifndef ORVANTIS_ROTATIONS_H
#define ORVANTIS_ROTATIONS_H

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class CacheRotations {
 public:
  explicit CacheRotations(std::size_t budget_octets) : budget_(budget_octets) {}
  CacheRotations(const CacheRotations&) = delete;
  CacheRotations& operator=(const CacheRotations&) = delete;

  // s turned by angle (null for a null source). For a picture that is not from the image cache
  // the copy is made afresh and `a_liberer` tells the caller to free it. Never empties the store:
  // copies handed out stay valid until vider_si_plein() or vider().
  SDL_Surface* tourner(SDL_Surface* s, double angle, bool& a_liberer);
  // Empties the store once it has grown past its budget; call it where no kept copy is in use.
  void vider_si_plein() {
    if (octets_ > budget_) vider();
  }
  void vider();

 private:
  struct Cle {
    SDL_Surface* source;
    Uint32 drapeaux, cle_couleur;
    Uint8 alpha;
    std::uint64_t angle;
    bool operator==(const Cle& o) const {
      return source == o.source && drapeaux == o.drapeaux && cle_couleur == o.cle_couleur &&
             alpha == o.alpha && angle == o.angle;
    }
  };
  struct Hachage {
    std::size_t operator()(const Cle& c) const;
  };
  std::unordered_map<Cle, SDL_Surface*, Hachage> copies_;
  std::size_t budget_;
  std::size_t octets_ = 0;
};

#endif
