// Drawing a vehicle: body, wheels or rotor, turrets turned toward the aim point, life bar.
#include <SDL_rotozoom.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>

#include "Armes.h"
#include "Headers.h"
#include "ImagesRapides.h"
#include "OuvrirImage.h"
#include "Rotations.h"
#include "Tramer.h"
#include "Vehicules.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Accepts a null surface, so callers can pass the result of de or a missing sight without testing
// it.
void blit(SDL_Surface* s, long x, long y) {
  if (!s || !general::ecran) return;
  BlitImage(s, general::ecran, SDL_Rect{sature16(x), sature16(y), 0, 0});
}

// Turned turrets, kept between frames (8 MB at most).
CacheRotations& tourelles() {
  // Created at the first use and never deleted, so no destructor frees surfaces while the program
  // exits.
  static auto* c = new CacheRotations(8u << 20);
  return *c;
}

// The turret turned by `angle`; `a_liberer` tells the caller to free it after use. Each turn is
// drawn before the next is asked for, so the store may be emptied right before a turn.
SDL_Surface* tourelle_tournee(SDL_Surface* s, double angle, bool& a_liberer) {
  tourelles().vider_si_plein();
  return tourelles().tourner(s, angle, a_liberer);
}

// Row 1 holds the pictures facing left. Only a dezoom of exactly 1 selects the reduced picture.
SDL_Surface* de(SDL_Surface*** t, int dir) {
  if (!t) return nullptr;
  const int z = general::dezoom == 1 ? 1 : 0;
  return t[dir == 1 ? 1 : 0][z];
}

}  // namespace

namespace rotations_vehicules {
void vider() { tourelles().vider(); }
}  // namespace rotations_vehicules

// Both draw the same picture, but only bliting advances the wheel animation, so blit_only can
// redraw a frame without changing its state.
void Vehicule::bliting() { dessiner(true); }
void Vehicule::blit_only() { dessiner(false); }

void Vehicule::dessiner(bool animer) {
  if (!general::ecran) return;
  const long x = position.x - general::Scrolling.x;
  const long y = position.y - general::Scrolling.y;
  const long w = TramePrincipale.w, h = TramePrincipale.h;
  const long W = general::ecran->w, H = general::ecran->h;
  // Skips a vehicle entirely outside the screen, before any picture is chosen or turned.
  if (x + w <= 0 || y + h <= 0 || x >= W || y >= H) return;
  if (!affichage) return;

  // Body.
  blit(de(vie < 1 ? die : Image, direction), x, y);

  // Wheels or rotor.
  if (Rouage[0] || Rouage[1] || Rouage[2]) {
    if (animer && cycle.cycle(200) == 3) {
      diffusion = !diffusion;
      cycle.remise_a_zero();
    }
    // A manned rotor turns even when hovering, while wheels need a movement; an empty vehicle
    // shows the picture at rest.
    const bool bouge = (deplacement_x || deplacement_y || helice) && nb_passager > 0;
    blit(de(bouge ? Rouage[diffusion ? 1 : 0] : Rouage[2], direction), x, y);
  }

  // Turrets.
  const bool joueur = index_passager(objet_joueur()) >= 0;
  if (Tourelle && vivant) {
    for (int k = 0; k < 2; ++k) {
      // Only a weapon in mode 0 follows the aim point, so the others have no turret.
      if (UtilisationArmes[k] != 0) continue;
      const long mx = x + (direction == 1 ? w - placements[k].x : placements[k].x);
      const long my = y + placements[k].y;
      SDL_Surface* viseur = ArmesVehic[k] ? ArmesVehic[k]->donnerViseur() : nullptr;
      // The reverse of Tirs: here the AI's world point is brought to the screen, and the player's
      // point is already there.
      long ax = joueur ? cible.x : cible.x - general::Scrolling.x;
      long ay = joueur ? cible.y : cible.y - general::Scrolling.y;
      if (viseur) {
        // Centres the sight on the aim point: ax and ay become its top left corner.
        ax -= viseur->w / 2;
        ay -= viseur->h / 2;
      }
      const long dx = ax - mx, dy = my - ay;
      double a = 0;
      if (dx != 0)
        a = std::atan(static_cast<double>(dy) / dx) * 180.0 / kPi;
      else if (dy != 0)
        a = dy > 0 ? 90 : -90;
      // Same angle rule as in Tirs, so that the turret and the shot agree.
      if (ax < mx) a += 180;
      if (joueur) blit(viseur, ax, ay);
      // The sight is already drawn at this point; only the turret is skipped when its mount is off
      // screen.
      if (mx < 0 || my < 0 || mx >= W || my >= H) continue;
      bool a_liberer = false;
      SDL_Surface* r = tourelle_tournee(Tourelle, a, a_liberer);
      if (!r) continue;
      const double rad = a * kPi / 180.0;
      // Turns the vector from the pivot to the picture's centre, so that the pivot stays on the
      // mount. For a 100 by 80 picture with pivot (35, 39), the centre lies at (15, 1) from the
      // mount at 0 degrees and at (1, -15) at 90.
      const double tw2 = Tourelle->w / 2.0, th2 = Tourelle->h / 2.0;
      const double ox = decalage_tourelle.x, oy = decalage_tourelle.y;
      const double xs = std::cos(rad) * (tw2 - ox) - std::sin(rad) * (oy - th2);
      const double ys = -(std::cos(rad) * (oy - th2) + std::sin(rad) * (tw2 - ox));
      // A turned picture changes size with the angle, so it is placed by its centre, using its own
      // width and height.
      blit(r, mx + std::lround(xs) - r->w / 2, my + std::lround(ys) - r->h / 2);
      // A surface kept by the store must not be freed here.
      if (a_liberer) SDL_FreeSurface(r);
    }
  }

  // Life bar and state icon.
  if (camp == 0 || camp == 1) {
    SDL_Surface* barre = AllouerImage("HUD/barre.png", 0);
    SDL_Surface* unite = AllouerImage(camp == 0 ? "HUD/VieAlliee.png" : "HUD/VieEnnemie.png", 0);
    long haut = y - 10;
    if (barre) {
      haut -= barre->h;
      const long bx = x + w / 2 - barre->w / 2;
      blit(barre, bx, haut);
      if (unite && unite->w > 0 && vie_max > 0) {
        // Units needed to fill the bar without its 3-pixel margins, rounded up: (106 - 6 + 9) / 10
        // gives 10.
        const long s = (barre->w - 6 + unite->w - 1) / unite->w;
        // Rounded up too, so the last point of life still shows: with 10 units, 120 of 250 gives
        // 5.
        long n = vie > 0 ? (s * vie + vie_max - 1) / vie_max : 0;
        if (vie > 0 && n < 1) n = 1;
        if (n > s) n = s;
        for (long i = 0; i < n; ++i) blit(unite, bx + 3 + i * unite->w, haut + (barre->h - unite->h) / 2);
      }
    }
    // 5 is the icon of a destroyed vehicle, and an unexpected statut falls back to 4.
    const int etat = !vivant ? 5 : (statut >= 0 && statut <= 4 ? statut : 4);
    SDL_Surface* icone = AllouerImage(IconesEtat[camp][etat], 0);
    if (icone) blit(icone, x + w / 2 - icone->w / 2, haut - icone->h);
  }
}
