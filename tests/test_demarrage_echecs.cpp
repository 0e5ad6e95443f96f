// Start-up when something is missing: the data tree looked for beside the executable, and a video,
// window or font that cannot be opened ending the program with one clear line and status 1.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Headers.h"
#include "sound/fsound.h"
#include "support/Sandbox.h"

#ifndef ORVANTIS_DATA_DIR
#define ORVANTIS_DATA_DIR "data"
#endif

using namespace testsupport;

namespace {

std::string ici() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? buf : "";
}

// Every entry of a folder and its sub-folders, as relative paths.
void lister(const std::string& dossier, const std::string& prefixe, std::vector<std::string>& out) {
  DIR* d = opendir(dossier.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    out.push_back(prefixe + n);
    if (e->d_type == DT_DIR) lister(dossier + "/" + n, prefixe + n + "/", out);
  }
  closedir(d);
}
std::vector<std::string> contenu(const std::string& dossier) {
  std::vector<std::string> v;
  lister(dossier, "", v);
  return v;
}

// The two files that mark a data tree.
void arbre(const std::string& dossier, bool police, bool titre) {
  if (police) writeBytes(dossier + "police.ttf", "font");
  if (titre) writeBytes(dossier + "Start.png", "png");
}

}  // namespace

TEST(DossierDonnees, FoundHereOrBesideTheExecutableElseNothingHappens) {
  struct Cas {
    const char* nom;
    bool ici_police, ici_titre;    // in the working directory
    bool data_police, data_titre;  // in bin/data, beside the executable bin/orvantis
    bool trouve;
    const char* dossier_final;  // relative to the sandbox
  };
  const Cas cas[] = {
      {"tree here", true, true, true, true, true, "run"},
      {"tree beside the program", false, false, true, true, true, "bin/data"},
      {"half a tree here, whole beside", true, false, true, true, true, "bin/data"},
      {"font only beside", false, false, true, false, false, "run"},
      {"title only here and beside", false, true, false, true, false, "run"},
      {"nothing anywhere", false, false, false, false, false, "run"},
  };
  for (const Cas& c : cas) {
    Sandbox box;
    makeParents("run/x");
    makeParents("bin/data/x");
    arbre("run/", c.ici_police, c.ici_titre);
    arbre("bin/data/", c.data_police, c.data_titre);
    ASSERT_EQ(chdir("run"), 0);
    const std::vector<std::string> avant = contenu(box.path());
    std::string message = "old";
    const std::string exe = box.path() + "/bin/orvantis";
    EXPECT_EQ(demarrage::aller_aux_donnees(exe.c_str(), message), c.trouve) << c.nom;
    EXPECT_EQ(ici(), box.path() + "/" + c.dossier_final) << c.nom;
    EXPECT_EQ(contenu(box.path()), avant) << c.nom;
    if (c.trouve) {
      EXPECT_EQ(message, "") << c.nom;
    } else {
      // One line: where it looked, and the command that makes the data and starts the game.
      EXPECT_NE(message.find(box.path() + "/run"), std::string::npos) << message;
      EXPECT_NE(message.find(box.path() + "/bin/data"), std::string::npos) << message;
      EXPECT_NE(message.find("bash scripts/play.sh"), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

TEST(DossierDonnees, WithoutAnyTreeTheGameSaysSoAndStopsWithoutWriting) {
  Sandbox box;
  makeParents("bin/x");
  const std::string exe = box.path() + "/bin/orvantis";
  const std::vector<std::string> avant = contenu(box.path());
  testing::internal::CaptureStderr();
  const int statut = demarrage::demarrer(exe.c_str());
  const std::string erreur = testing::internal::GetCapturedStderr();
  EXPECT_EQ(statut, 1);
  EXPECT_EQ(contenu(box.path()), avant);  // no save slot, no key file
  EXPECT_NE(erreur.find("police.ttf"), std::string::npos) << erreur;
  EXPECT_NE(erreur.find("bash scripts/play.sh"), std::string::npos) << erreur;
  ASSERT_FALSE(erreur.empty());
  EXPECT_EQ(erreur.find('\n'), erreur.size() - 1) << "one line";
  EXPECT_EQ(ici(), box.path());
}

// The program's own start, in a child process (it opens the window and the libraries afresh).
TEST(DemarrageEchoue, VideoOrFontThatCannotOpenEndsWithStatusOneAndItsReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No video driver of that name: SDL's own reason follows what failed.
  EXPECT_EXIT(
      {
        SDL_Quit();
        setenv("SDL_VIDEODRIVER", "aucun_pilote", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::exit(demarrage::lancer());
      },
      testing::ExitedWithCode(1), "^Orvantis: cannot start the video: No available video device\n$");
  // No display at all and no driver asked for: the video layer would fall back on drawing letters
  // in the terminal (or find nothing); either way there is no window to play in.
  EXPECT_EXIT(
      {
        SDL_Quit();
        unsetenv("SDL_VIDEODRIVER");
        setenv("DISPLAY", ":4093", 1);
        if (!std::freopen("/dev/null", "w", stdout)) std::exit(2);  // what the letters would draw
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::exit(demarrage::lancer());
      },
      testing::ExitedWithCode(1),
      "^Orvantis: cannot (open the 960x544 window: no graphical display|start the video: ).+\n$");
  // No display named at all: the display is looked for before the video starts, so nothing but
  // the one line reaches the terminal (the terminal drivers would draw their control codes).
  for (const char* display : {static_cast<const char*>(nullptr), ":4093"}) {
    EXPECT_EXIT(
        {
          SDL_Quit();
          unsetenv("SDL_VIDEODRIVER");
          unsetenv("WAYLAND_DISPLAY");
          if (display)
            setenv("DISPLAY", display, 1);
          else
            unsetenv("DISPLAY");
          std::fflush(stdout);  // what the test runner printed is not the game's
          std::FILE* sortie = std::tmpfile();
          if (!sortie || dup2(fileno(sortie), 1) < 0) std::exit(2);
          setenv("SDL_AUDIODRIVER", "dummy", 1);
          const int statut = demarrage::lancer();
          std::fflush(stdout);
          const off_t ecrit = lseek(1, 0, SEEK_END);
          if (ecrit != 0) {
            char octets[64] = {};
            lseek(1, 0, SEEK_SET);
            const ssize_t n = read(1, octets, sizeof octets - 1);
            std::fprintf(stderr, "stdout got %ld bytes: %s\n", static_cast<long>(ecrit), n > 0 ? octets : "");
            std::exit(4);
          }
          std::exit(statut);
        },
        testing::ExitedWithCode(1),
        "^Orvantis: cannot open the 960x544 window: no graphical display \\(DISPLAY is not set or its X "
        "server cannot be reached\\)\n$")
        << (display ? display : "no DISPLAY");
  }
  // A data tree whose font is missing.
  Sandbox box;
  EXPECT_EXIT(
      {
        SDL_Quit();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::exit(demarrage::lancer());
      },
      testing::ExitedWithCode(1), "^Orvantis: cannot open the font police.ttf: .+\n$");
}

// Without a sound device the start goes on: the window and the font open, the game is silent.
TEST(DemarrageEchoue, WithoutASoundDeviceTheGameStartsSilent) {
  const std::string donnees = ORVANTIS_DATA_DIR;
  if (!fileExists(donnees + "/police.ttf")) GTEST_SKIP() << "the demo data tree was not generated";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SDL_Quit();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "aucun_pilote", 1);
        if (chdir(donnees.c_str()) != 0) std::exit(2);
        const bool demarre = initialisation();
        std::exit(demarre && general::ecran && general::Police && !sound::audioOpen() ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}
