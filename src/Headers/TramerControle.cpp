// Player control and the soldier's body: keys and mouse for the hero, the body step for everyone
// (ground, steps, falls, landing, walking, being thrown back, firing with recoil), the movement
// probes, the small actions (jump, fire, strike, throw, weapon switch) and the interactions.
#include <cmath>
#include <cstdlib>

#include "Armes.h"
#include "Ascenseur.h"
#include "Fonctions.h"
#include "Headers.h"
#include "OuvrirImage.h"
#include "Tramer.h"
#include "platform/Video.h"
#include "Terrain.h"

namespace tramer_crochets {
void (*comportement_ia)(Tramer*) = nullptr;
}

namespace {

bool touche(long code) { return Touches[code]; }

bool chevauche(const Mapping* a, const Mapping* b) {
  return a->position.x < b->position.x + b->TramePrincipale.w &&
         a->position.x + a->TramePrincipale.w > b->position.x &&
         a->position.y < b->position.y + b->TramePrincipale.h &&
         a->position.y + a->TramePrincipale.h > b->position.y;
}

int kind_ancre(int k) { return k < 0 || k > 2 ? 1 : k; }

}  // namespace

// --------------------------------------------------------------------------- behaviour entry

void Tramer::comportement() {
  if (tramer_crochets::comportement_ia) {
    tramer_crochets::comportement_ia(this);
    return;
  }
  // Without the AI: the dead and the hidden only fall; the living regenerate; the hero is
  // played by the keys, the others only stand and fall.
  if (!affichage || action == ACTION_MOURIR || !vivant) {
    evenement_hero(0, 0);
    return;
  }
  Regenerer();
  if (comportement_actuel == COMPORTEMENT_HERO)
    evenement_hero(1, 1);
  else
    evenement_hero(0, 0);
}

// --------------------------------------------------------------------------- small actions

void Tramer::sauter() {
  if (action == ACTION_TOMBER || action == ACTION_SAUTER || action == ACTION_ATTERRIR) return;
  action = ACTION_SAUTER;
  saut = 40;
  frequence = 50;
  diffusion = 0;
  csaut.remise_a_zero();
  // The jump strip starts now: its frames (which use up `saut`) keep step with the rises, so a
  // free jump rises 40 + 32 + 24 + 16 + 8 pixels.
  cycle.remise_a_zero();
}

void Tramer::tirer() {
  switch (action) {
    case ACTION_LUNETTE:
      action = ACTION_TIRER_LUNETTE;
      break;
    case ACTION_COURIR:
      action = ACTION_TIRER;
      break;
    case ACTION_ACCROUPI:
      action = ACTION_TIRER_ACCROUPI;
      break;
    case ACTION_COUCHE:
      action = ACTION_TIRER_COUCHE;
      break;
    default:
      break;
  }
}

void Tramer::cogner() {
  if (action == ACTION_COGNER || action == ACTION_TOMBER || action == ACTION_SAUTER ||
      action == ACTION_PROJETER || action == ACTION_INUTILISEE)
    return;
  action = ACTION_COGNER;
  frequenceTemp = frequence;
  bras_en_cours = 3;
  frequence = 200;
  diffusion = 0;
}

void Tramer::projeter() {
  if (action == ACTION_COGNER || action == ACTION_TOMBER || action == ACTION_SAUTER ||
      action == ACTION_PROJETER || action == ACTION_INUTILISEE)
    return;
  action = ACTION_PROJETER;
  frequenceTemp = frequence;
  bras_en_cours = 4;
  frequence = 200;
  diffusion = 0;
}

void Tramer::retirer_aura() {
  if (!aura_activee) return;
  aura_activee = false;
  if (P_aura) *P_aura = before_aura;
}

void Tramer::tirer2() {
  if (action != ACTION_COURIR && action != ACTION_ACCROUPI) return;
  Armes* a = ArmeSecondaire;
  if (!a) return;
  const short r = a->Tirer(position);
  // A blade asks for a strike, a thrown item for a throw (at most one a second).
  if (r == ACTION_COGNER) {
    cogner();
  } else if (r == ACTION_PROJETER && a->cycle.cycle(1000) == 3) {
    a->set_camp(camp);
    projeter();
    a->cycle.remise_a_zero();
  }
  diffusion = 0;
  if (a->get_type2() == 8 && a->cycle.cycle(250) == 3) {
    if (aura_activee) {
      retirer_aura();
    } else {
      long* cible_aura = nullptr;
      switch (a->get_type()) {
        case 6:
          cible_aura = &vitesse;
          break;
        case 7:
          cible_aura = &force;
          break;
        case 8:
          cible_aura = &regeneration;
          break;
        default:
          break;
      }
      if (cible_aura) {
        P_aura = cible_aura;
        before_aura = static_cast<int>(*cible_aura);
        *cible_aura *= 2;
        aura_activee = true;
      }
    }
    a->cycle.remise_a_zero();
  }
}

void Tramer::discret() {
  const bool lourd = ArmePrincipale && ArmePrincipale->get_type() == 2;
  switch (action) {
    case ACTION_COURIR:
      action = ACTION_ACCROUPI;
      break;
    case ACTION_ACCROUPI:
      action = lourd ? ACTION_COURIR : ACTION_COUCHE;
      break;
    case ACTION_TIRER:
      action = ACTION_TIRER_ACCROUPI;
      break;
    case ACTION_TIRER_ACCROUPI:
      action = lourd ? ACTION_TIRER : ACTION_TIRER_COUCHE;
      break;
    default:
      action = ACTION_COURIR;
      break;
  }
}

void Tramer::courir() {
  if (action == ACTION_TOMBER || action == ACTION_SAUTER) return;
  action = ACTION_COURIR;
  diffusion = 0;
  if (ArmePrincipale) bras_en_cours = ArmePrincipale->get_type();
}

Armes* Tramer::changerdarme(Armes* actuelle, Armes** liste, int n) {
  if (!liste || n <= 0) return actuelle;
  Armes* suivante = liste[0];
  for (int i = 0; i + 1 < n; ++i) liste[i] = liste[i + 1];
  liste[n - 1] = actuelle;
  return suivante;
}

void Tramer::PrendreArme(Armes* arme) {
  Armes* copie = Reproduire_Arme(arme);
  if (!copie) return;
  delete ArmePrincipale;
  ArmePrincipale = copie;
}

bool Tramer::CollisionavecHero(Mapping* objet) { return objet && chevauche(this, objet); }

// --------------------------------------------------------------------------- probes

short Tramer::p_collision(bool tous, long depart) {
  const long x = position.x, y = position.y;
  const long w = TramePrincipale.w, h = TramePrincipale.h;
  const long d = relever_decalage_y();
  const long v = vitesse;
  const long gauche = x + 50, droite = x + w - 50;
  if (depart < 0) depart = 0;
  for (long i = depart; i < Mapping::dernier_objet; ++i) {
    Mapping* O = Mapping::Objets[i];
    if (!O || O == this || !O->image || !O->image[0] || !O->physique || O->camp == camp) continue;
    if (O->type_objet == OBJET_DESTRUCTIBLE) continue;
    if (O->type_objet == OBJET_VEHICULE && O->camp == 2) continue;
    if ((O->type_objet == OBJET_SOLDAT || O->type_objet == OBJET_VEHICULE) && !tous) continue;
    if (O->type_objet == OBJET_ASCENSEUR && !tous && direction != 2) continue;
    const long otx = O->TramePrincipale.x;
    const long L = O->position.x + (O->direction == 1 ? otx : 0);
    const long R = O->position.x + O->TramePrincipale.w - (O->direction == 1 ? 0 : otx);
    const long T = O->position.y + O->relever_decalage_y();
    const long B = O->position.y + O->TramePrincipale.h;
    bool bloque = false;
    if (direction == 0 || direction == 1) {
      if (y + d < B && y + h - 16 > T) {
        const long dx = direction == 0 ? v : -v;
        bloque = gauche + dx < R && droite + dx > L;
      }
    } else if (gauche < R && droite > L) {
      if (direction == 2)
        bloque = y + 8 < B && y + h + 8 > T;
      else
        bloque = T < y + h - v && B > y - saut;
    }
    if (bloque) {
      colliser = i;
      return 0;
    }
  }
  return 2;
}

short Tramer::Esca_collision() {
  const long w = TramePrincipale.w, h = TramePrincipale.h;
  const long avance = direction == 1 ? -20 : 20;
  const long gauche = position.x + 50 + avance, droite = position.x + w - 50 + avance;
  const long pieds = position.y + h;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* O = Mapping::Objets[i];
    if (!O || O == this || !O->physique || O->camp == camp) continue;
    if (O->type_objet != OBJET_OBSTACLE && O->type_objet != OBJET_ASCENSEUR) continue;
    const long L = O->position.x, R = O->position.x + O->TramePrincipale.w;
    const long T = O->position.y;
    if (!(gauche < R && droite > L)) continue;
    if (T >= pieds - 32 && T <= pieds - 16 && T > position.y) {
      colliser = i;
      return 0;
    }
  }
  return 2;
}

// --------------------------------------------------------------------------- interaction

void Tramer::interraction() {
  if (evenementie.cycle(500) != 3) return;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || o == this || !o->affichage || !o->vivant) continue;
    if (chevauche(this, o)) o->interragir(this);
  }
  if (layer == 0 && !cacher) {
    cacher = true;
  } else {
    cacher = false;
    layer = 4;
  }
  evenementie.remise_a_zero();
}

void Tramer::interraction2() {
  if (evenementie.cycle(500) != 3) return;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || o == this || !o->affichage || !o->vivant) continue;
    if (chevauche(this, o)) o->interragir2(this);
  }
  evenementie.remise_a_zero();
  if (ArmePrincipale) general::fusil_choisi = IndiceArsenal(ArmePrincipale);
}

// --------------------------------------------------------------------------- the body step

void Tramer::changer_arme_principale() {
  if (!ArmePrincipale || ArmePrincipale->cycle.cycle(250) != 3 || action == ACTION_LUNETTE || !Inventaire ||
      !Inventaire[0])
    return;
  general::pistolet_choisi = IndiceArsenal(ArmePrincipale);
  ArmePrincipale = changerdarme(ArmePrincipale, Inventaire, 1);
  ArmePrincipale->cycle.remise_a_zero();
  general::fusil_choisi = IndiceArsenal(ArmePrincipale);
  if (ArmePrincipale->get_type() == 2) action = ACTION_COURIR;
}

void Tramer::finir_tir() {
  switch (action) {
    case ACTION_TIRER:
      action = ACTION_COURIR;
      break;
    case ACTION_TIRER_ACCROUPI:
      action = ACTION_ACCROUPI;
      break;
    case ACTION_TIRER_COUCHE:
      action = ACTION_COUCHE;
      break;
    case ACTION_TIRER_LUNETTE:
      action = ACTION_LUNETTE;
      break;
    default:
      break;
  }
}

// A soldier's step: the player's controls (clavier) or the AI's lift guard, then the body's steps.
void Tramer::evenement_hero(int clavier, bool mouvement) {
  En_mouvement = mouvement;
  const int W = LargeurEcran(), SH = HauteurEcran();
  const long h = TramePrincipale.h;

  if (clavier)
    commandes_du_joueur(W, SH);
  else if (En_mouvement)
    rester_sur_ascenseur(h);

  tester_sol(h, SH);
  monter(h);
  chuter(h, SH);
  avancer();
  tirer_arme_principale(W);
}

// The player's keys and mouse, in the order they are read.
void Tramer::commandes_du_joueur(int W, int SH) {
  changer_posture_au_clavier();
  if (touche(controles::C_RECHARGER) && ArmePrincipale) ArmePrincipale->Tirer(position, true);
  sortir_de_cachette();
  if (touche(controles::C_INTERRAGIR)) interraction();
  if (touche(controles::C_RAMASSER)) interraction2();
  changer_arme_au_clavier();
  // A firing form lasts one frame unless the trigger is held again below.
  finir_tir();
  basculer_lunette(W, SH);
  // The hero's weapons fire the player's shots (head shots, kills and experience count them).
  if (ArmePrincipale) ArmePrincipale->sethero(true);
  if (ArmeSecondaire) ArmeSecondaire->sethero(true);
  deplacer_au_clavier();
  // The left button fires the main weapon, the right one the secondary weapon.
  if (Souris[1])
    tirer();
  else if (Souris[3])
    tirer2();
  // The view follows the scope.
  if ((action == ACTION_LUNETTE || action == ACTION_TIRER_LUNETTE) && ArmePrincipale &&
      ArmePrincipale->snipe) {
    general::Scrolling.x = cible.x;
    general::Scrolling.y = cible.y;
  }
}

// The posture key steps through standing, crouched and prone, every 500 ms at most.
void Tramer::changer_posture_au_clavier() {
  if (touche(controles::C_DISCRET) && evenementie.cycle(500) == 3) {
    discret();
    evenementie.remise_a_zero();
  }
}

// A hidden soldier that nothing covers any more comes out of hiding, back on the soldiers' layer.
void Tramer::sortir_de_cachette() {
  if (!cacher) return;
  bool couvert = false;
  for (long i = 0; i < Mapping::dernier_objet && !couvert; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (o && o != this && o->affichage && o->vivant && chevauche(this, o)) couvert = true;
  }
  if (!couvert) {
    cacher = false;
    layer = 4;
  }
}

// The wheel or the weapon keys: the next main weapon, or the next secondary one every 250 ms.
void Tramer::changer_arme_au_clavier() {
  if (Souris[5] || touche(controles::C_ARMEP)) {
    changer_arme_principale();
  } else if (Souris[4] || touche(controles::C_ARMES)) {
    if (ArmeSecondaire && ArmeSecondaire->cycle.cycle(250) == 3 && Inventaire2) {
      ArmeSecondaire = changerdarme(ArmeSecondaire, Inventaire2, 2);
      if (ArmeSecondaire) ArmeSecondaire->cycle.remise_a_zero();
    }
  }
}

// The aim key puts the eye to a sniper's scope (view a screen up) or takes it away, every 200 ms at most.
void Tramer::basculer_lunette(int W, int SH) {
  if (ArmePrincipale && ArmePrincipale->snipe && evenementie.cycle(200) == 3 && touche(controles::C_VISER)) {
    if (action != ACTION_LUNETTE && action != ACTION_TIRER_LUNETTE) {
      action = ACTION_LUNETTE;
      cible.x = static_cast<Sint16>(position.x - (direction == 1 ? W / 2 : 0));
      cible.y = static_cast<Sint16>(position.y - SH);
    } else {
      courir();
    }
    evenementie.remise_a_zero();
  }
}

// The arrows walk and turn the soldier and the jump key jumps; through the scope the arrows move its view.
void Tramer::deplacer_au_clavier() {
  const bool lunette = action == ACTION_LUNETTE || action == ACTION_TIRER_LUNETTE;
  if (!lunette) {
    const bool d = touche(controles::C_DROITE), g = touche(controles::C_GAUCHE);
    if (d != g) {
      En_mouvement = true;
      direction = d ? 0 : 1;
    } else {
      En_mouvement = false;
    }
    if (touche(controles::C_SAUT)) sauter();
  } else {
    En_mouvement = false;
    if (touche(controles::C_GAUCHE)) deplacer_sature(cible.x, -20);
    if (touche(controles::C_DROITE)) deplacer_sature(cible.x, 20);
    if (touche(controles::C_BAS)) deplacer_sature(cible.y, -20);
    if (touche(controles::C_HAUT)) deplacer_sature(cible.y, 20);
  }
}

// A soldier the AI walks stops instead of walking off a lift that is between floors.
void Tramer::rester_sur_ascenseur(long h) {
  const long pieds = position.y + h;
  for (int i = 0; i < Ascenseur::nb_ascenseurs && i < Ascenseur::CAPACITE; ++i) {
    Ascenseur* a = Ascenseur::Ascenseurs[i];
    if (!a || a->etage) continue;
    const bool dessus = position.x < a->position.x + a->TramePrincipale.w &&
                        position.x + TramePrincipale.w > a->position.x;
    const long ecart = a->position.y - pieds;
    if (dessus && ecart <= 8 && ecart >= -8) {
      En_mouvement = false;
      break;
    }
  }
}

// The movement probe toward sens (0 right, 1 left, 2 down, 3 up) without turning the soldier.
short Tramer::sonder(short sens) {
  const short d = direction;
  direction = sens;
  const short r = p_collision(false, 0);
  direction = d;
  return r;
}

// Feet on the top of object i of the table (8 pixels into it); nothing when i is no object.
void Tramer::poser_sur(long i, long h) {
  Mapping* o = (i >= 0 && i < Mapping::dernier_objet) ? Mapping::Objets[i] : nullptr;
  if (o) position.y = sature16(o->position.y - h + 8);
}

// A soldier on its feet with nothing below starts falling (onto a step ahead it steps up instead).
void Tramer::tester_sol(long h, int SH) {
  if (vivant && !(action >= ACTION_COGNER && action <= ACTION_ATTERRIR) && action != ACTION_EJECTE) {
    const short bas = sonder(2);
    if (En_mouvement && Esca_collision() == 0)
      poser_sur(colliser, h);
    else if (bas == 2 && (position.y + h + 8 <= SH - 15 || general::sous_marin))
      action = ACTION_TOMBER;
  }
}

// Walking onto a step climbs it; a jump rises by `saut` every 50 ms until something is overhead.
void Tramer::monter(long h) {
  if (action == ACTION_COURIR && En_mouvement && Esca_collision() == 0) poser_sur(colliser, h);
  if (action == ACTION_SAUTER && csaut.cycle(50) == 3) {
    if (sonder(3) == 2) {
      deplacer_sature(position.y, -saut);
      csaut.remise_a_zero();
    } else {
      action = ACTION_TOMBER;
    }
  }
}

// The falling, thrown back, dying and dead drop 16 pixels a frame onto an object or the screen's bottom.
void Tramer::chuter(long h, int SH) {
  if (action == ACTION_TOMBER || action == ACTION_MOURIR || action == ACTION_EJECTE || !vivant) {
    const short bas = sonder(2);
    if (En_mouvement && Esca_collision() == 0) {
      poser_sur(colliser, h);
    } else if (bas == 2) {
      if (position.y < SH - h - 23 || general::sous_marin) {
        deplacer_sature(position.y, 16);
        if (!general::sous_marin && general::Scrolling.y > 0) general::Scrolling.y = 0;
      } else {
        if (action == ACTION_TOMBER) {
          action = ACTION_ATTERRIR;
          frequence = 200;
        }
        position.y = sature16(SH - h - 15);
      }
    } else {
      if (action == ACTION_TOMBER) {
        action = ACTION_ATTERRIR;
        frequence = 200;
      }
      poser_sur(colliser, h);
    }
  }
}

// Walking where the way is free, or thrown back the blow's way; the player stops at the field's ends.
void Tramer::avancer() {
  switch (action) {
    case ACTION_COURIR:
    case ACTION_TIRER:
    case ACTION_TIRER_ACCROUPI:
    case ACTION_TOMBER:
    case ACTION_SAUTER:
    case ACTION_ATTERRIR:
    case ACTION_ACCROUPI:
      if (En_mouvement && sonder(direction) == 2)
        deplacer_sature(position.x, direction == 1 ? -vitesse : vitesse);
      break;
    case ACTION_EJECTE:
      if (sonder(directionE == 1 ? 1 : 0) == 2)
        deplacer_sature(position.x, directionE == 1 ? -vitesse : vitesse);
      break;
    default:
      break;
  }
  if (classe == 4) position.x = sature16(terrain::borner(position.x, TramePrincipale.w));
}

// In a firing form the main weapon fires from the hand toward the aim point, and the recoil moves the aim.
void Tramer::tirer_arme_principale(int W) {
  if ((action == ACTION_TIRER || action == ACTION_TIRER_ACCROUPI || action == ACTION_TIRER_LUNETTE ||
       action == ACTION_TIRER_COUCHE) &&
      posseder_arme && viser() && ArmePrincipale) {
    Armes* arme = ArmePrincipale;
    bras_en_cours = arme->get_type();
    const bool lunette = action == ACTION_LUNETTE || action == ACTION_TIRER_LUNETTE;
    long ax = cible.x, ay = cible.y;
    const long w = TramePrincipale.w;
    if (classe == 4) {
      if (!lunette) {
        ax += general::Scrolling.x;
        ay += general::Scrolling.y;
        if (cible.x != W / 2) direction = cible.x < W / 2 ? 1 : 0;
      } else {
        direction = (general::Scrolling.x + W / 2 < position.x + w / 2) ? 1 : 0;
      }
    }
    arme->set_direction(direction);
    arme->set_camp(camp);
    const int s = perso_valide::sexe(description);
    const SDL_Rect ancre = general::pos_bras[s][nature_mvt()][kind_ancre(bras_en_cours)];
    const long ox = position.x + (direction == 1 ? w - ancre.x : ancre.x);
    const long oy = position.y + ancre.y;
    long tx = ax, ty = ay;
    if (lunette) {
      if (SDL_Surface* l = AllouerImage("Armes/Lunette.png", 0)) {
        tx += l->w / 2;
        ty += l->h / 2;
      }
    } else if (arme->viseur) {
      tx -= arme->viseur->w / 2;
      ty -= arme->viseur->h / 2;
    }
    const double angle = angle_de_visee(ox, oy, tx, ty, direction);
    const double a = angle * 3.14159265 / 180.0;
    SDL_Surface* img = arme->donnerImage(direction, 0);
    const long L = img ? img->w : 0;
    SDL_Rect bouche = Rect(static_cast<int>(ox + std::cos(a) * L), static_cast<int>(oy - std::sin(a) * L),
                           position.w, position.h);
    const short avant = arme->charge_actuelle;
    // Soldiers the AI plays never run dry: like a turret's gunner they fire from an unlimited
    // reserve (their magazine still empties and reloads), so a line in sight of the enemy keeps
    // shooting. The soldier the player controls (the one the camera follows) counts every round.
    const bool joueur = classe == 4 || this == Mapping::centre_scrolling;
    arme->Tirer(bouche, false, true, angle, action == ACTION_TIRER_LUNETTE, !joueur);
    if (arme == ArmePrincipale && arme->charge_actuelle != avant) {
      const int r = (std::rand() % 2) ? 1 : -1;
      deplacer_sature(cible.y, static_cast<long long>(r * arme->get_force() * 0.7));
      if (classe == 4 && action != ACTION_TIRER_LUNETTE) platform::warpMouse(cible.x, cible.y);
    }
  }
}
