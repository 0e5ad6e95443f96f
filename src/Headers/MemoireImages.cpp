// Pixel memory of the image cache (see MemoireImages.h).
#include "MemoireImages.h"

#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <vector>

namespace memoire_images {
bool actif = true;
const Uint8* plus_tard_debut = nullptr;
const Uint8* plus_tard_fin = nullptr;
}  // namespace memoire_images

namespace {

constexpr std::size_t PAGE_GEANTE = std::size_t{2} << 20;
constexpr std::size_t BLOC = std::size_t{32} << 20;  // what is asked of the system at a time
constexpr std::size_t ALIGNEMENT = 64;               // a cache line: rows start on one

struct Reserve {
  std::uint8_t* suivant = nullptr;
  std::uint8_t* fin = nullptr;
  std::size_t donnes = 0;
  std::size_t reserves = 0;
};

Reserve& reserve() {
  static Reserve r;
  return r;
}

// A block of at least `octets`, aligned on a huge page so that the system can back it with huge
// pages (the pages it never touches cost nothing). Null when the system refuses.
std::uint8_t* nouveau_bloc(std::size_t octets) {
  const std::size_t taille = (octets + PAGE_GEANTE - 1) / PAGE_GEANTE * PAGE_GEANTE;
  void* p = mmap(nullptr, taille + PAGE_GEANTE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  std::uint8_t* debut = static_cast<std::uint8_t*>(p);
  std::uint8_t* aligne = reinterpret_cast<std::uint8_t*>(
      (reinterpret_cast<std::uintptr_t>(debut) + PAGE_GEANTE - 1) / PAGE_GEANTE * PAGE_GEANTE);
  // What lies outside the aligned block goes back at once.
  if (aligne > debut) munmap(debut, static_cast<std::size_t>(aligne - debut));
  std::uint8_t* apres = aligne + taille;
  const std::size_t reste = static_cast<std::size_t>(debut + taille + PAGE_GEANTE - apres);
  if (reste) munmap(apres, reste);
#ifdef MADV_HUGEPAGE
  madvise(aligne, taille, MADV_HUGEPAGE);
#endif
  reserve().reserves += taille;
  return aligne;
}

void* donner(std::size_t octets) {
  Reserve& r = reserve();
  octets = (octets + ALIGNEMENT - 1) / ALIGNEMENT * ALIGNEMENT;
  if (octets > BLOC / 4) {
    // A large picture gets a block of its own; the current block stays in use for the small ones.
    std::uint8_t* p = nouveau_bloc(octets);
    if (p) r.donnes += octets;
    return p;
  }
  if (!r.suivant || static_cast<std::size_t>(r.fin - r.suivant) < octets) {
    std::uint8_t* b = nouveau_bloc(BLOC);
    if (!b) return nullptr;
    r.suivant = b;
    r.fin = b + BLOC;
  }
  void* p = r.suivant;
  r.suivant += octets;
  r.donnes += octets;
  return p;
}

}  // namespace

namespace {
constexpr std::size_t PAGE = 4096;
// Address space only: the system gives a page when it is first written, never before. Never
// reused, so it is sized for runs that load many data trees one after the other (the tools, the
// whole test suite in one process), not for one game's few hundred megabytes.
constexpr std::size_t PLUS_TARD = std::size_t{8} << 30;

struct ReservePlusTard {
  std::uint8_t* suivant = nullptr;
  std::uint8_t* fin = nullptr;
  bool essayee = false;
};

void* donner_plus_tard(std::size_t octets) {
  static ReservePlusTard r;
  if (!r.essayee) {
    r.essayee = true;
    void* p = mmap(nullptr, PLUS_TARD, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                   -1, 0);
    if (p != MAP_FAILED) {
#ifdef MADV_NOHUGEPAGE
      // Pages one at a time: a huge page would bring in the neighbours never drawn.
      madvise(p, PLUS_TARD, MADV_NOHUGEPAGE);
#endif
      r.suivant = static_cast<std::uint8_t*>(p);
      r.fin = r.suivant + PLUS_TARD;
      memoire_images::plus_tard_debut = r.suivant;
      memoire_images::plus_tard_fin = r.fin;
    }
  }
  octets = (octets + PAGE - 1) / PAGE * PAGE;
  if (!r.suivant || static_cast<std::size_t>(r.fin - r.suivant) < octets) return nullptr;
  void* p = r.suivant;
  r.suivant += octets;
  return p;
}
}  // namespace

SDL_Surface* SurfacePlusTard(int w, int h, const Uint32 masques[4]) {
  if (w <= 0 || h <= 0 || w >= 16384 || h >= 65536 || !memoire_images::actif) return nullptr;
  const int pitch = w * 4;
  void* pixels = donner_plus_tard(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h));
  if (!pixels) return nullptr;
  return SDL_CreateRGBSurfaceFrom(pixels, w, h, 32, pitch, masques[0], masques[1], masques[2], masques[3]);
}

void memoire_images::rendre_au_systeme() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

std::size_t memoire_images::octets_donnes() { return reserve().donnes; }
std::size_t memoire_images::octets_reserves() { return reserve().reserves; }

SDL_Surface* SurfaceDuCache(int w, int h, const Uint32 masques[4]) {
  // SDL 1.2 takes widths below 16384 and heights below 65536.
  if (w <= 0 || h <= 0 || w >= 16384 || h >= 65536) return nullptr;
  if (!memoire_images::actif)
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, masques[0], masques[1], masques[2], masques[3]);
  const int pitch = w * 4;
  void* pixels = donner(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h));
  if (!pixels) return nullptr;
  return SDL_CreateRGBSurfaceFrom(pixels, w, h, 32, pitch, masques[0], masques[1], masques[2], masques[3]);
}
