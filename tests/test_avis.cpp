// The notice over every screen: it shows its line in the game's font over whatever the screen
// holds, for its time on the game clock only, and the flip puts back what it covered. A save that
// cannot be written tells the player so through it, naming the file and the reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Avis.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "EtatProcessus.h"
#include "Headers.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/Sandbox.h"
#include "support/WidgetKit.h"

using namespace testsupport;

namespace {

Uint32 lire_pixel(SDL_Surface* s, int x, int y) {
  Uint32 v = 0;
  SDL_LockSurface(s);
  std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
              s->format->BytesPerPixel);
  SDL_UnlockSurface(s);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return (static_cast<Uint32>(r) << 16) | (static_cast<Uint32>(g) << 8) | b;
}

// The white pixels of a surface, relative to the top-left corner of their bounding box: the shape
// of a line of white text wherever it lies.
std::vector<std::pair<int, int>> forme_blanche(SDL_Surface* s) {
  std::vector<std::pair<int, int>> v;
  int x0 = s->w, y0 = s->h;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (lire_pixel(s, x, y) == 0xFFFFFF) {
        v.emplace_back(x, y);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
      }
  for (auto& p : v) p = {p.first - x0, p.second - y0};
  return v;
}

std::vector<std::pair<int, int>> forme_du_texte(const char* texte) {
  SDL_Surface* ligne = RendreTexte(testFont(), texte, general::Blanc);
  EXPECT_NE(ligne, nullptr);
  if (!ligne) return {};
  SDL_Surface* fond = solidSurface(ligne->w, ligne->h, 0, 0, 0);
  SDL_BlitSurface(ligne, nullptr, fond, nullptr);
  auto v = forme_blanche(fond);
  SDL_FreeSurface(fond);
  SDL_FreeSurface(ligne);
  return v;
}

// The pixels of the screen that are not the fill colour, as a bounding box.
SDL_Rect zone_changee(SDL_Surface* s, Uint32 fond) {
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (lire_pixel(s, x, y) != fond) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {0, 0, 0, 0};
  return {static_cast<Sint16>(x0), static_cast<Sint16>(y0), static_cast<Uint16>(x1 - x0 + 1),
          static_cast<Uint16>(y1 - y0 + 1)};
}

class Avis : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::useManualClock(10000);
    ecran_ = general::ecran;
    ASSERT_NE(ecran_, nullptr);
    ASSERT_NE(general::Police, nullptr);
    ecran.fill(0, 0, 200);
  }
  void TearDown() override {
    AfficherAvis("", 0);
    platform::useRealClock();
  }
  WidgetScreen ecran;
  SDL_Surface* ecran_ = nullptr;
};

}  // namespace

TEST_F(Avis, ShowsItsLineInTheGameFontNearTheBottomForItsTimeOnly) {
  const char* texte = "Could not save: Systeme0.sav: No space left on device";
  AfficherAvis(texte, 3000);
  EXPECT_EQ(AvisEnCours(), texte);
  DessinerAvis(ecran_);
  const SDL_Rect z = zone_changee(ecran_, 0x0000C8);
  ASSERT_GT(z.w, 0) << "nothing drawn";
  // A box centred across the window, in its lower part, holding exactly that line of white text.
  EXPECT_LE(std::abs((z.x + z.w / 2) - ecran_->w / 2), 1);
  EXPECT_GT(z.y, ecran_->h / 2);
  EXPECT_LT(z.y + z.h, ecran_->h);
  SDL_Surface* boite = solidSurface(z.w, z.h, 0, 0, 0);
  SDL_Rect source = z;
  SDL_BlitSurface(ecran_, &source, boite, nullptr);
  EXPECT_EQ(forme_blanche(boite), forme_du_texte(texte));
  SDL_FreeSurface(boite);

  // Still due a millisecond before its end, gone at its end.
  ecran.fill(0, 0, 200);
  platform::advanceClock(2999);
  DessinerAvis(ecran_);
  EXPECT_GT(zone_changee(ecran_, 0x0000C8).w, 0);
  ecran.fill(0, 0, 200);
  platform::advanceClock(1);
  DessinerAvis(ecran_);
  EXPECT_EQ(zone_changee(ecran_, 0x0000C8).w, 0);
  EXPECT_EQ(AvisEnCours(), "");
}

TEST_F(Avis, TheFlipShowsItAndPutsBackWhatItCovered) {
  // A screen that is not redrawn between frames keeps its own picture under the notice.
  for (int x = 0; x < ecran_->w; x += 7) {
    SDL_Rect bande = {static_cast<Sint16>(x), 0, 3, static_cast<Uint16>(ecran_->h)};
    SDL_FillRect(ecran_, &bande, SDL_MapRGB(ecran_->format, 250, 200, 0));
  }
  SDL_Surface* avant = solidSurface(ecran_->w, ecran_->h, 0, 0, 0);
  SDL_BlitSurface(ecran_, nullptr, avant, nullptr);
  AfficherAvis("Could not save: carte.map: Not a directory", 3000);
  // Drawn twice before the same flip (a screen that calls it itself): still put back whole.
  DessinerAvis(ecran_);
  DessinerAvis(ecran_);
  platform::flip(ecran_);
  platform::flip(ecran_);
  int differents = 0;
  for (int y = 0; y < ecran_->h; y += 2)
    for (int x = 0; x < ecran_->w; x += 2)
      if (lire_pixel(ecran_, x, y) != lire_pixel(avant, x, y)) ++differents;
  EXPECT_EQ(differents, 0);
  SDL_FreeSurface(avant);
  EXPECT_NE(AvisEnCours(), "") << "the flips took the notice away before its time";
}

TEST_F(Avis, ANewNoticeReplacesTheOldAndNothingOrAnOldClockTakesItAway) {
  AfficherAvis("first", 3000);
  platform::advanceClock(2000);
  AfficherAvis("second", 3000);
  platform::advanceClock(2500);
  EXPECT_EQ(AvisEnCours(), "second") << "the second notice counts its time from its own start";
  struct Cas {
    const char* texte;
    long duree;
  };
  for (const Cas& c : {Cas{"", 3000}, Cas{"zero", 0}, Cas{"negative", -5}}) {
    AfficherAvis("shown", 3000);
    AfficherAvis(c.texte, c.duree);
    EXPECT_EQ(AvisEnCours(), "") << c.texte;
    ecran.fill(0, 0, 200);
    DessinerAvis(ecran_);
    EXPECT_EQ(zone_changee(ecran_, 0x0000C8).w, 0) << c.texte;
  }
  // The clock set back (a new game clock): a notice of the old clock is not shown for ages.
  AfficherAvis("old clock", 3000);
  platform::useManualClock(0);
  EXPECT_EQ(AvisEnCours(), "");
  // Without a screen or a font there is nothing to draw, and nothing breaks.
  AfficherAvis("no screen", 3000);
  DessinerAvis(nullptr);
  TTF_Font* police = general::Police;
  general::Police = nullptr;
  ecran.fill(0, 0, 200);
  DessinerAvis(ecran_);
  EXPECT_EQ(zone_changee(ecran_, 0x0000C8).w, 0);
  general::Police = police;
}

// ------------------------------------------------------------------------------ failed saves

namespace {
// The state the saves are made from (key assignments, names, slot), put back after each test.
using EtatSauve = etat_processus::Instantane;

struct Sauvegarde {
  const char* quoi;
  bool (*sauver)();
  const char* fichier;  // as the notice names it
};
const Sauvegarde sauvegardes[] = {{"map", &SauvegarderMap, "carte.map"},
                                  {"character", &SauvegarderPerso, "perso"},
                                  {"slot", &SauvegardeSysteme, "Systeme4.sav"},
                                  {"keys", &SauvegarderAssign, "Touches.sp"}};

void nommer(const std::string& dossier) {
  general::nom_map = (dossier + "carte").c_str();
  general::nom_perso = (dossier + "perso").c_str();
  general::fichier_utilise = 4;
}
}  // namespace

TEST_F(Avis, ASaveThatCannotBeWrittenSaysSoWithTheFileAndTheReason) {
  Sandbox box;
  EtatSauve etat;
  nommer("");
  // Saves that work say nothing.
  for (const Sauvegarde& s : sauvegardes) {
    ASSERT_TRUE(s.sauver()) << s.quoi;
    EXPECT_EQ(AvisEnCours(), "") << s.quoi;
  }
  // Each file name taken by a folder: the new file cannot replace it.
  for (const Sauvegarde& s : sauvegardes) {
    ASSERT_EQ(std::remove(s.fichier), 0);
    ASSERT_EQ(mkdir(s.fichier, 0755), 0);
    AfficherAvis("", 0);
    EXPECT_FALSE(s.sauver()) << s.quoi;
    EXPECT_EQ(AvisEnCours(), std::string("Could not save: ") + s.fichier + ": " + std::strerror(EISDIR))
        << s.quoi;
    struct stat st;
    EXPECT_TRUE(stat(s.fichier, &st) == 0 && S_ISDIR(st.st_mode)) << s.quoi;
  }
  // About three seconds on the game clock.
  platform::advanceClock(DUREE_AVIS_SAUVEGARDE_MS - 1);
  EXPECT_NE(AvisEnCours(), "");
  platform::advanceClock(1);
  EXPECT_EQ(AvisEnCours(), "");
}

TEST_F(Avis, ASaveOnAFullDiskSaysSoAndKeepsTheOldFile) {
  Sandbox box;
  EtatSauve etat;
  nommer("");
  for (const Sauvegarde& s : sauvegardes) ASSERT_TRUE(s.sauver()) << s.quoi;
  std::vector<std::string> avant;
  for (const Sauvegarde& s : sauvegardes) avant.push_back(readBytes(s.fichier));
  // A writer limited to 8 bytes per file stops as a full disk would; the child tells which
  // saves failed with the notice they should give.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{8, 8};
    setrlimit(RLIMIT_FSIZE, &r);
    int code = 0;
    for (size_t i = 0; i < sizeof sauvegardes / sizeof sauvegardes[0]; ++i) {
      AfficherAvis("", 0);
      const bool echec = !sauvegardes[i].sauver();
      const bool dit = AvisEnCours() ==
                       std::string("Could not save: ") + sauvegardes[i].fichier + ": " + std::strerror(EFBIG);
      if (echec && dit) code |= 1 << i;
    }
    _exit(code);
  }
  int statut = 0;
  ASSERT_EQ(waitpid(pid, &statut, 0), pid);
  ASSERT_TRUE(WIFEXITED(statut));
  EXPECT_EQ(WEXITSTATUS(statut), 15) << "bit i: save i failed and said why";
  for (size_t i = 0; i < avant.size(); ++i) EXPECT_EQ(readBytes(sauvegardes[i].fichier), avant[i]);
}
