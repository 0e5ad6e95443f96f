// The pictures the image cache makes for itself come out as the plain way makes them: half-size
// copies as the rotation library's zoom gives them, mirrors as Symetrie_Horizontale gives them,
// decoded pictures as the image loader and SDL's conversion give them; only their pixel memory
// differs (the cache's own, marked SDL_PREALLOC). Checked on made-up pictures of every kind and on
// every picture of the generated data tree.
#include <SDL_image.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "DemiTaille.h"
#include "ImagesRapides.h"
#include "ImagesPlusTard.h"
#include "LecturePNG.h"
#include "MemoireImages.h"
#include "OuvrirImage.h"
#include "support/Sandbox.h"

#ifndef ORVANTIS_DATA_DIR
#define ORVANTIS_DATA_DIR "data"
#endif

namespace {

std::vector<Uint8> octets(const SDL_Surface* s) { return testsupport::pixelBytes(s); }

// Everything a drawing or a reading of the picture depends on: size, pitch, format, flags (but
// SDL_PREALLOC, which only says who frees the pixels), colour key, surface alpha, clip rectangle
// and the bytes of every row (read as a drawing reads them: a copy waiting for its pixels gets
// them first).
::testing::AssertionResult memes(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b) return ::testing::AssertionFailure() << "missing surface";
  plus_tard::preparer(a);
  plus_tard::preparer(b);
  if (a->w != b->w || a->h != b->h || a->pitch != b->pitch)
    return ::testing::AssertionFailure() << "size " << a->w << "x" << a->h << "/" << a->pitch << " vs "
                                         << b->w << "x" << b->h << "/" << b->pitch;
  if ((a->flags & ~SDL_PREALLOC) != (b->flags & ~SDL_PREALLOC))
    return ::testing::AssertionFailure() << "flags " << a->flags << " vs " << b->flags;
  const SDL_PixelFormat *f = a->format, *g = b->format;
  if (f->BitsPerPixel != g->BitsPerPixel || f->Rmask != g->Rmask || f->Gmask != g->Gmask ||
      f->Bmask != g->Bmask || f->Amask != g->Amask || f->alpha != g->alpha || f->colorkey != g->colorkey)
    return ::testing::AssertionFailure() << "format";
  if (std::memcmp(&a->clip_rect, &b->clip_rect, sizeof(SDL_Rect)) != 0)
    return ::testing::AssertionFailure() << "clip";
  if (octets(a) != octets(b)) return ::testing::AssertionFailure() << "pixels";
  return ::testing::AssertionSuccess();
}

struct Sorte {
  const char* nom;
  Uint32 r, g, b, a;
  Uint32 alpha_flag;
  Uint8 alpha;
  bool cle;
};

SDL_Surface* image(std::mt19937& alea, const Sorte& k, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, k.r, k.g, k.b, k.a);
  if (!s) return nullptr;
  Uint8* p = static_cast<Uint8*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < s->pitch; ++x) p[y * s->pitch + x] = static_cast<Uint8>(alea());
  SDL_SetAlpha(s, k.alpha_flag, k.alpha);
  if (k.cle) SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0x00123456u & (k.r | k.g | k.b));
  return s;
}

class ImagesDuCache : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(testsupport::headlessScreen(), nullptr);
    // A picture an earlier test drew (or drew turned) is already written: these tests watch the
    // cache write its pictures and mirrors, so it starts from no name at all.
    OublierImages();
  }
  void TearDown() override {
    demi_taille::actif = true;
    memoire_images::actif = true;
  }
};

// Odd sizes are where the library's stepping skips unevenly (5 columns give columns 0, 1 and 3).
TEST_F(ImagesDuCache, HalfSizeCopyIsTheLibrarysZoomForEveryKindAndSize) {
  const Sorte sortes[] = {
      {"screen order with alpha", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, SDL_SRCALPHA, 255, false},
      {"file order with alpha", 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, SDL_SRCALPHA, 255, false},
      {"opaque screen order", 0x00FF0000, 0x0000FF00, 0x000000FF, 0, 0, 255, false},
      {"opaque with a colour key", 0x00FF0000, 0x0000FF00, 0x000000FF, 0, 0, 255, true},
      {"opaque with surface alpha", 0x00FF0000, 0x0000FF00, 0x000000FF, 0, SDL_SRCALPHA, 90, false},
      {"alpha without its flag", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0, 255, false},
  };
  const int tailles[][2] = {{1, 1},  {2, 1},    {1, 2},     {3, 3},     {5, 7},   {17, 9},    {64, 2},
                            {2, 64}, {99, 101}, {130, 126}, {131, 127}, {255, 3}, {960, 544}, {1001, 13}};
  std::mt19937 alea(4242);
  const long avant = demi_taille::rapides;
  int faites = 0;
  for (const Sorte& k : sortes)
    for (const auto& t : tailles) {
      SCOPED_TRACE(std::string(k.nom) + " " + std::to_string(t[0]) + " x " + std::to_string(t[1]));
      SDL_Surface* s = image(alea, k, t[0], t[1]);
      ASSERT_NE(s, nullptr);
      const std::vector<Uint8> source = octets(s);
      SDL_Surface* attendu = TournerImage(s, 0, 0.5);
      SDL_Surface* copie = DemiTaille(s);
      EXPECT_TRUE(memes(copie, attendu));
      EXPECT_TRUE(copie && (copie->flags & SDL_PREALLOC)) << "made in the cache's memory";
      EXPECT_EQ(octets(s), source) << "the source is left as it was";
      ++faites;
      SDL_FreeSurface(attendu);
      SDL_FreeSurface(copie);
      SDL_FreeSurface(s);
    }
  EXPECT_EQ(demi_taille::rapides - avant, faites) << "every one made by the learnt sampling";

  // Switched off, and for pictures of other depths, the library makes it.
  demi_taille::actif = false;
  SDL_Surface* s = image(alea, sortes[0], 9, 9);
  SDL_Surface* c = DemiTaille(s);
  EXPECT_FALSE(c->flags & SDL_PREALLOC);
  SDL_FreeSurface(c);
  SDL_FreeSurface(s);
  demi_taille::actif = true;
  SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, 9, 5, 24, 0xFF, 0xFF00, 0xFF0000, 0);
  SDL_Surface* attendu = TournerImage(rgb, 0, 0.5);
  c = DemiTaille(rgb);
  EXPECT_TRUE(memes(c, attendu));
  EXPECT_EQ(demi_taille::rapides - avant, faites);
  SDL_FreeSurface(c);
  SDL_FreeSurface(attendu);
  SDL_FreeSurface(rgb);
  EXPECT_EQ(DemiTaille(nullptr), nullptr);
}

TEST_F(ImagesDuCache, SurfacesOfTheCachesMemoryAreSdlSurfacesThatKeepTheirPixels) {
  const Uint32 masques[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  const std::size_t donnes = memoire_images::octets_donnes();
  SDL_Surface* s = SurfaceDuCache(37, 5, masques);
  ASSERT_NE(s, nullptr);
  SDL_Surface* sdl = SDL_CreateRGBSurface(SDL_SWSURFACE, 37, 5, 32, masques[0], masques[1], masques[2],
                                          masques[3]);
  EXPECT_EQ(s->flags, sdl->flags | SDL_PREALLOC);
  EXPECT_EQ(s->pitch, 37 * 4);
  EXPECT_EQ(s->format->Amask, masques[3]);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s->pixels) % 64, 0u) << "rows start on a cache line";
  EXPECT_GE(memoire_images::octets_donnes() - donnes, 37u * 4 * 5);
  EXPECT_GE(memoire_images::octets_reserves(), memoire_images::octets_donnes());
  // Drawn on and drawn from like any surface.
  SDL_FillRect(s, nullptr, 0xFF102030u);
  SDL_SetAlpha(s, 0, 255);  // a plain copy, alpha included
  SDL_BlitSurface(s, nullptr, sdl, nullptr);
  EXPECT_EQ(octets(s), octets(sdl));
  SDL_FreeSurface(s);  // the pixels stay with the cache's memory
  SDL_FreeSurface(sdl);
  // Large pictures get a block of their own, next pictures still fit.
  SDL_Surface* grande = SurfaceDuCache(4000, 1000, masques);
  ASSERT_NE(grande, nullptr);
  SDL_Surface* petite = SurfaceDuCache(3, 3, masques);
  ASSERT_NE(petite, nullptr);
  EXPECT_TRUE(static_cast<Uint8*>(petite->pixels) + 36 <= static_cast<Uint8*>(grande->pixels) ||
              static_cast<Uint8*>(petite->pixels) >= static_cast<Uint8*>(grande->pixels) + 16000000)
      << "no overlap";
  SDL_FreeSurface(grande);
  SDL_FreeSurface(petite);
  for (const auto& t : {std::pair<int, int>{0, 5}, {5, 0}, {-1, 3}, {16384, 1}})
    EXPECT_EQ(SurfaceDuCache(t.first, t.second, masques), nullptr) << t.first << " x " << t.second;
  memoire_images::actif = false;
  SDL_Surface* plain = SurfaceDuCache(4, 4, masques);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->flags & SDL_PREALLOC);
  SDL_FreeSurface(plain);
}

// The decoded picture, its half-size copy, its mirror and the mirror's half-size copy of every
// PNG picture of the tree, made the cache's way, against the loader, the library's zoom and
// Symetrie_Horizontale. The cache's memory is not given back, so here its pictures are made in
// SDL's memory (switched off): the way of making them is the same, and fresh memory of the cache
// is all zero like SDL's cleared memory.
TEST_F(ImagesDuCache, EveryPictureOfTheDataTreeHalvesAndMirrorsAsThePlainWayDoes) {
  namespace fs = std::filesystem;
  if (!fs::exists(std::string(ORVANTIS_DATA_DIR) + "/HUD.png"))
    GTEST_SKIP() << "the data tree was not generated";
  memoire_images::actif = false;
  const long avant = demi_taille::rapides;
  int vues = 0;
  for (const auto& e : fs::recursive_directory_iterator(ORVANTIS_DATA_DIR)) {
    if (!e.is_regular_file() || (e.path().extension() != ".png" && e.path().extension() != ".jpg")) continue;
    const std::string nom = e.path().string();
    SCOPED_TRACE(nom);
    bool ailleurs = false;
    SDL_Surface* s = LirePNGPourEcran(nom.c_str(), ailleurs, true);
    if (!s) {
      SDL_Surface* brut = IMG_Load(nom.c_str());
      ASSERT_NE(brut, nullptr);
      s = brut->format->Amask ? SDL_DisplayFormatAlpha(brut) : SDL_DisplayFormat(brut);
      SDL_FreeSurface(brut);
    }
    ASSERT_NE(s, nullptr);
    SDL_Surface* m = Symetrie_Horizontale(s);
    for (SDL_Surface* p : {s, m}) {
      SDL_Surface* attendu = TournerImage(p, 0, 0.5);
      SDL_Surface* copie = DemiTaille(p);
      EXPECT_TRUE(memes(copie, attendu)) << (p == s ? "picture" : "mirror");
      SDL_FreeSurface(attendu);
      SDL_FreeSurface(copie);
    }
    SDL_FreeSurface(m);
    SDL_FreeSurface(s);
    ++vues;
  }
  EXPECT_GT(vues, 1000);
  EXPECT_EQ(demi_taille::rapides - avant, 2L * vues) << "none left to the library";
}

// Through the cache itself, in its own memory: a few pictures of the tree, their mirrors stored
// by StockerMiroir and found again by MiroirDuCache.
TEST_F(ImagesDuCache, TheCachesPicturesMirrorsAndHalvesAreThePlainOnes) {
  namespace fs = std::filesystem;
  const std::string dossier = std::string(ORVANTIS_DATA_DIR) + "/Hommes/Blanc";
  if (!fs::exists(dossier)) GTEST_SKIP() << "the data tree was not generated";
  int vues = 0;
  for (const auto& e : fs::directory_iterator(dossier)) {
    if (!e.is_regular_file() || e.path().extension() != ".png" || vues >= 12) continue;
    const std::string nom = fs::absolute(e.path()).string();
    SCOPED_TRACE(nom);
    SDL_Surface* brut = IMG_Load(nom.c_str());
    ASSERT_NE(brut, nullptr);
    SDL_Surface* plain = SDL_DisplayFormatAlpha(brut);
    SDL_FreeSurface(brut);
    SDL_Surface* s = AllouerImage(nom.c_str(), 0);
    EXPECT_TRUE(s && (s->flags & SDL_PREALLOC)) << "decoded into the cache's memory";
    EXPECT_TRUE(memes(s, plain));
    SDL_Surface* demi = TournerImage(plain, 0, 0.5);
    EXPECT_TRUE(plus_tard::en_attente(AllouerImage(nom.c_str(), 1)))
        << "the half-size copy is written when first drawn";
    EXPECT_TRUE(memes(AllouerImage(nom.c_str(), 1), demi));
    EXPECT_FALSE(plus_tard::en_attente(AllouerImage(nom.c_str(), 1)));
    SDL_Surface* miroir = Symetrie_Horizontale(plain);
    SDL_Surface* demi_miroir = TournerImage(miroir, 0, 0.5);
    const std::string nom_miroir = nom + "1";
    EXPECT_EQ(ReleverSlotImage(nom_miroir.c_str()), -1);
    SDL_Surface* m = MiroirDuCache(s);
    EXPECT_EQ(m, AllouerImage(nom_miroir.c_str(), 0)) << "stored under the mirror's name";
    EXPECT_TRUE(plus_tard::en_attente(m)) << "the mirror is written when first drawn";
    EXPECT_TRUE(memes(m, miroir));
    EXPECT_TRUE(memes(MiroirDuCache(AllouerImage(nom.c_str(), 1)), demi_miroir)) << "half-size mirror";
    const long slots = nb_images;
    EXPECT_EQ(MiroirDuCache(s), m) << "made once";
    EXPECT_EQ(StockerMiroir(nom_miroir.c_str(), s), 1);
    EXPECT_EQ(nb_images, slots);
    for (SDL_Surface* p : {plain, demi, miroir, demi_miroir}) SDL_FreeSurface(p);
    ++vues;
  }
  EXPECT_GT(vues, 5);
  EXPECT_EQ(MiroirDuCache(nullptr), nullptr);
  SDL_Surface* ailleurs = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
  EXPECT_EQ(MiroirDuCache(ailleurs), nullptr) << "not a picture of the cache";
  SDL_FreeSurface(ailleurs);
  EXPECT_EQ(StockerMiroir("ImagesDuCache/rien.png1", nullptr), 3);
}

// A picture of the cache is decoded when first drawn, not when loaded; given back between
// levels, it waits again, and its next drawing puts the very same pixels on the screen.
TEST_F(ImagesDuCache, PicturesAreDecodedWhenFirstDrawnAndDecodedAgainAfterBeingGivenBack) {
  namespace fs = std::filesystem;
  const std::string dossier = std::string(ORVANTIS_DATA_DIR) + "/Hommes/Blanc";
  if (!fs::exists(dossier)) GTEST_SKIP() << "the data tree was not generated";
  std::string nom;
  for (const auto& e : fs::directory_iterator(dossier))
    if (e.is_regular_file() && e.path().extension() == ".png") nom = fs::absolute(e.path()).string();
  ASSERT_FALSE(nom.empty());
  // A name of its own, so that no other test has drawn it already.
  const std::string lien = testing::TempDir() + "/orvantis-plus-tard-" + std::to_string(getpid()) + ".png";
  fs::copy_file(nom, lien, fs::copy_options::overwrite_existing);
  SDL_Surface* brut = IMG_Load(lien.c_str());
  ASSERT_NE(brut, nullptr);
  SDL_Surface* plain = SDL_DisplayFormatAlpha(brut);
  SDL_FreeSurface(brut);
  SDL_Surface* s = AllouerImage(lien.c_str(), 0);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(plus_tard::en_attente(s)) << "not decoded on loading";
  SDL_Surface* ecran = SDL_CreateRGBSurface(SDL_SWSURFACE, 200, 200, 32, plain->format->Rmask,
                                            plain->format->Gmask, plain->format->Bmask, 0);
  ASSERT_NE(ecran, nullptr);
  auto dessin = [&](SDL_Surface* image) {
    SDL_FillRect(ecran, nullptr, SDL_MapRGB(ecran->format, 30, 90, 150));
    SDL_Rect d = {20, 30, 0, 0};
    SDL_BlitSurface(image, nullptr, ecran, &d);
    return octets(ecran);
  };
  const std::vector<Uint8> attendu = dessin(plain);
  auto dessin_du_cache = [&] {
    SDL_FillRect(ecran, nullptr, SDL_MapRGB(ecran->format, 30, 90, 150));
    BlitImage(s, ecran, SDL_Rect{20, 30, 0, 0});
    return octets(ecran);
  };
  EXPECT_TRUE(dessin_du_cache() == attendu);
  EXPECT_FALSE(plus_tard::en_attente(s));
  const long rendues = plus_tard::compteurs().rendues;
  plus_tard::rendre();
  EXPECT_GT(plus_tard::compteurs().rendues, rendues);
  EXPECT_TRUE(plus_tard::en_attente(s)) << "given back";
  EXPECT_TRUE(dessin_du_cache() == attendu) << "decoded again, the same";
  EXPECT_TRUE(memes(s, plain));
  SDL_FreeSurface(ecran);
  SDL_FreeSurface(plain);
  fs::remove(lien);
}

// The compact form keeps a picture's pixels but those of four zero bytes, row by row: unfolded as
// it is or backwards into memory reading as zeros, it gives back every byte of the picture or of
// its mirror (pixels of alpha 0 but some colour are kept: they are not zero).
TEST(Compacte, UnfoldsEveryRowAsItWasOrBackwards) {
  struct Cas {
    const char* nom;
    std::vector<std::vector<Uint32>> lignes;
  };
  const Cas cas[] = {
      {"one pixel", {{0x11223344}}},
      {"one zero pixel", {{0}}},
      {"rows of nothing but zeros", {{0, 0, 0}, {0, 0, 0}}},
      {"full rows", {{1, 2, 3, 4}, {0xFFFFFFFF, 5, 6, 7}}},
      {"stretches at both ends and inside",
       {{7, 0, 0, 8, 9, 0, 10}, {0, 0, 0, 0, 0, 0, 11}, {12, 0, 0, 0, 0, 0, 0}, {0, 13, 14, 15, 16, 17, 0}}},
      {"colour under alpha 0", {{0x00FFFFFF, 0, 0x00000001, 0x01000000}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const int w = static_cast<int>(c.lignes[0].size()), h = static_cast<int>(c.lignes.size());
    plus_tard::Compacte k(w);
    for (const auto& l : c.lignes) k.ajouter_ligne(l.data());
    EXPECT_EQ(k.w(), w);
    EXPECT_EQ(k.h(), h);
    for (bool retourne : {false, true}) {
      SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
      ASSERT_NE(s, nullptr);
      SDL_FillRect(s, nullptr, 0);
      ASSERT_TRUE(k.deplier(s, retourne));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                           y * s->pitch)[x];
          EXPECT_EQ(v, c.lignes[y][retourne ? w - 1 - x : x])
              << "pixel " << x << ", " << y << (retourne ? " mirrored" : "");
        }
      SDL_FreeSurface(s);
    }
  }
  plus_tard::Compacte k(3);
  const Uint32 l[3] = {1, 2, 3};
  k.ajouter_ligne(l);
  SDL_Surface* autre = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
  EXPECT_FALSE(k.deplier(autre, false)) << "another size";
  EXPECT_FALSE(k.deplier(nullptr, false));
  SDL_FreeSurface(autre);
}

// Every PNG picture of the data tree read for the cache (decoded on loading into its compact form)
// unfolds into the very picture the plain reading gives, and its mirror, written first while the
// picture itself still waits, into the very mirror Symetrie_Horizontale makes; given back, both are
// written again the same.
TEST_F(ImagesDuCache, EveryPictureOfTheDataTreeUnfoldsAndMirrorsFromItsCompactForm) {
  namespace fs = std::filesystem;
  if (!fs::exists(std::string(ORVANTIS_DATA_DIR) + "/HUD.png"))
    GTEST_SKIP() << "the data tree was not generated";
  // The mirrors here must come from the compact form: the plain way is made to write nonsense.
  auto pas_ainsi = [](SDL_Surface* copie, SDL_Surface*) { SDL_FillRect(copie, nullptr, 0xDEADBEEF); };
  int vues = 0;
  std::vector<std::pair<SDL_Surface*, SDL_Surface*>> lues;  // the plain picture and the waiting one
  std::vector<std::pair<SDL_Surface*, SDL_Surface*>> miroirs;
  for (const auto& e : fs::recursive_directory_iterator(ORVANTIS_DATA_DIR)) {
    if (!e.is_regular_file() || e.path().extension() != ".png") continue;
    const std::string nom = e.path().string();
    SCOPED_TRACE(nom);
    bool ailleurs = false;
    SDL_Surface* plain = LirePNGPourEcran(nom.c_str(), ailleurs, false);
    SDL_Surface* s = LirePNGPlusTard(nom.c_str(), ailleurs);
    ASSERT_EQ(plain != nullptr, s != nullptr) << "both readings take the same files";
    if (!s) continue;
    ASSERT_TRUE(plus_tard::en_attente(s));
    const SDL_PixelFormat* f = s->format;
    const Uint32 masques[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    SDL_Surface* m = SurfacePlusTard(s->w, s->h, masques);
    ASSERT_NE(m, nullptr);
    plus_tard::attendre(m, s, pas_ainsi, plus_tard::Sorte::miroir);
    SDL_Surface* miroir = Symetrie_Horizontale(plain);
    EXPECT_TRUE(memes(m, miroir)) << "mirror";
    EXPECT_TRUE(plus_tard::en_attente(s)) << "the mirror was written without the picture";
    EXPECT_TRUE(memes(s, plain)) << "picture";
    lues.emplace_back(plain, s);
    miroirs.emplace_back(miroir, m);
    ++vues;
  }
  EXPECT_GT(vues, 1000);
  plus_tard::rendre();
  for (auto& [plain, s] : lues) EXPECT_TRUE(plus_tard::en_attente(s) && memes(s, plain)) << "written again";
  for (auto& [miroir, m] : miroirs) EXPECT_TRUE(memes(m, miroir)) << "mirror written again";
  // Their pages go back to the system; the waiting pictures themselves live on, as the cache's do.
  plus_tard::rendre();
  for (auto& paire : lues) SDL_FreeSurface(paire.first);
  for (auto& paire : miroirs) SDL_FreeSurface(paire.first);
}

}  // namespace
