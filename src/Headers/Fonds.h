// The three layers every level is drawn over: the still, slowly animated backdrop with its looping
// ambience on channel 0 (Fond), the ground strip along the bottom of the world that repeats
// without end (Sol), and the underground fill below it, seen only when the camera goes below the
// ground line on underwater levels (SSol). Their frames come straight from the image loader and
// belong to the object.
#ifndef ORVANTIS_HEADERS_FONDS_H
#define ORVANTIS_HEADERS_FONDS_H

#include <SDL.h>

#include "Mapping.h"
#include "Timing.h"
#include "sound/fsound.h"

// One ambience stream (null when the file could not be opened).
struct Musique {
  FSOUND_STREAM* musique;
};

// Backdrop: frames dir + "1.jpg" ... "10.jpg", sound dir + "Ambiance.wav"; layer 0, at (0, 0),
// drawn in screen coordinates (the camera is ignored).
class Fond : public Mapping {
 public:
  int nb_frame;
  int frame_en_cours;
  Timing cycle;
  Musique* Ambiance;

  explicit Fond(char* dir);
  explicit Fond(const char* dir) : Fond(const_cast<char*>(dir)) {}
  ~Fond() override;  // frees the frames, ends the ambience, silences channel 0
  void bliting() override;
  void blit_only() override;

  SDL_Surface* frames[10];  // owned
};

// True when a backdrop alive in the object table will cover the whole screen, clip rectangle and
// all, with opaque pixels on the next pass, whichever of its frames is up: whatever the screen
// held before the pass is then hidden (the frame loop leaves out its grey fill).
bool FondCouvreEcran(const SDL_Surface* ecran);

// Ground strip: frames dir + "1.png" ... "10.png"; layer 1, lower edge on the world line y = H.
class Sol : public Mapping {
 public:
  int nb_frame;
  int frame_en_cours;
  Timing cycle;

  explicit Sol(char* dir);
  explicit Sol(const char* dir) : Sol(const_cast<char*>(dir)) {}
  ~Sol() override;
  void bliting() override;
  void blit_only() override;

  SDL_Surface* frames[10];  // owned
};

// Underground fill: one image dir + "ssol.png" (kept as image[0] only); layer 0. Rows start at the
// world line y = H and go down as far as the camera looks.
class SSol : public Mapping {
 public:
  int nb_frame;
  int frame_en_cours;
  Timing cycle;

  explicit SSol(char* dir);
  explicit SSol(const char* dir) : SSol(const_cast<char*>(dir)) {}
  ~SSol() override;
  void bliting() override;
  void blit_only() override;

  SDL_Surface* remplissage;  // owned
};

#endif
