// The installed game: `cmake --install` into a temporary prefix, the desktop entry and metainfo
// checked by Debian's validators when they are there, the player's first session walked through
// the launcher with a temporary HOME, and the .deb with its computed dependencies.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/Sandbox.h"

namespace fs = std::filesystem;

namespace {

const std::string kBuild = ORVANTIS_BINARY_DIR;
const std::string kAppId = "org.orvantis.Orvantis";

std::string sh(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command; its exit status, its output (stdout and stderr) in `out`.
int run(const std::string& command, std::string* out = nullptr) {
  return testsupport::runCommand(command + " 2>&1", out);
}

bool have(const std::string& tool) { return run("command -v " + tool + " >/dev/null") == 0; }

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a file is: its kind, size, content and change time; a link is its target.
struct Etat {
  char kind;
  std::string content;
  long long ctime_ns;
  bool operator==(const Etat& o) const {
    return kind == o.kind && content == o.content && ctime_ns == o.ctime_ns;
  }
};
std::map<std::string, Etat> photo(const fs::path& root) {
  std::map<std::string, Etat> m;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st {};
    lstat(it->path().c_str(), &st);
    Etat e{'?', std::string(), st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
    if (S_ISLNK(st.st_mode))
      e = {'l', fs::read_symlink(it->path(), ec).string(), e.ctime_ns};
    else if (S_ISDIR(st.st_mode))
      e.kind = 'd';
    else if (S_ISREG(st.st_mode))
      e = {'f', slurp(it->path()), e.ctime_ns};
    m[it->path().lexically_relative(root).string()] = e;
  }
  return m;
}

// The Exec line of a desktop entry.
std::string execOf(const fs::path& desktop) {
  std::istringstream in(slurp(desktop));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("Exec=", 0) == 0) return line.substr(5);
  return std::string();
}

// A fresh install of this build into a temporary prefix, and a temporary home for the player.
class Installe : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = box_.file("prefix");
    home_ = box_.file("home");
    fs::create_directories(home_);
    std::string log;
    ASSERT_EQ(run(sh(ORVANTIS_CMAKE) + " --install " + sh(kBuild) + " --prefix " + sh(prefix_), &log), 0)
        << log;
  }
  // Starts the installed game as its desktop entry does, with a script of input, in `cwd`.
  int jouer(const std::string& script, const std::string& cwd, std::string& log,
            const std::string& xdg = "") {
    const std::string exec = execOf(prefix_ + "/share/applications/" + kAppId + ".desktop");
    EXPECT_EQ(exec, prefix_ + "/games/orvantis") << "the desktop entry starts the installed launcher";
    std::string env = "env -u XDG_DATA_HOME HOME=" + sh(home_) +
                      " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";
    if (!xdg.empty()) env += " XDG_DATA_HOME=" + sh(xdg);
    // The launcher hands the option on to the game (the script's name is absolute: the game
    // starts in the player's folder).
    return run("cd " + sh(cwd) + " && " + env + " timeout 300 " + exec + " --input-script " + sh(script),
               &log);
  }
  testsupport::Sandbox box_;
  std::string prefix_, home_;
};

}  // namespace

TEST_F(Installe, FollowsTheDebianLayoutForGames) {
  const fs::path p = prefix_;
  for (const char* f : {"games/orvantis", "lib/games/orvantis/orvantis"}) {
    struct stat st {};
    ASSERT_EQ(stat((p / f).c_str(), &st), 0) << f;
    EXPECT_TRUE(S_ISREG(st.st_mode) && (st.st_mode & 0111) == 0111) << f << " is not a program";
  }
  // The whole generated data tree, and nothing the game writes at run time.
  const auto donnees = photo(kBuild + "/data");
  const auto installees = photo(p / "share/games/orvantis");
  // What a game played from the build folder writes there stays out of the install.
  const auto du_joueur = [](const std::string& rel) {
    const std::string nom = fs::path(rel).filename().string();
    const bool sav = nom.size() > 4 && nom.compare(nom.size() - 4, 4, ".sav") == 0;
    return rel == ".stamp" || rel.rfind("Captures", 0) == 0 || nom == "Touches.sp" ||
           (sav && (nom.rfind("Systeme", 0) == 0 || nom.rfind("Partie", 0) == 0));
  };
  for (const auto& [rel, e] : donnees) {
    if (du_joueur(rel)) {
      EXPECT_FALSE(installees.count(rel)) << rel << " was written by a player";
      continue;
    }
    auto it = installees.find(rel);
    ASSERT_NE(it, installees.end()) << rel << " is not installed";
    if (rel == "police.ttf") {
      // The build's copy of the system's DejaVu Sans; the install links to the system's own.
      EXPECT_EQ(it->second.kind, 'l') << "the font is installed as a copy";
      EXPECT_EQ(it->second.content, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
      EXPECT_EQ(slurp(p / "share/games/orvantis" / rel), e.content) << "the link does not reach the font";
      continue;
    }
    EXPECT_EQ(it->second.content, e.content) << rel;
  }
  // The manual, the licence and the changes, compressed as Debian wants them (no name, no time).
  for (const char* f : {"share/man/man6/orvantis.6.gz", "share/doc/orvantis/changelog.gz",
                        "share/doc/orvantis-data/changelog.gz"}) {
    const std::string gz = slurp(p / f);
    ASSERT_GT(gz.size(), 10u) << f;
    EXPECT_EQ(gz.substr(0, 2), "\x1f\x8b") << f << " is not gzip";
    EXPECT_EQ(gz.substr(4, 4), std::string(4, '\0')) << f << " holds a time stamp";
    EXPECT_EQ(gz[3] & 0x08, 0) << f << " holds a file name";
  }
  for (const char* f : {"share/doc/orvantis/copyright", "share/doc/orvantis-data/copyright"})
    EXPECT_EQ(
        slurp(p / f).rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/", 0),
        0u)
        << f;
  for (const auto& [rel, e] : installees) EXPECT_TRUE(donnees.count(rel)) << rel << " comes from nowhere";
  for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string s = std::to_string(n);
    const std::string png = slurp(p / "share/icons/hicolor" / (s + "x" + s) / "apps/orvantis.png");
    ASSERT_GT(png.size(), 24u) << s;
    // PNG signature, then the IHDR width and height (big-endian).
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto be = [&](int at) {
      return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
             (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be(16), n);
    EXPECT_EQ(be(20), n);
  }
  const std::string meta = slurp(p / "share/metainfo" / (kAppId + ".metainfo.xml"));
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"),
            std::string::npos);
  // Every screenshot it describes is one of the README's pictures.
  EXPECT_EQ(meta.find('@'), std::string::npos) << "a placeholder was left unfilled";
  std::size_t at = 0, n = 0;
  while ((at = meta.find("<image", at)) != std::string::npos) {
    const std::size_t debut = meta.find('>', at) + 1, fin = meta.find("</image>", at);
    const std::string url = meta.substr(debut, fin - debut);
    const std::string nom = url.substr(url.rfind('/') + 1);
    EXPECT_TRUE(fs::exists(fs::path(ORVANTIS_SOURCE_DIR) / "docs/images" / nom)) << url;
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    // Published at the game's own size (orvantis_screenshots --full-size).
    EXPECT_NE(meta.substr(at, debut - at).find("width=\"960\" height=\"544\""), std::string::npos) << url;
    ++n;
    at = fin;
  }
  EXPECT_GE(n, 5u);
  for (const char* f : {"<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>",
                        "<url type=\"homepage\">https://", "<control>keyboard</control>",
                        "<control>pointing</control>", "<control>gamepad</control>"})
    EXPECT_NE(meta.find(f), std::string::npos) << f;
}

TEST_F(Installe, DebianValidatorsAcceptTheDesktopEntryAndTheMetainfo) {
  const struct {
    const char* tool;
    std::string command;
  } validateurs[] = {
      {"desktop-file-validate",
       "desktop-file-validate " + sh(prefix_ + "/share/applications/" + kAppId + ".desktop")},
      {"appstreamcli", "appstreamcli validate --pedantic --no-net " +
                           sh(prefix_ + "/share/metainfo/" + kAppId + ".metainfo.xml")},
  };
  int faits = 0;
  for (const auto& v : validateurs) {
    if (!have(v.tool)) continue;
    std::string out;
    EXPECT_EQ(run(v.command, &out), 0) << out;
    // desktop-file-validate says nothing when all is well, and warns with a zero status.
    if (std::string(v.tool) == "desktop-file-validate") {
      EXPECT_EQ(out, "");
    }
    ++faits;
  }
  if (faits == 0) GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
}

// The player's first session: the launcher mirrors the install into ~/.local/share/orvantis and
// the game, walked by a script, saves a map and a character over installed ones, a save slot, the
// keys and a screenshot. Everything written is the player's; the install does not change.
TEST_F(Installe, EverythingThePlayerWritesStaysInTheirFolder) {
  const auto avant = photo(prefix_);
  const std::string ici = box_.file("cwd");
  fs::create_directories(ici);
  std::string log;
  ASSERT_EQ(jouer(std::string(ORVANTIS_SOURCE_DIR) + "/tests/install/walk.txt", ici, log), 0) << log;

  const fs::path u = fs::path(home_) / ".local/share/orvantis";
  const fs::path inst = fs::canonical(prefix_ + "/share/games/orvantis");
  const auto joueur = photo(u);
  std::set<std::string> ecrits;
  for (const auto& [rel, e] : joueur) {
    if (e.kind == 'f') ecrits.insert(rel);
    if (e.kind == 'l') {
      EXPECT_EQ(fs::path(e.content), inst / rel) << rel << " links elsewhere";
    }
  }
  std::set<std::string> attendus = {"Cartes/m1-1.map", "Persos/allie_fusiliere", "Systeme0.sav",
                                    "Touches.sp"};
  std::string capture;
  for (const std::string& f : ecrits)
    if (f.rfind("Captures/orvantis-", 0) == 0 &&
        f.size() == std::string("Captures/orvantis-20261231-101010.png").size())
      capture = f;
  EXPECT_FALSE(capture.empty()) << "no screenshot under Captures/";
  attendus.insert(capture);
  EXPECT_EQ(ecrits, attendus);
  EXPECT_EQ(joueur.at("Systeme0.sav").content.size(), 22u);
  const std::string touches = joueur.at("Touches.sp").content;
  ASSERT_EQ(touches.size(), 56u);
  EXPECT_EQ(touches.substr(8, 4), std::string("w\0\0\0", 4)) << "jump was given the w key";
  EXPECT_NE(joueur.at("Persos/allie_fusiliere").content, slurp(inst / "Persos/allie_fusiliere"));
  EXPECT_EQ(joueur.at(capture).content.substr(1, 3), "PNG");

  // Nothing anywhere else: the install, the working folder, the rest of the home.
  EXPECT_TRUE(photo(prefix_) == avant) << "an installed file changed";
  EXPECT_TRUE(fs::is_empty(ici));
  std::set<std::string> maison;
  for (const auto& [rel, e] : photo(home_))
    if (rel.rfind(".local/share/orvantis/", 0) != 0) maison.insert(rel);
  EXPECT_EQ(maison, (std::set<std::string>{".local", ".local/share", ".local/share/orvantis"}));

  // The next start refreshes the mirror and keeps every file of the player's; XDG_DATA_HOME moves
  // the folder.
  const std::string fin = box_.file("quit.txt");
  std::ofstream(fin) << "quit\n";
  ASSERT_EQ(jouer(fin, ici, log), 0) << log;
  for (const std::string& f : ecrits) EXPECT_TRUE(photo(u).at(f) == joueur.at(f)) << f;
  ASSERT_EQ(jouer(fin, ici, log, box_.file("xdg")), 0) << log;
  EXPECT_TRUE(fs::is_symlink(box_.file("xdg/orvantis/Cartes/m1-1.map")));
  EXPECT_TRUE(photo(prefix_) == avant);
}

// Before the packages go: the installed launcher's --forget-install takes the mirror away, lists
// what is the player's, starts no game and leaves the install as it was.
TEST_F(Installe, ForgetInstallLeavesOnlyThePlayersOwnFiles) {
  const std::string ici = box_.file("cwd");
  fs::create_directories(ici);
  const std::string fin = box_.file("quit.txt");
  std::ofstream(fin) << "quit\n";
  std::string log;
  ASSERT_EQ(jouer(fin, ici, log), 0) << log;
  const fs::path u = fs::path(home_) / ".local/share/orvantis";
  ASSERT_TRUE(fs::is_symlink(fs::symlink_status(u / "Cartes/m1-1.map"))) << log;
  fs::remove(u / "Cartes/m1-1.map");
  std::ofstream(u / "Cartes/m1-1.map") << "my map";
  std::ofstream(u / "Touches.sp") << "keys";
  const auto avant = photo(prefix_);
  // What must stay: every file of the player's (these two and whatever the game itself wrote) and
  // the folders that hold them.
  std::set<std::string> attendu;
  for (const auto& [rel, e] : photo(u))
    if (e.kind == 'f')
      for (fs::path p = rel; !p.empty(); p = p.parent_path()) attendu.insert(p.string());
  ASSERT_TRUE(attendu.count("Cartes/m1-1.map") && attendu.count("Touches.sp"));

  const std::string exec = execOf(prefix_ + "/share/applications/" + kAppId + ".desktop");
  ASSERT_EQ(run("cd " + sh(ici) + " && env -u XDG_DATA_HOME HOME=" + sh(home_) + " SDL_VIDEODRIVER=dummy " +
                    sh(exec) + " --forget-install",
                &log),
            0)
      << log;
  std::set<std::string> reste;
  for (const auto& [rel, e] : photo(u)) reste.insert(rel);
  EXPECT_EQ(reste, attendu) << log;
  EXPECT_NE(log.find("Cartes/m1-1.map"), std::string::npos) << "the player's files are not listed: " << log;
  EXPECT_TRUE(photo(prefix_) == avant) << "an installed file changed";
  EXPECT_TRUE(fs::is_empty(ici));
}

// cpack -G DEB: a package named for Debian, laid out under /usr, whose dependencies name the
// package of every SDL 1.2 library the game links (computed by dpkg-shlibdeps).
TEST(Paquet, TheDebDependsOnTheSdlLibrariesTheGameLinks) {
  if (!have("dpkg-shlibdeps") || !have("dpkg-deb") || !have("objdump"))
    GTEST_SKIP() << "dpkg-dev is not installed";
  testsupport::Sandbox box;
  std::string log;
  ASSERT_EQ(run("cd " + sh(box.path()) + " && " + sh(ORVANTIS_CPACK) + " -G DEB --config " +
                    sh(kBuild + "/CPackConfig.cmake") + " -B " + sh(box.path()),
                &log),
            0)
      << log;
  // Two packages: the programs for this architecture, the data for all.
  std::set<std::string> noms;
  for (const auto& e : fs::directory_iterator(box.path()))
    if (e.path().extension() == ".deb") noms.insert(e.path().filename().string());
  ASSERT_EQ(noms, (std::set<std::string>{"orvantis-data_2.0.0_all.deb", "orvantis_2.0.0_amd64.deb"})) << log;
  const fs::path deb = box.file("orvantis_2.0.0_amd64.deb"), data = box.file("orvantis-data_2.0.0_all.deb");

  std::string depends;
  ASSERT_EQ(run("dpkg-deb -f " + sh(deb.string()) + " Depends", &depends), 0) << depends;
  // The package names in Depends: "a (>= 1), b, c (>= 2)".
  std::set<std::string> paquets;
  std::istringstream champs(depends);
  for (std::string champ; std::getline(champs, champ, ',');) {
    std::istringstream mots(champ);
    std::string nom;
    if (mots >> nom) paquets.insert(nom);
  }
  // The SDL libraries the game itself links (its NEEDED entries, not what they pull in).
  std::string liens;
  ASSERT_EQ(run("objdump -p " + sh(kBuild + "/orvantis") + " | grep NEEDED", &liens), 0) << liens;
  int sdl = 0;
  std::istringstream in(liens);
  std::string ligne;
  while (std::getline(in, ligne)) {
    const std::size_t a = ligne.find("libSDL");
    if (a == std::string::npos) continue;
    const std::string lib = ligne.substr(a);
    std::string paquet;
    ASSERT_EQ(run("dpkg-query -S " + sh("*/" + lib) + " | head -1 | cut -d: -f1", &paquet), 0) << paquet;
    while (!paquet.empty() && paquet.back() == '\n') paquet.pop_back();
    ASSERT_FALSE(paquet.empty()) << lib;
    EXPECT_TRUE(paquets.count(paquet)) << paquet << " (for " << lib << ") missing from: " << depends;
    ++sdl;
  }
  EXPECT_GE(sdl, 5) << "the game links SDL, SDL_image, SDL_ttf, SDL_gfx and SDL_mixer";

  EXPECT_TRUE(paquets.count("orvantis-data")) << depends;
  EXPECT_NE(depends.find("orvantis-data (= 2.0.0)"), std::string::npos) << depends;
  std::string champ;
  run("dpkg-deb -f " + sh(data.string()) + " Architecture Depends", &champ);
  EXPECT_EQ(champ, "Architecture: all\nDepends: fonts-dejavu-core\n");

  // What goes where: each package's files, and none in both.
  const fs::path r = box.file("root"), rd = box.file("root-data");
  ASSERT_EQ(run("dpkg-deb -x " + sh(deb.string()) + " " + sh(r.string()), &log), 0) << log;
  ASSERT_EQ(run("dpkg-deb -x " + sh(data.string()) + " " + sh(rd.string()), &log), 0) << log;
  for (const char* f :
       {"usr/games/orvantis", "usr/lib/games/orvantis/orvantis", "usr/share/man/man6/orvantis.6.gz",
        "usr/share/doc/orvantis/copyright", "usr/share/doc/orvantis/changelog.gz"})
    EXPECT_TRUE(fs::exists(r / f)) << f;
  for (const char* f :
       {"usr/share/games/orvantis/Cartes/m1-1.map", "usr/share/icons/hicolor/48x48/apps/orvantis.png",
        "usr/share/metainfo/org.orvantis.Orvantis.metainfo.xml", "usr/share/doc/orvantis-data/copyright"})
    EXPECT_TRUE(fs::exists(rd / f)) << f;
  EXPECT_FALSE(fs::exists(r / "usr/share/games")) << "the data tree is in the programs' package";
  EXPECT_FALSE(fs::exists(rd / "usr/games")) << "a program is in the data package";
  // The font is the system's: a link within /usr, relative as Debian wants it.
  const fs::path police = rd / "usr/share/games/orvantis/police.ttf";
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(police)));
  EXPECT_EQ(fs::read_symlink(police).string(), "../../fonts/truetype/dejavu/DejaVuSans.ttf");
  // Stripped: no symbol table left in either program.
  for (const char* f : {"usr/games/orvantis", "usr/lib/games/orvantis/orvantis"}) {
    std::string sections;
    run("readelf -S -W " + sh((r / f).string()), &sections);
    EXPECT_EQ(sections.find(".symtab"), std::string::npos) << f << " is not stripped";
    EXPECT_EQ(sections.find(".comment"), std::string::npos) << f << " keeps the compiler's notes";
  }
  EXPECT_EQ(execOf(r / "usr/share/applications" / (kAppId + ".desktop")), "/usr/games/orvantis");
  std::string section;
  run("dpkg-deb -f " + sh(deb.string()) + " Section", &section);
  EXPECT_EQ(section, "games\n");
}
