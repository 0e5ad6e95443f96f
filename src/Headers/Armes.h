// Weapons: the weapon record and its files, the magazine and reload rules, the copies every carrier
// gets, the arsenal of model weapons built at start-up; then what a shot makes in the world:
// bullets, muzzle flashes, the shotgun blast, blood, explosions and smoke puffs.
#ifndef ORVANTIS_HEADERS_ARMES_H
#define ORVANTIS_HEADERS_ARMES_H

#include <SDL.h>

#include "Mapping.h"
#include "P_char.h"
#include "Partie.h"
#include "Timing.h"
#include "sound/fsound.h"

// ===================================================================================
// The weapon record (ArmesModele.cpp)
// ===================================================================================
// A weapon is not a world object: its carrier (a soldier or a vehicle) draws it, gives it its side
// and facing, and asks it to fire. Pictures and sounds are shared cache entries; the name is owned.
class Armes {
 public:
  short balle_en_cours;      // fire class 0..3: the row of general::Tirs / general::Flammes
  SDL_Surface* image[2][2];  // [facing][zoom]
  SDL_Surface* Ombre;        // HUD silhouette
  SDL_Surface* viseur;       // aiming reticle
  bool etat_de_recharge;     // reloading: cannot fire
  bool snipe;                // sniper: unlimited range of aimed shots, scope
  bool hero;                 // carried by the hero (reload sound, head shots)
  bool aura;                 // always false
  short id;                  // index of the model in the loadout list ArmesAuChoix
  short force;
  short temps_de_recharge;  // ms
  P_char nom_arme;          // also the folder under "Armes/"
  short vitesse;            // shot speed, pixels per frame
  short type;               // handling class read by the carrier
  short camp;
  short frequence;  // ms between two shots
  short direction;
  short decalage_y;
  short recharge;         // magazine size
  short nb_munition;      // reserve outside the magazine
  short charge_actuelle;  // rounds in the magazine
  Timing cycle;           // time since the last shot or reload
  FSOUND_SAMPLE* tir;
  FSOUND_SAMPLE* recharger;
  int wex_requis;

  Armes(char* nom = const_cast<char*>("RK-AR"), short Type = 1, short Force = 20, short Vitesse = 80,
        short Frequence = 333, short Recharge = 6, short Nb_munition = 24, short Temps_de_Recharge = 1000,
        bool Snipe = false, short Decalage_y = 0, short tb = 0);
  Armes(const char* nom, short Type = 1, short Force = 20, short Vitesse = 80, short Frequence = 333,
        short Recharge = 6, short Nb_munition = 24, short Temps_de_Recharge = 1000, bool Snipe = false,
        short Decalage_y = 0, short tb = 0)
      : Armes(const_cast<char*>(nom), Type, Force, Vitesse, Frequence, Recharge, Nb_munition,
              Temps_de_Recharge, Snipe, Decalage_y, tb) {}
  Armes(const Armes&) = default;  // the member-for-member copy (kind 0)
  Armes& operator=(const Armes&) = default;
  virtual ~Armes();

  // Virtual operations, in slot order.
  virtual void lancer(SDL_Rect cible);
  virtual short get_camp();
  virtual short get_type2();  // the weapon kind (0 firearm ... 8 aura)
  virtual void creer_arme(char* nom);
  virtual short afficher_arme(SDL_Rect pos, int frame, int dir);
  virtual SDL_Surface* donnerImage(int dir, int dzoom);
  // pos: muzzle point. Returns 1 (a shot was handled), 3 (melee strike), 13 (throw) or 0.
  virtual short Tirer(SDL_Rect pos, bool ne_pas_tirer = false, bool viser = false, double angle = 0,
                      bool instantane = false, bool illimite = false);

  // Accessors.
  short get_force() { return force; }
  short get_vitesse() { return vitesse; }
  short get_type() { return type; }
  short get_frequence() { return frequence; }
  short get_decalage_y() { return decalage_y; }
  short get_nb_munition() { return nb_munition; }
  short get_recharge() { return recharge; }
  short get_charge_actuelle() { return charge_actuelle; }
  short get_temps_de_recharge() { return temps_de_recharge; }
  // How far back the timer of a new (ready) weapon starts: two fire intervals.
  long duree_expiree() const { return 2L * frequence; }
  bool get_snipe() { return snipe; }
  short get_id() { return id; }
  char* get_nom() { return nom_arme.texte; }
  SDL_Surface* donnerOmbre() { return Ombre; }
  SDL_Surface* donnerViseur() { return viseur; }
  void set_type(short v) { type = v; }
  void set_force(short v) { force = v; }
  void set_vitesse(short v) { vitesse = v; }
  void set_frequence(short v) { frequence = v; }
  void set_camp(short v) { camp = v; }
  void set_direction(short v) { direction = v; }
  void set_id(short v) { id = v; }
  void set_snipe(bool v) { snipe = v; }
  void sethero(bool v) { hero = v; }
  void set_etat_de_recharge(bool v) { etat_de_recharge = v; }
  void set_nom(char* n) { nom_arme = n; }
  void set_nom(const char* n) { nom_arme = n; }
  void ajouter_munitions(short m) { nb_munition = static_cast<short>(nb_munition + m); }
  void set_arme() {}

  // The trigger, shared by every firearm (the rocket launcher's firing uses it too):
  // TestTir: may a shot leave now (not a reload request, a round loaded, not reloading, the fire
  // interval passed); ConsommerBalle: the round of a shot that left (and the timer restarts);
  // GererRecharge: steps 2 and 3 of the magazine rule (reloading state, timed or instant reload).
  bool TestTir(bool ne_pas_tirer);
  void ConsommerBalle(bool illimite);
  void GererRecharge(bool ne_pas_tirer);
  // Starts the timer already expired, so that the weapon can fire at once.
  void TimerExpire();

  // The two shots of a firearm (ArmesTirs.cpp).
  void TirHorizontal(SDL_Rect pos);
  void TirVise(SDL_Rect pos, double angle, bool instantane);
};

// Loads name, pictures and sounds of the weapon named nom into a (its folder "Armes/" + nom + "/").
void ChargerFichiersArme(Armes* a, const char* nom);

// ===================================================================================
// Weapon kinds (ArmesArsenal.cpp). Firing and drawing of the rocket launcher, the blades and the
// thrown items live with their own code; here they get their construction, kind and copy.
// ===================================================================================
class FusilaPompe : public Armes {  // kind 1, the shotgun (its blast: ArmesTirs.cpp)
 public:
  FusilaPompe(char* nom = const_cast<char*>("RK-AR"), short Type = 1, short Force = 20, short Vitesse = 80,
              short Frequence = 333, short Recharge = 6, short Nb_munition = 24,
              short Temps_de_Recharge = 1000, bool Snipe = false, short Decalage_y = 0);
  short get_type2() override;
  short Tirer(SDL_Rect pos, bool ne_pas_tirer = false, bool viser = false, double angle = 0,
              bool instantane = false, bool illimite = false) override;
};

class LanceRoquette : public Armes {  // kind 2, the rocket launcher
 public:
  LanceRoquette(char* nom = const_cast<char*>("RK-AR"), short Type = 1, short Force = 20, short Vitesse = 80,
                short Frequence = 333, short Recharge = 6, short Nb_munition = 24,
                short Temps_de_Recharge = 1000, bool Snipe = false, short Decalage_y = 0);
  short get_type2() override;
  // Fires rockets instead of bullets (ArmesRoquettes.cpp); the trigger and magazine as any firearm.
  short Tirer(SDL_Rect pos, bool ne_pas_tirer = false, bool viser = false, double angle = 0,
              bool instantane = false, bool illimite = false) override;
};

class Katana : public Armes {  // kind 3, a blade
 public:
  int x0, x1, x2, y0, y1, y2;  // hand offsets of strike frames 0, 1, 2
  Partie* katana;              // the blade's strip "Armes/" + folder

  Katana(P_char nom, short force);
  short get_type2() override;
  void creer_arme(char* nom) override;
  SDL_Surface* donnerImage(int dir, int dzoom) override;
  short Tirer(SDL_Rect pos, bool ne_pas_tirer = false, bool viser = false, double angle = 0,
              bool instantane = false, bool illimite = false) override;
  // The blade in the hand during a strike (ArmesMelee.cpp).
  short afficher_arme(SDL_Rect pos, int frame, int dir) override;
};

// Kinds 4 to 7: an item count (charge_actuelle, 10) and no reserve; Tirer asks for a throw while
// items are left. Each is built from its hand picture on top of the default weapon.
#define ORVANTIS_ARME_LANCEE(Classe, image_par_defaut)                                         \
  class Classe : public Armes {                                                                \
   public:                                                                                     \
    bool hero;               /* not used */                                                    \
    SDL_Surface* grenade[2]; /* the picture held in the hand, full and half size */            \
    explicit Classe(const char* image_main = image_par_defaut);                                \
    explicit Classe(char* image_main) : Classe(static_cast<const char*>(image_main)) {}        \
    short get_type2() override;                                                                \
    void creer_arme(char* nom) override;                                                       \
    short Tirer(SDL_Rect pos, bool ne_pas_tirer = false, bool viser = false, double angle = 0, \
                bool instantane = false, bool illimite = false) override;                      \
    short afficher_arme(SDL_Rect pos, int frame, int dir) override; /* ArmesLancees.cpp */     \
  };
ORVANTIS_ARME_LANCEE(Grenade, "Armes/Grenades/grenade.png")
ORVANTIS_ARME_LANCEE(Fumigene, "Armes/fumigene/projectile.png")
ORVANTIS_ARME_LANCEE(Bouclier, "Armes/Bouclier/projectile.png")
ORVANTIS_ARME_LANCEE(Mineur, "Armes/Mines/projectile.png")
#undef ORVANTIS_ARME_LANCEE

class Aura : public Armes {  // kind 8
 public:
  Aura(char* nom, short type);
  Aura(const char* nom, short type) : Aura(const_cast<char*>(nom), type) {}
  // The copy's way: the files of nom as any weapon, the silhouette from "Armes/" + nom + "/".
  Aura(const char* nom, short type, bool copie);
  short get_type2() override;
  short Tirer(SDL_Rect pos, bool ne_pas_tirer = false, bool viser = false, double angle = 0,
              bool instantane = false, bool illimite = false) override;
};

// A new weapon of the same kind as a, owned by the caller; null for null or an unknown kind.
Armes* Reproduire_Arme(Armes* a);

// ===================================================================================
// The arsenal (ArmesArsenal.cpp); the class-wide Element tables (Element::ArmesPrincipales,
// ArmesMelee, Projectile, Auras) are declared with the look items in CreerPerso.h.
// ===================================================================================
// The 12 firearm models are built once, in arsenal order, into Element::ArmesPrincipales (the
// order of the weapon numbers in character files); the lists below point at the same models in
// the orders the loadout screen uses. No carrier holds a model: every carrier gets its own copy
// (Reproduire_Arme). A vehicle's two guns (Vehicule::ArmesVehic) are such copies too, of models
// of Element::ArmesPrincipales picked by arsenal index; the vehicle owns and releases them.
extern Armes* Pistolets[4];
extern Armes* Fusils[8];
extern Armes* ArmesAuChoix[12];  // the loadout list: the 8 of Fusils, then the 4 of Pistolets
// The older name of ArmesAuChoix (not Element::ArmesPrincipales, which is in arsenal order).
extern Armes* (&ArmesPrincipales)[12];
extern Armes* Projectiles[4];
extern Armes* Melee[5];
extern Armes** Inventaire;  // two entries: [0] the hero's holstered main weapon

// Builds the arsenal and the look items (skin images, "Aucun" elements, clothing catalogs).
// Runs once; later calls do nothing.
void InitierPersos();
// Releases the arsenal and the look items and lets InitierPersos build them again (tools, tests;
// the game itself keeps them for the whole run).
void LibererArsenal();

// The index in ArmesAuChoix of the model a weapon was copied from: its id when the model there
// is of the same kind and folder, else the first model of the same kind and folder (the copies of
// the shotgun and rocket-launcher kinds carry id 0), else its id. -1 for a null weapon.
int IndiceArsenal(Armes* a);

// An index read from a file or a save, brought into a table of n entries (negative -> 0,
// too large -> n - 1).
int IndexArme(long index, int n);

// ===================================================================================
// Shots and impacts (ArmesTirs.cpp, ArmesImpacts.cpp)
// ===================================================================================
// A projectile whose next position leaves the signed 16-bit world range dies.
bool HorsMonde(long x, long y);
// A 1 x 1 stand-in picture, never drawn, given to effects without frames so that the frame pass
// keeps running them until they die by their own rule.
SDL_Surface* SurfaceTemoin();
// m's own two-entry picture array: z0 / z1, or the stand-in where null.
void ImageDeBase(Mapping* m, SDL_Surface* z0, SDL_Surface* z1);
// The zoomed view position of a world point (bullets, flashes, smoke).
SDL_Rect PositionVue(long x, long y);
// Blits s (null: nothing) onto the screen at (x, y), source rectangle optional.
void BlitEcran(SDL_Surface* s, SDL_Rect* source, long x, long y);

class Tir : public Mapping {  // horizontal bullet
 public:
  short frame_en_cours, nb_frame;
  bool hero;
  short force;
  short parcours;
  Timing cycle;

  Tir();
  ~Tir() override;
  void bliting() override;
  void blit_only() override;
  virtual short p_collision(bool even);
  using Mapping::p_collision;
};

class TirV : public Mapping {  // aimed bullet
 public:
  bool limite;
  short frame_en_cours, nb_frame;
  bool hero;
  double Angle;
  double p_y;
  short force;
  short parcours;
  double y;
  Timing cycle;
  SDL_Surface** frames;  // the turned copies, owned (nb_frame entries)

  TirV();
  ~TirV() override;
  void comportement() override;
  void bliting() override;
  void blit_only() override;
  bool gethero() override;
  void sethero(bool h) override;
  long get_vecteur_y() override;
  long get_vecteur_x() override;
  virtual void set_limite(bool l);
  virtual short p_collision(short depart, bool even);
  using Mapping::p_collision;
};

class Flamme : public Mapping {  // muzzle flash of a horizontal shot
 public:
  Timing cycle;
  SDL_Surface* image[2][2];  // [facing][zoom]

  Flamme();
  ~Flamme() override;
  void bliting() override;
};

class FlammeV : public Mapping {  // animated muzzle flash of an aimed shot
 public:
  Timing cycle;
  short frame_en_cours, nb_frame;
  SDL_Surface** frames;  // turned copies, owned

  FlammeV();
  ~FlammeV() override;
  void bliting() override;
  void blit_only() override;
};

class FlammePompe : public TirV {  // the shotgun blast
 public:
  Timing cycle;
  short frame_en_cours, nb_frame;

  FlammePompe();
  ~FlammePompe() override;
  void comportement() override;
  void bliting() override;
  void blit_only() override;
  // Strikes every object of another side, alive and displayed, overlapping the blast.
  void Frapper();
};

class Sang : public Mapping {  // blood on a wounded object
 public:
  Timing cycle;
  short DirBaseCible;
  short nb_image;
  Mapping* cible;
  SDL_Rect where;
  short image_en_cours;
  SDL_Surface** image;  // nb_image shared frames (the array is owned)

  Sang(char* nom, short direction, Mapping* cible, SDL_Rect where, short layer = 5, double angle = 0);
  Sang(const char* nom, short direction, Mapping* cible, SDL_Rect where, short layer = 5, double angle = 0)
      : Sang(const_cast<char*>(nom), direction, cible, where, layer, angle) {}
  ~Sang() override;
  void bliting() override;
  void blit_only() override;
  void crever() override;

  // Live blood, so that a destroyed target is forgotten by the blood on it.
  static void OublierCible(Mapping* detruit);
};

class Explosion : public Mapping {
 public:
  P_char Noms[10];
  Uint8 nb_frame;
  int degat;
  SDL_Rect dm_image;
  Uint8 frame_en_cours;
  Timing cycle;
  SDL_Surface* surfaces[2][10];  // the frames of Noms, looked up once

  Explosion(P_char dossier, SDL_Rect pos, int degat);
  ~Explosion() override;
  void comportement() override;
  void bliting() override;
  void blit_only() override;
};
// The damage-free explosion of a destroyed prop ("Armes/Explosion3/").
void Creer_Explosion(SDL_Rect pos);

class Fumee : public Mapping {  // rocket smoke puff
 public:
  Timing cycle;
  Timing duree;
  int diffusion;
  Partie* img;

  explicit Fumee(SDL_Rect pos);
  ~Fumee() override;
  void bliting() override;
  void blit_only() override;
  bool zone_ecran(SDL_Rect& zone) const override;  // every frame of the puff, at its place
};

// ===================================================================================
// Rockets (ArmesRoquettes.cpp)
// ===================================================================================
// Horizontal rocket: flies like a bullet, trails a smoke puff each frame and explodes on a hit
// (the explosion deals the damage).
class Rocket : public Tir {
 public:
  int cycle2;            // smoke counter
  double Angle, y, p_y;  // not used by this rocket

  Rocket();
  ~Rocket() override;
  void bliting() override;
  void blit_only() override;
};

// Aimed rocket: keeps direction 0; the signs of vitesse and p_y carry its way.
class RocketV : public Tir {
 public:
  double Angle;
  double y;                  // exact height
  double p_y;                // upward step per frame
  short force;               // damage of a direct hit
  short parcours;            // distance flown (counted unsigned, whichever way it flies)
  int cycle2;                // smoke counter
  SDL_Surface* tournees[2];  // the turned pictures at zoom 1 and 0.5, owned

  RocketV();
  ~RocketV() override;
  void comportement() override;
  void bliting() override;
  void blit_only() override;
  virtual short p_collision(short depart, bool even);
  using Tir::p_collision;
};

// ===================================================================================
// Thrown and placed items in the world, and the weapon lying on the floor (ArmesLancees.cpp)
// ===================================================================================
namespace armes_crochets {
// While set, afficher_arme of the thrown items only draws: nothing is released. A soldier's
// blit_only (the frozen redraw of the pause, game-over and order screens) sets it around its
// drawing so that a throw caught on its release frame is not released again on every redraw.
extern bool dessin_seul;
}  // namespace armes_crochets

class Grenades : public Mapping {  // a flying grenade
 public:
  SDL_Rect vecteur;  // x: horizontal step, y: upward step
  Timing vie;        // fuse

  Grenades();
  ~Grenades() override;  // a grenade that died explodes
  void comportement() override;
  void bliting() override;
  void blit_only() override;
  // The wall test: 0 (colliser set) when the grenade meets a wall this frame, else 2.
  virtual short p_collision(bool even);
  using Mapping::p_collision;
};

class Fumigenes : public Mapping {  // a flying smoke grenade
 public:
  SDL_Rect vecteur;
  Timing vie;

  Fumigenes();
  ~Fumigenes() override;  // a smoke grenade that died leaves a smoke cloud
  void bliting() override;
  void blit_only() override;
  virtual short p_collision(bool even);
  using Mapping::p_collision;
};

class Mine : public Mapping {
 public:
  Timing cycle, duree;
  int diffusion;

  Mine();
  ~Mine() override;
  void comportement() override;
  void bliting() override;
  void blit_only() override;
};

class ArmeSol : public Mapping {  // a weapon lying on the floor
 public:
  Armes* Arme;   // owned
  Timing cycle;  // lifetime

  ArmeSol(Armes* arme, SDL_Rect position);
  ~ArmeSol() override;
  void comportement() override;
  void bliting() override;
  void blit_only() override;
  void interragir2(Mapping* objet) override;
};

#endif
