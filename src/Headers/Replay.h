// Replays: every level played is recorded as the input it read, pass by pass, and can be played
// back on the same files to give the same game. The file layout is described byte by byte in
// docs/REPLAYS.md; this header holds the file's contents in memory (ReplayFormat.cpp encodes and
// decodes them and knows nothing of the game) and the game's side of it (ReplayJeu.cpp: what a
// level records, how a replay is played back, the Replays folder).
#ifndef ORVANTIS_HEADERS_REPLAY_H
#define ORVANTIS_HEADERS_REPLAY_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace input {
struct Evenement;
}

namespace replay {

// "ORVR" then the format version. A replay is written in the newest format; a reader plays that
// one and the older ones it knows (format 1: no order screens, no cut-short outcome).
constexpr unsigned char MAGIC[4] = {'O', 'R', 'V', 'R'};
constexpr std::uint16_t VERSION_FORMAT = 2;
constexpr std::uint16_t VERSION_FORMAT_MIN = 1;
// The game that recorded it: a replay plays only on the same game version.
extern const char* const VERSION_JEU;

// Fixed sizes, so that a damaged file can never ask for more.
constexpr std::size_t LONGUEUR_TEXTE_MAX = 255;  // a name: one length byte
constexpr std::size_t FICHIERS_MAX = 255;
constexpr std::size_t TOUCHES_ASSIGNEES = 14;
constexpr long CODES_TOUCHES = 65536;
// A world fingerprint is stored every this many passes, so a playback that parts from the
// recorded game stops at once and says where.
constexpr long PASSES_PAR_EMPREINTE = 500;
// An order screen left open for longer than this many of its passes (over a week) is not
// recorded further.
constexpr long PASSES_ECRAN_MAX = 1L << 24;
// At most this many order screens opened in one reading of the level, and events read in one pass
// of an order screen (a person makes a handful).
constexpr std::size_t ECRANS_PAR_PASSE_MAX = 255;
constexpr std::size_t EVENEMENTS_ECRAN_MAX = 65536;

// A file the level read that can change its course, and its 64-bit FNV-1a (0 when missing).
struct Fichier {
  std::string nom;
  bool present = false;
  std::uint64_t empreinte = 0;
};

// What the level starts from besides its files.
struct Depart {
  std::uint32_t graine = 1;  // the random draws of the level start from this seed
  std::int32_t perso = 0, fusil = 0, pistolet = 0, projectile = 0, melee = 0, aura = 0;
  std::int64_t experience = 0;
  std::int32_t missions_finies = 0, maps_finies_mission = 0, maps_finies = 0;
  bool mode_cache = false;  // the hidden developer mode (second order screen)
  // The respawn windows, which run across levels: respawns so far in the window of each side,
  // how long the window had been open when the level run began, and whether it runs.
  std::int32_t reapparitions[2] = {0, 0};
  std::int64_t age_fenetre = 0;
  bool fenetre_en_cours = false;
  std::int32_t touches[TOUCHES_ASSIGNEES] = {};  // the key assignment, in the Controls order
  // The game clock when the level run began, when its opening cinematic ended (a replay does not
  // show it) and when the first pass began to read: timers set up meanwhile count from there.
  std::int64_t horloge_ouverture = 0, horloge_cinematique = 0;
  std::int64_t horloge = 0;
};

struct Entete {
  std::uint16_t version_format = VERSION_FORMAT;
  std::string version_jeu;
  std::string carte;  // the map's name as the mission list gives it ("m1-1")
  std::uint8_t mission = 0, map = 0;
  // Who played the hero: the player (0), or the soak's stand-in player (1), which plays the body
  // directly instead of through input: its replays play back only under the soak, with it again.
  std::uint8_t pilote = 0;
  std::int64_t date = 0;  // seconds since 1970 (UTC) when the level ended
  std::vector<Fichier> fichiers;
  Depart depart;
};

// Something the player did in a pass besides the input tables.
enum Evenement : std::uint8_t {
  AUCUN = 0,
  RECOMMENCER = 1,  // restart asked in the pause menu
  QUITTER = 2,      // the level left from the pause menu
  FERMER = 3,       // the window closed
  EVENEMENT_MAX = 3,
  // Format 1 only: an order screen was opened there (its orders were not in the file, so the
  // playback stops there). Newer files carry the order screens themselves (Passe::ecrans).
  ORDRES = 4,
  ORDRES_CACHES = 5,
  EVENEMENT_MAX_V1 = 5
};

// How the level ended. COUPEE: stopped from outside the game after its last pass (the soak's pass
// budget), not decided, left or closed by the player (format 2 on).
enum Issue : std::uint8_t {
  GAGNEE = 0,
  QUITTEE = 1,
  PERDUE = 2,
  FERMEE = 3,
  RECOMMENCEE = 4,
  COUPEE = 5,
  ISSUE_MAX_V1 = 4,
  ISSUE_MAX = 5
};
const char* NomIssue(int issue);  // "won", "left", "lost", "closed", "retried", "cut short"

// What an order screen acted on in one of its passes: a key pressed or let go, the mouse moved, a
// mouse button pressed or let go (with where), the window's close button.
struct EvenementEcran {
  enum Sorte : std::uint8_t {
    TOUCHE_ENFONCEE = 1,
    TOUCHE_RELACHEE = 2,
    SOURIS_DEPLACEE = 3,
    BOUTON_ENFONCE = 4,
    BOUTON_RELACHE = 5,
    FERMETURE = 6,
    SORTE_MAX = 6
  };
  std::uint8_t sorte = TOUCHE_ENFONCEE;
  std::uint16_t code = 0;  // the key code, or the mouse button (< 256)
  std::uint16_t x = 0, y = 0;
  bool operator==(const EvenementEcran& o) const {
    return sorte == o.sorte && code == o.code && x == o.x && y == o.y;
  }
};
// `passes` passes of the screen in a row that acted on these events (several passes only when
// there are none).
struct TourEcran {
  long passes = 1;
  std::vector<EvenementEcran> evenements;
  bool operator==(const TourEcran& o) const { return passes == o.passes && evenements == o.evenements; }
};
// An order screen opened while the level read its input: which one, the walking keys held when it
// opened (they scroll it: bit 0 left, 1 right, 2 up, 3 down), and what each of its passes read.
struct EcranLu {
  std::uint8_t cache = 0;  // 0 the order screen, 1 the hidden one
  std::uint8_t touches = 0;
  std::vector<TourEcran> tours;
  long passes() const;
  bool operator==(const EcranLu& o) const {
    return cache == o.cache && touches == o.touches && tours == o.tours;
  }
};

// The input the level read in one pass, as it stood once every event of the pass was read.
struct Passe {
  std::int64_t t_lecture = 0;                   // clock for the pass's work (from the end of its reading)
  std::int64_t t_verification = 0;              // clock for its outcome check (after its wait)
  std::vector<std::uint16_t> basculees;         // key codes whose Touches flag the reading changed
  std::uint8_t souris = 0;                      // Souris [0..7] after the reading, one bit each
  bool visee = false;                           // the reading moved the hero's aim...
  std::int32_t visee_x = 0, visee_y = 0;        // ...there
  bool pointeur = false;                        // the camera was given the pointer in the reading...
  bool pointeur_a_la_visee = false;             // ...where the aim stands after the reading, or
  std::int32_t pointeur_x = 0, pointeur_y = 0;  // there
  std::uint8_t evenement = AUCUN;
  std::vector<EcranLu> ecrans;  // the order screens opened in the reading, in order
  bool a_empreinte = false;     // the world's fingerprint after the pass's outcome check
  std::uint64_t empreinte = 0;
};

// --- encoding (the passes one after the other, then the end) ---
class Encodeur {
 public:
  void entete(const Entete& e);
  void passe(const Passe& p);
  void fin(std::uint8_t issue, std::uint64_t empreinte_finale);
  const std::string& octets() const { return octets_; }
  long passes() const { return passes_; }

 private:
  std::string octets_;
  long passes_ = 0;
  std::uint16_t version_ = VERSION_FORMAT;  // the header's (format 1 has no order screens)
  Passe avant_;  // what the previous pass had (the next one stores only what changed)
  std::int64_t ecart_lecture_ = 0, ecart_verification_ = 0;  // the last times stored
  std::int32_t pointeur_x_ = 0, pointeur_y_ = 0;             // the last pointer stored
  std::int32_t pas_x_ = 0, pas_y_ = 0;                       // the aim's step in the last pass
  int serie_ = 0;  // passes without change counted in the last byte written
};

// --- decoding ---
// Reads the header, then the passes one by one. A file that is not a replay of this format and
// game version is refused by ouvrir() with one line in `erreur`; a body damaged or cut short
// plays up to the damage: suivante() then returns false and erreur() says at which pass and byte.
class Decodeur {
 public:
  bool ouvrir(const std::string& octets);
  const Entete& entete() const { return entete_; }
  // The next pass; false at the end (fini() then true) or at damage (erreur() not empty).
  bool suivante(Passe& p);
  bool fini() const { return fini_; }
  const std::string& erreur() const { return erreur_; }
  std::uint8_t issue() const { return issue_; }
  long passes_annoncees() const { return passes_annoncees_; }
  std::uint64_t empreinte_finale() const { return empreinte_finale_; }
  long passes_lues() const { return passes_lues_; }

 private:
  bool lire_octet(std::uint8_t& v);
  bool lire_varint(std::uint64_t& v);
  bool lire_signe(std::int64_t& v);
  bool lire_fixe(std::uint64_t& v, int octets);
  bool lire_texte(std::string& s);
  bool lire_ecrans(std::vector<EcranLu>& ecrans);
  bool abimee(const char* quoi);

  std::string octets_;
  std::size_t pos_ = 0;
  Entete entete_;
  std::uint16_t version_ = VERSION_FORMAT;
  Passe avant_;
  std::int64_t ecart_lecture_ = 0, ecart_verification_ = 0;
  std::int32_t pointeur_x_ = 0, pointeur_y_ = 0;
  std::int32_t pas_x_ = 0, pas_y_ = 0;
  int serie_ = 0;  // passes without change still to give from the last run byte
  bool fini_ = false;
  std::string erreur_;
  std::uint8_t issue_ = FERMEE;
  long passes_annoncees_ = 0;
  long passes_lues_ = 0;
  std::uint64_t empreinte_finale_ = 0;
};

// Reads only the header and the end of a whole replay (the list screen): false with the reason in
// `erreur` when it cannot be played at all. `passes` counts the passes readable, `issue` the end
// recorded (FERMEE when the end is missing).
struct Resume {
  Entete entete;
  long passes = 0;
  std::uint8_t issue = FERMEE;
  bool complet = false;  // the end was reached undamaged
  std::string erreur;
};
bool Resumer(const std::string& octets, Resume& r);

std::uint64_t Fnv1a(const std::string& octets);
// A text of the file fit for one line of a message: control bytes become '?'.
std::string Lisible(const std::string& s);

// =============================================================================================
// The game's side (ReplayJeu.cpp)
// =============================================================================================

// When on (the game itself), every level that ends writes its replay into "Replays/"; tests and
// tools record in memory only.
void ActiverEcritureAuto(bool oui);
// The folder of the replays, relative to the game's folder.
constexpr const char* DOSSIER = "Replays";
// Keeps the 20 newest replays and every one marked to keep; removes the older ones. Returns the
// number removed.
constexpr int REPLAYS_GARDES = 20;
int NettoyerDossier();
// The replay files of the folder (names only), newest first.
std::vector<std::string> ListerReplays();
// Everything the replays keep in the process (the level being recorded or played back, the last
// replay, the file asked for at start-up, whether levels write their replays) back as at start-up.
void RemettreEtat();
// Start-up of the game itself: replays are written from now on, and the folder is cleaned.
void PreparerJeu();
// The replays marked to keep: "Replays/kept.txt", one file name a line.
bool EstGarde(const std::string& nom_fichier);
bool ChangerGarde(const std::string& nom_fichier, bool garder);

// The last level's replay, complete (header, passes, end): what the soak writes with --record.
const std::string& DernierEnregistrement();
// The file the last level's replay went to ("" when none was written).
const std::string& DernierFichier();

// Recording and playback hooks of the level run and the frame loop.
void OuvrirNiveau();                    // first thing of a level run: the files start being noted
void ApresLectureSysteme();             // the campaign read: playback puts the recorded start state
void ApresCinematique();                // the opening cinematic over (or left out in playback)
void NiveauPret(int mission, int map);  // just before the first pass
bool EnLecture();                       // a replay is being played back
bool RejouerCinematiques();             // false during playback: cinematics are not shown
// Frame loop, one pass: before the reading (tables as the last pass left them), then instead of
// the reading during playback, then after the pass's outcome check.
void AvantLecture();
void PointeurDonne(int x, int y);
void EvenementPasse(std::uint8_t evenement);
// Playback: the recorded input of the next pass is put in the tables and the clock is set; false
// when the replay has ended or stopped (the pass must not run: cont is then false).
bool AppliquerPasse(bool& recommencer, bool& cont);
void ApresLecture(long t_lecture);
void AvantVerification();  // playback: the clock as it was for the pass's outcome check
void FinDePasse(long t_verification);
void FinNiveau(std::uint8_t issue);
// The level is being ended from outside the game after this pass (the soak closes the window on
// a run that has had its passes, or on a run it saw decided): its replay records `issue` (COUPEE,
// or GAGNEE / PERDUE) instead of FERMEE.
void ArretDuDehors(std::uint8_t issue);

// The order screens (Ordres.cpp) read their input through these. While a level records: the
// screen opened (`cache`: the hidden one) in the level's reading, then after each of its passes
// the events it acted on (the first `n` of its reading; repeats left out), then it closed. While
// a replay plays: the screen's next pass, read when recorded, instead of the player's input;
// false when the screen has no pass left (it closes) or outside a playback.
void EcranOrdresOuvert(bool cache);
void EcranOrdresLu(const std::vector<input::Evenement>& lus, std::size_t n);
void EcranOrdresFerme();
bool EcranOrdresRejoue(std::vector<input::Evenement>& lus);

// Checks the header against the files as they are now: false with one line for the player
// ("Recorded on a different m1-1.map: cannot be played") when anything differs.
bool Jouable(const Entete& e, std::string& raison);
// Plays back the replay in `octets` as the level run does (the same drawing, no cinematic), and
// puts back afterwards every campaign field, statistic and setting it touched; nothing is saved.
// Returns false with the reason in `message` when it cannot be played or stopped early (then the
// message says where); `issue` gets how the played-back level ended.
struct Lecture {
  std::string message;
  std::uint8_t issue = FERMEE;
  long passes = 0;
  std::uint64_t empreinte_finale = 0;
};
bool Regarder(const std::string& octets, Lecture& resultat, bool avec_pilote = false);
// Ends the playback running now after its current pass (the viewer left).
void ArreterLecture();
// How a replay's level ended, as the Replays page says it in the player's language; a run stopped
// from outside the game says after how many passes (MenusReplays.cpp).
std::string IssueAffichee(int issue, long passes);
// The height of the playback bar while a replay is watched with it, else 0: the level's HUD keeps
// its bottom counters above it.
int HauteurBarre();
// The playback with its bar at the bottom and the viewer's keys (MenusReplays.cpp).
bool RegarderAvecBarre(const std::string& octets, Lecture& resultat);
// `orvantis --replay FILE`: the game plays that replay instead of showing its title screen; a
// replay that cannot be played says why on stderr and the game ends with status 1.
void DemanderAuDemarrage(const std::string& chemin);
const std::string& DemandeAuDemarrage();
int RegarderFichier(const std::string& chemin);
// Who plays the hero of the levels recorded from now on (Entete::pilote).
void PiloteEnregistre(std::uint8_t pilote);

// Called by the playback after every pass (the watching screen's bar and speed; tests).
void SurPasseLue(void (*rappel)(long passe, long total));

}  // namespace replay

#endif
