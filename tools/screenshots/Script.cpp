/*
 * Queues input, pauses, screenshots and callbacks as steps, then plays them while a blocking
 * screen runs. The building calls append to etapes_, and jouer installs tic as the frame hook
 * before entering the screen. At each frame tic moves the clock and completes at most one step,
 * the front one. The screen has to return by itself, usually because the scenario ends with
 * quitter.
 */
#include "Script.h"

#include <cstdio>

#include "Headers.h"
#include "Images.h"
#include "Missions.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace shots {
namespace {
long g_passes = 0;
int (*g_statut)() = nullptr;
// Counts a pass, then gives the answer of the check it replaced, so the frame loop still sees the
// real status.
int compter_passe() {
  ++g_passes;
  return g_statut ? g_statut() : general::statut_jeu;
}
}  // namespace

long PassesNiveau() { return g_passes; }
// jouer does not reset this count: passes left from an earlier level would satisfy niveau at once.
void RemettrePassesNiveau() { g_passes = 0; }
void BrancherCompteurNiveau() {
  // A second call must not save compter_passe as its own predecessor, which would make it call
  // itself endlessly.
  if (boucle_crochets::check_statut_de_jeu == &compter_passe) return;
  g_statut = boucle_crochets::check_statut_de_jeu;
  boucle_crochets::check_statut_de_jeu = &compter_passe;
}

Scenario::Scenario(std::string dossier) : dossier_(std::move(dossier)) {}
// The hook captures this, so it must not outlive the scenario.
Scenario::~Scenario() { platform::setFrameHook(nullptr); }

Scenario& Scenario::ajouter(Etape e) {
  // Pauses add up in attente_ until a step takes them, plus one frame: attendre(16) makes the next
  // step wait 17.
  e.attente = attente_ + 1;
  attente_ = 0;
  etapes_.push_back(std::move(e));
  return *this;
}

Scenario& Scenario::evenement(const SDL_Event& ev) {
  Etape e{};
  e.genre = 0;
  e.ev = ev;
  return ajouter(std::move(e));
}

Scenario& Scenario::attendre(int n) {
  attente_ += n;
  return *this;
}

Scenario& Scenario::touche(int sym, bool bas, Uint16 unicode) {
  SDL_Event e{};
  e.type = bas ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = bas ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = static_cast<SDLKey>(sym);
  e.key.keysym.unicode = unicode;
  return evenement(e);
}

Scenario& Scenario::tape(int sym, Uint16 unicode) {
  touche(sym, true, unicode);
  return touche(sym, false);
}

Scenario& Scenario::tenir(int sym, int n, Uint16 unicode) {
  touche(sym, true, unicode);
  attendre(n);
  return touche(sym, false);
}

Scenario& Scenario::texte(const std::string& t) {
  // Read as unsigned, a Latin-1 letter above 127 keeps its positive code, 233 and not -23.
  for (unsigned char c : t) tape(c, c);
  return *this;
}

Scenario& Scenario::effacer(int n) {
  for (int i = 0; i < n; ++i) tape(SDLK_BACKSPACE, 8);
  return *this;
}

Scenario& Scenario::souris(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.type = e.type;
  e.motion.x = static_cast<Uint16>(x);
  e.motion.y = static_cast<Uint16>(y);
  return evenement(e);
}

Scenario& Scenario::clic(int x, int y, int bouton) {
  attendre(16);
  souris(x, y);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.type = e.type;
  e.button.button = static_cast<Uint8>(bouton);
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  evenement(e);
  attendre(1);
  e.type = e.button.type = SDL_MOUSEBUTTONUP;
  return evenement(e);
}

Scenario& Scenario::niveau(long n) {
  Etape e{};
  e.genre = 3;
  e.passes = n;
  return ajouter(std::move(e));
}

Scenario& Scenario::photo(const std::string& nom, double echelle) {
  Etape e{};
  e.genre = 1;
  e.nom = nom;
  e.echelle = echelle;
  return ajouter(std::move(e));
}

Scenario& Scenario::appeler(std::function<void()> f) {
  Etape e{};
  e.genre = 2;
  e.f = std::move(f);
  return ajouter(std::move(e));
}

Scenario& Scenario::quitter() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  e.quit.type = SDL_QUIT;
  return evenement(e);
}

void Scenario::tic(long frame) {
  platform::advanceClock(10);
  ++frames_;
  if (frames_ > max_frames_ && !emballe_) {
    emballe_ = true;
    std::fprintf(stderr, "orvantis_screenshots: the scenario took too long, closing the window\n");
  }
  // Repeated at each frame until the screen returns, since nested loops and prompts may each need
  // their own closing.
  if (emballe_) {
    // Every loop ends once the window is closed; prompts end on Return.
    general::continuer = false;
    platform::scheduleQuit(frame);
    platform::scheduleKeyTap(frame, SDLK_RETURN, 13);
    return;
  }
  if (etapes_.empty()) {
    // The scenario ends by closing the window; a screen still running long after is stuck.
    if (++apres_fin_ > 3000) {
      emballe_ = true;
      std::fprintf(stderr, "orvantis_screenshots: the screens did not end after the scenario\n");
    }
    return;
  }
  if (platform::pendingScriptedEvents() > 0) {
    // The wait restarts while an event is still unread, so it is measured from the moment the
    // screen took it.
    compte_ = 0;
    return;
  }
  ++compte_;
  Etape& e = etapes_.front();
  if (e.genre == 3) {
    if (PassesNiveau() == 0 && compte_ % 15 == 0) platform::scheduleKeyTap(frame, SDLK_ESCAPE, 27);
    // A level wait looks only at the passes; its attente is not tested.
    if (PassesNiveau() < e.passes) return;
  } else if (compte_ < e.attente) {
    return;
  }
  switch (e.genre) {
    case 0:
      platform::scheduleEvent(frame, e.ev);
      break;
    case 1: {
      const std::string chemin = dossier_ + "/" + e.nom + ".png";
      if (Enregistrer(general::ecran, chemin, e.echelle)) {
        photos_.push_back(chemin);
        std::printf("%s\n", chemin.c_str());
      } else {
        std::fprintf(stderr, "orvantis_screenshots: cannot write %s\n", chemin.c_str());
        // The scenario goes on and later shots are still taken, but jouer will return false.
        echec_ = true;
      }
      break;
    }
    case 2:
      e.f();
      break;
    default:
      break;
  }
  // Removed only after it has run, because e refers to it. A callback may queue more steps:
  // push_back on a deque keeps that reference valid.
  etapes_.pop_front();
  compte_ = 0;
}

bool Scenario::jouer(const std::function<void()>& ecran, long max_frames) {
  max_frames_ = max_frames;
  frames_ = 0;
  apres_fin_ = 0;
  emballe_ = false;
  platform::resetScript();
  platform::setFrameHook([this](long frame) { tic(frame); });
  general::continuer = true;
  Touches.effacer();
  Souris.effacer();
  ecran();
  platform::resetScript();
  Touches.effacer();
  Souris.effacer();
  // Steps left over also count as a failure, so this is computed before the list is cleared for
  // the next run.
  const bool ok = !emballe_ && !echec_ && etapes_.empty();
  if (!etapes_.empty())
    std::fprintf(stderr, "orvantis_screenshots: %zu steps of the scenario were not reached\n",
                 etapes_.size());
  etapes_.clear();
  general::continuer = true;
  return ok;
}

}  // namespace shots
