// Start-up when something is missing: the data tree looked for beside the executable, and a video,
// window or font that cannot be opened ending the program with one clear line and status 1.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Avis.h"
#include "Fonctions.h"
#include "Headers.h"
#include "platform/SdlLibrary.h"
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

// The two files that mark a data tree: the font and the base picture of every world object (the
// title picture is not one of them: without it the menus are only drawn on grey).
void arbre(const std::string& dossier, bool police, bool objets, bool titre = true) {
  if (police) writeBytes(dossier + "police.ttf", "font");
  if (objets) writeBytes(dossier + "default.png", "png");
  if (titre) writeBytes(dossier + "Start.png", "png");
}

}  // namespace

TEST(DossierDonnees, FoundHereOrBesideTheExecutableElseNothingHappens) {
  struct Cas {
    const char* nom;
    bool ici_police, ici_objets;    // in the working directory
    bool data_police, data_objets;  // in bin/data, beside the executable bin/orvantis
    bool trouve;
    const char* dossier_final;  // relative to the sandbox
    bool titre = true;          // "Start.png" in both
  };
  const Cas cas[] = {
      {"tree here", true, true, true, true, true, "run"},
      {"tree beside the program", false, false, true, true, true, "bin/data"},
      {"half a tree here, whole beside", true, false, true, true, true, "bin/data"},
      {"font only beside", false, false, true, false, false, "run"},
      {"object picture only here and beside", false, true, false, true, false, "run"},
      {"nothing anywhere", false, false, false, false, false, "run"},
      {"title only, here and beside", false, false, false, false, false, "run", true},
      {"tree here without its title picture", true, true, true, true, true, "run", false},
      {"tree beside without its title picture", false, false, true, true, true, "bin/data", false},
  };
  for (const Cas& c : cas) {
    Sandbox box;
    makeParents("run/x");
    makeParents("bin/data/x");
    arbre("run/", c.ici_police, c.ici_objets, c.titre);
    arbre("bin/data/", c.data_police, c.data_objets, c.titre);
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
  // No video driver of that name: the same line on SDL 1.2.15 and on the compatibility library
  // (whose own reasons differ, and come only when the window is asked for).
  EXPECT_EXIT(
      {
        SDL_Quit();
        setenv("SDL_VIDEODRIVER", "aucun_pilote", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::exit(demarrage::lancer());
      },
      testing::ExitedWithCode(1),
      "^Orvantis: cannot start the video: the video driver \"aucun_pilote\" named by SDL_VIDEODRIVER is not "
      "available here\n$")
      << platform::sdlLibraryName();
  // No display at all and no driver asked for: SDL 1.2.15 would fall back on drawing letters in
  // the terminal (or find nothing), the compatibility library on drawing into memory (after its
  // display servers have printed their own complaints); either way there is no window to play in,
  // and the game says so in one line.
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
      "^Orvantis: cannot open the 960x544 window: no graphical display \\(DISPLAY is not set or its X "
      "server cannot be reached\\)\n$")
      << platform::sdlLibraryName();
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

// The game started in a data tree that lacks its title picture: it finds the tree, plays its logos,
// and its title and save-slot screens answer as usual on a plain background; a screenshot taken on
// the slot screen shows the run got that far, and the window closed by the script ends it with
// status 0.
TEST(DossierDonnees, AGameWithoutItsTitlePictureStartsAndRuns) {
  const std::string donnees = ORVANTIS_DATA_DIR;
  const std::string jeu = donnees + "/../orvantis";
  if (!fileExists(donnees + "/police.ttf")) GTEST_SKIP() << "the demo data tree was not generated";
  ASSERT_EQ(access(jeu.c_str(), X_OK), 0) << jeu;
  Sandbox box;
  // The whole tree by links, but for "Start.png" (and the folder the game writes shots into), and
  // the program copied away from the build's own tree, which it would otherwise fall back on.
  makeParents("jeu/Captures/x");
  makeParents("bin/x");
  DIR* d = opendir(donnees.c_str());
  ASSERT_NE(d, nullptr);
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n == "." || n == ".." || n == "Start.png" || n == "Captures") continue;
    ASSERT_EQ(symlink((donnees + "/" + n).c_str(), ("jeu/" + n).c_str()), 0) << n;
  }
  closedir(d);
  ASSERT_EQ(std::system(("cp " + jeu + " bin/orvantis").c_str()), 0);
  ASSERT_TRUE(writeBytes("script.txt", "wait 600\ntap return\nwait 20\ntap f12\nwait 5\nquit\n"));
  const std::string commande =
      "cd jeu && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
      "ASAN_OPTIONS=detect_leaks=0 timeout 120 "
      "../bin/orvantis --input-script ../script.txt > ../sortie.txt 2>&1";
  const int statut = std::system(commande.c_str());
  ASSERT_TRUE(WIFEXITED(statut)) << statut;
  EXPECT_EQ(WEXITSTATUS(statut), 0) << readBytes("sortie.txt");
  EXPECT_EQ(contenu("jeu/Captures").size(), 1u) << "no screenshot from the slot screen";
}

// A file-size limit of 0 (ulimit -f 0): every save fails, and the game goes on, showing why,
// instead of being ended by the limit's signal. The program's own run: a new game writes the
// first slot, which cannot be written, then the window is closed by the script.
TEST(DemarrageEchoue, UnderAFileSizeLimitASaveFailsAndTheGameGoesOn) {
  const std::string donnees = ORVANTIS_DATA_DIR;
  const std::string jeu = donnees + "/../orvantis";
  if (!fileExists(donnees + "/police.ttf")) GTEST_SKIP() << "the demo data tree was not generated";
  ASSERT_EQ(access(jeu.c_str(), X_OK), 0) << jeu;
  Sandbox box;
  makeParents("jeu/Captures/x");
  DIR* d = opendir(donnees.c_str());
  ASSERT_NE(d, nullptr);
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n == "." || n == ".." || n == "Captures" || n.rfind("Systeme", 0) == 0 || n == "Touches.sp") continue;
    ASSERT_EQ(symlink((donnees + "/" + n).c_str(), ("jeu/" + n).c_str()), 0) << n;
  }
  closedir(d);
  // The title screen, the slot screen's "New Game" (which saves the new slot), the main menu.
  ASSERT_TRUE(writeBytes("script.txt", "wait 600\ntap return\nwait 20\ntap return\nwait 20\nquit\n"));
  // Whatever the game prints goes to a device: a file would be refused by the limit too.
  const std::string commande =
      "cd jeu && (ulimit -f 0 && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
      "ASAN_OPTIONS=detect_leaks=0 timeout -s KILL 120 " +
      jeu + " --input-script ../script.txt) > /dev/null 2>&1";
  const int statut = std::system(commande.c_str());
  ASSERT_TRUE(WIFEXITED(statut)) << statut;
  EXPECT_EQ(WEXITSTATUS(statut), 0) << "128 + " << WEXITSTATUS(statut) - 128 << " would be a signal";
  EXPECT_FALSE(fileExists("jeu/Systeme0.sav"));
  std::vector<std::string> restes = contenu("jeu");
  for (const std::string& f : restes) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
}

// The same in this process (a child of it): after the start-up's preparation, a save under a
// file-size limit of 0 returns false with EFBIG and the player reads why over the screen.
TEST(DemarrageEchoue, UnderAFileSizeLimitTheSaveSaysWhyItFailed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Sandbox box;
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        demarrage::preparer_processus();
        rlimit zero;
        if (getrlimit(RLIMIT_FSIZE, &zero) != 0) std::exit(2);
        zero.rlim_cur = 0;
        if (setrlimit(RLIMIT_FSIZE, &zero) != 0) std::exit(2);
        general::fichier_utilise = 0;
        errno = 0;
        const bool ecrit = SauvegardeSysteme();
        const int erreur = errno;
        // (Nothing printed: under the limit the test's own capture of it could not be written.)
        const bool avis = AvisEnCours() == "Could not save: Systeme0.sav: File too large";
        std::exit(!ecrit && erreur == EFBIG && avis && !fileExists("Systeme0.sav") ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}
