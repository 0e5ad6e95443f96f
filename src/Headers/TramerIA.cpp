// The soldiers' frame step: alert state and reinforcements on infiltration levels, aiming, the
// choice of behaviour and its execution; and the objective clean-up when an object is deleted.
#include "TramerIA.h"

#include <cstdlib>

#include "Armes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Objectifs.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "cc.h"

namespace {

long centre_x(const Mapping* m) { return m->position.x + m->TramePrincipale.w / 2; }
long centre_y(const Mapping* m) { return m->position.y + m->TramePrincipale.h / 2; }

bool est_hero(const Tramer* t) { return t->classe == 4; }

bool alerte(const Tramer* t) { return t->statut == 1 || t->statut == 2 || t->statut == 4; }

// The way ahead (in the soldier's direction) is blocked.
bool bloque_devant(Tramer* t) { return t->p_collision(false, 0) == 0; }

// The nearest enemy in sight is beyond the distance at which the soldier opens fire.
bool hors_de_portee(Tramer* t) {
  Tramer* e = t->ReleverEnnemiLePlusProcheVisible();
  return e && t->calcul_distance(e) > t->vue() / (e->nature_mvt() + 1);
}

void demi_tour(Tramer* t) { t->direction = t->direction == 1 ? 0 : 1; }

// Back on its feet from a firing form or a posture (airborne, striking or thrown-back soldiers
// keep their action).
void debout(Tramer* t) {
  switch (t->action) {
    case ACTION_TIRER:
    case ACTION_TIRER_ACCROUPI:
    case ACTION_ACCROUPI:
    case ACTION_LUNETTE:
    case ACTION_TIRER_LUNETTE:
    case ACTION_COUCHE:
    case ACTION_TIRER_COUCHE:
      t->action = ACTION_COURIR;
      break;
    default:
      break;
  }
}

// --------------------------------------------------------------------------- alert state

void etat_alerte(Tramer* t) {
  if (!general::infiltration) {
    t->statut = 4;
    return;
  }
  if (t->camp != 1) {
    t->statut = 4;
    if (t->comportement_actuel != COMPORTEMENT_SUIVRE && !est_hero(t))
      t->comportement_actuel = COMPORTEMENT_SANS_ENNEMI;
    return;
  }
  auto changer = [t](int s) {
    if (t->statut == s) return;
    t->statut = s;
    t->DureeStatut.remise_a_zero();
  };
  if (t->statut == 0 && t->action == ACTION_EJECTE) changer(3);
  // Seeing an enemy raises a calm or searching soldier to "spotted"; an alerted one keeps its
  // alarm running.
  if (t->statut == 0 || t->statut == 3) {
    Tramer* e = t->ReleverEnnemiLePlusProcheVisible();
    if (e && static_cast<long>(t->calcul_distance(e)) * (e->nature_mvt() + 1) < t->vue()) changer(2);
  }
  switch (t->statut) {
    case 3:
      if (!t->clone && t->DureeStatut.cycle(5000) == 3) changer(0);
      break;
    case 2:
      if (t->DureeStatut.cycle(1000) == 3) changer(1);
      break;
    case 1:
      if (t->DureeStatut.cycle(500) == 3) {
        t->appeler_renfort();
        t->DureeStatut.remise_a_zero();
      }
      break;
    default:
      break;
  }
}

// --------------------------------------------------------------------------- aiming

void viser_ia(Tramer* t) {
  Armes* arme = t->ArmePrincipale;
  const bool tireur = arme && arme->snipe;
  const long sx = centre_x(t), sy = centre_y(t);
  if (!tireur) t->cible.x = sature16(sx + (t->direction == 1 ? -200 : 200));
  Tramer* e = t->ReleverEnnemiLePlusProcheVisible();
  if (!e || t->calcul_distance(e) > t->vue()) {
    t->cible.y = sature16(sy + 30);
    return;
  }
  long ax = t->cible.x, ay = t->cible.y;
  if (arme && arme->viseur) {
    ax += arme->viseur->w / 2;
    ay += arme->viseur->h / 2;
  }
  const long dx = ax - sx;
  if (dx == 0) return;  // no line through one point: the aim waits for the next frame
  // The aim line keeps an integer slope.
  const int pente = static_cast<int>((ay - sy) / dx);
  const int origine = static_cast<int>(sy - static_cast<long>(pente) * sx);
  const long ex = centre_x(e), ey = centre_y(e);
  const long ligne = y(static_cast<int>(ex), pente, origine);
  if (std::labs(ligne - ey) > 20) deplacer_sature(t->cible.y, ligne < ey ? 10 : -10);
}

// --------------------------------------------------------------------------- behaviours

// Follower (COMPORTEMENT_SUIVRE): stays with the nearest ally, copies its posture and hiding, fires at
// enemies ahead.
void suivre(Tramer* t) {
  Tramer* a = nullptr;
  int d_min = 0;
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* o = Tramer::Persos[i];
    if (!o || o == t || !o->affichage || !o->vivant || o->camp != t->camp) continue;
    const int d = t->calcul_distance(o);
    if (!a || d < d_min) {
      a = o;
      d_min = d;
    }
  }
  if (!a) {
    t->Aucun();
    return;
  }
  bool marcher = true;
  if (std::labs(t->calcul_distance_x(a)) < 151)
    marcher = false;
  else
    t->retourner_sens(a);
  const short a_sol = t->action;
  const bool au_sol = a_sol == ACTION_COURIR || a_sol == ACTION_TIRER || a_sol == ACTION_TIRER_ACCROUPI ||
                      a_sol == ACTION_ACCROUPI || a_sol == ACTION_COUCHE || a_sol == ACTION_TIRER_COUCHE;
  if (au_sol && t->nature_mvt() != a->nature_mvt()) t->discret();
  t->cacher = a->get_cacher();
  t->layer = a->layer;
  const bool debout_ = t->nature_mvt() == 0 && (t->action == ACTION_COURIR || t->action == ACTION_TIRER);
  Tramer* e = t->ReleverEnnemiLePlusProcheVisible();
  if (debout_) {
    if (e && std::labs(t->calcul_distance_x(e)) < t->vue() && !t->cacher && !t->collifumee())
      t->action = ACTION_TIRER;
    else
      t->action = ACTION_COURIR;
  }
  t->evenement_hero(0, marcher);
}

void embarquer(Tramer* t) {
  Vehicule* v = ReleverVehiculeLibre(t);
  if (!v) {
    t->Attaque();
    return;
  }
  if (std::labs(t->calcul_distance_x(v)) < 151) {
    v->interragir(t);
    return;
  }
  t->retourner_sens(v);
  t->evenement_hero(0, 1);
}

void choisir(Tramer* t) {
  t->En_mouvement = true;
  if (t->Objectif) {
    t->comportement_actuel = est_hero(t) ? COMPORTEMENT_HERO : COMPORTEMENT_OBJECTIF;
    return;
  }
  if (t->comportement_actuel == COMPORTEMENT_SUIVRE) return;
  if (t->classe == 1) {
    t->comportement_actuel = COMPORTEMENT_EMBARQUER;
    Tramer* e = t->ReleverEnnemiLePlusProcheVisible();
    if (e && std::labs(t->calcul_distance_x(e)) < t->vue()) t->comportement_actuel = COMPORTEMENT_ATTAQUE;
    if (!t->ReleverEnnemiLePlusProche()) t->comportement_actuel = COMPORTEMENT_SANS_ENNEMI;
    if (!ReleverVehiculeLibre(t) && t->action != ACTION_LUNETTE) t->Attaquer_Ennemi();
    return;
  }
  if (est_hero(t))
    t->comportement_actuel = COMPORTEMENT_HERO;
  else if (t->action != ACTION_LUNETTE)
    t->Attaquer_Ennemi();
}

void executer(Tramer* t) {
  switch (t->comportement_actuel) {
    case COMPORTEMENT_OBJECTIF: {
      Tramer* e = t->ReleverEnnemiLePlusProcheVisible();
      if (e && t->calcul_distance(e) < t->vue())
        t->Attaque();
      else if (t->Objectif)
        t->Accomplir_Objectif();
      else
        t->Aucun();
      break;
    }
    case COMPORTEMENT_ATTAQUE:
      if (alerte(t)) {
        t->Attaque();
      } else if (t->statut == 0) {
        t->Effectuer_Ronde(t->pos_depart);
      } else {  // searching
        if (!t->clone && t->evenementie.cycle(5000) == 3) {
          t->Aucun();
          break;
        }
        if (bloque_devant(t)) demi_tour(t);
        t->Attaque();
      }
      break;
    case COMPORTEMENT_HERO:
      t->evenement_hero(1, 1);
      break;
    case COMPORTEMENT_EMBARQUER:
      embarquer(t);
      break;
    case COMPORTEMENT_SUIVRE:
      suivre(t);
      break;
    default:  // COMPORTEMENT_SANS_ENNEMI too
      t->Attaque();
      break;
  }
}

// --------------------------------------------------------------------------- objective clean-up

// A deleted object is nobody's objective any more (reinforcement clones, destroyed shots...).
void oublier_objectif(Mapping* detruit) {
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (t && t != detruit && t->Objectif == detruit) t->Objectif = nullptr;
  }
  for (int i = 0; i < Tramer::CAPACITE_RENFORTS; ++i) {
    Tramer* t = Tramer::Renforts[i];
    if (t && t != detruit && t->Objectif == detruit) t->Objectif = nullptr;
  }
  for (int c = 0; c < 2; ++c)
    for (int e = 0; e < Tramer::NB_ESCOUADES; ++e)
      if (Tramer::ordre_escouades[c][e] == detruit) Tramer::ordre_escouades[c][e] = nullptr;
  Objectif::Oublier(detruit);
}

}  // namespace

// --------------------------------------------------------------------------- frame step

void ComportementIA(Tramer* t) {
  if (!t) return;

  // The hidden, the dying and the dead only fall.
  if (!t->affichage || t->action == ACTION_MOURIR || !t->vivant) {
    t->evenement_hero(0, 0);
  } else {
    t->Regenerer();
    etat_alerte(t);  // and the call for reinforcements
    // In open fighting (statut 4) a soldier goes for its objective while the objective stands; a
    // fallen one is forgotten.
    if (t->statut == 4 && t->Objectif) {
      if (!t->Objectif->vivant)
        t->Objectif = nullptr;
      else if (!est_hero(t) && t->comportement_actuel != COMPORTEMENT_SUIVRE)
        t->comportement_actuel = COMPORTEMENT_OBJECTIF;
    }
    if (!est_hero(t)) viser_ia(t);
    // The behaviour is chosen, then carried out.
    choisir(t);
    executer(t);
  }
}

void Tramer::Attaquer_Ennemi() {
  comportement_actuel = ReleverEnnemiLePlusProche() ? COMPORTEMENT_ATTAQUE : COMPORTEMENT_SANS_ENNEMI;
}

// Idle. With no one to shoot at, a soldier caught in a firing form stops firing (the body step
// fires whenever the action is a firing form) and stays in its posture.
void Tramer::Aucun() {
  finir_tir();
  evenement_hero(0, 0);
}

void Tramer::Effectuer_Ronde(SDL_Rect point) {
  if (std::labs(static_cast<long>(point.x) - position.x) > 400 || bloque_devant(this)) retourner_sens(point);
  const long v = vitesse;
  vitesse = v / 2;
  evenement_hero(0, 1);
  vitesse = v;
}

void Tramer::Attaque() {
  bool marcher = true;
  // A centre of the other side or of nobody's within reach is taken, standing still.
  const int adverse = camp == 0 ? 1 : 0;
  for (int c : {adverse, 2}) {
    cc* centre = ReleverCCLePlusProche(this, c);
    if (centre && calcul_distance(centre) < 199) {
      centre->interragir(this);
      marcher = false;
    }
  }
  // Spacing in the squad: no walking within 99 pixels of an ally. A soldier whose enemy in sight is
  // out of his reach still closes in past an ally who is out of reach too: a squad never stands
  // behind a leader who cannot fire.
  Tramer* allie = ReleverAllieLePlusProcheVisible();
  if (allie && calcul_distance(allie) < 99 && !(hors_de_portee(this) && hors_de_portee(allie)))
    marcher = false;
  // The target: the nearest enemy in sight; an alerted soldier with none in sight turns toward the
  // nearest one anywhere.
  Tramer* e = ReleverEnnemiLePlusProcheVisible();
  if (!e) {
    if (!alerte(this)) {
      finir_tir();  // nothing in sight: no round leaves
      evenement_hero(0, 1);
      return;
    }
    e = ReleverEnnemiLePlusProche();
    if (!e) {
      Aucun();
      return;
    }
    if (std::labs(calcul_distance_y(e)) < HauteurEcran() / 2)
      retourner_sens(e);
    else if (bloque_devant(this))
      demi_tour(this);
  }
  // Within 199 pixels it strikes.
  if (calcul_distance(e) < 199) {
    cogner();
    retourner_sens(e);
    evenement_hero(0, 0);
    return;
  }
  // It fires when in range (and not in smoke), otherwise it closes in.
  if (calcul_distance(e) > vue() / (e->nature_mvt() + 1)) {
    debout(this);
    evenement_hero(0, marcher);
    return;
  }
  if (collifumee()) {
    evenement_hero(0, marcher);
    return;
  }
  // The AI fires at a quarter of the weapon's rate: the interval is stretched for this step.
  Armes* arme = ArmePrincipale;
  const short frequence_arme = arme ? arme->frequence : 0;
  if (arme) {
    const long f = static_cast<long>(frequence_arme) * 4;
    arme->frequence = static_cast<short>(f > 32767 ? 32767 : f);
  }
  tirer();
  evenement_hero(0, 0);
  if (arme && arme == ArmePrincipale) arme->frequence = frequence_arme;
}

void Tramer::Accomplir_Objectif() {
  Mapping* o = Objectif;
  if (!o) {
    Aucun();
    return;
  }
  if (o->type_objet == OBJET_CC && o->camp == 1) {
    if (calcul_distance(o) > 399) {
      Effectuer_Ronde(o->position);
      return;
    }
    if (calcul_distance(o) < 199) o->interragir(this);
    Attaque();
    return;
  }
  // Vehicles are looked at before the other allied objects: an allied vehicle is boarded too.
  if (o->type_objet == OBJET_VEHICULE && (o->camp == 0 || o->camp == 2)) {
    Effectuer_Ronde(o->position);
    if (calcul_distance(o) < 199) o->interragir(this);
    return;
  }
  if (o->camp == 0 && o->type_objet != OBJET_SOLDAT) {
    Effectuer_Ronde(o->position);
    return;
  }
  if (o->camp == 0 && o->type_objet == OBJET_SOLDAT) {
    if (calcul_distance(o) < 200) {
      retourner_sens(o);
      demi_tour(this);
      evenement_hero(0, 0);
    } else {
      retourner_sens(o);
      evenement_hero(0, 1);
    }
    return;
  }
  retourner_sens(o);
  evenement_hero(0, 1);
}

void Tramer::appeler_renfort() {
  cc* centre = ReleverCCLePlusProche_x(this, camp);
  if (!centre) centre = ReleverCCLePlusProche(this, camp);
  if (!centre || !ReleverEnnemiLePlusProche() || nb_renfort > MAX_RENFORTS - 1) return;
  int place = -1;
  for (int i = 0; i < CAPACITE_RENFORTS; ++i)
    if (!Renforts[i]) {
      place = i;
      break;
    }
  if (place < 0) return;
  Tramer* r = new Tramer(this);
  if (!r->enregistre) {  // the object table is full
    delete r;
    return;
  }
  r->position.x = centre->position.x;
  r->position.y = sature16(centre->position.y - 100);
  r->clone = true;
  r->statut = 3;
  r->DureeStatut.en_cours = true;
  r->DureeStatut.remise_a_zero();
  if (Tramer* e = r->ReleverEnnemiLePlusProche()) r->retourner_sens(e);
  Renforts[place] = r;
  ++nb_renfort;
}

void BrancherIA() {
  tramer_crochets::comportement_ia = &ComportementIA;
  monde_crochets::ajouter_avant_destruction(&oublier_objectif);
}
