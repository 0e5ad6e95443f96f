// A stand-in player that plays the hero through the keyboard and the mouse only, as events the
// frame loop reads like a person's: he holds the walking key toward the nearest enemy, jumps when
// held up, moves the pointer onto the enemy's head and clicks the trigger when it is in range.
// What he does is therefore all in the input the level reads, so his games are what a replay
// records and plays back (the AI stand-in of HeroIA.h plays the body directly instead). When
// asked (donner_ordres), he also opens the order screen now and then and gives his nearest squad
// the enemy nearest to him as its objective, through the screen's own clicks.
//
// Shared by the orvantis_soak tool and the tests (header only).
#ifndef ORVANTIS_TOOLS_HEROTOUCHES_H
#define ORVANTIS_TOOLS_HEROTOUCHES_H

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "Headers.h"
#include "Mapping.h"
#include "Ordres.h"
#include "Tramer.h"
#include "platform/Events.h"

namespace soak {

class HeroParTouches {
 public:
  // After the flip of frame `frame` in the frame loop: the events of the next pass.
  static void jouer(long frame) {
    Etat& e = etat();
    // The level is frozen: the order screen he opened is up.
    if (general::pause) {
      dans_l_ecran_des_ordres(frame);
      return;
    }
    Tramer* h = dynamic_cast<Tramer*>(Mapping::centre_scrolling);
    if (!h || h->camp != 0) h = Tramer::Hero;
    const bool vivant = h && h->vivant && h->affichage && h->stats.pv_restants > 0;
    if (e.chef) {  // back from the order screen: did the squad take the order?
      if (e.chef->get_objectif() == e.cible_ordre && e.cible_ordre != e.objectif_avant) ++reglage().donnes;
      e.chef = nullptr;
      e.cible_ordre = nullptr;
    }
    // Now and then, the order screen (the walking key he holds stays held: it scrolls the screen).
    if (reglage().periode > 0 && vivant && ++e.passes_jeu % reglage().periode == 0) {
      platform::scheduleKeyTap(frame, static_cast<int>(controles::C_ORDRE));
      e.etape = 0;
      return;
    }
    Tramer* cible = vivant ? plus_proche_ennemi(h) : nullptr;
    int sens = 0;  // 1 right, -1 left
    bool tirer = false;
    if (vivant) {
      const long dx = cible ? centre(cible) - centre(h) : 1000;
      if (std::labs(dx) > 260) sens = dx > 0 ? 1 : -1;
      tirer = cible && std::labs(dx) < 480 && std::labs(cible->position.y - h->position.y) < 200;
    }
    tenir(frame, controles::C_DROITE, sens == 1, e.droite);
    tenir(frame, controles::C_GAUCHE, sens == -1, e.gauche);
    // Held up by a crate or a step: a jump, as a player does after a moment.
    if (sens != 0 && h && h->position.x == e.x_avant) {
      if (++e.sur_place > 8) {
        platform::scheduleKeyTap(frame, static_cast<int>(controles::C_SAUT));
        e.sur_place = 0;
      }
    } else {
      e.sur_place = 0;
    }
    if (h) e.x_avant = h->position.x;
    if (cible) {
      // The pointer on the head, a few pixels a pass like a hand (screen coordinates).
      const long vx = centre(cible) - general::Scrolling.x, vy = cible->position.y + 8 - general::Scrolling.y;
      const long x = std::clamp(e.px + borne(vx - e.px, 24), 0L, 959L);
      const long y = std::clamp(e.py + borne(vy - e.py, 24), 0L, 543L);
      // A mouse reports a motion only when it moves.
      if (x != e.px || y != e.py) {
        e.px = x;
        e.py = y;
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = static_cast<Uint16>(e.px);
        m.motion.y = static_cast<Uint16>(e.py);
        platform::scheduleEvent(frame, m);
      }
    }
    // The trigger is clicked in bursts: four passes held, two released.
    const bool appui = tirer && (frame % 6) < 4;
    if (appui != e.bouton) {
      platform::scheduleMouseButton(frame, SDL_BUTTON_LEFT, appui, static_cast<int>(e.px),
                                    static_cast<int>(e.py));
      e.bouton = appui;
    }
    // Now and then the wheel changes weapon, a short press the level must see once.
    if (vivant && frame % 900 == 450) {
      platform::scheduleMouseButton(frame, SDL_BUTTON_WHEELDOWN, true, static_cast<int>(e.px),
                                    static_cast<int>(e.py));
      platform::scheduleMouseButton(frame, SDL_BUTTON_WHEELDOWN, false, static_cast<int>(e.px),
                                    static_cast<int>(e.py));
    }
  }
  // A new game: nothing held.
  static void oublier() { etat() = Etat(); }
  // Every `periode` passes of play (0: never) he gives an order; the orders his squads took since.
  static void donner_ordres(long periode) { reglage() = Reglage{periode, 0}; }
  static long ordres_donnes() { return reglage().donnes; }

 private:
  struct Etat {
    bool droite = false, gauche = false, bouton = false;
    long x_avant = 0, px = 480, py = 272;
    int sur_place = 0;
    long passes_jeu = 0;
    int etape = 0;                      // passes of the order screen so far
    Tramer* chef = nullptr;             // the leader of the squad he gave an order to...
    Mapping* cible_ordre = nullptr;     // ...and its objective
    Mapping* objectif_avant = nullptr;  // (its objective before)
  };
  static Etat& etat() {
    static Etat e;
    return e;
  }
  struct Reglage {
    long periode = 0;
    long donnes = 0;
  };
  static Reglage& reglage() {
    static Reglage r;
    return r;
  }
  static void clic(long frame, int x, int y) {
    platform::scheduleMouseButton(frame, SDL_BUTTON_LEFT, true, x, y);
    platform::scheduleMouseButton(frame + 1, SDL_BUTTON_LEFT, false, x, y);
  }
  // In the order screen, a pass at a time: the first squad of the list picked, then an enemy in
  // view clicked (the world shows right of the list), then the order key closes the screen.
  static void dans_l_ecran_des_ordres(long frame) {
    Etat& e = etat();
    ++e.etape;
    if (e.etape == 2) {
      clic(frame, 60, 70);  // the first row of the squads' list
      int n = 0;
      Tramer** chefs = Relever_Escouades(0, &n);
      e.chef = n > 0 ? chefs[0] : nullptr;
      e.objectif_avant = e.chef ? e.chef->get_objectif() : nullptr;
      return;
    }
    if (e.etape >= 5 && e.etape < 12 && e.chef && !e.cible_ordre) {
      // The enemy in view farthest from the squad: somewhere the squad would not go by itself.
      long loin = -1, cx = 0, cy = 0;
      for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
        Tramer* t = Tramer::Persos[i];
        if (!t || t->camp != 1 || !t->vivant || !t->affichage) continue;
        const long x = centre(t) - general::Scrolling.x;
        const long y = t->position.y + t->TramePrincipale.h / 2 - general::Scrolling.y;
        if (x < 240 || x > 940 || y < 140 || y > 520) continue;
        const long d = std::labs(centre(t) - centre(e.chef));
        if (d <= loin) continue;
        loin = d;
        cx = x;
        cy = y;
        e.cible_ordre = t;
      }
      if (e.cible_ordre) clic(frame, static_cast<int>(cx), static_cast<int>(cy));
      return;
    }
    if (e.etape == 14) platform::scheduleKeyTap(frame, static_cast<int>(controles::C_ORDRE));
  }
  static long centre(const Mapping* m) { return m->position.x + m->TramePrincipale.w / 2; }
  static long borne(long v, long m) { return v > m ? m : (v < -m ? -m : v); }
  static void tenir(long frame, long touche, bool voulu, bool& tenu) {
    if (voulu == tenu) return;
    platform::scheduleKey(frame, static_cast<int>(touche), voulu);
    tenu = voulu;
  }
  static Tramer* plus_proche_ennemi(const Tramer* h) {
    Tramer* meilleur = nullptr;
    for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
      Tramer* t = Tramer::Persos[i];
      if (!t || t->camp != 1 || !t->vivant || !t->affichage || t->stats.pv_restants <= 0) continue;
      if (!meilleur || std::labs(centre(t) - centre(h)) < std::labs(centre(meilleur) - centre(h)))
        meilleur = t;
    }
    return meilleur;
  }
};

}  // namespace soak

#endif
