// Long unattended play of the campaign maps: every soldier is played by the AI and the hero is
// played by the AI too, left idle, or left idle where the enemy line first fires on him; the
// clock is driven (each pass of the frame loop is one pass period of game time, 40 ms), and each map is run
// through the real level run (JouerMap) again and again until it has had its number of passes.
// A map whose outcome is decided (won or lost) is recorded and started afresh. Along the way the
// soak counts the shots fired (bullets, aimed bullets, rockets, grenades appearing in the world),
// the soldiers that die, and the resident memory of the process at pass 10,000 and at the end.
//
// Shared by the orvantis_soak tool and the soak tests (header only).
#ifndef ORVANTIS_TOOLS_SOAK_H
#define ORVANTIS_TOOLS_SOAK_H

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "FichiersAbsents.h"
#include "Armes.h"
#include "Empreinte.h"
#include "EtatProcessus.h"
#include "Fonctions.h"
#include "Headers.h"
#include "ImagesPlusTard.h"
#include "Mappeur.h"
#include "Mapping.h"
#include "Missions.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"
#include "Partie.h"
#include "Tramer.h"
#include "HeroHumain.h"
#include "HeroIA.h"
#include "HeroTouches.h"
#include "Replay.h"
#include "TramerIA.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace soak {

// One map of the campaign: its mission (0-based), its line in the mission list (0-based) and the
// map file named there.
struct Carte {
  int mission = 0;
  int map = 0;
  std::string fichier;
};

// Who plays the hero: the AI, nobody (no input at all), nobody once he has been put where the
// enemy line first fires on him (in front of the enemy soldier nearest to his start), a stand-in
// for a person (HeroHumain.h), or a player of keys and mouse (HeroParTouches: everything he does
// is input a replay records).
enum class ModeHero { IA, INACTIF, DEVANT, HUMAIN, TOUCHES };

// "ai", "idle", "stand-at-front"; false for anything else.
inline bool LireModeHero(const std::string& mot, ModeHero& mode) {
  if (mot == "ai")
    mode = ModeHero::IA;
  else if (mot == "idle")
    mode = ModeHero::INACTIF;
  else if (mot == "stand-at-front")
    mode = ModeHero::DEVANT;
  else if (mot == "human")
    mode = ModeHero::HUMAIN;
  else if (mot == "keys")
    mode = ModeHero::TOUCHES;
  else
    return false;
  return true;
}

// Distance kept from the enemy placed in front of the hero in stand-at-front: well inside an
// ordinary soldier's 380-pixel sight.
constexpr int ECART_DEVANT = 300;

// Two soldiers of opposite sides this close (pixels) are in contact; the lull and dry-gun figures
// are kept for CONTACT_MAX_S game seconds from the first contact.
constexpr long PORTEE_CONTACT = 1500;
constexpr double CONTACT_MAX_S = 600.0;

// The outcome of the first run of a map: decided (won, lost) or still going on when the soak ended.
enum class Issue { GAGNEE, PERDUE, EN_COURS };

inline const char* NomIssue(Issue i) {
  return i == Issue::GAGNEE ? "won" : (i == Issue::PERDUE ? "lost" : "ongoing");
}

struct Resultat {
  Carte carte;
  long passes = 0;       // frame passes played
  long parties = 0;      // level runs started
  long victoires = 0;    // runs decided as won
  long defaites = 0;     // runs decided as lost
  long coupees = 0;      // runs cut because the map had had its passes (at most the last one)
  long tirs = 0;         // projectiles that appeared in the world
  long morts = 0;        // soldiers that went from alive to dead (or vanished while alive)
  long vmrss_10000 = 0;  // kB at pass 10,000 (0 when the soak was shorter)
  long vmrss_fin = 0;    // kB at the end
  // kB of the pictures the image cache wrote on their first use (mirrors first drawn, ImagesPlusTard.h)
  // by pass 10,000 and by the end: each is made once, so their growth is no leak.
  long long copies_10000 = 0, copies_fin = 0;
  long soldats_max = 0;  // most soldiers standing at once
  // The first run: its outcome, the game time from its first pass to the decision (or to the end
  // of the soak when undecided) and the deaths in it of the soldier the player controls (the
  // hero, whether he respawns or not, then the ally taking over).
  Issue premiere_issue = Issue::EN_COURS;
  double secondes_premiere = 0.0;
  long morts_hero_premiere = 0;
  double secondes_mort_hero = -1.0;  // game seconds to the hero's first death in it (-1: none)
  // Measured in the first run, from the first contact (soldiers of both sides alive within
  // PORTEE_CONTACT of each other) to the decision or CONTACT_MAX_S later: the longest stretch of
  // contact in which no shot left any weapon, and the soldier-seconds AI soldiers spent with an
  // enemy in sight and no round left to fire.
  double plus_longue_accalmie = 0.0;
  double secondes_a_sec = 0.0;
  std::string faute;  // empty when nothing went wrong
  // Fingerprints at the last pass played: the whole world, and the last frame shown.
  std::uint64_t empreinte_monde = 0;
  std::uint64_t empreinte_ecran = 0;
  std::string replay;        // the replay of the last level run played
  std::string arret_replay;  // playing back a replay: why it stopped early (empty when it did not)
  bool en_cours() const { return coupees > 0; }
};

// Resident memory of the process in kB (VmRSS of /proc/self/status), 0 when unreadable.
inline long VmRSS() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char ligne[256];
  long kb = 0;
  while (std::fgets(ligne, sizeof ligne, f)) {
    if (std::strncmp(ligne, "VmRSS:", 6) == 0) {
      kb = std::strtol(ligne + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return kb;
}

// The campaign's maps in play order, from the mission lists of the current folder.
inline std::vector<Carte> Cartes() {
  std::vector<Carte> cartes;
  for (int m = 0; m < 7; ++m) {
    const int n = LireNbMapMission(m);
    for (int k = 0; k < n; ++k) {
      const char* nom = LireNomMap(m, k);
      if (!nom || !*nom) continue;
      cartes.push_back({m, k, nom});
    }
  }
  return cartes;
}

// The game's start-up inside the data folder (which becomes the working directory): body strips,
// arsenal, look items, palette and every catalog. False when the folder cannot be entered.
inline bool Demarrer(const std::string& dossier) {
  if (chdir(dossier.c_str()) != 0) return false;
  // A new game in this folder, in a process as just started (caches and their missing names
  // forgotten, starting values, fresh respawn windows, no level).
  etat_processus::RepartirAZero();
  // The recoil draws: the same sequence as a program just started, whatever ran before.
  std::srand(1);
  if (!general::ecran) general::ecran = SDL_SetVideoMode(960, 544, 32, SDL_SWSURFACE);
  platform::useManualClock(0);
  platform::resetScript();
  platform::ignoreRealEvents(true);
  initialisation();
  ViderPalette();
  if (demarrage::InitialiserMappeur) demarrage::InitialiserMappeur();
  Logos(nullptr);
  general::continuer = true;
  general::debut_partie = false;
  return general::ecran != nullptr;
}

// Clears the last level and puts the clock and the event script back.
inline void Terminer() {
  LibererNiveau();
  platform::setFrameHook(nullptr);
  platform::resetScript();
  platform::ignoreRealEvents(false);
  platform::useRealClock();
}

// While it lives: the hero and loadout of a new campaign (Varkon, the first rifle, no experience).
class NouvelleCampagne {
 public:
  NouvelleCampagne()
      : perso_(general::perso_choisi),
        fusil_(general::fusil_choisi),
        pistolet_(general::pistolet_choisi),
        projectile_(general::projectile_choisi),
        melee_(general::melee_choisie),
        aura_(general::aura_choisie),
        wex_(general::wex_actuelle) {
    general::perso_choisi = 0;
    general::fusil_choisi = 0;
    general::pistolet_choisi = 8;
    general::projectile_choisi = general::melee_choisie = general::aura_choisie = 0;
    general::wex_actuelle = 0;
  }
  ~NouvelleCampagne() {
    general::perso_choisi = perso_;
    general::fusil_choisi = fusil_;
    general::pistolet_choisi = pistolet_;
    general::projectile_choisi = projectile_;
    general::melee_choisie = melee_;
    general::aura_choisie = aura_;
    general::wex_actuelle = wex_;
  }
  NouvelleCampagne(const NouvelleCampagne&) = delete;
  NouvelleCampagne& operator=(const NouvelleCampagne&) = delete;

 private:
  decltype(general::perso_choisi) perso_;
  int fusil_, pistolet_, projectile_, melee_, aura_;
  decltype(general::wex_actuelle) wex_;
};

namespace detail {

struct Etat {
  Resultat* r = nullptr;
  long objectif = 0;       // passes to play on this map
  bool en_boucle = false;  // inside the frame loop of a level (else a cinematic is up)
  int issue = 1;           // outcome of the current run
  bool arret_demande = false;
  ModeHero mode = ModeHero::IA;
  long passes_partie = 0;      // passes of the current run
  long debut_ms = 0;           // game clock at the first pass of the first run
  Tramer* controle = nullptr;  // the soldier the player controls (the hero, or the ally taking over)
  bool controle_vivant = false;
  long morts_hero = 0;            // its deaths in the current run
  bool laisser_victoire = false;  // let a won run go through its real end (save, closing cinematic)
  int (*verifier)() = nullptr;    // the game's own outcome check
  // Seen last pass, by object. A deleted object leaves both lists at once (see oublier_detruit):
  // the allocator may hand its address to the next shot or soldier in the same pass, which must
  // count as new.
  std::unordered_set<Mapping*> projectiles;
  std::unordered_map<Mapping*, bool> vivants;
  long detail_passes = 0;      // the first passes also describe every object in the trace
  std::FILE* trace = nullptr;  // when set: one line per pass, its number and the world's fingerprint
  long passes_contact = -1;    // passes since the first contact of the first run (-1: none yet)
  long accalmie = 0;           // passes of the current lull
};

inline Etat& etat() {
  static Etat e;
  return e;
}

inline bool est_projectile(Mapping* m) {
  return dynamic_cast<Tir*>(m) || dynamic_cast<TirV*>(m) || dynamic_cast<Rocket*>(m) ||
         dynamic_cast<RocketV*>(m) || dynamic_cast<Grenades*>(m);
}

// A world object is being deleted: a soldier still alive in the last pass has vanished alive
// (a death); a shot leaves the list of those already counted.
inline void oublier_detruit(Mapping* m) {
  Etat& e = etat();
  if (!e.r) return;
  e.projectiles.erase(m);
  auto v = e.vivants.find(m);
  if (v != e.vivants.end()) {
    if (v->second) ++e.r->morts;
    e.vivants.erase(v);
  }
}

// The soldier the player controls: after a hand-over, the ally the camera follows.
inline Tramer* soldat_controle() {
  Tramer* t = dynamic_cast<Tramer*>(Mapping::centre_scrolling);
  return t && t->camp == 0 ? t : Tramer::Hero;
}

// Soldiers of both sides alive and within PORTEE_CONTACT of each other.
inline bool en_contact() {
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* a = Tramer::Persos[i];
    if (!a || a->camp != 0 || !a->vivant || !a->affichage || a->stats.pv_restants <= 0) continue;
    for (long j = 0; j < Tramer::nb_persos && j < Tramer::CAPACITE; ++j) {
      Tramer* b = Tramer::Persos[j];
      if (!b || b->camp != 1 || !b->vivant || !b->affichage || b->stats.pv_restants <= 0) continue;
      if (a->calcul_distance(b) <= PORTEE_CONTACT) return true;
    }
  }
  return false;
}

// AI soldiers (not the one the player controls) with an enemy in sight and no round to fire.
inline long soldats_a_sec() {
  long n = 0;
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (!t || t->classe == 4 || t->camp == 2 || !t->vivant || !t->affichage || t->stats.pv_restants <= 0)
      continue;
    Armes* a = t->ArmePrincipale;
    if (a && a->charge_actuelle + a->nb_munition > 0) continue;
    Tramer* e = t->ReleverEnnemiLePlusProcheVisible();
    if (e && t->calcul_distance(e) <= t->vue()) ++n;
  }
  return n;
}

// The lull and dry-gun figures of the first run, for a pass in which `tire` says whether a shot
// left a weapon.
inline void mesurer_contact(Etat& e, bool tire) {
  if (e.r->parties != 1) return;
  if (e.passes_contact < 0) {
    if (!en_contact()) return;
    e.passes_contact = 0;
  }
  if (static_cast<double>(++e.passes_contact * PERIODE_PASSE_MS) / 1000.0 > CONTACT_MAX_S) return;
  const double pas_s = static_cast<double>(PERIODE_PASSE_MS) / 1000.0;
  if (tire || !en_contact())
    e.accalmie = 0;
  else if (static_cast<double>(++e.accalmie) * pas_s > e.r->plus_longue_accalmie)
    e.r->plus_longue_accalmie = static_cast<double>(e.accalmie) * pas_s;
  e.r->secondes_a_sec += static_cast<double>(soldats_a_sec()) * pas_s;
}

// Shots and deaths since the last pass.
inline void compter(Etat& e) {
  const long tirs_avant = e.r->tirs;
  Tramer* c = soldat_controle();
  const bool vivant = c && c->vivant && c->stats.pv_restants > 0;
  if (c && c == e.controle && e.controle_vivant && !vivant) ++e.morts_hero;
  e.controle = c;
  e.controle_vivant = vivant;
  std::unordered_set<Mapping*> vus;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || Mapping::est_emplacement_libre(o) || !est_projectile(o)) continue;
    vus.insert(o);
    if (!e.projectiles.count(o)) ++e.r->tirs;
  }
  e.projectiles.swap(vus);
  std::unordered_map<Mapping*, bool> maintenant;
  long debout = 0;
  for (long i = 0; i < Tramer::nb_persos; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (!t) continue;
    const bool vivant = t->vivant && t->stats.pv_restants > 0;
    if (vivant) ++debout;
    maintenant[t] = vivant;
    auto avant = e.vivants.find(static_cast<Mapping*>(t));
    if (avant != e.vivants.end() && avant->second && !vivant) ++e.r->morts;
  }
  for (const auto& [t, vivant] : e.vivants)
    if (vivant && !maintenant.count(t)) ++e.r->morts;
  e.vivants.swap(maintenant);
  if (debout > e.r->soldats_max) e.r->soldats_max = debout;
  mesurer_contact(e, e.r->tirs > tirs_avant);
}

// Stand-at-front: the hero is put ECART_DEVANT pixels short of the front of the enemy line, level
// with it and facing it, where it sees him and opens fire. The front is the enemy soldier nearest
// to him among those standing on his own level (a sniper nest or rampart above is not the line he
// walks into), or among all of them when none stands there.
inline void placer_devant() {
  Tramer* h = Tramer::Hero;
  if (!h) return;
  const long hx = h->position.x, hy = h->position.y;
  Tramer* front = nullptr;
  bool front_de_niveau = false;
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (!t || t->camp != 1 || !t->vivant || !t->affichage) continue;
    const bool de_niveau = std::labs(t->position.y - hy) < 100;
    if (front && front_de_niveau && !de_niveau) continue;
    if (!front || (de_niveau && !front_de_niveau) ||
        std::labs(t->position.x - hx) < std::labs(front->position.x - hx)) {
      front = t;
      front_de_niveau = de_niveau;
    }
  }
  if (!front) return;
  const bool a_droite = front->position.x >= hx;
  h->position.x = static_cast<Sint16>(front->position.x + (a_droite ? -ECART_DEVANT : ECART_DEVANT));
  h->position.y = front->position.y;
  h->direction = a_droite ? 0 : 1;
}

// Takes the place of the outcome check in the frame loop: counts the pass, watches the world,
// and ends the run when its outcome is decided or when the map has had its passes (the window
// "closes": the level run then returns without saving anything).
inline int verifier_et_compter() {
  Etat& e = etat();
  e.en_boucle = true;
  if (++e.passes_partie == 1) {
    if (e.mode == ModeHero::DEVANT) placer_devant();
    if (e.r->parties == 1) e.debut_ms = platform::ticks();
    e.controle = nullptr;
    e.morts_hero = 0;
  }
  const int issue = e.verifier ? e.verifier() : 1;
  ++e.r->passes;
  compter(e);
  if (e.trace) {
    std::fprintf(e.trace, "%ld %016llx\n", e.r->passes, static_cast<unsigned long long>(EmpreinteMonde()));
    if (e.r->passes <= e.detail_passes) DecrireMonde(e.trace);
  }
  if (e.r->passes == 10000) {
    e.r->vmrss_10000 = VmRSS();
    e.r->copies_10000 = plus_tard::compteurs().octets_faits / 1024;
  }
  if (e.r->parties == 1) {
    e.r->secondes_premiere = static_cast<double>(platform::ticks() - e.debut_ms) / 1000.0;
    e.r->morts_hero_premiere = e.morts_hero;
    if (e.r->morts_hero_premiere > 0 && e.r->secondes_mort_hero < 0)
      e.r->secondes_mort_hero = e.r->secondes_premiere;
    if (issue == 0) e.r->premiere_issue = Issue::GAGNEE;
    if (issue == 2) e.r->premiere_issue = Issue::PERDUE;
  }
  const bool derniere = issue != 1 || e.r->passes >= e.objectif;
  if (derniere) {
    e.r->empreinte_monde = EmpreinteMonde();
    e.r->empreinte_ecran = EmpreinteImage(general::ecran);
  }
  if (issue != 1) {
    e.issue = issue;
    if (issue == 0) ++e.r->victoires;
    if (issue == 2) ++e.r->defaites;
    e.en_boucle = false;
    if (issue == 0 && e.laisser_victoire) return issue;
    // A decided run is cut here: no game-over screen, no save; the soak starts the map again. Its
    // replay says how it was decided.
    replay::ArretDuDehors(issue == 0 ? replay::GAGNEE : replay::PERDUE);
    general::continuer = false;
    return 1;
  }
  if (e.r->passes >= e.objectif) {
    e.arret_demande = true;
    ++e.r->coupees;
    // The run has had its passes: its replay says it was stopped there, not closed.
    replay::ArretDuDehors(replay::COUPEE);
    general::continuer = false;
  }
  return 1;
}

}  // namespace detail

// Plays one map for `passes` frame passes (level runs chained while outcomes get decided), the
// hero played as `mode` says. With `laisser_victoire` a won run goes through the level run's real
// end (the campaign advanced and saved in the current folder, the closing cinematic) and the soak
// stops there; with `arret_a_l_issue` the soak stops at the first decided run.
inline Resultat SoakerCarte(const Carte& c, long passes, bool laisser_victoire = false,
                            ModeHero mode = ModeHero::IA, bool arret_a_l_issue = false,
                            std::FILE* trace = nullptr, unsigned graine = 1) {
  Resultat r;
  r.carte = c;
  detail::Etat& e = detail::etat();
  e = detail::Etat();
  e.r = &r;
  e.objectif = passes;
  e.laisser_victoire = laisser_victoire;
  e.mode = mode;
  e.trace = trace;
  if (const char* d = std::getenv("ORVANTIS_TRACE_DETAIL")) e.detail_passes = std::atol(d);
  e.verifier = boucle_crochets::check_statut_de_jeu;
  if (!e.verifier) {
    r.faute = "no outcome check plugged into the frame loop";
    return r;
  }
  boucle_crochets::check_statut_de_jeu = &detail::verifier_et_compter;
  std::optional<HeroParIA> pilote;
  if (mode == ModeHero::IA) pilote.emplace();
  monde_crochets::ajouter_avant_destruction(&detail::oublier_detruit);
  std::optional<HeroHumain> personne;
  if (mode == ModeHero::HUMAIN) personne.emplace(graine);
  // A map plays the same whatever was played before it in the process: the same draw of the shots'
  // random recoil, fresh respawn windows (the level reset keeps their counts), and a new
  // campaign's hero and loadout (the save slot, when there is one, still has the last word in the
  // level run), put back afterwards.
  std::srand(1);
  Tramer::limite[0] = Tramer::limite[1] = 0;
  Tramer::TLimites.remise_a_zero();
  const NouvelleCampagne campagne;
  platform::resetScript();
  platform::ignoreRealEvents(true);
  // Cinematics wait for a key: outside the frame loop every frame gets an Escape (which skips the
  // rest of a cinematic and means nothing to the frame loop).
  // A replay of the AI stand-in's game says so: it plays back only with him again.
  replay::PiloteEnregistre(mode == ModeHero::IA ? 1 : 0);
  HeroParTouches::oublier();
  platform::setFrameHook([](long frame) {
    if (!detail::etat().en_boucle)
      platform::scheduleKeyTap(frame + 1, SDLK_ESCAPE);
    else if (detail::etat().mode == ModeHero::TOUCHES)
      HeroParTouches::jouer(frame);
  });
  long passes_sans_progres = 0;
  while (r.passes < passes && r.faute.empty()) {
    const long avant = r.passes;
    e.en_boucle = false;
    e.issue = 1;
    e.passes_partie = 0;
    e.projectiles.clear();
    e.vivants.clear();
    general::continuer = true;
    ++r.parties;
    const int res = JouerMap(c.mission, c.map);
    r.replay = replay::DernierEnregistrement();
    general::continuer = true;
    if (r.parties == 1 && !Tramer::Hero) r.faute = "the map gave no hero";
    if (r.parties == 1 && Tramer::relever_nb_persos(1) == 0 && r.passes == 0)
      r.faute = "the map gave no enemy soldier";
    if (laisser_victoire && e.issue == 0) {
      if (res != 0) r.faute = "a won run did not end as won (JouerMap gave " + std::to_string(res) + ")";
      break;
    }
    if (arret_a_l_issue && e.issue != 1) break;
    if (r.passes == avant && ++passes_sans_progres > 3) r.faute = "the level run ends before its first pass";
  }
  r.vmrss_fin = VmRSS();
  monde_crochets::retirer_avant_destruction(&detail::oublier_detruit);
  r.copies_fin = plus_tard::compteurs().octets_faits / 1024;
  platform::setFrameHook(nullptr);
  platform::resetScript();
  replay::PiloteEnregistre(0);
  boucle_crochets::check_statut_de_jeu = e.verifier;
  general::continuer = true;
  e = detail::Etat();
  return r;
}

// Plays back a replay recorded by the soak (or by the game) on map `c` with the soak's counts and
// fingerprints: the same passes give the same `state` and `screen` as the run recorded. A replay
// of the AI stand-in's game gets him again. False with the reason in `message` when it cannot be
// played at all; a replay that stops early says why in r.arret_replay.
inline bool RejouerCarte(const std::string& octets, Resultat& r, std::string& message,
                         std::FILE* trace = nullptr) {
  replay::Resume resume;
  if (!replay::Resumer(octets, resume)) {
    message = resume.erreur;
    return false;
  }
  r = Resultat();
  r.carte = {resume.entete.mission, resume.entete.map, resume.entete.carte};
  detail::Etat& e = detail::etat();
  e = detail::Etat();
  e.r = &r;
  // A damaged replay is played until the damage stops it.
  e.objectif = resume.complet ? resume.passes : resume.passes + 1;
  e.mode = resume.entete.pilote == 1 ? ModeHero::IA : ModeHero::INACTIF;
  e.trace = trace;
  if (const char* d = std::getenv("ORVANTIS_TRACE_DETAIL")) e.detail_passes = std::atol(d);
  e.verifier = boucle_crochets::check_statut_de_jeu;
  boucle_crochets::check_statut_de_jeu = &detail::verifier_et_compter;
  std::optional<HeroParIA> pilote;
  if (e.mode == ModeHero::IA) pilote.emplace();
  monde_crochets::ajouter_avant_destruction(&detail::oublier_detruit);
  Tramer::limite[0] = Tramer::limite[1] = 0;
  Tramer::TLimites.remise_a_zero();
  platform::resetScript();
  platform::ignoreRealEvents(true);
  general::continuer = true;
  r.parties = 1;
  replay::Lecture l;
  const bool ok = replay::Regarder(octets, l, true);
  if (!ok && l.passes == 0 && r.passes == 0) message = l.message;
  if (!l.message.empty()) r.arret_replay = l.message;
  if (r.empreinte_monde == 0) {  // stopped before its last pass: the world where it stopped
    r.empreinte_monde = EmpreinteMonde();
    r.empreinte_ecran = EmpreinteImage(general::ecran);
  }
  r.vmrss_fin = VmRSS();
  monde_crochets::retirer_avant_destruction(&detail::oublier_detruit);
  platform::resetScript();
  boucle_crochets::check_statut_de_jeu = e.verifier;
  general::continuer = true;
  e = detail::Etat();
  return message.empty();
}

// Growth of resident memory between pass 10,000 and the end, in percent (0 when not measured),
// the pictures written on their first use meanwhile left out.
inline double Croissance(const Resultat& r) {
  if (r.vmrss_10000 <= 0) return 0.0;
  const double copies = static_cast<double>(r.copies_fin - r.copies_10000);
  return 100.0 * (static_cast<double>(r.vmrss_fin - r.vmrss_10000) - copies) /
         static_cast<double>(r.vmrss_10000);
}

}  // namespace soak

#endif
