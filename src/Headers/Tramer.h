// The soldier: the player's hero and every allied or enemy soldier of a level. One class for all
// of them; the player drives the hero through evenement_hero(1, ...), the AI drives the others
// through the same body step with its own decisions.
//
// Files: TramerConstruction.cpp (construction, arming, squads, tables, counting, accessors),
// TramerDessin.cpp (paper-doll drawing, animation, melee hits, life bar, respawn trigger),
// TramerControle.cpp (player control, body physics, probes, interaction, the behaviour entry),
// TramerDegats.cpp (hits, head shots, death, dropped weapons, regeneration, respawns, level reset).
#ifndef ORVANTIS_HEADERS_TRAMER_H
#define ORVANTIS_HEADERS_TRAMER_H

#include <SDL.h>

#include "CodesJeu.h"
#include "Mapping.h"
#include "P_char.h"
#include "Partie.h"
#include "Timing.h"
#include "caracteristiques.h"

class Armes;
class Vehicule;

// Action codes (`action`).
enum ActionSoldat : short {
  ACTION_COURIR = 0,          // standing or running
  ACTION_TIRER = 1,           // firing, standing
  ACTION_TIRER_ACCROUPI = 2,  // firing, crouched
  ACTION_COGNER = 3,          // melee strike
  ACTION_TOMBER = 4,          // falling
  ACTION_SAUTER = 5,          // jumping up
  ACTION_ATTERRIR = 6,        // landing
  ACTION_MOURIR = 7,          // dying or dead
  ACTION_ACCROUPI = 8,        // crouched
  ACTION_INUTILISEE = 10,     // never set (its strip slot exists); strikes and throws are refused in it
  ACTION_LUNETTE = 11,        // aiming through a scope
  ACTION_TIRER_LUNETTE = 12,  // firing through a scope
  ACTION_PROJETER = 13,       // throwing
  ACTION_EJECTE = 14,         // thrown back by a blast
  ACTION_COUCHE = 15,         // prone
  ACTION_TIRER_COUCHE = 16    // firing, prone
};

class Tramer : public Mapping {
 public:
  static constexpr int CAPACITE = 200;        // Persos
  static constexpr int NB_ESCOUADES = 11;     // per camp
  static constexpr int TAILLE_ESCOUADE = 10;  // members a squad can hold
  static constexpr int CAPACITE_RENFORTS = 20;

  // Own fields, in declaration order.
  bool clone;
  long* P_aura;
  int before_aura;
  long force;
  long regeneration;
  long aura;
  bool aura_activee;
  Mapping* Objectif;
  Armes** Inventaire2;
  bool lead, role, defense;
  Timing cycle;
  Timing DureeStatut;
  Timing csaut;
  Timing evenementie;
  Timing Taura;
  Timing Tvie;
  Timing Invincibilite;
  int statut;
  bool posseder_arme;
  bool conducteur;
  bool reapparaitre;
  bool cacher;
  long frequence;
  long frequenceTemp;
  short decalage_x_arme, nb_framex, nb_framey;
  int id;
  short action;
  short bras_en_cours;
  Partie* Corps[20];
  SDL_Rect decalage;
  SDL_Rect pos_arme;
  SDL_Rect pos_depart;
  P_char verifier;
  short diffusion;
  short nb_diffusion;
  short nb_mouvement;
  bool En_mouvement;
  short classe;
  short directionE;
  int escouade_en_cours;
  Perso description;
  short saut;
  Partie* Habits[20][11];
  Partie* Bras[2][5];
  Partie* VBras[2][5];
  SDL_Rect cible;
  caracteristiques stats;
  Armes* ArmePrincipale;
  Armes* ArmeSecondaire;
  short comportement_actuel;  // a ComportementSoldat (CodesJeu.h)

  // Class-wide tables.
  static Tramer* Persos[CAPACITE];
  static long nb_persos;
  static Tramer* Hero;
  static Tramer* Escouade[2][NB_ESCOUADES][TAILLE_ESCOUADE];
  static int effectif_escouades[2][NB_ESCOUADES];
  static int nb_escouade[2];
  static Mapping* ordre_escouades[2][NB_ESCOUADES];
  static Tramer* Renforts[CAPACITE_RENFORTS];
  static int nb_renfort;
  static int limite[2];
  static Timing TLimites;
  // Both respawn counters back to 0 and a new 15-second window from now (tests and tools that
  // play several games in one process; a level start leaves them running).
  static void ReinitialiserLimites();
  static bool Fin;
  static P_char* Noms;
  static bool SurvivalMode;

  // A soldier made from the character named nom, entered in Persos. "Varkon" and "Lisk" are
  // always hero-flagged. Null (nothing entered) when Persos has no room left.
  static Tramer* AllouerPerso(char* nom, bool hero);
  static Tramer* AllouerPerso(const char* nom, bool hero) {
    return AllouerPerso(const_cast<char*>(nom), hero);
  }

  Tramer(P_char nom, Perso perso, bool hero);
  explicit Tramer(Tramer* modele);  // a reinforcement: copy of modele's character, no squad
  ~Tramer() override;

  // --- virtual operations (Mapping slots) ---
  void comportement() override;  // the AI hook, or player control for the hero
  void bliting() override;       // draws the soldier and moves its animation on
  void blit_only() override;     // draws the soldier without animating it
  void Init2() override;         // the patrol start point is where the soldier stands
  void set_cible(SDL_Rect c) override;
  int relever_decalage_y() override;
  int get_vie_restante() override;
  int get_id() override;
  void set_objectif(Mapping* objectif) override;
  Mapping* get_objectif() override;
  bool possibilite_avoir_objectif() override;
  void crever() override;
  void evenementie_incontinue() override;
  void interragir(Mapping* m) override;
  short p_collision(bool tous, long depart) override;
  void be_objectif(int camp, int vie) override;
  bool recevoirdegats(short degats, Mapping* ATK, short Direction, double angle, short decalage_y) override;
  void supblit() override;
  Mapping* get_conducteur() override;  // this soldier while `conducteur`, else null
  // New in Tramer, in slot order.
  virtual void set_action(short a);
  virtual void interraction();
  virtual void interraction2();
  virtual bool get_be_objectif();
  virtual void evenement_hero(int clavier, bool mouvement);
  virtual bool collision();

  // --- construction, arming, squads ---
  void Initialiser(bool hero);
  void InitialiserTimers();
  void AllouerArmes(bool hero);
  void rejoindre_escouade(bool hero);

  // --- accessors ---
  short nature_mvt();  // posture: 0 standing, 1 crouched, 2 prone
  bool get_etre_discret();
  bool get_cacher();
  int vue();
  bool viser();

  // --- movement and actions ---
  void sauter();
  void tirer();
  void tirer2();
  void cogner();
  void projeter();
  void discret();  // one step of the posture cycle
  // A firing form ends, the posture stays: firing standing, crouched, prone or through the scope
  // becomes standing, crouched, prone or scoping.
  void finir_tir();
  void courir();  // back to standing unless airborne
  Armes* changerdarme(Armes* actuelle, Armes** liste, int n);
  // The main-weapon key: the weapon in hand and the next of the inventory trade places (every 250
  // ms at most, never through a scope), and the loadout records both.
  void changer_arme_principale();
  void PrendreArme(Armes* arme);
  bool CollisionavecHero(Mapping* objet);
  short Esca_collision();

  // --- damage, regeneration, respawn ---
  void Regenerer();  // aura energy and hit-point regeneration, once per behaviour step
  void reapparaitre2();
  void reapparaitrehero();
  void retirer_aura();
  static void ReinitialiserMap();

  // --- target searches (the AI builds on them) ---
  Tramer* ReleverEnnemiLePlusProche();

  // --- AI (the soldier AI module defines these) ---
  Tramer* ReleverEnnemiLePlusProcheVisible();
  Tramer* ReleverAllieLePlusProcheVisible();
  void Attaque();
  void Attaquer_Ennemi();
  void Accomplir_Objectif();
  void Effectuer_Ronde(SDL_Rect point);
  void Aucun();
  void appeler_renfort();

  // --- counting ---
  static long relever_nb_allies();
  static long relever_nb_ennemis();
  static long relever_nb_persos(int camp);

  // Drawing helpers, shared by bliting and blit_only.
  void dessiner(int x, int y, int frame);
  void frapper();  // the melee hit of the current strike
  int frame_visible();
  Partie* bande_actuelle();

 private:
  void construire(bool hero);  // what a new soldier and a reinforcement share: stats, strips, arms
  void sortir_des_tables();

  // The steps of evenement_hero (TramerControle.cpp): the player's controls and their parts, the AI's
  // lift guard, the probe and the footing they use, then ground, rising, falling, walking, firing.
  void commandes_du_joueur(int W, int SH);
  void changer_posture_au_clavier();
  void sortir_de_cachette();
  void changer_arme_au_clavier();
  void basculer_lunette(int W, int SH);
  void deplacer_au_clavier();
  void rester_sur_ascenseur(long h);
  short sonder(short sens);
  void poser_sur(long i, long h);
  void tester_sol(long h, int SH);
  void monter(long h);
  void chuter(long h, int SH);
  void avancer();
  void tirer_arme_principale(int W);
};

// The aim angle in degrees from an origin to a target, plus 180 facing left. A target exactly on
// the origin gives 0 (plus 180 facing left) instead of an undefined angle.
double angle_de_visee(long origine_x, long origine_y, long cible_x, long cible_y, int direction);

// Hooks into modules written later. Each has a safe default (null: skipped).
namespace tramer_crochets {
// The AI step of a soldier (`comportement` of every soldier that is not player-controlled, and
// the full step of the hero when set: it then owns regeneration, alert state and the call to
// evenement_hero(1, 1)). Null: the built-in minimal step (falls, regenerates; the hero is played
// by the keys; other soldiers stand).
extern void (*comportement_ia)(Tramer* soldat);
// A dying enemy drops a copy of its main weapon (the floor weapon of the thrown-weapons module
// takes ownership of `copie`). Null: the copy is deleted.
extern void (*deposer_arme)(Armes* copie, SDL_Rect position);
// Level reset of the vehicle table (Vehicule::nb_vehicule = 0). Null: nothing.
extern void (*reinitialiser_vehicules)();
}  // namespace tramer_crochets

// Plugs the soldier into the world core, the water and the frame pass (hero in scope, the hero's
// aim point, the controlled soldier, the reinforcement clean-up). Safe to call more than once;
// also run automatically at start-up.
void BrancherTramer();
// The reinforcement clean-up of the frame pass.
void NettoyerRenforts();

// The state icon over a soldier's (or a crewed vehicle's) life bar, by side (0 allied, 1 enemy)
// and state: calm, alert, hostile, searching, hostile again (calling), dead.
extern const char* const IconesEtat[2][6];

#endif
