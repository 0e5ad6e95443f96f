// SPDX-FileCopyrightText: 2026 The Orvantis developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// `--input-script FILE`: the command-line option that has a whole run of the game played by a
// script of keys (the install and start-up tests walk the program with it). How the line takes it,
// and a script the game cannot follow, refused before anything starts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "support/Sandbox.h"

using namespace testsupport;

TEST(InputScriptOption, TheCommandLineTakesTheScriptsName) {
  struct Cas {
    std::vector<const char*> args;
    const char* script;  // what the line keeps
    const char* erreur;  // why the line is refused ("" when it is not)
  };
  const char* const manque = "--input-script needs a script file";
  const Cas cas[] = {
      {{}, "", ""},
      {{"--input-script", "walk.txt"}, "walk.txt", ""},
      {{"--windowed", "--input-script", "/tmp/a b.txt", "--scale", "2"}, "/tmp/a b.txt", ""},
      {{"--input-script", "one.txt", "--input-script", "two.txt"}, "two.txt", ""},
      // The name is the next word whatever it looks like: a file may start with dashes.
      {{"--input-script", "--help"}, "--help", ""},
      {{"--input-script"}, "", manque},
      {{"--input-script", ""}, "", manque},
      {{"--fullscreen", "--input-script"}, "", manque},
      {{"--input-script=walk.txt"}, "", "unknown option \"--input-script=walk.txt\""},
  };
  for (const Cas& c : cas) {
    std::vector<const char*> v = {"orvantis"};
    v.insert(v.end(), c.args.begin(), c.args.end());
    std::string nom;
    for (const char* a : c.args) nom += std::string("[") + a + "] ";
    SCOPED_TRACE(nom);
    const platform::CommandLine l = platform::readCommandLine(static_cast<int>(v.size()), v.data());
    EXPECT_EQ(l.error, c.erreur);
    if (!*c.erreur) {
      EXPECT_EQ(l.inputScript, c.script);
    }
    EXPECT_FALSE(l.help);
  }
  // Listed by --help, for the game and for the installed launcher, which hands it on.
  for (bool lanceur : {false, true})
    EXPECT_NE(platform::usageText("orvantis", "/d", "/p", lanceur).find("  --input-script FILE\n"),
              std::string::npos);
}

#ifdef ORVANTIS_BINARY_DIR
// A script that cannot be read (missing, a folder) or has a line the game does not understand: one
// line on stderr naming the file or the line, status 1, and nothing started (no window, no data
// folder looked for, nothing written). A missing name is a command line that cannot be read.
TEST(InputScriptOption, AScriptTheGameCannotFollowIsRefusedWithOneLineAndStatusOne) {
  Sandbox bac;
  ASSERT_TRUE(writeBytes("bad.txt", "wait 5\njump 3\n"));
  ASSERT_EQ(mkdir("folder.txt", 0755), 0);
  struct Cas {
    std::string arguments, sortie;
    int statut;
  } cas[] = {
      {"--input-script absent.txt", "orvantis: input script: cannot read absent.txt\n", 1},
      {"--input-script folder.txt", "orvantis: input script: cannot read folder.txt\n", 1},
      {"--input-script bad.txt", "orvantis: input script: line 2: jump 3\n", 1},
      {"--input-script", "orvantis: --input-script needs a script file\n", platform::STATUS_USAGE},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.arguments);
    // No display and no data folder here: a game that went on past the script would say so.
    const std::string commande =
        "env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
        std::string(ORVANTIS_BINARY_DIR) + "/orvantis' " + k.arguments + " 2>&1 >/dev/null";
    std::string sortie;
    EXPECT_EQ(testsupport::runCommand(commande, &sortie), k.statut);
    if (k.statut == platform::STATUS_USAGE) {
      EXPECT_EQ(sortie.substr(0, k.sortie.size()), k.sortie);
      EXPECT_NE(sortie.find("Usage: orvantis"), std::string::npos);
    } else {
      EXPECT_EQ(sortie, k.sortie);
    }
  }
  // Only what the test itself made.
  EXPECT_FALSE(fileExists("Reglages.txt"));
  EXPECT_FALSE(fileExists("Touches.sp"));
}
#endif
