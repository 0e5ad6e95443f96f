// Real frames of the shipped campaign: each map of the mission lists is set up by the real level
// run (JouerMap: map, opening cinematic skipped, backdrop, ground, under-ground, hero, HUD and
// weather, objectives) and played through the real frame loop, every soldier and the hero driven
// by the AI, on the driven clock (each pass one pass period of game time). A pass is timed from
// the end of the previous one to its flip: event reading, grey fill, BlitingMapping (behaviour,
// camera, layers, widgets); the flip of the headless video driver and the paced wait are not in
// it. Passes are timed in processor time of the thread (the time other jobs of a shared machine
// hold the processor is left out). A run whose outcome is decided is cut there (nothing saved)
// and the map starts again.
//
// Passes are played two ways in turn: paced as the game plays them (every other pass starts
// after the caches were flushed, as the 39 ms the real loop waits between two passes and the other
// programs of the machine leave them; or, with ORVANTIS_BANC_RYTHME=40, after a real wait that
// starts each pass 40 ms after the previous one), and warm, right after the previous pass.
//
// Each pass is read against the floor of that very pass, measured in the same run between batches
// of passes (support/Reperes.h) the same way the pass was played (cold after a flush for the
// paced passes, warm for the others): one copy of the whole screen, plus the sprite pixels the
// pass really wrote, those copied at the copy's cost per pixel and those blended at the blend's.
// The pixels really written are counted by the game's blitter (BlitImage): the pixels that are not
// fully transparent (nor colour-keyed) of each picture's part that lands on the screen, every
// layer again, the backdrop's own copy left out (it is the floor's screen write); pictures blitted
// by SDL outside BlitImage are not counted (their work is left above the floor).
//
// The work the level loop does at the start of its wait between two passes (pictures written ahead
// of their first drawing) runs there as in the game, after the flip and before the flush or the
// wait; it is not part of the pass, and is timed apart: attente_us (its mean per pass) and
// total_us (pass plus wait work, the processor time a pass really costs).
//
// Counters: passe_moy_plancher and passe_p99_plancher (mean and 99th percentile of paced pass /
// its floor: the figures the targets read), passe_moy_plancher_chaud and passe_p99_plancher_chaud
// (the same for the warm passes), plancher_sprites_ecrans (the sprite pixels the floor counts, in
// screens: plancher_opaques_ecrans copied plus plancher_melanges_ecrans blended), passe_us and
// passe_chaud_us (mean passes), plancher_us and plancher_chaud_us (mean floors), melange_sur_copie
// (cost of a blended pixel / a copied one), passes_premieres_images (passes that wrote pictures on
// their first use, by the flip), images_d_avance (pictures written ahead in the waits), and boites_ecrans (the bounding boxes of every blit's
// part on the screen, transparent pixels included: a loose figure, not the floor's).
//
// Also here, in fresh processes: the first load of each map (the level run's set-up up to the end
// of its first pass, right after start-up, every picture loaded for the first time), by its work.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Fonds.h"
#include "ImagesPlusTard.h"
#include "ImagesRapides.h"
#include "OuvrirImage.h"
#include "platform/PlainFile.h"
#include "TramerIA.h"
#include "../tools/soak/HeroIA.h"
#include "platform/Events.h"
#include "support/Monde.h"
#include "support/Reperes.h"

namespace {

// A map of the campaign: mission (0-based), line of its list (0-based), short name ("m5-1").
struct CarteCampagne {
  int mission;
  int ligne;
  std::string nom;
};

// Read straight from the data tree's mission lists (benchmarks are registered before main).
std::vector<CarteCampagne> cartes_de_la_campagne() {
  std::vector<CarteCampagne> v;
  for (int m = 0; m < 7; ++m) {
    std::ifstream f(std::string(ORVANTIS_DATA_DIR) + "/Mission" + std::to_string(m + 1) + ".txt");
    std::string l;
    int k = 0;
    while (std::getline(f, l)) {
      while (!l.empty() && (l.back() == '\r' || l.back() == ' ')) l.pop_back();
      if (l.empty()) continue;
      std::string court = l.substr(l.rfind('/') == std::string::npos ? 0 : l.rfind('/') + 1);
      if (court.size() > 4 && court.compare(court.size() - 4, 4, ".map") == 0) court.resize(court.size() - 4);
      v.push_back({m, k++, court});
    }
  }
  return v;
}

constexpr int PASSES_CHAUFFE = 20;
constexpr int LOT = 50;  // passes between two measures of the references

// ORVANTIS_BANC_RYTHME=40: paced passes start 40 ms after the previous pass started (a real wait)
// instead of after a flush of the caches.
long rythme_ms() {
  if (const char* v = std::getenv("ORVANTIS_BANC_RYTHME")) return std::max(0L, std::strtol(v, nullptr, 10));
  return 0;
}

long passes_mesurees() {
  if (const char* v = std::getenv("ORVANTIS_BANC_PASSES")) {
    const long n = std::strtol(v, nullptr, 10);
    if (n > 0) return n;
  }
  return 1000;
}

// What the level run's hooks see while a map is measured.
// The figures of one way of playing the passes (paced or warm).
struct Serie {
  std::vector<double> par_plancher, passe_ns, plancher_ns, opaques, melanges, boites, attente_ns;
  long premieres = 0;  // passes that wrote pictures on their first use (decoded, mirrored)
};

struct Mesure {
  banc::Reperes* chaud = nullptr;  // references measured warm
  banc::Reperes* froid = nullptr;  // and cold
  long objectif = 0;               // passes measured each way
  long rythme = 0;                 // ms between the starts of two paced passes (0: flush the caches)
  bool en_boucle = false;          // inside the frame loop (else a cinematic is up)
  long passes = 0;                 // passes played in the frame loop, all runs
  bool rythmee = false;            // the pass being played is a paced one
  double t_debut = 0.0, t_fin = 0.0, debut_mur = 0.0;
  long long pixels_debut = 0, opaques_debut = 0, melanges_debut = 0;
  long faites_debut = 0, faites_fin = 0;  // pictures written on first use, at the pass's start and flip
  long d_avance_debut = 0;                // pictures written ahead in the waits, at the start
  bool fond_couvre = false;
  long depuis_mesure = 0;
  Serie series[2];  // [0] paced, [1] warm
  long issues = 0;
  int (*verifier)() = nullptr;
};
Mesure* courante = nullptr;

bool fini(const Mesure& m) {
  return static_cast<long>(m.series[0].par_plancher.size()) >= m.objectif &&
         static_cast<long>(m.series[1].par_plancher.size()) >= m.objectif;
}

// Runs after every pass of the frame loop, outside the timed part.
int apres_passe() {
  Mesure& m = *courante;
  const double fin = m.t_fin;
  // The loop's work in the wait after the flip (t_fin), up to here.
  const double attente = fin > 0.0 ? banc::travail_ns() - fin : 0.0;
  if (m.en_boucle && fin > m.t_debut) {
    ++m.passes;
    if (m.passes == PASSES_CHAUFFE) m.d_avance_debut = plus_tard::compteurs().d_avance_faites;
    if (m.passes > PASSES_CHAUFFE) {
      const double ns = fin - m.t_debut;
      const auto& k = images_rapides::compteurs();
      const banc::Reperes& r = m.rythmee ? *m.froid : *m.chaud;
      const double ecran = static_cast<double>(r.pixels_ecran());
      // The backdrop's copy is the screen write of the floor, not a sprite.
      const double fond = m.fond_couvre ? ecran : 0.0;
      const double opaques = std::max(0.0, static_cast<double>(k.pixels_opaques - m.opaques_debut) - fond);
      const double melanges = static_cast<double>(k.pixels_melanges - m.melanges_debut);
      const double boites = std::max(0.0, static_cast<double>(k.pixels - m.pixels_debut) - fond);
      const double plancher = r.plancher_ns(opaques, melanges);
      Serie& s = m.series[m.rythmee ? 0 : 1];
      if (static_cast<long>(s.par_plancher.size()) < m.objectif) {
        s.par_plancher.push_back(ns / plancher);
        s.passe_ns.push_back(ns);
        s.plancher_ns.push_back(plancher);
        s.opaques.push_back(opaques / ecran);
        s.melanges.push_back(melanges / ecran);
        s.boites.push_back(boites / ecran);
        s.attente_ns.push_back(attente);
        if (m.faites_fin != m.faites_debut) ++s.premieres;
      }
      if (++m.depuis_mesure >= LOT) {
        m.chaud->mesurer(false);
        m.froid->mesurer(true);
        m.depuis_mesure = 0;
      }
    }
  }
  const int issue = m.verifier ? m.verifier() : 1;
  if (issue != 1) {
    // Decided: the run is cut (no save, no game-over screen); the map starts again.
    ++m.issues;
    general::continuer = false;
    m.en_boucle = false;
    return 1;
  }
  if (fini(m)) general::continuer = false;
  m.en_boucle = true;
  m.fond_couvre = FondCouvreEcran(general::ecran);
  // Every other pass is played as the game paces it.
  m.rythmee = !m.rythmee;
  if (m.rythmee) {
    if (m.rythme > 0) {
      const double attente = m.debut_mur + m.rythme * 1e6 - banc::maintenant_ns();
      if (attente > 0) usleep(static_cast<useconds_t>(attente / 1000.0));
    } else {
      banc::vider_caches();
    }
  }
  m.debut_mur = banc::maintenant_ns();
  const auto& k = images_rapides::compteurs();
  m.pixels_debut = k.pixels;
  m.opaques_debut = k.pixels_opaques;
  m.melanges_debut = k.pixels_melanges;
  m.faites_debut = m.faites_fin = plus_tard::compteurs_faits();
  m.t_fin = 0.0;
  m.t_debut = banc::travail_ns();
  return 1;
}

void BM_Carte(benchmark::State& state, CarteCampagne c) {
  banc::jeu_demarre();
  banc::Reperes chaud, froid;
  if (!chaud.pret() || !froid.pret() || !boucle_crochets::check_statut_de_jeu) {
    state.SkipWithError("no screen or no outcome check");
    return;
  }
  Mesure m;
  m.chaud = &chaud;
  m.froid = &froid;
  m.objectif = passes_mesurees();
  m.rythme = rythme_ms();
  m.verifier = boucle_crochets::check_statut_de_jeu;
  courante = &m;
  boucle_crochets::check_statut_de_jeu = &apres_passe;
  soak::HeroParIA hero_par_ia;  // the hero fights as the AI would, for as long as this lives
  platform::resetScript();
  platform::ignoreRealEvents(true);
  // Outside the frame loop (cinematics) every frame gets an Escape, which skips them.
  platform::setFrameHook([](long frame) {
    if (courante->en_boucle) {
      courante->t_fin = banc::travail_ns();
      courante->faites_fin = plus_tard::compteurs_faits();
    } else {
      platform::scheduleKeyTap(frame + 1, SDLK_ESCAPE);
    }
  });
  chaud.mesurer(false);
  froid.mesurer(true);
  for (auto _ : state) {
    int sans_progres = 0;
    while (!fini(m) && sans_progres < 3) {
      const long avant = m.passes;
      m.en_boucle = false;
      general::continuer = true;
      JouerMap(c.mission, c.ligne);
      m.en_boucle = false;
      if (m.passes == avant) ++sans_progres;
    }
    double total = 0.0;
    for (double ns : m.series[0].passe_ns) total += ns;
    const double n = std::max<double>(1.0, static_cast<double>(m.series[0].passe_ns.size()));
    state.SetIterationTime(total / n * 1e-9);
  }
  platform::setFrameHook(nullptr);
  platform::resetScript();
  boucle_crochets::check_statut_de_jeu = m.verifier;
  general::continuer = true;
  courante = nullptr;
  banc::vider_le_niveau();
  if (m.series[0].par_plancher.empty() || m.series[1].par_plancher.empty()) {
    state.SkipWithError("the map played no pass");
    return;
  }
  auto moyenne = [](const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) s += x;
    return s / static_cast<double>(v.size());
  };
  const Serie& rythmee = m.series[0];
  const Serie& chaude = m.series[1];
  const double moy = moyenne(rythmee.par_plancher), p99 = banc::centile(rythmee.par_plancher, 0.99);
  state.counters["passe_moy_plancher"] = moy;
  state.counters["passe_p99_plancher"] = p99;
  state.counters["passe_moy_plancher_chaud"] = moyenne(chaude.par_plancher);
  state.counters["passe_p99_plancher_chaud"] = banc::centile(chaude.par_plancher, 0.99);
  state.counters["plancher_sprites_ecrans"] = moyenne(rythmee.opaques) + moyenne(rythmee.melanges);
  state.counters["plancher_opaques_ecrans"] = moyenne(rythmee.opaques);
  state.counters["plancher_melanges_ecrans"] = moyenne(rythmee.melanges);
  state.counters["boites_ecrans"] = moyenne(rythmee.boites);
  state.counters["passe_us"] = moyenne(rythmee.passe_ns) * 1e-3;
  state.counters["passe_chaud_us"] = moyenne(chaude.passe_ns) * 1e-3;
  state.counters["plancher_us"] = moyenne(rythmee.plancher_ns) * 1e-3;
  state.counters["attente_us"] = moyenne(rythmee.attente_ns) * 1e-3;
  state.counters["total_us"] = (moyenne(rythmee.passe_ns) + moyenne(rythmee.attente_ns)) * 1e-3;
  state.counters["plancher_chaud_us"] = moyenne(chaude.plancher_ns) * 1e-3;
  state.counters["melange_sur_copie"] = chaud.melange_ns() / std::max(1.0, chaud.copie_ns());
  state.counters["passes_premieres_images"] = static_cast<double>(rythmee.premieres + chaude.premieres);
  state.counters["images_d_avance"] = static_cast<double>(plus_tard::compteurs().d_avance_faites -
                                                          m.d_avance_debut);
  state.counters["passes"] = static_cast<double>(rythmee.par_plancher.size() + chaude.par_plancher.size());
  state.counters["issues"] = static_cast<double>(m.issues);
  banc::bilan().valeurs["carte_moy/" + c.nom] = moy;
  banc::bilan().valeurs["carte_p99/" + c.nom] = p99;
}

// ---------------------------------------------------------------------------------------------
// First load. Tool mode: with ORVANTIS_BANC_CARTE="<mission> <line> <file>" and
// --benchmark_filter=BM_Outil_Carte this program starts the game, plays map <line> of mission
// <mission> through the level run until the end of its first pass, and writes to <file> the
// nanoseconds from the level run's call to then, elapsed and of work (processor time of the
// thread), then the work of its decoding floor: the PNG files the load brought into the image
// cache decoded again by libpng, each into fresh memory of its own, right after in the same
// process.

// Work (processor time of the thread) of decoding these files with libpng into fresh memory.
double plancher_de_decodage(const std::vector<std::string>& fichiers) {
  std::vector<void*> tampons;
  const double t0 = banc::travail_ns();
  for (const std::string& f : fichiers) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, f.c_str())) continue;
    image.format = PNG_FORMAT_RGBA;
    void* tampon = std::malloc(PNG_IMAGE_SIZE(image));
    if (!tampon || !png_image_finish_read(&image, nullptr, tampon, 0, nullptr)) png_image_free(&image);
    tampons.push_back(tampon);
  }
  const double t = banc::travail_ns() - t0;
  for (void* p : tampons) std::free(p);
  return t;
}
const char* const VAR_CARTE = "ORVANTIS_BANC_CARTE";
double debut_chargement = 0.0, fin_chargement = 0.0, debut_travail = 0.0, fin_travail = 0.0;
int (*verifier_outil)() = nullptr;

void BM_Outil_Carte(benchmark::State& state) {
  const char* arg = std::getenv(VAR_CARTE);
  int mission = 0, ligne = 0;
  char sortie[512] = {0};
  if (!arg || std::sscanf(arg, "%d %d %511s", &mission, &ligne, sortie) != 3) {
    for (auto _ : state) {
    }
    state.SetLabel("tool mode only");
    return;
  }
  banc::jeu_demarre();
  verifier_outil = boucle_crochets::check_statut_de_jeu;
  boucle_crochets::check_statut_de_jeu = [] {
    if (fin_chargement == 0.0) {
      fin_chargement = banc::maintenant_ns();
      fin_travail = banc::travail_ns();
    }
    general::continuer = false;
    return 1;
  };
  soak::HeroParIA hero_par_ia;
  platform::resetScript();
  platform::ignoreRealEvents(true);
  platform::setFrameHook([](long frame) {
    if (fin_chargement == 0.0) platform::scheduleKeyTap(frame + 1, SDLK_ESCAPE);
  });
  general::continuer = true;
  const long premier_slot = nb_images;
  debut_chargement = banc::maintenant_ns();
  debut_travail = banc::travail_ns();
  JouerMap(mission, ligne);
  std::vector<std::string> fichiers;
  for (long k = premier_slot; k < nb_images; ++k) {
    const std::string nom = nom_Images[static_cast<size_t>(k)].c_str();
    if (nom.size() > 4 && nom.compare(nom.size() - 4, 4, ".png") == 0 && platform::isPlainFile(nom.c_str()))
      fichiers.push_back(nom);
  }
  const double decodage = plancher_de_decodage(fichiers);
  std::FILE* f = std::fopen(sortie, "w");
  if (f) {
    if (fin_chargement > 0.0)
      std::fprintf(f, "%.0f %.0f %.0f %zu\n", fin_chargement - debut_chargement, fin_travail - debut_travail,
                   decodage, fichiers.size());
    else
      std::fprintf(f, "-1 -1 -1 0\n");
    std::fclose(f);
  }
  std::fflush(nullptr);
  _exit(0);
}
BENCHMARK(BM_Outil_Carte)->Iterations(1);

bool mesurer_premier_chargement(const CarteCampagne& c, double& ns, double& travail, double& decodage,
                                long& fichiers) {
  char modele[] = "/tmp/orvantis-bench-carte-XXXXXX";
  const int fd = mkstemp(modele);
  if (fd < 0) return false;
  close(fd);
  const std::string arg = std::to_string(c.mission) + " " + std::to_string(c.ligne) + " " + modele;
  const pid_t pid = fork();
  if (pid == 0) {
    setenv(VAR_CARTE, arg.c_str(), 1);
    std::FILE* nul = std::fopen("/dev/null", "w");
    if (nul) {
      dup2(fileno(nul), 1);
      dup2(fileno(nul), 2);
    }
    execl("/proc/self/exe", "orvantis_bench", "--benchmark_filter=BM_Outil_Carte", nullptr);
    _exit(127);
  }
  int etat = 0;
  if (pid < 0 || waitpid(pid, &etat, 0) != pid) return false;
  std::ifstream f(modele);
  const bool ok = static_cast<bool>(f >> ns >> travail >> decodage >> fichiers);
  std::remove(modele);
  return ok && ns > 0.0 && WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

// The first load of each of three fresh processes, read against its decoding floor measured in
// the same process: travail_ms_max the most work of a single load (processor time of the thread),
// sur_decodage_max the most work / floor of a single load (the targets), and their means; also
// against the yardstick measured just before and just after each process (premier_chargement_yd
// its work, ecoule_yd its elapsed time, which other jobs of a shared machine lengthen).
void BM_PremierChargement(benchmark::State& state, CarteCampagne c) {
  banc::ecran_de_mesure();
  banc::Reperes reperes;
  double travail_yd = 0.0, ecoule_yd = 0.0, travail_ms = 0.0, travail_max = 0.0, decodage_ms = 0.0;
  double sur_decodage = 0.0, sur_decodage_max = 0.0;
  long fichiers = 0;
  bool ok = reperes.pret();
  for (auto _ : state) {
    double ns = 0.0, travail = 0.0, decodage = 0.0;
    reperes.mesurer();
    const double avant = reperes.etalon_ns();
    ok = ok && mesurer_premier_chargement(c, ns, travail, decodage, fichiers) && decodage > 0.0;
    if (ok) {
      travail_max = std::max(travail_max, travail * 1e-6);
      decodage_ms += decodage * 1e-6;
      sur_decodage += travail / decodage;
      sur_decodage_max = std::max(sur_decodage_max, travail / decodage);
    }
    reperes.mesurer();
    const double etalon = 0.5 * (avant + reperes.etalon_ns());
    travail_yd += travail / etalon;
    ecoule_yd += ns / etalon;
    travail_ms += travail * 1e-6;
    state.SetIterationTime(travail * 1e-9);
  }
  if (!ok) {
    state.SkipWithError("the tool mode did not report");
    return;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["premier_chargement_yd"] = travail_yd / n;
  state.counters["ecoule_yd"] = ecoule_yd / n;
  state.counters["travail_ms"] = travail_ms / n;
  state.counters["travail_ms_max"] = travail_max;
  state.counters["decodage_ms"] = decodage_ms / n;
  state.counters["sur_decodage"] = sur_decodage / n;
  state.counters["sur_decodage_max"] = sur_decodage_max;
  state.counters["fichiers"] = static_cast<double>(fichiers);
  banc::bilan().valeurs["premier_chargement_ms_max/" + c.nom] = travail_max;
  banc::bilan().valeurs["premier_chargement_sur_decodage_max/" + c.nom] = sur_decodage_max;
}

// ---------------------------------------------------------------------------------------------
// Resident memory of a level. Tool mode: with ORVANTIS_BANC_MEMOIRE="<first> <last> <passes> <file>"
// and --benchmark_filter=BM_Outil_Memoire this program starts the game, plays maps <first> to
// <last> of the campaign's list (0-based) in turn in the same process, each for <passes> passes
// through the level run (a decided run is cut and the map started again), and writes to <file> the
// VmRSS in kB at the end and the most it read after any map.
const char* const VAR_MEMOIRE = "ORVANTIS_BANC_MEMOIRE";
long passes_memoire = 0, objectif_memoire = 0;
int (*verifier_memoire)() = nullptr;
bool en_boucle_memoire = false;

void BM_Outil_Memoire(benchmark::State& state) {
  const char* arg = std::getenv(VAR_MEMOIRE);
  int premiere = 0, derniere = 0;
  long passes = 0;
  char sortie[512] = {0};
  if (!arg || std::sscanf(arg, "%d %d %ld %511s", &premiere, &derniere, &passes, sortie) != 4) {
    for (auto _ : state) {
    }
    state.SetLabel("tool mode only");
    return;
  }
  banc::jeu_demarre();
  verifier_memoire = boucle_crochets::check_statut_de_jeu;
  boucle_crochets::check_statut_de_jeu = [] {
    en_boucle_memoire = true;
    const int issue = verifier_memoire ? verifier_memoire() : 1;
    if (issue != 1 || ++passes_memoire >= objectif_memoire) {
      general::continuer = false;
      en_boucle_memoire = false;
    }
    return 1;
  };
  soak::HeroParIA hero_par_ia;
  platform::resetScript();
  platform::ignoreRealEvents(true);
  platform::setFrameHook([](long frame) {
    if (!en_boucle_memoire) platform::scheduleKeyTap(frame + 1, SDLK_ESCAPE);
  });
  const std::vector<CarteCampagne> cartes = cartes_de_la_campagne();
  long plus = 0;
  for (int k = premiere; k <= derniere && k < static_cast<int>(cartes.size()); ++k) {
    passes_memoire = 0;
    objectif_memoire = passes;
    for (int essais = 0; passes_memoire < passes && essais < 50; ++essais) {
      en_boucle_memoire = false;
      general::continuer = true;
      JouerMap(cartes[static_cast<size_t>(k)].mission, cartes[static_cast<size_t>(k)].ligne);
    }
    plus = std::max(plus, banc::vmrss_ko());
  }
  std::FILE* f = std::fopen(sortie, "w");
  if (f) {
    std::fprintf(f, "%ld %ld\n", banc::vmrss_ko(), plus);
    std::fclose(f);
  }
  std::fflush(nullptr);
  _exit(0);
}
BENCHMARK(BM_Outil_Memoire)->Iterations(1);

// VmRSS after 1,000 passes (40 s of play) of the heaviest map alone, and after the nine maps played
// in turn in one process, each in a fresh process of its own: vmrss_fin_mo at the end,
// vmrss_max_mo the most after any map.
void BM_Memoire(benchmark::State& state, int premiere, int derniere, std::string cle) {
  double fin = 0.0, plus = 0.0;
  bool ok = true;
  for (auto _ : state) {
    char modele[] = "/tmp/orvantis-bench-memoire-XXXXXX";
    const int fd = mkstemp(modele);
    if (fd < 0) {
      ok = false;
      break;
    }
    close(fd);
    const std::string arg = std::to_string(premiere) + " " + std::to_string(derniere) + " 1000 " +
                            std::string(modele);
    const double t0 = banc::maintenant_ns();
    const pid_t pid = fork();
    if (pid == 0) {
      setenv(VAR_MEMOIRE, arg.c_str(), 1);
      std::FILE* nul = std::fopen("/dev/null", "w");
      if (nul) {
        dup2(fileno(nul), 1);
        dup2(fileno(nul), 2);
      }
      execl("/proc/self/exe", "orvantis_bench", "--benchmark_filter=BM_Outil_Memoire", nullptr);
      _exit(127);
    }
    int etat = 0;
    long ko = 0, ko_max = 0;
    ok = pid > 0 && waitpid(pid, &etat, 0) == pid && WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
    std::ifstream f(modele);
    ok = ok && static_cast<bool>(f >> ko >> ko_max) && ko > 0;
    std::remove(modele);
    fin = ko / 1024.0;
    plus = ko_max / 1024.0;
    state.SetIterationTime((banc::maintenant_ns() - t0) * 1e-9);
  }
  if (!ok) {
    state.SkipWithError("the tool mode did not report");
    return;
  }
  state.counters["vmrss_fin_mo"] = fin;
  state.counters["vmrss_max_mo"] = plus;
  banc::bilan().valeurs[cle] = plus;
}

const bool enregistres = [] {
  for (const CarteCampagne& c : cartes_de_la_campagne()) {
    benchmark::RegisterBenchmark(("BM_Carte/" + c.nom).c_str(), BM_Carte, c)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_PremierChargement/" + c.nom).c_str(), BM_PremierChargement, c)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  const std::vector<CarteCampagne> cartes = cartes_de_la_campagne();
  for (size_t k = 0; k < cartes.size(); ++k)
    if (cartes[k].nom == "m7-2")
      benchmark::RegisterBenchmark("BM_Memoire/m7-2", BM_Memoire, static_cast<int>(k), static_cast<int>(k),
                                   std::string("memoire_niveau_mo"))
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  if (!cartes.empty())
    benchmark::RegisterBenchmark("BM_Memoire/neuf_cartes", BM_Memoire, 0, static_cast<int>(cartes.size()) - 1,
                                 std::string("memoire_neuf_cartes_mo"))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
