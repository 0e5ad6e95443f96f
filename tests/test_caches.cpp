// The image, sound and strip caches, the mirror, and the surface toolkit.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FichiersAbsents.h"
#include "Fonctions.h"
#include "Headers.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"
#include "Partie.h"
#include "sound/fsound.h"
#include "support/Sandbox.h"

using namespace testsupport;

namespace {
// RGBA as the fixture writer wants it: 0xRRGGBBAA.
Uint32 rgba(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
  // The casts come before the shifts because a Uint8 is promoted to signed int, and a value of 128
  // or more shifted by 24 would reach the sign bit. rgba(10, 20, 30) gives 0x0A141EFF.
  return (static_cast<Uint32>(r) << 24) | (static_cast<Uint32>(g) << 16) | (static_cast<Uint32>(b) << 8) | a;
}
// A picture without alpha channel (24-bit BMP; the loader reads files by content).
bool ecrireRGB(const std::string& rel, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  // SDL_SaveBMP does not create folders, so the parents must exist before the save.
  makeParents(rel);
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF, 0xFF00, 0xFF0000, 0);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
  bool ok = SDL_SaveBMP(s, rel.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}
struct Couleur {
  Uint8 r, g, b, a;
  bool operator==(const Couleur& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
// Reads one pixel through the surface's own format, so colours from surfaces of different layouts
// can be compared. A surface without an alpha mask reads as alpha 255. The lock covers the raw
// read, as SDL requires for surfaces that need locking.
Couleur lire(SDL_Surface* s, int x, int y) {
  SDL_LockSurface(s);
  Uint32 v = obtenirPixel(s, x, y);
  SDL_UnlockSurface(s);
  Couleur c;
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}
// Works only while a test is running, since current_test_info() is null outside one.
std::string prefixe(const std::string& n) {
  // The caches are global for the whole run: every test uses names of its own.
  return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/" + n;
}
}  // namespace

class Caches : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen must exist before any picture is loaded: opaque pictures are converted to its
    // depth, which a later test compares.
    general::ecran = headlessScreen();
    ASSERT_NE(general::ecran, nullptr);
    general::dezoom = 0;
  }
  // dezoom is global and picks the image size in ReleverImage. Google Test calls TearDown even
  // after a failed assertion in the test body, so the value 0 doesn't leak into other tests.
  void TearDown() override { general::dezoom = 1; }
  Sandbox box;
};

TEST_F(Caches, SameNameGivesSameSurfaceLoadedOnce) {
  std::string n = prefixe("a.png");
  ASSERT_TRUE(writePNG(n, 8, 6, 10, 20, 30));
  // New pictures are appended, so the count before a load is also the slot the next new picture
  // will get. The tests below use avant in both roles.
  long avant = nb_images;
  SDL_Surface* s = AllouerImage(n.c_str(), 0, false);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(nb_images, avant + 1);
  long slot = derniere_image_demandee;
  EXPECT_EQ(slot, avant);
  EXPECT_EQ(nom_Images[slot].c_str(), n);
  // The file is gone: a second request must come from the cache.
  std::remove(n.c_str());
  // The third argument asks for the keep mark, but it counts only when the slot is created. This
  // request raises the use count and leaves the mark false.
  EXPECT_EQ(AllouerImage(n.c_str(), 0, true), s);
  EXPECT_EQ(nb_images, avant + 1);
  EXPECT_EQ(nb_apparition[slot], 2);
  EXPECT_FALSE(garderImage[slot]) << "the keep mark of an existing slot never changes";
  // Size index 1 is the half-size copy, held in the same slot as the full image: 8 x 6 becomes 4 x
  // 3. Asking for it counts as a third use and needs no file.
  SDL_Surface* demi = AllouerImage(n.c_str(), 1, false);
  ASSERT_NE(demi, nullptr);
  EXPECT_EQ(demi, Images[1][slot]);
  EXPECT_EQ(demi->w, 4);
  EXPECT_EQ(demi->h, 3);
  EXPECT_EQ(nb_apparition[slot], 3);
}

TEST_F(Caches, MissingFileIsNotCachedAndRetriedLater) {
  std::string n = prefixe("later.png");
  long avant = nb_images;
  EXPECT_EQ(AllouerImage(n.c_str(), 0, false), nullptr);
  EXPECT_EQ(AllouerImage(n.c_str(), 1, false), nullptr);
  EXPECT_EQ(nb_images, avant);
  // -1 means not found; 0 could not serve, being a valid slot.
  EXPECT_EQ(ReleverSlotImage(n.c_str()), -1);
  // writePNG also forgets the names noted as missing. Without that, the next request would still
  // return null although the file now exists.
  ASSERT_TRUE(writePNG(n, 2, 2, 1, 2, 3));
  EXPECT_NE(AllouerImage(n.c_str(), 0, true), nullptr);
  EXPECT_EQ(nb_images, avant + 1);
  EXPECT_TRUE(garderImage[avant]);
}

// A name that failed to load is not looked for again, even when a file of that name appears
// behind the game's back; a name noted missing in another working folder forgets the earlier
// ones; forgetting the noted names (what the test writers do) finds the files.
TEST_F(Caches, MissingNamesAreNotLookedForAgainUntilForgotten) {
  const std::string n = prefixe("absent.bmp"), son = prefixe("absent.wav");
  // The sound is first written under another name and later moved with rename, because writeWAV
  // would forget the noted names and spoil the check that the sound isn't looked for again.
  ASSERT_TRUE(writeWAV(prefixe("modele.wav")));
  EXPECT_EQ(AllouerImage(n.c_str(), 0, false), nullptr);
  EXPECT_EQ(AllouerSon(son.c_str()), nullptr);
  // Both files appear without the game being told.
  ASSERT_TRUE(ecrireRGB(n, 2, 2, 1, 2, 3));
  ASSERT_EQ(std::rename(prefixe("modele.wav").c_str(), son.c_str()), 0);
  EXPECT_EQ(AllouerImage(n.c_str(), 0, false), nullptr) << "looked for again";
  EXPECT_EQ(AllouerSon(son.c_str()), nullptr) << "looked for again";

  // Another folder, entered behind the game's back: a name missing there forgets the others.
  ASSERT_EQ(mkdir("ailleurs", 0755), 0);
  ASSERT_EQ(chdir("ailleurs"), 0);
  // This miss is noted in a different working folder, so the names noted before it are dropped.
  // Back in the first folder, n is looked for again and found.
  EXPECT_EQ(AllouerImage(prefixe("rien.bmp").c_str(), 0, false), nullptr);
  ASSERT_EQ(chdir(".."), 0);
  SDL_Surface* s = AllouerImage(n.c_str(), 0, false);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 2);

  EXPECT_EQ(AllouerImage(prefixe("plus-tard.bmp").c_str(), 0, false), nullptr);
  ASSERT_TRUE(writePNG(prefixe("plus-tard.bmp"), 4, 4, 1, 2, 3));  // the writer forgets the names
  EXPECT_NE(AllouerImage(prefixe("plus-tard.bmp").c_str(), 0, false), nullptr);
  EXPECT_NE(AllouerSon(son.c_str()), nullptr);
  // Checks the list of missing names by itself, with no file involved: a noted name must be
  // unknown once the list is emptied.
  absents::noter("x");
  absents::vider();
  EXPECT_FALSE(absents::connu("x"));
}

TEST_F(Caches, ConvertedImagesKeepAlphaOnlyWhenTheFileHasIt) {
  std::string opaque = prefixe("rgb.png"), alpha = prefixe("rgba.png");
  // The name ends in .png but the content is a 24-bit BMP, which is how the test gets a picture
  // without an alpha channel.
  ASSERT_TRUE(ecrireRGB(opaque, 4, 4, 200, 10, 10));
  ASSERT_TRUE(writePNG(alpha, 4, 4, 10, 200, 10, 128));
  SDL_Surface* a = AllouerImage(alpha.c_str(), 0);
  SDL_Surface* o = AllouerImage(opaque.c_str(), 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(o, nullptr);
  EXPECT_NE(a->format->Amask, 0u);
  EXPECT_NEAR(lire(a, 1, 1).a, 128, 1);
  // SDL ignores a surface's overall alpha when the surface has per-pixel alpha, so adding an alpha
  // channel here would stop SDL_SetAlpha fades from working.
  EXPECT_EQ(o->format->Amask, 0u) << "an RGB picture stays RGB so that alpha fades work on it";
  EXPECT_EQ(o->format->BitsPerPixel, general::ecran->format->BitsPerPixel);
  EXPECT_EQ(lire(o, 2, 2).r, 200);
}

TEST_F(Caches, StockerImageReportsCachedNullAndStored) {
  std::string n = prefixe("made");
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 6, 4, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
  SDL_Surface* autre = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
  long avant = nb_images;
  EXPECT_EQ(StockerImage(prefixe("null").c_str(), nullptr), 3);
  EXPECT_EQ(nb_images, avant);
  // Result 2 means stored: the cache now holds s itself, which is why the test never frees it.
  // Storing also builds the half-size copy at once, here 3 pixels wide from 6.
  EXPECT_EQ(StockerImage(n.c_str(), s), 2);
  EXPECT_EQ(nb_images, avant + 1);
  EXPECT_TRUE(garderImage[avant]);
  EXPECT_EQ(nb_apparition[avant], 1);
  EXPECT_EQ(Images[0][avant], s);
  ASSERT_NE(Images[1][avant], nullptr);
  EXPECT_EQ(Images[1][avant]->w, 3);

  // Result 1 means the name was already cached. The new surface is not taken over, so autre still
  // belongs to the caller and is freed below, while derniere_image_stockee points at the existing
  // slot.
  EXPECT_EQ(StockerImage(n.c_str(), autre), 1);
  EXPECT_EQ(derniere_image_stockee, avant);
  EXPECT_EQ(nb_images, avant + 1);
  EXPECT_EQ(AllouerImage(n.c_str(), 0), s) << "the cached surface stays in place";
  SDL_FreeSurface(autre);
}

TEST_F(Caches, MirrorFlipsColumnsAndTwiceGivesBackTheImage) {
  // 3 x 2 picture with distinct pixels.
  std::vector<Uint32> px = {rgba(255, 0, 0), rgba(0, 255, 0),  rgba(0, 0, 255, 100),
                            rgba(9, 9, 9),   rgba(50, 60, 70), rgba(200, 100, 0, 0)};
  std::string n = prefixe("m.png");
  ASSERT_TRUE(writePNGFromRGBA(n, 3, 2, px));
  SDL_Surface* s = AllouerImage(n.c_str(), 0);
  ASSERT_NE(s, nullptr);
  SDL_Surface* m = Symetrie_Horizontale(s);
  ASSERT_NE(m, nullptr);
  // The mirror keeps its source's format (so it blends and draws like it), pixel values included.
  EXPECT_EQ(m->format->BitsPerPixel, s->format->BitsPerPixel);
  EXPECT_EQ(m->format->Rmask, s->format->Rmask);
  EXPECT_EQ(m->format->Gmask, s->format->Gmask);
  EXPECT_EQ(m->format->Bmask, s->format->Bmask);
  EXPECT_EQ(m->format->Amask, s->format->Amask);
  EXPECT_EQ(m->flags & SDL_SRCALPHA, s->flags & SDL_SRCALPHA);
  for (int yy = 0; yy < 2; ++yy)
    for (int xx = 0; xx < 3; ++xx) {
      EXPECT_EQ(lire(m, 2 - xx, yy), lire(s, xx, yy)) << xx << "," << yy;
      // Comparing raw values is stricter than comparing colours: it also catches a mirror that
      // shows the same colours in another pixel layout.
      EXPECT_EQ(obtenirPixel(m, 2 - xx, yy), obtenirPixel(s, xx, yy)) << xx << "," << yy;
    }
  SDL_Surface* mm = Symetrie_Horizontale(m);
  for (int yy = 0; yy < 2; ++yy)
    for (int xx = 0; xx < 3; ++xx) EXPECT_EQ(lire(mm, xx, yy), lire(s, xx, yy)) << xx << "," << yy;
  // Symetrie_Horizontale returns a new surface that the caller must free. The source s stays with
  // the cache and must not be freed here.
  SDL_FreeSurface(m);
  SDL_FreeSurface(mm);

  // A one-pixel-wide column is its own mirror; an RGB source gives opaque pixels.
  SDL_Surface* col = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 3, 24, 0xFF, 0xFF00, 0xFF0000, 0);
  SDL_LockSurface(col);
  for (int yy = 0; yy < 3; ++yy) definirPixel(col, 0, yy, SDL_MapRGB(col->format, 10 * yy, 20, 30));
  SDL_UnlockSurface(col);
  SDL_Surface* mc = Symetrie_Horizontale(col);
  for (int yy = 0; yy < 3; ++yy) {
    Couleur c = lire(mc, 0, yy);
    // The parentheses around Couleur{...} are needed because the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(c, (Couleur{static_cast<Uint8>(10 * yy), 20, 30, 255}));
  }
  SDL_FreeSurface(col);
  SDL_FreeSurface(mc);
  EXPECT_EQ(Symetrie_Horizontale(nullptr), nullptr);
}

TEST_F(Caches, TotalAllouerImageMakesTheMirrorUnlessAFileBearsItsName) {
  std::vector<Uint32> px = {rgba(255, 0, 0), rgba(0, 0, 255)};
  std::string n = prefixe("t.png");
  ASSERT_TRUE(writePNGFromRGBA(n, 2, 1, px));
  long avant = nb_images;
  // The result is indexed by side, then size: t[1][0] is the full-size mirror and t[0][1] the
  // half-size original. Two slots are used, the second named after the source with "1" appended,
  // as in "t.png1".
  SDL_Surface*** t = TotalAllouerImage(n.c_str());
  EXPECT_EQ(nb_images, avant + 2);
  EXPECT_EQ(nom_Images[avant + 1].c_str(), n + "1");
  EXPECT_TRUE(garderImage[avant + 1]) << "a mirror made in memory is stored with the keep mark";
  ASSERT_NE(t[0][0], nullptr);
  ASSERT_NE(t[1][0], nullptr);
  EXPECT_EQ(t[0][1], Images[1][avant]);
  EXPECT_EQ(t[1][1], Images[1][avant + 1]);
  EXPECT_EQ(lire(t[1][0], 0, 0).b, 255);
  EXPECT_EQ(lire(t[1][0], 1, 0).r, 255);
  // The caller owns the three pointer arrays only. The surfaces they point to remain in the cache.
  delete[] t[0];
  delete[] t[1];
  delete[] t;

  // A mirror file on disk wins over the computed one.
  std::string f = prefixe("f.png");
  ASSERT_TRUE(writePNG(f, 2, 2, 1, 1, 1));
  // The file on disk is green while a computed mirror of f.png would have green 1, so reading 250
  // below shows which one was used.
  ASSERT_TRUE(writePNG(f + "1", 2, 2, 0, 250, 0));
  t = TotalAllouerImage(f.c_str());
  ASSERT_NE(t[1][0], nullptr);
  EXPECT_EQ(lire(t[1][0], 0, 0).g, 250);
  delete[] t[0];
  delete[] t[1];
  delete[] t;

  // No source: no mirror, nothing stored.
  long n_avant = nb_images;
  // Even when nothing loads, the arrays are allocated and filled with nulls. Callers test the
  // entries, not t, and must still delete all three.
  t = TotalAllouerImage(prefixe("absent.png").c_str());
  EXPECT_EQ(t[0][0], nullptr);
  EXPECT_EQ(t[0][1], nullptr);
  EXPECT_EQ(t[1][0], nullptr);
  EXPECT_EQ(t[1][1], nullptr);
  EXPECT_EQ(nb_images, n_avant);
  delete[] t[0];
  delete[] t[1];
  delete[] t;
}

TEST_F(Caches, SlotsGrowInOrderWithoutFixedLimit) {
  long avant = nb_images;
  const int n = 300;
  for (int i = 0; i < n; ++i) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0);
    // Each surface passes to the cache on result 2, so none is freed in this loop.
    ASSERT_EQ(StockerImage(prefixe("g" + std::to_string(i)).c_str(), s), 2);
  }
  EXPECT_EQ(nb_images, avant + n);
  // The image and name tables must grow together with nb_images, since one slot number indexes
  // them all.
  EXPECT_EQ(static_cast<long>(Images[0].size()), nb_images);
  EXPECT_EQ(static_cast<long>(nom_Images.size()), nb_images);
  for (int i = 0; i < n; i += 37)
    EXPECT_EQ(ReleverSlotImage(prefixe("g" + std::to_string(i)).c_str()), avant + i);
}

// ---------------------------------------------------------------- strips
namespace {
const Uint8 TEINTES[4][3] = {{250, 0, 0}, {0, 250, 0}, {0, 0, 250}, {250, 250, 0}};
// Frames of a strip: frame k is 10 x 6, left half colour k, right half white.
void ecrire_bande(const std::string& base, int n) {
  // File numbers start at 1 while k starts at 0, so frame 2 of a strip is read from "...3.png".
  // Colours repeat after four frames.
  for (int k = 0; k < n; ++k) {
    std::vector<Uint32> px(60);
    for (int yy = 0; yy < 6; ++yy)
      for (int xx = 0; xx < 10; ++xx)
        px[yy * 10 + xx] = xx < 5 ? rgba(TEINTES[k % 4][0], TEINTES[k % 4][1], TEINTES[k % 4][2])
                                  : rgba(255, 255, 255);
    ASSERT_TRUE(writePNGFromRGBA(base + std::to_string(k + 1) + ".png", 10, 6, px));
  }
}
}  // namespace

TEST_F(Caches, StripReadsNumberedFramesAndDrawsModulo) {
  std::string b = prefixe("run");
  ecrire_bande(b, 3);
  Partie p{P_char(b.c_str())};
  EXPECT_EQ(p.relever_nb_frame(), 3);
  EXPECT_EQ(p.dm_image.w, 10);
  EXPECT_EQ(p.dm_image.h, 6);
  EXPECT_EQ(p.relever_largeur(), 10);
  EXPECT_EQ(std::string(p.Noms[0][2].texte), b + "3.png");
  EXPECT_EQ(std::string(p.Noms[1][2].texte), b + "3.png1");
  // Image is indexed by size, side and frame, with size before side, the reverse of what
  // TotalAllouerImage returns. Noms has only side and frame.
  EXPECT_EQ(p.Image[0][1][0], AllouerImage((b + "1.png1").c_str(), 0)) << "mirror cached under frame + 1";
  // The entry after the last frame is null, which marks the end of the strip.
  EXPECT_EQ(p.Image[0][0][3], nullptr);

  SDL_FillRect(general::ecran, nullptr, 0);
  // 5 % 3 = 2 selects the blue frame. Column 101 falls in its coloured left half and column 108 in
  // the white right half.
  p.bliting(5, Rect(100, 100, 0, 0), 0, false);  // frame 5 of 3 is frame 2
  Couleur c = lire(general::ecran, 101, 101);
  EXPECT_EQ(c.b, 250);
  EXPECT_EQ(c.r, 0);
  EXPECT_EQ(lire(general::ecran, 108, 101).r, 255);

  SDL_FillRect(general::ecran, nullptr, 0);
  // Drawn at x = 200, the mirrored frame has white in columns 200 to 204 and green in 205 to 209.
  p.bliting(1, Rect(200, 50, 0, 0), 1, false);  // mirror: colour on the right
  EXPECT_EQ(lire(general::ecran, 208, 51).g, 250);
  EXPECT_EQ(lire(general::ecran, 201, 51).r, 255);

  SDL_FillRect(general::ecran, nullptr, 0);
  // The half-size frame covers columns 300 to 304 and rows 300 to 302, so the points at column 306
  // and row 304 must stay black. A full-size draw would paint both.
  p.bliting(0, Rect(300, 300, 0, 0), 0, true);  // half size: 5 x 3
  EXPECT_NE(lire(general::ecran, 300, 300).r, 0);
  EXPECT_EQ(lire(general::ecran, 306, 300).r, 0);
  EXPECT_EQ(lire(general::ecran, 300, 304).r, 0);

  SDL_FillRect(general::ecran, nullptr, 0);
  // In C++, -1 % 3 is -1, which would index before the array. The expected blue shows that -1
  // wraps to the last frame, 2.
  p.bliting(-1, Rect(10, 10, 0, 0), 0, false);  // negative frames stay inside the strip
  EXPECT_EQ(lire(general::ecran, 11, 11).b, 250);

  Partie vide;
  EXPECT_EQ(vide.relever_nb_frame(), 0);
  // With no frames, a plain modulo would divide by zero, so the empty strip must be caught before
  // the frame is reduced.
  vide.bliting(3, Rect(0, 0, 0, 0), 0, false);  // draws nothing, no crash
}

TEST_F(Caches, StripStopsAtTenFramesAndAtTheFirstGap) {
  std::string b = prefixe("long");
  ecrire_bande(b, 11);
  Partie p{P_char(b.c_str())};
  EXPECT_EQ(p.relever_nb_frame(), 10);
  EXPECT_EQ(ReleverSlotImage((b + "11.png").c_str()), -1) << "frame 11 is never read";

  std::string g = prefixe("gap");
  ecrire_bande(g, 4);
  // Frame 4 is still on disk, but reading stops at the first number that fails, so the strip has 2
  // frames and not 3. The removal must come before the strip is built.
  std::remove((g + "3.png").c_str());
  Partie q{P_char(g.c_str())};
  EXPECT_EQ(q.relever_nb_frame(), 2);
}

TEST_F(Caches, StripCacheSharesAndRefusesEmptyStrips) {
  std::string b = prefixe("walk");
  ecrire_bande(b, 2);
  std::uint32_t avant = Partie::nb_parties;
  Partie* a = Partie::AllouerPartie(b.c_str());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Partie::nb_parties, avant + 1);
  EXPECT_EQ(Partie::AllouerPartie(b.c_str()), a);
  EXPECT_EQ(Partie::nb_parties, avant + 1);
  EXPECT_EQ(Partie::nb_apparition[avant], 2);
  EXPECT_EQ(Partie::derniere_Partie_demandee, static_cast<long>(avant));
  // A strip with no frames gives null and takes no slot, so callers have to check the result.
  EXPECT_EQ(Partie::AllouerPartie(prefixe("none").c_str()), nullptr);
  EXPECT_EQ(Partie::nb_parties, avant + 1);

  Partie* faite = new Partie();
  // The name is already cached, so faite is not taken and the caller still owns it. That is why
  // the same pointer can be stored under a new name below.
  Partie::StockerPartie(b.c_str(), faite);
  EXPECT_EQ(Partie::derniere_Partie_stockee, static_cast<long>(avant));
  EXPECT_EQ(Partie::AllouerPartie(b.c_str()), a) << "a cached name keeps its strip";
  // StockerPartie accepts this strip although it has no frames; the refusal of empty strips
  // belongs to AllouerPartie. From here on the cache holds faite.
  Partie::StockerPartie(prefixe("faite").c_str(), faite);
  EXPECT_EQ(Partie::AllouerPartie(prefixe("faite").c_str()), faite);
  Partie::StockerPartie(prefixe("nul").c_str(), nullptr);
  // Two strips were added in all, b and "faite"; the null one added nothing.
  EXPECT_EQ(Partie::nb_parties, avant + 2);
}

TEST_F(Caches, FrameCopiesBetweenStripsAndOutOfRangeIsHarmless) {
  std::string b = prefixe("src");
  ecrire_bande(b, 3);
  Partie src{P_char(b.c_str())};
  Partie dst;
  // ReleverNoms gives the names of a frame and of its mirror, and ChangerImage fetches both from
  // the image cache. The strips therefore share surfaces, as the pointer comparisons below show.
  // An index equal to nb_frame appends a frame.
  dst.ChangerImage(src.ReleverNoms(2), 0);
  dst.ChangerImage(src.ReleverNoms(2), 1);
  EXPECT_EQ(dst.relever_nb_frame(), 2);
  EXPECT_EQ(dst.Image[0][0][1], src.Image[0][0][2]);
  EXPECT_EQ(dst.Image[1][1][0], src.Image[1][1][2]);
  EXPECT_EQ(dst.dm_image.w, 10);

  // Index 5 in a strip of 2 would leave a gap, so it is refused, as are 10 and -1. nb_frame always
  // counts an unbroken run from 0.
  dst.ChangerImage(src.ReleverNoms(0), 5);  // beyond nb_frame
  dst.ChangerImage(src.ReleverNoms(0), 10);
  dst.ChangerImage(src.ReleverNoms(0), -1);
  EXPECT_EQ(dst.relever_nb_frame(), 2);

  for (int k : {-1, 3, 10, 11, 200}) {
    // A bad index still yields a valid pair of names with empty texts, so callers may read n[0]
    // and n[1] without a null test. 3 is the first index past the end of this strip.
    P_char* n = src.ReleverNoms(k);
    EXPECT_STREQ(n[0].texte, "") << k;
    EXPECT_STREQ(n[1].texte, "") << k;
    EXPECT_EQ(src.ReleverImage(k, 0), nullptr) << k;
    EXPECT_EQ(src.relever_largeur(k), 0) << k;
  }
  EXPECT_EQ(src.relever_largeur(1), 10);
  // ReleverImage takes only frame and side; the size comes from the global dezoom. It is set back
  // to 0 because the checks that follow expect full-size images.
  general::dezoom = 1;
  EXPECT_EQ(src.ReleverImage(1, 1), src.Image[1][1][1]);
  general::dezoom = 0;
  EXPECT_EQ(src.ReleverImage(1, 1), src.Image[0][1][1]);

  // Padding a strip to ten frames works; an eleventh is refused.
  Partie full;
  // Rounds 0 to 9 each append a frame; rounds 10 and 11 are refused and leave the count at 10.
  for (int k = 0; k < 12; ++k) full.ChangerImage(src.ReleverNoms(0), k);
  EXPECT_EQ(full.relever_nb_frame(), 10);
}

// ---------------------------------------------------------------- sounds
TEST(SoundCache, SharedSamplesAndChannelRotation) {
  Sandbox box;
  FSOUND_Init(44100, 128, 0);
  std::string n = std::string("SoundCache/") + "tir.wav";
  ASSERT_TRUE(writeWAV(n));
  long avant = nb_Sons;
  FSOUND_SAMPLE* s = AllouerSon(n.c_str(), true);
  ASSERT_NE(s, nullptr);
  // As with images, the keep mark is fixed when the slot is created: asking again with false
  // leaves it true and only raises the use count.
  EXPECT_EQ(AllouerSon(n.c_str(), false), s);
  EXPECT_EQ(nb_Sons, avant + 1);
  EXPECT_EQ(nb_apparition_Son[avant], 2);
  EXPECT_TRUE(garderSon[avant]);
  EXPECT_STREQ(nom_Sons[avant].texte, n.c_str());
  EXPECT_EQ(AllouerSon("SoundCache/absent.wav"), nullptr);
  EXPECT_EQ(nb_Sons, avant + 1);

  // The rotation counter is global and keeps its value between tests, so it is set to the first
  // effect channel to make the channel numbers below predictable.
  canal_actuel = 10;
  Jouer_son(s, 77);
  EXPECT_EQ(sound::channelSample(10), s);
  EXPECT_EQ(sound::channelVolume(10), 77);
  EXPECT_EQ(canal_actuel, 11);
  // With the first call this makes 118 sounds. These 117 use channels 11 to 127 at volume 5, so
  // channel 10 still has volume 77 when the counter returns to it.
  for (int i = 1; i < 118; ++i) Jouer_son(s, 5);
  EXPECT_EQ(canal_actuel, 10) << "118 effects use channels 10 to 127 once each";
  EXPECT_EQ(sound::channelSample(127), s);
  EXPECT_EQ(sound::channelVolume(10), 77) << "channels 0..9 are never used for effects";
  Jouer_son(nullptr, 10);  // a missing sound is harmless and still takes its turn
  EXPECT_EQ(canal_actuel, 11);
}

// ---------------------------------------------------------------- surface toolkit
TEST(SurfaceToolkit, PixelsRoundTripAtEveryDepth) {
  for (int bpp : {8, 16, 24, 32}) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 5, 3, bpp, 0, 0, 0, 0);
    ASSERT_NE(s, nullptr);
    // Each value fills the whole pixel width with differing bytes, so swapped or lost bytes would
    // change what is read back.
    Uint32 v = bpp == 8 ? 0xAB : bpp == 16 ? 0xBEEF : bpp == 24 ? 0xC0FFEE : 0x12345678;
    SDL_LockSurface(s);
    definirPixel(s, 4, 2, v);
    // The left neighbour is written after the pixel under test: at 24 bits, a write of four bytes
    // instead of three would damage the value at column 4.
    definirPixel(s, 3, 2, 0);
    EXPECT_EQ(obtenirPixel(s, 4, 2), v) << bpp;
    EXPECT_EQ(obtenirPixel(s, 3, 2), 0u) << bpp;
    EXPECT_EQ(obtenirPixel(s, 0, 0), 0u) << bpp;
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
}

TEST(SurfaceToolkit, RectRetournerAndLine) {
  SDL_Rect r = Rect(-5, 3, 10, 20);
  EXPECT_EQ(r.x, -5);
  EXPECT_EQ(r.y, 3);
  EXPECT_EQ(r.w, 10);
  EXPECT_EQ(r.h, 20);
  // These addresses are invented and must never be dereferenced. Retourner_Surface only has to
  // choose one of its two pointers.
  SDL_Surface* a = reinterpret_cast<SDL_Surface*>(0x10);
  SDL_Surface* b = reinterpret_cast<SDL_Surface*>(0x20);
  EXPECT_EQ(Retourner_Surface(a, b, true), a);
  EXPECT_EQ(Retourner_Surface(a, b, false), b);
  EXPECT_EQ(y(3, 2, 1), 7);
  EXPECT_EQ(y(-4, 3, 0), -12);
}

TEST(SurfaceToolkit, GenererCadreIsAHollowFrame) {
  SDL_Color rouge = {200, 10, 10, 0};
  SDL_Surface* s = GenererCadre(12, 8, rouge, 2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 12);
  EXPECT_EQ(s->h, 8);
  EXPECT_TRUE(s->flags & SDL_SRCCOLORKEY);
  EXPECT_EQ(s->format->colorkey, SDL_MapRGB(s->format, 0, 0, 0));
  // With a thickness of 2 on 12 x 8, the border is columns 0, 1, 10, 11 and rows 0, 1, 6, 7. The
  // points (2, 2) and (9, 5) are the inner corners just inside it.
  struct Case {
    int x, y;
    bool bord;
  } cases[] = {{0, 0, true}, {1, 4, true},  {11, 7, true}, {10, 3, true}, {5, 1, true},
               {5, 6, true}, {2, 2, false}, {9, 5, false}, {6, 4, false}};
  for (auto c : cases) {
    Couleur p = lire(s, c.x, c.y);
    EXPECT_EQ(p.r, c.bord ? 200 : 0) << c.x << "," << c.y;
  }
  SDL_FreeSurface(s);

  // Two borders of 3 meet in a 6-pixel square, so no hollow part is left and each pixel has the
  // frame colour.
  SDL_Surface* plein = GenererCadre(6, 6, rouge, 3);
  for (int yy = 0; yy < 6; ++yy)
    for (int xx = 0; xx < 6; ++xx) EXPECT_EQ(lire(plein, xx, yy).r, 200) << xx << "," << yy;
  SDL_FreeSurface(plein);
}
