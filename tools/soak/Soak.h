// Long unattended play of the campaign maps: every soldier, the hero included, is played by the
// AI, the clock is driven (each pass of the frame loop is one pass period of game time, 40 ms), and each map is run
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
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "FichiersAbsents.h"
#include "Armes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Mapping.h"
#include "Missions.h"
#include "Tramer.h"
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

struct Resultat {
  Carte carte;
  long passes = 0;      // frame passes played
  long parties = 0;     // level runs started
  long victoires = 0;   // runs decided as won
  long defaites = 0;    // runs decided as lost
  long coupees = 0;     // runs cut because the map had had its passes (at most the last one)
  long tirs = 0;        // projectiles that appeared in the world
  long morts = 0;       // soldiers that went from alive to dead (or vanished while alive)
  long vmrss_10000 = 0; // kB at pass 10,000 (0 when the soak was shorter)
  long vmrss_fin = 0;   // kB at the end
  long soldats_max = 0; // most soldiers standing at once
  std::string faute;    // empty when nothing went wrong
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
  absents::vider();  // names found missing in the folder left behind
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

namespace detail {

struct Etat {
  Resultat* r = nullptr;
  long objectif = 0;        // passes to play on this map
  bool en_boucle = false;   // inside the frame loop of a level (else a cinematic is up)
  int issue = 1;            // outcome of the current run
  bool arret_demande = false;
  bool laisser_victoire = false;  // let a won run go through its real end (save, closing cinematic)
  int (*verifier)() = nullptr;    // the game's own outcome check
  std::unordered_set<Mapping*> projectiles;
  std::unordered_map<Tramer*, bool> vivants;
};

inline Etat& etat() {
  static Etat e;
  return e;
}

inline bool est_projectile(Mapping* m) {
  return dynamic_cast<Tir*>(m) || dynamic_cast<TirV*>(m) || dynamic_cast<Rocket*>(m) ||
         dynamic_cast<RocketV*>(m) || dynamic_cast<Grenades*>(m);
}

// Shots and deaths since the last pass.
inline void compter(Etat& e) {
  std::unordered_set<Mapping*> vus;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || Mapping::est_emplacement_libre(o) || !est_projectile(o)) continue;
    vus.insert(o);
    if (!e.projectiles.count(o)) ++e.r->tirs;
  }
  e.projectiles.swap(vus);
  std::unordered_map<Tramer*, bool> maintenant;
  long debout = 0;
  for (long i = 0; i < Tramer::nb_persos; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (!t) continue;
    const bool vivant = t->vivant && t->stats.pv_restants > 0;
    if (vivant) ++debout;
    maintenant[t] = vivant;
    auto avant = e.vivants.find(t);
    if (avant != e.vivants.end() && avant->second && !vivant) ++e.r->morts;
  }
  for (const auto& [t, vivant] : e.vivants)
    if (vivant && !maintenant.count(t)) ++e.r->morts;
  e.vivants.swap(maintenant);
  if (debout > e.r->soldats_max) e.r->soldats_max = debout;
}

// Takes the place of the outcome check in the frame loop: counts the pass, watches the world,
// and ends the run when its outcome is decided or when the map has had its passes (the window
// "closes": the level run then returns without saving anything).
inline int verifier_et_compter() {
  Etat& e = etat();
  e.en_boucle = true;
  const int issue = e.verifier ? e.verifier() : 1;
  ++e.r->passes;
  compter(e);
  if (e.r->passes == 10000) e.r->vmrss_10000 = VmRSS();
  if (issue != 1) {
    e.issue = issue;
    if (issue == 0) ++e.r->victoires;
    if (issue == 2) ++e.r->defaites;
    e.en_boucle = false;
    if (issue == 0 && e.laisser_victoire) return issue;
    // A decided run is cut here: no game-over screen, no save; the soak starts the map again.
    general::continuer = false;
    return 1;
  }
  if (e.r->passes >= e.objectif) {
    e.arret_demande = true;
    ++e.r->coupees;
    general::continuer = false;
  }
  return 1;
}

}  // namespace detail

// Plays one map for `passes` frame passes (level runs chained while outcomes get decided).
// With `laisser_victoire` a won run goes through the level run's real end (the campaign advanced
// and saved in the current folder, the closing cinematic) and the soak stops there.
inline Resultat SoakerCarte(const Carte& c, long passes, bool laisser_victoire = false) {
  Resultat r;
  r.carte = c;
  detail::Etat& e = detail::etat();
  e = detail::Etat();
  e.r = &r;
  e.objectif = passes;
  e.laisser_victoire = laisser_victoire;
  e.verifier = boucle_crochets::check_statut_de_jeu;
  if (!e.verifier) {
    r.faute = "no outcome check plugged into the frame loop";
    return r;
  }
  boucle_crochets::check_statut_de_jeu = &detail::verifier_et_compter;
  const bool ia_avant = ia_essais::hero_par_ia;
  ia_essais::hero_par_ia = true;
  platform::resetScript();
  platform::ignoreRealEvents(true);
  // Cinematics wait for a key: outside the frame loop every frame gets an Escape (which skips the
  // rest of a cinematic and means nothing to the frame loop).
  platform::setFrameHook([](long frame) {
    if (!detail::etat().en_boucle) platform::scheduleKeyTap(frame + 1, SDLK_ESCAPE);
  });
  long passes_sans_progres = 0;
  while (r.passes < passes && r.faute.empty()) {
    const long avant = r.passes;
    e.en_boucle = false;
    e.issue = 1;
    e.projectiles.clear();
    e.vivants.clear();
    general::continuer = true;
    ++r.parties;
    const int res = JouerMap(c.mission, c.map);
    general::continuer = true;
    if (r.parties == 1 && !Tramer::Hero) r.faute = "the map gave no hero";
    if (r.parties == 1 && Tramer::relever_nb_persos(1) == 0 && r.passes == 0)
      r.faute = "the map gave no enemy soldier";
    if (laisser_victoire && e.issue == 0) {
      if (res != 0) r.faute = "a won run did not end as won (JouerMap gave " + std::to_string(res) + ")";
      break;
    }
    if (r.passes == avant && ++passes_sans_progres > 3) r.faute = "the level run ends before its first pass";
  }
  r.vmrss_fin = VmRSS();
  platform::setFrameHook(nullptr);
  platform::resetScript();
  boucle_crochets::check_statut_de_jeu = e.verifier;
  ia_essais::hero_par_ia = ia_avant;
  general::continuer = true;
  e = detail::Etat();
  return r;
}

// Growth of resident memory between pass 10,000 and the end, in percent (0 when not measured).
inline double Croissance(const Resultat& r) {
  if (r.vmrss_10000 <= 0) return 0.0;
  return 100.0 * static_cast<double>(r.vmrss_fin - r.vmrss_10000) / static_cast<double>(r.vmrss_10000);
}

}  // namespace soak

#endif
