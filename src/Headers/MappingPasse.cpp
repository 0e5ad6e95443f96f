// The frame pass over the object table and the level clear.
#include <vector>

#include "Headers.h"
#include "Mapping.h"
#include "Terrain.h"
#include "MappingInterne.h"
#include "OuvrirImage.h"
#include "ImagesPlusTard.h"

namespace {

const char* const LUNETTE = "Armes/Lunette.png";

bool soldat_ou_vehicule(const Mapping* o) {
  return o->type_objet == OBJET_SOLDAT || o->type_objet == OBJET_VEHICULE;
}

bool hero_en_lunette() { return monde_crochets::hero_en_lunette && monde_crochets::hero_en_lunette(); }

// Found dead (and drawable) this frame, or a freed slot: leaves the table at the start of the pass.
bool a_retirer(const Mapping* o) {
  if (o == monde_internes::emplacement_libre()) return true;
  return !o->vivant && o->image && o->image[0] && !soldat_ou_vehicule(o);
}

// The controlled soldier, so that general::hero follows it through the compaction.
Mapping* soldat_suivi() {
  if (monde_crochets::soldat_controle) {
    if (Mapping* m = monde_crochets::soldat_controle()) return m;
  }
  // No controlled soldier known: follow the object general::hero designates.
  long h = general::hero;
  if (h >= 0 && h < Mapping::dernier_objet) {
    Mapping* o = Mapping::Objets[h];
    if (o != monde_internes::emplacement_libre()) return o;
  }
  return nullptr;
}

// The dead leave the table, which closes up keeping its order.
void retirer_les_morts() {
  Mapping* suivi = soldat_suivi();

  // Objects left to their owner are told they died before they leave.
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (o && a_retirer(o) && !o->Tas && o != monde_internes::emplacement_libre()) o->crever();
  }

  std::vector<Mapping*> a_detruire;
  const long fin = Mapping::dernier_objet;
  long j = 0;
  for (long i = 0; i < fin; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o) continue;
    if (a_retirer(o)) {
      if (o != monde_internes::emplacement_libre()) {
        o->enregistre = false;
        o->element_actuel = Mapping::HORS_TABLE;
        if (o->Tas) a_detruire.push_back(o);
      }
      continue;
    }
    Mapping::Objets[j] = o;
    monde_internes::marque[j] = monde_internes::marque[i];
    o->element_actuel = static_cast<unsigned long>(j);
    ++j;
  }
  for (long k = j; k < fin; ++k) Mapping::Objets[k] = nullptr;
  Mapping::dernier_objet = j;
  monde_internes::nb_libres = 0;

  if (suivi && suivi->enregistre) general::hero = static_cast<int>(suivi->element_actuel);

  // Owned objects go last: their destructors may create objects, which register normally.
  for (Mapping* o : a_detruire) delete o;
}

// The camera on the followed object (or on the hero's aim through a scope).
void placer_camera() {
  if (hero_en_lunette() && monde_crochets::cible_du_hero) {
    if (SDL_Rect* c = monde_crochets::cible_du_hero()) {
      // A missing scope picture counts as 0 x 0: the usual y <= 0 limit only.
      const int limite = TailleLunette().h / 2;
      if (c->y > limite) c->y = static_cast<Sint16>(limite);
      general::Scrolling = *c;
      return;
    }
  }
  Mapping* C = Mapping::centre_scrolling;
  if (!C) return;
  long long x = static_cast<long long>(C->position.x) + C->TramePrincipale.w / 2 - LargeurEcran() / 2;
  long long y = static_cast<long long>(C->position.y) + C->TramePrincipale.h / 2 - HauteurEcran() / 2;
  if (!general::sous_marin && y > 0) y = 0;
  x = terrain::borner_camera(static_cast<long>(x));
  general::Scrolling.x = sature16(x);
  general::Scrolling.y = sature16(y);
}

}  // namespace

void BlitingMapping() {
  // The dead of the last pass leave first.
  retirer_les_morts();

  // Every object's behaviour, in table order; objects born from here on wait for the next pass.
  ++monde_internes::passe_courante;
  if (monde_internes::passe_courante == 0) monde_internes::passe_courante = 1;
  monde_internes::comportements_en_cours = true;
  const long n = Mapping::dernier_objet;
  const int ech = general::dezoom ? 1 : 0;
  for (long i = 0; i < n && i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || monde_internes::ne_pendant_la_passe(i)) continue;
    if ((o->vivant || soldat_ou_vehicule(o)) && o->image && o->image[ech]) o->comportement();
  }

  // The camera, once everything has moved.
  placer_camera();

  // Drawing, layer by layer; table order within a layer.
  for (int L = 0; L <= 9; ++L) {
    for (long i = 0; i < n && i < Mapping::dernier_objet; ++i) {
      Mapping* o = Mapping::Objets[i];
      if (!o || o->layer != L || monde_internes::ne_pendant_la_passe(i)) continue;
      if (o->image && o->image[0] && (o->vivant || soldat_ou_vehicule(o))) o->bliting();
    }
  }
  monde_internes::comportements_en_cours = false;

  // The widgets over the world.
  BlitingInterfaces();

  // The scope picture over everything while the hero looks through one.
  if (hero_en_lunette() && general::ecran) {
    if (SDL_Surface* lunette = AllouerImage(LUNETTE, 0)) {
      SDL_Rect dst = {0, 0, 0, 0};
      plus_tard::preparer(lunette);
      SDL_BlitSurface(lunette, nullptr, general::ecran, &dst);
    }
  }

  // Reinforcements dead or lost long enough leave their table.
  if (monde_crochets::nettoyer_renforts) monde_crochets::nettoyer_renforts();
}

SDL_Rect TailleLunette() {
  SDL_Surface* lunette = AllouerImage(LUNETTE, 0);
  SDL_Rect r = {0, 0, 0, 0};
  if (lunette) {
    r.w = static_cast<Uint16>(lunette->w);
    r.h = static_cast<Uint16>(lunette->h);
  }
  return r;
}

void BlitingInterfaces() {
  if (monde_crochets::passe_interfaces) monde_crochets::passe_interfaces();
}

void DetruireMapping() {
  // From the end, one object at a time: whatever crever() or a destructor does to the rest of the
  // table (deleting or creating objects) meets a consistent table.
  long garde = 4 * Mapping::CAPACITE;
  while (Mapping::dernier_objet > 0 && garde-- > 0) {
    const long i = Mapping::dernier_objet - 1;
    Mapping* o = Mapping::Objets[i];
    Mapping::Objets[i] = nullptr;
    Mapping::dernier_objet = i;
    if (!o) continue;
    if (o == monde_internes::emplacement_libre()) {
      if (monde_internes::nb_libres > 0) --monde_internes::nb_libres;
      continue;
    }
    o->enregistre = false;
    o->element_actuel = Mapping::HORS_TABLE;
    o->crever();
    if (o->Tas) delete o;
  }
  for (long i = 0; i < Mapping::dernier_objet; ++i) Mapping::Objets[i] = nullptr;
  Mapping::dernier_objet = 0;
  monde_internes::nb_libres = 0;
}
