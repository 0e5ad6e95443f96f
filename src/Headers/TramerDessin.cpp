// Soldier drawing: the paper doll (far arm, body, clothing layers, weapon, near arm) turned toward
// the aim point about the shoulder, the animation and its special endings, melee hits, the life
// bar with the alert icon, and the respawn trigger of the dead.
#include <SDL_rotozoom.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "Armes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "ImagesRapides.h"
#include "OuvrirImage.h"
#include "Rotations.h"
#include "Tramer.h"

// The row is 0 for camp 0 and 1 for the rest. Columns 0 to 4 are indexed by statut and column 5 by
// ACTION_MOURIR; bliting clamps any other statut to 4 before reading.
const char* const IconesEtat[2][6] = {
    {"HUD/Allies/normal.png", "HUD/Allies/alerte.png", "HUD/Allies/hostile.png",
     "HUD/Allies/interrogatif.png", "HUD/Allies/hostile.png", "HUD/Allies/mort.png"},
    {"HUD/Ennemis/normal.png", "HUD/Ennemis/alerte.png", "HUD/Ennemis/hostile.png",
     "HUD/Ennemis/interrogatif.png", "HUD/Ennemis/hostile.png", "HUD/Ennemis/mort.png"}};

namespace {

void blit(SDL_Surface* s, long x, long y) {
  if (!s || !general::ecran) return;
  BlitImage(s, general::ecran, Rect(static_cast<int>(x), static_cast<int>(y), 0, 0));
}

void dessiner_bande(Partie* p, int frame, long x, long y, int direction) {
  if (!p) return;
  p->bliting(frame, Rect(static_cast<int>(x), static_cast<int>(y), 0, 0), direction, general::dezoom != 0);
}

// A missing strip counts as 0 frames, so the "diffusion >= n" tests in bliting hold at once and
// frame_visible falls back to 0.
int nb_frames(Partie* p) { return p ? p->relever_nb_frame() : 0; }

// Arm kind as a safe index of the arm tables (0..4) and of the anchor table (0..2).
int kind_bras(int k) { return k < 0 || k > 4 ? 1 : k; }
// Kinds 3 and 4 have their own arms but no anchor of their own: kind 4 keeps index 4 in kind_bras
// and uses anchor 1 here.
int kind_ancre(int k) { return k < 0 || k > 2 ? 1 : k; }

// Rotated arm and weapon pieces, kept between frames (24 MB at most, emptied between soldiers).
CacheRotations& rotations() {
  static auto* c = new CacheRotations(24u << 20);
  return *c;
}

// a_liberer tells the caller whether it must free the returned surface itself; dessiner does so
// after its last blit.
SDL_Surface* tourner(SDL_Surface* s, double angle, bool& a_liberer) {
  return rotations().tourner(s, angle, a_liberer);
}

}  // namespace

namespace rotations_soldats {
void vider() { rotations().vider(); }
}  // namespace rotations_soldats

// Angle in degrees, positive upward, hence oy - ty on a screen whose y grows downward. atan only
// covers -90 to 90, so facing left adds 180: from (100,100) to (0,0) with direction 1, dx is -100,
// dy is 100, atan gives -45 and the result is 135.
double angle_de_visee(long ox, long oy, long tx, long ty, int direction) {
  const long dx = tx - ox, dy = oy - ty;
  double a = 0.0;
  // Two equal points would divide 0 by 0; they keep the angle 0, or 180 facing left.
  if (dx != 0 || dy != 0) {
    const float q = static_cast<float>(dy) / static_cast<float>(dx);  // +-inf when dx is 0
    a = static_cast<float>(std::atan(q) * 180.0f / 3.14159265f);
  }
  if (direction == 1) a += 180.0;
  return a;
}

Partie* Tramer::bande_actuelle() {
  if (action < 0 || action >= 20) return nullptr;
  return Corps[action];
}

// The frame shown: the still pose (last frame of the strip) for a soldier standing still in a
// standing or crouched action.
int Tramer::frame_visible() {
  // diffusion itself is left untouched, only the frame to show is chosen: on an 8-frame strip a
  // soldier standing still shows frame 7 whatever diffusion holds.
  const int n = nb_frames(bande_actuelle());
  int f = diffusion;
  if (n <= 0) return 0;
  if (f >= n || f < 0) f = 0;
  if (!En_mouvement && (action == ACTION_COURIR || action == ACTION_TIRER ||
                        action == ACTION_TIRER_ACCROUPI || action == ACTION_ACCROUPI))
    f = n - 1;
  return f;
}

// Strikes whatever lies between the body's centre and the tip of the blade, on the side faced.
// bliting can call this several times during one blow; a soldier already struck refuses the
// repeats, because recevoirdegats restarts its Invincibilite timer at the first hit.
void Tramer::frapper() {
  if (!ArmeSecondaire) return;
  SDL_Surface* lame = ArmeSecondaire->donnerImage(direction, 0);
  // With a blade 60 wide and a body 80 wide the reach is 60 + 40 - 20 = 80 from the centre. It
  // turns negative facing left, so cx + portee is the far end on either side.
  long portee = (lame ? lame->w : 0) + TramePrincipale.w / 2 - 20;
  if (direction == 1) portee = -portee;
  const long cx = position.x + TramePrincipale.w / 2;
  const long haut = position.y, bas = position.y + TramePrincipale.h;
  const short degats = static_cast<short>(ArmeSecondaire->get_force() * force);
  // Every object hit is struck, in table order. The reach tests come first: they turn away
  // nearly every object of the level without reading its pictures.
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || o == this) continue;
    const long ox = o->position.x, ow = o->TramePrincipale.w;
    bool touche;
    if (direction == 1)
      touche = cx > ox && cx + portee < ox + ow;
    else
      touche = cx < ox + ow && cx + portee > ox;
    if (!touche) continue;
    const long oy = o->position.y, oh = o->TramePrincipale.h;
    // The target's top must be more than 40 above the attacker's feet: with position.y 100 and a
    // height of 120, an object starting at 180 or lower is missed.
    if (!(oy < bas - 40 && oy + oh > haut)) continue;
    if (!o->image || !o->image[0] || !o->physique || o->camp == camp) continue;
    // The last argument, 35, is not zero, so a soldier's recevoirdegats never counts a melee blow
    // as a head shot.
    o->recevoirdegats(degats, this, direction == 1 ? 1 : 0, 0.0, 35);
  }
}

// Draws the soldier with its corner at screen position x, y, painting from back to front. It also
// changes state: bras_en_cours, the weapon's direction, the hero's own direction and, during a
// throw, diffusion. A soldier outside the screen returns before any of these is updated.
void Tramer::dessiner(int x, int y, int frame) {
  const int W = LargeurEcran(), H = HauteurEcran();
  const int w = TramePrincipale.w, h = TramePrincipale.h;
  if (!(x < W && x > -w && y < H && y > -h)) return;
  const int s = perso_valide::sexe(description);
  const int posture = nature_mvt();

  // Strikes, throws and death: animated arm strips.
  if (action == ACTION_COGNER || action == ACTION_PROJETER || action == ACTION_MOURIR) {
    dessiner_bande(Corps[action], frame, x, y, direction);
    for (int i = 0; i < 11; ++i) dessiner_bande(Habits[action][i], frame, x, y, direction);
    if (action == ACTION_COGNER || action == ACTION_PROJETER) {
      if (ArmeSecondaire) {
        bras_en_cours = ArmeSecondaire->get_type();
        // The weapon goes down before the arms so that the arm strips cover it.
        ArmeSecondaire->afficher_arme(Rect(x, y, w, h), frame, direction);
      }
      if (action == ACTION_PROJETER && diffusion == 1) diffusion = 2;
      const int k = kind_bras(bras_en_cours);
      dessiner_bande(Bras[1][k], frame, x, y, direction);
      dessiner_bande(VBras[1][k], frame, x, y, direction);
    }
    return;
  }

  // Aiming: arms and weapon turned about the shoulder toward the aim point.
  if (ArmePrincipale) bras_en_cours = ArmePrincipale->get_type();
  const int k = kind_bras(bras_en_cours);
  const bool lunette = action == ACTION_LUNETTE || action == ACTION_TIRER_LUNETTE;
  // cible is taken as a world position and brought to the screen by removing the scrolling. The
  // hero without the scope is the exception below: its cible is already in screen coordinates.
  long ax = cible.x - general::Scrolling.x, ay = cible.y - general::Scrolling.y;
  if (classe == 4) {
    if (!lunette) {
      ax = cible.x;
      ay = cible.y;
      direction = cible.x < W / 2 ? 1 : 0;
    } else {
      // Through the scope the hero faces the middle of the view: with W 800 and a scrolling of
      // 1000 that middle is 1400, so a hero centred at 1500 turns left (1).
      direction = (general::Scrolling.x + W / 2 < position.x + w / 2) ? 1 : 0;
    }
  }
  if (ArmePrincipale) ArmePrincipale->set_direction(direction);
  const SDL_Rect ancre = general::pos_bras[s][posture][kind_ancre(k)];
  // The anchor is mirrored within the body when facing left: for w 80 and ancre.x 30 it lies at x
  // + 30 facing right and x + 50 facing left.
  const long px = x + (direction == 1 ? w - ancre.x : ancre.x);
  const long py = y + ancre.y;
  SDL_Surface* viseur = ArmePrincipale ? ArmePrincipale->viseur : nullptr;
  long tx = ax, ty = ay;
  if (lunette) {
    SDL_Surface* l = AllouerImage("Armes/Lunette.png", 0);
    if (l) {
      tx += l->w / 2;
      ty += l->h / 2;
    }
  } else if (viseur) {
    tx -= viseur->w / 2;
    ty -= viseur->h / 2;
  }
  const double angle = angle_de_visee(px, py, tx, ty, direction);
  if (classe == 4 && action != ACTION_LUNETTE) blit(viseur, ax, ay);

  // Slots 0 and 1 hold the far arm, 2 and 3 the near arm and 4 the weapon. A slot left null is
  // skipped by placer, so the body can still be drawn without them.
  SDL_Surface* pieces[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  bool a_liberer[5] = {false, false, false, false, false};
  int largeurs[5] = {0, 0, 0, 0, 0};
  if (x > -200 && x < W) {
    Partie* sources[4] = {Bras[0][k], VBras[0][k], Bras[1][k], VBras[1][k]};
    // The pictures are already fetched for the direction faced, so the 180 added by angle_de_visee
    // is taken off again: 135 facing left becomes a turn of -45.
    const double rot = angle - 180.0 * direction;
    // Emptied only here, before this soldier takes its pieces from it.
    rotations().vider_si_plein();
    for (int i = 0; i < 4; ++i) {
      SDL_Surface* img = sources[i] ? sources[i]->ReleverImage(0, direction) : nullptr;
      // The width is kept from before the turn, since placer needs the piece's own length and a
      // rotated surface has other dimensions.
      largeurs[i] = img ? img->w : 0;
      pieces[i] = tourner(img, rot, a_liberer[i]);
    }
    SDL_Surface* arme = ArmePrincipale ? ArmePrincipale->donnerImage(direction, general::dezoom) : nullptr;
    largeurs[4] = arme ? arme->w : 0;
    pieces[4] = tourner(arme, rot, a_liberer[4]);
  }
  SDL_Surface* bras_loin = Bras[0][k] ? Bras[0][k]->ReleverImage(0, direction) : nullptr;
  const long h0 = bras_loin ? bras_loin->h : 0;
  const double a = angle * 3.14159265 / 180.0;
  const long ex = general::pos_epaule[s].x, ey = general::pos_epaule[s].y;
  // Finds where the piece's centre lands once turned about the shoulder, then blits the piece
  // around that point. With w0 60, ex 10 and ey equal to h0 / 2, the centre is 20 to the right at
  // 0 degrees, 20 above at 90 and 20 to the left at 180. The absolute values keep the vertical
  // offset on the same side for both facings.
  auto placer = [&](int i) {
    SDL_Surface* p = pieces[i];
    if (!p) return;
    const long w0 = largeurs[i];
    const double dx = std::cos(a) * (w0 / 2 - ex) + std::fabs(std::sin(a)) * (ey - h0 / 2);
    const double dy = -(std::sin(a) * (w0 / 2 - ex) + std::fabs(std::cos(a)) * (ey - h0 / 2));
    blit(p, px - p->w / 2 + static_cast<long>(dx), py - p->h / 2 + static_cast<long>(dy));
  };
  placer(0);
  placer(1);
  if (action >= 0 && action < 20) {
    dessiner_bande(Corps[action], frame, x, y, direction);
    for (int i = 0; i < 11; ++i) dessiner_bande(Habits[action][i], frame, x, y, direction);
  }
  placer(4);
  placer(2);
  placer(3);
  for (int i = 0; i < 5; ++i)
    if (pieces[i] && a_liberer[i]) SDL_FreeSurface(pieces[i]);
}

// Redraws the soldier without running its timers: no frame tick, melee hit, life bar or respawn,
// unlike bliting.
void Tramer::blit_only() {
  if (!affichage) return;
  const int n = nb_frames(bande_actuelle());
  if (vivant && diffusion >= n) diffusion = 0;
  const int x = static_cast<int>(position.x + decalage.x * general::zoom - general::Scrolling.x);
  const int y = position.y - general::Scrolling.y;
  // A frozen redraw must never release a thrown item caught on its release frame.
  armes_crochets::dessin_seul = true;
  dessiner(x, y, frame_visible());
  armes_crochets::dessin_seul = false;
}

// One turn of a displayed soldier: advance the frame, settle the ends of animations, draw, add the
// life bar, then reset the timer and try a respawn. The order matters: the action and diffusion
// must be settled before frame_visible picks the picture.
void Tramer::bliting() {
  if (!affichage) return;
  const int W = LargeurEcran(), H = HauteurEcran();

  // The dead play their strip once.
  if (!vivant) {
    if (cycle.cycle(frequence) == 3) {
      ++diffusion;
      cycle.remise_a_zero();
    }
    if (action == ACTION_EJECTE) {
      if (diffusion >= nb_frames(Corps[ACTION_EJECTE])) {
        diffusion = 0;
        action = ACTION_MOURIR;
      }
    } else {
      action = ACTION_MOURIR;
      const int n = nb_frames(Corps[ACTION_MOURIR]);
      // The body stays on the last frame: a 6-frame strip stops at 5.
      if (diffusion >= n) diffusion = static_cast<short>(n > 0 ? n - 1 : 0);
    }
  } else if (cycle.cycle(frequence) == 3) {
    // Living frames.
    if (action == ACTION_SAUTER) {
      // saut is the climb left, spent 8 per tick: from 20 it goes 12, 4, -4, and the third tick
      // turns the jump into a fall and restores the usual frequence.
      if (saut > 0) saut = static_cast<short>(saut - 8);
      if (saut <= 0) {
        action = ACTION_TOMBER;
        frequence = frequenceTemp;
      }
    }
    ++diffusion;
    if (action == ACTION_PROJETER && diffusion > 2) {
      diffusion = 0;
      action = ACTION_COURIR;
      if (ArmePrincipale) bras_en_cours = ArmePrincipale->get_type();
    }
  }

  // Melee hits and the ends of special animations.
  {
    const int n = nb_frames(bande_actuelle());
    if (action == ACTION_COGNER && diffusion == n - 1) frapper();
    if ((action == ACTION_COGNER || action == ACTION_ATTERRIR || action == ACTION_EJECTE) && diffusion >= n) {
      // Back to the running stance from frame 0, with the arm kind of the main weapon again, as a
      // strike had set that of the secondary one.
      auto debout = [this] {
        if (action != ACTION_TOMBER && action != ACTION_SAUTER) action = ACTION_COURIR;
        diffusion = 0;
        if (ArmePrincipale) bras_en_cours = ArmePrincipale->get_type();
      };
      if (action == ACTION_COGNER) {
        frequence = frequenceTemp;
        frapper();
        cycle.remise_a_zero();
        debout();
      } else if (action == ACTION_ATTERRIR) {
        cycle.remise_a_zero();
        debout();
        frequence = frequenceTemp;
      } else if (vivant) {
        debout();
        cycle.remise_a_zero();
      } else {
        action = ACTION_MOURIR;
      }
    } else if (!vivant && action != ACTION_MOURIR && action != ACTION_EJECTE) {
      action = ACTION_MOURIR;
    }
  }

  // Wrap.
  if (vivant && diffusion >= nb_frames(bande_actuelle())) diffusion = 0;

  // Screen position; the last frame of a run strip is the still pose.
  const int x = static_cast<int>(position.x + decalage.x * general::zoom - general::Scrolling.x);
  const int y = position.y - general::Scrolling.y;
  {
    const int n = nb_frames(bande_actuelle());
    if (diffusion >= n) diffusion = 0;
    // An 8-frame run strip loops over frames 0 to 6; frame 7 is kept for frame_visible to show at
    // rest.
    if ((action == ACTION_COURIR || action == ACTION_TIRER) && diffusion == n - 1) diffusion = 0;
  }

  // Drawing.
  dessiner(x, y, frame_visible());

  // Life bar and alert icon.
  if (classe != 4 && x >= 0 && x < W && y >= 0 && y < H) {
    const bool allie = camp == 0;
    SDL_Surface* barre = AllouerImage("HUD/barre.png", 0);
    SDL_Surface* unite = AllouerImage(allie ? "HUD/VieAlliee.png" : "HUD/VieEnnemie.png", 0);
    const int st = (statut >= 0 && statut <= 4) ? statut : 4;
    SDL_Surface* icone = AllouerImage(IconesEtat[allie ? 0 : 1][action == ACTION_MOURIR ? 5 : st], 0);
    const int s = perso_valide::sexe(description);
    const int w = TramePrincipale.w;
    long haut_barre = y - 10 + (vivant ? general::decalages_y[s][nature_mvt()] : 84);
    // A missing bar or unit picture shows no bar; a soldier without life shows no units.
    if (barre && unite && unite->w > 0) {
      haut_barre -= barre->h;
      const long bx = x + w / 2 - barre->w / 2;
      blit(barre, bx, haut_barre);
      if (stats.pv_max > 0) {
        // Units that fit with a margin of 3 on each side: a bar 66 wide and units of 4 give 15. At
        // 50 life out of 100 that is 750 / 100 = 7 units, and any life left shows at least one.
        // The 64-bit product keeps large life values from overflowing a 32-bit long.
        const std::int64_t N = (barre->w - 6) / unite->w;
        std::int64_t n = N * static_cast<std::int64_t>(stats.pv_restants) / stats.pv_max;
        if (n < 1 && stats.pv_restants > 0) n = 1;
        long ux = bx + 3;
        const long uy = haut_barre + (barre->h - unite->h) / 2;
        for (std::int64_t i = 0; i < n; ++i, ux += unite->w) blit(unite, ux, uy);
      }
    }
    if (icone) blit(icone, x + w / 2 - icone->w / 2, haut_barre - icone->h);
  }

  // Frame timer.
  if (cycle.cycle(frequence) == 3) cycle.remise_a_zero();
  // The crouched shot lasts for one draw, then the soldier is simply crouched again.
  if (action == ACTION_TIRER_ACCROUPI) action = ACTION_ACCROUPI;

  // Respawn trigger.
  if (!vivant && evenementie.cycle(5000) == 3) {
    // recevoirdegats restarts this timer at the hit that kills, so the wait runs from death.
    // Restarting it here spaces out further attempts when no respawn takes place.
    evenementie.remise_a_zero();
    if (reapparaitre && !general::infiltration) {
      if (classe == 4) {
        reapparaitrehero();
      } else {
        const int c = camp == 0 ? 0 : 1;
        // The strength was already lowered at death, so it must still exceed the soldiers counted:
        // 5 against 5 refuses, 6 allows. A camp other than 0 or 1 never matches c and does not
        // respawn here. The hero skips this test because reapparaitrehero makes its own and may
        // hand over to an ally.
        if (camp == c && relever_nb_persos(c) < general::effectifs_map[c]) reapparaitre2();
      }
    }
  }
}

// recevoirdegats adds this to position.y, plus 25, to get the head line: at 300 with an offset of
// 10 the line is 335. It depends on the posture, so the line moves with the stance.
int Tramer::relever_decalage_y() {
  return general::decalages_y[perso_valide::sexe(description)][nature_mvt()];
}
