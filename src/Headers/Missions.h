// Game flow of a level: the frame loop, and (in its own section, added later) the level run that
// sets a level up, calls the frame loop and chains what follows.
#ifndef ORVANTIS_HEADERS_MISSIONS_H
#define ORVANTIS_HEADERS_MISSIONS_H

#include <SDL.h>

// =============================================================================================
// Frame loop of a level (MissionsBoucle.cpp)
// =============================================================================================

// The letter key that opens the second order screen while the hidden mode (general::code) is on.
constexpr int TOUCHE_ORDRES_CACHEES = SDLK_k;

// Plays the level already set up in Mapping::Objets until it ends. Before the first frame every
// object runs Init2(), recommencer is set false and cont true. Each pass: the wheel buttons are
// cleared, every pending event is read into Touches / Souris (the order key, the hidden-mode key
// and the menu key open their screens; a key or button pressed and released within the same read
// stays down for this pass and is released at the start of the next one, AppuisCourts), the mouse
// aims (through the scope: relative motion and the pointer warped back to the centre),
// TravailDePasse() draws (grey fill, BlitingMapping()), the
// screen is flipped, the pass is paced (below) and the objectives give general::statut_jeu.
// Returns when general::continuer is false (window closed), recommencer is true (restart asked
// in the pause menu), general::statut_jeu is not 1 (0 won, 2 lost) or cont is false (level left).
void BoucleDeJeu(bool& recommencer, bool& cont);

// The drawing work of one pass: the screen filled grey (122, 122, 122), left out when a backdrop
// will cover all of it (FondCouvreEcran), then BlitingMapping(). Benchmarks time exactly this.
void TravailDePasse();

// Pace of the level: a pass lasts PERIODE_PASSE_MS on the game clock. Movement is counted in pixels
// per pass (a walk of 20 px, a fall of 16 px, a lift of 10 px), so the pass period is the game's
// speed: after the flip the loop waits until the period has run out since the pass began, and never
// less than ATTENTE_MIN_PASSE_MS, so a slow machine still gives the system its breath every pass.
constexpr long PERIODE_PASSE_MS = 40;
constexpr long ATTENTE_MIN_PASSE_MS = 10;
// The wait after a pass whose work (from its start to the flip) took `travail_ms`.
constexpr long AttenteApresPasse(long travail_ms) {
  return travail_ms + ATTENTE_MIN_PASSE_MS >= PERIODE_PASSE_MS ? ATTENTE_MIN_PASSE_MS
                                                               : PERIODE_PASSE_MS - travail_ms;
}

// Screens and checks of later modules that the loop calls. Each module assigns its pointer once at
// start-up; a null pointer is skipped (check_statut_de_jeu: general::statut_jeu is kept).
namespace boucle_crochets {
extern void (*selectionner_cibleur)();   // the order screen (its own loop)
extern void (*selectionner_cibleur2)();  // the second order screen (hidden mode)
extern int (*Pause)();                   // 1 restart the level, 2 leave it, anything else resume
extern int (*check_statut_de_jeu)();     // 1 running, 0 won, 2 lost
}  // namespace boucle_crochets

// =============================================================================================
// Level run (MissionsNiveau.cpp, MissionsCinematique.cpp)
// =============================================================================================

// Plays map `map` (0-based line of the mission list) of mission `mission`: a fresh world (the
// previous level's objects destroyed first), the saved campaign read, the map loaded, the opening
// cinematic, the background layers, the hero at the map's start, the HUD, the strengths raised to
// the living soldiers, the initial boarding, the objectives; then the frame loop. Afterwards the
// HUD is deleted and:
//   won  -> campaign advanced, slot saved, closing cinematic, 0;
//   lost -> MenuOver(mission, map);
//   restart asked -> a new run of the same map, whose result is returned;
//   left from the pause menu -> 1 (3 when the window was closed meanwhile);
//   window closed -> 3, nothing saved.
int JouerMap(int mission, int map);

// A map maker's test play of the map file `fichier`, as the level run plays a map but outside the
// campaign: the loadout as chosen (no slot read), nothing saved at its end, no game-over menu,
// Escape leaves it. The world is released afterwards. 0 won, 2 lost, 1 left, 3 window closed.
int JouerCarteEssai(const char* fichier);
// True while a test play runs (Escape then ends the level).
bool EssaiEnCours();

// Runs mission `id` from map `stade`: the hero and weapon screens when starting the mission, when
// replaying a finished one or when joining it past its first map (free hero choice then), then the
// maps in turn while the mission stays the current one. Start is the menu background handed to
// the choice screens. 1 when the hero choice was cancelled.
int JouerMission(int id, int stade, SDL_Surface* Start);

// Shows "Cinematiques/" + nom + "1.jpg", "2.jpg", ... in turn until one is missing: each picture
// fades in from opacity 100 (+10 every 20 ms, up to 255) and stays until a key is pressed, then
// fades out. Escape or the prop key skips the rest (false). Closing the window clears
// general::continuer and ends it too (false). True when it played to its end.
bool JouerCinoche(char* nom);
bool JouerCinoche(const char* nom);

// A won map: only when it is the next unfinished map of the current mission the campaign moves
// on (one more map in the mission and in all; the mission is finished when its list is done).
void mettre_systeme_a_jour(int mission_en_cours, int map_finie);

// Campaign progress in percent: maps finished x 100 / 9.0, truncated (may exceed 100).
int ReleverProgression();
// Play time in seconds: the ticks since start-up / 1000 plus the saved time.
int ReleverTempsdeJeu();

// The hero played for the hero choice: v = general::perso_choisi when the map's
// general::Choix_perso is 1, else general::Choix_perso; 0 "Varkon", 1 "Erreur", else "Lisk".
const char* NomHeroNiveau();

// Destroys everything the last loaded level made, the way the next level run does before it
// builds its own world (the editor, tools and tests use it to leave a clean table behind).
void LibererNiveau();

// The level set-up's reading of the objectives, once the world is built, replaceable (tests watch
// the set-up there). A null pointer is skipped.
namespace niveau_crochets {
extern void (*Creer_Objectifs)();  // default: Creer_Objectifs() of the objectives module
}  // namespace niveau_crochets

#endif
