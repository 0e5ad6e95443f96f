// A stand-in for a person at the keys, for the soak tool: while a HeroHumain lives, the hero (the
// player-controlled soldier, classe 4) is played with a person's limits instead of the AI-driven
// player's sharp eye. He knows only what the screen shows (the enemies inside the window, the edge
// arrow), reacts REACTION_MS after an enemy comes into view, aims with an error that starts at
// ERREUR_DEBUT pixels and shrinks to ERREUR_FIN over TEMPS_VISEE_MS of tracking the same enemy,
// fires in RAFALE_MS bursts with PAUSE_MS between them, reloads when the magazine is empty, takes
// cover behind an ally (toward his own side) when below 35 % of his life until it is back to 85 %,
// goes back to his side's nearest centre to be re-armed when both his weapons are nearly dry,
// takes a centre by standing on it, and otherwise follows the arrow. On an infiltration map he
// plays the objectives the level lists ("destroy the targets, then go to the end of the level"):
// a target standing inside the window is shot at like an enemy once no enemy is in view, and with
// nothing to shoot at he walks toward the nearest target left standing, then to the end marker.
// The seed varies his errors.
//
// Header only, shared by the orvantis_soak tool and the tests.
#ifndef ORVANTIS_TOOLS_HEROHUMAIN_H
#define ORVANTIS_TOOLS_HEROHUMAIN_H

#include <cstdlib>
#include <random>

#include "Armes.h"
#include "Headers.h"
#include "Mapping.h"
#include "Terrain.h"
#include "Tramer.h"
#include "TramerIA.h"
#include "cc.h"
#include "platform/Clock.h"

namespace soak {

class HeroHumain {
 public:
  static constexpr long REACTION_MS = 250;
  static constexpr long TEMPS_VISEE_MS = 600;
  static constexpr int ERREUR_DEBUT = 40, ERREUR_FIN = 6;
  static constexpr long RAFALE_MS = 400, PAUSE_MS = 300;
  static constexpr int REPLI_POUR_CENT = 35, RETOUR_POUR_CENT = 85;
  static constexpr int ECART_VOULU = 300;  // he closes in no nearer than this

  explicit HeroHumain(unsigned graine = 1) : avant_(tramer_crochets::comportement_ia) {
    memoire() = Memoire();
    memoire().hasard.seed(graine);
    tramer_crochets::comportement_ia = &etape;
  }
  ~HeroHumain() { tramer_crochets::comportement_ia = avant_; }
  HeroHumain(const HeroHumain&) = delete;
  HeroHumain& operator=(const HeroHumain&) = delete;

  static void etape(Tramer* t) {
    if (!t || t->classe != 4) {
      ComportementIA(t);
      return;
    }
    if (!t->affichage || t->action == ACTION_MOURIR || !t->vivant || t->stats.pv_restants <= 0) {
      corps(t, false);
      return;
    }
    t->Regenerer();
    jouer(t);
  }

 private:
  struct Memoire {
    std::mt19937 hasard;
    Tramer* corps = nullptr;
    const Mapping* vu = nullptr;  // the enemy (or the target) he is looking at
    long vu_depuis = 0;           // since when (ms)
    double ex = 0, ey = 0;        // his aiming error's direction, drawn per enemy (-1..1)
    long rafale_depuis = 0;       // start of the current burst/pause cycle
    bool repli = false;
    bool ravitaillement = false;
    long x_avant = 0;
    int sur_place = 0;
  };
  static Memoire& memoire() {
    static Memoire m;
    return m;
  }

  static long cx(const Mapping* m) { return m->position.x + m->TramePrincipale.w / 2; }
  static long cy(const Mapping* m) { return m->position.y + m->TramePrincipale.h / 2; }
  static long munitions(const Armes* a) {
    return a ? static_cast<long>(a->charge_actuelle) + a->nb_munition : 0;
  }
  static bool debout(const Tramer* t) {
    return t->action == ACTION_COURIR || t->action == ACTION_TIRER || t->action == ACTION_ACCROUPI;
  }

  // The body step, as the AI-driven player's: the aim stays in level pixels.
  static void corps(Tramer* t, bool marcher) {
    Memoire& m = memoire();
    if (marcher && t->position.x == m.x_avant) {
      if (++m.sur_place > 10 && debout(t)) {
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
  }

  static void marcher_vers(Tramer* t, long x) {
    t->direction = x < cx(t) ? 1 : 0;
    corps(t, std::labs(x - cx(t)) > 40);
  }

  // The nearest enemy inside the window (hidden ones are not seen).
  static Tramer* ennemi_a_l_ecran(Tramer* t) {
    const long gx = general::Scrolling.x, dx_ = gx + LargeurEcran();
    const long hy = general::Scrolling.y, by = hy + HauteurEcran();
    Tramer* meilleur = nullptr;
    long d_min = 0;
    for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
      Tramer* e = Tramer::Persos[i];
      if (!e || e->camp == t->camp || e->camp == 2 || !e->affichage || !e->vivant ||
          e->stats.pv_restants <= 0 || e->get_cacher())
        continue;
      // Any part of him inside the window (as for the edge arrow).
      if (e->position.x + e->TramePrincipale.w <= gx || e->position.x >= dx_ || cy(e) < hy || cy(e) > by)
        continue;
      const long d = std::labs(cx(e) - cx(t)) + 2 * std::labs(cy(e) - cy(t));
      if (!meilleur || d < d_min) {
        meilleur = e;
        d_min = d;
      }
    }
    return meilleur;
  }

  // Infiltration maps: a target to destroy inside the window.
  static Mapping* cible_a_l_ecran() {
    const long gx = general::Scrolling.x, dx_ = gx + LargeurEcran();
    const long hy = general::Scrolling.y, by = hy + HauteurEcran();
    for (long i = 0; i < Mapping::dernier_objet; ++i) {
      Mapping* o = Mapping::Objets[i];
      if (!o || o->type_objet != OBJET_DESTRUCTIBLE || o->camp != 1 || o->vie <= 0 || !o->affichage) continue;
      if (o->position.x + o->TramePrincipale.w <= gx || o->position.x >= dx_ || cy(o) < hy || cy(o) > by)
        continue;
      return o;
    }
    return nullptr;
  }

  // Infiltration maps, nothing in view: the nearest target left standing, then the end marker.
  static long objectif_x(const Tramer* t) {
    const Mapping* proche = nullptr;
    for (long i = 0; i < Mapping::dernier_objet; ++i) {
      const Mapping* o = Mapping::Objets[i];
      if (!o || o->type_objet != OBJET_DESTRUCTIBLE || o->camp != 1 || o->vie <= 0) continue;
      if (!proche || std::labs(cx(o) - cx(t)) < std::labs(cx(proche) - cx(t))) proche = o;
    }
    return proche ? cx(proche) : general::Fin_map.x;
  }

  static bool sur(const Tramer* t, const Mapping* c) {
    return t->position.x < c->position.x + c->TramePrincipale.w &&
           c->position.x < t->position.x + t->TramePrincipale.w &&
           t->position.y < c->position.y + c->TramePrincipale.h &&
           c->position.y < t->position.y + t->TramePrincipale.h;
  }

  static bool capturer(Tramer* t) {
    for (int c : {1, 2}) {
      cc* centre = ReleverCCLePlusProche(t, c);
      if (centre && sur(t, centre)) {
        centre->interragir(t);
        return true;
      }
    }
    return false;
  }

  // Cover: the nearest ally on his own side of him (away from the enemy he faces), else his centre.
  static long abri(Tramer* t, const Tramer* e) {
    const int cote = e && cx(e) > cx(t) ? -1 : 1;  // where "behind" is
    const Tramer* meilleur = nullptr;
    for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
      const Tramer* a = Tramer::Persos[i];
      if (!a || a == t || a->camp != t->camp || !a->vivant || !a->affichage) continue;
      const long d = (cx(a) - cx(t)) * cote;
      if (d < 60 || std::labs(cy(a) - cy(t)) > 150) continue;
      if (!meilleur || d < (cx(meilleur) - cx(t)) * cote) meilleur = a;
    }
    if (meilleur) return cx(meilleur) + cote * 80;
    cc* chez_lui = ReleverCCLePlusProche(t, t->camp);
    return chez_lui ? cx(chez_lui) : general::Debut_map.x;
  }

  static void jouer(Tramer* t) {
    Memoire& m = memoire();
    if (m.corps != t) {
      std::mt19937 h = m.hasard;
      m = Memoire();
      m.hasard = h;
      m.corps = t;
    }
    const long maintenant = platform::ticks();
    t->finir_tir();
    const long vie = t->stats.pv_max > 0 ? 100 * t->stats.pv_restants / t->stats.pv_max : 100;
    if (vie < REPLI_POUR_CENT) m.repli = true;
    if (vie >= RETOUR_POUR_CENT) m.repli = false;
    Armes* spare = Inventaire ? Inventaire[0] : nullptr;
    // Both weapons nearly dry: back to his side's centre until it has filled him up again.
    const bool presque_sec = munitions(t->ArmePrincipale) < 10 && munitions(spare) < 3;
    if (presque_sec) m.ravitaillement = true;
    if (m.ravitaillement && t->ArmePrincipale &&
        t->ArmePrincipale->nb_munition >= 4 * t->ArmePrincipale->recharge)
      m.ravitaillement = false;
    // The rifle dry: the spare weapon.
    if (t->ArmePrincipale && munitions(t->ArmePrincipale) == 0 && munitions(spare) > 0)
      t->changer_arme_principale();

    Tramer* e = ennemi_a_l_ecran(t);
    Mapping* o = e ? static_cast<Mapping*>(e) : (general::infiltration ? cible_a_l_ecran() : nullptr);
    if (o != m.vu) {
      m.vu = o;
      m.vu_depuis = maintenant;
      std::uniform_real_distribution<double> u(-1.0, 1.0);
      m.ex = u(m.hasard);
      m.ey = u(m.hasard);
      m.rafale_depuis = maintenant + REACTION_MS;
    }
    if (m.repli || m.ravitaillement) {
      cc* chez_lui = ReleverCCLePlusProche(t, t->camp);
      const long x = m.ravitaillement ? (chez_lui ? cx(chez_lui) : general::Debut_map.x) : abri(t, e);
      if (!(m.ravitaillement && chez_lui && sur(t, chez_lui)) && std::labs(x - cx(t)) > 40) {
        marcher_vers(t, x);
        return;
      }
      if (!e) {
        corps(t, false);
        return;
      }
    }
    if (!o) {
      if (general::infiltration) {
        marcher_vers(t, objectif_x(t));
        return;
      }
      if (capturer(t)) {
        corps(t, false);
        return;
      }
      const int sens = terrain::direction_de_la_fleche(t);
      if (sens >= 0) {
        t->direction = static_cast<short>(sens);
        corps(t, true);
      } else {
        corps(t, false);
      }
      return;
    }
    t->direction = cx(o) < cx(t) ? 1 : 0;
    const long suivi = maintenant - m.vu_depuis;
    if (suivi < REACTION_MS) {  // not seen yet
      corps(t, false);
      return;
    }
    // The error shrinks as he tracks the enemy.
    const double part = std::min(1.0, static_cast<double>(suivi - REACTION_MS) / TEMPS_VISEE_MS);
    const double erreur = ERREUR_DEBUT + (ERREUR_FIN - ERREUR_DEBUT) * part;
    long ax = cx(o) + static_cast<long>(m.ex * erreur);
    long ay = (e ? e->position.y + e->relever_decalage_y() + 20 : cy(o)) + static_cast<long>(m.ey * erreur);
    if (Armes* a = t->ArmePrincipale)
      if (a->viseur) {
        ax += a->viseur->w / 2;
        ay += a->viseur->h / 2;
      }
    t->cible.x = sature16(ax);
    t->cible.y = sature16(ay);
    // Empty magazine: the reload key.
    if (t->ArmePrincipale && t->ArmePrincipale->charge_actuelle == 0 && t->ArmePrincipale->nb_munition > 0)
      t->ArmePrincipale->Tirer(t->position, true);
    const long cycle = (maintenant - m.rafale_depuis) % (RAFALE_MS + PAUSE_MS);
    const bool gachette = maintenant >= m.rafale_depuis && cycle < RAFALE_MS;
    if (gachette && debout(t)) t->tirer();
    corps(t, t->calcul_distance(o) > ECART_VOULU && !m.repli);
  }

  void (*avant_)(Tramer*);
};

}  // namespace soak

#endif
