// Scripted input for the real screens, with screenshots taken on the way.
//
// A scenario is a list of steps run in order from the frame hook (after every flip): each step
// waits a number of frames after the previous one was taken by the screen (screens read at most
// one event per frame, and modal prompts run in between, so relative waits are robust), then
// sends its event, saves a screenshot or runs a callback. Every flip moves the driven clock 10 ms
// forward. Safety nets: when the scenario has run out, or when it has taken too many frames in
// all, the window is closed so the screens unwind and the tool never hangs.
#ifndef ORVANTIS_SCREENSHOTS_SCRIPT_H
#define ORVANTIS_SCREENSHOTS_SCRIPT_H

#include <SDL.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace shots {

// Level passes since the last reset (counted through the frame loop's status check).
long PassesNiveau();
void RemettrePassesNiveau();
// Plugs the counter into the frame loop (once, after start-up).
void BrancherCompteurNiveau();

class Scenario {
 public:
  // Shots are written into dossier as <name>.png at half size.
  explicit Scenario(std::string dossier);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  Scenario& attendre(int n);
  Scenario& touche(int sym, bool bas, Uint16 unicode = 0);
  Scenario& tape(int sym, Uint16 unicode = 0);          // press, release one frame later
  Scenario& tenir(int sym, int n, Uint16 unicode = 0);  // held n frames
  Scenario& texte(const std::string& t);                // typed letters (Latin-1)
  Scenario& effacer(int n);                             // n backspaces
  Scenario& entree() { return tape(SDLK_RETURN, 13); }
  Scenario& souris(int x, int y);
  Scenario& clic(int x, int y, int bouton = 1);
  // Waits until the level has run n passes; while no pass has run yet (a cinematic is playing)
  // Escape is tapped now and then to skip it.
  Scenario& niveau(long n);
  Scenario& photo(const std::string& nom, double echelle = 0.5);
  Scenario& appeler(std::function<void()> f);
  Scenario& quitter();

  // Runs `ecran` (a blocking screen) with the scenario plugged in. Returns false when a safety
  // net had to close the window or a screenshot could not be written.
  bool jouer(const std::function<void()>& ecran, long max_frames = 60000);

  const std::vector<std::string>& photos() const { return photos_; }

 private:
  struct Etape {
    int attente;
    int genre;  // 0 event, 1 photo, 2 callback, 3 level wait
    SDL_Event ev;
    std::string nom;
    double echelle;
    std::function<void()> f;
    long passes;
  };
  Scenario& ajouter(Etape e);
  Scenario& evenement(const SDL_Event& e);
  void tic(long frame);

  std::string dossier_;
  std::deque<Etape> etapes_;
  int attente_ = 0;
  int compte_ = 0;
  long frames_ = 0;
  long max_frames_ = 0;
  long apres_fin_ = 0;
  bool emballe_ = false;
  bool echec_ = false;
  std::vector<std::string> photos_;
};

}  // namespace shots

#endif
