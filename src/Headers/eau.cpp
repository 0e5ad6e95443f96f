/*
 * Draws water surfaces and plays a three-frame splash on them when soldiers fall in or move
 * through. Soldiers are reached through the eau_crochets pointers, and nothing splashes until
 * nb_soldats and soldat are set. On each pass comportement advances the frame and ends a finished
 * splash; then, if the water is still and CheckEaux finds no surface above, the first soldier who
 * qualifies sets Impact and restarts the frame. From these two values bliting picks the splash
 * picture.
 */
#include "eau.h"

#include "Headers.h"
#include "Ombre.h"
#include "OuvrirImage.h"
#include "ImagesPlusTard.h"

namespace eau_crochets {
int (*nb_soldats)() = nullptr;
Mapping* (*soldat)(int i) = nullptr;
int (*action_soldat)(Mapping* s) = nullptr;
bool (*soldat_en_mouvement)(Mapping* s) = nullptr;
}  // namespace eau_crochets

bool Eau::Init_Eau = false;
int Eau::nb_eaux = 0;
Eau* Eau::Eaux[Eau::CAPACITE] = {};
SDL_Surface* Eau::Animations[2][3] = {};

bool Eau::plein() { return nb_eaux >= CAPACITE; }

Eau::Eau(SDL_Rect p) : Impact(2), frame(0) {
  cycle.en_cours = true;
  cycle.remise_a_zero();
  if (!Init_Eau) {
    static const char* const noms[2][3] = {
        {"Impact/Eau/mouvement/1.png", "Impact/Eau/mouvement/2.png", "Impact/Eau/mouvement/3.png"},
        {"Impact/Eau/plongeon/1.png", "Impact/Eau/plongeon/2.png", "Impact/Eau/plongeon/3.png"}};
    for (int k = 0; k < 2; ++k)
      for (int f = 0; f < 3; ++f) Animations[k][f] = AllouerImage(noms[k][f], 0);
    // Set even when a picture came back null, so later waters do not request the shared pictures
    // again while it stays true.
    Init_Eau = true;
  }
  if (nb_eaux < 0) nb_eaux = 0;
  if (nb_eaux < CAPACITE) Eaux[nb_eaux++] = this;
  image[0] = AllouerImage("Divers/eau.png", 0);
  image[1] = AllouerImage("Divers/eau.png", 1);
  TramePrincipale = {0, 0, 0, 0};
  if (image[0]) {
    TramePrincipale.w = static_cast<Uint16>(image[0]->w);
    TramePrincipale.h = static_cast<Uint16>(image[0]->h);
  }
  position = p;
  physique = false;
  layer = 6;
}

Eau::~Eau() {
  // A water destroyed before the level reset leaves the registry, so it is never read again.
  const int n = nb_eaux < CAPACITE ? nb_eaux : CAPACITE;
  for (int i = 0; i < n; ++i) {
    if (Eaux[i] == this) {
      for (int k = i + 1; k < n; ++k) Eaux[k - 1] = Eaux[k];
      Eaux[n - 1] = nullptr;
      --nb_eaux;
      break;
    }
  }
}

namespace {
bool chevauche(const Mapping* a, const Mapping* b) {
  const long ax = a->position.x, ay = a->position.y;
  const long bx = b->position.x, by = b->position.y;
  return ax < bx + b->TramePrincipale.w && ax + a->TramePrincipale.w > bx && ay < by + b->TramePrincipale.h &&
         ay + a->TramePrincipale.h > by;
}
}  // namespace

bool Eau::CheckEaux() {
  const long w = TramePrincipale.w, h = TramePrincipale.h;
  const long c = position.x + w / 2;
  const int n = nb_eaux < CAPACITE ? nb_eaux : CAPACITE;
  for (int i = 0; i < n; ++i) {
    Eau* E = Eaux[i];
    if (!E) continue;
    const long ce = E->position.x + E->TramePrincipale.w / 2;
    const long d = ce > c ? ce - c : c - ce;
    // For a tile 100 wide and 50 high at y = 300, another counts as above when its centre is under
    // 50 pixels away sideways and its y lies strictly between 200 and 300. The strict bound also
    // keeps the tile from finding itself.
    if (d < w / 2 && E->position.y < position.y && E->position.y > position.y - 2 * h) return true;
  }
  return false;
}

void Eau::comportement() {
  if (cycle.cycle(200) == 3) {
    ++frame;
    if (frame > 2) {
      frame = 0;
      // Control goes on to the soldier test below, so someone still moving in the water can start
      // the next splash in this same pass.
      Impact = 2;  // the splash is over
    }
    cycle.remise_a_zero();
  }
  // A running splash is left to finish: a soldier who falls in meanwhile does not replace it.
  if (Impact != 2 || !eau_crochets::nb_soldats || !eau_crochets::soldat) return;
  const int n = eau_crochets::nb_soldats();
  if (n <= 0) return;
  const bool dessous = CheckEaux();  // only the top surface of a stack splashes
  if (dessous) return;
  for (int i = 0; i < n && Impact == 2; ++i) {
    Mapping* s = eau_crochets::soldat(i);
    if (!s || !chevauche(s, this)) continue;
    const int action = eau_crochets::action_soldat ? eau_crochets::action_soldat(s) : 0;
    // Tested before movement, so a soldier who falls while moving makes the dive splash.
    if (action == 4) {  // falling (ACTION_TOMBER of Tramer.h, a layer above the water): dive splash
      frame = 0;
      Impact = 1;
      cycle.remise_a_zero();
    } else if (eau_crochets::soldat_en_mouvement && eau_crochets::soldat_en_mouvement(s)) {
      frame = 0;
      Impact = 0;
      cycle.remise_a_zero();
    }
  }
}

void Eau::bliting() {
  if (!affichage || !image) return;
  const long sx = static_cast<long>(position.x) - general::Scrolling.x;
  const long sy = static_cast<long>(position.y) - general::Scrolling.y;
  if (!SurEcran(sx, sy, TramePrincipale.w, TramePrincipale.h)) return;
  SDL_Surface* s = image[general::dezoom ? 1 : 0];
  if (s && general::ecran) {
    SDL_Rect src = TramePrincipale;
    SDL_Rect dst = {sature16(sx), sature16(sy), 0, 0};
    plus_tard::preparer(s);
    SDL_BlitSurface(s, &src, general::ecran, &dst);
  }
  // Impact 2 has no row in Animations, so this test also guards the index.
  if ((Impact == 0 || Impact == 1) && frame >= 0 && frame <= 2) {
    SDL_Surface* g = Animations[Impact][frame];
    if (g) BlitEntier(g, sx, sy - g->h / 2);  // stands on the water line
  }
}
