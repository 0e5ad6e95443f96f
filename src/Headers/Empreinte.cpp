/*
 * Reduces a running world, or a picture, to one 64-bit number by feeding chosen values in a fixed
 * order through an FNV-1a hash. The world walk takes the object table slot by slot, adds soldier
 * or vehicle details where the dynamic type has them, then the world-wide values. Given an output
 * file, the same walk also prints what it hashes, so text and number cover the same fields.
 */
#include "Empreinte.h"

#include <cstdio>
#include <typeinfo>

#include "Armes.h"
#include "Headers.h"
#include "Mapping.h"
#include "Objectifs.h"
#include "Timing.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "platform/Clock.h"

namespace {

class Fnv {
 public:
  explicit Fnv(std::FILE* texte = nullptr) : sortie_(texte) {}
  void octets(const void* p, std::size_t n) {
    const auto* o = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= o[i];
      h_ *= 0x100000001b3ULL;
    }
  }
  void entier(long long v) {
    octets(&v, sizeof v);
    if (sortie_) std::fprintf(sortie_, " %lld", v);
  }
  // The eight zero bytes mark the end of the string: "ab" then "c" feeds other bytes than "a" then
  // "bc". Null hashes like an empty string.
  void texte(const char* s) {
    if (sortie_) std::fprintf(sortie_, "\n%s", s ? s : "");
    for (; s && *s; ++s) octets(s, 1);
    const long long fin = 0;
    octets(&fin, sizeof fin);
  }
  // Only elapsed time counts: a timer started at 1000 and read at 1250 gives 250, as does one
  // started at 5000 and read at 5250.
  void minuteur(const Timing& t) {
    entier(t.en_cours);
    entier(platform::ticks() - t.duree_de_depart);
  }
  std::uint64_t valeur() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
  std::FILE* sortie_;
};

void arme(Fnv& f, Armes* a) {
  if (!a) {
    f.entier(-1);
    return;
  }
  f.entier(a->id);
  f.entier(a->get_type2());
  f.entier(a->charge_actuelle);
  f.entier(a->nb_munition);
  f.entier(a->etat_de_recharge);
  f.minuteur(a->cycle);
}

void soldat(Fnv& f, Tramer* t) {
  f.entier(t->action);
  f.entier(t->statut);
  f.entier(t->stats.pv_restants);
  f.entier(t->stats.aura);
  f.entier(t->escouade_en_cours);
  f.entier(t->conducteur);
  f.entier(t->saut);
  f.entier(t->cible.x);
  f.entier(t->cible.y);
  f.minuteur(t->cycle);
  f.minuteur(t->DureeStatut);
  f.minuteur(t->csaut);
  f.minuteur(t->evenementie);
  f.minuteur(t->Invincibilite);
  arme(f, t->ArmePrincipale);
  arme(f, t->ArmeSecondaire);
}

void vehicule(Fnv& f, Vehicule* v) {
  f.entier(v->statut);
  f.entier(v->direction2);
  f.minuteur(v->evenementie);
  f.minuteur(v->Invincibilite);
  f.minuteur(v->Mort);
}

std::uint64_t Parcourir(std::FILE* texte) {
  Fnv f(texte);
  f.entier(Mapping::dernier_objet);
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* m = Mapping::Objets[i];
    if (!m || Mapping::est_emplacement_libre(m)) {
      // A free slot still leaves a mark, so the same objects sitting in other slots give another
      // fingerprint.
      f.texte("-");
      continue;
    }
    f.texte(typeid(*m).name());
    f.entier(m->type_objet);
    f.entier(m->position.x);
    f.entier(m->position.y);
    f.entier(m->vie);
    f.entier(m->camp);
    f.entier(m->direction);
    f.entier(m->vivant);
    f.entier(m->affichage);
    f.entier(m->layer);
    if (auto* t = dynamic_cast<Tramer*>(m)) soldat(f, t);
    if (auto* v = dynamic_cast<Vehicule*>(m)) vehicule(f, v);
  }
  f.texte("monde");
  f.entier(Tramer::nb_persos);
  f.entier(Tramer::Hero ? Tramer::Hero->id : -1);
  f.entier(general::effectifs_map[0]);
  f.entier(general::effectifs_map[1]);
  f.entier(general::Scrolling.x);
  f.entier(general::Scrolling.y);
  f.entier(Objectif::nb_objectif);
  if (texte) std::fprintf(texte, "\n");
  return f.valeur();
}

}  // namespace

std::uint64_t EmpreinteMonde() { return Parcourir(nullptr); }

void DecrireMonde(std::FILE* sortie) {
  if (sortie) Parcourir(sortie);
}

std::uint64_t EmpreinteImage(SDL_Surface* s) {
  if (!s) return 0;
  Fnv f;
  f.entier(s->w);
  f.entier(s->h);
  f.entier(s->format->BytesPerPixel);
  const bool verrou = SDL_MUSTLOCK(s);
  // A failed lock gives 0, the same answer as a null picture.
  if (verrou && SDL_LockSurface(s) != 0) return 0;
  const auto* p = static_cast<const unsigned char*>(s->pixels);
  const std::size_t ligne = static_cast<std::size_t>(s->w) * s->format->BytesPerPixel;
  // Rows start pitch bytes apart but only ligne bytes are hashed: three 24-bit pixels use 9 bytes,
  // even where the pitch is 12.
  for (int y = 0; p && y < s->h; ++y) f.octets(p + static_cast<std::size_t>(y) * s->pitch, ligne);
  if (verrou) SDL_UnlockSurface(s);
  return f.valeur();
}
