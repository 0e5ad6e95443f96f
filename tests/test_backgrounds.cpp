// The backdrop (animated frames, the ambience stream on channel 0), the ground strip repeating
// across the camera and the underground rows of underwater levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Fonds.h"
#include "Headers.h"
#include "platform/Clock.h"
#include "sound/fsound.h"
#include "support/LevelSandbox.h"

using namespace testsupport;

namespace {
// Both values are 0xRRGGBB, the form the tests compare with niveau.pixel. GRIS equals the fill
// colour of effacer, so a pixel still reading GRIS was not painted by the draw under test.
constexpr Uint32 ROUGE = 0xFF0000, GRIS = 0x7A7A7A;

// A w x h tile whose first column (or first row) is red and the rest green (or blue).
void tuile(const std::string& nom, int w, int h, bool marque_colonne, Uint32 fond) {
  std::vector<Uint32> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool marque = marque_colonne ? x == 0 : y == 0;
      const Uint32 rgb = marque ? ROUGE : fond;
      // The colour moves up one byte and the low byte becomes an opaque alpha: ROUGE, 0xFF0000, is
      // written as 0xFF0000FF.
      px[size_t(y) * w + x] = (rgb << 8) | 0xFFu;  // 0xRRGGBBAA
    }
  // ASSERT_TRUE leaves only this helper when it fails, so the calling test still runs on and may
  // report further failures that stem from the lacking picture.
  ASSERT_TRUE(writePNGFromRGBA(nom, w, h, px));
}

void effacer(LevelSandbox& niveau) {
  SDL_FillRect(niveau.ecran(), nullptr, SDL_MapRGB(niveau.ecran()->format, 0x7A, 0x7A, 0x7A));
}

// Scans the 960 screen columns from left to right, so the result is in ascending order and can be
// compared directly with a list of expected tile edges.
std::vector<int> rouges_ligne(LevelSandbox& niveau, int y) {
  std::vector<int> v;
  for (int x = 0; x < 960; ++x)
    if (niveau.pixel(x, y) == ROUGE) v.push_back(x);
  return v;
}
std::vector<int> rouges_colonne(LevelSandbox& niveau, int x) {
  std::vector<int> v;
  for (int y = 0; y < 544; ++y)
    if (niveau.pixel(x, y) == ROUGE) v.push_back(y);
  return v;
}
}  // namespace

TEST(Ground, TilesRepeatAcrossTheCameraWithSpareTiles) {
  LevelSandbox niveau;
  tuile("Sol/herbe_t/1.png", 256, 32, true, 0x00C000);
  Sol sol("Sol/herbe_t/");
  EXPECT_EQ(sol.layer, 1);
  EXPECT_EQ(sol.nb_frame, 1);
  EXPECT_EQ(sol.position.y, 544 - 32) << "the strip's lower edge is on the world line y = H";
  EXPECT_FALSE(sol.physique);
  // Tile left edges at i * 256 - S.x; the visible ones carry the red column.
  struct Cas {
    // For S.x = 1000, tile 4 starts at 4 * 256 - 1000 = 24. The last two cases are the ends of the
    // Sint16 range: with 32767 the first visible edge belongs to tile 128, whose world x of 32768
    // no longer fits 16 bits.
    Sint16 sx;
    std::vector<int> bords;
  } cas[] = {{1000, {24, 280, 536, 792}},  // i = 1 .. 7: x = -744, -488, ... 792
             {-300, {44, 300, 556, 812}},  // camera left of the origin: i = -3 .. 3
             {0, {0, 256, 512, 768}},
             {-32768, {0, 256, 512, 768}},
             {32767, {1, 257, 513, 769}}};
  for (const Cas& c : cas) {
    general::Scrolling = {c.sx, 0, 0, 0};
    effacer(niveau);
    sol.bliting();
    EXPECT_EQ(rouges_ligne(niveau, 520), c.bords) << "S.x = " << c.sx;
    // The edge list alone can't prove this: with S.x = -300 the first red column is at 44, and
    // columns 0 to 43 belong to a tile whose own red column is off screen.
    EXPECT_NE(niveau.pixel(0, 530), GRIS) << "the ground covers the screen's left edge, S.x = " << c.sx;
    EXPECT_NE(niveau.pixel(959, 530), GRIS) << "and its right edge, S.x = " << c.sx;
  }
  // The strip's top moves from 512 to 612, below the 544 screen rows, so row 520 must keep the
  // grey.
  general::Scrolling = {0, -100, 0, 0};  // looking up: the strip lies lower on screen
  effacer(niveau);
  sol.bliting();
  EXPECT_EQ(niveau.pixel(10, 520), GRIS);
}

TEST(Underground, RowsFromTheGroundLineDownToTheCamera) {
  LevelSandbox niveau;
  general::sous_marin = true;
  tuile("Sol/fond_t/ssol.png", 100, 128, false, 0x0000C0);
  SSol ssol("Sol/fond_t/");
  EXPECT_EQ(ssol.layer, 0);
  EXPECT_EQ(ssol.position.y, 544 - 128);
  ASSERT_NE(ssol.image[0], nullptr);
  EXPECT_EQ(ssol.image[1], nullptr) << "only the full-size image is kept";
  struct Cas {
    Sint16 sy;
    // Row k has its top at 544 + 128 * k - S.y. With S.y = 1000, row 4 gives 544 + 512 - 1000 =
    // 56, and rows 0 to 3 start above the screen.
    std::vector<int> rangees;
    bool couvert;
  } cas[] = {
      {300, {244, 372, 500}, false},  // rows 0, 1, 2
      {0, {}, false},                 // the first row lies just below the screen
      {-50, {}, false},
      {1000, {56, 184, 312, 440}, true},  // rows 0 .. 7: the whole screen is underground
  };
  for (const Cas& c : cas) {
    general::Scrolling = {37, c.sy, 0, 0};
    effacer(niveau);
    ssol.bliting();
    EXPECT_EQ(rouges_colonne(niveau, 480), c.rangees) << "S.y = " << c.sy;
    // Opposite corners are tested together. With S.y = 300 the bottom left is painted but the top
    // right is still grey, so the screen doesn't count as covered.
    EXPECT_EQ(niveau.pixel(0, 543) != GRIS && niveau.pixel(959, 0) != GRIS, c.couvert) << c.sy;
  }
}

TEST(Backdrop, FramesCycleEvery200MsAndIgnoreTheCamera) {
  struct Cas {
    int nb;
  } cas[] = {{4}, {10}};
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    const std::string dir = "Fonds/ciel" + std::to_string(c.nb) + "/";
    for (int k = 1; k <= c.nb; ++k)  // picture files named .jpg: loaded by content
      ASSERT_TRUE(writePNG(dir + std::to_string(k) + ".jpg", 64, 48, Uint8(20 * k), 0x10, 0x10));
    ASSERT_TRUE(
        writePNG(dir + std::to_string(c.nb + 2) + ".jpg", 64, 48, 0xFF, 0xFF, 0xFF));  // after a gap: ignored
    Fond fond(dir.c_str());
    EXPECT_EQ(fond.nb_frame, c.nb);
    EXPECT_EQ(fond.layer, 0);
    EXPECT_EQ(fond.TramePrincipale.w, 64);
    EXPECT_EQ(fond.position.x, 0);
    general::Scrolling = {5000, -700, 0, 0};
    std::vector<int> vus;
    for (int pas = 0; pas <= c.nb; ++pas) {
      effacer(niveau);
      fond.bliting();
      // Frame k has a red value of 20 * k, so red / 20 - 1 gives back its zero-based index; the
      // tenth frame's 200 still fits a Uint8.
      vus.push_back(int(niveau.pixel(3, 3) >> 16) / 20 - 1);
      // 201 ms is just over one frame period, so successive draws advance by one frame. The extra
      // draw after the last frame shows the wrap: with 4 frames, 0, 1, 2, 3, 0.
      platform::advanceClock(201);
    }
    for (int pas = 0; pas <= c.nb; ++pas) EXPECT_EQ(vus[pas], pas % c.nb) << c.nb << " frames, step " << pas;
  }
}

TEST(Backdrop, AmbienceLoopsOnChannelZeroUntilTheBackdropGoes) {
  LevelSandbox niveau;
  ASSERT_TRUE(writeWAV("Fonds/amb_t/Ambiance.wav", 100));
  ASSERT_TRUE(writePNG("Fonds/amb_t/1.jpg", 10, 10, 1, 1, 1));
  auto fond = std::make_unique<Fond>("Fonds/amb_t/");
  ASSERT_NE(fond->Ambiance, nullptr);
  FSOUND_STREAM* flux = fond->Ambiance->musique;
  ASSERT_NE(flux, nullptr);
  EXPECT_TRUE(sound::streamPlaying(flux));
  EXPECT_TRUE(sound::channelPlaying(0));
  EXPECT_EQ(sound::channelVolume(0), 128);
  // Destroying the backdrop must release channel 0. The checks after it query the channel and not
  // flux, which belonged to the destroyed object.
  fond.reset();
  EXPECT_FALSE(sound::channelPlaying(0));
  EXPECT_EQ(sound::channelVolume(0), 0);
}

TEST(Backdrop, MissingAmbienceAndFramesAreHarmless) {
  LevelSandbox niveau;
  auto fond = std::make_unique<Fond>("Fonds/absent_t/");
  // The Ambiance object exists even without a sound file; only its musique is null. Code that
  // wants the stream must therefore test musique.
  ASSERT_NE(fond->Ambiance, nullptr);
  EXPECT_EQ(fond->Ambiance->musique, nullptr);
  EXPECT_FALSE(sound::channelPlaying(0));
  EXPECT_EQ(fond->nb_frame, 0);
  EXPECT_EQ(fond->image[0], nullptr);
  Sol sol("Sol/absent_t/");
  SSol ssol("Sol/absent_t/");
  EXPECT_EQ(sol.image[0], nullptr);
  EXPECT_EQ(ssol.image[0], nullptr);
  general::sous_marin = true;
  // With S.y = 400 the underground would begin at row 544 - 400 = 144, so tiles drawn by mistake
  // would show up in the sampled column.
  general::Scrolling = {0, 400, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // Each pass outlasts the 200 ms frame period, so the animation step is also exercised with
    // nb_frame at 0, where an unguarded modulo would divide by zero.
    platform::advanceClock(250);
    niveau.passe_seule();
    fond->bliting();
    sol.bliting();
    ssol.bliting();
  }
  for (int y = 0; y < 544; y += 17) ASSERT_EQ(niveau.pixel(300, y), GRIS);
  fond.reset();  // never opened: nothing to stop or close
  EXPECT_EQ(sound::channelVolume(0), 0);
}
