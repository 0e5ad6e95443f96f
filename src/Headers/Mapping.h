// The world of a level: the root of everything drawn (Bliting), the root of every world object
// (Mapping) with its one global table, the frame pass that runs the table (removal of the dead,
// behaviour, camera, drawing by layer, widgets, scope overlay, reinforcement clean-up), the plain
// solid block (Obstacle) and the collision and proximity queries every moving object uses.
//
// Ownership and the table, in short:
// - every Mapping registers itself at construction in Mapping::Objets (highest explicitly freed
//   slot below the end, never slot 0, otherwise appended). When the table is full the object is
//   refused: `enregistre` is false, `element_actuel` is Mapping::HORS_TABLE, it never acts and is
//   never drawn, and its creator drops it (a Tas object is deleted at once):
//       Tir* t = new Tir(...); if (!t->enregistre) delete t;
// - destroying an object always frees its slot (the slot then holds an inert placeholder until the
//   next frame pass compacts the table or a new object takes it), so the table never holds a
//   dangling pointer. Scans of the table may keep reading every entry below dernier_objet: a
//   placeholder has no picture, no physics, no side (camp 2), kind 0 and is not alive.
// - a live object without a picture keeps its slot (it stays undrawn and inactive).
// - whenever the table is compacted, general::hero is kept equal to the controlled soldier's index.
#ifndef ORVANTIS_HEADERS_MAPPING_H
#define ORVANTIS_HEADERS_MAPPING_H

#include <SDL.h>

class Mapping;

// ---------------------------------------------------------------------------------------------
// Root of everything drawn: world objects, widgets, editor palette entries, creator choosers.
class Bliting {
 public:
  bool vivant;
  Uint8 layer;
  bool Tas;
  SDL_Rect TramePrincipale;
  SDL_Surface** image;  // [0] full size, [1] half size (index general::dezoom); may be a larger table
  SDL_Rect position;
  short type_objet;

  Bliting();
  Bliting(const Bliting& o);
  Bliting& operator=(const Bliting& o);

  // Virtual operations, in slot order.
  virtual void comportement();  // 0: nothing here
  virtual void bliting();       // 1: image[0] at position (screen coordinates, no camera)
  virtual ~Bliting();           // 2-3: empties the object's own two-entry image array
  virtual void blit_only();     // 4: calls bliting()

  // The object's own two-entry image array (Mapping() points `image` at it). Never delete[] it.
  // A subclass that points `image` at a table of its own empties and releases that table itself.
  SDL_Surface* image_propre[2];
};

// ---------------------------------------------------------------------------------------------
// Kind codes (type_objet).
enum TypeObjet : short {
  OBJET_QUELCONQUE = 0,  // scenery, props, water, effects
  OBJET_SOLDAT = 1,      // Tramer
  OBJET_OBSTACLE = 2,    // Obstacle
  OBJET_TIR = 3,         // tested by mines, carried by nothing
  OBJET_BOUTON_ASCENSEUR = 4,
  OBJET_ASCENSEUR = 5,
  OBJET_FUMEE = 6,  // Fumi
  OBJET_DESTRUCTIBLE = 7,
  OBJET_VEHICULE = 8,
  OBJET_CC = 9  // command centre
};

// ---------------------------------------------------------------------------------------------
// Root of every world object; every Mapping lives in Mapping::Objets.
class Mapping : public Bliting {
 public:
  short camp;  // 0 player's side, 1 enemy, 2 nobody's
  long vitesse;
  short vie;
  short direction;               // 0 as drawn (right), 1 mirrored (left); probe also 2 down, 3 up
  long colliser;                 // index of the last object that blocked a probe; -1 at creation
  bool affichage;                // drawn when true
  unsigned long element_actuel;  // index in Mapping::Objets (HORS_TABLE when refused)
  bool physique;                 // takes part in movement probes
  bool enregistre;               // holds a slot of Mapping::Objets

  static constexpr long CAPACITE = 10000;
  static constexpr unsigned long HORS_TABLE = ~0UL;
  static Mapping* Objets[CAPACITE];
  static long dernier_objet;         // slots in use: 0 .. dernier_objet - 1
  static Mapping* centre_scrolling;  // the object the camera follows (null: camera stays)

  // The only constructor: registers the object, then image = two entries of the cached
  // "default.png" at full size, TramePrincipale (0, 0, 100, 100), physique false, affichage true,
  // layer 2.
  Mapping();
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  // vie 0, camp 2, Tas false, type_objet 0, vivant true, colliser -1, and registration (an object
  // already registered keeps its slot).
  void initialisation();

  // Overrides of Bliting.
  void bliting() override;  // under the camera, culled against the screen, image[general::dezoom]
  ~Mapping() override;      // runs the pre-delete observers, then frees the slot
  void blit_only() override;

  // Virtual operations added here, in slot order (5 .. 28), with their base behaviour.
  virtual void Init2();                                  // 5: nothing
  virtual void set_cible(SDL_Rect cible);                // 6: nothing
  virtual void interragir2(Mapping* m);                  // 7: nothing
  virtual bool gethero();                                // 8: false
  virtual void sethero(bool h);                          // 9: nothing
  virtual int relever_decalage_y();                      // 10: TramePrincipale.y
  virtual long get_vecteur_y();                          // 11: 0
  virtual long get_vecteur_x();                          // 12: 0
  virtual SDL_Rect get_vecteur();                        // 13: (get_vecteur_x(), get_vecteur_y())
  virtual int get_vie_restante();                        // 14: vie
  virtual int get_id();                                  // 15: 0
  virtual void set_objectif(Mapping* objectif);          // 16: nothing
  virtual Mapping* get_objectif();                       // 17: null
  virtual bool possibilite_avoir_objectif();             // 18: false
  virtual void crever();                                 // 19: nothing (die)
  virtual void evenementie_incontinue();                 // 20: nothing
  virtual void interragir(Mapping* m);                   // 21: nothing (hero interaction)
  virtual bool get_enclenche();                          // 22: false
  virtual short p_collision(bool even, long ignorer);    // 23: movement probe (0 blocked, 2 free)
  virtual void be_objectif(int camp, int vie);           // 24: nothing
  virtual void reformation(int a, int b, int c, int d);  // 25: nothing
  // 26: when degats > 0, the impact sound at the volume heard from Mapping::centre_scrolling.
  virtual bool recevoirdegats(short degats, Mapping* ATK, short Direction, double angle, short decalage_y);
  virtual void supblit();             // 27: upper half of the frame
  virtual Mapping* get_conducteur();  // 28: null
  // 29: where the object's drawing lands on the screen, whatever the frame it shows: false when it
  // cannot tell (then a frozen screen whose timer came due draws everything again).
  virtual bool zone_ecran(SDL_Rect& zone) const;

  // --- collision and proximity (Mapping objects of any kind) ---
  bool collifumee();                // overlaps a live smoke cloud of another side
  bool CollisionPerso();            // overlaps a soldier of another side
  bool CollisionTir();              // overlaps an object of kind 3 (none exists: always false)
  void retourner_sens(Mapping* t);  // face t's centre (1 when it is left of ours, else 0)
  void retourner_sens(SDL_Rect r);  // 1 when r.x <= position.x, else 0
  int calcul_distance_x(Mapping* t);
  int calcul_distance_y(Mapping* t);
  int calcul_distance_x(SDL_Rect r);
  int calcul_distance_y(SDL_Rect r);
  int calcul_distance(Mapping* t);  // integer part of the Euclidean distance (squares in double)
  int calcul_distance(SDL_Rect r);
  int calculer_volume(Mapping* t);  // 0..127, fades to silence ~3,600 px from t (null t: 127)

  // --- table helpers ---
  // Slots a new object can still get (capacity left plus freed slots).
  static long places_libres();
  // True for the inert placeholder that marks a freed slot until the next pass.
  static bool est_emplacement_libre(const Mapping* m);
  // Leaves the table now (the slot becomes free); the object is not deleted. Nothing when it is
  // not registered.
  void quitter_table();

 protected:
  struct SansEnregistrement {};
  explicit Mapping(SansEnregistrement);  // for the placeholder only: never registered

 private:
  void enregistrer();
};

// The frame pass, once per frame of the frame loop: removal of the dead, behaviour, camera,
// drawing by layer 0..9, widgets, scope overlay, reinforcement clean-up.
void BlitingMapping();
// The widget pass: every widget of Interface::Interfaces by layer 0..9 runs its comportement().
// Called by the frame pass and by the pause, game-over and editor screens. Runs
// monde_crochets::passe_interfaces (filled by the widget module).
void BlitingInterfaces();
// Level clear: every object has crever() called and leaves the table; Tas objects are deleted;
// Mapping::dernier_objet ends at 0.
void DetruireMapping();

// ---------------------------------------------------------------------------------------------
// A solid block of scenery.
class Obstacle : public Mapping {
 public:
  Obstacle(char* IMG, SDL_Rect Position);
  Obstacle(const char* IMG, SDL_Rect Position);
  int relever_decalage_y() override;  // 0
  void blit_only() override;          // as bliting()
};

// The size of the scope picture "Armes/Lunette.png" (w, h; x = y = 0): 0 x 0 when it is missing,
// so that a missing picture means no limit beyond y <= 0, no offset and no overlay.
SDL_Rect TailleLunette();

// ---------------------------------------------------------------------------------------------
// Saturating arithmetic for signed 16-bit world positions: an object that moves without end stops
// at -32,768 or 32,767 instead of wrapping to the far end of the world.
Sint16 sature16(long long v);
// coord += delta, saturated.
void deplacer_sature(Sint16& coord, long long delta);

// ---------------------------------------------------------------------------------------------
// Hooks the world core calls into modules written later (soldiers, widgets). Each has a safe
// default; the owning module plugs in by assigning the pointer once at start-up, from
// demarrage::Brancher() (Branchements.cpp), which every program calls before its first level.
namespace monde_crochets {
// Is the controlled soldier looking through a scope (ACTION_LUNETTE or ACTION_TIRER_LUNETTE of
// Tramer.h)? Default: false.
extern bool (*hero_en_lunette)();
// The controlled soldier's aim point `cible` (read and written by the camera and the frame loop),
// or null when there is no hero. Default: null.
extern SDL_Rect* (*cible_du_hero)();
// The controlled soldier (Tramer::Hero) as a world object, or null. Used to keep general::hero
// right after compaction. Default: null, then the object at general::hero before the compaction
// is followed by pointer.
extern Mapping* (*soldat_controle)();
// The reinforcement clean-up at the end of the frame pass. Default: nothing.
extern void (*nettoyer_renforts)();
// The widget pass body (BlitingInterfaces). Default: nothing.
extern void (*passe_interfaces)();

// Pre-delete observers: called by ~Mapping (every object, Tas or not) with the object being
// destroyed, before its slot is freed, so holders of references (blood targets, objectives,
// vehicle passengers, order texts) can drop them. The object is already partly destroyed: use the
// pointer for identity only. Adding the same observer twice registers it once; at most 32.
typedef void (*ObservateurDestruction)(Mapping* detruit);
bool ajouter_avant_destruction(ObservateurDestruction f);
void retirer_avant_destruction(ObservateurDestruction f);
}  // namespace monde_crochets

// An object the table refused (no slot left) is deleted at once: null then, the object otherwise.
template <class T>
T* Garder(T* o) {
  if (o->enregistre) return o;
  delete o;
  return nullptr;
}

#endif
