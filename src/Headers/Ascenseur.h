// Lifts and their stop buttons. A lift carries any living soldier standing on it upward, 10 pixels
// a frame, until it touches a lift button, where it stops; once no living soldier stands on it, it
// sinks back to where it started. Dead soldiers on it ride along without moving it. Positions
// saturate at the 16-bit limits: a lift with no button above it stops at the top of the world.
#ifndef ORVANTIS_HEADERS_ASCENSEUR_H
#define ORVANTIS_HEADERS_ASCENSEUR_H

#include <SDL.h>

#include "Mapping.h"
#include "Timing.h"

class Ascenseur : public Mapping {
 public:
  bool monterdescendre;  // moves this frame
  bool etage;            // true: goes down / is at a floor; false: goes up
  Timing Etage;
  SDL_Rect position_de_depart;  // start and lowest position

  static constexpr int CAPACITE = 100;
  static int nb_ascenseurs;
  static Ascenseur* Ascenseurs[CAPACITE];
  // The registry is full: the map loader skips a lift record then.
  static bool plein();

  explicit Ascenseur(SDL_Rect p);
  ~Ascenseur() override;
  void comportement() override;
  void bliting() override;
  // 1 when the lift overlaps a lift button, else 2.
  int contact_bouton();
};

// The upper stop of a lift: a lift that reaches it stops there. Its enclenche flag is set by
// interaction and cleared by drawing; the lifts never read it.
class Bouton_Ascenseur : public Mapping {
 public:
  bool enclenche;

  explicit Bouton_Ascenseur(SDL_Rect p);
  ~Bouton_Ascenseur() override;
  void comportement() override;
  void bliting() override;
  void interragir(Mapping* m) override;
  bool get_enclenche() override;
};

#endif
