#include "input/Passe.h"

#include "platform/Clock.h"
#include "platform/Events.h"

namespace input {

namespace {
// A pass that stalled (a prompt, a slow machine) gives back at most this many repeats at once,
// then the cadence starts again from now: a stall never turns into a burst.
constexpr int REPETITIONS_MAX_PAR_PASSE = 3;
}  // namespace

bool Passe::repetable(int sym) {
  if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE) return false;
  if (sym >= SDLK_NUMLOCK && sym <= SDLK_COMPOSE) return false;
  return sym > 0 && sym < SDLK_LAST;
}

void Passe::oublier() { a_tenue_ = false; }

void Passe::rendre(size_t i) {
  std::vector<SDL_Event> reste;
  for (; i < evenements_.size(); ++i)
    if (!evenements_[i].repete) reste.push_back(evenements_[i].e);
  platform::unreadEvents(reste);
  evenements_.clear();
}

const std::vector<Evenement>& Passe::lire() {
  evenements_.clear();
  // The repeats of the key held since the last pass come first: the events now waiting (its
  // release among them) happened after them.
  if (a_tenue_) {
    const long maintenant = platform::ticks();
    int n = 0;
    while (prochaine_ < maintenant && n < REPETITIONS_MAX_PAR_PASSE) {
      evenements_.push_back({tenue_, true});
      prochaine_ += REPETITION_PERIODE_MS;
      ++n;
    }
    if (prochaine_ < maintenant) prochaine_ = maintenant + REPETITION_PERIODE_MS;
  }
  SDL_Event ev;
  while (platform::pollEvent(&ev)) {
    if (ev.type == SDL_MOUSEMOTION && !evenements_.empty() && evenements_.back().e.type == SDL_MOUSEMOTION) {
      evenements_.back().e = ev;  // only where the pointer ended up matters
      continue;
    }
    evenements_.push_back({ev, false});
    if (ev.type == SDL_KEYDOWN) {
      if (repetable(ev.key.keysym.sym)) {
        tenue_ = ev;
        a_tenue_ = true;
        prochaine_ = platform::ticks() + REPETITION_DELAI_MS;
      } else {
        a_tenue_ = false;
      }
    } else if (ev.type == SDL_KEYUP && a_tenue_ && ev.key.keysym.sym == tenue_.key.keysym.sym) {
      a_tenue_ = false;
    }
  }
  return evenements_;
}

}  // namespace input
