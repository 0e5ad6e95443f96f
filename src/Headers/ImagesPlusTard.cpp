// Copies made on their first use (see ImagesPlusTard.h).
#include "ImagesPlusTard.h"

#include <sys/mman.h>

#include <unordered_map>
#include <vector>

namespace {

struct Attente {
  SDL_Surface* source = nullptr;
  plus_tard::Faire faire = nullptr;
  plus_tard::Sorte sorte = plus_tard::Sorte::miroir;
  plus_tard::Lire lire = nullptr;
  std::vector<unsigned char> fichier;  // the compressed file of a picture read on first use
};

// The whole state of the copies still waiting: who waits, and per page of SurfacePlusTard's
// memory whether the picture starting there waits (so that a copy already made costs one look).
struct Etat {
  std::unordered_map<SDL_Surface*, Attente> attentes;
  std::unordered_map<SDL_Surface*, Attente> faites;  // written, and how to write them again
  std::vector<bool> pages;
  plus_tard::Compteurs compteurs;
};

Etat& etat() {
  static auto* e = new Etat();
  return *e;
}

}  // namespace

namespace plus_tard {

namespace {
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

void attendre_lecture(SDL_Surface* image, std::vector<unsigned char> fichier, Lire lire) {
  if (!image || !memoire_images::plus_tard(image->pixels)) return;
  Attente a;
  a.sorte = Sorte::lecture;
  a.lire = lire;
  a.fichier = std::move(fichier);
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
  if (a.sorte == Sorte::lecture) {
    // The file decoded whole when it was loaded; its bytes are the same now. Should it fail all
    // the same, the picture stays fully transparent.
    if (a.lire(s, a.fichier))
      ++e.compteurs.lectures_faites;
    else
      ++e.compteurs.lectures_manquees;
  } else {
    preparer(a.source);
    a.faire(s, a.source);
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
}

void tout_preparer() {
  Etat& e = etat();
  while (!e.attentes.empty()) preparer_lent(e.attentes.begin()->first);
}

const Compteurs& compteurs() { return etat().compteurs; }

long compteurs_faits() {
  const Compteurs& k = etat().compteurs;
  return k.demi_faites + k.miroirs_faits + k.lectures_faites + k.lectures_manquees;
}

}  // namespace plus_tard
