/*
 * Runs the capture, resupply, drawing and lookup of command centres. A centre enters the shared
 * CCs registry when built and leaves it when destroyed; the two search functions walk that
 * registry. A touch through interragir stores the capturing side and starts the Evenementie timer,
 * then comportement keeps or cancels the capture on each pass and changes camp once the time is
 * up. The same pass ends with ravitailler, which tops up reserves through RavitaillerArme.
 */
#include "cc.h"

#include <cmath>

#include "Armes.h"
#include "Headers.h"
#include "Ombre.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"
#include "Tramer.h"

cc* cc::CCs[cc::CAPACITE] = {};
int cc::nb_cc = 0;

bool cc::plein() { return nb_cc >= CAPACITE; }

cc::cc(int c, SDL_Rect p) : camp2(2) {
  if (nb_cc < 0) nb_cc = 0;
  // Past CAPACITE the centre is still built but stays out of the registry, so neither search can
  // return it.
  if (nb_cc < CAPACITE) CCs[nb_cc++] = this;
  static const char* const noms[3] = {"Divers/cc-allie.png", "Divers/cc-ennemi.png", "Divers/cc-neutre.png"};
  // Requested in the order allied, neutral, enemy, as the palette lists them.
  const int ordre[3] = {0, 2, 1};
  for (int k : ordre) {
    images_camp[k][0] = AllouerImage(noms[k], 0);
    images_camp[k][1] = AllouerImage(noms[k], 1);
  }
  camp = static_cast<short>(c);
  type_objet = OBJET_CC;
  Evenementie.en_cours = false;
  Ravitaillement.en_cours = true;
  position = p;
}

cc::~cc() {
  const int n = nb_cc < CAPACITE ? nb_cc : CAPACITE;
  for (int i = 0; i < n; ++i) {
    if (CCs[i] == this) {
      // Closing the gap keeps the survivors in order, which decides ties in the searches: removing
      // B from A, B, C leaves A, C, null.
      for (int k = i + 1; k < n; ++k) CCs[k - 1] = CCs[k];
      CCs[n - 1] = nullptr;
      --nb_cc;
      break;
    }
  }
}

void cc::interragir(Mapping* m) {
  if (!m || m->camp == camp || Evenementie.en_cours) return;
  Evenementie.en_cours = true;
  Evenementie.remise_a_zero();
  camp2 = m->camp;
}

void cc::comportement() {
  if (Evenementie.en_cours) {
    const long x = position.x, y = position.y, w = TramePrincipale.w, h = TramePrincipale.h;
    bool present = false;
    for (long i = 0; i < Mapping::dernier_objet && !present; ++i) {
      Mapping* o = Mapping::Objets[i];
      if (!o || o == this || !o->affichage || !o->vivant || o->type_objet != OBJET_SOLDAT || o->camp != camp2)
        continue;
      // The soldier's box enlarged by 200 pixels on each side.
      const long ox = static_cast<long>(o->position.x) - 200;
      const long oy = static_cast<long>(o->position.y) - 200;
      const long ow = static_cast<long>(o->TramePrincipale.w) + 400;
      const long oh = static_cast<long>(o->TramePrincipale.h) + 400;
      // Strict overlap: touching edges do not count. With the centre at x = 1000, a soldier 40
      // wide at 770 reaches 570 + 440 = 1010 and is present; at 760 he reaches exactly 1000 and is
      // not.
      present = ox < x + w && ox + ow > x && oy < y + h && oy + oh > y;
    }
    if (!present) {
      Evenementie.en_cours = false;
      Evenementie.remise_a_zero();
    }
  }
  // The side changes before ravitailler runs, so the resupply test in this same pass already goes
  // by the new owner.
  if (Evenementie.cycle(4000) == 3) camp = camp2;
  ravitailler();
}

bool RavitaillerArme(Armes* a) {
  if (!a || a->recharge <= 0) return false;
  const short kind = a->get_type2();
  if (kind < 0 || kind > 2) return false;
  const long plein = 4L * a->recharge;
  if (a->nb_munition >= plein) return false;
  // With recharge 30 the ceiling is 120 and the step 7, so 118 becomes 120, not 125. With recharge
  // 3 the division gives 0, hence the minimum of 1.
  long pas = a->recharge / 4;
  if (pas < 1) pas = 1;
  const long n = a->nb_munition + pas;
  a->nb_munition = static_cast<short>(n > plein ? plein : n);
  return true;
}

// The soldier the player controls, standing on this centre while his side holds it, is re-armed
// (see RavitaillerArme), with the reload sound of the weapon in hand at each step that added rounds.
void cc::ravitailler() {
  if (Ravitaillement.cycle(RAVITAILLEMENT_MS) != 3) return;
  Ravitaillement.remise_a_zero();
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (!t || t->classe != 4 || t->camp != camp || !t->vivant || !t->affichage || t->stats.pv_restants <= 0)
      continue;
    const long x = position.x, y = position.y, w = TramePrincipale.w, h = TramePrincipale.h;
    const long tx = t->position.x, ty = t->position.y, tw = t->TramePrincipale.w, th = t->TramePrincipale.h;
    if (!(tx < x + w && tx + tw > x && ty < y + h && ty + th > y)) continue;
    bool ajoute = RavitaillerArme(t->ArmePrincipale);
    // The call stands left of the || so that the second weapon is served even when the first
    // already gained rounds.
    ajoute = RavitaillerArme(t->ArmeSecondaire) || ajoute;
    // Slots that point to a weapon already in hand are skipped, or that weapon would gain two
    // steps at once.
    if (Inventaire)
      for (int k = 0; k < 2; ++k)
        if (Inventaire[k] != t->ArmePrincipale && Inventaire[k] != t->ArmeSecondaire)
          ajoute = RavitaillerArme(Inventaire[k]) || ajoute;
    if (ajoute && t->ArmePrincipale) Jouer_son(t->ArmePrincipale->recharger, 255);
  }
}

void cc::bliting() {
  if (!affichage) return;
  SDL_Rect p = PointEcranZoome(position);
  if (!SurEcran(p.x, p.y, TramePrincipale.w, TramePrincipale.h)) return;
  const int k = camp == 0 ? 0 : (camp == 1 ? 1 : 2);
  BlitEntier(images_camp[k][general::dezoom ? 1 : 0], p.x, p.y);
}

// ---------------------------------------------------------------------------------------------

cc* ReleverCCLePlusProche(Mapping* m, int c) {
  if (!m) return nullptr;
  cc* meilleur = nullptr;
  double d_meilleure = 1000000;
  const int n = cc::nb_cc < cc::CAPACITE ? cc::nb_cc : cc::CAPACITE;
  for (int i = 0; i < n; ++i) {
    cc* centre = cc::CCs[i];
    if (!centre || centre->camp != c) continue;
    // Squares in double: far-apart objects never overflow.
    const double dx = m->calcul_distance_x(centre);
    const double dy = m->calcul_distance_y(centre);
    // Whole pixels make near-equal distances tie: 250.2 and 250.9 both become 250, and the centre
    // listed first wins.
    const double d = std::floor(std::sqrt(dx * dx + dy * dy));
    if (d < d_meilleure) {
      d_meilleure = d;
      meilleur = centre;
    }
  }
  return meilleur;
}

cc* ReleverCCLePlusProche_x(Mapping* m, int c) {
  if (!m) return nullptr;
  cc* meilleur = nullptr;
  long d_meilleure = 1000000;
  const long my = m->position.y, mh = m->TramePrincipale.h;
  const long mc = static_cast<long>(m->position.x) + m->TramePrincipale.w / 2;
  const int n = cc::nb_cc < cc::CAPACITE ? cc::nb_cc : cc::CAPACITE;
  for (int i = 0; i < n; ++i) {
    cc* centre = cc::CCs[i];
    if (!centre || centre->camp != c) continue;
    const long cy = centre->position.y, ch = centre->TramePrincipale.h;
    if (!(cy < my + mh && cy + ch > my)) continue;
    // Measured between the middles: m at x = 100, 40 wide, and a centre at 300, 100 wide, give 350
    // - 120 = 230.
    const long d = std::labs(static_cast<long>(centre->position.x) + centre->TramePrincipale.w / 2 - mc);
    if (d < d_meilleure) {
      d_meilleure = d;
      meilleur = centre;
    }
  }
  return meilleur;
}
