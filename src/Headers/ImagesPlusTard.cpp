// Copies made on their first use (see ImagesPlusTard.h).
#include "ImagesPlusTard.h"

#include <unordered_map>
#include <vector>

namespace {

struct Attente {
  SDL_Surface* source;
  plus_tard::Faire faire;
  plus_tard::Sorte sorte;
};

// The whole state of the copies still waiting: who waits, and per page of SurfacePlusTard's
// memory whether the picture starting there waits (so that a copy already made costs one look).
struct Etat {
  std::unordered_map<SDL_Surface*, Attente> attentes;
  std::vector<bool> pages;
  plus_tard::Compteurs compteurs;
};

Etat& etat() {
  static auto* e = new Etat();
  return *e;
}

}  // namespace

namespace plus_tard {

void attendre(SDL_Surface* copie, SDL_Surface* source, Faire faire, Sorte sorte) {
  if (!copie || !memoire_images::plus_tard(copie->pixels)) return;
  Etat& e = etat();
  const std::size_t page = memoire_images::page_plus_tard(copie->pixels);
  if (e.pages.size() <= page) e.pages.resize(page + 1024, false);
  e.pages[page] = true;
  e.attentes[copie] = Attente{source, faire, sorte};
  ++(sorte == Sorte::demi_taille ? e.compteurs.demi_attendues : e.compteurs.miroirs_attendus);
  ++e.compteurs.en_attente;
}

void preparer_lent(SDL_Surface* s) {
  Etat& e = etat();
  const std::size_t page = memoire_images::page_plus_tard(s->pixels);
  if (page >= e.pages.size() || !e.pages[page]) return;
  auto it = e.attentes.find(s);
  if (it == e.attentes.end()) return;
  const Attente a = it->second;
  e.attentes.erase(it);
  e.pages[page] = false;
  --e.compteurs.en_attente;
  preparer(a.source);
  a.faire(s, a.source);
  ++(a.sorte == Sorte::demi_taille ? e.compteurs.demi_faites : e.compteurs.miroirs_faits);
}

bool en_attente(const SDL_Surface* s) { return s && etat().attentes.count(const_cast<SDL_Surface*>(s)) > 0; }

void tout_preparer() {
  Etat& e = etat();
  while (!e.attentes.empty()) preparer_lent(e.attentes.begin()->first);
}

const Compteurs& compteurs() { return etat().compteurs; }

}  // namespace plus_tard
