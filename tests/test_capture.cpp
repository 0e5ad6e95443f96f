// The screenshot key: F12 on any screen writes "Captures/orvantis-YYYYMMDD-HHMMSS.png" without ever
// replacing a file, shows a notice for one second, and can never be given to an action.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Avis.h"
#include "Capture.h"
#include "Headers.h"
#include "Menus.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/Sandbox.h"
#include "support/WidgetKit.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// Local time set to UTC for the length of a test, so that names can be predicted.
class EnUTC {
 public:
  EnUTC() {
    const char* tz = std::getenv("TZ");
    had_ = tz != nullptr;
    if (had_) old_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  ~EnUTC() {
    if (had_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

std::vector<std::string> captures() {
  std::vector<std::string> v;
  std::error_code ec;
  for (fs::directory_iterator it("Captures", ec), end; !ec && it != end; it.increment(ec))
    v.push_back(it->path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

TEST(Capture, NamesFollowTheLocalDateAndTime) {
  EnUTC utc;
  const struct {
    std::time_t quand;
    const char* nom;
  } cas[] = {
      {0, "orvantis-19700101-000000.png"},
      {1798761599, "orvantis-20261231-235959.png"},  // last second of a year
      {1772330405, "orvantis-20260301-020005.png"},  // single-digit fields are padded
  };
  for (const auto& c : cas) EXPECT_EQ(NomCapture(c.quand), c.nom) << c.quand;
}

TEST(Capture, NeverReplacesAShotAndSavesTheScreenAsIs) {
  EnUTC utc;
  Sandbox box;
  WidgetScreen ecran;
  ecran.fill(10, 200, 30);
  const std::time_t t = 1798761599;
  // The folder does not exist yet; a file of the first shot's name is the player's already.
  ASSERT_EQ(EnregistrerCapture(general::ecran, t), "Captures/orvantis-20261231-235959.png");
  writeBytes("Captures/orvantis-20261231-235959-2.png", "mine");
  EXPECT_EQ(EnregistrerCapture(general::ecran, t), "Captures/orvantis-20261231-235959-3.png");
  EXPECT_EQ(EnregistrerCapture(general::ecran, t), "Captures/orvantis-20261231-235959-4.png");
  EXPECT_EQ(readBytes("Captures/orvantis-20261231-235959-2.png"), "mine");
  EXPECT_EQ(captures().size(), 4u) << "no temporary file is left beside the shots";

  SDL_Surface* png = IMG_Load("Captures/orvantis-20261231-235959.png");
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, general::ecran->w);
  EXPECT_EQ(png->h, general::ecran->h);
  Uint8 r, g, b;
  SDL_GetRGB(*static_cast<Uint32*>(png->pixels), png->format, &r, &g, &b);
  SDL_FreeSurface(png);
  EXPECT_EQ(r, 10);
  EXPECT_EQ(g, 200);
  EXPECT_EQ(b, 30);

  EXPECT_EQ(EnregistrerCapture(nullptr, t), "");
  // "Captures" taken by a file: nothing is written and the failure is not hidden.
  Sandbox autre;
  writeBytes("Captures", "not a folder");
  EXPECT_EQ(EnregistrerCapture(general::ecran, t), "");
}

TEST(Capture, TheNoticeShowsForOneSecondOfTheGameClock) {
  WidgetScreen ecran;
  platform::useManualClock(5000);
  AfficherAvis("Screenshot saved: Captures/x.png", DUREE_AVIS_CAPTURE_MS);
  // Is anything of the notice drawn on a white screen?
  auto dessine = [&] {
    for (int y = 0; y < general::ecran->h; y += 2)
      for (int x = 0; x < general::ecran->w; x += 2)
        if (!ecran.isColour(x, y, 255, 255, 255)) return true;
    return false;
  };
  struct Moment {
    long apres_ms;
    bool montre;
  };
  for (const Moment& m : {Moment{0, true}, Moment{999, true}, Moment{1000, false}, Moment{4000, false}}) {
    platform::useManualClock(5000 + m.apres_ms);
    ecran.fill(255, 255, 255);
    DessinerAvis(general::ecran);
    EXPECT_EQ(dessine(), m.montre) << m.apres_ms << " ms after";
    EXPECT_EQ(AvisEnCours(), m.montre ? "Screenshot saved: Captures/x.png" : "") << m.apres_ms << " ms after";
  }
  AfficherAvis("", 0);
  platform::useRealClock();
}

// F12 in the key screen while it waits for a key: the screenshot is taken (the key never reaches
// the screen); and should an F12 reach the screen anyway, it is not assigned: the next key is.
class CaptureDansLesEcrans : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    platform::ignoreRealEvents(true);
    platform::useManualClock(0);
    platform::resetScript();
    general::continuer = true;
    AfficherAvis("", 0);  // no notice left over from another test
    for (int i = 0; i < 14; ++i) touches_[i] = *controles::Assigns[i];
  }
  void TearDown() override {
    platform::setKeyHandler(TOUCHE_CAPTURE, &CaptureEcran);
    AfficherAvis("", 0);
    platform::resetScript();
    platform::ignoreRealEvents(false);
    platform::useRealClock();
    for (int i = 0; i < 14; ++i) *controles::Assigns[i] = touches_[i];
    Touches.effacer();
  }
  Sandbox box_;
  WidgetScreen ecran_;
  long touches_[14];
};

TEST_P(CaptureDansLesEcrans, F12IsTheScreenshotKeyAndNeverAnAction) {
  const bool cle_branchee = GetParam();
  if (!cle_branchee) platform::setKeyHandler(TOUCHE_CAPTURE, nullptr);
  // Whether a notice was on the picture each frame showed, with the clock.
  std::vector<std::pair<long, bool>> bandes;
  platform::setFrameHook([&](long) { bandes.emplace_back(platform::ticks(), !AvisEnCours().empty()); });
  // Row 2, Return, F12, the space bar; Escape two seconds later closes the page.
  const std::pair<long, int> keys[] = {{0, SDLK_DOWN}, {2, SDLK_DOWN},  {4, SDLK_RETURN},
                                       {6, SDLK_F12},  {8, SDLK_SPACE}, {48, SDLK_ESCAPE}};
  for (const auto& [frame, k] : keys) {
    platform::scheduleKey(frame, k, true, static_cast<Uint16>(k < 128 ? k : 0));
    platform::scheduleKey(frame + 1, k, false);
  }
  controles::C_SAUT = 'j';
  Assignations();
  EXPECT_EQ(controles::C_SAUT, SDLK_SPACE);
  for (int i = 0; i < 14; ++i) EXPECT_NE(*controles::Assigns[i], TOUCHE_CAPTURE) << "row " << i;
  EXPECT_EQ(captures().size(), cle_branchee ? 1u : 0u);
  // With the key on, the notice shows from the shot for one second, and only then: the page waits
  // 50 ms a frame.
  long montre_ms = 0;
  for (const auto& b : bandes) montre_ms += b.second ? 50 : 0;
  if (cle_branchee) {
    EXPECT_GE(montre_ms, 950);
    EXPECT_LE(montre_ms, 1050);
  } else {
    EXPECT_EQ(montre_ms, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Capture, CaptureDansLesEcrans, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "KeyOn" : "KeyReachingTheScreen"; });
