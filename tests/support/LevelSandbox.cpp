#include "support/LevelSandbox.h"

#include <algorithm>
#include <vector>

#include "Classes.h"
#include "EtatProcessus.h"
#include "Headers.h"
#include "Missions.h"
#include "Objectifs.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Screenshot.h"

namespace testsupport {

namespace {
// Events the game posted itself (a mouse warp) must not reach the next test.
void vider_file_sdl() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
}
}  // namespace

LevelSandbox* LevelSandbox::courant_ = nullptr;

struct LevelSandbox::Sauvegarde {
  etat_processus::Instantane valeurs;  // every value of the process, put back at the end
  bool horloge_manuelle;
  std::vector<Interface*> widgets;  // registered by earlier tests, set aside meanwhile
};

LevelSandbox::LevelSandbox() : ecran_(headlessScreen()), sauvegarde_(new Sauvegarde) {
  Sauvegarde& s = *sauvegarde_;
  s.horloge_manuelle = platform::usingManualClock();
  // The command-centre countdown belongs to the level that started it: the next level's set-up
  // deletes it, so it must not be among the widgets set aside and registered again afterwards.
  SupprimerCompteAReboursCC();
  // The frame pass draws every registered widget: those other tests left behind (an editor's
  // frame, a screen's texts) would cover the level.
  for (long i = 0; i < Interface::derniere_interface; ++i) s.widgets.push_back(Interface::Interfaces[i]);
  Interface::ToutDesenregistrer();

  DetruireMapping();
  // A level is played at full size.
  general::ecran = ecran_;
  general::Scrolling = {0, 0, 0, 0};
  general::zoom = 1.0;
  general::dezoom = 0;
  general::sous_marin = false;
  general::code = false;
  general::continuer = true;
  general::debut_partie = true;
  general::statut_jeu = 1;
  general::hero = 0;
  Mapping::centre_scrolling = nullptr;
  // A sandbox level has no outcome: the loop runs the passes asked for. A test that checks the
  // outcome plugs it in itself (boucle_crochets::check_statut_de_jeu = &check_statut_de_jeu).
  boucle_crochets::check_statut_de_jeu = nullptr;
  Touches.effacer();
  Souris.effacer();
  platform::useManualClock(0);
  platform::resetScript();
  platform::ignoreRealEvents(true);
  vider_file_sdl();
  courant_ = this;
  monde_crochets::ajouter_avant_destruction(&LevelSandbox::oublier);
}

LevelSandbox::~LevelSandbox() {
  DetruireMapping();
  // One at a time, watching deletions: an object's destructor may delete another one.
  while (!objets_.empty()) {
    ObjetTest* o = objets_.back();
    objets_.pop_back();
    delete o;
  }
  while (!autres_.empty()) {
    Mapping* o = autres_.back();
    autres_.pop_back();
    delete o;
  }
  monde_crochets::retirer_avant_destruction(&LevelSandbox::oublier);
  courant_ = nullptr;
  for (SDL_Surface* s : surfaces_) SDL_FreeSurface(s);

  const Sauvegarde& s = *sauvegarde_;
  s.valeurs.restaurer();
  Interface::ToutDesenregistrer();
  for (Interface* w : s.widgets) w->initialisation();
  Touches.effacer();
  Souris.effacer();
  platform::resetScript();
  vider_file_sdl();
  platform::ignoreRealEvents(false);
  if (!s.horloge_manuelle) platform::useRealClock();
}

void LevelSandbox::oublier(Mapping* m) {
  if (!courant_) return;
  auto& v = courant_->objets_;
  v.erase(std::remove_if(v.begin(), v.end(), [m](ObjetTest* o) { return static_cast<Mapping*>(o) == m; }),
          v.end());
  auto& a = courant_->autres_;
  a.erase(std::remove(a.begin(), a.end(), m), a.end());
}

SDL_Surface* LevelSandbox::surface(int w, int h, Uint32 rgb) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  surfaces_.push_back(s);
  return s;
}

ObjetTest* LevelSandbox::ajouter(int x, int y, int w, int h, Uint32 rgb, int layer, bool tas) {
  ObjetTest* o = new ObjetTest;
  if (!o->enregistre) {
    delete o;
    return nullptr;
  }
  SDL_Surface* s = surface(w, h, rgb);
  o->image[0] = s;
  o->image[1] = s;
  o->TramePrincipale = {0, 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
  o->position = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  o->layer = static_cast<Uint8>(layer);
  o->Tas = tas;
  if (!tas) objets_.push_back(o);
  return o;
}

void LevelSandbox::suivre(Mapping* m) { Mapping::centre_scrolling = m; }

int LevelSandbox::passes(int n) {
  if (n <= 0) return 0;
  const long debut = platform::frameCount();
  bool arrete_ici = false;
  platform::setFrameHook([&](long frame) {
    if (frame - debut >= n) {
      arrete_ici = general::continuer;
      general::continuer = false;
    }
  });
  BoucleDeJeu(recommencer_, cont_);
  platform::setFrameHook(nullptr);
  if (arrete_ici) general::continuer = true;
  return static_cast<int>(platform::frameCount() - debut);
}

void LevelSandbox::passe_seule() {
  SDL_FillRect(ecran_, nullptr, SDL_MapRGB(ecran_->format, 122, 122, 122));
  BlitingMapping();
}

void LevelSandbox::passe_et_avance(long ms) {
  passe_seule();
  platform::advanceClock(ms);
}

bool LevelSandbox::capture(const std::string& chemin) {
  return platform::saveSurfacePNG(ecran_, chemin.c_str());
}

Uint32 LevelSandbox::pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= ecran_->w || y >= ecran_->h) return 0;
  SDL_LockSurface(ecran_);
  Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(ecran_->pixels) + y * ecran_->pitch + x * 4);
  SDL_UnlockSurface(ecran_);
  Uint8 r, g, b;
  SDL_GetRGB(p, ecran_->format, &r, &g, &b);
  return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
}

}  // namespace testsupport
