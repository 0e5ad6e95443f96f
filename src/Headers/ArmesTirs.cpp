// Firing: horizontal and aimed shots, their muzzle flashes, the shotgun blast, and the bullets'
// flight and hits.
#include <SDL_rotozoom.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Armes.h"
#include "Headers.h"
#include "ImagesRapides.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

long trunc_l(double v) { return static_cast<long>(v); }

// Turned copies (owned) of the facing-d pictures of one row of a shot-picture table: at most
// `max` frames, stopping at the first missing name or picture.
std::vector<SDL_Surface*> ImagesTournees(char* const* rangee, int max, int d, double angle) {
  // The caller owns the surfaces returned. A short or empty result is normal, and the callers take
  // nb_frame from its size.
  std::vector<SDL_Surface*> v;
  for (int k = 0; k < max && k < 6; ++k) {
    if (!rangee[k]) break;
    SDL_Surface*** t = TotalAllouerImage(rangee[k]);
    SDL_Surface* src = t ? t[d ? 1 : 0][0] : nullptr;
    if (t) {
      // Only the lookup arrays are deleted here; the picture read into src is not freed, since it
      // is still to be turned.
      delete[] t[0];
      delete[] t[1];
      delete[] t;
    }
    if (!src) break;
    SDL_Surface* r = TournerImage(src, angle, 1.0);
    if (!r) break;
    v.push_back(r);
  }
  return v;
}

SDL_Surface** CopierTableau(const std::vector<SDL_Surface*>& v) {
  // No frames gives a null array, which goes with nb_frame 0 and is accepted by LibererTableau.
  if (v.empty()) return nullptr;
  SDL_Surface** t = new SDL_Surface*[v.size()];
  for (size_t i = 0; i < v.size(); ++i) t[i] = v[i];
  return t;
}

void LibererTableau(SDL_Surface**& t, short n) {
  // n must be the count the array was built with: fewer would leave surfaces unfreed, more would
  // read past the end. The pointer is taken by reference and nulled, so a second call does
  // nothing.
  if (!t) return;
  for (short i = 0; i < n; ++i)
    if (t[i]) SDL_FreeSurface(t[i]);
  delete[] t;
  t = nullptr;
}

bool Cible(Mapping* o, Mapping* soi, short camp) {
  // What a bullet may hit: another object, of another side, with a picture, physical and shown.
  // vivant is not looked at here; TirV::p_collision adds that test itself.
  return o && o != soi && o->image && o->image[0] && o->physique && o->affichage && o->camp != camp;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared helpers

SDL_Surface* SurfaceTemoin() {
  // A 1 x 1 stand-in picture for effects that have no frame: it keeps them in the frame pass so
  // that they still live and die by their own rule; it is never drawn.
  static SDL_Surface* temoin = SDL_CreateRGBSurface(0, 1, 1, 32, 0xFF, 0xFF00, 0xFF0000, 0);
  return temoin;
}

void ImageDeBase(Mapping* m, SDL_Surface* z0, SDL_Surface* z1) {
  m->image = m->image_propre;
  m->image_propre[0] = z0 ? z0 : SurfaceTemoin();
  m->image_propre[1] = z1 ? z1 : (z0 ? z0 : SurfaceTemoin());
}

// Positions are held in 16 bits, so both limits still count as inside. The flight code asks before
// it moves, since sature16 would silently stop at the edge.
bool HorsMonde(long x, long y) { return x < -32768 || x > 32767 || y < -32768 || y > 32767; }

SDL_Rect PositionVue(long x, long y) {
  // Scales the point and the scrolling, then adds the margin left by a smaller view: half of it on
  // the left, all of it on top. At zoom 0.5 on 960 x 544 with scrolling (800, 200), the point
  // (1000, 600) lands at 500 - 400 + 240 = 340 and 300 - 100 + 272 = 472. At zoom 1 both margins
  // are 0.
  const double z = general::zoom;
  const int W = general::ecran ? general::ecran->w : 960;
  const int H = general::ecran ? general::ecran->h : 544;
  const long sx = trunc_l(trunc_l(x * z) - general::Scrolling.x * z) + trunc_l(W * (1 - z) * 0.5);
  const long sy = trunc_l(trunc_l(y * z) - general::Scrolling.y * z) + trunc_l(H * (1 - z));
  SDL_Rect r = {sature16(sx), sature16(sy), 0, 0};
  return r;
}

void BlitEcran(SDL_Surface* s, SDL_Rect* source, long x, long y) {
  if (!s || !general::ecran) return;
  BlitImage(s, source, general::ecran, SDL_Rect{sature16(x), sature16(y), 0, 0});
}

// ---------------------------------------------------------------------------------------------
// Horizontal bullet

Tir::Tir() : Mapping(), frame_en_cours(0), nb_frame(0), hero(false), force(0), parcours(0) {
  Tas = true;
  layer = 5;
}
Tir::~Tir() {}

short Tir::p_collision(bool) {
  // Answers 0 with the index in colliser for the first target in list order, which need not be the
  // nearest, and 2 when there is none.
  const long x = position.x, y = position.y, w = TramePrincipale.w, h = TramePrincipale.h;
  const long v = vitesse;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!Cible(o, this, camp)) continue;
    const long ox = o->position.x, oy = o->position.y;
    const long ow = o->TramePrincipale.w, oh = o->TramePrincipale.h;
    const long od = o->relever_decalage_y();
    if (!(y < oy + oh && oy + od < y + h)) continue;
    // Looks one step ahead so that a fast bullet does not jump over a thin target. Flying right
    // from x 100 with width 10 and speed 30, it touches an object that starts before 140 and ends
    // after 110; flying left, one that ends after 70 and starts before 100.
    const bool touche = direction == 1 ? (x - v < ox + ow && ox < x) : (ox < x + w + v && x + w < ox + ow);
    if (touche) {
      colliser = i;
      return 0;
    }
  }
  return 2;
}

void Tir::bliting() {
  const long pas = direction == 1 ? -vitesse : vitesse;
  // Capped at the top of a short, so that a long flight cannot wrap to a negative distance and
  // escape the 4000 limit.
  parcours = static_cast<short>(std::min<long>(32767, parcours + vitesse));
  if (HorsMonde(position.x + pas, position.y)) {
    vivant = false;
    return;
  }
  position.x = sature16(position.x + pas);
  if (p_collision(false) == 0) {
    // The hit test looked one step ahead, so this second step brings the bullet up to its target
    // before the damage is dealt.
    position.x = sature16(position.x + pas);
    vivant = false;
    Mapping* o = Mapping::Objets[colliser];
    if (o) o->recevoirdegats(force, this, direction, 0, 0);
  }
  if (parcours > 4000) vivant = false;
  if (vivant && image && image[general::dezoom ? 1 : 0] != SurfaceTemoin() && affichage) {
    SDL_Rect src = TramePrincipale;
    SDL_Rect p = PositionVue(position.x, position.y);
    BlitEcran(image[general::dezoom ? 1 : 0], &src, p.x, p.y);
  }
}

void Tir::blit_only() { bliting(); }

// ---------------------------------------------------------------------------------------------
// Aimed bullet

TirV::TirV()
    : Mapping(),
      limite(true),
      frame_en_cours(0),
      nb_frame(0),
      hero(false),
      Angle(0),
      p_y(0),
      force(0),
      parcours(0),
      y(0),
      frames(nullptr) {
  Tas = true;
  layer = 5;
}

// nb_frame has to match the length of frames at this point, as it tells how many turned copies to
// free.
TirV::~TirV() { LibererTableau(frames, nb_frame); }

bool TirV::gethero() { return hero; }
void TirV::sethero(bool h) { hero = h; }
long TirV::get_vecteur_y() { return std::lround(p_y); }
long TirV::get_vecteur_x() { return vitesse; }
void TirV::set_limite(bool l) { limite = l; }

short TirV::p_collision(short depart, bool) {
  const double x = position.x, w = TramePrincipale.w, h = TramePrincipale.h;
  const double v = static_cast<double>(vitesse);
  for (long i = depart < 0 ? 0 : depart; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!Cible(o, this, camp) || !o->vivant) continue;
    const double ox = o->position.x, oy = o->position.y;
    const double ow = o->TramePrincipale.w, oh = o->TramePrincipale.h;
    const double od = o->relever_decalage_y();
    bool touche;
    if (direction == 1)
      touche = x - v < ox + ow && ox < x + w && y - p_y < oy + oh && oy + od < y + p_y + h;
    else
      touche = x < ox + ow && ox < x + v + w && y + p_y < oy + oh && oy + od < y - p_y + h;
    if (touche) {
      colliser = i;
      return 0;
    }
  }
  return 2;
}

void TirV::comportement() {
  // The hit is tested before the move, from where the bullet stands. The instant shot in TirVise
  // relies on this: it stops in reach of its target and leaves the damage to this call.
  if (p_collision(0, false) == 0) {
    vivant = false;
    Mapping* o = Mapping::Objets[colliser];
    if (o) o->recevoirdegats(force, this, direction, Angle, 0);
  }
  if (vivant) {
    // Both components change sign with the facing, since the angle was measured from the mirrored
    // picture. With vitesse 17 and p_y 10, facing right goes 17 right and 10 up; facing left with
    // p_y -10 goes 17 left and also 10 up.
    const long nx = position.x + (direction == 1 ? -vitesse : vitesse);
    const double ny = direction == 1 ? y + p_y : y - p_y;
    if (HorsMonde(nx, trunc_l(ny))) {
      vivant = false;  // the bullet would leave the world: spent
    } else {
      position.x = sature16(nx);
      y = ny;
      position.y = sature16(trunc_l(y));
    }
  }
  // Clamped at both ends because vitesse is a component of the speed here and may be negative.
  parcours = static_cast<short>(std::max<long>(-32768, std::min<long>(32767, parcours + vitesse)));
}

void TirV::bliting() {
  // Ordinary aimed bullets stop after 480, while a sniping weapon clears limite. With vitesse 17,
  // 28 steps make 476 and the 29th, at 493, ends the flight.
  if (limite && parcours > 480) vivant = false;
  if (nb_frame > 0) {
    ++frame_en_cours;
    if (frame_en_cours >= nb_frame) frame_en_cours = 0;
  }
  blit_only();
}

void TirV::blit_only() {
  // This guard keeps a bullet that just ran out of range from being drawn, and protects the index
  // below when there are no frames.
  if (!vivant || !affichage || nb_frame <= 0 || !frames) return;
  SDL_Rect src = TramePrincipale;
  BlitEcran(frames[frame_en_cours], &src, position.x - general::Scrolling.x,
            trunc_l(y) - general::Scrolling.y);
}

// ---------------------------------------------------------------------------------------------
// Muzzle flashes

Flamme::Flamme() : Mapping(), image{{nullptr, nullptr}, {nullptr, nullptr}} {
  Tas = true;
  layer = 2;
}
Flamme::~Flamme() {}

void Flamme::bliting() {
  // This is the flash's own table by facing and size, distinct from the Mapping picture of the
  // same name that ImageDeBase fills.
  SDL_Surface* s = image[direction == 1 ? 1 : 0][general::dezoom ? 1 : 0];
  if (s && affichage) {
    SDL_Rect src = TramePrincipale;
    SDL_Rect p = PositionVue(position.x, position.y);
    BlitEcran(s, &src, p.x, p.y);
  }
  // Ended after a single pass, even if nothing could be drawn.
  vivant = false;
}

FlammeV::FlammeV() : Mapping(), frame_en_cours(0), nb_frame(0), frames(nullptr) {
  Tas = true;
  layer = 6;
}
FlammeV::~FlammeV() { LibererTableau(frames, nb_frame); }

void FlammeV::blit_only() {
  if (!affichage || frame_en_cours >= nb_frame || !frames) return;
  SDL_Rect p = PositionVue(position.x, position.y);
  BlitEcran(frames[frame_en_cours], nullptr, p.x, p.y);
}

void FlammeV::bliting() {
  blit_only();
  // Drawn first and advanced after, so each frame is shown once: three frames last three calls,
  // and a flash with none ends on its first.
  ++frame_en_cours;
  if (frame_en_cours >= nb_frame) vivant = false;
}

// ---------------------------------------------------------------------------------------------
// The shotgun blast

FlammePompe::FlammePompe() : TirV(), frame_en_cours(0), nb_frame(0) { layer = 6; }
FlammePompe::~FlammePompe() {}

// Left empty on purpose of the override: the bullet behaviour it replaces would move the blast and
// strike a single target.
void FlammePompe::comportement() {}

void FlammePompe::blit_only() {
  if (!affichage || frame_en_cours >= nb_frame || !frames) return;
  SDL_Rect p = PositionVue(position.x, position.y);
  BlitEcran(frames[frame_en_cours], nullptr, p.x, p.y);
}

void FlammePompe::bliting() {
  blit_only();
  ++frame_en_cours;
  if (frame_en_cours >= nb_frame) {
    // The blow falls once, after the last frame: with three frames, on the third call.
    vivant = false;
    Frapper();
  }
}

void FlammePompe::Frapper() {
  // A blast without any frame has no area: it strikes nothing.
  if (nb_frame <= 0) return;
  const long x = position.x, yy = position.y, w = TramePrincipale.w, h = TramePrincipale.h;
  const long n = Mapping::dernier_objet;  // objects made by the hits (blood) are not struck
  // Every object of another side that overlaps the blast takes the full force, not just the first.
  // The second bound covers a list that gets shorter while the hits are dealt.
  for (long i = 0; i < n && i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || o == this || o->camp == camp || !o->vivant || !o->affichage) continue;
    const long ox = o->position.x, oy = o->position.y;
    if (x < ox + o->TramePrincipale.w && ox < x + w && yy < oy + o->TramePrincipale.h && oy < yy + h)
      o->recevoirdegats(force, this, direction, Angle, 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The two shots of a firearm

void Armes::TirHorizontal(SDL_Rect pos) {
  SDL_Rect P = pos;
  // P is the muzzle point shared by the flash and the bullet, lowered by decalage_y when that is
  // positive.
  P.y = sature16(static_cast<long>(P.y) + decalage_y);
  const short d = direction == 1 ? 1 : 0;

  // Flash: one frame, in the shooter's facing.
  SDL_Surface* f0 = AllouerImage("Armes/flamme.png", 0);
  SDL_Surface* f1 = AllouerImage("Armes/flamme.png", 1);
  // The mirrored flash is made on the first shot that finds its name absent from the cache, then
  // reused.
  if (f0 && ReleverSlotImage("Armes/flamme.png2") < 0) StockerMiroir("Armes/flamme.png2", f0);
  if (Flamme* fl = Garder(new Flamme())) {
    fl->image[0][0] = f0;
    fl->image[0][1] = f1;
    fl->image[1][0] = f0 ? AllouerImage("Armes/flamme.png2", 0) : nullptr;
    fl->image[1][1] = f0 ? AllouerImage("Armes/flamme.png2", 1) : nullptr;
    ImageDeBase(fl, f0, f1);
    const int fw = f0 ? f0->w : 0, fh = f0 ? f0->h : 0;
    fl->TramePrincipale = {0, 0, static_cast<Uint16>(fw), static_cast<Uint16>(fh)};
    fl->direction = d;
    fl->position = P;
    if (d == 1) {
      fl->position.x = sature16(static_cast<long>(fl->position.x) - fw);
      // Facing left, the bullet must start beyond the flash, so the shared point moves too. With
      // the muzzle at 500, a flash 30 wide and a bullet 12 wide, the flash is at 470 and the
      // bullet at 458. Facing right, both start at 500.
      P.x = sature16(static_cast<long>(P.x) - fw);
    }
    // Only the flash is centred on the muzzle line; P.y is untouched, so the bullet keeps its
    // height.
    fl->position.y = sature16(static_cast<long>(fl->position.y) - fh / 2);
  }

  // Bullet.
  SDL_Surface* b0 = AllouerImage("Armes/tir.png", 0);
  SDL_Surface* b1 = AllouerImage("Armes/tir.png", 1);
  if (Tir* t = Garder(new Tir())) {
    ImageDeBase(t, b0, b1);
    const int bw = b0 ? b0->w : 0, bh = b0 ? b0->h : 0;
    t->TramePrincipale = {0, 0, static_cast<Uint16>(bw), static_cast<Uint16>(bh)};
    t->force = force;
    t->vitesse = vitesse;
    t->direction = d;
    t->camp = camp;
    t->parcours = 0;
    t->position = P;
    if (d == 1) t->position.x = sature16(static_cast<long>(P.x) - bw);
    t->sethero(hero);
    Jouer_son(tir, t->calculer_volume(Mapping::centre_scrolling));
  } else {
    Jouer_son(tir, 127);
  }
}

void Armes::TirVise(SDL_Rect pos, double angle, bool instantane) {
  const short d = direction == 1 ? 1 : 0;
  // Turns the aim into an angle relative to the facing picture: facing left, 150 degrees becomes
  // -30. The pictures are turned by A and the speed is split with it, so the left-facing flight
  // mirrors the right-facing one.
  const double A = angle - 180.0 * d;
  const double rad = A * kPi / 180.0;
  const int classe = IndexArme(balle_en_cours, 4);

  int volume = 127;
  if (TirV* b = Garder(new TirV())) {
    b->direction = d;
    b->limite = !snipe;
    b->hero = hero;
    b->camp = camp;
    b->force = force;
    b->Angle = A;
    b->vitesse = trunc_l(std::cos(rad) * vitesse);
    b->p_y = vitesse * std::sin(rad);
    b->y = pos.y;
    b->position = pos;
    b->parcours = 0;
    std::vector<SDL_Surface*> v = ImagesTournees(general::Tirs[classe], 5, d, A);
    // The vector only carries the turned copies; they then belong to the bullet's frames array and
    // are freed by its destructor.
    b->frames = CopierTableau(v);
    b->nb_frame = static_cast<short>(v.size());
    b->TramePrincipale = v.empty()
                             ? SDL_Rect{0, 0, 0, 0}
                             : SDL_Rect{0, 0, static_cast<Uint16>(v[0]->w), static_cast<Uint16>(v[0]->h)};
    ImageDeBase(b, v.empty() ? nullptr : v[0], v.empty() ? nullptr : v[0]);

    if (instantane) {
      // The scope shot travels its whole path at once and stops just before what it meets.
      const long pv = b->vitesse;
      const long py = std::lround(b->p_y);
      // A step of 0 skips the loop altogether, which would otherwise never end.
      const long pas = std::labs(pv) + std::labs(py);
      long somme = 0;
      long dx = 0, dy = 0;
      while (pas > 0) {
        dx = d == 1 ? -pv : pv;
        dy = d == 1 ? py : -py;
        if (HorsMonde(b->position.x + dx, trunc_l(b->y) + dy)) {
          dx = dy = 0;  // the world ends here: no step to undo
          break;
        }
        somme += pas;
        b->position.x = sature16(b->position.x + dx);
        b->y += dy;
        b->position.y = sature16(trunc_l(b->y));
        if (b->p_collision(0, false) == 0) {
          dx = dy = 0;  // in reach of what it meets: its next behaviour strikes it
          break;
        }
        // With a level step of 50, the sum passes 9999 at the 200th step (10000); that step is
        // then undone, leaving 9950 travelled.
        if (somme > 9999) break;
      }
      // The step that went past the range is undone.
      b->position.x = sature16(b->position.x - dx);
      b->y -= dy;
      b->position.y = sature16(trunc_l(b->y));
    }
    volume = instantane ? 255 : b->calculer_volume(Mapping::centre_scrolling);
  } else if (instantane) {
    volume = 255;
  }

  if (FlammeV* f = Garder(new FlammeV())) {
    f->direction = d;
    std::vector<SDL_Surface*> v = ImagesTournees(general::Flammes[classe], 5, d, A);
    f->frames = CopierTableau(v);
    f->nb_frame = static_cast<short>(v.size());
    ImageDeBase(f, v.empty() ? nullptr : v[0], v.empty() ? nullptr : v[0]);
    f->position = pos;
    if (!v.empty()) {
      f->TramePrincipale = {0, 0, static_cast<Uint16>(v[0]->w), static_cast<Uint16>(v[0]->h)};
      // Centred on the muzzle in both directions, since a turned picture has no fixed edge to
      // align.
      f->position.x = sature16(static_cast<long>(pos.x) - v[0]->w / 2);
      f->position.y = sature16(static_cast<long>(pos.y) - v[0]->h / 2);
    }
  }
  Jouer_son(tir, volume);
}

// ---------------------------------------------------------------------------------------------
// The shotgun

short FusilaPompe::Tirer(SDL_Rect pos, bool ne_pas_tirer, bool, double angle, bool, bool illimite) {
  // The two unnamed arguments mean that every shot is aimed and none is instant.
  if (TestTir(ne_pas_tirer)) {
    const short d = direction == 1 ? 1 : 0;
    const double A = angle - 180.0 * d;
    int volume = 127;
    if (FlammePompe* p = Garder(new FlammePompe())) {
      p->direction = d;
      p->camp = camp;
      p->force = force;
      p->Angle = A;
      std::vector<SDL_Surface*> v = ImagesTournees(general::Flammes[3], 5, d, A);
      p->frames = CopierTableau(v);
      p->nb_frame = static_cast<short>(v.size());
      // FlammePompe has its own nb_frame, which hides the one the TirV destructor reads. Left at
      // 0, that one would keep the turned frames from being freed.
      p->TirV::nb_frame = p->nb_frame;  // the frames array is released by the bullet part
      ImageDeBase(p, v.empty() ? nullptr : v[0], v.empty() ? nullptr : v[0]);
      p->position = pos;
      if (!v.empty()) {
        const long w0 = v[0]->w, h0 = v[0]->h;
        p->TramePrincipale = {0, 0, static_cast<Uint16>(w0), static_cast<Uint16>(h0)};
        const double a = angle * kPi / 180.0;
        const long x = static_cast<long>(pos.x) - w0 / 2;
        const long y = static_cast<long>(pos.y) - h0 / 2;
        // Pushes the blast ahead along the true aim, angle rather than A, so that the signs of
        // sine and cosine hold on both sides. With a 200 x 160 picture, aiming at 0 puts its left
        // edge at pos.x - 100 + 118, 18 ahead of the muzzle; at 180 its right edge is 18 behind
        // pos.x. Straight up raises it by 80 - 64 = 16 more.
        p->position.y = sature16(trunc_l(y - (h0 / 2 - 64) * std::sin(a)));
        p->position.x = sature16(trunc_l((w0 / 2 + 18) * std::cos(a) + x));
      } else {
        p->TramePrincipale = {0, 0, 0, 0};
      }
      p->y = p->position.y;
      volume = p->calculer_volume(Mapping::centre_scrolling);
    }
    Jouer_son(tir, volume);
    ConsommerBalle(illimite);
  }
  // Called even when no shot was made, so that a running reload moves on and a request to reload
  // is served.
  GererRecharge(ne_pas_tirer);
  return 1;
}
