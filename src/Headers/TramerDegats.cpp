// Hits, head shots, death and its statistics, dropped weapons, regeneration and aura energy,
// respawns at the command centres, the hero hand-over, the reinforcement clean-up and the level
// reset of the soldier tables.
#include <cmath>

#include "Armes.h"
#include "Ascenseur.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Tramer.h"
#include "cc.h"
#include "eau.h"

namespace tramer_crochets {
void (*deposer_arme)(Armes*, SDL_Rect) = nullptr;
void (*reinitialiser_vehicules)() = nullptr;
}  // namespace tramer_crochets

namespace {

bool est_balle(Mapping* m) {
  if (!m) return false;
  if (dynamic_cast<FlammePompe*>(m)) return false;
  return dynamic_cast<Tir*>(m) || dynamic_cast<TirV*>(m);
}

// Only a bullet in flight (not the shotgun blast) goes on after a hit that does not count.
void laisser_passer(Mapping* ATK) {
  if (ATK && est_balle(ATK)) ATK->vivant = true;
}

int volume_de(Mapping* m) { return m->calculer_volume(Mapping::centre_scrolling); }

long centre_x(const Mapping* m) { return m->position.x + m->TramePrincipale.w / 2; }

// The command centre of that side a soldier respawns at: the nearest level with it, else the
// nearest.
Mapping* cc_de_reapparition(Mapping* m, int c) {
  cc* centre = ReleverCCLePlusProche_x(m, c);
  if (!centre) centre = ReleverCCLePlusProche(m, c);
  return centre;
}

}  // namespace

Tramer* Tramer::ReleverEnnemiLePlusProche() {
  Tramer* meilleur = nullptr;
  double cle_min = 0;
  const long moi = centre_x(this);
  for (long i = 0; i < nb_persos && i < CAPACITE; ++i) {
    Tramer* t = Persos[i];
    if (!t || t == this || !t->vivant || t->camp == camp || t->stats.pv_restants <= 0) continue;
    const double facteur = t->get_etre_discret() ? 2.0 : 1.0;
    // The distance is never below the horizontal gap: a soldier whose gap alone puts it past the
    // best one so far cannot be chosen.
    if (meilleur) {
      const long dx = centre_x(t) - moi;  // as calcul_distance measures it
      if (static_cast<double>(dx < 0 ? -dx : dx) * facteur > cle_min) continue;
    }
    const double cle = calcul_distance(t) * facteur;
    if (!meilleur || cle <= cle_min) {
      meilleur = t;
      cle_min = cle;
    }
  }
  return meilleur;
}

bool Tramer::recevoirdegats(short degats, Mapping* ATK, short, double, short decalage_y) {
  if (!(vivant && Invincibilite.cycle(2000) == 3 && degats > 0 && stats.pv_restants > 0) ||
      action == ACTION_EJECTE || action == ACTION_MOURIR || !ATK) {
    laisser_passer(ATK);
    return false;
  }
  Invincibilite.remise_a_zero();
  const bool du_joueur = ATK->gethero();

  // The impact is heard, and a calm soldier starts searching.
  Jouer_son(general::Impact, volume_de(this));
  evenementie.remise_a_zero();
  if (statut == 0) {
    statut = 3;
    DureeStatut.remise_a_zero();
  }
  // A blow of more than 20 throws back a soldier at its normal speed (20).
  if (degats > 20 && vitesse == 20) {
    action = ACTION_EJECTE;
    diffusion = 0;
  }
  // Blood, on the layer below the soldier's.
  {
    SDL_Rect ou = Rect(position.x - ATK->position.x - TramePrincipale.x,
                       ATK->position.y - position.y + decalage_y, 0, 0);
    Sang* s = new Sang("Sang/", ATK->direction, this, ou, layer > 0 ? layer - 1 : 0);
    if (!s->enregistre) delete s;
  }
  // Above the head line the player's shot kills a soldier that respawns outright (a head shot);
  // another's head hit halves its life where the damage would leave it more than half.
  const long ligne = position.y + relever_decalage_y() + 25;
  const bool haut = ATK->position.y < ligne;
  long& pv = stats.pv_restants;
  if (haut && du_joueur && reapparaitre && decalage_y == 0) {
    pv = 0;
    ++general::nb_hs;
    Jouer_son(general::HeadShot, volume_de(this));
  } else if (pv - degats > pv / 2) {
    if (haut && !du_joueur && reapparaitre && decalage_y == 0)
      pv = pv / 2;
    else
      pv -= degats;
  } else {
    pv -= degats;
  }
  // The player's kills.
  if (du_joueur && pv <= 0 && classe != 4) ++general::nb_tue;
  // Death: the player's experience, the side's strength, the dropped weapon, the cry.
  if (pv <= 0) {
    if (du_joueur && !general::seconde_life) general::wex_actuelle += description.Wex;
    vivant = false;
    pv = 0;
    if (camp == 0 || camp == 1) --general::effectifs_map[camp];
    // Only a weapon that still holds rounds is left on the ground: picking it up never leaves the
    // hero with nothing to fire.
    if (camp == 1 && !clone && ArmePrincipale && ArmePrincipale->wex_requis < general::wex_actuelle &&
        ArmePrincipale->charge_actuelle + ArmePrincipale->nb_munition > 0) {
      Armes* copie = Reproduire_Arme(ArmePrincipale);
      if (copie) {
        if (tramer_crochets::deposer_arme)
          tramer_crochets::deposer_arme(copie, position);
        else
          delete copie;
      }
    }
    Jouer_son(general::Mort[perso_valide::sexe(description)], volume_de(this));
    if (classe == 4) ++general::nb_mort;
  }
  // Pushed away from the attacker, facing the nearest enemy (if any is left).
  directionE = ATK->direction;
  if (Tramer* e = ReleverEnnemiLePlusProche()) direction = centre_x(e) < centre_x(this) ? 1 : 0;
  En_mouvement = false;
  return true;
}

void Tramer::Regenerer() {
  if (!vivant) return;
  if (aura_activee && aura > 0) {
    if (Taura.cycle(1000) == 3) {
      aura -= 2;
      if (aura <= 0) {
        aura = 0;
        retirer_aura();
      }
      Taura.remise_a_zero();
    }
  } else if (!aura_activee) {
    if (Taura.cycle(1000) == 3) {
      if (aura < 100) ++aura;
      Taura.remise_a_zero();
    }
  }
  if (Tvie.cycle(1000) == 3) {
    if (reapparaitre && stats.pv_restants < stats.pv_max) {
      stats.pv_restants += regeneration;
      if (stats.pv_restants > stats.pv_max) stats.pv_restants = stats.pv_max;
    }
    Tvie.remise_a_zero();
  }
}

void Tramer::ReinitialiserLimites() {
  limite[0] = limite[1] = 0;
  TLimites.remise_a_zero();
}

void Tramer::reapparaitre2() {
  if (TLimites.cycle(15000) == 3) {
    limite[0] = limite[1] = 0;
    TLimites.remise_a_zero();
  }
  const int c = camp == 0 ? 0 : 1;
  if (limite[c] > 9) return;
  Mapping* centre = cc_de_reapparition(this, camp);
  if (!centre) return;
  position.x = centre->position.x;
  position.y = sature16(centre->position.y - 100);
  Initialiser(false);
  ++limite[c];
}

void Tramer::reapparaitrehero() {
  const int c = camp == 0 ? 0 : 1;
  if (relever_nb_persos(c) < general::effectifs_map[c]) {
    Mapping* centre = cc_de_reapparition(this, camp);
    if (!centre) return;
    position.x = centre->position.x;
    position.y = sature16(centre->position.y - 100);
    Initialiser(true);
    return;
  }
  // No strength left: the nearest ally takes over.
  Tramer* allie = nullptr;
  int d_min = 0;
  for (long i = 0; i < nb_persos && i < CAPACITE; ++i) {
    Tramer* t = Persos[i];
    if (!t || t == this || !t->vivant || !t->affichage || t->camp != camp) continue;
    const int d = calcul_distance(t);
    if (!allie || d < d_min) {
      allie = t;
      d_min = d;
    }
  }
  if (!allie) return;
  general::hero = static_cast<int>(allie->element_actuel);
  Mapping::centre_scrolling = allie;
  allie->classe = 4;
  allie->comportement_actuel = COMPORTEMENT_HERO;
  reapparaitre = false;
}

void NettoyerRenforts() {
  int n = 0;
  for (int i = 0; i < Tramer::CAPACITE_RENFORTS; ++i) {
    Tramer* r = Tramer::Renforts[i];
    if (!r) continue;
    const bool perdu = r->statut == 3 && r->DureeStatut.cycle(60000) == 3;
    const bool mort = !r->vivant && r->evenementie.cycle(2000) == 3;
    if (perdu || mort) {
      Tramer::Renforts[i] = nullptr;
      delete r;  // leaves the object table and every soldier table
      continue;
    }
    Tramer::Renforts[i] = nullptr;
    Tramer::Renforts[n++] = r;
  }
  Tramer::nb_renfort = n;
}

void Tramer::ReinitialiserMap() {
  general::pause = false;
  general::TimeUp = false;
  // The soldiers of the previous level are deleted after the table is cleared (they are not
  // owned by it).
  Tramer* anciens[CAPACITE + CAPACITE_RENFORTS];
  int nb_anciens = 0;
  for (long i = 0; i < nb_persos && i < CAPACITE; ++i)
    if (Persos[i]) anciens[nb_anciens++] = Persos[i];
  for (int i = 0; i < CAPACITE_RENFORTS; ++i)
    if (Renforts[i]) anciens[nb_anciens++] = Renforts[i];
  // The previous level's objects are destroyed before the counts are cleared (the table clear
  // walks the table down from its end).
  Fin = true;
  if (!general::debut_partie) {
    DetruireMapping();
    for (int i = 0; i < nb_anciens; ++i) delete anciens[i];
  }
  Mapping::dernier_objet = 0;
  nb_persos = 0;
  Ascenseur::nb_ascenseurs = 0;
  Eau::nb_eaux = 0;
  cc::nb_cc = 0;
  if (tramer_crochets::reinitialiser_vehicules) tramer_crochets::reinitialiser_vehicules();
  Fin = false;
  nb_renfort = 0;
  for (int i = 0; i < CAPACITE_RENFORTS; ++i) Renforts[i] = nullptr;
  nb_persos = 0;
  for (int c = 0; c < 2; ++c) {
    for (int e = 0; e < NB_ESCOUADES; ++e) {
      ordre_escouades[c][e] = nullptr;
      effectif_escouades[c][e] = 0;
      for (int m = 0; m < TAILLE_ESCOUADE; ++m) Escouade[c][e][m] = nullptr;
    }
    nb_escouade[c] = 0;
  }
  for (int i = 0; i < CAPACITE; ++i) Persos[i] = nullptr;
  Hero = nullptr;
}

// --------------------------------------------------------------------------- world hooks

void BrancherTramer() {
  monde_crochets::hero_en_lunette = [] {
    return Tramer::Hero &&
           (Tramer::Hero->action == ACTION_LUNETTE || Tramer::Hero->action == ACTION_TIRER_LUNETTE);
  };
  monde_crochets::cible_du_hero = []() -> SDL_Rect* { return Tramer::Hero ? &Tramer::Hero->cible : nullptr; };
  monde_crochets::soldat_controle = []() -> Mapping* {
    // The controlled soldier: after a hand-over it is the ally followed by the camera.
    if (Mapping::centre_scrolling && Mapping::centre_scrolling->type_objet == OBJET_SOLDAT)
      return Mapping::centre_scrolling;
    return Tramer::Hero;
  };
  monde_crochets::nettoyer_renforts = &NettoyerRenforts;
  eau_crochets::nb_soldats = [] { return static_cast<int>(Tramer::nb_persos); };
  eau_crochets::soldat = [](int i) -> Mapping* {
    return (i >= 0 && i < Tramer::CAPACITE) ? Tramer::Persos[i] : nullptr;
  };
  eau_crochets::action_soldat = [](Mapping* m) {
    Tramer* t = dynamic_cast<Tramer*>(m);
    return t ? static_cast<int>(t->action) : 0;
  };
  eau_crochets::soldat_en_mouvement = [](Mapping* m) {
    Tramer* t = dynamic_cast<Tramer*>(m);
    return t ? t->En_mouvement : false;
  };
}
