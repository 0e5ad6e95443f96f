// Loaded pictures converted for the screen by moving their channels row by row come out exactly as
// SDL_DisplayFormatAlpha makes them: format, flags, surface alpha, clip rectangle and every byte,
// for every channel order the loaders give, with and without alpha flags; pictures of other kinds
// are left to SDL.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "FormatEcran.h"
#include "LecturePNG.h"
#include "platform/Screenshot.h"
#include "support/Sandbox.h"

#ifndef ORVANTIS_DATA_DIR
// Used when the build defines no path; being relative, it is looked up from the directory the
// tests are run in.
#define ORVANTIS_DATA_DIR "data"
#endif

namespace {

// One kind of source picture: depth, channel masks, then what is set on the finished surface. A
// zero alpha mask means the pixels carry no alpha; the surface alpha is a separate value for the
// whole picture.
struct Genre {
  const char* nom;
  int bpp;
  Uint32 r, g, b, a;
  Uint32 flags;  // SDL_SRCALPHA or 0 after creation
  Uint8 alpha;
  bool colorkey;
};

// Makes a picture of noise, 1 to 90 pixels wide and 1 to 70 high, so that odd widths and single
// rows or columns can come up. Returns null if SDL cannot create it; otherwise the caller frees
// it.
SDL_Surface* image(std::mt19937& alea, const Genre& k) {
  const int w = 1 + static_cast<int>(alea() % 90), h = 1 + static_cast<int>(alea() % 70);
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, k.bpp, k.r, k.g, k.b, k.a);
  if (!s) return nullptr;
  Uint8* p = static_cast<Uint8*>(s->pixels);
  // Runs over the pitch, not the width, so padding at the end of a row gets noise too: a 24-bit
  // row of 5 pixels has 15 bytes of colour in a pitch of 16.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < s->pitch; ++x) p[y * s->pitch + x] = static_cast<Uint8>(alea());
  // SDL sets SDL_SRCALPHA by itself on a surface created with an alpha mask, so the flag must be
  // set again here for a kind that wants it off.
  SDL_SetAlpha(s, k.flags, k.alpha);
  if (k.colorkey) SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0);
  // About one picture in three gets its own clip rectangle; the others keep the whole surface. SDL
  // cuts the rectangle to the surface: in a picture 10 wide, x = 8 with a width of 40 leaves 2
  // columns. A zero width or height gives an empty clip, which must be carried over as well.
  if (alea() % 3 == 0) {
    SDL_Rect c = {static_cast<Sint16>(alea() % static_cast<unsigned>(w)),
                  static_cast<Sint16>(alea() % static_cast<unsigned>(h)), static_cast<Uint16>(alea() % 60),
                  static_cast<Uint16>(alea() % 60)};
    SDL_SetClipRect(s, &c);
  }
  return s;
}

std::vector<Uint8> octets(const SDL_Surface* s) { return testsupport::pixelBytes(s); }

TEST(FormatEcran, RowConversionGivesWhatSdlGivesForEveryKindOfPicture) {
  // The display conversions of SDL take their target format from the video surface and fail
  // without one, so the screen has to exist first.
  testsupport::headlessScreen();
  ASSERT_NE(SDL_GetVideoSurface(), nullptr);
  // Masks are values of the whole pixel: on a little-endian machine 0x000000FF is the first byte
  // in memory. The kinds vary one thing at a time, such as channel order, alpha flag, surface
  // alpha, colour key or depth, so a failure points at its cause.
  const Genre genres[] = {
      {"RGBA as loaded", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, SDL_SRCALPHA, 255, false},
      {"RGBA without alpha flag", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, 0, 255, false},
      {"RGBA with surface alpha", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, SDL_SRCALPHA, 128,
       false},
      {"ARGB (screen order)", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, SDL_SRCALPHA, 255, false},
      {"BGRA", 32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF, SDL_SRCALPHA, 255, false},
      {"RGBA with a colour key", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, SDL_SRCALPHA, 255, true},
      {"RGB 24-bit", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0, 0, 255, false},
      {"RGB 32-bit without alpha", 32, 0xFF0000, 0xFF00, 0xFF, 0, 0, 255, false},
  };
  // A fixed seed gives the same pictures on every run, so a failure can be reproduced from the
  // kind and picture number in its message.
  std::mt19937 alea(2027);
  // The counter is global and other tests may have moved it, so the check at the end uses the
  // difference. Conversions made with the switch off must not count: 5 kinds of 12 pictures give
  // 60, not 120.
  const long rapides_avant = format_ecran::rapides;
  for (const Genre& k : genres) {
    SCOPED_TRACE(k.nom);
    for (int essai = 0; essai < 12; ++essai) {
      SDL_Surface* s = image(alea, k);
      ASSERT_NE(s, nullptr);
      // The same source goes through both conversions, so a change made by the first would falsify
      // the second.
      const std::vector<Uint8> avant = octets(s);
      const Uint32 flags_avant = s->flags;
      // With the switch off the conversion is left to SDL, which gives the reference result.
      format_ecran::actif = false;
      SDL_Surface* sdl = FormatEcranAlpha(s);
      // Switched back on before the assertions below, since one that fails leaves the test at once
      // and would hand the global switch on to later tests as it stands.
      format_ecran::actif = true;
      SDL_Surface* rapide = FormatEcranAlpha(s);
      ASSERT_NE(sdl, nullptr);
      ASSERT_NE(rapide, nullptr);
      EXPECT_EQ(octets(s), avant) << "the source is left as it was";
      EXPECT_EQ(s->flags, flags_avant);
      EXPECT_EQ(rapide->w, sdl->w);
      EXPECT_EQ(rapide->h, sdl->h);
      EXPECT_EQ(rapide->pitch, sdl->pitch);
      EXPECT_EQ(rapide->flags, sdl->flags);
      EXPECT_EQ(rapide->format->BitsPerPixel, sdl->format->BitsPerPixel);
      EXPECT_EQ(rapide->format->Rmask, sdl->format->Rmask);
      EXPECT_EQ(rapide->format->Gmask, sdl->format->Gmask);
      EXPECT_EQ(rapide->format->Bmask, sdl->format->Bmask);
      EXPECT_EQ(rapide->format->Amask, sdl->format->Amask);
      EXPECT_EQ(rapide->format->alpha, sdl->format->alpha);
      EXPECT_EQ(rapide->format->colorkey, sdl->format->colorkey);
      // SDL_Rect is four 16-bit fields without padding, so comparing its raw bytes compares
      // exactly x, y, w and h.
      EXPECT_EQ(std::memcmp(&rapide->clip_rect, &sdl->clip_rect, sizeof(SDL_Rect)), 0);
      EXPECT_TRUE(octets(rapide) == octets(sdl))
          << "picture " << essai << " (" << s->w << " x " << s->h << ")";
      SDL_FreeSurface(sdl);
      SDL_FreeSurface(rapide);
      SDL_FreeSurface(s);
    }
  }
  EXPECT_EQ(FormatEcranAlpha(nullptr), nullptr);
  // The five 32-bit kinds with alpha and without a colour key went row by row.
  EXPECT_EQ(format_ecran::rapides - rapides_avant, 60);
}

TEST(FormatEcran, OpaqueRowConversionGivesWhatSdlDisplayFormatGives) {
  testsupport::headlessScreen();
  ASSERT_NE(SDL_GetVideoSurface(), nullptr);
  // A surface alpha, here 90, does not keep a 24-bit picture from the row conversion, but a colour
  // key does. The last kind has the right channels and is still handed over because of its depth.
  const Genre genres[] = {
      {"RGB 24-bit as loaded", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0, 0, 255, false},
      {"BGR 24-bit", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 255, false},
      {"RGB 24-bit with a surface alpha", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0, SDL_SRCALPHA, 90, false},
      {"RGB 24-bit with a colour key", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0, 0, 255, true},
      {"RGBA 32-bit (left to SDL)", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, SDL_SRCALPHA, 255,
       false},
  };
  std::mt19937 alea(2028);
  const long rapides_avant = format_ecran::rapides;
  for (const Genre& k : genres) {
    SCOPED_TRACE(k.nom);
    for (int essai = 0; essai < 12; ++essai) {
      SDL_Surface* s = image(alea, k);
      ASSERT_NE(s, nullptr);
      const std::vector<Uint8> avant = octets(s);
      // Same pairing as in the alpha test: the reference with the switch off, then the row
      // conversion, both from one source.
      format_ecran::actif = false;
      SDL_Surface* sdl = FormatEcran(s);
      format_ecran::actif = true;
      SDL_Surface* rapide = FormatEcran(s);
      ASSERT_NE(sdl, nullptr);
      ASSERT_NE(rapide, nullptr);
      EXPECT_EQ(octets(s), avant) << "the source is left as it was";
      EXPECT_EQ(rapide->pitch, sdl->pitch);
      EXPECT_EQ(rapide->flags, sdl->flags);
      EXPECT_EQ(rapide->format->Rmask, sdl->format->Rmask);
      EXPECT_EQ(rapide->format->Gmask, sdl->format->Gmask);
      EXPECT_EQ(rapide->format->Bmask, sdl->format->Bmask);
      EXPECT_EQ(rapide->format->Amask, sdl->format->Amask);
      EXPECT_EQ(rapide->format->alpha, sdl->format->alpha);
      EXPECT_EQ(rapide->format->colorkey, sdl->format->colorkey);
      EXPECT_EQ(std::memcmp(&rapide->clip_rect, &sdl->clip_rect, sizeof(SDL_Rect)), 0);
      EXPECT_TRUE(octets(rapide) == octets(sdl))
          << "picture " << essai << " (" << s->w << " x " << s->h << ")";
      SDL_FreeSurface(sdl);
      SDL_FreeSurface(rapide);
      SDL_FreeSurface(s);
    }
  }
  EXPECT_EQ(FormatEcran(nullptr), nullptr);
  // The three kinds without a colour key went row by row (12 pictures each), the others to SDL.
  EXPECT_EQ(format_ecran::rapides - rapides_avant, 36);
}

// The usual way: the image loader, then the conversion of the cache.
SDL_Surface* par_le_chargeur(const char* nom) {
  SDL_Surface* brut = IMG_Load(nom);
  if (!brut) return nullptr;
  // Calls SDL directly rather than FormatEcran, so this reference does not depend on the switch of
  // the row conversion. An alpha mask decides whether alpha per pixel is kept or the picture
  // becomes opaque.
  SDL_Surface* s = brut->format->Amask ? SDL_DisplayFormatAlpha(brut) : SDL_DisplayFormat(brut);
  // The conversion returned a new surface, so the loaded one is released here and the caller frees
  // the result.
  SDL_FreeSurface(brut);
  return s;
}

// Same size, format, flags, surface alpha, clip rectangle and pixel bytes.
::testing::AssertionResult memes_surfaces(SDL_Surface* a, SDL_Surface* b) {
  // Two missing surfaces fail as well, so callers may pass an unchecked result and a failed load
  // cannot pass for a match.
  if (!a || !b) return ::testing::AssertionFailure() << "missing surface";
  if (a->w != b->w || a->h != b->h || a->pitch != b->pitch) return ::testing::AssertionFailure() << "size";
  if (a->flags != b->flags)
    return ::testing::AssertionFailure() << "flags " << a->flags << " vs " << b->flags;
  const SDL_PixelFormat *f = a->format, *g = b->format;
  if (f->BitsPerPixel != g->BitsPerPixel || f->Rmask != g->Rmask || f->Gmask != g->Gmask ||
      f->Bmask != g->Bmask || f->Amask != g->Amask || f->alpha != g->alpha)
    return ::testing::AssertionFailure() << "format";
  if (std::memcmp(&a->clip_rect, &b->clip_rect, sizeof(SDL_Rect)) != 0)
    return ::testing::AssertionFailure() << "clip";
  if (octets(a) != octets(b)) return ::testing::AssertionFailure() << "pixels";
  return ::testing::AssertionSuccess();
}

// The reader has three outcomes: a surface; null with the flag set, when the loader should try;
// and null with the flag clear, when the file cannot be opened and trying again is useless.
TEST(LecturePNG, RgbaFilesReadStraightForTheScreenAndEverythingElseIsLeftToTheLoader) {
  testsupport::headlessScreen();
  testsupport::Sandbox bac;
  std::mt19937 alea(77);
  std::vector<Uint32> px(37 * 23);
  for (Uint32& p : px) p = alea();  // every alpha, transparent pixels with colours too
  ASSERT_TRUE(testsupport::writePNGFromRGBA("rgba.png", 37, 23, px));
  ASSERT_TRUE(testsupport::writePNG("plein.png", 5, 4, 10, 200, 30, 255));
  SDL_Surface* ecran = SDL_GetVideoSurface();
  ASSERT_TRUE(platform::saveSurfacePNG(ecran, "rgb.png"));  // 8-bit RGB, no alpha
  // The noise hardly compresses (37 x 23 x 4 = 3404 bytes), so the first half still holds a valid
  // signature and header and the failure comes only while the pixels are read.
  const std::string entier = testsupport::readBytes("rgba.png");
  ASSERT_TRUE(testsupport::writeBytes("coupe.png", entier.substr(0, entier.size() / 2)));
  ASSERT_TRUE(testsupport::writeBytes("faux.png", "not a picture at all"));

  struct Cas {
    const char* fichier;
    bool lu;        // read here
    bool ailleurs;  // left to the loader
  };
  const Cas cas[] = {{"rgba.png", true, false},  {"plein.png", true, false}, {"rgb.png", false, true},
                     {"coupe.png", false, true}, {"faux.png", false, true},  {"absent.png", false, false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fichier);
    // Starts as the opposite of the expected answer, so a reader that forgets to write the flag
    // fails in every case.
    bool ailleurs = !c.ailleurs;
    SDL_Surface* s = LirePNGPourEcran(c.fichier, ailleurs);
    EXPECT_EQ(s != nullptr, c.lu);
    EXPECT_EQ(ailleurs, c.ailleurs);
    SDL_Surface* attendu = par_le_chargeur(c.fichier);
    // Files left to the loader are not compared: the loader may succeed on them, as with the RGB
    // file, or fail, as with the text file.
    if (c.lu) {
      EXPECT_TRUE(memes_surfaces(s, attendu));
    } else if (!c.ailleurs) {
      EXPECT_EQ(attendu, nullptr) << "the loader cannot open it either";
    }
    if (s) SDL_FreeSurface(s);
    if (attendu) SDL_FreeSurface(attendu);
  }
  // With the switch off even a file that was read above goes to the loader. The flag starts false,
  // so it has to be written to pass.
  lecture_png::actif = false;
  bool ailleurs = false;
  EXPECT_EQ(LirePNGPourEcran("rgba.png", ailleurs), nullptr);
  EXPECT_TRUE(ailleurs);
  // The switch is global, and the next test relies on it being on.
  lecture_png::actif = true;
}

// Every PNG picture of the generated data tree reads the same both ways.
TEST(LecturePNG, EveryPictureOfTheDataTreeReadsAsTheLoaderAndConversionGiveIt) {
  namespace fs = std::filesystem;
  // One generated file stands for the whole tree: without it the test is skipped instead of
  // failing on the counts at the end.
  if (!fs::exists(std::string(ORVANTIS_DATA_DIR) + "/HUD.png"))
    GTEST_SKIP() << "the data tree was not generated";
  testsupport::headlessScreen();
  int lues = 0, autres = 0;
  for (const auto& e : fs::recursive_directory_iterator(ORVANTIS_DATA_DIR)) {
    if (!e.is_regular_file() || e.path().extension() != ".png") continue;
    const std::string nom = e.path().string();
    bool ailleurs = false;
    SDL_Surface* s = LirePNGPourEcran(nom.c_str(), ailleurs);
    // A listed file can be opened, so null is accepted only together with the flag that sends it
    // to the loader.
    if (!s) {
      EXPECT_TRUE(ailleurs) << nom;
      ++autres;
      continue;
    }
    ++lues;
    SDL_Surface* attendu = par_le_chargeur(nom.c_str());
    EXPECT_TRUE(memes_surfaces(s, attendu)) << nom;
    SDL_FreeSurface(s);
    if (attendu) SDL_FreeSurface(attendu);
  }
  // Most pictures of the tree are RGBA, and those are the ones read here.
  EXPECT_GT(lues, 1000);
  // With 1001 pictures read here, at most 100 may be left to the loader. A reader that starts
  // refusing good files fails here although each refusal is accepted above.
  EXPECT_GT(lues, 10 * autres);
}

// Every JPEG picture of the data tree (backdrops, cinematics) converts the same both ways.
TEST(FormatEcran, EveryJpegOfTheDataTreeConvertsAsSdlConvertsIt) {
  namespace fs = std::filesystem;
  if (!fs::exists(std::string(ORVANTIS_DATA_DIR) + "/HUD.png"))
    GTEST_SKIP() << "the data tree was not generated";
  testsupport::headlessScreen();
  int vues = 0;
  for (const auto& e : fs::recursive_directory_iterator(ORVANTIS_DATA_DIR)) {
    if (!e.is_regular_file() || e.path().extension() != ".jpg") continue;
    SDL_Surface* brut = IMG_Load(e.path().string().c_str());
    // Stops the whole test at the first picture that does not load, since there would be nothing
    // to convert.
    ASSERT_NE(brut, nullptr) << e.path();
    format_ecran::actif = false;
    SDL_Surface* sdl = FormatEcran(brut);
    format_ecran::actif = true;
    SDL_Surface* rapide = FormatEcran(brut);
    // Here the reference is FormatEcran with the switch off; a null from either conversion is
    // reported as a missing surface.
    EXPECT_TRUE(memes_surfaces(rapide, sdl)) << e.path();
    ++vues;
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(rapide);
    SDL_FreeSurface(brut);
  }
  // Keeps the test from passing on a tree where the loop found few or no JPEG files.
  EXPECT_GT(vues, 5);
}

}  // namespace
