// The drawing short cuts of a frame pass leave the screen exactly as the plain way draws it: two
// campaign maps (the underwater one, whose camera shows the under-ground fill, and the last one)
// played through the real level run by the AI for a fixed number of driven passes, once with every
// short cut off (whole SDL blits, fresh rotations, the grey fill on every pass, every picture
// written at its first drawing) and once with them on (pictures written ahead in the waits between
// passes too); the screen's bytes are compared by hash at several passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "../tools/soak/Soak.h"
#include "Fonds.h"
#include "ImagesPlusTard.h"
#include "ImagesRapides.h"
#include "Missions.h"
#include "OuvrirImage.h"
#include "Tramer.h"
#include "eau.h"
#include "platform/SdlLibrary.h"
#include "TramerIA.h"
#include "support/Sandbox.h"
#include "support/SuiteCampagne.h"

#ifndef ORVANTIS_DATA_DIR
#define ORVANTIS_DATA_DIR "data"
#endif

namespace {

const long RELEVES[] = {40, 150, 300};  // passes after which the screen is hashed
constexpr long DERNIERE = 300;

uint64_t empreinte(const SDL_Surface* e) {
  uint64_t h = 1469598103934665603ULL;
  const Uint8* p = static_cast<const Uint8*>(e->pixels);
  for (int y = 0; y < e->h; ++y)
    for (int x = 0; x < e->w * 4; ++x) h = (h ^ p[static_cast<long>(y) * e->pitch + x]) * 1099511628211ULL;
  return h;
}

struct Trace {
  std::vector<uint64_t> empreintes;
  std::vector<std::vector<Uint8>> ecrans;  // the screens hashed, to say where two runs part
  long passes = 0;
  bool decidee = false;  // the outcome came before the last pass
  bool fond_couvrant = false;
  long camera_y_max = 0;  // lowest the camera looked (below 0: under the ground line)
  images_rapides::Compteurs compteurs;
  long demi_faites = 0, miroirs_faits = 0;  // half-size copies and mirrors written during the run
  long d_avance = 0;                        // pictures written ahead in the waits
};

// How many bytes of two screens differ, and the first of them (pixel, byte of the pixel, values).
std::string ecarts(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
  if (a.size() != b.size()) return "screens of different sizes";
  long n = 0, premier = -1;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      if (premier < 0) premier = static_cast<long>(i);
      ++n;
    }
  if (n == 0) return "no byte differs";
  const long pitch = static_cast<long>(a.size()) / 544;
  return std::to_string(n) + " bytes differ, the first at pixel (" + std::to_string(premier % pitch / 4) +
         ", " + std::to_string(premier / pitch) + ") byte " + std::to_string(premier % 4) + ": " +
         std::to_string(a[premier]) + " plain, " + std::to_string(b[premier]) + " fast";
}

struct EnCours {
  Trace* p = nullptr;
  bool en_boucle = false;
  int (*verifier)() = nullptr;
};
EnCours en_cours;
bool en_cours_sans_raccourcis = false;

int apres_passe() {
  Trace& p = *en_cours.p;
  en_cours.en_boucle = true;
  ++p.passes;
  if (general::Scrolling.y > p.camera_y_max) p.camera_y_max = general::Scrolling.y;
  if (p.passes == 2) p.fond_couvrant = FondCouvreEcran(general::ecran);
  for (long r : RELEVES)
    if (p.passes == r) {
      p.empreintes.push_back(empreinte(general::ecran));
      p.ecrans.push_back(testsupport::pixelBytes(general::ecran));
    }
  const int issue = en_cours.verifier ? en_cours.verifier() : 1;
  if (issue != 1 && p.passes < DERNIERE) p.decidee = true;
  if (issue != 1 || p.passes >= DERNIERE) general::continuer = false;
  if (en_cours_sans_raccourcis) {
    // The plain way for the next pass: every piece and turret turned afresh, and the whole screen
    // grey before it is drawn, covered by a backdrop or not.
    rotations_soldats::vider();
    rotations_vehicules::vider();
    SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, 122, 122, 122));
  }
  return 1;
}

// One run of map `ligne` of mission `mission` from the same start (clock, random numbers).
Trace jouer(int mission, int ligne, bool raccourcis) {
  Trace p;
  images_rapides::actif = raccourcis;
  plus_tard::d_avance = raccourcis;
  en_cours_sans_raccourcis = !raccourcis;
  rotations_soldats::vider();
  rotations_vehicules::vider();
  images_rapides::compteurs() = images_rapides::Compteurs();
  en_cours = EnCours{&p, false, boucle_crochets::check_statut_de_jeu};
  boucle_crochets::check_statut_de_jeu = &apres_passe;
  // Both runs start from the same campaign (the first run's kills would otherwise earn the
  // experience that makes the second run's dead drop their weapons) and fresh respawn windows,
  // opened on the clock's new start.
  const soak::NouvelleCampagne campagne;
  soak::HeroParIA hero_par_ia;
  platform::useManualClock(0);
  Tramer::limite[0] = Tramer::limite[1] = 0;
  Tramer::TLimites.remise_a_zero();
  platform::resetScript();
  platform::ignoreRealEvents(true);
  platform::setFrameHook([](long frame) {
    if (!en_cours.en_boucle) platform::scheduleKeyTap(frame + 1, SDLK_ESCAPE);
  });
  std::srand(12345);
  general::continuer = true;
  const plus_tard::Compteurs avant = plus_tard::compteurs();
  JouerMap(mission, ligne);
  p.demi_faites = plus_tard::compteurs().demi_faites - avant.demi_faites;
  p.miroirs_faits = plus_tard::compteurs().miroirs_faits - avant.miroirs_faits;
  p.d_avance = plus_tard::compteurs().d_avance_faites - avant.d_avance_faites;
  general::continuer = true;
  platform::setFrameHook(nullptr);
  platform::resetScript();
  boucle_crochets::check_statut_de_jeu = en_cours.verifier;
  p.compteurs = images_rapides::compteurs();
  images_rapides::actif = true;
  plus_tard::d_avance = true;
  en_cours_sans_raccourcis = false;
  rotations_soldats::vider();
  rotations_vehicules::vider();
  LibererNiveau();
  return p;
}

bool campagne_generee() {
  return testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission5.txt") &&
         testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission7.txt");
}

struct CarteEssai {
  const char* nom;
  bool sous_le_sol;  // the camera goes below the ground line (the under-ground fill is seen)
};

void PrintTo(const CarteEssai& c, std::ostream* os) { *os << c.nom; }

using EcranDesPasses = testsupport::SuiteCampagne<CarteEssai>;

TEST_P(EcranDesPasses, ShortCutsDrawTheSameScreenAsPlainBlitsPassAfterPass) {
  if (!campagne_generee()) GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  const soak::Carte* c = nullptr;
  for (const soak::Carte& k : cartes_)
    if (k.fichier.find(GetParam().nom) != std::string::npos) c = &k;
  ASSERT_NE(c, nullptr) << GetParam().nom << " is not in the mission lists";
  const Trace simple = jouer(c->mission, c->map, false);
  const Trace rapide = jouer(c->mission, c->map, true);
  ASSERT_FALSE(simple.decidee) << "the map was decided before pass " << DERNIERE;
  ASSERT_EQ(simple.passes, DERNIERE);
  ASSERT_EQ(rapide.passes, DERNIERE);
  ASSERT_EQ(simple.empreintes.size(), std::size(RELEVES));
  for (size_t k = 0; k < std::size(RELEVES); ++k)
    EXPECT_EQ(simple.empreintes[k], rapide.empreintes[k])
        << "screen after pass " << RELEVES[k] << ", " << ecarts(simple.ecrans[k], rapide.ecrans[k]);
  // The screens moved on from one hash to the next (a still or blank screen would prove nothing).
  EXPECT_NE(simple.empreintes[0], simple.empreintes[1]);
  EXPECT_NE(simple.empreintes[1], simple.empreintes[2]);
  // The plain run drew through SDL only; the fast one copied the backdrop (which covers the
  // screen, so its grey fill was left out) and drew the sprites by their runs.
  EXPECT_TRUE(rapide.fond_couvrant);
  EXPECT_EQ(rapide.camera_y_max > 0, GetParam().sous_le_sol) << "lowest camera " << rapide.camera_y_max;
  EXPECT_EQ(simple.compteurs.copies + simple.compteurs.par_runs + simple.compteurs.par_canaux, 0);
  EXPECT_GE(rapide.compteurs.copies, DERNIERE);
  EXPECT_GT(rapide.compteurs.par_runs, DERNIERE) << "by runs on " << platform::sdlLibraryName();
  // A level is drawn at full size: it never makes the half-size copies of the zoomed-out view,
  // which the cache holds for every picture; it does make the mirrors of soldiers facing left.
  EXPECT_EQ(simple.demi_faites, 0);
  EXPECT_EQ(rapide.demi_faites, 0);
  EXPECT_GT(plus_tard::compteurs().demi_attendues, 1000);
  EXPECT_GT(plus_tard::compteurs().miroirs_faits, 0);
  // The fast run wrote some of the strips' frames in the waits, the plain one none.
  EXPECT_EQ(simple.d_avance, 0);
  EXPECT_GT(rapide.d_avance, 0);
}

INSTANTIATE_TEST_SUITE_P(DeuxCartes, EcranDesPasses,
                         ::testing::Values(CarteEssai{"m5-1", true}, CarteEssai{"m7-2", false}));

}  // namespace
