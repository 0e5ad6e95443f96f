// Shared pieces of the stress and loading benchmarks: the yardstick measured in this very run, the
// game started on the demo data tree, map files written from the demo palette, and a level built
// from such a map the way the level run builds it (map, then the hero at the start marker).
//
// Everything runs on the driven clock (platform::useManualClock) so that a pass does the same work
// on every run and every machine: the benchmark moves the clock by 10 ms per pass, as the frame
// loop's wait would.
#ifndef ORVANTIS_BENCH_SUPPORT_MONDE_H
#define ORVANTIS_BENCH_SUPPORT_MONDE_H

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Fonctions.h"
#include "Fonds.h"
#include "EtatProcessus.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Mapping.h"
#include "Missions.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "platform/Clock.h"

namespace banc {

// Processor time of the calling thread: the work done, without the time other jobs of a shared
// machine held the processor.
inline double travail_ns() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

inline double maintenant_ns() {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count());
}

// --------------------------------------------------------------------------------------------
// The yardstick: one full-screen 960 x 544 32-bit blit (the same one as BM_Yardstick_FullScreenBlit),
// timed here once per process, best of 7 batches of 400 blits.
// The headless screen the references are measured on (the game's own once it has started).
inline SDL_Surface* ecran_de_mesure() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* ecran = SDL_GetVideoSurface();
  return ecran ? ecran : SDL_SetVideoMode(960, 544, 32, SDL_SWSURFACE);
}

inline double etalon_ns() {
  static double ns = 0.0;
  if (ns > 0.0) return ns;
  SDL_Surface* ecran = ecran_de_mesure();
  SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, 960, 544, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_Surface* rapide = SDL_DisplayFormat(src);
  double meilleur = 1e18;
  for (int lot = 0; lot < 7; ++lot) {
    const double t0 = maintenant_ns();
    for (int i = 0; i < 400; ++i) SDL_BlitSurface(rapide, nullptr, ecran, nullptr);
    meilleur = std::min(meilleur, (maintenant_ns() - t0) / 400.0);
  }
  SDL_FreeSurface(rapide);
  SDL_FreeSurface(src);
  ns = meilleur;
  return ns;
}

// --------------------------------------------------------------------------------------------

// Figures gathered during the run, printed as a target table when the program ends.
struct Bilan {
  std::map<std::string, double> valeurs;  // ratios, ms of work, MB of memory (yardsticks for the record)
  ~Bilan() {
    if (valeurs.empty()) return;
    auto v = [&](const char* k) {
      auto it = valeurs.find(k);
      return it == valeurs.end() ? -1.0 : it->second;
    };
    std::fprintf(stderr, "\n== Orvantis targets (ratios to references measured in the same run) ==\n");
    auto ligne = [](const char* quoi, double val, double cible, const char* unite) {
      if (val < 0) {
        std::fprintf(stderr, "  %-56s (not run)\n", quoi);
        return;
      }
      std::fprintf(stderr, "  %-56s %9.2f %-3s <= %7.2f  %s\n", quoi, val, unite, cible,
                   val <= cible ? "OK" : "MISSED");
    };
    // The stress level with 200 soldiers against the same level with 50 (the same 15 on screen,
    // the rest off it): both measured in the same run, so the machine's speed cancels out. The
    // 150 soldiers more, all off screen, may cost half a pass and next to nothing to draw.
    const double c200 = v("comportement/200"), d200 = v("dessin/200"), c50 = v("comportement/50"),
                 d50 = v("dessin/50");
    ligne("stress pass, 200 soldiers / 50 (behaviour + drawing)",
          c200 >= 0 && d200 >= 0 && c50 + d50 > 0 ? (c200 + d200) / (c50 + d50) : -1, 1.5, "x");
    ligne("stress drawing, 200 soldiers / 50", d200 >= 0 && d50 > 0 ? d200 / d50 : -1, 1.2, "x");
    ligne("behaviour 200 soldiers / behaviour 50 soldiers", c200 >= 0 && c50 > 0 ? c200 / c50 : -1, 4.5, "x");
    const double l500 = v("carte/500"), l5000 = v("carte/5000");
    ligne("map load 5,000 records / 500 records", l500 > 0 && l5000 >= 0 ? l5000 / l500 : -1, 12.0, "x");
    ligne("resident memory at the title screen", v("memoire_titre_mo"), 48.0, "MB");
    ligne("resident memory, heaviest level (m7-2), 1,000 passes", v("memoire_niveau_mo"), 128.0, "MB");
    ligne("resident memory, the nine maps in one process", v("memoire_neuf_cartes_mo"), 160.0, "MB");
    // Real frames of the campaign maps, against their floor measured in the same run.
    for (const auto& kv : valeurs) {
      if (kv.first.rfind("carte_moy/", 0) == 0)
        ligne(("real frame, mean pass / floor, " + kv.first.substr(10)).c_str(), kv.second, 2.0, "x");
      if (kv.first.rfind("carte_p99/", 0) == 0)
        ligne(("real frame, 99th percentile pass / floor, " + kv.first.substr(10)).c_str(), kv.second, 3.0,
              "x");
    }
    // First loads, the slowest of three single loads: its work, and its work against the decoding
    // of the same pictures by libpng into fresh memory in the same process.
    for (const auto& kv : valeurs) {
      if (kv.first.rfind("premier_chargement_ms_max/", 0) == 0)
        ligne(("first load, work, slowest single load, " + kv.first.substr(26)).c_str(), kv.second, 250.0,
              "ms");
      if (kv.first.rfind("premier_chargement_sur_decodage_max/", 0) == 0)
        ligne(("first load / its decoding floor, slowest, " + kv.first.substr(36)).c_str(), kv.second, 5.0,
              "x");
    }
    ligne("start-up to the title, work (fades drawn)", v("demarrage_travail_ms"), 250.0, "ms");
    for (const auto& kv : valeurs) std::fprintf(stderr, "    %-30s %12.2f\n", kv.first.c_str(), kv.second);
  }
};
inline Bilan& bilan() {
  static Bilan b;
  return b;
}

// --------------------------------------------------------------------------------------------
// The game on the demo data: initialisation, palette, keys and the logo sequence's loading
// (arsenal, clothing, catalogs), once per process, on the driven clock.
inline bool aller_dans_les_donnees() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return chdir(ORVANTIS_DATA_DIR) == 0;
}

inline void demarrer_le_jeu() {
  initialisation();
  if (demarrage::InitialiserMappeur) demarrage::InitialiserMappeur();
  if (demarrage::ChargerAssign) demarrage::ChargerAssign();
  Logos(nullptr);
}

inline void jeu_demarre() {
  static bool fait = false;
  if (fait) return;
  fait = true;
  aller_dans_les_donnees();
  etat_processus::RepartirAZero();
  platform::useManualClock(0);
  demarrer_le_jeu();
}

// --------------------------------------------------------------------------------------------
// Map files written from the palette entries of the demo data.
struct Entree {
  int type;
  int origine;
  std::string nom;
};

inline std::vector<Entree> entrees(int type) {
  std::vector<Entree> v;
  for (int i = 0; i < Objet_de_Reference::nb_Objet_de_reference; ++i) {
    Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
    if (!e || e->type != type) continue;
    v.push_back({e->type, static_cast<int>(e->element_actuel), e->Nom.texte ? e->Nom.texte : ""});
  }
  return v;
}

inline const Entree* entree_nommee(const std::vector<Entree>& v, const std::string& morceau) {
  for (const Entree& e : v)
    if (e.nom.find(morceau) != std::string::npos) return &e;
  return v.empty() ? nullptr : &v.front();
}

class EcrivainCarte {
 public:
  // A record at a world position (the file keeps editor coordinates).
  void poser(const Entree* e, int wx, int wy, int vie = 100) {
    if (!e) return;
    const int32_t ex = (wx + 480) / 2, ey = (wy + 544) / 2;
    octet(static_cast<char>(e->type));
    octet(static_cast<char>(e->origine));
    entier(ex);
    entier(ey);
    if (e->type == 0) {
      octet(static_cast<char>(vie & 0xFF));
      octet(static_cast<char>((vie >> 8) & 0xFF));
    }
    ++n_;
  }
  long nb() const { return n_; }
  bool ecrire(const std::string& chemin) const {
    std::string s;
    auto e32 = [&](int32_t v) {
      for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto chaine = [&](const std::string& t) {
      s.push_back(static_cast<char>(t.size()));
      s += t;
    };
    e32(static_cast<int32_t>(n_));
    s += corps_;
    s.push_back(0);  // infiltration
    s.push_back(0);  // Choix_perso: Varkon
    e32(500);        // troops of camp 1
    e32(500);        // troops of camp 0
    chaine("foret/");
    chaine("herbe/");
    chaine("");
    chaine("");
    e32(0);
    chaine("Rien/");
    std::ofstream f(chemin, std::ios::binary);
    f.write(s.data(), static_cast<std::streamsize>(s.size()));
    return static_cast<bool>(f);
  }

 private:
  void octet(char c) { corps_.push_back(c); }
  void entier(int32_t v) {
    for (int i = 0; i < 4; ++i) corps_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::string corps_;
  long n_ = 0;
};

// Sol line of the stress levels: soldiers stand on a floor of long platforms at this height.
constexpr int SOL_Y = 400;
constexpr int HERO_X = 600;

// A deterministic little generator (no dependence on the library's rand).
struct Alea {
  uint64_t s;
  explicit Alea(uint64_t g) : s(g * 6364136223846793005ULL + 1442695040888963407ULL) {}
  uint32_t operator()() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(s >> 33);
  }
  int entre(int a, int b) { return a + static_cast<int>((*this)() % static_cast<uint32_t>(b - a + 1)); }
};

// Writes a level: `soldats` soldiers of the map (the hero comes on top), 15 of which (with the
// hero) stand on screen around the start, the others spread over 30,000 pixels; `vehicules`
// vehicles; `props` props of every kind (floor platforms first); one objective marker every
// `marqueur_tous` props on destructible targets (0: none).
inline long ecrire_niveau(const std::string& chemin, int soldats, int vehicules, int props,
                          int marqueur_tous = 0, uint64_t graine = 1) {
  Alea a(graine);
  EcrivainCarte c;
  const auto obstacles = entrees(2), objets = entrees(5), ombres = entrees(1), destructibles = entrees(6),
             animes = entrees(12), cles = entrees(7), cibles = entrees(0);
  const auto allies = entrees(4), ennemis = entrees(3);
  std::vector<Entree> vehs = entrees(8);
  for (const Entree& e : entrees(9)) vehs.push_back(e);
  for (const Entree& e : entrees(11)) vehs.push_back(e);
  const Entree* sol = entree_nommee(obstacles, "plateforme_longue");
  const Entree* debut = entree_nommee(cles, "Debut");
  const Entree* detruire = entree_nommee(cibles, "detruire");

  c.poser(debut, HERO_X, SOL_Y - 130);
  // The floor: long platforms from -2,000 to 32,400.
  int poses = 0;
  for (int x = -2000; x < 32400 && poses < props; x += 400, ++poses) c.poser(sol, x, SOL_Y);
  // The other props, spread over the level, a few on screen.
  for (; poses < props; ++poses) {
    const int x = a.entre(-1500, 32000);
    const int genre = a.entre(0, 9);
    if (genre <= 2 && !objets.empty()) {
      c.poser(&objets[a() % objets.size()], x, SOL_Y - 50);
    } else if (genre <= 4 && !ombres.empty()) {
      c.poser(&ombres[a() % ombres.size()], x, SOL_Y - 60);
    } else if (genre <= 6 && !obstacles.empty()) {
      c.poser(&obstacles[a() % obstacles.size()], x, SOL_Y - 48 - 200 * a.entre(0, 1));
    } else if (genre == 7 && !animes.empty()) {
      c.poser(&animes[a() % animes.size()], x, SOL_Y - 80);
    } else if (!destructibles.empty()) {
      const Entree& d = destructibles[a() % destructibles.size()];
      c.poser(&d, x, SOL_Y - 80);
      if (marqueur_tous > 0 && poses % marqueur_tous == 0) c.poser(detruire, x, SOL_Y - 80, 150);
    }
  }
  // Vehicles: two on screen, the others spread.
  for (int v = 0; v < vehicules && !vehs.empty(); ++v) {
    const int x = v < 2 ? HERO_X - 450 + 700 * v : a.entre(2500, 32000);
    c.poser(&vehs[v % vehs.size()], x, SOL_Y - 250);
  }
  // Soldiers: 14 beside the hero, the rest spread; sides alternate.
  for (int s = 0; s < soldats; ++s) {
    const auto& camp = (s % 2) ? ennemis : allies;
    if (camp.empty()) continue;
    const int x = s < 14 ? HERO_X - 420 + 60 * s : 2500 + (s - 14) * (29500 / std::max(1, soldats - 14));
    c.poser(&camp[(s / 2) % camp.size()], x, SOL_Y - 130);
  }
  c.ecrire(chemin);
  return c.nb();
}

// The previous level's world goes, as at the start of a level run: everything the table holds is
// given to it, then the level reset deletes it.
inline void vider_le_niveau() {
  LibererNiveau();
  general::debut_partie = true;
}

// A background layer of the level, owned by the object table (deleted with the level).
template <class T>
inline void couche(T* m) {
  if (m->enregistre)
    m->Tas = true;
  else
    delete m;
}

// Reads the map into the world, its backdrop, ground and under-ground layers, then the hero at
// the start (as the level run does).
inline Tramer* construire_niveau(const std::string& carte) {
  vider_le_niveau();
  general::nom_map = carte.c_str();
  general::zoom = 1.0;
  general::dezoom = 0;
  LireMap2();
  couche(new Fond((std::string("Fonds/") + general::nom_fond.c_str()).c_str()));
  couche(new Sol((std::string("Sol/") + general::nom_sol.c_str()).c_str()));
  couche(new SSol((std::string("Sol/") + general::nom_sol.c_str()).c_str()));
  Tramer* h = Tramer::AllouerPerso("Varkon", true);
  Tramer::Hero = h;
  if (h) {
    h->camp = 0;
    Mapping::centre_scrolling = h;
    general::hero = static_cast<int>(h->element_actuel);
    h->comportement_actuel = 3;
    h->layer = static_cast<Uint8>(h->layer + 1);
    h->classe = 4;
    h->position.x = general::Debut_map.x;
    h->position.y = general::Debut_map.y;
  }
  general::ecran = SDL_GetVideoSurface();
  return h;
}

// Soldiers on screen now (for the report).
inline int soldats_a_l_ecran() {
  int n = 0;
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (!t) continue;
    const int x = t->position.x - general::Scrolling.x, y = t->position.y - general::Scrolling.y;
    if (x < 960 && x > -t->TramePrincipale.w && y < 544 && y > -t->TramePrincipale.h) ++n;
  }
  return n;
}

// VmRSS of this process in kB (0 when unreadable).
inline long vmrss_ko() {
  std::ifstream f("/proc/self/status");
  std::string ligne;
  while (std::getline(f, ligne))
    if (ligne.rfind("VmRSS:", 0) == 0) return std::atol(ligne.c_str() + 6);
  return 0;
}

}  // namespace banc

#endif
