// What a paced screen reads in one pass. Menus, forms, prompts, the editor, the creator and the
// pause, game-over and order screens all read their input through a Passe: every event waiting
// in the queue is taken before the pass draws (a moving mouse never buries a key press behind
// its motions), runs of motion are kept as their last position, and a key held down comes back
// as extra presses after 400 ms, then every 80 ms (the desktop's habit), whatever the pace of
// the screen. A press therefore acts once, when it goes down, however long the pass is.
#ifndef ORVANTIS_INPUT_PASSE_H
#define ORVANTIS_INPUT_PASSE_H

#include <SDL.h>

#include <vector>

namespace input {

constexpr long REPETITION_DELAI_MS = 400;
constexpr long REPETITION_PERIODE_MS = 80;

struct Evenement {
  SDL_Event e;
  bool repete;  // a key-down made by holding the key, not by pressing it
};

class Passe {
 public:
  // Takes every event due now (platform::pollEvent), then the repeats of the held key that fell
  // due since the last pass. The list stays valid until the next call.
  const std::vector<Evenement>& lire();
  // Gives the events of this pass from index i on back to the queue, for the next pass or the
  // next screen (a screen that ended, or opened a prompt, half-way through its pass). Repeats
  // are not given back: the next reader makes its own.
  void rendre(size_t i);
  // Forgets the held key (a sub-screen took the keyboard for a while).
  void oublier();
  // Does a held key of that code come back as presses? Not Return, Escape or the modifiers:
  // holding those must not run a row again and again.
  static bool repetable(int sym);

 private:
  std::vector<Evenement> evenements_;
  SDL_Event tenue_{};
  bool a_tenue_ = false;
  long prochaine_ = 0;
};

}  // namespace input

#endif
