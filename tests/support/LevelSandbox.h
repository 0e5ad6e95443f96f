// A level built from code, for behaviour tests of every world module.
//
//   testsupport::LevelSandbox niveau;                 // headless screen, driven clock at 0, empty world
//   auto* mur = niveau.ajouter(300, 200, 40, 40, 0x804020);   // a plain coloured object
//   niveau.suivre(mur);                                 // the camera follows it
//   platform::scheduleKey(2, 'd', true);                // input arrives after 2 flips
//   niveau.passes(10);                                  // 10 passes of the real frame loop
//   niveau.capture("apres.png");                        // screenshot of the last frame
//
// The sandbox works inside a fresh temporary folder (the working directory while it lives), so a
// test can write the picture files the game looks for (testsupport::writePNG). On destruction it
// clears the world (DetruireMapping), deletes the objects it made, and puts back the clock, the
// event script, the hooks of the world core and of the frame loop, and the game-wide state it set.
#ifndef ORVANTIS_TESTS_LEVELSANDBOX_H
#define ORVANTIS_TESTS_LEVELSANDBOX_H

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Mapping.h"
#include "support/Sandbox.h"

namespace testsupport {

// A plain world object that counts what the frame pass does to it. Its picture is a solid
// rectangle made by the sandbox. Tests can give it a behaviour of their own.
class ObjetTest : public Mapping {
 public:
  int nb_comportements = 0;
  int nb_dessins = 0;
  int nb_crever = 0;
  std::function<void(ObjetTest&)> action;       // run by each comportement()
  std::vector<std::string>* journal = nullptr;  // when set, bliting() appends `nom`
  std::string nom;

  void comportement() override {
    ++nb_comportements;
    if (action) action(*this);
  }
  void bliting() override {
    ++nb_dessins;
    if (journal) journal->push_back(nom);
    Mapping::bliting();
  }
  void crever() override { ++nb_crever; }
};

// The living world objects of type T, in table order.
template <class T>
std::vector<T*> Tous() {
  std::vector<T*> v;
  for (long i = 0; i < Mapping::dernier_objet; ++i)
    if (auto* t = dynamic_cast<T*>(Mapping::Objets[i]))
      if (t->vivant) v.push_back(t);
  return v;
}

class LevelSandbox {
 public:
  LevelSandbox();
  ~LevelSandbox();
  LevelSandbox(const LevelSandbox&) = delete;
  LevelSandbox& operator=(const LevelSandbox&) = delete;

  // A w x h object filled with 0xRRGGBB at world (x, y), on that layer. With tas false the
  // sandbox owns it (deleted at the end); with tas true the table owns it (deleted by the pass
  // when found dead). Null when the table refused it (then nothing is kept).
  ObjetTest* ajouter(int x, int y, int w, int h, Uint32 rgb, int layer = 2, bool tas = false);
  // A solid surface owned by the sandbox (freed at the end), for objects made by the test itself.
  SDL_Surface* surface(int w, int h, Uint32 rgb);
  // Hands a world object made by the test (a prop, a soldier...) to the sandbox, which deletes it
  // at the end unless it was deleted before. Returns it.
  template <class T>
  T* adopter(T* m) {
    autres_.push_back(m);
    return m;
  }
  // Camera on that object (Mapping::centre_scrolling).
  void suivre(Mapping* m);

  // Runs up to n passes of the frame loop (BoucleDeJeu) under the driven clock and returns the
  // number run: fewer when the loop ended by itself (window closed, restart, level left, won or
  // lost). recommencer() and cont() give the loop's outcome.
  int passes(int n);
  bool recommencer() const { return recommencer_; }
  bool cont() const { return cont_; }
  // One frame pass alone (grey fill then BlitingMapping), without events, flip or wait.
  void passe_seule();
  // One pass alone, then the driven clock moves on by ms (a frame of the game's loop).
  void passe_et_avance(long ms = 10);

  // The screen as PNG (a relative path lands in the temporary folder).
  bool capture(const std::string& chemin);
  // Colour 0xRRGGBB of a screen pixel.
  Uint32 pixel(int x, int y);

  SDL_Surface* ecran() const { return ecran_; }
  const Sandbox& dossier() const { return dossier_; }

 private:
  Sandbox dossier_;
  SDL_Surface* ecran_;
  std::vector<SDL_Surface*> surfaces_;
  std::vector<ObjetTest*> objets_;
  std::vector<Mapping*> autres_;
  bool recommencer_ = false;
  bool cont_ = true;
  struct Sauvegarde;
  std::unique_ptr<Sauvegarde> sauvegarde_;
  static void oublier(Mapping* m);
  static LevelSandbox* courant_;
};

}  // namespace testsupport

#endif
