// The rocket launcher: horizontal and aimed rockets, their smoke trail and the blast where they hit.
#include <SDL_rotozoom.h>

#include <cmath>
#include <cstdlib>

#include "Armes.h"
#include "Headers.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
const char* const kRoquette = "Armes/Roquette.png";
const char* const kExplosionRoquette = "Armes/Explosion-Roquette/";
constexpr int kDegatsExplosion = 90;
constexpr long kPortee = 4000;

long trunc_l(double v) { return static_cast<long>(v); }

// One puff of the trail, where the rocket is now.
void Bouffee(long x, long y) {
  SDL_Rect p = {sature16(x), sature16(y), 0, 0};
  // The new puff is handed to Garder; the rocket keeps no pointer to it.
  Garder(new Fumee(p));
}

// The rocket's blast, centred on (cx, cy), of the rocket's side, then raised by its own frame
// height: the area damage of a rocket.
void Exploser(long cx, long cy, short camp) {
  SDL_Rect c = {sature16(cx), sature16(cy), 0, 0};
  if (Explosion* e = Garder(new Explosion(P_char(kExplosionRoquette), c, kDegatsExplosion))) {
    e->camp = camp;
    // The height is known only once the explosion is built, so the raise comes after construction.
    e->position.y = sature16(static_cast<long>(e->position.y) - e->TramePrincipale.h);
  }
}

// Keeps the distance flown inside a short: 40000 becomes 32767, still above kPortee, so the range
// test cannot be fooled by a wrap to a negative number.
short borne16(long v) { return static_cast<short>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v)); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Firing

short LanceRoquette::Tirer(SDL_Rect pos, bool ne_pas_tirer, bool viser, double angle, bool, bool illimite) {
  // Same sequence as Armes::Tirer, but the rocket is built here. The instant-shot argument is
  // ignored: a rocket has to fly. If Garder gives nothing back, the sound still plays at 127 and
  // the round is still spent.
  if (TestTir(ne_pas_tirer)) {
    const double V = vitesse;
    int volume = 127;
    if (!viser) {
      SDL_Surface* r0 = AllouerImage(kRoquette, 0);
      SDL_Surface* r1 = AllouerImage(kRoquette, 1);
      if (Rocket* r = Garder(new Rocket())) {
        ImageDeBase(r, r0, r1);
        const int w = r0 ? r0->w : 0, h = r0 ? r0->h : 0;
        r->TramePrincipale = {0, 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
        // A starting value above 0 makes the first frame leave a puff at the muzzle.
        r->cycle2 = 2;
        r->force = force;
        r->vitesse = vitesse;
        r->direction = direction == 1 ? 1 : 0;
        r->camp = camp;
        r->parcours = 0;
        r->position = pos;
        r->position.y = sature16(static_cast<long>(pos.y) + decalage_y);
        // Facing left, the picture is shifted by its own width so that its right edge sits at the
        // muzzle: with pos.x 500 and a width of 40 it starts at 460.
        if (r->direction == 1) r->position.x = sature16(static_cast<long>(pos.x) - w);
        volume = r->calculer_volume(Mapping::centre_scrolling);
      }
    } else {
      if (RocketV* r = Garder(new RocketV())) {
        // The picture is turned once per shot; the rocket owns its two turned copies.
        SDL_Surface* src = AllouerImage(kRoquette, 0);
        if (src) {
          r->tournees[0] = TournerImage(src, angle, 1.0);
          r->tournees[1] = TournerImage(src, angle, 0.5);
        }
        ImageDeBase(r, r->tournees[0], r->tournees[1]);
        const long w0 = r->tournees[0] ? r->tournees[0]->w : 0;
        const long h0 = r->tournees[0] ? r->tournees[0]->h : 0;
        r->TramePrincipale = {0, 0, static_cast<Uint16>(w0), static_cast<Uint16>(h0)};
        const double a = angle * kPi / 180.0;
        r->cycle2 = 4;
        r->Angle = angle;
        // The speed is split along the aim. At 30 degrees and speed 20, vitesse is 17 (17.32 cut)
        // and p_y about 10, which comportement subtracts because screen y grows downwards.
        r->vitesse = trunc_l(std::cos(a) * V);
        r->p_y = V * std::sin(a);
        r->y = pos.y;
        r->force = force;
        r->camp = camp;
        r->parcours = 0;
        // The sign of vitesse already tells left from right (about -20 when aimed at 180 degrees),
        // so direction stays 0.
        r->direction = 0;
        // Centred half a picture ahead of the muzzle, along the aim.
        const long py = trunc_l(pos.y - h0 * std::sin(a) * 0.5) - h0 / 2;
        const long px = trunc_l(w0 * std::cos(a) * 0.5 + pos.x) - w0 / 2;
        r->position.x = sature16(px);
        r->position.y = sature16(py);
        volume = r->calculer_volume(Mapping::centre_scrolling);
      }
    }
    Jouer_son(tir, volume);
    ConsommerBalle(illimite);
  }
  GererRecharge(ne_pas_tirer);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Horizontal rocket

Rocket::Rocket() : Tir(), cycle2(0), Angle(0), y(0), p_y(0) { layer = 2; }
Rocket::~Rocket() {}

// Flight, hit test and drawing all happen in this one call, and blit_only comes here too, so
// either call moves the rocket by one step.
void Rocket::bliting() {
  // Smoke trail: one puff per frame of flight, left before moving.
  if (cycle2 > 0) {
    Bouffee(position.x, position.y);
    cycle2 = 0;
  }
  ++cycle2;

  // vitesse stays a magnitude here; direction alone gives the sign.
  const long pas = direction == 1 ? -vitesse : vitesse;
  parcours = borne16(static_cast<long>(parcours) + vitesse);
  // Tested before moving, because sature16 would otherwise pin the rocket to the border: from x
  // 32760 at speed 20 it would reach 32780, past 32767.
  if (HorsMonde(position.x + pas, position.y)) {
    vivant = false;  // the rocket would leave the world: spent
    return;
  }
  position.x = sature16(position.x + pas);
  if (p_collision(false) == 0) {
    // One more step carries the rocket into what it met. Flying right from 300 at speed 20 with a
    // width of 40, it moves to 320, meets the object, goes on to 340, and the blast is centred at
    // x 380.
    position.x = sature16(position.x + pas);
    vivant = false;
    // The hit object takes no direct damage: the blast deals it.
    Exploser(static_cast<long>(position.x) + TramePrincipale.w,
             static_cast<long>(position.y) + TramePrincipale.h, camp);
  }
  // Running out of range ends the rocket without a blast. At speed 20, 200 steps make exactly 4000
  // and the 201st ends it.
  if (parcours > kPortee) vivant = false;
  if (!vivant || !affichage || !image) return;
  SDL_Surface* s = image[general::dezoom ? 1 : 0];
  if (!s || s == SurfaceTemoin()) return;
  const SDL_Rect p = PositionVue(position.x, position.y);
  const int w = TramePrincipale.w, h = TramePrincipale.h;
  // Drawn only if some part of the frame falls on the screen.
  if (-w < p.x && p.x < LargeurEcran() && -h < p.y && p.y < HauteurEcran()) {
    SDL_Rect src = TramePrincipale;
    BlitEcran(s, &src, p.x, p.y);
  }
}

void Rocket::blit_only() { bliting(); }

// ---------------------------------------------------------------------------------------------
// Aimed rocket

RocketV::RocketV()
    : Tir(), Angle(0), y(0), p_y(0), force(0), parcours(0), cycle2(0), tournees{nullptr, nullptr} {
  layer = 2;
}

RocketV::~RocketV() {
  // These point to the same surfaces as tournees, so they are cleared before the surfaces are
  // freed and no dangling pointer is left for the base destructors.
  image_propre[0] = image_propre[1] = nullptr;
  for (SDL_Surface*& s : tournees) {
    if (s) SDL_FreeSurface(s);
    s = nullptr;
  }
}

short RocketV::p_collision(short depart, bool) {
  // Answers 0 at the first object met in list order, with its index in colliser, or 2 when there
  // is none. Objects of the rocket's own side are passed through, as are dead, hidden, pictureless
  // or non-physical ones.
  const double x = position.x, w = TramePrincipale.w, h = TramePrincipale.h;
  const double v = static_cast<double>(vitesse);
  for (long i = depart < 0 ? 0 : depart; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || o == this || !o->vivant || !o->image || !o->image[0] || !o->physique || !o->affichage ||
        o->camp == camp)
      continue;
    const double ox = o->position.x, oy = o->position.y;
    const double ow = o->TramePrincipale.w, oh = o->TramePrincipale.h;
    const double od = o->relever_decalage_y();
    if (x < ox + ow && ox < x + v + w && y + p_y < oy + oh && oy + od < h + y + p_y) {
      colliser = i;
      return 0;
    }
  }
  return 2;
}

void RocketV::comportement() {
  if (cycle2 > 0) {
    Bouffee(position.x, std::lround(y));
    cycle2 = 0;
  }
  ++cycle2;
  const long nx = position.x + vitesse;
  const double ny = y - p_y;
  if (HorsMonde(nx, trunc_l(ny))) {
    vivant = false;  // the rocket would leave the world: spent
  } else {
    position.x = sature16(nx);
    // The height is kept as a double so that fractions add up: with p_y 2.5, 100 goes to 97.5 and
    // then 95, while position.y gets the truncated 97 and 95 used by the hit test.
    y = ny;
    position.y = sature16(trunc_l(y));
  }
  // The distance flown counts whichever way the rocket goes, so a rocket flying left also ends
  // after 4000 pixels.
  parcours = borne16(static_cast<long>(parcours) + std::labs(vitesse));
}

void RocketV::bliting() {
  // Checked first, so a rocket out of range is neither drawn nor able to hit.
  if (parcours > kPortee) {
    vivant = false;
    return;
  }
  if (affichage && image) {
    SDL_Surface* s = image[general::dezoom ? 1 : 0];
    if (s && s != SurfaceTemoin())
      BlitEcran(s, nullptr, position.x - general::Scrolling.x, std::lround(y) - general::Scrolling.y);
  }
  if (!vivant) return;
  if (p_collision(static_cast<short>(0), false) == 0) {
    vivant = false;
    Mapping* o = Mapping::Objets[colliser];
    // Unlike the horizontal rocket, this one deals its own force to the object before the blast.
    if (o) o->recevoirdegats(force, this, 0, Angle, 0);
    // Read again because the hit object was handed the rocket: the blast follows only if it is
    // still dead after that call.
    if (!vivant) {
      // Moves the blast one vertical step along the flight: p_y 10 gives k -10, so 10 pixels
      // higher.
      const long k = trunc_l(-p_y);
      Exploser(static_cast<long>(position.x) + TramePrincipale.w,
               static_cast<long>(trunc_l(y)) + TramePrincipale.h + k, camp);
    }
  }
}

void RocketV::blit_only() { bliting(); }
