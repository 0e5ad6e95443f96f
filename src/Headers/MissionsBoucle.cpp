// The frame loop of a level.
#include "Appuis.h"
#include "Fonds.h"
#include "Headers.h"
#include "ImagesPlusTard.h"
#include "Mapping.h"
#include "Missions.h"
#include "Partie.h"
#include "Replay.h"
#include "Tramer.h"
#include "input/Gamepad.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Video.h"

namespace boucle_crochets {
void (*selectionner_cibleur)() = nullptr;
void (*selectionner_cibleur2)() = nullptr;
int (*Pause)() = nullptr;
int (*check_statut_de_jeu)() = nullptr;
}  // namespace boucle_crochets

namespace {

// Pictures written ahead in each wait between two passes: a soldier's new movement brings some
// forty frames of its layers, about a millisecond of the wait's forty.
constexpr int IMAGES_D_AVANCE_PAR_ATTENTE = 64;

// The soldiers just outside the screen (within half a screen of its edges) will show their present
// movement's strips, body and clothing, as soon as they step into view: those strips' frames are
// noted for the wait. Reads the soldiers, changes nothing of them.
void noter_les_soldats_proches() {
  const long W = LargeurEcran(), H = HauteurEcran();
  for (Tramer* t : Tramer::Persos) {
    if (!t || !t->affichage || t->action < 0 || t->action >= 20) continue;
    const long w = t->TramePrincipale.w, h = t->TramePrincipale.h;
    const long x = static_cast<long>(t->position.x + t->decalage.x * general::zoom - general::Scrolling.x);
    const long y = t->position.y - general::Scrolling.y;
    const bool vu = x < W && x > -w && y < H && y > -h;  // drawn already: its pictures are written
    if (vu || !(x < W + W / 2 && x > -w - W / 2 && y < H + H / 2 && y > -h - H / 2)) continue;
    const int sens = t->direction == 1 ? 1 : 0;
    if (Partie* p = t->Corps[t->action]) p->preparer_d_avance(t->diffusion, sens);
    for (Partie* p : t->Habits[t->action])
      if (p) p->preparer_d_avance(t->diffusion, sens);
  }
}

bool hero_en_lunette() { return monde_crochets::hero_en_lunette && monde_crochets::hero_en_lunette(); }

SDL_Rect* cible_du_hero() {
  return monde_crochets::cible_du_hero ? monde_crochets::cible_du_hero() : nullptr;
}

void mouvement_souris(const SDL_MouseMotionEvent& m, SDL_Rect& old_cible) {
  SDL_Rect* cible = cible_du_hero();
  if (hero_en_lunette()) {
    const int cx = general::ecran ? general::ecran->w / 2 : 480;
    const int cy = general::ecran ? general::ecran->h / 2 : 272;
    if (cible) {
      deplacer_sature(cible->x, static_cast<long long>(m.x) - old_cible.x);
      deplacer_sature(cible->y, static_cast<long long>(m.y) - old_cible.y);
    }
    platform::warpMouse(cx, cy);
    old_cible.x = static_cast<Sint16>(cx);
    old_cible.y = static_cast<Sint16>(cy);
    return;
  }
  SDL_Rect pos = {sature16(m.x), sature16(m.y), 0, 0};
  if (cible) {
    cible->x = pos.x;
    cible->y = pos.y;
  }
  old_cible.x = pos.x;
  old_cible.y = pos.y;
  if (Mapping::centre_scrolling) Mapping::centre_scrolling->set_cible(pos);
  replay::PointeurDonne(pos.x, pos.y);
}

void lire_evenements(bool& recommencer, bool& cont, SDL_Rect& old_cible, AppuisCourts& appuis) {
  // A pad plays the player's keys here and in the order screens; the pause menu is a menu again.
  gamepad::LevelInput pad_du_niveau;
  while (platform::pollEvent(&general::event)) {
    const SDL_Event& e = general::event;
    switch (e.type) {
      case SDL_QUIT:
        general::continuer = false;
        replay::EvenementPasse(replay::FERMER);
        break;
      case SDL_MOUSEBUTTONDOWN:
        appuis.appui(Souris, e.button.button);
        break;
      case SDL_MOUSEBUTTONUP:
        // The wheel notches stay set until the start of the next pass.
        if (e.button.button != 4 && e.button.button != 5) appuis.relache(Souris, e.button.button);
        break;
      case SDL_KEYDOWN: {
        const long sym = e.key.keysym.sym;
        // The order screens read the player's keys (the order key closes them, the walking keys
        // scroll them), so the pad keeps playing those keys there.
        // (The replay records what the order screens read: they note it themselves.)
        if (sym == controles::C_ORDRE) {
          if (boucle_crochets::selectionner_cibleur) boucle_crochets::selectionner_cibleur();
        } else if (general::code && sym == TOUCHE_ORDRES_CACHEES) {
          if (boucle_crochets::selectionner_cibleur2) boucle_crochets::selectionner_cibleur2();
        }
        // A test play from the editor is left with Escape, back to the map being made.
        if (sym == SDLK_ESCAPE && EssaiEnCours()) cont = false;
        if (sym == controles::C_MENU && boucle_crochets::Pause) {
          gamepad::MenuInput pad_du_menu;  // the pause menu walks with the menus' keys
          const int r = boucle_crochets::Pause();
          if (r == 1) recommencer = true;
          if (r == 2) cont = false;
          if (r == 1) replay::EvenementPasse(replay::RECOMMENCER);
          if (r == 2) replay::EvenementPasse(replay::QUITTER);
          if (!general::continuer) replay::EvenementPasse(replay::FERMER);
        }
        appuis.appui(Touches, sym);
        break;
      }
      case SDL_KEYUP:
        appuis.relache(Touches, e.key.keysym.sym);
        break;
      case SDL_MOUSEMOTION:
        mouvement_souris(e.motion, old_cible);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void TravailDePasse() {
  // Where no backdrop covers the screen, what is left uncovered shows grey.
  if (general::ecran && !FondCouvreEcran(general::ecran))
    SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, 122, 122, 122));
  BlitingMapping();
}

void BoucleDeJeu(bool& recommencer, bool& cont) {
  SDL_Rect old_cible = {0, 0, 0, 0};
  AppuisCourts appuis;
  recommencer = false;
  cont = true;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (o && !Mapping::est_emplacement_libre(o)) o->Init2();
  }

  // The clock is held still over the work of a pass and over its outcome check, so that every
  // timer of the pass reads one time, the time a replay gives that pass again. It runs while the
  // events are read (the screens opened from there pace themselves) and during the wait.
  while (general::continuer && !recommencer && general::statut_jeu == 1 && cont) {
    platform::releaseClock();
    const long debut_passe = platform::ticks();
    replay::AvantLecture();
    if (replay::EnLecture()) {
      if (!replay::AppliquerPasse(recommencer, cont)) break;
    } else {
      Souris[4] = false;
      Souris[5] = false;
      appuis.debut_passe();
      lire_evenements(recommencer, cont, old_cible, appuis);
    }
    const long t_lecture = platform::holdClock();
    replay::ApresLecture(t_lecture);
    TravailDePasse();
    platform::flip(general::ecran);
    platform::releaseClock();
    // The start of the wait writes a few of the pictures the next passes are likely to draw
    // first (a fixed number, whatever the time: the same pictures on any machine): the other
    // frames of the strips drawn for the first time, those of soldiers about to come into view.
    if (plus_tard::d_avance && general::dezoom == 0) noter_les_soldats_proches();
    plus_tard::preparer_d_avance(IMAGES_D_AVANCE_PAR_ATTENTE);
    platform::delay(AttenteApresPasse(platform::ticks() - debut_passe));
    replay::AvantVerification();
    const long t_verification = platform::holdClock();
    if (boucle_crochets::check_statut_de_jeu) general::statut_jeu = boucle_crochets::check_statut_de_jeu();
    general::debut_partie = false;
    replay::FinDePasse(t_verification);
  }
  platform::releaseClock();
  // A tap on the last pass leaves no key held behind the level.
  appuis.debut_passe();
}
