// The props of a level: plain props a soldier hides behind, animated props, shade overlays, smoke
// clouds left by smoke grenades, destructible targets, shield walls, and the look-ups the
// objectives use on targets. Also the small drawing helpers the props, water, lifts, command
// centres and backdrops share.
//
// Missing pictures never crash anything: a prop whose picture (or first animation frame) is
// missing has an empty 0 x 0 frame and a null image[0], so the frame pass neither draws it nor
// removes it.
#ifndef ORVANTIS_HEADERS_OMBRE_H
#define ORVANTIS_HEADERS_OMBRE_H

#include <SDL.h>

#include "Mapping.h"
#include "Timing.h"

// ---------------------------------------------------------------------------------------------
// Shared helpers of the world objects.

// True when a frame of w x h drawn at screen point (sx, sy) is at least partly on screen (strict
// comparisons, the frame scaled by general::zoom), as the object drawing of the frame pass tests.
bool SurEcran(long sx, long sy, int w, int h);
// The zoomed screen point of a world position, as lifts, lift buttons and command centres place
// themselves (at zoom 1 this is p - general::Scrolling). Saturated to 16 bits.
SDL_Rect PointEcranZoome(SDL_Rect p);
// Blits a whole surface at a screen point (nothing for a null surface or no screen).
void BlitEntier(SDL_Surface* s, long sx, long sy);
// Loads an animation series prefixe + noms[0], prefixe + noms[1], ... with the image loader (not
// the cache), stopping at the first missing file or after `max` (at most 10) frames. The frames
// belong to the caller (free them with LibererFrames). Returns the number loaded; the unused
// entries of `frames` are null.
int ChargerFrames(const char* prefixe, char* const* noms, int max, SDL_Surface** frames);
void LibererFrames(SDL_Surface** frames, int n);

// ---------------------------------------------------------------------------------------------
// The blast of a destroyed target, as a replaceable hook (tests record it; null shows no blast,
// the target still goes to its destroyed state).
namespace props_crochets {
// The damage-free explosion of a destroyed target, centred on the given point. Default:
// Creer_Explosion of the weapons module.
extern void (*creer_explosion)(SDL_Rect centre);
}  // namespace props_crochets

// ---------------------------------------------------------------------------------------------
// A plain prop ("Objets/" + N): soldiers that touch it hide behind it.
class Objet : public Mapping {
 public:
  Objet(char* N, SDL_Rect p);
  Objet(const char* N, SDL_Rect p) : Objet(const_cast<char*>(N), p) {}
  ~Objet() override;
  // A soldier on a layer above 2 goes to layer 0, behind the props.
  void interragir(Mapping* m) override;
};

// An animated prop: frames N + "1.png" ... "10.png" shown in turn, 200 ms each.
class Objets_Animes : public Mapping {
 public:
  int nb_frame;
  int frame_en_cours;
  Timing cycle;

  Objets_Animes(char* N, SDL_Rect p);
  Objets_Animes(const char* N, SDL_Rect p) : Objets_Animes(const_cast<char*>(N), p) {}
  ~Objets_Animes() override;
  void bliting() override;
  void blit_only() override;
  bool zone_ecran(SDL_Rect& zone) const override;  // its largest frame, at its place
  // A soldier on a layer above 2 goes to layer 1.
  void interragir(Mapping* m) override;

  SDL_Surface* frames[10];  // owned
};

// A shade overlay ("Ombres/" + M), half transparent, on layer 6.
class Ombre : public Mapping {
 public:
  char* nom;  // the shade's name M (owned copy)

  Ombre(char* M, SDL_Rect p);
  Ombre(const char* M, SDL_Rect p) : Ombre(const_cast<char*>(M), p) {}
  ~Ombre() override;
};

// The smoke cloud a smoke grenade leaves (frames dir + "1.png" ...), centred on where it burst.
// It never expires by itself: its Mort timer is started and never read.
class Fumi : public Mapping {
 public:
  int nb_frame;
  int frame_en_cours;
  Timing cycle;
  Timing Mort;

  Fumi(char* dir, SDL_Rect pos);
  Fumi(const char* dir, SDL_Rect pos) : Fumi(const_cast<char*>(dir), pos) {}
  ~Fumi() override;
  void bliting() override;
  void blit_only() override;
  bool zone_ecran(SDL_Rect& zone) const override;  // its largest frame, at its place

  SDL_Surface* frames[10];  // owned
};

// A destructible target ("Objets_destructibles/" + N + "/intact.png", "endommage.png",
// "detruit.png"): intact, damaged at half life, blast, destroyed picture 500 ms later.
class Objet_Destructible : public Mapping {
 public:
  Timing cycle;
  SDL_Surface* Images[2][3];  // [scale][0 intact, 1 damaged, 2 destroyed]
  int vie_max;
  char* nom;  // owned copy of N
  bool detruit;

  Objet_Destructible(char* N, SDL_Rect p);
  Objet_Destructible(const char* N, SDL_Rect p) : Objet_Destructible(const_cast<char*>(N), p) {}
  ~Objet_Destructible() override;
  void comportement() override;
  void bliting() override;
  void blit_only() override;
  // Makes it a level target: camp 0 to defend, 1 to destroy; vie = vie_max = vie (held in 16 bits).
  void be_objectif(int camp, int vie) override;
  bool recevoirdegats(short degats, Mapping* ATK, short Direction, double angle, short decalage_y) override;
  // True when camp is 2 (the name reads the other way round; callers rely on it as it is).
  virtual bool get_be_objectif();
};

// The shield wall of the shield weapon: lives 10 s or until its life is spent.
class Boucliers : public Mapping {
 public:
  Timing cycle;
  int vie_max;
  char* nom;  // owned copy of the picture name (null when built bare)
  bool detruit;

  // Bare wall: the weapon sets its picture, life, layer and timer itself.
  Boucliers();
  // Convenience for the shield weapon: picture from the cache, frame = picture size, vie = vie_max
  // = vie, solid, displayed, side 2, layer 5, timer started, at `pos`.
  Boucliers(const char* image_nom, SDL_Rect pos, int vie);
  ~Boucliers() override;
  void comportement() override;
  void bliting() override;
  void blit_only() override;
  void be_objectif(int camp, int vie) override;
  bool recevoirdegats(short degats, Mapping* ATK, short Direction, double angle, short decalage_y) override;
  virtual bool get_be_objectif();  // true when camp is 2
};

// ---------------------------------------------------------------------------------------------
// Look-ups of the objectives.
// Some object of the table is a destructible target (kind 7) of side 1 (to destroy).
bool ReleverObjetsaDetruire();
// Some object of the table is a destructible target of side 0 (to defend).
bool ReleverObjetsaDefendre();
// Destructible targets of that side with vie > 0.
int Relever_nb_Objets_Destructibles(int camp);

#endif
