// Animation strips: up to ten numbered frames (N + "1.png" ... N + "10.png"), each with its mirror
// and half-size copies, shared through a cache by name.
#ifndef ORVANTIS_HEADERS_PARTIE_H
#define ORVANTIS_HEADERS_PARTIE_H

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "P_char.h"

class Partie {
 public:
  Uint8 nb_frame;
  Uint16* nb_utilisation;
  Uint16 ref;
  SDL_Rect dm_image;             // w, h: size of frame 0 at full scale
  P_char Noms[2][10];            // [0][k] frame file, [1][k] its mirror (frame + "1")
  SDL_Surface* Image[2][2][11];  // [scale][direction][k]

  // The strip cache (grows only).
  // Lives to the end of the run, never destroyed (nothing is released at exit).
  static std::vector<Partie*>& Parties;
  static std::deque<P_char> nom_Parties;
  static std::vector<long> nb_apparition;
  static std::uint32_t nb_parties;
  static long derniere_Partie_demandee;
  static long derniere_Partie_stockee;

  // The cached strip of that name, or null when it has no frame.
  static Partie* AllouerPartie(const char* nom);
  static Partie* AllouerPartie(char* nom) { return AllouerPartie(static_cast<const char*>(nom)); }
  // Adds a strip built elsewhere (a cached name keeps the cached strip; null ignored).
  static void StockerPartie(const char* nom, Partie* p);
  static void StockerPartie(char* nom, Partie* p) { StockerPartie(static_cast<const char*>(nom), p); }

  // The cache forgets every strip name (tests and tools changing data folder inside one run); the
  // strips already handed out stay alive to the end, as their users may still hold them.
  static void OublierParties();

  Partie();
  explicit Partie(P_char nom);  // loads the frames, not cached

  int relever_nb_frame();
  // Frame k's name pair ([0] frame, [1] mirror), in one static pair overwritten by the next call.
  // Out of range (or a frame without image): a pair of empty names.
  P_char* ReleverNoms(int k);
  // Sets frame k from a name pair; nothing when k < 0, k > 9 or k > nb_frame.
  void ChangerImage(P_char* noms, int k);
  // The surface of frame k facing `direction` at scale general::dezoom; null out of range.
  SDL_Surface* ReleverImage(int k, int direction);
  int relever_largeur();
  int relever_largeur(int k);  // full-size width of frame k; 0 out of range
  // Draws a frame on general::ecran (frame reduced modulo nb_frame; nothing without frames).
  void bliting(int frame, SDL_Rect pos, int direction, bool scale);
  // The full-size frames facing `direction` still waiting for their pixels are noted to be
  // written in the level's next wait (ImagesPlusTard.h), frame `frame` first.
  void preparer_d_avance(int frame, int direction);
};

#endif
