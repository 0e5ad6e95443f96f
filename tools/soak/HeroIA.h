// Hands the hero's body to a stand-in player for tools and tests: while a HeroParIA lives, the
// soldiers' step hook runs a step that plays the hero (the player-controlled soldier, classe 4)
// the way a player does, through nothing but what a player has: he walks, jumps, turns, moves his
// reticle at a mouse's pace, holds the trigger, swaps to his spare weapon, captures a centre by
// standing at it and presses "interact" on a target. His weapons stay the player's, so his hits
// above the head line are head shots and his kills count as his. Every other soldier gets the
// game's own step. The hook is put back when the controller goes.
//
// How he plays: he pushes toward the enemy (the nearest enemy soldier, or on an infiltration map
// the targets to destroy and then the end marker), picks the nearest enemy on screen, brings the
// reticle onto its head and fires once it is there (so a round is a head shot more often than
// not), stops closing in at a firing distance, takes his rocket launcher against soldiers that do
// not respawn (level targets, whose heads are no shortcut), and falls back toward his own lines
// when his life runs low, coming back once it has grown again; nearly dry, he goes back to his
// side's centre to be re-armed.
//
// Shared by the orvantis_soak tool and the tests (header only).
#ifndef ORVANTIS_TOOLS_HEROIA_H
#define ORVANTIS_TOOLS_HEROIA_H

#include <cstdlib>

#include "Armes.h"
#include "Headers.h"
#include "Mapping.h"
#include "Ombre.h"
#include "Tramer.h"
#include "TramerIA.h"
#include "cc.h"

namespace soak {

// How the stand-in player plays (pixels of the level; one step is one frame pass).
struct JeuDuJoueur {
  int demi_ecran = 480;       // he sees as far as the window shows on either side of him
  int hauteur_vue = 150;      // and shoots at what stands about level with him
  int portee_tir = 400;       // he holds the trigger on a target this near
  int ecart_voulu = 280;      // and closes in no nearer than this
  int vitesse_visee = 6;      // the reticle moves this much a step on each axis (a hand on a mouse)
  int tolerance_visee = 6;    // he fires once the reticle is this near the head
  int repli_pour_cent = 35;   // below this share of his life he falls back...
  int retour_pour_cent = 85;  // ...until it is back to this
  int munitions_basses = 40;  // with fewer rounds left he picks up a rifle lying in sight
  int coups_sans_effet = 12;  // after this many rounds at one target he closes in on it
  int contact = 120;          // that near (and, with nothing left to fire, knife in hand)
};

class HeroParIA {
 public:
  explicit HeroParIA(const JeuDuJoueur& jeu = JeuDuJoueur())
      : avant_(tramer_crochets::comportement_ia),
        fusil_(general::fusil_choisi),
        pistolet_(general::pistolet_choisi) {
    memoire() = Memoire();
    memoire().jeu = jeu;
    tramer_crochets::comportement_ia = &etape;
  }
  // His weapon swaps change the loadout as the game's key does; the next run starts from the one
  // he was given.
  ~HeroParIA() {
    tramer_crochets::comportement_ia = avant_;
    general::fusil_choisi = fusil_;
    general::pistolet_choisi = pistolet_;
  }
  HeroParIA(const HeroParIA&) = delete;
  HeroParIA& operator=(const HeroParIA&) = delete;

  // The step of one soldier: the hero gets the stand-in player, everyone else the game's own step.
  static void etape(Tramer* t) {
    if (!t || t->classe != 4) {
      ComportementIA(t);
      return;
    }
    if (!t->affichage || t->action == ACTION_MOURIR || !t->vivant || t->stats.pv_restants <= 0) {
      corps(t, false);  // the dead only fall
      return;
    }
    t->Regenerer();  // as the game's own hero step does
    jouer(t);
  }

 private:
  struct Memoire {
    JeuDuJoueur jeu;
    Tramer* corps = nullptr;  // the body he played last step (a new level or a hand-over resets him)
    bool repli = false;
    bool ravitaillement = false;  // dry: back to his side's centre to be re-armed
    bool visee_placee = false;
    long vx = 0, vy = 0;             // where the reticle points, in level pixels
    long x_avant = 0;                // where he stood when he last meant to walk
    int sur_place = 0;               // steps he meant to walk without getting anywhere
    const Mapping* cible = nullptr;  // what he is shooting at
    long coups = 0;                  // rounds fired at it so far
    long munitions_avant = 0;
  };
  static Memoire& memoire() {
    static Memoire m;
    return m;
  }

  static long cx(const Mapping* m) { return m->position.x + m->TramePrincipale.w / 2; }
  static long cy(const Mapping* m) { return m->position.y + m->TramePrincipale.h / 2; }

  // The body step, played as the AI's so that the aim stays in level pixels.
  static void corps(Tramer* t, bool marcher) {
    // Held up by a crate or a ledge: he jumps, as a player does after a moment.
    Memoire& m = memoire();
    if (marcher && t->position.x == m.x_avant) {
      if (++m.sur_place > 10 && debout_sur_place(t)) {
        t->sauter();
        m.sur_place = 0;
      }
    } else {
      m.sur_place = 0;
    }
    m.x_avant = t->position.x;
    t->classe = 0;
    if (t->ArmePrincipale) t->ArmePrincipale->sethero(true);
    if (t->ArmeSecondaire) t->ArmeSecondaire->sethero(true);
    t->evenement_hero(0, marcher);
    t->classe = 4;
    if (t->ArmePrincipale) t->ArmePrincipale->sethero(true);
  }

  static bool debout_sur_place(const Tramer* t) {
    return t->action == ACTION_COURIR || t->action == ACTION_TIRER || t->action == ACTION_ACCROUPI;
  }

  static long munitions(const Armes* a) {
    return a ? static_cast<long>(a->charge_actuelle) + a->nb_munition : 0;
  }

  // The weapon-swap key, through the game's own handling (the main weapon and the spare trade
  // places).
  static void changer_arme(Tramer* t) { t->changer_arme_principale(); }

  static bool lance_roquettes(const Armes* a) {
    return a && dynamic_cast<const LanceRoquette*>(a) != nullptr;
  }

  // Rifle against soldiers that respawn (a head shot ends them); rockets against the rest, or when
  // the rifle is dry.
  static void choisir_arme(Tramer* t, const Tramer* cible) {
    Armes* spare = Inventaire ? Inventaire[0] : nullptr;
    if (!spare || !t->ArmePrincipale) return;
    const bool veut_roquettes = (cible && !cible->reapparaitre) || munitions(t->ArmePrincipale) == 0;
    const bool a_roquettes = lance_roquettes(t->ArmePrincipale);
    if (veut_roquettes != a_roquettes && munitions(spare) > 0) changer_arme(t);
  }

  static Tramer* ennemi_a_l_ecran(Tramer* t) {
    const JeuDuJoueur& j = memoire().jeu;
    Tramer* meilleur = nullptr;
    long d_min = 0;
    for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
      Tramer* e = Tramer::Persos[i];
      if (!e || e == t || e->camp == t->camp || e->camp == 2 || !e->affichage || !e->vivant ||
          e->stats.pv_restants <= 0 || e->get_cacher())
        continue;
      const long dx = std::labs(cx(e) - cx(t)), dy = std::labs(cy(e) - cy(t));
      if (dx > j.demi_ecran || dy > j.hauteur_vue) continue;
      const long d = dx + 2 * dy;  // those on his own level first
      if (!meilleur || d < d_min) {
        meilleur = e;
        d_min = d;
      }
    }
    return meilleur;
  }

  // Where he heads when nothing is on screen.
  static bool but(Tramer* t, long& x, long& y) {
    if (general::infiltration) {
      // The targets first, then the end marker.
      const Mapping* proche = nullptr;
      for (long i = 0; i < Mapping::dernier_objet; ++i) {
        const Mapping* m = Mapping::Objets[i];
        if (!m || m->type_objet != OBJET_DESTRUCTIBLE || m->camp != 1 || m->vie <= 0) continue;
        if (!proche || std::labs(cx(m) - cx(t)) < std::labs(cx(proche) - cx(t))) proche = m;
      }
      if (proche) {
        x = cx(proche);
        y = cy(proche);
      } else {
        x = general::Fin_map.x;
        y = general::Fin_map.y;
      }
      return true;
    }
    // The nearest enemy on his own level, else the nearest centre to take (walking there takes
    // him off a ledge or a nest), else whoever is left.
    const Tramer* proche = nullptr;
    for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
      Tramer* e = Tramer::Persos[i];
      if (!e || e->camp != 1 || !e->affichage || e->get_cacher() || !e->vivant || e->stats.pv_restants <= 0)
        continue;
      if (std::labs(cy(e) - cy(t)) > memoire().jeu.hauteur_vue || std::labs(cx(e) - cx(t)) < 60) continue;
      if (!proche || std::labs(cx(e) - cx(t)) < std::labs(cx(proche) - cx(t))) proche = e;
    }
    if (proche) {
      x = cx(proche);
      y = cy(proche);
      return true;
    }
    const cc* centre = nullptr;
    for (int i = 0; i < cc::nb_cc && i < cc::CAPACITE; ++i) {
      const cc* c = cc::CCs[i];
      if (!c || c->camp == t->camp) continue;
      if (!centre || std::labs(cx(c) - cx(t)) < std::labs(cx(centre) - cx(t))) centre = c;
    }
    if (centre) {
      x = cx(centre);
      y = cy(centre);
      return true;
    }
    if (Tramer* e = t->ReleverEnnemiLePlusProche()) {
      x = cx(e);
      y = cy(e);
      return true;
    }
    return false;
  }

  // A target to destroy on screen (infiltration maps), shot at like a soldier.
  static Mapping* cible_a_detruire(Tramer* t) {
    const JeuDuJoueur& j = memoire().jeu;
    for (long i = 0; i < Mapping::dernier_objet; ++i) {
      Mapping* m = Mapping::Objets[i];
      if (!m || m->type_objet != OBJET_DESTRUCTIBLE || m->camp != 1 || m->vie <= 0 || !m->affichage) continue;
      if (std::labs(cx(m) - cx(t)) <= j.demi_ecran && std::labs(cy(m) - cy(t)) <= j.hauteur_vue) return m;
    }
    return nullptr;
  }

  // The reticle moves toward (x, y) at the hand's pace; true once it is there.
  static bool viser(Tramer* t, long x, long y) {
    Memoire& m = memoire();
    if (!m.visee_placee) {
      m.vx = cx(t) + (t->direction == 1 ? -200 : 200);
      m.vy = cy(t);
      m.visee_placee = true;
    }
    auto approcher = [&](long& v, long but_) {
      const long d = but_ - v;
      v += d > m.jeu.vitesse_visee ? m.jeu.vitesse_visee
                                   : (d < -m.jeu.vitesse_visee ? -m.jeu.vitesse_visee : d);
    };
    approcher(m.vx, x);
    approcher(m.vy, y);
    long px = m.vx, py = m.vy;
    if (Armes* a = t->ArmePrincipale)
      if (a->viseur) {  // the body step aims at the reticle's corner
        px += a->viseur->w / 2;
        py += a->viseur->h / 2;
      }
    t->cible.x = sature16(px);
    t->cible.y = sature16(py);
    return std::labs(m.vx - x) <= m.jeu.tolerance_visee && std::labs(m.vy - y) <= m.jeu.tolerance_visee;
  }

  // The recoil of a shot kicks the reticle: the body step moved cible, the hand feels it.
  static void ressentir_recul(Tramer* t, short avant_y) {
    Memoire& m = memoire();
    m.vy += t->cible.y - avant_y;
  }

  static void face_a(Tramer* t, long x) { t->direction = x < cx(t) ? 1 : 0; }

  static bool bloque_devant(Tramer* t) { return t->p_collision(false, 0) == 0; }

  static void marcher_vers(Tramer* t, long x) {
    face_a(t, x);
    corps(t, std::labs(x - cx(t)) > 40);
  }

  // Standing on a centre that is not his side's, he presses the interaction key on it (only on
  // it: the key would also board a vehicle or hide him in a bush there).
  static bool capturer(Tramer* t) {
    for (int c : {1, 2}) {
      cc* centre = ReleverCCLePlusProche(t, c);
      if (!centre) continue;
      const bool dessus = t->position.x < centre->position.x + centre->TramePrincipale.w &&
                          centre->position.x < t->position.x + t->TramePrincipale.w &&
                          t->position.y < centre->position.y + centre->TramePrincipale.h &&
                          centre->position.y < t->position.y + t->TramePrincipale.h;
      if (dessus) {
        centre->interragir(t);
        return true;
      }
    }
    return false;
  }

  // A weapon lying on the floor in sight and about level with him (not rockets: his rifle is what
  // he trades), the nearest first.
  static ArmeSol* arme_au_sol(Tramer* t) {
    const JeuDuJoueur& j = memoire().jeu;
    ArmeSol* meilleure = nullptr;
    for (long i = 0; i < Mapping::dernier_objet; ++i) {
      ArmeSol* a = dynamic_cast<ArmeSol*>(Mapping::Objets[i]);
      if (!a || !a->vivant || !a->Arme || lance_roquettes(a->Arme) || munitions(a->Arme) <= 0) continue;
      if (std::labs(cx(a) - cx(t)) > j.demi_ecran || std::labs(cy(a) - cy(t)) > j.hauteur_vue) continue;
      if (!meilleure || std::labs(cx(a) - cx(t)) < std::labs(cx(meilleure) - cx(t))) meilleure = a;
    }
    return meilleure;
  }

  // Short of rounds, he walks onto a rifle lying near and presses the pick-up key there; true
  // while he is busy with it.
  static bool ramasser(Tramer* t) {
    if (!t->ArmePrincipale || lance_roquettes(t->ArmePrincipale)) return false;
    if (munitions(t->ArmePrincipale) >= memoire().jeu.munitions_basses) return false;
    ArmeSol* a = arme_au_sol(t);
    if (!a) return false;
    if (t->CollisionavecHero(a)) {
      t->interraction2();
      corps(t, false);
    } else {
      marcher_vers(t, cx(a));
    }
    return true;
  }

  static void jouer(Tramer* t) {
    Memoire& m = memoire();
    if (m.corps != t) {
      const JeuDuJoueur jeu = m.jeu;
      m = Memoire();
      m.jeu = jeu;
      m.corps = t;
    }
    t->finir_tir();  // the trigger is held only on steps that fire
    const long vie = t->stats.pv_max > 0 ? 100 * t->stats.pv_restants / t->stats.pv_max : 100;
    if (vie < m.jeu.repli_pour_cent) m.repli = true;
    if (vie >= m.jeu.retour_pour_cent) m.repli = false;

    if (m.repli) {
      cc* chez_lui = ReleverCCLePlusProche(t, t->camp);
      const long x = chez_lui ? cx(chez_lui) : general::Debut_map.x;
      if (std::labs(x - cx(t)) > 60) {
        marcher_vers(t, x);
        return;
      }
    }

    // Both weapons nearly dry: back to his side's nearest centre, standing on it until the rifle's
    // reserve is full again (the centre re-arms the player's soldier).
    Armes* spare = Inventaire ? Inventaire[0] : nullptr;
    Armes* fusil = lance_roquettes(t->ArmePrincipale) ? spare : t->ArmePrincipale;
    if (munitions(t->ArmePrincipale) < 10 && munitions(spare) < 10) m.ravitaillement = true;
    if (m.ravitaillement && (!fusil || fusil->nb_munition >= 4 * fusil->recharge)) m.ravitaillement = false;
    if (m.ravitaillement) {
      if (cc* chez_lui = ReleverCCLePlusProche(t, t->camp)) {
        const bool dessus = t->position.x < chez_lui->position.x + chez_lui->TramePrincipale.w &&
                            chez_lui->position.x < t->position.x + t->TramePrincipale.w;
        if (!dessus) {
          marcher_vers(t, cx(chez_lui));
          return;
        }
      }
    }

    if (ramasser(t)) return;

    Tramer* e = ennemi_a_l_ecran(t);
    Mapping* o = e ? static_cast<Mapping*>(e) : cible_a_detruire(t);
    if (!o) {
      choisir_arme(t, nullptr);
      m.visee_placee = false;
      if (!general::infiltration && capturer(t)) {
        corps(t, false);
        return;
      }
      long x = 0, y = 0;
      if (but(t, x, y))
        marcher_vers(t, x);
      else
        corps(t, false);
      return;
    }

    choisir_arme(t, e);
    face_a(t, cx(o));
    // Rounds that do not bring it down (a block in the way, a ledge) make him close in; with
    // nothing left to fire he goes in with the knife.
    if (m.cible != o) {
      m.cible = o;
      m.coups = 0;
    } else if (munitions(t->ArmePrincipale) < m.munitions_avant) {
      m.coups += m.munitions_avant - munitions(t->ArmePrincipale);
    }
    m.munitions_avant = munitions(t->ArmePrincipale);
    const bool a_sec = munitions(t->ArmePrincipale) == 0 &&
                       munitions(Inventaire ? Inventaire[0] : nullptr) == 0;
    const bool au_contact = a_sec || m.coups > m.jeu.coups_sans_effet;
    // The head of a soldier (above the line where a hit counts as a head shot), the middle of a thing.
    const long hx = cx(o);
    const long hy = e ? e->position.y + e->relever_decalage_y() + 12 : cy(o);
    const bool sur_la_tete = viser(t, hx, hy);
    const long d = t->calcul_distance(o);
    const bool approcher = d > (au_contact ? m.jeu.contact : m.jeu.ecart_voulu) && !m.repli;
    if (a_sec) {
      if (d < 199 && debout_sur_place(t)) t->tirer2();  // the knife strikes within reach
      corps(t, approcher);
      return;
    }
    if (sur_la_tete && d <= m.jeu.portee_tir && debout_sur_place(t)) t->tirer();
    const short avant_y = t->cible.y;
    corps(t, approcher);
    ressentir_recul(t, avant_y);
  }

  void (*avant_)(Tramer*);
  int fusil_, pistolet_;
};

}  // namespace soak

#endif
