// Copies made on their first use (see ImagesPlusTard.h).
#include "ImagesPlusTard.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

struct Attente {
  SDL_Surface* source = nullptr;
  plus_tard::Faire faire = nullptr;
  plus_tard::Sorte sorte = plus_tard::Sorte::miroir;
  plus_tard::Compacte pixels;  // the decoded pixels of a picture read from its file
};

// The whole state of the copies still waiting: who waits, and per page of SurfacePlusTard's
// memory whether the picture starting there waits (so that a copy already made costs one look);
// and the pictures noted for the level's next wait.
struct Etat {
  std::unordered_map<SDL_Surface*, Attente> attentes;
  std::unordered_map<SDL_Surface*, Attente> faites;  // written, and how to write them again
  std::vector<bool> pages;
  std::vector<SDL_Surface*> d_avance;
  std::size_t d_avance_debut = 0;                    // the first of d_avance not yet looked at
  std::unordered_set<SDL_Surface*> d_avance_notees;  // the pictures in d_avance (each noted once)
  plus_tard::Compteurs compteurs;
};

Etat& etat() {
  static auto* e = new Etat();
  return *e;
}

}  // namespace

namespace plus_tard {

bool d_avance = true;

void Compacte::ajouter_ligne(const Uint32* p) {
  const std::size_t tete = donnees_.size();
  donnees_.push_back(0);
  Uint32 n = 0;
  for (int x = 0; x < w_;) {
    if (!p[x]) {
      ++x;
      continue;
    }
    const int x0 = x;
    while (x < w_ && p[x]) ++x;
    donnees_.push_back(static_cast<Uint32>(x0) << 16 | static_cast<Uint32>(x - x0));
    donnees_.insert(donnees_.end(), p + x0, p + x);
    ++n;
  }
  donnees_[tete] = n;
  ++h_;
}

bool Compacte::deplier(SDL_Surface* s, bool retourne) const {
  if (!s || s->w != w_ || s->h != h_ || s->format->BytesPerPixel != 4) return false;
  const Uint32* p = donnees_.data();
  for (int y = 0; y < h_; ++y) {
    Uint32* ligne = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              static_cast<long>(y) * s->pitch);
    for (Uint32 n = *p++; n > 0; --n) {
      const int x0 = static_cast<int>(*p >> 16), l = static_cast<int>(*p & 0xffff);
      ++p;
      if (retourne)
        std::reverse_copy(p, p + l, ligne + (w_ - x0 - l));
      else
        std::memcpy(ligne + x0, p, static_cast<std::size_t>(l) * 4);
      p += l;
    }
  }
  return true;
}

namespace {
// The compact form of a picture read from its file, waiting or already written; null otherwise.
const Compacte* compacte_de(SDL_Surface* s) {
  Etat& e = etat();
  for (auto* table : {&e.attentes, &e.faites}) {
    auto it = table->find(s);
    if (it != table->end()) return it->second.sorte == Sorte::lecture ? &it->second.pixels : nullptr;
  }
  return nullptr;
}

void noter(SDL_Surface* s, Attente a) {
  Etat& e = etat();
  const std::size_t page = memoire_images::page_plus_tard(s->pixels);
  if (e.pages.size() <= page) e.pages.resize(page + 1024, false);
  e.pages[page] = true;
  switch (a.sorte) {
    case Sorte::demi_taille:
      ++e.compteurs.demi_attendues;
      break;
    case Sorte::miroir:
      ++e.compteurs.miroirs_attendus;
      break;
    case Sorte::lecture:
      ++e.compteurs.lectures_attendues;
      break;
  }
  e.attentes[s] = std::move(a);
  ++e.compteurs.en_attente;
}
}  // namespace

void attendre(SDL_Surface* copie, SDL_Surface* source, Faire faire, Sorte sorte) {
  if (!copie || !memoire_images::plus_tard(copie->pixels)) return;
  Attente a;
  a.source = source;
  a.faire = faire;
  a.sorte = sorte;
  noter(copie, std::move(a));
}

void attendre_lecture(SDL_Surface* image, Compacte pixels) {
  if (!image || !memoire_images::plus_tard(image->pixels)) return;
  Attente a;
  a.sorte = Sorte::lecture;
  pixels.ajuster();
  etat().compteurs.octets_compacts += static_cast<long long>(pixels.octets());
  a.pixels = std::move(pixels);
  noter(image, std::move(a));
}

void preparer_lent(SDL_Surface* s) {
  Etat& e = etat();
  const std::size_t page = memoire_images::page_plus_tard(s->pixels);
  if (page >= e.pages.size() || !e.pages[page]) return;
  auto it = e.attentes.find(s);
  if (it == e.attentes.end()) return;
  Attente& a = e.faites[s] = std::move(it->second);
  e.attentes.erase(it);
  e.pages[page] = false;
  --e.compteurs.en_attente;
  // Its memory reads as zeros here: fresh from the system, or given back to it by rendre().
  if (a.sorte == Sorte::lecture) {
    // Made for this very surface; should the sizes differ all the same, it stays transparent.
    if (a.pixels.deplier(s, false))
      ++e.compteurs.lectures_faites;
    else
      ++e.compteurs.lectures_manquees;
  } else {
    const Compacte* c = a.sorte == Sorte::miroir ? compacte_de(a.source) : nullptr;
    if (!c || !c->deplier(s, true)) {
      preparer(a.source);
      a.faire(s, a.source);
    }
    ++(a.sorte == Sorte::demi_taille ? e.compteurs.demi_faites : e.compteurs.miroirs_faits);
  }
  e.compteurs.octets_faits += static_cast<long long>(s->pitch) * s->h;
}

bool en_attente(const SDL_Surface* s) { return s && etat().attentes.count(const_cast<SDL_Surface*>(s)) > 0; }

void rendre() {
  Etat& e = etat();
  for (auto& kv : e.faites) {
    SDL_Surface* s = kv.first;
    const std::size_t octets = (static_cast<std::size_t>(s->pitch) * s->h + 4095) / 4096 * 4096;
    // Its pages are handed back and read as zeros until it is written again.
    madvise(s->pixels, octets, MADV_DONTNEED);
    e.pages[memoire_images::page_plus_tard(s->pixels)] = true;
    e.attentes[s] = std::move(kv.second);
    ++e.compteurs.en_attente;
    ++e.compteurs.rendues;
  }
  e.faites.clear();
  e.d_avance.clear();
  e.d_avance_notees.clear();
  e.d_avance_debut = 0;
}

void tout_preparer() {
  Etat& e = etat();
  while (!e.attentes.empty()) preparer_lent(e.attentes.begin()->first);
  e.d_avance.clear();
  e.d_avance_notees.clear();
  e.d_avance_debut = 0;
}

void preparer_dans_l_attente(SDL_Surface* s) {
  if (!d_avance || !s || !memoire_images::plus_tard(s->pixels) || !en_attente(s)) return;
  Etat& e = etat();
  if (e.d_avance_notees.insert(s).second) e.d_avance.push_back(s);
}

int preparer_d_avance(int pictures) {
  Etat& e = etat();
  int faites = 0;
  while (faites < pictures && e.d_avance_debut < e.d_avance.size()) {
    SDL_Surface* s = e.d_avance[e.d_avance_debut++];
    e.d_avance_notees.erase(s);
    if (preparer_maintenant(s)) ++faites;
  }
  if (e.d_avance_debut >= e.d_avance.size()) {
    e.d_avance.clear();
    e.d_avance_debut = 0;
  }
  e.compteurs.d_avance_faites += faites;
  return faites;
}

const Compteurs& compteurs() { return etat().compteurs; }

long compteurs_faits() {
  const Compteurs& k = etat().compteurs;
  return k.demi_faites + k.miroirs_faits + k.lectures_faites + k.lectures_manquees;
}

}  // namespace plus_tard
