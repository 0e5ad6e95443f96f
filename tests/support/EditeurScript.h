// Scripted input for the editors' blocking screens: a list of events, each sent a number of frames
// after the previous one was taken by the screen (screens take at most one event per frame, and
// modal prompts run in between, so absolute frame numbers would be fragile). Every flip moves the
// driven clock 10 ms forward (the creator's loop has no wait of its own). When the script has run
// out and the screen is still running after a long while, a window-close is sent and `emballe`
// is set, so a screen that would never end fails instead of hanging.
#ifndef ORVANTIS_TESTS_EDITEURSCRIPT_H
#define ORVANTIS_TESTS_EDITEURSCRIPT_H

#include <SDL.h>

#include <deque>
#include <functional>
#include <string>

#include "Headers.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace testsupport {

class EditeurScript {
 public:
  EditeurScript() {
    platform::ignoreRealEvents(true);
    platform::useManualClock(1000);
    platform::resetScript();
    general::continuer = true;
    platform::setFrameHook([this](long frame) { tic(frame); });
  }
  ~EditeurScript() {
    platform::resetScript();
    platform::ignoreRealEvents(false);
    platform::useRealClock();
    general::continuer = true;
    Touches.effacer();
    Souris.effacer();
  }
  EditeurScript(const EditeurScript&) = delete;
  EditeurScript& operator=(const EditeurScript&) = delete;

  // The next event waits n more frames.
  EditeurScript& attendre(int n) {
    attente_ += n;
    return *this;
  }
  EditeurScript& touche(int sym, bool bas, Uint16 unicode = 0) {
    SDL_Event e{};
    e.type = bas ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    e.key.keysym.unicode = unicode;
    return ajouter(e);
  }
  // A pointer move whose point is worked out when it is sent (for targets that move meanwhile,
  // such as a palette entry in a scrolled column).
  EditeurScript& souris(std::function<SDL_Rect()> point) {
    souris(0, 0);
    etapes_.back().point = std::move(point);
    return *this;
  }
  // A press and its release one frame later.
  EditeurScript& tape(int sym, Uint16 unicode = 0) {
    touche(sym, true, unicode);
    return touche(sym, false);
  }
  // Held for n frames.
  EditeurScript& tenir(int sym, int n) {
    touche(sym, true);
    attendre(n);
    return touche(sym, false);
  }
  // Letters as typed in a prompt (Latin-1 bytes).
  EditeurScript& texte(const std::string& t) {
    for (unsigned char c : t) tape(c, c);
    return *this;
  }
  EditeurScript& effacer(int n) {
    for (int i = 0; i < n; ++i) tape(SDLK_BACKSPACE, 8);
    return *this;
  }
  EditeurScript& entree() { return tape(SDLK_RETURN, 13); }
  // A key pressed with modifiers held (Ctrl+Z), as SDL reports it: the modifier in the event.
  EditeurScript& accord(int sym, SDLMod mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = e.type;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    e.key.keysym.mod = mod;
    ajouter(e);
    e.type = SDL_KEYUP;
    e.key.type = e.type;
    return ajouter(e);
  }
  // The window is closed.
  EditeurScript& quitter() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    e.quit.type = SDL_QUIT;
    return ajouter(e);
  }
  EditeurScript& souris(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = e.type;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    return ajouter(e);
  }
  EditeurScript& bouton(int b, bool bas) {
    SDL_Event e{};
    e.type = bas ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.type = e.type;
    e.button.button = static_cast<Uint8>(b);
    return ajouter(e);
  }
  // A click of button b at (x, y) after the editor's pacing timers have run out.
  EditeurScript& clic(int x, int y, int b = 1) {
    attendre(16);
    souris(x, y);
    bouton(b, true);
    attendre(1);
    return bouton(b, false);
  }
  // A key held long enough for one action of the paced keys (category, properties).
  EditeurScript& action(int sym) {
    attendre(28);
    touche(sym, true);
    attendre(1);
    return touche(sym, false);
  }

  bool emballe = false;
  bool fini() const { return etapes_.empty(); }

 private:
  struct Etape {
    int attente;
    SDL_Event ev;
    std::function<SDL_Rect()> point = nullptr;
  };
  EditeurScript& ajouter(const SDL_Event& e) {
    etapes_.push_back({attente_ + 1, e, nullptr});
    attente_ = 0;
    return *this;
  }
  void tic(long frame) {
    platform::advanceClock(10);
    if (platform::pendingScriptedEvents() > 0) {
      compte_ = 0;
      return;
    }
    ++compte_;
    if (etapes_.empty()) {
      if (compte_ > 20000 && !emballe) {
        emballe = true;
        platform::scheduleQuit(frame);
        platform::scheduleKey(frame, SDLK_RETURN, true, 13);
      }
      return;
    }
    if (compte_ >= etapes_.front().attente) {
      if (etapes_.front().point) {
        const SDL_Rect p = etapes_.front().point();
        etapes_.front().ev.motion.x = static_cast<Uint16>(p.x);
        etapes_.front().ev.motion.y = static_cast<Uint16>(p.y);
      }
      platform::scheduleEvent(frame, etapes_.front().ev);
      etapes_.pop_front();
      compte_ = 0;
    }
  }
  std::deque<Etape> etapes_;
  int attente_ = 0;
  int compte_ = 0;
};

}  // namespace testsupport

#endif
