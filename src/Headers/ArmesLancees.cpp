// Thrown and placed items: the item in the soldier's hand and its release on the throw frame; the
// flying grenade and smoke grenade, the mine, the shield wall; and the weapon a dying enemy leaves
// on the floor for the hero to pick up.
#include <string>
#include "Branchements.h"

#include "Armes.h"
#include "Headers.h"
#include "Ombre.h"
#include "OuvrirImage.h"
#include "Tramer.h"

namespace armes_crochets {
bool dessin_seul = false;
}  // namespace armes_crochets

namespace {
const char* const kGrenadeVol = "Armes/Grenades/grenade.png";
const char* const kFumigeneVol = "Armes/Fumigene/projectile.png";
const char* const kBouclierMur = "Armes/bouclier/bouclier.png";
const char* const kMinePose = "Armes/Mines/projectile.png";
const char* const kNuage = "Armes/fumigene/";

long trunc_l(double v) { return static_cast<long>(v); }

// A 1 x 1 picture that blits nothing (its only pixel is the colour key): objects whose picture is
// missing keep it so that the frame pass still runs them, and they stay invisible.
SDL_Surface* SurfaceInvisible() {
  static SDL_Surface* s = [] {
    SDL_Surface* t = SDL_CreateRGBSurface(0, 1, 1, 32, 0xFF, 0xFF00, 0xFF0000, 0);
    if (t) {
      SDL_FillRect(t, nullptr, 0);
      SDL_SetColorKey(t, SDL_SRCCOLORKEY, 0);
    }
    return t;
  }();
  return s;
}

bool Visible(SDL_Surface* s) { return s && s != SurfaceInvisible() && s != SurfaceTemoin(); }

// The object's pictures (z0, z1), the invisible stand-in where missing; frame = picture size
// (0 x 0 without a picture).
void Habiller(Mapping* m, SDL_Surface* z0, SDL_Surface* z1) {
  m->image = m->image_propre;
  m->image_propre[0] = z0 ? z0 : SurfaceInvisible();
  m->image_propre[1] = z1 ? z1 : m->image_propre[0];
  m->TramePrincipale = {0, 0, static_cast<Uint16>(z0 ? z0->w : 0), static_cast<Uint16>(z0 ? z0->h : 0)};
}

SDL_Rect Point(long x, long y) { return {sature16(x), sature16(y), 0, 0}; }

// The wall a flying grenade meets this frame: the first object of the table, other than g, with a
// picture, solid, of another side, accepted by `mur`, whose vertical band overlaps g's and whose
// span holds g's leading edge. Moving right the leading edge is x + width + vecteur.x; moving left
// it is x + vecteur.x (the mirror).
template <class Filtre>
short MurRencontre(Mapping* g, const SDL_Rect& vecteur, Filtre mur) {
  const long x = g->position.x, y = g->position.y;
  const long w = g->TramePrincipale.w, h = g->TramePrincipale.h;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || o == g || !o->image || !o->image[0] || !o->physique || o->camp == g->camp || !mur(o)) continue;
    const long ox = o->position.x, oy = o->position.y;
    const long ow = o->TramePrincipale.w, oh = o->TramePrincipale.h;
    if (!(y < oy + oh && oy < y + h)) continue;
    const long bord = g->direction == 1 ? x + vecteur.x : x + w + vecteur.x;
    if (ox + o->TramePrincipale.x < bord && bord < ox + ow) {
      g->colliser = i;
      return 0;
    }
  }
  return 2;
}

// Ground and walls of a flying grenade or smoke grenade, after its drawing.
void Rebondir(Mapping* g, SDL_Rect& vecteur, short mur) {
  const long H = HauteurEcran();
  if (H - 40 < static_cast<long>(g->position.y) - vecteur.y && !general::sous_marin) {
    long vy = -static_cast<long>(vecteur.y) / 2;
    if (vy < 21) vy = 21;
    vecteur.y = sature16(vy);
    g->position.y = sature16(H - 40);
  }
  if (mur == 0) {
    vecteur.x = sature16(-static_cast<long>(vecteur.x) / 2);
    g->direction = g->direction == 1 ? 0 : 1;
  }
}

// One step of a flying grenade or smoke grenade: it moves by its vector (y counts upwards), the
// air slows it down to `lent` pixels a frame in its direction, gravity takes `gravite` off its
// rise, and a fall faster than `chute` goes back to a fall of `reprise`.
void Voler(Mapping* g, SDL_Rect& vecteur, int lent, int gravite, int chute, int reprise) {
  g->position.x = sature16(static_cast<long>(g->position.x) + vecteur.x);
  g->position.y = sature16(static_cast<long>(g->position.y) - vecteur.y);
  if (g->direction == 1) {
    vecteur.x = static_cast<Sint16>(vecteur.x + 2 > -lent ? -lent : vecteur.x + 2);
  } else {
    vecteur.x = static_cast<Sint16>(vecteur.x - 2 < lent ? lent : vecteur.x - 2);
  }
  vecteur.y = static_cast<Sint16>(vecteur.y - gravite);
  if (vecteur.y < -chute) vecteur.y = static_cast<Sint16>(-reprise);
}

void DessinerVol(Mapping* g) {
  if (!g->affichage || !g->image) return;
  SDL_Surface* s = g->image[general::dezoom ? 1 : 0];
  if (!Visible(s)) return;
  const double z = general::zoom;
  BlitEcran(s, nullptr, trunc_l(g->position.x * z) - general::Scrolling.x,
            trunc_l(g->position.y * z) - general::Scrolling.y);
}

// The item in the hand (frame 0) and its release (frame 1), common to the four items.
enum class Objet_lance { grenade, fumigene, bouclier, mine };

short MainEtLancer(Armes* a, SDL_Surface* const* en_main, Objet_lance quoi, SDL_Rect pos, int frame,
                   int dir) {
  const double z = general::zoom;
  const bool gauche = dir == 1;
  long px = pos.x, py = pos.y;
  if (gauche) px += (quoi == Objet_lance::grenade || quoi == Objet_lance::fumigene) ? trunc_l(120 * z) : 120;
  const long mx = trunc_l(gauche ? px - 60 * z : px + 60 * z);
  const long my = trunc_l(py + 4 * z);

  if (frame == 0) {
    BlitEcran(en_main[general::dezoom ? 1 : 0], nullptr, mx, my);
    return 0;
  }
  if (frame != 1 || armes_crochets::dessin_seul || a->charge_actuelle < 1) return 0;

  const long Sx = general::Scrolling.x, Sy = general::Scrolling.y;
  a->charge_actuelle = static_cast<short>(a->charge_actuelle - 1);
  switch (quoi) {
    case Objet_lance::grenade:
      if (Grenades* g = Garder(new Grenades())) {
        g->position = Point(mx + Sx, my + Sy);
        g->direction = gauche ? 1 : 0;
        g->vecteur = {static_cast<Sint16>(gauche ? -50 : 50), 16, 0, 0};
        Habiller(g, AllouerImage(kGrenadeVol, 0), AllouerImage(kGrenadeVol, 1));
        g->camp = a->camp;
      }
      break;
    case Objet_lance::fumigene:
      if (Fumigenes* f = Garder(new Fumigenes())) {
        f->position = Point(mx + Sx, my + Sy);
        f->direction = gauche ? 1 : 0;
        f->vecteur = {static_cast<Sint16>(gauche ? -35 : 35), 16, 0, 0};
        Habiller(f, AllouerImage(kFumigeneVol, 0), AllouerImage(kFumigeneVol, 1));
        f->camp = a->camp;
      }
      break;
    case Objet_lance::bouclier: {
      // The wall goes where the soldier stands (not in the hand), 320 further left facing left.
      const SDL_Rect p = Point(px - (gauche ? 320 : 0) + Sx, py - 4 + Sy);
      if (Boucliers* b = Garder(new Boucliers(kBouclierMur, p, 150))) {
        b->Tas = true;
        if (!b->image[0]) Habiller(b, nullptr, nullptr);  // a wall without picture: 0 x 0
        b->camp = a->camp;
        b->position.y = sature16(static_cast<long>(b->position.y) - 30);
      }
      break;
    }
    case Objet_lance::mine:
      if (Mine* m = Garder(new Mine())) {
        m->position = Point(px + (gauche ? -130 : 130) + Sx, py + 98 + Sy);
        const SDL_Rect trame = m->TramePrincipale;  // the mine keeps the default 100 x 100
        Habiller(m, AllouerImage(kMinePose, 0), AllouerImage(kMinePose, 1));
        m->TramePrincipale = trame;
        m->camp = a->camp;
      }
      break;
  }
  return 0;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The four items in the hand

short Grenade::afficher_arme(SDL_Rect pos, int frame, int dir) {
  return MainEtLancer(this, grenade, Objet_lance::grenade, pos, frame, dir);
}
short Fumigene::afficher_arme(SDL_Rect pos, int frame, int dir) {
  return MainEtLancer(this, grenade, Objet_lance::fumigene, pos, frame, dir);
}
short Bouclier::afficher_arme(SDL_Rect pos, int frame, int dir) {
  return MainEtLancer(this, grenade, Objet_lance::bouclier, pos, frame, dir);
}
short Mineur::afficher_arme(SDL_Rect pos, int frame, int dir) {
  return MainEtLancer(this, grenade, Objet_lance::mine, pos, frame, dir);
}

// ---------------------------------------------------------------------------------------------
// Flying grenade

Grenades::Grenades() : Mapping(), vecteur{0, 0, 0, 0} {
  Tas = true;
  vie.en_cours = true;
  vie.remise_a_zero();
}

Grenades::~Grenades() {
  // Only a grenade that went off explodes (not one swept away with the level).
  if (vivant) return;
  SDL_Rect c = position;
  if (Explosion* e = Garder(new Explosion(P_char("Explosion/"), c, 90))) {
    e->camp = camp;
    e->position.y = sature16(static_cast<long>(e->position.y) - 100);
  }
}

void Grenades::comportement() { Voler(this, vecteur, 10, 8, 16, 8); }

short Grenades::p_collision(bool) {
  return MurRencontre(this, vecteur, [](Mapping* o) { return o->type_objet == OBJET_OBSTACLE; });
}

void Grenades::bliting() {
  DessinerVol(this);
  if (vie.cycle(1000) == 3) vivant = false;
  Rebondir(this, vecteur, p_collision(false));
}

void Grenades::blit_only() { DessinerVol(this); }

// ---------------------------------------------------------------------------------------------
// Flying smoke grenade

Fumigenes::Fumigenes() : Mapping(), vecteur{0, 0, 0, 0} {
  Tas = true;
  vie.en_cours = true;
  vie.remise_a_zero();
}

Fumigenes::~Fumigenes() {
  if (vivant) return;
  // The cloud stays until the level is cleared, which deletes it.
  Fumi* f = new Fumi(kNuage, position);
  if (!f->enregistre) {
    delete f;
    return;
  }
  f->Tas = true;
}

short Fumigenes::p_collision(bool) {
  return MurRencontre(this, vecteur, [](Mapping* o) { return o->type_objet != OBJET_SOLDAT; });
}

void Fumigenes::bliting() {
  Voler(this, vecteur, 6, 4, 8, 8);
  DessinerVol(this);
  if (vie.cycle(1500) == 3) vivant = false;
  Rebondir(this, vecteur, p_collision(false));
}

void Fumigenes::blit_only() { DessinerVol(this); }

// ---------------------------------------------------------------------------------------------
// Mine

Mine::Mine() : Mapping(), diffusion(0) {
  Tas = true;
  physique = false;
  cycle.en_cours = duree.en_cours = true;
  cycle.remise_a_zero();
  duree.remise_a_zero();
}

Mine::~Mine() {}

void Mine::comportement() {
  if (!vivant) return;
  const long x = position.x, y = position.y;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || o == this || o->type_objet != OBJET_SOLDAT || o->camp == camp) continue;
    const long ox = o->position.x, oy = o->position.y;
    if (x < ox + o->TramePrincipale.w && ox < x + 100 && y < oy + o->TramePrincipale.h && oy < y + 100) {
      vivant = false;
      SDL_Rect c = Point(x + 100, y + 100);
      if (Explosion* e = Garder(new Explosion(P_char("Armes/Mines/"), c, 150))) {
        e->camp = camp;
        e->position.y = sature16(static_cast<long>(e->position.y) - 100);
      }
      return;
    }
  }
}

void Mine::bliting() {
  if (!affichage || !image) return;
  SDL_Surface* s = image[general::dezoom ? 1 : 0];
  if (!Visible(s)) return;
  const SDL_Rect p = PositionVue(position.x, position.y);
  const int w = TramePrincipale.w, h = TramePrincipale.h;
  if (-w < p.x && p.x < LargeurEcran() && -h < p.y && p.y < HauteurEcran()) {
    SDL_Rect src = TramePrincipale;
    BlitEcran(s, &src, p.x, p.y);
  }
}

void Mine::blit_only() { bliting(); }

// ---------------------------------------------------------------------------------------------
// Weapon on the floor

ArmeSol::ArmeSol(Armes* arme, SDL_Rect pos) : Mapping(), Arme(arme) {
  Tas = true;
  SDL_Surface* s = Arme ? Arme->donnerImage(0, general::dezoom) : nullptr;
  Habiller(this, s, s);  // a weapon without picture lies there 0 x 0, unseen but pickable
  position = pos;
  position.y = sature16(static_cast<long>(pos.y) - (s ? s->h : 0) + 118);
  physique = false;
  layer = 5;
  camp = 1;
  cycle.en_cours = true;
  cycle.remise_a_zero();
}

ArmeSol::~ArmeSol() {
  delete Arme;
  Arme = nullptr;
}

void ArmeSol::comportement() {
  direction = 2;
  const long h = TramePrincipale.h;
  if (Mapping::p_collision(false, 0) == 0 && colliser >= 0 && colliser < Mapping::dernier_objet &&
      Mapping::Objets[colliser]) {
    position.y = sature16(static_cast<long>(Mapping::Objets[colliser]->position.y) - h + 8);
  } else {
    const long bas = HauteurEcran() - h - 15;
    long y = static_cast<long>(position.y) + 16;
    if (!general::sous_marin && y > bas) y = bas;
    position.y = sature16(y);
  }
  if (cycle.cycle(15000) == 3) vivant = false;
}

void ArmeSol::bliting() {
  if (!affichage || !image) return;
  const long sx = static_cast<long>(position.x) - general::Scrolling.x;
  const long sy = static_cast<long>(position.y) - general::Scrolling.y;
  const int w = TramePrincipale.w, h = TramePrincipale.h;
  if (!(-w < sx && sx < LargeurEcran() && -h < sy && sy < HauteurEcran())) return;
  SDL_Surface* s = image[general::dezoom ? 1 : 0];
  if (Visible(s)) {
    SDL_Rect src = TramePrincipale;
    BlitEcran(s, &src, sx, sy);
  }
  // The pick-up hint: the weapon's silhouette while the hero stands on it.
  if (Arme && Tramer::Hero && Tramer::Hero->CollisionavecHero(this))
    BlitEcran(Arme->donnerOmbre(), nullptr, sx, sy);
}

void ArmeSol::blit_only() { bliting(); }

void ArmeSol::interragir2(Mapping* objet) {
  if (vivant && objet && objet->type_objet == OBJET_SOLDAT) {
    if (Tramer* t = dynamic_cast<Tramer*>(objet)) t->PrendreArme(Arme);
  }
  vivant = false;
}

// A dying enemy's weapon falls to the floor.
namespace {
void DeposerArme(Armes* copie, SDL_Rect position) {
  ArmeSol* s = new ArmeSol(copie, position);
  if (!s->enregistre) delete s;  // no room in the world: the copy goes with it
}
}  // namespace

void BrancherDepot() { tramer_crochets::deposer_arme = &DeposerArme; }
