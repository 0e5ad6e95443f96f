// Collision and proximity: the movement probe, the overlap tests, facing, distances, the volume of
// a sound by distance, and the plain solid block of the level.
#include <cmath>

#include "Headers.h"
#include "Mapping.h"
#include "OuvrirImage.h"

namespace {

// Box of an object: position .. position + frame size.
struct Boite {
  // Held in long, so that a position plus a 16-bit size, such as 30000 + 40000, does not wrap.
  long x, y, w, h;
};

Boite boite(const Mapping* o) {
  return {o->position.x, o->position.y, o->TramePrincipale.w, o->TramePrincipale.h};
}

bool chevauche(const Boite& a, const Boite& b) {
  // The comparisons are strict: a box from 0 to 50 and one starting at 50 only touch and do not
  // overlap.
  return a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
}

long centre_x(const Mapping* o) { return o->position.x + o->TramePrincipale.w / 2; }
long centre_y(const Mapping* o) { return o->position.y + o->TramePrincipale.h / 2; }

// Overlap with an object of that kind on another side (alive too when vivant_requis).
bool chevauche_genre(const Mapping* moi, short genre, bool vivant_requis) {
  const Boite b = boite(moi);
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    const Mapping* o = Mapping::Objets[i];
    if (!o || o == moi || o->type_objet != genre || o->camp == moi->camp) continue;
    if (vivant_requis && !o->vivant) continue;
    if (chevauche(b, boite(o))) return true;
  }
  return false;
}

}  // namespace

// On 0, colliser holds the slot of the blocking object; on 2 it keeps its old value. ignorer is
// the first slot examined, not a single slot to skip, so passing colliser + 1 resumes the search
// after the last blocker.
short Mapping::p_collision(bool even, long ignorer) {
  const long x = position.x, y = position.y;
  const long tx = TramePrincipale.x;
  const long w = TramePrincipale.w, h = TramePrincipale.h;
  const long d = relever_decalage_y();
  const long v = vitesse;
  if (ignorer < 0) ignorer = 0;
  for (long i = ignorer; i < Mapping::dernier_objet; ++i) {
    Mapping* O = Mapping::Objets[i];
    // Cheap flags first.
    if (!O || O == this || !O->image || !O->image[0] || !O->physique || O->camp == camp) continue;
    if (O->type_objet == OBJET_DESTRUCTIBLE) continue;
    if (O->type_objet == OBJET_VEHICULE && O->camp == 2) continue;
    // Soldiers and vehicles block only when the caller passes even as true.
    if ((O->type_objet == OBJET_SOLDAT || O->type_objet == OBJET_VEHICULE) && !even) continue;

    const long oy = O->position.y;
    const long otx = O->TramePrincipale.x;
    // TramePrincipale.x acts as an empty margin on the side that direction selects. At position
    // 100 with width 60 and margin 10, the solid part runs from 100 to 150 as drawn and from 110
    // to 160 mirrored.
    const long L = O->position.x + (O->direction == 1 ? otx : 0);
    const long W = static_cast<long>(O->TramePrincipale.w) - otx;
    const long OH = O->TramePrincipale.h;
    bool bloque = false;

    if (direction == 0 || direction == 1) {
      const long T = oy + O->relever_decalage_y();
      const long B = oy + OH;
      // The lowest 16 pixels of the mover are ignored: with its bottom at 200, a top at 184 lets
      // it pass and a top at 183 can block it.
      if (y + d < B && y + h - 16 > T) {
        if (direction == 0) {
          const long R = x + w - tx;
          // With R at 150 and a speed of 5, an object starting at 154 blocks and one at 155 does
          // not. The second test lets the mover leave an object whose far edge it has reached.
          bloque = R + v > L && R < L + W;
        } else {
          const long Ls = x + tx;
          bloque = Ls - v < L + W && Ls > L;
        }
      }
    } else if (direction == 2 || direction == 3) {
      if (x + tx < L + W && x + w - tx > L) {
        // Downwards the reach is a fixed 8 pixels, without vitesse: a bottom at 200 is stopped by
        // a top at 207, not at 208. Upwards the head looks 16 pixels ahead, and vitesse counts
        // only in the bottom edge test.
        if (direction == 2)
          bloque = y + 8 < oy + OH && y + h + 8 > oy;
        else
          bloque = y - 16 < oy + OH && y - v + h > oy;
      }
    }
    // The first match in table order wins, which need not be the nearest object.
    if (bloque) {
      colliser = i;
      return 0;
    }
  }
  return 2;
}

bool Mapping::collifumee() { return chevauche_genre(this, OBJET_FUMEE, true); }
bool Mapping::CollisionPerso() { return chevauche_genre(this, OBJET_SOLDAT, false); }
bool Mapping::CollisionTir() { return chevauche_genre(this, OBJET_TIR, false); }

void Mapping::retourner_sens(Mapping* t) {
  if (!t) return;
  direction = centre_x(t) < centre_x(this) ? 1 : 0;
}

// This compares left edges, not centres, and equality gives 1, whereas equal centres give 0 in the
// overload above.
void Mapping::retourner_sens(SDL_Rect r) { direction = r.x <= position.x ? 1 : 0; }

int Mapping::calcul_distance_x(Mapping* t) { return t ? static_cast<int>(centre_x(t) - centre_x(this)) : 0; }
int Mapping::calcul_distance_y(Mapping* t) { return t ? static_cast<int>(centre_y(t) - centre_y(this)) : 0; }
// The rectangle counts as a point: its width and height are ignored, while our side is measured
// from the centre.
int Mapping::calcul_distance_x(SDL_Rect r) { return static_cast<int>(r.x - centre_x(this)); }
int Mapping::calcul_distance_y(SDL_Rect r) { return static_cast<int>(r.y - centre_y(this)); }

namespace {
// Squares in double: any two 16-bit positions are at most ~93,000 px apart, far from overflow.
int distance(long dx, long dy) {
  const double fx = static_cast<double>(dx), fy = static_cast<double>(dy);
  return static_cast<int>(std::sqrt(fx * fx + fy * fy));
}
}  // namespace

int Mapping::calcul_distance(Mapping* t) {
  if (!t) return 0;
  return distance(calcul_distance_x(t), calcul_distance_y(t));
}
int Mapping::calcul_distance(SDL_Rect r) { return distance(calcul_distance_x(r), calcul_distance_y(r)); }

int Mapping::calculer_volume(Mapping* t) {
  if (!t) return 127;
  const long long D = calcul_distance(t);
  if (D == 0) return 127;
  // Integer steps: at 900 px v is 63 and the volume 96; at 1800 px v is 127 and the volume 64.
  const long long v = D * 255 / 3600;
  if (v >= 255) return 0;
  return static_cast<int>((255 - v) * 0.5);
}

// ---------------------------------------------------------------------------------------------
// Obstacle

Obstacle::Obstacle(const char* IMG, SDL_Rect Position) : Mapping() {
  TramePrincipale = {0, 0, 0, 0};
  // image already points at image_propre, set by Mapping(), so these two lines replace the default
  // pictures in the object's own array.
  image[0] = AllouerImage(IMG, 0);
  image[1] = AllouerImage(IMG, 1);
  // A missing picture measures 0 x 0 (raised to 20); it is never drawn and never blocks.
  int w = image[0] ? image[0]->w : 0;
  int h = image[0] ? image[0]->h : 0;
  if (w <= 20) w = 20;
  if (h <= 20) h = 20;
  TramePrincipale.w = static_cast<Uint16>(w);
  TramePrincipale.h = static_cast<Uint16>(h);
  type_objet = OBJET_OBSTACLE;
  position = Position;
  physique = true;
  layer = 2;
  affichage = true;
}

Obstacle::Obstacle(char* IMG, SDL_Rect Position) : Obstacle(static_cast<const char*>(IMG), Position) {}

int Obstacle::relever_decalage_y() { return 0; }

void Obstacle::blit_only() { bliting(); }
