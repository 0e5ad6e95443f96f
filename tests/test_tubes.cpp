// Names that designate a pipe (or a device) instead of a file: a save slot, a picture, a sound, a
// cinematic or a ground a map names. Opening a pipe for reading waits for a writer, so each of
// these must answer "no such file" at once. Each case runs in a child process with an alarm, so a
// regression fails the test instead of hanging the suite.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "Fonds.h"
#include "Menus.h"
#include "Missions.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"
#include "platform/PlainFile.h"
#include "support/Sandbox.h"

using testsupport::Sandbox;

namespace {

// Runs `cas` in a child process; true when it ended by itself within 5 seconds with status 0.
bool finit_vite(const std::function<bool()>& cas) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(5);
    _exit(cas() ? 0 : 1);
  }
  int statut = 0;
  if (pid < 0 || waitpid(pid, &statut, 0) != pid) return false;
  return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

}  // namespace

TEST(Tubes, NamesThatArePipesReadAsMissingWithoutWaiting) {
  Sandbox box;
  testsupport::headlessScreen();
  ASSERT_TRUE(testsupport::writeBytes("Systeme0.sav", std::string(22, '\0')));
  for (const char* tube :
       {"Systeme1.sav", "tube.png", "tube.wav", "Cinematiques/tube1.jpg", "Sol/tube/ssol.png"}) {
    const std::string chemin(tube);
    for (auto slash = chemin.find('/'); slash != std::string::npos; slash = chemin.find('/', slash + 1))
      ::mkdir(chemin.substr(0, slash).c_str(), 0755);
    ASSERT_EQ(::mkfifo(tube, 0600), 0) << tube;
  }
  struct Cas {
    const char* quoi;
    std::function<bool()> cas;
  } cas[] = {
      {"the slot count stops before a pipe", [] { return Relever_Nb_Partie() == 1; }},
      {"a picture", [] { return AllouerImage("tube.png", 0) == nullptr; }},
      {"a sound", [] { return AllouerSon("tube.wav") == nullptr; }},
      {"a cinematic picture (nothing to play)", [] { return JouerCinoche("tube"); }},
      {"an under-ground",
       [] {
         SSol s("Sol/tube/");
         return true;
       }},
      {"the plain-file check itself",
       [] { return !platform::isPlainFile("tube.png") && platform::isPlainFile("Systeme0.sav"); }},
  };
  for (const Cas& c : cas) EXPECT_TRUE(finit_vite(c.cas)) << c.quoi;
}
