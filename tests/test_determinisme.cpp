// The same inputs give the same game. A map of the generated campaign is played on the driven
// clock and fingerprinted at the end (the whole world, and the last frame shown): played again in
// the same process after other work, and in soak processes of their own (one keeping every core
// busy while it plays, one with the allocator filling memory with a pattern and another sound
// driver), it must end in the very same world and on the very same picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../tools/soak/Soak.h"
#include "Empreinte.h"
#include "Headers.h"
#include "Tramer.h"
#include "platform/Clock.h"
#include "support/Sandbox.h"
#include "support/SuiteCampagne.h"

#ifndef ORVANTIS_DATA_DIR
#define ORVANTIS_DATA_DIR "data"
#endif

namespace {

// 1,500 passes are a minute of play; a pass costs about 5 ms under the sanitizers, where fewer do.
#if defined(__SANITIZE_ADDRESS__)
constexpr long PASSES = 600;
#else
constexpr long PASSES = 1500;
#endif
// The second map of the campaign: the busiest of the first ones (hundreds of shots a minute).
constexpr size_t CARTE = 1;

struct Empreintes {
  std::uint64_t monde = 0, ecran = 0;
  bool operator==(const Empreintes& o) const { return monde == o.monde && ecran == o.ecran; }
};

std::string Hex(std::uint64_t v) {
  char b[20];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

std::ostream& operator<<(std::ostream& os, const Empreintes& e) {
  return os << "state=" << Hex(e.monde) << " screen=" << Hex(e.ecran);
}

Empreintes Jouer(const soak::Carte& c, long passes) {
  const soak::Resultat r = soak::SoakerCarte(c, passes);
  EXPECT_EQ(r.faute, "") << c.fichier;
  EXPECT_EQ(r.passes, passes) << c.fichier;
  EXPECT_GT(r.tirs, 0) << c.fichier << ": nobody fired, the fingerprints would prove little";
  return {r.empreinte_monde, r.empreinte_ecran};
}

using Determinisme = testsupport::SuiteCampagne<int>;

// What a test may leave behind: the random draws moved on, the clock far ahead, the camera and
// the respawn windows moved, a key and a button held, and memory handed out in odd sizes.
void LaisserDesTraces(std::vector<std::unique_ptr<char[]>>& gardes) {
  for (int i = 0; i < 137; ++i) (void)std::rand();
  platform::advanceClock(987654);
  general::Scrolling.x = 1234;
  general::Scrolling.y = -77;
  Tramer::limite[0] = 3;
  Tramer::limite[1] = 1;
  for (int i = 0; i < 1000; ++i) {
    const size_t n = static_cast<size_t>(1 + (i * 7919) % 4093);
    gardes.emplace_back(new char[n]);
    gardes.back()[0] = static_cast<char>(i);
  }
  for (size_t i = 0; i < gardes.size(); i += 3) gardes[i].reset();  // holes in the heap
}

TEST_F(Determinisme, AMapPlayedTwiceInOneProcessEndsTheSameAfterOtherWork) {
  if (!testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission1.txt"))
    GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  ASSERT_GT(cartes_.size(), 5u);
  const Empreintes premiere = Jouer(cartes_[CARTE], PASSES);

  Jouer(cartes_[5], PASSES / 3);  // another map in between
  std::vector<std::unique_ptr<char[]>> gardes;
  LaisserDesTraces(gardes);
  const Empreintes seconde = Jouer(cartes_[CARTE], PASSES);
  EXPECT_EQ(premiere, seconde) << cartes_[CARTE].fichier;
  EXPECT_NE(premiere.monde, 0u);
  EXPECT_NE(premiere.ecran, 0u);

  // A shorter game is another game: the fingerprints do tell worlds apart.
  const Empreintes courte = Jouer(cartes_[CARTE], PASSES - 1);
  EXPECT_NE(courte.monde, premiere.monde);
}

#ifdef ORVANTIS_SOAK
// Plays the map in a soak process of its own, started with `env` before it; its line and
// fingerprints read back (zero when the line is missing).
Empreintes Soak(const soak::Carte& c, const std::string& env, const std::string& options,
                std::string& ligne) {
  const std::string commande = "env " + env + " ASAN_OPTIONS=detect_leaks=0 '" + ORVANTIS_SOAK + "' '" +
                               ORVANTIS_DATA_DIR + "' " + std::to_string(PASSES) + " '" + c.fichier + "' " +
                               options + " 2>/dev/null";
  Empreintes e;
  FILE* p = popen(commande.c_str(), "r");
  if (!p) return e;
  char buf[1024];
  while (std::fgets(buf, sizeof buf, p)) {
    const std::string l = buf;
    const size_t s = l.find(" state="), k = l.find(" screen=");
    if (s == std::string::npos || k == std::string::npos) continue;
    ligne = l;
    e.monde = std::strtoull(l.c_str() + s + 7, nullptr, 16);
    e.ecran = std::strtoull(l.c_str() + k + 8, nullptr, 16);
  }
  pclose(p);
  return e;
}

// Four processes: a plain one, one keeping every core busy with spinning threads while it plays,
// one whose allocator fills memory with a pattern and whose sound goes to a file, and one with
// another pattern on the dummy sound driver. Same world, same picture, and the same as the map
// played in this process.
TEST_F(Determinisme, AMapPlaysTheSameInOtherProcessesUnderLoadAndAnotherEnvironment) {
  if (!testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission1.txt"))
    GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  ASSERT_GT(cartes_.size(), CARTE);
  const soak::Carte& c = cartes_[CARTE];
  const Empreintes ici = Jouer(c, PASSES);
  char modele[] = "/tmp/orvantis-son-XXXXXX";  // the disk sound driver writes its file here
  const int fd = mkstemp(modele);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string fichier_son = modele;
  struct Cas {
    const char* nom;
    std::string env, options;
  } cas[] = {
      {"plain", "SDL_AUDIODRIVER=dummy", ""},
      {"every core busy", "SDL_AUDIODRIVER=dummy", "--spin-cores"},
      {"MALLOC_PERTURB_ and disk sound",
       "MALLOC_PERTURB_=165 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + fichier_son, ""},
      {"MALLOC_PERTURB_ and dummy sound", "MALLOC_PERTURB_=90 SDL_AUDIODRIVER=dummy", ""},
  };
  for (const Cas& k : cas) {
    std::string ligne;
    const Empreintes e = Soak(c, "SDL_VIDEODRIVER=dummy " + k.env, k.options, ligne);
    EXPECT_FALSE(ligne.empty()) << k.nom << ": the soak gave no line for " << c.fichier;
    EXPECT_EQ(e, ici) << k.nom << ": " << ligne;
  }
  std::remove(fichier_son.c_str());
}
#endif

}  // namespace
