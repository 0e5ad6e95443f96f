// The player's settings and the desktop around the game: the command line, "Reglages.txt", the
// scaled window and its mouse, the mute key and the window icon.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Headers.h"
#include "Menus.h"
#include "Reglages.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/Events.h"
#include "platform/Video.h"
#include "sound/fsound.h"
#include "support/Sandbox.h"
#include "support/WidgetKit.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {
// Settings back to their defaults around a test, whatever it changed.
struct ReglagesPropres {
  ReglagesPropres() { reglages::RemettreAZero(); }
  ~ReglagesPropres() {
    reglages::RemettreAZero();
    reglages::AppliquerSon();
  }
};

// Runs a command with no display, in `folder`, HOME inside it; its output and exit status.
int lancer(const std::string& folder, const std::string& commande, std::string& sortie) {
  const std::string c = "cd '" + folder + "' && env -u DISPLAY -u XDG_DATA_HOME HOME='" + folder +
                        "/home' SDL_VIDEODRIVER= " + commande + " 2>&1";
  return testsupport::runCommand(c, &sortie);
}

long nombre_d_entrees(const std::string& dossier) {
  long n = 0;
  for (auto it = fs::recursive_directory_iterator(dossier); it != fs::recursive_directory_iterator(); ++it)
    ++n;
  return n;
}
}  // namespace

TEST(CommandLine, EachOptionAndItsMistakes) {
  struct Cas {
    std::vector<const char*> args;
    bool help, version;
    int fullscreen, scale;
    bool error;
  };
  const Cas cas[] = {
      {{}, false, false, -1, -1, false},
      {{"--help"}, true, false, -1, -1, false},
      {{"-h"}, true, false, -1, -1, false},
      {{"--version"}, false, true, -1, -1, false},
      {{"--fullscreen"}, false, false, 1, -1, false},
      {{"--windowed"}, false, false, 0, -1, false},
      {{"--fullscreen", "--windowed"}, false, false, 0, -1, false},
      {{"--scale", "2"}, false, false, -1, 2, false},
      {{"--scale=3"}, false, false, -1, 3, false},
      {{"--scale", "fit"}, false, false, -1, 0, false},
      {{"--scale", "1", "--scale", "fit"}, false, false, -1, 0, false},
      {{"--scale", "4"}, false, false, -1, -1, true},
      {{"--scale", "0"}, false, false, -1, -1, true},
      {{"--scale"}, false, false, -1, -1, true},
      {{"--scale", "2x"}, false, false, -1, -1, true},
      {{"--replay"}, false, false, -1, -1, true},
      {{"map.map"}, false, false, -1, -1, true},
      {{"--fullscreen", "--frobnicate"}, false, false, 1, -1, true},
  };
  for (const Cas& c : cas) {
    std::vector<const char*> v = {"orvantis"};
    v.insert(v.end(), c.args.begin(), c.args.end());
    const platform::CommandLine l = platform::readCommandLine(static_cast<int>(v.size()), v.data());
    std::string nom;
    for (const char* a : c.args) nom += std::string(a) + " ";
    SCOPED_TRACE(nom);
    EXPECT_EQ(l.help, c.help);
    EXPECT_EQ(l.version, c.version);
    EXPECT_EQ(l.fullscreen, c.fullscreen);
    if (!c.error) {
      EXPECT_EQ(l.scale, c.scale);
    }
    EXPECT_EQ(!l.error.empty(), c.error) << l.error;
  }
  const std::string usage = platform::usageText("orvantis", "/data/here", "/player/there");
  for (const char* mot : {"--help", "--version", "--fullscreen", "--windowed", "--scale", "/data/here",
                          "/player/there", "Reglages.txt", "Touches.sp"})
    EXPECT_NE(usage.find(mot), std::string::npos) << mot;
}

// --help and --version answer with no display and leave no file behind, and an unknown option
// ends with status 2 before anything starts: the game and the launcher alike.
TEST(CommandLine, TheProgramsAnswerWithoutADisplayAndWriteNothing) {
  Sandbox box;
  const std::string jeu = std::string(ORVANTIS_BINARY_DIR) + "/orvantis";
  const std::string lanceur = std::string(ORVANTIS_BINARY_DIR) + "/launcher/orvantis";
  struct Cas {
    std::string commande;
    int statut;
    const char* attendu;
  };
  const Cas cas[] = {
      {jeu + " --help", 0, "Usage: orvantis"},
      {jeu + " --version", 0, "SDL 1.2"},
      {jeu + " --bogus", platform::STATUS_USAGE, "unknown option \"--bogus\""},
      {jeu + " --scale 9", platform::STATUS_USAGE, "--scale takes"},
      {lanceur + " --help", 0, "Player folder: "},
      {lanceur + " --nope", platform::STATUS_USAGE, "Usage: orvantis"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.commande);
    std::string sortie;
    EXPECT_EQ(lancer(box.path(), c.commande, sortie), c.statut) << sortie;
    EXPECT_NE(sortie.find(c.attendu), std::string::npos) << sortie;
    EXPECT_EQ(sortie.find('\x1b'), std::string::npos) << "terminal control codes";
    EXPECT_EQ(nombre_d_entrees(box.path()), 0) << "something was written";
  }
  std::string sortie;
  lancer(box.path(), lanceur + " --help", sortie);
  EXPECT_NE(sortie.find(box.path() + "/home/.local/share/orvantis"), std::string::npos) << sortie;
}

TEST(SettingsFile, RoundTripKeepsUnknownLinesAndSkipsBadValues) {
  ReglagesPropres propres;
  reglages::Reglages r;
  reglages::Lire(
      "echelle 2\nplein_ecran 1\nvolume_effets 70\nvolume_ambiance 30\nmuet 1\nlangue fr\ntemps_de_passe 1\n"
      "couleur bleue\n# a note\n",
      r);
  EXPECT_EQ(r.echelle, 2);
  EXPECT_TRUE(r.plein_ecran);
  EXPECT_EQ(r.volume_effets, 70);
  EXPECT_EQ(r.volume_ambiance, 30);
  EXPECT_TRUE(r.muet);
  EXPECT_EQ(r.langue, reglages::LANGUE_FRANCAIS);
  EXPECT_TRUE(r.temps_de_passe);
  const std::string texte = reglages::Ecrire(r);
  reglages::Reglages relu;
  reglages::Lire(texte, relu);
  EXPECT_EQ(reglages::Ecrire(relu), texte);
  EXPECT_NE(texte.find("couleur bleue\n# a note\n"), std::string::npos);

  // Each bad value is skipped and its setting keeps the default; the other lines still count.
  const char* mauvaises[] = {"echelle 4",         "echelle 0",         "echelle",
                             "plein_ecran 2",     "volume_effets 101", "volume_effets 55",
                             "volume_effets -10", "volume_ambiance x", "muet oui",
                             "langue de",         "temps_de_passe ",   "volume_effets 0100"};
  for (const char* m : mauvaises) {
    SCOPED_TRACE(m);
    reglages::Reglages b;
    reglages::Lire(std::string(m) + "\nvolume_ambiance 40\r\n", b);
    const reglages::Reglages d;
    EXPECT_EQ(b.echelle, d.echelle);
    EXPECT_EQ(b.plein_ecran, d.plein_ecran);
    EXPECT_EQ(b.volume_effets, d.volume_effets);
    EXPECT_EQ(b.muet, d.muet);
    EXPECT_EQ(b.langue, d.langue);
    EXPECT_EQ(b.temps_de_passe, d.temps_de_passe);
    EXPECT_EQ(b.volume_ambiance, 40);
    EXPECT_TRUE(b.lignes_inconnues.empty());
  }
}

TEST(SettingsFile, TheFileOnDiskAFifoAndAnOversizedFile) {
  ReglagesPropres propres;
  Sandbox box;
  reglages::Charger();  // no file: the defaults
  EXPECT_EQ(reglages::Ecrire(reglages::actuels()), reglages::Ecrire(reglages::Reglages{}));
  reglages::actuels().volume_effets = 40;
  reglages::actuels().langue = reglages::LANGUE_FRANCAIS;
  ASSERT_TRUE(reglages::Sauvegarder());
  EXPECT_NE(readBytes(reglages::FICHIER).find("volume_effets 40\n"), std::string::npos);
  reglages::RemettreAZero();
  reglages::Charger();
  EXPECT_EQ(reglages::actuels().volume_effets, 40);
  EXPECT_EQ(reglages::Langue(), reglages::LANGUE_FRANCAIS);

  // A pipe is not read (opening it would wait for a writer): the defaults.
  fs::remove(reglages::FICHIER);
  ASSERT_EQ(mkfifo(reglages::FICHIER, 0600), 0);
  reglages::Charger();
  EXPECT_EQ(reglages::actuels().volume_effets, 100);
  fs::remove(reglages::FICHIER);

  // 5 KB: the first 4 KB are read, the line cut at the limit is not taken.
  std::string gros = "volume_effets 20\n";
  while (gros.size() < reglages::TAILLE_MAX_FICHIER - 20) gros += "# padding line of the file\n";
  gros.resize(reglages::TAILLE_MAX_FICHIER - 8);
  gros += "\nvolume_ambiance 30\n";  // straddles the limit
  while (gros.size() < 5 * 1024) gros += "langue fr\n";
  ASSERT_TRUE(writeBytes(reglages::FICHIER, gros));
  reglages::Charger();
  EXPECT_EQ(reglages::actuels().volume_effets, 20);
  EXPECT_EQ(reglages::actuels().volume_ambiance, 100);
  EXPECT_EQ(reglages::Langue(), reglages::LANGUE_ANGLAIS);
}

TEST(Display, ScalesAndPictureBoxes) {
  EXPECT_EQ(platform::largestWholeScale(2560, 1440, 960, 544), 2);
  EXPECT_EQ(platform::largestWholeScale(3000, 1700, 960, 544), 3);
  EXPECT_EQ(platform::largestWholeScale(800, 600, 960, 544), 1);
  struct Cas {
    platform::Display d;
    int deskW, deskH, winW, winH;
  };
  const Cas fenetres[] = {
      {{false, 1}, 2560, 1440, 960, 544},   {{false, 2}, 2560, 1440, 1920, 1088},
      {{false, 3}, 2560, 1440, 1920, 1088},  // x3 does not fit: the largest that does
      {{false, 0}, 2560, 1440, 1920, 1088}, {{false, 0}, 1920, 1080, 960, 544},
      {{false, 0}, 1024, 768, 960, 544},    {{false, 2}, 0, 0, 1920, 1088},  // desktop unknown
  };
  for (const Cas& c : fenetres) {
    int w = 0, h = 0;
    platform::windowSizeFor(c.d, c.deskW, c.deskH, 960, 544, w, h);
    EXPECT_EQ(w, c.winW) << c.d.scale << " on " << c.deskW;
    EXPECT_EQ(h, c.winH) << c.d.scale << " on " << c.deskW;
  }
  const platform::Box fit = platform::placePicture(2560, 1440, 960, 544, platform::SCALE_FIT);
  EXPECT_EQ(fit.h, 1440);
  EXPECT_EQ(fit.w, 2541);  // 960 x 1440 / 544, keeping the proportions
  EXPECT_EQ(fit.x, 9);
  EXPECT_EQ(fit.y, 0);
  const platform::Box deux = platform::placePicture(2560, 1440, 960, 544, 2);
  EXPECT_EQ(deux.x, 320);
  EXPECT_EQ(deux.y, 176);
  // Every picture pixel goes to the window and back to itself.
  for (const platform::Box& b : {fit, deux, platform::placePicture(960, 544, 960, 544, 1)})
    for (int px : {0, 1, 479, 480, 959})
      for (int py : {0, 271, 272, 543}) {
        int wx, wy, x, y;
        platform::pictureToWindow(b, 960, 544, px, py, wx, wy);
        platform::windowToPicture(b, 960, 544, wx, wy, x, y);
        EXPECT_EQ(x, px);
        EXPECT_EQ(y, py);
      }
  int x, y;
  platform::windowToPicture(deux, 960, 544, 5, 5, x, y);  // in the black band: the nearest edge
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  platform::windowToPicture(deux, 960, 544, 2559, 1439, x, y);
  EXPECT_EQ(x, 959);
  EXPECT_EQ(y, 543);
}

// A click at the window's centre lands at the picture's centre at x1, x2 and fit, through the
// event queue as a real click arrives; the picture is shown scaled and stays 960 x 544.
TEST(Display, AClickAtTheWindowCentreLandsAtThePictureCentre) {
  headlessScreen();
  platform::resetScript();
  platform::ignoreRealEvents(false);
  // Whatever happens below, the next test gets the plain headless screen back, not a scaled window.
  struct Fermer {
    ~Fermer() {
      platform::closeGameWindow();
      headlessScreen();
    }
  } fermer;
  // Events an earlier test left in SDL's own queue (pointer warps of a level no one read) would
  // fill it: the click below must find room.
  for (SDL_Event vieux; SDL_PollEvent(&vieux);) {
  }
  struct Cas {
    platform::Display d;
    int deskW, deskH;
  };
  const Cas cas[] = {
      {{false, 1}, 2560, 1440}, {{false, 2}, 2560, 1440}, {{true, 0}, 2560, 1440}, {{true, 2}, 1600, 1200}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.d.scale) + (c.d.fullscreen ? " fullscreen" : " windowed"));
    platform::setDesktopSize(c.deskW, c.deskH);
    SDL_Surface* image = platform::openGameWindow(960, 544, c.d);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 960);
    EXPECT_EQ(image->h, 544);
    SDL_Surface* fenetre = platform::windowSurface();
    ASSERT_NE(fenetre, nullptr);
    // The picture: red on the left half, blue on the right; the window shows it scaled.
    SDL_Rect gauche = {0, 0, 480, 544}, droite = {480, 0, 480, 544};
    SDL_FillRect(image, &gauche, SDL_MapRGB(image->format, 255, 0, 0));
    SDL_FillRect(image, &droite, SDL_MapRGB(image->format, 0, 0, 255));
    platform::flip(image);
    const platform::Box b = platform::pictureBox();
    auto pixel = [&](int x, int y) {
      return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(fenetre->pixels) + y * fenetre->pitch + x * 4);
    };
    EXPECT_EQ(pixel(b.x + 2, b.y + 2), SDL_MapRGB(fenetre->format, 255, 0, 0));
    EXPECT_EQ(pixel(b.x + b.w - 2, b.y + b.h - 2), SDL_MapRGB(fenetre->format, 0, 0, 255));
    if (b.x > 0) {
      EXPECT_EQ(pixel(b.x - 1, b.y), SDL_MapRGB(fenetre->format, 0, 0, 0));
    }

    SDL_Event clic{};
    clic.type = SDL_MOUSEBUTTONDOWN;
    clic.button.button = 1;
    clic.button.x = static_cast<Uint16>(fenetre->w / 2);
    clic.button.y = static_cast<Uint16>(fenetre->h / 2);
    ASSERT_EQ(SDL_PushEvent(&clic), 0);
    SDL_Event e{};
    bool vu = false;
    while (platform::pollEvent(&e))
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        vu = true;
        EXPECT_EQ(e.button.x, 480);
        EXPECT_EQ(e.button.y, 272);
      }
    EXPECT_TRUE(vu);
  }
}

// F11 and Alt+Enter switch fullscreen and say so (the settings save it); Return alone stays a key
// of the screens, and neither F11 nor Alt+Enter reaches them.
TEST(Display, F11AndAltEnterToggleFullscreen) {
  headlessScreen();
  platform::setDesktopSize(1920, 1200);
  ASSERT_NE(platform::openGameWindow(960, 544, platform::Display{false, 1}), nullptr);
  static int changes = 0;
  changes = 0;
  platform::setDisplayChanged([](const platform::Display&) { ++changes; });
  platform::resetScript();
  platform::ignoreRealEvents(true);
  platform::scheduleKeyTap(0, SDLK_F11);
  SDL_Event altEntree = platform::keyEvent(SDLK_RETURN, true);
  altEntree.key.keysym.mod = KMOD_LALT;
  platform::scheduleEvent(1, altEntree);
  platform::scheduleKeyTap(2, SDLK_RETURN);
  std::vector<int> recus;
  std::vector<bool> plein;
  for (int f = 0; f < 4; ++f) {
    SDL_Event e;
    while (platform::pollEvent(&e))
      if (e.type == SDL_KEYDOWN) recus.push_back(e.key.keysym.sym);
    plein.push_back(platform::display().fullscreen);
    platform::flip(platform::gamePicture());
  }
  EXPECT_EQ(recus, std::vector<int>{SDLK_RETURN});
  EXPECT_EQ(plein, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(platform::windowSurface()->w, 960);
  platform::setDisplayChanged(nullptr);
  platform::resetScript();
  platform::ignoreRealEvents(false);
  platform::closeGameWindow();
  headlessScreen();
}

// M mutes on menus and in play, and saves it; it types an m where text is typed and is left to
// the key page while it waits for a key.
TEST(Settings, TheMuteKey) {
  ReglagesPropres propres;
  Sandbox box;
  headlessScreen();
  reglages::Brancher();
  platform::resetScript();
  platform::ignoreRealEvents(true);
  auto appuyer = [](Uint16 unicode) {
    platform::scheduleKeyTap(platform::frameCount(), SDLK_m, unicode);
    int vus = 0;
    SDL_Event e;
    for (int f = 0; f < 2; ++f) {
      while (platform::pollEvent(&e))
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) ++vus;
      platform::flip(nullptr);
    }
    return vus;
  };
  SDL_EnableUNICODE(0);
  EXPECT_EQ(appuyer(0), 0);
  EXPECT_TRUE(reglages::actuels().muet);
  EXPECT_EQ(sound::mixerVolumeOf(12), 0);
  EXPECT_NE(readBytes(reglages::FICHIER).find("muet 1\n"), std::string::npos);
  EXPECT_EQ(appuyer(0), 0);
  EXPECT_FALSE(reglages::actuels().muet);
  EXPECT_GT(sound::mixerVolumeOf(12), 0);

  SDL_EnableUNICODE(1);  // a text row or prompt: the m is typed
  EXPECT_EQ(appuyer('m'), 2);
  EXPECT_FALSE(reglages::actuels().muet);
  SDL_EnableUNICODE(0);
  reglages::actuels().saisie_de_touche = true;  // the key page waits for a key: M is that key
  EXPECT_EQ(appuyer(0), 2);
  EXPECT_FALSE(reglages::actuels().muet);
  reglages::actuels().saisie_de_touche = false;
  const long avant = controles::C_ORDRE;
  controles::C_ORDRE = SDLK_m;  // the player plays with M
  EXPECT_EQ(appuyer(0), 2);
  EXPECT_FALSE(reglages::actuels().muet);
  controles::C_ORDRE = avant;
  platform::setKeyFilter(reglages::TOUCHE_MUET, nullptr);
  platform::resetScript();
  platform::ignoreRealEvents(false);
}

TEST(Settings, VolumesScaleEveryChannel) {
  ReglagesPropres propres;
  FSOUND_SetVolume(12, 255);
  FSOUND_SetVolume(0, 128);
  sound::setLevels(50, 100, false);
  EXPECT_EQ(sound::mixerVolumeOf(12), sound::toMixerVolume(255) / 2);
  EXPECT_EQ(sound::mixerVolumeOf(0), sound::toMixerVolume(128));
  sound::setLevels(100, 0, false);
  EXPECT_EQ(sound::mixerVolumeOf(0), 0);
  EXPECT_EQ(sound::mixerVolumeOf(12), sound::toMixerVolume(255));
  sound::setLevels(100, 100, true);
  EXPECT_EQ(sound::mixerVolumeOf(12), 0);
  EXPECT_EQ(sound::mixerVolumeOf(0), 0);
  sound::setLevels(100, 100, false);
}

TEST(WindowIcon, TheBlackCornersAreLeftOut) {
  headlessScreen();
  SDL_Surface* icone = SDL_CreateRGBSurface(SDL_SWSURFACE, 12, 10, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(icone, nullptr);
  SDL_FillRect(icone, nullptr, 0);
  SDL_Rect corps = {2, 0, 8, 10};  // a red body, black columns at both sides
  SDL_FillRect(icone, &corps, 0xC00000);
  SDL_Rect trou = {4, 4, 2, 2};  // black inside the body, not joined to a corner: shown
  SDL_FillRect(icone, &trou, 0);
  const std::vector<Uint8> masque = platform::iconMask(icone);
  ASSERT_EQ(masque.size(), 2u * 10u);
  auto montre = [&](int x, int y) { return (masque[y * 2 + x / 8] >> (7 - x % 8)) & 1; };
  for (int y = 0; y < 10; ++y) {
    EXPECT_EQ(montre(0, y), 0);
    EXPECT_EQ(montre(1, y), 0);
    EXPECT_EQ(montre(10, y), 0);
    EXPECT_EQ(montre(11, y), 0);
    EXPECT_EQ(montre(3, y), 1);
  }
  EXPECT_EQ(montre(4, 4), 1);
  SDL_FreeSurface(icone);
}

// The mix leaves the mixer with headroom; the limiter gives the level back and never lets a sample
// reach full scale: quiet sounds come out as loud as before, a burst is turned down for a moment.
TEST(Mix, TheLimiterKeepsTheMixBelowFullScale) {
  sound::resetLimiter();
  std::vector<short> quiet(2 * 1000, 0);
  for (int f = 0; f < 1000; ++f) quiet[2 * f] = quiet[2 * f + 1] = static_cast<short>(f % 2 ? 1000 : -1000);
  sound::limitForTest(quiet.data(), 1000);
  for (short s : quiet) ASSERT_EQ(std::abs(s), 8000);  // x8: what the headroom took away

  // Three gunshots' worth at once (the mixer's sum at three quarters of its range).
  std::vector<short> burst(2 * 2000);
  for (int f = 0; f < 2000; ++f) {
    burst[2 * f] = static_cast<short>(f % 2 ? 24000 : -24000);
    burst[2 * f + 1] = static_cast<short>(f % 3 ? 20000 : -32768);
  }
  sound::limitForTest(burst.data(), 2000);
  int peak = 0;
  for (short s : burst) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LT(peak, 32767);
  EXPECT_GT(peak, 29000);  // turned down to just under the limit, not silenced
  const sound::MixStats st = sound::mixStats();
  EXPECT_EQ(st.frames, 3000);
  EXPECT_GT(st.limitedFrames, 0);
  EXPECT_EQ(st.clippedInside, 2000 / 3 + 1);  // the frames where the mixer's own sum was at its end
  EXPECT_LT(st.peak, 32767);

  // After about a tenth of a second of quiet the level is whole again.
  std::vector<short> after(2 * 8000);
  for (int f = 0; f < 8000; ++f) after[2 * f] = after[2 * f + 1] = 1000;
  sound::limitForTest(after.data(), 8000);
  EXPECT_LT(after[0], 8000);
  EXPECT_EQ(after[2 * 7999], 8000);
  sound::resetLimiter();
}

// The Settings page changes each setting at once with Left / Right and writes the file when it
// closes; Return on "Back" closes it too.
TEST(Settings, ThePageChangesAndSavesTheSettings) {
  ReglagesPropres propres;
  Sandbox box;
  WidgetScreen ecran;
  platform::useManualClock(0);
  platform::resetScript();
  platform::ignoreRealEvents(true);
  general::continuer = true;
  long f = 1;
  auto tap = [&f](int sym) {
    platform::scheduleKeyTap(f, sym);
    f += 2;
  };
  tap(SDLK_DOWN);  // effects volume: 100 -> 70
  for (int i = 0; i < 3; ++i) tap(SDLK_LEFT);
  tap(SDLK_DOWN);  // ambience: 100 -> 0, and no lower
  for (int i = 0; i < 11; ++i) tap(SDLK_LEFT);
  tap(SDLK_DOWN);  // mute on
  tap(SDLK_RIGHT);
  tap(SDLK_DOWN);
  tap(SDLK_DOWN);  // pass time on
  tap(SDLK_RIGHT);
  tap(SDLK_UP);  // language: French
  tap(SDLK_RIGHT);
  tap(SDLK_UP);  // display: fit -> x3 (Left from fit)
  tap(SDLK_UP);
  tap(SDLK_UP);
  tap(SDLK_UP);
  tap(SDLK_LEFT);
  tap(SDLK_UP);  // up from the first row wraps to "Back"; Return leaves
  tap(SDLK_RETURN);
  platform::setFrameHook([](long frame) {
    if (frame == 5000) platform::scheduleQuit(frame);  // never hang
  });
  EcranReglages(nullptr);
  EXPECT_TRUE(general::continuer);
  const reglages::Reglages& r = reglages::actuels();
  EXPECT_EQ(r.volume_effets, 70);
  EXPECT_EQ(r.volume_ambiance, 0);
  EXPECT_TRUE(r.muet);
  EXPECT_TRUE(r.temps_de_passe);
  EXPECT_TRUE(platform::passTimeShown());
  EXPECT_EQ(r.langue, reglages::LANGUE_FRANCAIS);
  EXPECT_EQ(r.echelle, 3);
  EXPECT_FALSE(r.plein_ecran);
  EXPECT_EQ(sound::mixerVolumeOf(12), 0);  // muted
  EXPECT_EQ(
      readBytes(reglages::FICHIER),
      "echelle 3\nplein_ecran 0\nvolume_effets 70\nvolume_ambiance 0\nmuet 1\nlangue fr\ntemps_de_passe 1\n");
  platform::showPassTime(false);
  platform::setFrameHook(nullptr);
  platform::resetScript();
  platform::ignoreRealEvents(false);
  platform::useRealClock();
}
