// Vehicles: ground vehicles, aircraft and multi-role vehicles that soldiers board, drive and fight
// with. A vehicle is nobody's (camp 2) until a soldier boards it; it then belongs to that soldier's
// side. The player drives the vehicle he sits in with the movement keys and fires its two weapons
// with the mouse; any other manned vehicle drives itself toward the nearest enemy. A destroyed
// vehicle kills its crew and, outside infiltration levels, comes back empty at its starting place
// 20 seconds later.
//
// Files: VehiculesBase.cpp (tables, construction of the nine kinds, boarding and leaving, damage,
// start-up hooks), VehiculesConduite.cpp (frame step, falling, probes, player and AI driving,
// firing), VehiculesDessin.cpp (body, wheels or rotor, rotated turrets, life bar).
#ifndef ORVANTIS_HEADERS_VEHICULES_H
#define ORVANTIS_HEADERS_VEHICULES_H

#include <SDL.h>

#include "Mapping.h"
#include "P_char.h"
#include "Timing.h"

class Armes;

class Vehicule : public Mapping {
 public:
  static constexpr int CAPACITE = 1000;  // Vehicules
  static constexpr int PLACES = 12;      // passagers

  // Own fields, in declaration order.
  SDL_Rect cible;                     // aim point (a screen point while the player drives)
  SDL_Rect pos_depart;                // starting place (respawn, patrol origin)
  Armes* ArmesVehic[2];               // the two weapons, owned
  int UtilisationArmes[2];            // 0 aimed turret, 1 horizontal, 2 straight down, 3 never fires
  short direction2;                   // vertical heading: 2 down, 3 up
  int statut;                         // alert state: 4 outside infiltration levels, 0 calm, 3 searching
  bool tirer[2];                      // fire request of each weapon this frame
  bool reapparaitre;                  // comes back after destruction
  bool deplacement_x, deplacement_y;  // move requests of this frame
  int id;                             // index in Vehicules
  Timing evenementie;                 // pacing of leaving and driving decisions
  Timing Invincibilite;               // 2000 ms between two counted hits
  Timing Mort;                        // time since destruction
  Timing cycle;                       // wheel / rotor animation
  Timing Ronde;                       // fixed turret sweep (4 s)
  Timing ES;                          // time since the last entry or exit
  bool En_mouvement;
  bool helice;    // rotor animation (helicopter)
  bool tourelle;  // fixed turret: never falls, turns itself
  Mapping* passagers[PLACES];
  Mapping* Objectif;         // objective given by orders
  SDL_Surface*** Image;      // [direction][dezoom] of "normal.png", owned table (null: none)
  SDL_Surface*** die;        // the same of "die.png"
  SDL_Surface* Tourelle;     // turret picture (null: no turret drawn)
  SDL_Surface*** Rouage[3];  // two moving frames and the stopped frame (null: none)
  Uint8 nb_passager, nb_passager_possible;
  bool diffusion;
  SDL_Rect placements[2];      // muzzle of each weapon in the frame (x mirrored facing left)
  SDL_Rect decalage_tourelle;  // turret pivot in the turret picture
  int vie_max;
  P_char Nom;  // the vehicle's folder, which is its kind

  static Vehicule* Vehicules[CAPACITE];
  static long nb_vehicule;

  // A vehicle of the kind named by its folder (e.g. "Vehicules/Terrestres/rider/") at pos,
  // entered in Vehicules. When Vehicules is full the vehicle is not listed (id -1): use Creer().
  Vehicule(const char* nom, SDL_Rect pos);
  ~Vehicule() override;
  Vehicule(const Vehicule&) = delete;
  Vehicule& operator=(const Vehicule&) = delete;

  // The map loader's factory: category 8 ground, 9 air, 11 multi-role. Null when 1,000 vehicles
  // exist already or the object table is full (nothing is left behind then).
  static Vehicule* Creer(int categorie, const char* nom, SDL_Rect pos);

  // --- Mapping slots ---
  void comportement() override;
  void bliting() override;
  void blit_only() override;
  void set_cible(SDL_Rect c) override;
  int get_id() override;
  void set_objectif(Mapping* objectif) override;
  Mapping* get_objectif() override;
  bool possibilite_avoir_objectif() override;
  void interragir(Mapping* soldat) override;  // boarding
  short p_collision(bool even, long premier) override;
  bool recevoirdegats(short degats, Mapping* ATK, short Direction, double angle, short decalage_y) override;
  // --- new, in slot order ---
  virtual void mouvement();
  virtual short p_collision2(bool even, long premier);
  virtual void controlejoueur();
  virtual void controleia();
  virtual bool controlj();

  // --- passengers ---
  bool AjouterPassager(Mapping* soldat);  // false when every seat is taken
  void RetirerPassager(int i);            // out at the vehicle's place, shown again
  void sortir_joueur();                   // the player's object gets out (nothing when not aboard)
  int index_passager(Mapping* m) const;   // -1 when not aboard

  void Tirs();  // fires the requested weapons

  // Falling of an unmanned vehicle (and of every ground vehicle each step).
  void tomber();
  // Back at the starting place, nobody's, alive, full hit points.
  void reapparition();
  // The drawing body; `animer` toggles the wheel frame.
  void dessiner(bool animer);

  // The object the player controls (Mapping::Objets[general::hero]) or null.
  static Mapping* objet_joueur();
  // Level reset: deletes the listed vehicles and empties Vehicules.
  static void ReinitialiserVehicules();
};

class VehiculeTerrestre : public Vehicule {
 public:
  bool siege_attaque;
  VehiculeTerrestre(const char* nom, SDL_Rect pos);
  void comportement() override;
  void mouvement() override;
  void controlejoueur() override;
};

class VehiculeAerien : public Vehicule {
 public:
  VehiculeAerien(const char* nom, SDL_Rect pos);
};

class VehiculePolyvalent : public Vehicule {
 public:
  VehiculePolyvalent(const char* nom, SDL_Rect pos);
};

// Level start: every displayed vehicle, in table order, boards every soldier of Tramer::Persos
// whose box overlaps its own strictly (soldiers placed on a vehicle start aboard it).
void EmbarquementInitial();

// Plugs the vehicles into the map loader, the soldier's level reset and the world core's
// pre-delete observers. Safe to call more than once; also run at start-up.
void BrancherVehicules();

#endif
