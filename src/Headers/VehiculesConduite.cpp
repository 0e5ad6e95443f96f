// The vehicle's frame step: falling and settling, respawn, probes, player and AI driving, firing.
#include <cmath>
#include <cstdlib>

#include "Armes.h"
#include "Headers.h"
#include "Tramer.h"
#include "platform/Video.h"
#include "Vehicules.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

long centre_x(const Mapping* m) { return m->position.x + m->TramePrincipale.w / 2; }
long centre_y(const Mapping* m) { return m->position.y + m->TramePrincipale.h / 2; }

// Moves v toward t by at most `pas`, only while more than `pas` away.
void approcher(Sint16& v, long t, long pas) {
  // The leftover distance is kept on purpose of the test: from 100 toward 125 by 20, v reaches 120
  // and stays there instead of swinging around the target.
  if (v + pas < t)
    deplacer_sature(v, pas);
  else if (v - pas > t)
    deplacer_sature(v, -pas);
}

}  // namespace

// --------------------------------------------------------------------------- frame step

void Vehicule::tomber() {
  // Down must be set first, because p_collision2 picks the side it probes from direction2.
  direction2 = 2;
  const short r = p_collision2(0, 0);
  const long h = TramePrincipale.h;
  if (r != 0) {
    // Falls 16 pixels a frame, then rests on a fixed line. With a screen height of 600 and a frame
    // of 100, y gains 16 while below 477, then is set to 485. When sous_marin is set, this floor
    // does not apply.
    if (general::sous_marin || position.y < HauteurEcran() - h - 23)
      deplacer_sature(position.y, 16);
    else
      position.y = sature16(HauteurEcran() - h - 15);
  } else if (colliser >= 0 && colliser < Mapping::dernier_objet && Mapping::Objets[colliser]) {
    // Rests with the bottom 8 pixels inside the obstacle, so the next downward probe still finds
    // it.
    position.y = sature16(static_cast<long>(Mapping::Objets[colliser]->position.y) - h + 8);
  }
}

void Vehicule::comportement() {
  // The flags are rebuilt every frame: the driving methods raise them, then mouvement and Tirs
  // read them. Without this reset, a released key would keep its effect.
  deplacement_x = deplacement_y = false;
  tirer[0] = tirer[1] = false;
  // Only a living, solid vehicle with a camp and someone aboard is driven; the others can only
  // fall or wait for their respawn.
  if (vivant && camp != 2 && physique && nb_passager > 0) {
    if (controlj())
      controlejoueur();
    else
      controleia();
    // Runs even if the player has just left, with the movement flags already set in this frame.
    mouvement();
    Tirs();
  } else {
    if (!tourelle) tomber();
    // A wreck returns 20000 after its destruction, once empty, and never on an infiltration map.
    if (!vivant && nb_passager == 0 && reapparaitre && !general::infiltration && Mort.cycle(20000) == 3)
      reapparition();
  }
  En_mouvement = deplacement_x || deplacement_y;
}

void VehiculeTerrestre::comportement() { Vehicule::comportement(); }

// Does more than answer: it also brings the passengers to the vehicle's position, which keeps them
// with it frame after frame. Empty seats are skipped first, so a null player never matches.
bool Vehicule::controlj() {
  Mapping* j = objet_joueur();
  bool joueur = false;
  for (int i = 0; i < nb_passager && i < PLACES; ++i) {
    if (!passagers[i]) continue;
    passagers[i]->position = position;
    if (passagers[i] == j) joueur = true;
  }
  return joueur;
}

// --------------------------------------------------------------------------- movement

void Vehicule::mouvement() {
  // direction 1 is left and 0 is right; direction2 3 is up and 2 is down. The saturated addition
  // keeps the 16-bit coordinates from wrapping.
  if (deplacement_x) deplacer_sature(position.x, direction == 1 ? -vitesse : vitesse);
  if (deplacement_y) deplacer_sature(position.y, direction2 == 3 ? -vitesse : vitesse);
}

// A ground vehicle never applies deplacement_y: its height comes from tomber alone, which also
// resets direction2 to down.
void VehiculeTerrestre::mouvement() {
  if (tourelle) return;
  tomber();
  if (deplacement_x) deplacer_sature(position.x, direction == 1 ? -vitesse : vitesse);
}

short Vehicule::p_collision(bool even, long premier) {
  // 2 means free and 0 means blocked. Without a horizontal move there is nothing to probe, so
  // deplacement_x must be set before the call.
  if (!deplacement_x) return 2;
  return Mapping::p_collision(even, premier);
}

// Vertical probe: returns 0 and stores the obstacle's index in colliser, or returns 2. `even` adds
// soldiers and vehicles to the obstacles, and `premier` is the index where the search starts.
// Objects of the same camp, destructibles and neutral vehicles do not block.
short Vehicule::p_collision2(bool even, long premier) {
  if (!deplacement_y) return 2;
  const long x = position.x, y = position.y;
  const long tx = TramePrincipale.x, w = TramePrincipale.w, h = TramePrincipale.h;
  if (premier < 0) premier = 0;
  for (long i = premier; i < Mapping::dernier_objet; ++i) {
    Mapping* O = Mapping::Objets[i];
    if (!O || O == this || !O->image || !O->image[0] || !O->physique || O->camp == camp) continue;
    if (O->type_objet == OBJET_DESTRUCTIBLE) continue;
    if (O->type_objet == OBJET_VEHICULE && O->camp == 2) continue;
    if ((O->type_objet == OBJET_SOLDAT || O->type_objet == OBJET_VEHICULE) && !even) continue;
    const long OW = static_cast<long>(O->TramePrincipale.w) - O->TramePrincipale.x;
    // The vehicle's own frame is narrowed by tx on both sides: at x 0 with a width of 200 and tx
    // 10, it spans 10 to 190.
    if (!(x + tx < O->position.x + OW && O->position.x < x + w - tx)) continue;
    const long oy = O->position.y, oh = O->TramePrincipale.h;
    bool bloque;
    // Down looks 8 pixels ahead, up looks a whole step ahead. At y 300, height 100 and speed 40,
    // the upward probe covers 260 to 360.
    if (direction2 == 2)
      bloque = y + 8 < oy + oh && oy < y + 8 + h;
    else
      bloque = y - vitesse < oy + oh && oy < y - vitesse + h;
    if (bloque) {
      colliser = i;
      return 0;
    }
  }
  return 2;
}

// --------------------------------------------------------------------------- player driving

void Vehicule::controlejoueur() {
  const bool d = Touches[controles::C_DROITE], g = Touches[controles::C_GAUCHE];
  // Opposite keys held together cancel out, and the heading stays as it was.
  if (d != g) {
    deplacement_x = true;
    direction = d ? 0 : 1;
  }
  // Here C_BAS gives direction2 3, which lowers y, and C_HAUT gives 2, which raises it.
  const bool haut = Touches[controles::C_BAS], bas = Touches[controles::C_HAUT];
  if (haut != bas) {
    deplacement_y = true;
    direction2 = haut ? 3 : 2;
  }
  // Returning before the mouse is read means no shot is fired in the frame where the player
  // leaves.
  if (Touches[controles::C_INTERRAGIR] && evenementie.cycle(500) == 3) {
    sortir_joueur();
    evenementie.remise_a_zero();
    return;
  }
  if (Souris[1]) tirer[0] = true;
  if (Souris[3]) tirer[1] = true;
}

void VehiculeTerrestre::controlejoueur() {
  if (tourelle) return;
  const bool d = Touches[controles::C_DROITE], g = Touches[controles::C_GAUCHE];
  if (d != g) {
    deplacement_x = true;
    direction = d ? 0 : 1;
    // The probe needs deplacement_x, set just above. This step adds to the one in mouvement: a
    // rider at speed 50 advances 100 pixels in a clear frame.
    if (p_collision(0, 0) != 0) deplacer_sature(position.x, direction == 1 ? -vitesse : vitesse);
  }
  if (Touches[controles::C_INTERRAGIR] && evenementie.cycle(500) == 3) {
    for (int i = 0; i < nb_passager && i < PLACES; ++i) {
      Mapping* p = passagers[i];
      // The player is recognised here by his index in the world table. The loop stops after the
      // removal because the seats have shifted.
      if (!p || static_cast<long>(p->element_actuel) != general::hero) continue;
      RetirerPassager(i);
      Mapping::centre_scrolling = p;
      ES.remise_a_zero();
      break;
    }
    evenementie.remise_a_zero();
    return;
  }
  if (Souris[1]) tirer[0] = true;
  if (Souris[3]) tirer[1] = true;
}

// --------------------------------------------------------------------------- AI driving

void Vehicule::controleia() {
  const int L = LargeurEcran();
  // The target: the nearest enemy soldier (on an infiltration map, before the alert, only one
  // ahead, within 250 pixels of height and a quarter of a screen).
  Mapping* t = nullptr;
  // statut is 0 only on infiltration maps and until the first hit, which sets it to 3.
  if (!general::infiltration || statut != 0) {
    long meilleur = 0;
    for (long i = 0; i < Mapping::dernier_objet; ++i) {
      Mapping* O = Mapping::Objets[i];
      if (!O || O->type_objet != OBJET_SOLDAT || O->camp == camp || !O->vivant || O->get_vie_restante() <= 0)
        continue;
      const long d = calcul_distance(O);
      // On equal distances the later object wins.
      if (!t || d <= meilleur) {
        t = O;
        meilleur = d;
      }
    }
  } else {
    long meilleur = 0;
    for (long i = 0; i < Mapping::dernier_objet; ++i) {
      Mapping* O = Mapping::Objets[i];
      if (!O || O->type_objet != OBJET_SOLDAT || O->camp == camp || !O->vivant || O->get_vie_restante() <= 0)
        continue;
      if (std::labs(centre_y(O) - centre_y(this)) > 249) continue;
      const long dx = centre_x(O) - centre_x(this);
      // A target exactly level with the centre counts as ahead for both headings.
      if (direction == 1 ? dx > 0 : dx < 0) continue;
      if (!t || std::labs(dx) <= meilleur) {
        t = O;
        meilleur = std::labs(dx);
      }
    }
    if (t && calcul_distance(t) > L / 4) t = nullptr;
  }
  // A fixed vehicle changes sides at each 4000 delay, which also changes the side it watches
  // before the alert.
  if (tourelle && Ronde.cycle(4000) == 3) {
    direction = direction == 1 ? 0 : 1;
    Ronde.remise_a_zero();
  }

  Mapping* obj = Objectif;
  if (!t && !obj) {
    // Back toward the starting place. A vehicle given an objective skips this step: turned
    // home past 1,600 px from its start, it would never get farther than that from it, so an
    // objective beyond would never be reached (it would swing between both headings).
    if (calcul_distance(pos_depart) > 1600 || p_collision(1, 0) == 0) retourner_sens(pos_depart);
    deplacement_x = true;
  }
  // The aim closes on a target within 999 pixels, 20 pixels a frame.
  if (t && calcul_distance(t) <= 999) {
    // For an AI vehicle, cible is in world coordinates; for the player it is on screen. Tirs and
    // dessiner both rely on this difference.
    approcher(cible.x, centre_x(t), 20);
    approcher(cible.y, centre_y(t), 20);
  }
  if (t && !obj) {
    // Toward the target, keeping the convoy spacing.
    if (std::labs(calcul_distance_x(t)) > L / 2) {
      retourner_sens(t);
      bool attendre = false;
      long plus_proche = -1;
      // Looks for the nearest living vehicle of the same camp and heading that is in front of this
      // one; -1 means none.
      for (long v = 0; v < nb_vehicule; ++v) {
        Vehicule* V = Vehicules[v];
        // A wreck holds no one back: on infiltration maps it never comes back.
        if (!V || V == this || !V->vivant || V->camp != camp || V->direction != direction) continue;
        const long dx = centre_x(V) - centre_x(this);
        if (direction == 1 ? dx >= 0 : dx <= 0) continue;
        const long d = std::labs(dx);
        if (plus_proche < 0 || d < plus_proche) plus_proche = d;
      }
      // With a friend 180 pixels ahead the vehicle waits; at 201 it moves on.
      if (plus_proche >= 0 && plus_proche <= 200) attendre = true;
      if (!attendre) deplacement_x = true;
    }
    const long dy = calcul_distance_y(t);
    // Within 400 pixels of height it does not climb or descend, which avoids constant small
    // corrections.
    if (std::labs(dy) > 400) {
      deplacement_y = true;
      direction2 = dy > 0 ? 2 : 3;
    }
  } else if (obj) {
    // The objective given by orders.
    if (obj->type_objet == OBJET_SOLDAT) {
      // Stops 200 pixels short of a soldier, while an objective of another type keeps the vehicle
      // moving.
      if (std::labs(calcul_distance_x(obj)) > 200) {
        retourner_sens(obj);
        deplacement_x = true;
      }
    } else {
      if (calcul_distance(obj) > 1600 || p_collision(1, 0) == 0) retourner_sens(obj->position);
      deplacement_x = true;
      const long dy = calcul_distance_y(obj);
      if (std::labs(dy) > 200) {
        deplacement_y = true;
        direction2 = dy > 0 ? 2 : 3;
      }
    }
  }
  // Fire at a target within a screen's width.
  if (t && calcul_distance(t) < L) tirer[0] = true;
}

// --------------------------------------------------------------------------- firing

void Vehicule::Tirs() {
  // Asked again because the player may have left during controlejoueur, and the answer decides how
  // cible is read.
  const bool joueur = controlj();
  for (int k = 0; k < 2; ++k) {
    Armes* a = ArmesVehic[k];
    if (!tirer[k] || !a) continue;
    a->set_camp(camp);
    a->set_direction(direction);
    SDL_Rect bouche = position;
    // The mount is mirrored with the body: 170 on a frame of width 300 becomes 130 when facing
    // left.
    const long px = direction == 1 ? TramePrincipale.w - placements[k].x : placements[k].x;
    deplacer_sature(bouche.x, px);
    deplacer_sature(bouche.y, placements[k].y);
    switch (UtilisationArmes[k]) {
      case 0: {
        long vx = cible.x, vy = cible.y;
        // Scrolling turns the player's screen point into a world point, like bouche.
        if (joueur) {
          vx += general::Scrolling.x;
          vy += general::Scrolling.y;
        }
        const long dx = vx - bouche.x, dy = bouche.y - vy;
        double angle = 0;
        // dy is positive upward. atan covers only the right half, so 180 is added for a target on
        // the left: dx -100 and dy 100 give -45, then 135, up and to the left.
        if (dx != 0 || dy != 0) angle = std::atan(static_cast<double>(dy) / dx) * 180.0 / kPi;
        if (dx == 0 && dy != 0) angle = dy > 0 ? 90 : -90;
        if (vx < bouche.x) angle += 180;
        const double r = angle * kPi / 180.0;
        // Moves the shot's origin from the mount to the end of the turret; without a turret
        // picture it stays on the mount.
        const long portee = Tourelle ? Tourelle->w : 0;
        deplacer_sature(bouche.x, std::lround(std::cos(r) * portee));
        deplacer_sature(bouche.y, -std::lround(std::sin(r) * portee));
        const bool part = a->TestTir(false);
        a->Tirer(bouche, false, true, angle, false, true);
        if (part) {
          // The aim is kicked diagonally, with the same amount on both axes: a force of 10 gives 7
          // or -7. For the player, the mouse is moved too so that it matches the new aim.
          const long recul = std::lround(a->get_force() * 0.7) * (std::rand() % 2 ? 1 : -1);
          deplacer_sature(cible.x, recul);
          deplacer_sature(cible.y, recul);
          if (joueur && general::ecran) platform::warpMouse(cible.x, cible.y);
        }
        break;
      }
      case 1:
        a->Tirer(bouche, false, true, direction == 1 ? 180.0 : 0.0, false, false);
        break;
      case 2:
        // With angles counted upward from the right, 270 is straight down.
        a->Tirer(bouche, false, true, 270.0, false, false);
        break;
      default:
        break;
    }
  }
}
