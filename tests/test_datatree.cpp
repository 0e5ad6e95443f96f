// Checks the generated demo data tree: every fixed file the game opens exists and loads,
// with the sizes and frame counts the game's geometry relies on.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#ifndef ORVANTIS_DATA_DIR
// The fallback is a relative path, so without a definition from the build the tests must be
// started from the directory that holds "data".
#define ORVANTIS_DATA_DIR "data"
#endif

namespace {

const std::string kData = ORVANTIS_DATA_DIR;

// Adds the one separating slash itself, so rel must not start with one. An empty rel gives the
// root with a trailing slash, which is how the directory walk in the last test opens the whole
// tree.
std::string P(const std::string& rel) { return kData + "/" + rel; }
// True for directories as well as files. Any stat failure counts as absent, so the checks that a
// file must not exist also pass when its whole folder is missing.
bool exists(const std::string& rel) {
  struct stat st;
  return stat(P(rel).c_str(), &st) == 0;
}
bool isDir(const std::string& rel) {
  struct stat st;
  return stat(P(rel).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
// Reads bytes unchanged (binary mode), which the CR check and the file comparisons depend on. A
// file that cannot be opened gives an empty string and no error, so expectWav and
// expectCatalogFormat test the length before anything else.
std::string slurp(const std::string& rel) {
  std::ifstream f(P(rel), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Lets unique_ptr release surfaces through SDL, so a failed ASSERT, which returns from the test
// early, still frees every picture loaded so far.
struct SurfDel {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surf = std::unique_ptr<SDL_Surface, SurfDel>;
// Returns an empty Surf when SDL_image cannot open or decode the file; callers must test it before
// touching w, h or pixels.
Surf load(const std::string& rel) { return Surf(IMG_Load(P(rel).c_str())); }

// Reads one pixel's alpha, 0 to 255. A format without an alpha channel gives 255 everywhere, even
// for colour-keyed pixels, so such a picture counts as wholly opaque in the tests below. The
// coordinates are not clipped: x and y must lie inside the surface.
Uint8 alphaAt(SDL_Surface* s, int x, int y) {
  SDL_LockSurface(s);
  int bpp = s->format->BytesPerPixel;
  Uint32 px = 0;
  // Rows may be padded, so the row offset uses pitch and not width times bpp. With 4 bytes per
  // pixel and a pitch of 400, pixel (50, 50) starts at byte 50 * 400 + 50 * 4 = 20200. Copying
  // only bpp bytes into a zeroed px handles 1 to 4 byte formats without unaligned reads.
  std::memcpy(&px, (Uint8*)s->pixels + y * s->pitch + x * bpp, bpp);
  Uint8 r, g, b, a;
  SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
  SDL_UnlockSurface(s);
  return a;
}

// Catalog lines the way the game reads them: split on LF, the text after the last LF included.
std::vector<std::string> lines(const std::string& rel) {
  std::string s = slurp(rel);
  std::vector<std::string> out;
  size_t b = 0;
  // For "ab\ncd" the first pass finds the LF at 2, stores "ab" and moves b to 3; the second finds
  // none, stores "cd" and stops. The result is never empty: an empty or missing file yields one
  // empty entry, and a final LF adds one.
  for (;;) {
    size_t e = s.find('\n', b);
    out.push_back(s.substr(b, e == std::string::npos ? std::string::npos : e - b));
    if (e == std::string::npos) break;
    b = e + 1;
  }
  return out;
}

// Shared fixture. Its helpers use ASSERT inside void functions, so a fatal failure there leaves
// only the helper: a loop over file names in a test goes on and reports each bad file, while an
// ASSERT written in the test body ends that test.
class DataTree : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The drivers must be in the environment before
  // SDL_Init reads them; the last argument 0 keeps a value already set outside, so the dummy
  // drivers, which need no screen or sound card, are only defaults.
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    if (!TTF_WasInit()) TTF_Init();
  }
  // A negative w or h means that side is free, so a caller can fix the height alone: (-1, 66)
  // accepts sleeves of any width.
  void expectImage(const std::string& rel, int w = -1, int h = -1) {
    Surf s = load(rel);
    ASSERT_TRUE(s) << rel << " does not load";
    if (w >= 0) {
      EXPECT_EQ(s->w, w) << rel;
    }
    if (h >= 0) {
      EXPECT_EQ(s->h, h) << rel;
    }
  }
  void expectWav(const std::string& rel) {
    std::string b = slurp(rel);
    // 44 bytes is the length of a plain PCM WAV header; checking it first keeps the indexes up to
    // 34 below inside the string.
    ASSERT_GE(b.size(), 44u) << rel << " missing or truncated";
    EXPECT_EQ(b.substr(0, 4), "RIFF") << rel;
    // Bytes 8 to 15 hold the form type and the first chunk's id. Requiring "fmt " right there is
    // what puts the sample rate at byte 24 and the bits per sample at byte 34; a file with another
    // chunk first is rejected.
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ") << rel;
    // Assembles the little-endian rate: 44100 is 0xAC44, stored as 44 AC 00 00. The uint8_t casts
    // stop a signed char such as 0xAC from spreading its sign bit over the result, and the top
    // byte is widened before its shift so that it cannot reach the sign bit of an int.
    uint32_t rate = uint8_t(b[24]) | uint8_t(b[25]) << 8 | uint8_t(b[26]) << 16 |
                    uint32_t(uint8_t(b[27])) << 24;
    EXPECT_EQ(rate, 44100u) << rel;
    EXPECT_EQ(uint8_t(b[34]), 16) << rel;
  }
  void expectCatalogFormat(const std::string& rel) {
    std::string s = slurp(rel);
    ASSERT_FALSE(s.empty()) << rel;
    // The entries are split on LF alone, so a CR would stay at the end of each name and end up in
    // the path built from it.
    EXPECT_EQ(s.find('\r'), std::string::npos) << rel << " holds a CR";
    EXPECT_NE(s.back(), '\n') << rel << " ends with LF (an extra empty entry)";
    EXPECT_EQ(s.find("\n\n"), std::string::npos) << rel << " has an empty line";
  }
};

// ---- name tables the game uses (kept here until the game exposes its own)
const char* const kFirearms[] = {"RK-1SK",          "RK-AR",        "RK-H", "RK-SG",
                                 "Enfield",         "Migal-513",    "N-10", "N-897",
                                 "N-Dead-Launcher", "N-Destructor", "O-HG", "O-LD"};
// These names carry their own trailing slash, unlike kFirearms, because file names are appended to
// them directly.
const char* const kBlades[] = {"Couteau/", "HG-2/", "HG/", "Kaiygh/", "Azura/"};
// The order matters: BodySetsAndArms takes set / 2 as the sex, so the two men's sets must stay
// before the two women's.
const char* const kBodySets[] = {"Hommes/Blanc/", "Hommes/Noir/", "Femmes/Blanc/", "Femmes/Noir/"};
// The order matters: indexes 0 to 3 are single arm pictures, 66 px high, and indexes 4 and 5 are
// two-frame strips in the full 130x126 body frame. The loops split the table at 4.
const char* const kArmStrips[] = {"gun", "riflei", "rifle", "hrifle", "cc", "projectile"};
// Runs parallel to kCreatorLayers: the same index names the same layer in both, and both must keep
// 11 entries because the clothing test loops to 11 with fixed-size arrays.
const char* const kLayers[] = {"Bas-1", "Bas-2",    "Bas-3",   "Haut-1", "Haut-2", "Poches",
                               "Cou",   "Lunettes", "Cheveux", "Yeux",   "Casque"};
// The empty name at index 7, beside "Lunettes", marks a layer for which no second picture is
// asked; the clothing test checks for it before building a path.
const char* const kCreatorLayers[] = {"bas-1", "bas-2", "bas-3",   "haut-1", "haut-2", "poches",
                                      "cou",   "",      "cheveux", "visage", "casque"};
const char* const kDivers[] = {"Ascenseur.png", "Debut.png",       "Fin.png", "cc-allie.png", "cc-neutre.png",
                               "cc-ennemi.png", "b-ascenseur.png", "eau.png", "defendre.png", "detruire.png"};

TEST_F(DataTree, RootFilesLoad) {
  for (const char* f : {"Logo0.png", "Logo1.png", "Logo2.png", "Logo3.png", "Start.png"}) {
    Surf s = load(f);
    ASSERT_TRUE(s) << f;
    EXPECT_EQ(s->w, 960);
    EXPECT_EQ(s->h, 544);
    // faded with per-surface alpha: must carry no alpha channel
    EXPECT_EQ(s->format->Amask, 0u) << f << " has an alpha channel";
  }
  expectImage("HUD.png", 960, 544);
  expectImage("cadre.png", 960, 544);
  expectImage("curseur.png");
  Surf ic(SDL_LoadBMP(P("zel.bmp").c_str()));
  EXPECT_TRUE(ic) << "zel.bmp";
  Surf d = load("default.png");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->w, 100);
  EXPECT_EQ(d->h, 100);
  // The centre pixel stands for the whole picture here; the other pixels are not read.
  EXPECT_EQ(alphaAt(d.get(), 50, 50), 0) << "default.png must be transparent";
  Surf v = load("viseur.png");
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->w >= 16 && v->w <= 32 && v->h >= 16 && v->h <= 32) << "reticle " << v->w << "x" << v->h;
}

TEST_F(DataTree, FontCoversLatin1) {
  TTF_Font* f = TTF_OpenFont(P("police.ttf").c_str(), 18);
  ASSERT_NE(f, nullptr);
  // Latin-1 codes equal their Unicode code points, so they can be handed to SDL_ttf unchanged.
  for (Uint16 ch : {0xE9, 0xE8, 0xE0, 0xE7, 0xF9, 0xF4, 0xFB, 0xEE, 0xEA, 0xE4})
    EXPECT_TRUE(TTF_GlyphIsProvided(f, ch)) << ch;
  // The line height feeds positions checked further down: with 19 to 23 px, a title written at y
  // 40 ends between 59 and 63.
  EXPECT_GE(TTF_FontLineSkip(f), 19);
  EXPECT_LE(TTF_FontLineSkip(f), 23);
  TTF_CloseFont(f);
}

TEST_F(DataTree, CommonSounds) {
  for (const char* f :
       {"Armes/tir.wav", "Armes/recharger.wav", "Armes/crihomme.wav", "Armes/crifemme.wav",
        "Armes/Impact.wav", "Armes/Headshot.wav", "Armes/Explosion.wav", "Vehicules/default.wav"})
    expectWav(f);
}

TEST_F(DataTree, ShotsFlashesAndEffects) {
  for (const char* f : {"Armes/Tirs/1/flamme1.png", "Armes/Tirs/1/flamme2.png", "Armes/Tirs/1/tir1.png",
                        "Armes/Tirs/1/tir2.png", "Armes/Tirs/1/tir3.png", "Armes/Tirs/2/flamme1.png",
                        "Armes/Tirs/2/flamme2.png", "Armes/Tirs/2/tir.png", "Armes/Tirs/3/flamme1.png",
                        "Armes/Tirs/3/flamme2.png", "Armes/Tirs/3/tir.png", "Armes/Tirs/4/1.png",
                        "Armes/flamme.png", "Armes/tir.png", "Armes/Roquette.png"})
    expectImage(f);
  expectImage("Armes/Lunette.png", 960, 544);
  for (const char* dir : {"Armes/Fumee/", "Armes/Explosion-Roquette/", "Armes/Explosion3/", "Explosion/",
                          "Armes/Mines/", "Armes/fumigene/"}) {
    // Frame 1 sets the reference size. It has to be asserted before the loop, which dereferences
    // it for each of frames 2 to 4.
    Surf first = load(std::string(dir) + "1.png");
    ASSERT_TRUE(first) << dir;
    for (int k = 2; k <= 4; ++k) {
      Surf s = load(std::string(dir) + std::to_string(k) + ".png");
      ASSERT_TRUE(s) << dir << k;
      EXPECT_EQ(s->w, first->w) << dir << " frames differ in size";
      EXPECT_EQ(s->h, first->h) << dir;
    }
  }
  for (const char* dir : {"Sang/Droite/", "Sang/Gauche/", "Impact/Eau/mouvement/", "Impact/Eau/plongeon/"})
    for (int k = 1; k <= 3; ++k) expectImage(std::string(dir) + std::to_string(k) + ".png");
  EXPECT_FALSE(exists("Impact/Eau/mouvement/4.png")) << "splashes have exactly 3 frames";
  EXPECT_FALSE(exists("Impact/Eau/plongeon/4.png"));
}

TEST_F(DataTree, Firearms) {
  for (const char* n : kFirearms) {
    std::string N = n;
    Surf w = load("Armes/" + N + "/" + N + ".png");
    ASSERT_TRUE(w) << N;
    EXPECT_EQ(w->h, 66) << N << ": weapons turn about their vertical middle like the arms";
    Surf o = load("Armes/" + N + "/ombre.png");
    ASSERT_TRUE(o) << N;
    // These limits fit the corner boxes tested in HudLeavesSoldiersOnTheGroundLineVisible: 786 +
    // 170 = 956 stays within the 960 px width, and 444 + 70 = 514 stays above the text at 515.
    EXPECT_LE(o->w, 170) << N;
    EXPECT_LE(o->h, 70) << N;
    // A sound of its own is optional for a firearm, but one that is present has to be in the
    // common format.
    if (exists("Armes/" + N + "/" + N + ".wav")) expectWav("Armes/" + N + "/" + N + ".wav");
    EXPECT_FALSE(exists("Armes/" + N + "/" + N + ".png1")) << "mirror is a cache name, not a file";
  }
}

TEST_F(DataTree, BladesThrownItemsAuras) {
  for (const char* b : kBlades) {
    for (int k = 1; k <= 3; ++k) expectImage(std::string("Armes/") + b + std::to_string(k) + ".png");
    expectImage(std::string("Armes/") + b + "ombre.png");
  }
  for (const char* f :
       {"Armes/Grenades/grenade.png", "Armes/Grenades/ombre.png", "Armes/Fumigene/projectile.png",
        "Armes/Fumigene/ombre.png", "Armes/fumigene/projectile.png", "Armes/Bouclier/projectile.png",
        "Armes/bouclier/bouclier.png", "Armes/Mines/projectile.png", "Armes/Mines/ombre.png"})
    expectImage(f);
  // the two spellings merge into one file on a case-insensitive disk: keep them identical
  EXPECT_EQ(slurp("Armes/Fumigene/projectile.png"), slurp("Armes/fumigene/projectile.png"));
  // Each aura's icon is required under two paths, Armes/Auras/ and Armes/ itself; the HUD
  // silhouette test reads the second.
  for (const char* a : {"Vitesse", "Force", "Regeneration"}) {
    expectImage(std::string("Armes/Auras/") + a + "/ombre.png");
    expectImage(std::string("Armes/") + a + "/ombre.png");
  }
}

TEST_F(DataTree, BodySetsAndArms) {
  // minFrames is a lower bound on the unbroken run of frames that starts at 1. Every frame found
  // must also have the body's 130x126 size.
  struct StripRule {
    const char* name;
    int minFrames;
  };
  const StripRule rules[] = {{"run", 5}, {"discret", 2}, {"saut", 1},
                             {"die", 1}, {"ejecte", 1},  {"couche", 1}};
  for (int set = 0; set < 4; ++set) {
    std::string D = kBodySets[set];
    int sex = set / 2;
    for (const StripRule& r : rules) {
      int n = 0;
      // Counts frames until the first gap, so files 1, 2 and 4 give n = 2. The limit of 10 lies
      // above the 5 asked of "run", so a sixth running frame is counted and fails the exact test
      // below.
      while (n < 10 && exists(D + r.name + std::to_string(n + 1) + ".png")) {
        Surf s = load(D + r.name + std::to_string(n + 1) + ".png");
        ASSERT_TRUE(s) << D << r.name << n + 1;
        EXPECT_EQ(s->w, 130) << D << r.name << n + 1;
        EXPECT_EQ(s->h, 126) << D << r.name << n + 1;
        ++n;
      }
      EXPECT_GE(n, r.minFrames) << D << r.name;
      if (std::string(r.name) == "run") {
        EXPECT_EQ(n, 5) << D << "run strip must have exactly 5 frames";
      }
      // With five or more frames, frames 1 to 4 must be the same file byte for byte. The n >= 5
      // condition also proves that they all exist, so the comparison never sets two empty strings
      // side by side.
      if (std::string(r.name) == "ejecte" && n >= 5) {
        for (int k = 2; k <= 4; ++k)
          EXPECT_EQ(slurp(D + "ejecte1.png"), slurp(D + "ejecte" + std::to_string(k) + ".png")) << D << k;
      }
    }
    // Column of the shoulder inside the arm picture: 16 for the women's sets, 9 for the men's. The
    // row tested with it, 33, is half of the 66 px height.
    const int ex = sex ? 16 : 9;
    for (int a = 0; a < 4; ++a) {
      Surf s = load(D + "Bras/" + kArmStrips[a] + "1.png");
      ASSERT_TRUE(s) << D << kArmStrips[a];
      EXPECT_EQ(s->h, 66) << D << kArmStrips[a] << ": shoulder on the middle line";
      EXPECT_GT(s->w, ex);
      EXPECT_GT(alphaAt(s.get(), ex, 33), 0)
          << D << kArmStrips[a] << ": the shoulder point must be on the arm";
    }
    for (int a = 4; a < 6; ++a)
      for (int k = 1; k <= 2; ++k)
        expectImage(D + "Bras/" + kArmStrips[a] + std::to_string(k) + ".png", 130, 126);
  }
  // "Aucun" must not exist as a folder beside the body sets; the clothing test refuses it as an
  // element name for the same reason.
  EXPECT_FALSE(isDir("Hommes/Aucun"));
  EXPECT_FALSE(isDir("Femmes/Aucun"));
}

TEST_F(DataTree, ClothingElementsFromCatalogs) {
  for (int sex = 0; sex < 2; ++sex) {
    std::string base = sex ? "Femmes/" : "Hommes/";
    std::string cat = base + (sex ? "Femmes.txt" : "Hommes.txt");
    expectCatalogFormat(cat);
    std::vector<std::string> names = lines(cat);
    ASSERT_GE(names.size(), 2u) << cat;
    // Gathered over all the elements of one sex: a single element may cover few layers, but
    // together they must cover all 11 and include sleeves.
    bool layerSeen[11] = {}, sleevesSeen = false;
    for (const std::string& n : names) {
      // Elements are folders beside the body sets, so one called "Blanc" or "Noir" would land in
      // the folder of a body set.
      EXPECT_TRUE(n != "Aucun" && n != "Blanc" && n != "Noir" && n != "Bras")
          << "reserved element name " << n;
      std::string E = base + n + "/";
      ASSERT_TRUE(isDir(E)) << E;
      for (int L = 0; L < 11; ++L) {
        std::string LD = E + kLayers[L] + "/";
        // run1.png decides whether the element has this layer at all. Once it exists, the complete
        // set of strips below becomes compulsory.
        if (!exists(LD + "run1.png")) continue;
        layerSeen[L] = true;
        // Uses the same capped count as for the bodies, and here exactly 5 is required, whatever
        // the layer.
        int frames = 0;
        while (frames < 10 && exists(LD + "run" + std::to_string(frames + 1) + ".png")) ++frames;
        EXPECT_EQ(frames, 5) << LD << ": clothing run strips step with the body";
        for (const char* strip : {"run1", "run5", "discret1", "saut1", "die1", "couche1", "ejecte1"})
          expectImage(LD + strip + ".png", 130, 126);
        // A fifth frame marks the long form of this strip, for which frames 1 to 4 must be
        // identical, as on the bodies. Shorter strips are not compared.
        if (exists(LD + "ejecte5.png")) {
          for (int k = 2; k <= 4; ++k)
            EXPECT_EQ(slurp(LD + "ejecte1.png"), slurp(LD + "ejecte" + std::to_string(k) + ".png")) << LD;
        }
        if (kCreatorLayers[L][0]) {
          expectImage(E + kCreatorLayers[L] + "/run1.png", 130, 126);
        }
      }
      // rifle1.png stands for the whole sleeve set: if it is there, all four arm pictures and both
      // two-frame strips must be too.
      if (exists(E + "Bras/rifle1.png")) {
        sleevesSeen = true;
        for (int a = 0; a < 4; ++a) expectImage(E + "Bras/" + kArmStrips[a] + "1.png", -1, 66);
        for (int a = 4; a < 6; ++a)
          for (int k = 1; k <= 2; ++k)
            expectImage(E + "Bras/" + kArmStrips[a] + std::to_string(k) + ".png", 130, 126);
      }
    }
    for (int L = 0; L < 11; ++L)
      EXPECT_TRUE(layerSeen[L]) << base << " no element covers layer " << kLayers[L];
    EXPECT_TRUE(sleevesSeen) << base;
  }
}

TEST_F(DataTree, HudPictures) {
  Surf vie = load("HUD/vie.png"), aura = load("HUD/aura.png"), bar = load("HUD/barre.png");
  Surf ua = load("HUD/VieAlliee.png"), ue = load("HUD/VieEnnemie.png");
  ASSERT_TRUE(vie && aura && bar && ua && ue);
  // Integer division, so this is a width limit: 278 / 27 = 10 passes and 278 / 28 = 9 fails. The
  // aura line below allows at most 20 px in the same way.
  EXPECT_GE(278 / vie->w, 10);
  EXPECT_GE(200 / aura->w, 10);
  EXPECT_EQ(ua->w, ue->w);
  EXPECT_EQ(ua->h, ue->h);
  // Leaves 6 px of the bar out of the usable width; a unit as wide as the remainder still passes,
  // since the quotient is then 1.
  EXPECT_GE((bar->w - 6) / ua->w, 1) << "a full life bar must hold at least one unit";
  for (const char* side : {"HUD/Allies/", "HUD/Ennemis/"})
    for (const char* n : {"normal.png", "alerte.png", "hostile.png", "interrogatif.png", "mort.png"})
      expectImage(std::string(side) + n);
}

TEST_F(DataTree, MenuPictures) {
  for (const char* f :
       {"Menus/Start/press_start.png", "Menus/Start/navigation.png", "Menus/Start/navigation2.png"}) {
    Surf s = load(f);
    ASSERT_TRUE(s) << f;
    EXPECT_LE(s->h, 100) << f;
  }
  expectImage("Menus/Start/Credits/credits.png", 960, 544);
  // "Missions" here and "missions" in the paths below are different folders on a case-sensitive
  // disk, so the spelling of each path must be kept.
  for (int k = 1; k <= 7; ++k) expectImage("Menus/histoire/Missions/" + std::to_string(k) + ".png", 960, 544);
  const char* cards[] = {"fusils/rkar.png",         "fusils/N10.png",          "fusils/old.png",
                         "fusils/rksg.png",         "fusils/ne.png",           "fusils/ohg.png",
                         "fusils/ndestructor.png",  "fusils/ndl.png",          "legeres/rkh.png",
                         "legeres/Migal513.png",    "legeres/N897.png",        "legeres/1SK.png",
                         "melee/couteau.png",       "melee/hg-2.png",          "melee/hg.png",
                         "melee/kaiygh.png",        "melee/azura.png",         "projectile/grenade.png",
                         "projectile/fumigene.png", "projectile/bouclier.png", "projectile/mines.png",
                         "aura/vitesse.png",        "aura/force.png",          "aura/regeneration.png"};
  for (const char* c : cards) expectImage(std::string("Menus/histoire/missions/armes/") + c, 960, 544);
  for (const char* h : {"varkon", "lisk"}) {
    std::string d = "Menus/histoire/missions/personnages/";
    Surf a = load(d + h + ".png"), b = load(d + h + "nonselec.png");
    ASSERT_TRUE(a && b) << h;
    // 480 is half the 960 px screen. The selected and unselected pictures must also match in size,
    // so that exchanging one for the other does not move the hero.
    EXPECT_LE(a->w, 480);
    EXPECT_LE(a->h, 480);
    EXPECT_EQ(a->w, b->w);
    EXPECT_EQ(a->h, b->h);
  }
  expectImage("Menus/Pause/pause.png", 960, 544);
  expectImage("Menus/GameOver/over.png", 960, 544);
  expectImage("Menus/Ordres/banniere.png", 960, 54);
  // Only the width is fixed; the height keeps its default of -1 and is not checked.
  expectImage("Menus/Ordres/liste.png", 214);
  Surf sq = load("Menus/Ordres/squads.png"), ve = load("Menus/Ordres/vehicules.png");
  ASSERT_TRUE(sq && ve);
  EXPECT_EQ(sq->w, ve->w);
  EXPECT_EQ(sq->h, ve->h);
  expectImage("Menus/Ordres/barre.png");
}

TEST_F(DataTree, KeyObjects) {
  for (const char* f : kDivers) expectImage(std::string("Divers/") + f);
  for (const char* f : {"Divers/cc-allie.png", "Divers/cc-neutre.png", "Divers/cc-ennemi.png"})
    expectImage(f, 100, 100);
  Surf lift = load("Divers/Ascenseur.png");
  ASSERT_TRUE(lift);
  // 130 is the width of a body frame, and the test is strict: a lift of exactly 130 px fails.
  EXPECT_GT(lift->w, 130) << "a lift carries a whole soldier box";
}

TEST_F(DataTree, ContentCatalogs) {
  for (const char* c :
       {"Objets.txt", "ObjetsDestructible.txt", "Obstacles.txt", "Ombres.txt", "Objets_Animes.txt"})
    expectCatalogFormat(c);
  // Entries of this catalog are complete file names, extension included. Those of
  // ObjetsDestructible.txt are folder names, and those of Objets_Animes.txt are prefixes to which
  // a frame number is added.
  for (const std::string& l : lines("Objets.txt")) expectImage("Objets/" + l);
  for (const std::string& l : lines("Obstacles.txt")) expectImage("Obstacles/" + l);
  for (const std::string& l : lines("Ombres.txt")) {
    EXPECT_EQ(l.find_first_of("NR"), std::string::npos) << l << ": the shadow reader drops capital N and R";
    expectImage("Ombres/" + l);
  }
  // The intact picture gives the size that both damaged states must share, so an object keeps its
  // outline box when its state changes.
  for (const std::string& l : lines("ObjetsDestructible.txt")) {
    Surf a = load("Objets_destructibles/" + l + "/intact.png");
    ASSERT_TRUE(a) << l;
    for (const char* st : {"endommage.png", "detruit.png"}) {
      Surf s = load("Objets_destructibles/" + l + "/" + st);
      ASSERT_TRUE(s) << l << st;
      EXPECT_EQ(s->w, a->w);
      EXPECT_EQ(s->h, a->h);
    }
  }
  for (const std::string& l : lines("Objets_Animes.txt")) {
    // With a name ending in 1, frame 1 of "x1" would be "x11.png", which is also frame 11 of "x".
    EXPECT_FALSE(l.back() >= '0' && l.back() <= '9') << l << ": a final digit collides with frame numbers";
    expectImage("Objets_Animes/" + l + "1.png");
  }
  // steps: some climbable (16-32 px), some blocking (> 32 px)
  bool climb = false, block = false;
  for (const std::string& l : lines("Obstacles.txt")) {
    Surf s = load("Obstacles/" + l);
    // The load failure has already been reported by the first pass over this catalog, so it is
    // passed over here.
    if (!s) continue;
    // Heights of 16 and 32 both count as climbable, 33 and more as blocking, and less than 16 as
    // neither. One picture of each kind anywhere in the catalog is enough.
    if (s->h >= 16 && s->h <= 32) climb = true;
    if (s->h > 32) block = true;
  }
  EXPECT_TRUE(climb);
  EXPECT_TRUE(block);
}

TEST_F(DataTree, Vehicles) {
  // minW and minH are exclusive: the rider's picture must be at least 171x129. extras lists the
  // moving parts that must load, with no demand on their size.
  struct Kind {
    const char* family;
    const char* folder;
    int minW, minH;
    std::vector<const char*> extras;
  };
  const Kind kinds[] = {
      {"Terrestres", "rider/", 170, 128, {"Tourelle.png", "roues-1.png", "roues-2.png", "roues-stop.png"}},
      {"Terrestres", "tourelles/", 144, 62, {}},
      {"Aeriens", "helicopter/", 435, 154, {"helice1.png", "helice2.png", "helicestop.png"}},
      {"Aeriens", "Lotus/", 282, 153, {}},
      {"Aeriens", "transport/", 152, 67, {}},
      {"Aeriens", "ares/", 215, 194, {}},
      {"Polyvalents", "zeus/", 300, 231, {}},
      {"Polyvalents", "skyhunter/", 223, 130, {}},
      {"Polyvalents", "RKS/", 372, 97, {}}};
  for (const char* fam : {"Terrestres", "Aeriens", "Polyvalents"}) {
    std::string cat = std::string("Vehicules/") + fam + ".txt";
    expectCatalogFormat(cat);
    for (const std::string& l : lines(cat)) {
      bool known = false;
      // Building a std::string from fam makes this a comparison of text instead of pointers. The
      // check runs one way: each catalog entry must be in the table, while a table entry left out
      // of the catalogs is accepted, although its pictures are still required below.
      for (const Kind& k : kinds) known |= (k.family == std::string(fam) && l == k.folder);
      EXPECT_TRUE(known) << cat << ": unknown vehicle folder " << l;
    }
  }
  for (const Kind& k : kinds) {
    std::string d = std::string("Vehicules/") + k.family + "/" + k.folder;
    Surf n = load(d + "normal.png"), w = load(d + "die.png");
    ASSERT_TRUE(n && w) << d;
    EXPECT_GT(n->w, k.minW) << d;
    EXPECT_GT(n->h, k.minH) << d;
    for (const char* e : k.extras) expectImage(d + e);
  }
  expectImage("Vehicules/tourelle.png");
}

TEST_F(DataTree, BackdropsGroundsWeatherCinematics) {
  for (const char* f : {"foret/", "ville/", "desert/", "nuit/"}) {
    expectImage(std::string("Fonds/") + f + "1.jpg", 960, 544);
    expectWav(std::string("Fonds/") + f + "Ambiance.wav");
  }
  for (const char* g : {"herbe/", "beton/", "sable/", "neige/", "eau/", "eau2/", "eau3/"}) {
    Surf s = load(std::string("Sol/") + g + "1.png");
    ASSERT_TRUE(s) << g;
    expectImage(std::string("Sol/") + g + "ssol.png");
    // Comparing the first three letters catches "eau/", "eau2/" and "eau3/" together; water has no
    // walking surface, so only its files are checked.
    if (std::string(g).compare(0, 3, "eau") != 0) {
      // the walking surface sits 23 px above the tile's bottom; opaque below it
      EXPECT_EQ(alphaAt(s.get(), s->w / 2, s->h - 10), 255) << g;
      // Row h - 21 lies just under the surface at h - 23, and h - 10 lies well inside the ground;
      // both are read in the middle column.
      EXPECT_EQ(alphaAt(s.get(), s->w / 2, s->h - 21), 255) << g;
      EXPECT_LT(alphaAt(s.get(), 3, 2), 255) << g << ": sky shows above the surface";
    }
  }
  expectImage("Sol/base.png");
  for (const char* w : {"Pluie/", "Neige/"}) {
    Surf s = load(std::string(w) + "1.png");
    ASSERT_TRUE(s) << w;
    // The picture must tile the screen without a cut piece: a width of 320 fits three times into
    // 960, while 300 would leave 60 px over.
    EXPECT_EQ(960 % s->w, 0);
    EXPECT_EQ(544 % s->h, 0);
  }
  EXPECT_FALSE(exists("Rien/1.png")) << "\"Rien/\" means no weather";
  for (const char* c : {"Cinematiques/Queno1.jpg", "Cinematiques/khhio1.jpg", "Cinematiques/prologue1.jpg"})
    expectImage(c, 960, 544);
  EXPECT_FALSE(exists("Cinematiques/1.jpg"));
}

// ---- screen geometry the pictures must leave alone (positions the game fixes)

// A soldier standing on the ground line: 126 px frame whose bottom is 15 px above the screen's
// bottom, head from 15 px into the frame, feet 8 px above the frame's bottom.
constexpr int kSoldierTop = 544 - 126 - 15;  // 403
constexpr int kHeadTop = kSoldierTop + 15;   // 418
// The same line measured from the frame's top: 403 + 126 - 8 = 521, that is 23 px above the bottom
// of the screen.
constexpr int kFeetLine = 544 - 15 - 8;      // 521

// Half-open rectangle in screen pixels: it covers x to x + w - 1 and y to y + h - 1. what only
// names the zone in failure messages.
struct Zone {
  const char* what;
  int x, y, w, h;
};

// Pixels of a picture drawn at (ox, oy) that are not fully transparent inside a screen zone.
int opaqueIn(SDL_Surface* s, int ox, int oy, const Zone& z) {
  int n = 0;
  // Clips the zone to the picture before reading, since alphaAt does not. If the two do not
  // overlap the loops never run and the count is 0. Subtracting ox and oy turns screen positions
  // back into picture positions.
  for (int y = std::max(z.y, oy); y < std::min(z.y + z.h, oy + s->h); ++y)
    for (int x = std::max(z.x, ox); x < std::min(z.x + z.w, ox + s->w); ++x)
      n += alphaAt(s, x - ox, y - oy) != 0;
  return n;
}

// 0 means that nothing of the picture shows, and 255 that at least one pixel is solid or that the
// format has no alpha channel.
Uint8 maxAlpha(SDL_Surface* s) {
  Uint8 m = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) m = std::max(m, alphaAt(s, x, y));
  return m;
}

// Row from which a ground picture is opaque down to its bottom, taken over the columns (median),
// so thin grass blades above the surface do not count.
int walkingRow(SDL_Surface* s) {
  std::vector<int> rows;
  for (int x = 0; x < s->w; ++x) {
    // Climbs from the bottom while the pixel above is fully opaque. In a 60 px tile with soil from
    // row 37 down, the column stops at y = 37, or 23 px above the bottom. A column whose lowest
    // pixel is not opaque gives s->h.
    int y = s->h;
    while (y > 0 && alphaAt(s, x, y - 1) == 255) --y;
    rows.push_back(y);
  }
  // Only the middle value is needed, so a partial sort is enough. If most columns give 37 and a
  // few blades give 30, the median stays 37. The picture must have at least one column.
  std::nth_element(rows.begin(), rows.begin() + rows.size() / 2, rows.end());
  return rows[rows.size() / 2];
}

TEST_F(DataTree, HudLeavesSoldiersOnTheGroundLineVisible) {
  Surf hud = load("HUD.png");
  ASSERT_TRUE(hud);
  // the gauges at the top have their panels; between a standing soldier's head and his feet the
  // frame is clear over the whole width (the bottom corners included)
  EXPECT_GT(opaqueIn(hud.get(), 0, 0, {"name panel", 0, 0, 300, 90}), 0);
  // Covers rows 418 to 520, 103 in all. Any alpha above 0 counts, so even a faint shadow in the
  // frame fails here.
  EXPECT_EQ(opaqueIn(hud.get(), 0, 0, {"ground line", 0, kHeadTop, 960, kFeetLine - kHeadTop}), 0)
      << "HUD.png covers soldiers standing on the ground line";
  // the weapon silhouettes are drawn at (6, 444) and (786, 444), over soldiers at the corners,
  // and above the ammunition texts at y 515: half see-through, inside their corner
  std::vector<std::string> silhouettes;
  for (const char* n : kFirearms) silhouettes.push_back(std::string("Armes/") + n + "/ombre.png");
  for (const char* b : kBlades) silhouettes.push_back(std::string("Armes/") + b + "ombre.png");
  for (const char* f : {"Armes/Grenades/ombre.png", "Armes/Fumigene/ombre.png", "Armes/Mines/ombre.png",
                        "Armes/Vitesse/ombre.png", "Armes/Force/ombre.png", "Armes/Regeneration/ombre.png"})
    silhouettes.push_back(f);
  for (const std::string& f : silhouettes) {
    Surf o = load(f);
    ASSERT_TRUE(o) << f;
    // The highest alpha in the picture must be at most 140 of 255, about 55 percent, so one solid
    // pixel is enough to fail the silhouette.
    const Uint8 a = maxAlpha(o.get());
    EXPECT_GT(a, 0) << f << " shows nothing";
    EXPECT_LE(a, 140) << f << " hides the soldier behind it";
    // Sets the real limits for every silhouette: 71 px of height here and 174 px of width on the
    // next line, taken at the right-hand corner.
    EXPECT_LE(444 + o->h, 515) << f << " runs into the ammunition text";
    EXPECT_LE(786 + o->w, 960) << f;
  }
}

TEST_F(DataTree, MenuPicturesKeepTitlesAndListsClear) {
  // the background's title sits between the two key-hint pictures of the bottom corners
  const Zone logo{"title band", 300, 480, 360, 64};
  Surf start = load("Start.png");
  ASSERT_TRUE(start);
  int inBand = 0, outside = 0;
  // Start.png has no alpha channel, as RootFilesLoad demands, so the title can only be told from
  // the background by colour. The surface is locked once around the scan and the pixels are read
  // directly.
  SDL_LockSurface(start.get());
  for (int y = 0; y < start->h; ++y)
    for (int x = 0; x < start->w; ++x) {
      Uint32 px = 0;
      std::memcpy(&px, (Uint8*)start->pixels + y * start->pitch + x * start->format->BytesPerPixel,
                  start->format->BytesPerPixel);
      Uint8 r, g, b;
      SDL_GetRGB(px, start->format, &r, &g, &b);
      // All three conditions are needed: (230, 180, 60) counts as gold, while white passes on red
      // and green but is refused on blue.
      if (!(r > 200 && g > 150 && b < 150)) continue;  // the title's gold
      const bool in = x >= logo.x && x < logo.x + logo.w && y >= logo.y && y < logo.y + logo.h;
      (in ? inBand : outside) += 1;
    }
  SDL_UnlockSurface(start.get());
  EXPECT_GT(inBand, 300) << "no title in its band";
  EXPECT_EQ(outside, 0) << "the title spreads where the key-assignment rows, lists or hero title are";

  // The key-hint boxes in the two bottom corners, from y 504 to the bottom edge. They leave x 300
  // to 659 free, which is exactly the title band's width.
  const Zone hints[] = {{"navigation", 0, 504, 300, 40}, {"navigation2", 660, 504, 300, 40}};
  struct Overlay {
    std::string file;
    std::vector<Zone> clear;
  };
  // Ends at 220 + 284 = 504, where the key hints begin, so the two zones meet without overlapping.
  const Zone weaponList{"weapon list", 0, 220, 230, 284};
  const Zone menuItems{"menu items", 0, 225, 230, 180};
  const Zone missionList{"mission list", 228, 290, 232, 170};
  std::vector<Overlay> overlays;
  const char* cards[] = {"fusils/rkar.png",         "fusils/N10.png",          "fusils/old.png",
                         "fusils/rksg.png",         "fusils/ne.png",           "fusils/ohg.png",
                         "fusils/ndestructor.png",  "fusils/ndl.png",          "legeres/rkh.png",
                         "legeres/Migal513.png",    "legeres/N897.png",        "legeres/1SK.png",
                         "melee/couteau.png",       "melee/hg-2.png",          "melee/hg.png",
                         "melee/kaiygh.png",        "melee/azura.png",         "projectile/grenade.png",
                         "projectile/fumigene.png", "projectile/bouclier.png", "projectile/mines.png",
                         "aura/vitesse.png",        "aura/force.png",          "aura/regeneration.png"};
  // The weapon cards must keep both hint boxes free, the mission pictures only the left one and
  // the credits only the right one.
  for (const char* c : cards)
    overlays.push_back(
        {std::string("Menus/histoire/missions/armes/") + c, {logo, weaponList, hints[0], hints[1]}});
  for (int k = 1; k <= 7; ++k)
    overlays.push_back(
        {"Menus/histoire/Missions/" + std::to_string(k) + ".png", {logo, menuItems, missionList, hints[0]}});
  overlays.push_back({"Menus/Start/Credits/credits.png", {logo, hints[1]}});
  // the pause picture lies over the level's HUD: name, life and aura bars, life count
  overlays.push_back({"Menus/Pause/pause.png", {{"HUD gauges", 0, 0, 300, 86}}});
  for (const Overlay& o : overlays) {
    Surf s = load(o.file);
    ASSERT_TRUE(s) << o.file;
    // A blank picture would pass every clear-zone check below, so it is ruled out first.
    EXPECT_GT(maxAlpha(s.get()), 0) << o.file << " is empty";
    for (const Zone& z : o.clear)
      EXPECT_EQ(opaqueIn(s.get(), 0, 0, z), 0) << o.file << " covers the " << z.what;
  }

  // hero pictures, centred (one hero) or side by side about the middle (both): under the
  // "Character's Choice" title at y 40 and above the background's title
  TTF_Font* f = TTF_OpenFont(P("police.ttf").c_str(), 18);
  ASSERT_NE(f, nullptr);
  // Bottom of a one-line title written at y 40: a line height of 21 gives 61.
  const int titleBottom = 40 + TTF_FontLineSkip(f);
  TTF_CloseFont(f);
  for (const char* h : {"varkon", "lisk", "varkonnonselec", "lisknonselec"}) {
    Surf s = load(std::string("Menus/histoire/missions/personnages/") + h + ".png");
    ASSERT_TRUE(s) << h;
    // Vertical centring. A height of 416 gives top = 64 and a bottom at 480, just touching the
    // title band. At 418 the bottom is 481 and fails, so with line heights up to 23 the lower
    // limit is the one that decides.
    const int top = (544 - s->h) / 2;
    EXPECT_GE(top, titleBottom) << h << " covers the hero choice's title";
    EXPECT_LE(top + s->h, logo.y) << h << " covers the background's title";
    EXPECT_LE(s->w, 480) << h << ": two side by side must fit the screen";
  }
}

TEST_F(DataTree, PauseHidesATimedLevelsCountdownUnderItsWexCounter) {
  // the pause's "Actual Wex : " counter is written at (600, 30) and a timed level's countdown
  // stands at (600, 40) under it: the pause picture, drawn between them, must hide the countdown
  // wholly, or the two lines are read one through the other
  Surf pause = load("Menus/Pause/pause.png");
  ASSERT_TRUE(pause);
  TTF_Font* f = TTF_OpenFont(P("police.ttf").c_str(), 18);
  ASSERT_NE(f, nullptr);
  int wCompte = 0, wWex = 0, h = 0;
  // Measures long sample texts in the game's font, so the boxes below follow the font instead of
  // fixed pixel widths.
  TTF_SizeText(f, "99 min 59 sec", &wCompte, &h);
  TTF_SizeText(f, "Actual Wex : 99999", &wWex, nullptr);
  const int saut = TTF_FontLineSkip(f);
  TTF_CloseFont(f);
  ASSERT_GT(wCompte, 0);
  struct Ligne {
    const char* what;
    int x, y, w, h;
  };
  // Takes the larger of the measured text height and the line height, so the box covers a full
  // text row.
  for (const Ligne& l : {Ligne{"countdown", 600, 40, wCompte, std::max(h, saut)},
                         Ligne{"Wex counter", 600, 30, wWex, std::max(h, saut)}}) {
    SCOPED_TRACE(l.what);
    // Counts every pixel that is not fully opaque, stricter than opaqueIn, which only asks for
    // alpha above 0. Both boxes must lie inside the picture, because alphaAt does not clip.
    int clairs = 0;
    for (int y = l.y; y < l.y + l.h; ++y)
      for (int x = l.x; x < l.x + l.w; ++x) clairs += alphaAt(pause.get(), x, y) != 255;
    EXPECT_EQ(clairs, 0) << "the pause picture lets the level show through under the " << l.what;
  }
}

TEST_F(DataTree, EditorStripRestsThingsOnTheWalkingLine) {
  Surf strip = load("Sol/base.png");
  ASSERT_TRUE(strip);
  const int line = walkingRow(strip.get());
  // its visible top is the line: nothing drawn above it
  EXPECT_EQ(opaqueIn(strip.get(), 0, 0, {"above the line", 0, 0, strip->w, line}), 0);
  // drawn at half size with its bottom on the level's bottom edge, the line lies where the levels'
  // grounds put theirs: the same height above the bottom (G5: 23 px, feet at 521 of 544)
  const int fromBottom = strip->h - line;
  // 544 - 521 = 23, so a strip whose line is 22, 23 or 24 px above its bottom passes.
  EXPECT_NEAR(fromBottom, 544 - kFeetLine, 1);
  // The suffix "1.png" is added to each name, so the last entry reads Sol/base.png1.png, the
  // ground of a new map, and not the strip itself.
  for (const char* g : {"herbe/", "beton/", "sable/", "neige/", "base.png"}) {
    Surf s = load(std::string("Sol/") + g + "1.png");
    ASSERT_TRUE(s) << g;
    EXPECT_NEAR(s->h - walkingRow(s.get()), fromBottom, 1)
        << g << ": walking line differs from the editor's strip";
  }
  // the editor draws six half-size tiles from two tiles left of the view: they cover its 760 px
  // map area, whatever the scrolling, only when a half tile is 380 px wide
  EXPECT_GE(strip->w / 2, 380) << "the strip leaves the right of the map view bare";
}

TEST_F(DataTree, NewMapDefaultsHaveTheirFiles) {
  // a new map's background "fond2.png" and ground "base.png" are used as they are, with the frame
  // numbers appended
  expectImage("Fonds/fond2.png1.jpg", 960, 544);
  expectWav("Fonds/fond2.pngAmbiance.wav");
  expectImage("Sol/base.png1.png");
  expectImage("Sol/base.pngssol.png");
}

TEST_F(DataTree, ShadesAreRgbSoTheGameCanVeilThem) {
  // every shade gets per-surface alpha 128, which SDL ignores on pictures with an alpha channel:
  // RGB, with a colour key for the parts that show nothing
  std::vector<std::string> shades;
  for (const std::string& l : lines("Ombres.txt")) shades.push_back("Ombres/" + l);
  // Not every object has a shade, so only those with a file of the same name are added. A name
  // listed in both catalogs is merely checked twice.
  for (const std::string& l : lines("Objets.txt"))
    if (exists("Ombres/" + l)) shades.push_back("Ombres/" + l);
  ASSERT_GE(shades.size(), 3u);
  // A 32-bit canvas with red in bits 16 to 23 and no alpha mask, so white is 0xFFFFFF and red can
  // be taken out with a shift. One canvas serves all the shades, which must therefore fit into
  // 320x240.
  SDL_Surface* fondBlanc = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(fondBlanc, nullptr);
  for (const std::string& f : shades) {
    Surf s = load(f);
    ASSERT_TRUE(s) << f;
    EXPECT_EQ(s->format->Amask, 0u) << f << " has an alpha channel: the game's half transparency is lost";
    // Fatal on purpose: the colorkey field compared below has a meaning only while this flag is
    // set.
    ASSERT_TRUE(s->flags & SDL_SRCCOLORKEY) << f << " would veil its whole rectangle";
    // SDL would clip a larger picture without complaint, but the comparison loop would then read
    // beyond the canvas.
    ASSERT_LE(s->w, fondBlanc->w);
    ASSERT_LE(s->h, fondBlanc->h);
    // drawn as the game does, over white: kept pixels come out half way, keyed ones stay white
    SDL_FillRect(fondBlanc, nullptr, 0xFFFFFF);
    SDL_SetAlpha(s.get(), SDL_SRCALPHA, 128);
    ASSERT_EQ(SDL_BlitSurface(s.get(), nullptr, fondBlanc, nullptr), 0);
    int veiled = 0, bare = 0, wrong = 0;
    SDL_LockSurface(s.get());
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint32 px = 0;
        std::memcpy(&px, (Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        // Keeps the 24 low bits for smaller formats and all 32 for four-byte ones, so the raw
        // value can be compared with the surface's colour key.
        px &= (s->format->BytesPerPixel == 4) ? 0xFFFFFFFFu : 0xFFFFFFu;
        Uint8 r, g, b;
        SDL_GetRGB(px, s->format, &r, &g, &b);
        // pitch counts bytes and the pointer steps in 4-byte pixels, hence the division by 4.
        const Uint32 out = static_cast<Uint32*>(fondBlanc->pixels)[y * fondBlanc->pitch / 4 + x];
        const int outR = (out >> 16) & 0xFF;
        if (px == s->format->colorkey) {
          ++bare;
          wrong += out != 0xFFFFFFu;
        } else {
          ++veiled;
          // Black over white should give about (0 + 255) / 2 = 127 at alpha 128. The margin of 3
          // absorbs rounding in the blitter and colour conversion; only red is compared.
          wrong += std::abs(outR - (r + 255) / 2) > 3;
        }
      }
    SDL_UnlockSurface(s.get());
    EXPECT_GT(veiled, 0) << f;
    EXPECT_GT(bare, 0) << f;
    EXPECT_EQ(wrong, 0) << f << ": not drawn at half opacity";
  }
  SDL_FreeSurface(fondBlanc);
}

TEST_F(DataTree, NoMirrorOrSaveFilesShipped) {
  std::vector<std::string> bad;
  // A std::function, because the lambda calls itself through this name; it must be captured by
  // reference, as it is not yet filled when the lambda is created.
  std::function<void(const std::string&)> walk = [&](const std::string& rel) {
    DIR* d = opendir(P(rel).c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      // Without this the walk would enter the same directory, or its parent, again and again.
      if (n == "." || n == "..") continue;
      // At the root the name is used alone, so that P does not receive a path with a leading
      // slash.
      std::string r = rel.empty() ? n : rel + "/" + n;
      if (isDir(r)) {
        walk(r);
        continue;
      }
      // Suffix test. The length is compared first because n.size() is unsigned: for a name shorter
      // than the suffix, the subtraction would wrap round to a huge position.
      auto ends = [&](const char* s) {
        return n.size() >= std::strlen(s) && n.compare(n.size() - std::strlen(s), std::string::npos, s) == 0;
      };
      if (ends(".png1") || ends(".png2") || ends(".sav") || n == "run11.png" || n == "run21.png")
        bad.push_back(r);
    }
    closedir(d);
  };
  walk("");
  // Only the first offender is printed, and readdir promises no order, so removing it may bring up
  // another name on the next run.
  EXPECT_TRUE(bad.empty()) << "unexpected file " << (bad.empty() ? "" : bad[0])
                           << " (a game played in the generated tree keeps its saves there, even across"
                              " rebuilds: remove them before the tests)";
}

}  // namespace
