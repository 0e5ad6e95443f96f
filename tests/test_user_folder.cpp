// The player's folder of an installed game: where it is, how it mirrors the installed data tree
// through links, and the writer that replaces a link instead of writing through it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "Capture.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/InputScript.h"
#include "platform/Events.h"
#include "platform/UserTree.h"
#include "support/Sandbox.h"

using namespace testsupport;
namespace fs = std::filesystem;

TEST(UserFolder, FollowsXdgDataHomeThenHome) {
  const struct {
    const char* xdg;
    const char* home;
    const char* folder;
  } cas[] = {
      {"/data/me", "/home/me", "/data/me/orvantis"},
      {nullptr, "/home/me", "/home/me/.local/share/orvantis"},
      {"", "/home/me", "/home/me/.local/share/orvantis"},
      {"relative/dir", "/home/me", "/home/me/.local/share/orvantis"},  // not absolute: ignored
      {nullptr, nullptr, ""},
      {nullptr, "not/absolute", ""},
      {"/x", nullptr, "/x/orvantis"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(platform::userDataFolder(c.xdg, c.home), c.folder)
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

namespace {
// An installed tree and an empty home for the player, in a sandbox.
class Miroir : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_ = box_.file("inst");
    user_ = box_.file("home/.local/share/orvantis");
    writeBytes("inst/police.ttf", "font");
    writeBytes("inst/Cartes/m1-1.map", "installed map");
    writeBytes("inst/Cartes/m1-2.map", "second map");
    writeBytes("inst/Armes/Fusils/rkar.png", "gun");
    writeBytes("inst/Persos/allie", "ally");
  }
  platform::MirrorReport miroir() {
    platform::MirrorReport r;
    std::string erreur;
    EXPECT_TRUE(platform::mirrorTree(inst_, user_, r, erreur)) << erreur;
    EXPECT_TRUE(r.conflicts.empty()) << r.conflicts.front();
    return r;
  }
  std::string u(const std::string& rel) const { return user_ + "/" + rel; }
  std::string i(const std::string& rel) const { return fs::canonical(inst_).string() + "/" + rel; }
  static bool lien_vers(const std::string& lien, const std::string& cible) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(lien, ec)) && fs::read_symlink(lien, ec) == cible;
  }
  Sandbox box_;
  std::string inst_, user_;
};
}  // namespace

TEST_F(Miroir, FoldersAreRealAndEveryFileIsALink) {
  const platform::MirrorReport r = miroir();
  EXPECT_EQ(r.linksMade, 5);
  for (const char* f :
       {"police.ttf", "Cartes/m1-1.map", "Cartes/m1-2.map", "Armes/Fusils/rkar.png", "Persos/allie"})
    EXPECT_TRUE(lien_vers(u(f), i(f))) << f;
  for (const char* d : {"Cartes", "Armes", "Armes/Fusils", "Persos"}) {
    const fs::file_status s = fs::symlink_status(u(d));
    EXPECT_TRUE(fs::is_directory(s) && !fs::is_symlink(s)) << d;
  }
  EXPECT_EQ(readBytes(u("Cartes/m1-1.map")), "installed map");
  // A second start changes nothing.
  const platform::MirrorReport deux = miroir();
  EXPECT_EQ(deux.linksMade, 0);
  EXPECT_EQ(deux.linksRemoved, 0);
}

TEST_F(Miroir, RefreshKeepsThePlayersFilesAndFollowsTheInstall) {
  miroir();
  // The player's own files: a map saved over an installed one, a new character, a capture.
  fs::remove(u("Cartes/m1-1.map"));
  writeBytes(u("Cartes/m1-1.map"), "my map");
  writeBytes(u("Persos/mine"), "my soldier");
  writeBytes(u("Captures/shot.png"), "png");
  // An update of the install: a file gone, a file and a folder added, and a link that points at an
  // older install.
  fs::remove(inst_ + "/Cartes/m1-2.map");
  writeBytes("inst/Cartes/m2-1.map", "new map");
  writeBytes("inst/Sol/herbe.png", "grass");
  fs::remove(u("police.ttf"));
  fs::create_symlink("/nowhere/old/police.ttf", u("police.ttf"));

  const platform::MirrorReport r = miroir();
  EXPECT_EQ(readBytes(u("Cartes/m1-1.map")), "my map");
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(u("Cartes/m1-1.map"))));
  EXPECT_EQ(readBytes(u("Persos/mine")), "my soldier");
  EXPECT_EQ(readBytes(u("Captures/shot.png")), "png");
  EXPECT_FALSE(fs::exists(fs::symlink_status(u("Cartes/m1-2.map")))) << "dangling link left";
  EXPECT_TRUE(lien_vers(u("Cartes/m2-1.map"), i("Cartes/m2-1.map")));
  EXPECT_TRUE(lien_vers(u("Sol/herbe.png"), i("Sol/herbe.png")));
  EXPECT_TRUE(lien_vers(u("police.ttf"), i("police.ttf")));
  EXPECT_EQ(r.linksMade, 3);
  EXPECT_EQ(r.linksRemoved, 1);
  EXPECT_EQ(r.filesKept, 1);
  EXPECT_EQ(readBytes("inst/Cartes/m1-1.map"), "installed map");
}

TEST_F(Miroir, ALinkedFolderBecomesARealOneAndConflictsAreLeftAlone) {
  // A folder linked whole (by hand) would let the game write into the install: it is made real.
  fs::create_directories(user_);
  fs::create_directory_symlink(fs::canonical(inst_) / "Cartes", u("Cartes"));
  writeBytes(u("Persos"), "a file where the install has a folder");
  platform::MirrorReport r;
  std::string erreur;
  ASSERT_TRUE(platform::mirrorTree(inst_, user_, r, erreur)) << erreur;
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(u("Cartes"))));
  EXPECT_TRUE(lien_vers(u("Cartes/m1-1.map"), i("Cartes/m1-1.map")));
  ASSERT_EQ(r.conflicts.size(), 1u);
  EXPECT_NE(r.conflicts[0].find("Persos"), std::string::npos);
  EXPECT_EQ(readBytes(u("Persos")), "a file where the install has a folder");
}

// Before the game is removed, --forget-install takes the mirror away: the links into the install,
// the links an older install left dangling and the folders that empties; every file of the
// player's, a link of their own to elsewhere and the folders holding them stay.
TEST_F(Miroir, ForgettingTheInstallLeavesOnlyThePlayersOwnFiles) {
  miroir();
  fs::remove(u("Cartes/m1-1.map"));
  writeBytes(u("Cartes/m1-1.map"), "my map");
  writeBytes(u("Captures/shot.png"), "png");
  writeBytes(u("Touches.sp"), "keys");
  writeBytes("elsewhere/notes", "mine");
  fs::create_symlink(fs::canonical(box_.file("elsewhere/notes")), u("notes"));
  fs::create_symlink("/nowhere/old/Sol/herbe.png", u("Armes/herbe.png"));

  platform::ForgetReport r;
  std::string erreur;
  ASSERT_TRUE(platform::forgetInstall(inst_, user_, r, erreur)) << erreur;
  std::set<std::string> reste;
  for (fs::recursive_directory_iterator it(user_), end; it != end; ++it)
    reste.insert(it->path().lexically_relative(user_).string());
  EXPECT_EQ(reste, (std::set<std::string>{"Cartes", "Cartes/m1-1.map", "Captures", "Captures/shot.png",
                                          "Touches.sp", "notes"}));
  EXPECT_EQ(r.linksRemoved, 5);    // police.ttf, m1-2.map, rkar.png, allie, the dangling herbe.png
  EXPECT_EQ(r.foldersRemoved, 3);  // Armes/Fusils, Armes, Persos
  EXPECT_EQ(std::set<std::string>(r.kept.begin(), r.kept.end()),
            (std::set<std::string>{"Cartes/m1-1.map", "Captures/shot.png", "Touches.sp", "notes"}));
  EXPECT_EQ(readBytes("inst/Cartes/m1-2.map"), "second map") << "the install was touched";

  // A folder with nothing of the player's goes whole; none at all is nothing to forget; a file is
  // not a player's folder.
  fs::remove_all(user_);
  miroir();
  platform::ForgetReport tout;
  ASSERT_TRUE(platform::forgetInstall(inst_, user_, tout, erreur)) << erreur;
  EXPECT_FALSE(fs::exists(fs::symlink_status(user_)));
  EXPECT_TRUE(tout.kept.empty());
  platform::ForgetReport rien;
  EXPECT_TRUE(platform::forgetInstall(inst_, user_, rien, erreur));
  EXPECT_EQ(rien.linksRemoved + rien.foldersRemoved, 0);
  writeBytes(user_, "a file");
  EXPECT_FALSE(platform::forgetInstall(inst_, user_, rien, erreur));
  EXPECT_NE(erreur.find("not a folder"), std::string::npos) << erreur;
}

TEST_F(Miroir, RefusesWhatCannotBeMirrored) {
  const struct {
    std::string installed, user;
  } cas[] = {
      {box_.file("missing"), user_},          // no install there
      {box_.file("inst/police.ttf"), user_},  // not a folder
      {inst_, inst_ + "/inside"},             // the player's folder inside the install
      {inst_, box_.path()},                   // the install inside the player's folder
  };
  for (const auto& c : cas) {
    platform::MirrorReport r;
    std::string erreur;
    EXPECT_FALSE(platform::mirrorTree(c.installed, c.user, r, erreur)) << c.installed << " -> " << c.user;
    EXPECT_FALSE(erreur.empty());
    EXPECT_EQ(r.linksMade, 0);
  }
  EXPECT_FALSE(fs::exists(inst_ + "/inside/police.ttf"));
}

// The writer on a mirrored file: the link is replaced by the player's file, the installed file
// keeps its content, and a leftover link with the temporary file's name is not followed either.
TEST_F(Miroir, TheWriterReplacesTheLinkAndNeverWritesThroughIt) {
  miroir();
  const std::string lien = u("Cartes/m1-1.map");
  writeBytes("victim", "untouched");
  fs::create_symlink(box_.file("victim"), lien + ".tmp" + std::to_string(static_cast<long>(getpid())));
  ASSERT_TRUE(platform::writeFileAtomically(lien, std::string("edited map")));
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(lien)));
  EXPECT_EQ(readBytes(lien), "edited map");
  EXPECT_EQ(readBytes("inst/Cartes/m1-1.map"), "installed map");
  EXPECT_EQ(readBytes("victim"), "untouched");
  const mode_t masque = umask(0);
  umask(masque);
  struct stat st {};
  ASSERT_EQ(stat(lien.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u & ~masque) << "a plain file of the player's";

  // Creating a new file never replaces one, link or not.
  bool existe = false;
  EXPECT_FALSE(platform::createFileAtomically(u("Persos/allie"), "x", &existe));
  EXPECT_TRUE(existe);
  EXPECT_EQ(readBytes("inst/Persos/allie"), "ally");
  EXPECT_TRUE(platform::createFileAtomically(u("Persos/new"), "soldier", &existe));
  EXPECT_FALSE(existe);
  EXPECT_EQ(readBytes(u("Persos/new")), "soldier");
  EXPECT_FALSE(platform::createFileAtomically(u("no/such/folder/f"), "x", &existe));
  EXPECT_FALSE(existe);
}

// Scripts of input for a whole run: what each line sends, and the lines refused.
TEST(InputScript, StepsBecomeEventsInOrderOnceTheScreenTookThePreviousOne) {
  Sandbox box;
  writeBytes("walk.txt",
             "# comment\n\nwait 3\ntap a\ntype Hi\nhold f12 2\nerase 1\ndown return\nup escape\nquit\n");
  std::string erreur;
  ASSERT_TRUE(platform::startInputScript("walk.txt", erreur)) << erreur;
  struct Vu {
    long frame;
    Uint8 type;
    int sym;
    Uint16 unicode;
  };
  std::vector<Vu> vus;
  platform::setKeyHandler(SDLK_F12, nullptr);  // the screens see F12 here
  for (long f = 0; f < 80 && !platform::inputScriptFinished(); ++f) {
    SDL_Event e;
    while (platform::pollEvent(&e))
      vus.push_back(
          {platform::frameCount(), e.type, e.type == SDL_QUIT ? 0 : e.key.keysym.sym, e.key.keysym.unicode});
    platform::flip(nullptr);
  }
  const std::vector<std::pair<Uint8, int>> attendus = {{SDL_KEYDOWN, 'a'},
                                                       {SDL_KEYUP, 'a'},
                                                       {SDL_KEYDOWN, 'H'},
                                                       {SDL_KEYUP, 'H'},
                                                       {SDL_KEYDOWN, 'i'},
                                                       {SDL_KEYUP, 'i'},
                                                       {SDL_KEYDOWN, SDLK_F12},
                                                       {SDL_KEYUP, SDLK_F12},
                                                       {SDL_KEYDOWN, SDLK_BACKSPACE},
                                                       {SDL_KEYUP, SDLK_BACKSPACE},
                                                       {SDL_KEYDOWN, SDLK_RETURN},
                                                       {SDL_KEYUP, SDLK_ESCAPE},
                                                       {SDL_QUIT, 0}};
  ASSERT_EQ(vus.size(), attendus.size());
  for (std::size_t k = 0; k < vus.size(); ++k) {
    EXPECT_EQ(vus[k].type, attendus[k].first) << k;
    EXPECT_EQ(vus[k].sym, attendus[k].second) << k;
  }
  EXPECT_EQ(vus[2].unicode, 'H');
  EXPECT_EQ(vus[10].unicode, 13);
  // One step a frame at most; "wait 3" holds the first one back, "hold f12 2" the release.
  EXPECT_GE(vus[0].frame, 4);
  EXPECT_GE(vus[7].frame - vus[6].frame, 3);
  for (std::size_t k = 1; k < vus.size(); ++k) EXPECT_GT(vus[k].frame, vus[k - 1].frame) << k;
  EXPECT_TRUE(platform::usingManualClock());
  EXPECT_EQ(platform::ticks(), 10 * platform::frameCount()) << "each flip moves the driven clock 10 ms";

  platform::setKeyHandler(SDLK_F12, &CaptureEcran);
  platform::setFrameHook(nullptr);
  platform::resetScript();
  platform::ignoreRealEvents(false);
  platform::useRealClock();
}

TEST(InputScript, RefusesUnknownLinesAndMissingFiles) {
  Sandbox box;
  const char* mauvais[] = {"jump 3\n", "tap\n",     "tap shift\n", "wait -1\n",
                           "hold a\n", "tap f13\n", "erase x\n"};
  for (const char* s : mauvais) {
    writeBytes("bad.txt", std::string("tap a\n") + s);
    std::string erreur;
    EXPECT_FALSE(platform::startInputScript("bad.txt", erreur)) << s;
    EXPECT_EQ(erreur.rfind("line 2: ", 0), 0u) << erreur;
  }
  std::string erreur;
  EXPECT_FALSE(platform::startInputScript("missing.txt", erreur));
  EXPECT_FALSE(platform::usingManualClock()) << "a refused script plugs nothing in";
}
