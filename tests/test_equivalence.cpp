// Optimised drawing against the plain way: the rotated arm and weapon pieces a soldier keeps
// between frames give the very picture that rotating them afresh gives, on random aims.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Fonctions.h"
#include "Headers.h"
#include "ImagesRapides.h"
#include "OuvrirImage.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "support/LevelSandbox.h"
#include "support/SoldierKit.h"
#include "platform/Clock.h"
#include "platform/SdlLibrary.h"

namespace {

std::vector<Uint8> image_ecran(SDL_Surface* e) {
  SDL_LockSurface(e);
  std::vector<Uint8> v(static_cast<size_t>(e->pitch) * e->h);
  std::memcpy(v.data(), e->pixels, v.size());
  SDL_UnlockSurface(e);
  return v;
}

std::vector<Uint8> dessiner(testsupport::LevelSandbox& niveau, Tramer* t) {
  SDL_Surface* e = niveau.ecran();
  SDL_FillRect(e, nullptr, SDL_MapRGB(e->format, 90, 110, 130));
  t->blit_only();
  return image_ecran(e);
}

TEST(EquivalenceRotations, KeptPiecesDrawLikeFreshRotationsOnRandomAims) {
  testsupport::LevelSandbox niveau;
  testsupport::SoldierKit kit;
  testsupport::SoldierKit::ecrire("eq-soldat", testsupport::SoldierKit::perso(1));
  Tramer* t = kit.soldat("eq-soldat", 300);
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->Bras[0][t->bras_en_cours < 0 ? 1 : t->bras_en_cours], nullptr);
  std::mt19937 alea(1234);
  rotations_soldats::vider();
  int differents_du_fond = 0;
  for (int essai = 0; essai < 60; ++essai) {
    t->direction = static_cast<short>(alea() % 2);
    t->action = (essai % 3 == 0) ? ACTION_ACCROUPI : ACTION_COURIR;
    // Aims all around, some repeated so that the kept pieces are used.
    const int k = static_cast<int>(alea() % 12);
    t->cible.x = static_cast<Sint16>(t->position.x - 400 + 70 * k);
    t->cible.y = static_cast<Sint16>(t->position.y - 300 + 50 * ((k * 7) % 12));
    // Kept: what the store holds from the aims before, then this aim's pieces once kept.
    const std::vector<Uint8> premier = dessiner(niveau, t);
    const std::vector<Uint8> garde = dessiner(niveau, t);
    // Fresh: every piece turned now and drawn by SDL's own blit, as if nothing were ever kept.
    rotations_soldats::vider();
    images_rapides::actif = false;
    const std::vector<Uint8> frais = dessiner(niveau, t);
    images_rapides::actif = true;
    ASSERT_EQ(frais, premier) << "aim " << essai;
    ASSERT_EQ(frais, garde) << "aim " << essai;
    if (niveau.pixel(300 + 40, testsupport::SoldierKit::SOL + 60) != 0x5A6E82) ++differents_du_fond;
  }
  rotations_soldats::vider();
  EXPECT_GT(differents_du_fond, 0);  // the soldier was really drawn
}

TEST(EquivalenceRotations, OnlyPicturesOfTheImageCacheAreKept) {
  testsupport::LevelSandbox niveau;
  testsupport::writePNG("eq/piece.png", 12, 6, 10, 20, 30);
  SDL_Surface* cachee = AllouerImage("eq/piece.png", 0);
  ASSERT_NE(cachee, nullptr);
  EXPECT_TRUE(EstImageDuCache(cachee));
  EXPECT_TRUE(EstImageDuCache(AllouerImage("eq/piece.png", 1)));
  EXPECT_FALSE(EstImageDuCache(niveau.surface(12, 6, 0x102030)));
  EXPECT_FALSE(EstImageDuCache(nullptr));
}

// A vehicle's turrets turned toward random aims: the kept turns draw the very screen fresh turns
// draw, on the first drawing of an angle and on later ones.
TEST(EquivalenceRotations, KeptTurretTurnsDrawLikeFreshTurnsOnRandomAims) {
  testsupport::LevelSandbox niveau;
  const char* const dossier = "Vehicules/Terrestres/rider/";
  testsupport::writePNG(std::string(dossier) + "normal.png", 240, 120, 40, 120, 40);
  testsupport::writePNG(std::string(dossier) + "die.png", 240, 120, 30, 30, 30);
  testsupport::writePNG(std::string(dossier) + "Tourelle.png", 60, 12, 200, 200, 0);
  for (const char* r : {"roues-1.png", "roues-2.png", "roues-stop.png"})
    testsupport::writePNG(std::string(dossier) + r, 240, 20, 10, 10, 10);
  testsupport::writePNG("Vehicules/tourelle.png", 50, 10, 200, 0, 0);
  Vehicule* v = Vehicule::Creer(8, dossier, SDL_Rect{200, 250, 0, 0});
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->Tourelle, nullptr);
  v->Invincibilite.duree_de_depart = platform::ticks() - 5000;
  SDL_Surface* e = niveau.ecran();
  auto dessiner_vehicule = [&] {
    SDL_FillRect(e, nullptr, SDL_MapRGB(e->format, 90, 110, 130));
    v->blit_only();
    return image_ecran(e);
  };
  std::mt19937 alea(555);
  rotations_vehicules::vider();
  std::vector<Uint8> precedent;
  int changements = 0;
  for (int essai = 0; essai < 60; ++essai) {
    v->direction = static_cast<short>(alea() % 2);
    // Aims all around, some repeated so that the kept turns are used.
    const int k = static_cast<int>(alea() % 10);
    v->cible.x = static_cast<Sint16>(v->position.x - 300 + 80 * k);
    v->cible.y = static_cast<Sint16>(v->position.y - 250 + 60 * ((k * 3) % 10));
    const std::vector<Uint8> premier = dessiner_vehicule();
    const std::vector<Uint8> garde = dessiner_vehicule();
    rotations_vehicules::vider();
    images_rapides::actif = false;
    const std::vector<Uint8> frais = dessiner_vehicule();
    images_rapides::actif = true;
    ASSERT_EQ(frais, premier) << "aim " << essai;
    ASSERT_EQ(frais, garde) << "aim " << essai;
    if (!precedent.empty() && precedent != frais) ++changements;
    precedent = frais;
  }
  rotations_vehicules::vider();
  EXPECT_GT(changements, 20);  // the turrets were drawn, and turned with the aim
  Vehicule::ReinitialiserVehicules();
}

// A picture with per-pixel alpha: transparent margins and holes, opaque and half-seen pixels, in the
// screen's format with alpha (as loaded pictures are) or in the RGBA order of turned pictures; or
// the same colours without any alpha in the screen's very format (as backdrops are loaded), or
// those faded by a surface alpha (as the logos are).
enum class Genre { rgba, ecran_alpha, ecran_opaque, ecran_fondu };
SDL_Surface* image_aleatoire(std::mt19937& alea, Genre genre) {
  const int w = 1 + static_cast<int>(alea() % 150), h = 1 + static_cast<int>(alea() % 150);
  SDL_Surface* brute = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000FF, 0x0000FF00, 0x00FF0000,
                                            0xFF000000);
  const int cx = static_cast<int>(alea() % static_cast<unsigned>(w));
  const int rayon = 1 + static_cast<int>(alea() % 60);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint8 a = 0;
      const int dx = x - cx - (y * static_cast<int>(alea() % 3)) / 4;  // a slanted shape
      if (dx * dx < rayon * rayon && alea() % 9 != 0) {
        switch (alea() % 4) {
          case 0:
            a = 255;
            break;
          case 1:
            a = 0;
            break;
          default:
            a = static_cast<Uint8>(alea());
            break;
        }
      }
      const Uint32 c = alea();
      static_cast<Uint32*>(brute->pixels)[y * (brute->pitch / 4) + x] = SDL_MapRGBA(
          brute->format, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, a);
    }
  if (genre == Genre::rgba) return brute;
  SDL_Surface* s = genre == Genre::ecran_alpha ? SDL_DisplayFormatAlpha(brute) : SDL_DisplayFormat(brute);
  SDL_FreeSurface(brute);
  if (s && genre == Genre::ecran_fondu) {
    static const Uint8 alphas[] = {0, 1, 10, 127, 128, 129, 135, 250, 254};
    SDL_SetAlpha(s, SDL_SRCALPHA, alea() % 2 ? alphas[alea() % 9] : static_cast<Uint8>(alea() % 255));
  }
  return s;
}

// The blend learnt for the cache's pictures (the screen's colour order with alpha) onto the screen
// is the linked library's own: SDL 1.2.15's (red and blue together, the screen's fourth byte
// kept), or the compatibility library's (SDL 2's, each product floored apart, the fourth byte
// blended). Pictures in the files' colour order take SDL 1.2.15's generic blend; the
// compatibility library converts them its own way, and they go by SDL bands there.
TEST(EquivalenceBlits, TheScreenOrderBlendIsTheLinkedLibrarysOwn) {
  testsupport::LevelSandbox niveau;
  SDL_Surface* e = niveau.ecran();
  const bool compat = platform::onSdl12Compat();
  SDL_Surface* ecran_alpha = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, e->format->Rmask, e->format->Gmask,
                                                  e->format->Bmask, 0xFF000000);
  SDL_Surface* fichier = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
  ASSERT_NE(ecran_alpha, nullptr);
  ASSERT_NE(fichier, nullptr);
  using images_rapides::Melange;
  EXPECT_EQ(images_rapides::melange_appris(ecran_alpha->format, e->format),
            compat ? Melange::compat : Melange::sdl_1_2)
      << platform::sdlLibraryName();
  const Melange autre = images_rapides::melange_appris(fichier->format, e->format);
  if (compat) {
    EXPECT_EQ(autre, Melange::aucun) << platform::sdlLibraryName();
  } else {
    EXPECT_TRUE(autre == Melange::canaux_arrondis || autre == Melange::canaux) << platform::sdlLibraryName();
  }
  SDL_FreeSurface(ecran_alpha);
  SDL_FreeSurface(fichier);
}

// Run twice: as this build's SDL allows (runs of pixels), and by SDL bands only, the way taken
// where SDL blends otherwise.
class EquivalenceBlitsVoies : public ::testing::TestWithParam<bool> {};

TEST_P(EquivalenceBlitsVoies, VisiblePixelsOnlyDrawLikeWholeBlitsOnRandomPictures) {
  testsupport::LevelSandbox niveau;
  images_rapides::bandes_seulement = GetParam();
  SDL_Surface* e = niveau.ecran();
  std::mt19937 alea(4321);
  images_rapides::compteurs() = images_rapides::Compteurs();
  // A noisy background, with its unused byte set, so that a kept or lost byte shows.
  SDL_LockSurface(e);
  for (int i = 0; i < e->pitch / 4 * e->h; ++i) static_cast<Uint32*>(e->pixels)[i] = alea();
  SDL_UnlockSurface(e);
  const std::vector<Uint8> fond = image_ecran(e);
  for (int essai = 0; essai < 120; ++essai) {
    static const Genre genres[] = {Genre::rgba, Genre::ecran_alpha, Genre::ecran_alpha, Genre::ecran_opaque,
                                   Genre::ecran_fondu};
    const Genre genre = genres[essai % 5];
    SDL_Surface* s = image_aleatoire(alea, genre);
    ASSERT_NE(s, nullptr);
    images_rapides::garder(s);
    // A clip rectangle now and then, as the zoomed views set; positions past every edge.
    SDL_Rect clip = {0, 0, static_cast<Uint16>(e->w), static_cast<Uint16>(e->h)};
    if (essai % 4 == 0)
      clip = {static_cast<Sint16>(alea() % 300), static_cast<Sint16>(alea() % 200),
              static_cast<Uint16>(alea() % 500), static_cast<Uint16>(alea() % 300)};
    SDL_SetClipRect(e, &clip);
    for (int k = 0; k < 3; ++k) {
      const int x = static_cast<int>(alea() % (e->w + 300)) - 150;
      const int y = static_cast<int>(alea() % (e->h + 300)) - 150;
      SDL_Rect d = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
      // Part of the picture now and then (as props draw their frame), past its edges too.
      SDL_Rect part = {static_cast<Sint16>(static_cast<int>(alea() % 60) - 20),
                       static_cast<Sint16>(static_cast<int>(alea() % 60) - 20),
                       static_cast<Uint16>(alea() % 200), static_cast<Uint16>(alea() % 200)};
      const SDL_Rect* zone = k == 1 ? &part : nullptr;
      SDL_LockSurface(e);
      std::memcpy(e->pixels, fond.data(), fond.size());
      SDL_UnlockSurface(e);
      images_rapides::actif = false;
      BlitImage(s, zone, e, d);
      const std::vector<Uint8> simple = image_ecran(e);
      SDL_LockSurface(e);
      std::memcpy(e->pixels, fond.data(), fond.size());
      SDL_UnlockSurface(e);
      images_rapides::actif = true;
      BlitImage(s, zone, e, d);
      const std::vector<Uint8> rapide = image_ecran(e);
      size_t premier = 0;
      while (premier < simple.size() && simple[premier] == rapide[premier]) ++premier;
      ASSERT_TRUE(simple == rapide) << "first differing byte " << premier << " (pixel "
                                    << premier % e->pitch / 4 << ", " << premier / e->pitch << ") of picture "
                                    << essai << " (" << s->w << " x " << s->h << ") at " << x << ", " << y;
      EXPECT_EQ(d.x, x);  // the position given is left alone
    }
    images_rapides::oublier(s);
    SDL_FreeSurface(s);
  }
  SDL_SetClipRect(e, nullptr);
  images_rapides::actif = true;
  images_rapides::bandes_seulement = false;
  // Every kind was drawn the fast way: runs on the screen's format (on both libraries), on the
  // other one runs with SDL's generic blend (or, where SDL blends otherwise, SDL bands), opaque
  // pictures by row copies.
  if (GetParam()) {
    EXPECT_EQ(images_rapides::compteurs().par_runs + images_rapides::compteurs().par_canaux, 0);
    EXPECT_GT(images_rapides::compteurs().par_bandes, 50);
  } else {
    EXPECT_GT(images_rapides::compteurs().par_runs, 0) << platform::sdlLibraryName();
    EXPECT_GT(images_rapides::compteurs().par_canaux + images_rapides::compteurs().par_bandes, 0);
  }
  EXPECT_GT(images_rapides::compteurs().copies, 0);
  EXPECT_GT(images_rapides::compteurs().fondus, 0);
}
INSTANTIATE_TEST_SUITE_P(RunsOuBandes, EquivalenceBlitsVoies, ::testing::Bool());

// Every surface alpha a fade can use, on a noisy screen: the faded rows are those SDL blends.
TEST(EquivalenceBlits, PicturesFadedByTheirSurfaceAlphaBlendLikeSdlAtEveryAlpha) {
  testsupport::LevelSandbox niveau;
  SDL_Surface* e = niveau.ecran();
  std::mt19937 alea(808);
  images_rapides::compteurs() = images_rapides::Compteurs();
  SDL_Surface* s = image_aleatoire(alea, Genre::ecran_opaque);
  ASSERT_NE(s, nullptr);
  SDL_LockSurface(e);
  for (int i = 0; i < e->pitch / 4 * e->h; ++i) static_cast<Uint32*>(e->pixels)[i] = alea();
  SDL_UnlockSurface(e);
  const std::vector<Uint8> fond = image_ecran(e);
  std::string par_sdl;  // the alphas SDL itself had to draw
  for (int a = 0; a < 255; ++a) {
    SDL_SetAlpha(s, SDL_SRCALPHA, static_cast<Uint8>(a));
    // Anywhere the picture shows at least one pixel, past every edge too.
    const SDL_Rect d = {static_cast<Sint16>(static_cast<int>(alea() % (e->w + s->w - 1)) - (s->w - 1)),
                        static_cast<Sint16>(static_cast<int>(alea() % (e->h + s->h - 1)) - (s->h - 1)), 0, 0};
    const long fondus_avant = images_rapides::compteurs().fondus;
    std::vector<Uint8> vus[2];
    for (int rapide = 0; rapide < 2; ++rapide) {
      SDL_LockSurface(e);
      std::memcpy(e->pixels, fond.data(), fond.size());
      SDL_UnlockSurface(e);
      images_rapides::actif = rapide == 1;
      BlitImage(s, e, d);
      vus[rapide] = image_ecran(e);
    }
    images_rapides::actif = true;
    ASSERT_TRUE(vus[0] == vus[1]) << "alpha " << a << " at " << d.x << ", " << d.y;
    if (a > 0 && images_rapides::compteurs().fondus == fondus_avant) par_sdl += " " + std::to_string(a);
  }
  SDL_FreeSurface(s);
  // Both libraries blend with one of the known forms at every alpha from 1 to 254 (else SDL
  // would draw): 128 is the halving on both, with the fourth byte kept or set on SDL 1.2.15 and
  // cleared on the compatibility library.
  EXPECT_EQ(par_sdl, "") << "alphas drawn by SDL on " << platform::sdlLibraryName();
  EXPECT_GT(images_rapides::compteurs().fondus, 200);
}

// The scenery's shades: opaque pictures with a colour key (magenta) faded by their surface alpha.
// Their key's pixels are left alone and the others blended as SDL blends them (its generic blend,
// which the two libraries compute differently), at every alpha, on a noisy screen.
TEST(EquivalenceBlits, KeyedPicturesFadedByTheirSurfaceAlphaBlendLikeSdlAtEveryAlpha) {
  testsupport::LevelSandbox niveau;
  SDL_Surface* e = niveau.ecran();
  std::mt19937 alea(909);
  images_rapides::compteurs() = images_rapides::Compteurs();
  SDL_Surface* s = image_aleatoire(alea, Genre::ecran_opaque);
  ASSERT_NE(s, nullptr);
  const Uint32 cle = SDL_MapRGB(s->format, 255, 0, 255);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if ((x / 3 + y) % 4 == 0)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = cle;
  SDL_UnlockSurface(s);
  SDL_SetColorKey(s, SDL_SRCCOLORKEY, cle);
  SDL_LockSurface(e);
  for (int i = 0; i < e->pitch / 4 * e->h; ++i) static_cast<Uint32*>(e->pixels)[i] = alea();
  SDL_UnlockSurface(e);
  const std::vector<Uint8> fond = image_ecran(e);
  std::string par_sdl;
  for (int a = 0; a < 255; ++a) {
    SDL_SetAlpha(s, SDL_SRCALPHA, static_cast<Uint8>(a));
    const SDL_Rect d = {static_cast<Sint16>(static_cast<int>(alea() % (e->w + s->w - 1)) - (s->w - 1)),
                        static_cast<Sint16>(static_cast<int>(alea() % (e->h + s->h - 1)) - (s->h - 1)), 0, 0};
    const long fondus_avant = images_rapides::compteurs().fondus;
    std::vector<Uint8> vus[2];
    for (int rapide = 0; rapide < 2; ++rapide) {
      SDL_LockSurface(e);
      std::memcpy(e->pixels, fond.data(), fond.size());
      SDL_UnlockSurface(e);
      images_rapides::actif = rapide == 1;
      BlitImage(s, e, d);
      vus[rapide] = image_ecran(e);
    }
    images_rapides::actif = true;
    ASSERT_TRUE(vus[0] == vus[1]) << "alpha " << a << " at " << d.x << ", " << d.y << " on "
                                  << platform::sdlLibraryName();
    if (a > 0 && images_rapides::compteurs().fondus == fondus_avant) par_sdl += " " + std::to_string(a);
  }
  SDL_FreeSurface(s);
  EXPECT_EQ(par_sdl, "") << "alphas drawn by SDL on " << platform::sdlLibraryName();
}

// A fill and opaque pictures (plain or faded) composed row by row give the screen SDL's fill and
// blits give; a picture of another kind is refused before anything is drawn.
TEST(EquivalenceBlits, FillThenPicturesRowByRowDrawLikeSdlFillAndBlits) {
  testsupport::LevelSandbox niveau;
  SDL_Surface* e = niveau.ecran();
  std::mt19937 alea(31);
  images_rapides::compteurs() = images_rapides::Compteurs();
  for (int essai = 0; essai < 40; ++essai) {
    SDL_Surface* a = image_aleatoire(alea, essai % 2 ? Genre::ecran_fondu : Genre::ecran_opaque);
    SDL_Surface* b = image_aleatoire(alea, Genre::ecran_fondu);
    ASSERT_TRUE(a && b);
    SDL_Rect clip = {0, 0, static_cast<Uint16>(e->w), static_cast<Uint16>(e->h)};
    if (essai % 3 == 0)
      clip = {static_cast<Sint16>(alea() % 60), static_cast<Sint16>(alea() % 40),
              static_cast<Uint16>(alea() % 120), static_cast<Uint16>(alea() % 90)};
    SDL_SetClipRect(e, &clip);
    const Uint32 couleur = alea() & 0xFFFFFF;
    SDL_Surface* const couches[3] = {a, nullptr, b};
    std::vector<Uint8> vus[2];
    for (int rapide = 0; rapide < 2; ++rapide) {
      SDL_LockSurface(e);
      for (int i = 0; i < e->pitch / 4 * e->h; ++i)
        static_cast<Uint32*>(e->pixels)[i] = 0x5A000000u | static_cast<Uint32>(i);
      SDL_UnlockSurface(e);
      if (rapide) {
        ASSERT_TRUE(RemplirEtPoser(e, couleur, couches, 3));
      } else {
        images_rapides::actif = false;
        SDL_FillRect(e, nullptr, couleur);
        BlitImage(a, e, SDL_Rect{0, 0, 0, 0});
        BlitImage(b, e, SDL_Rect{0, 0, 0, 0});
        images_rapides::actif = true;
      }
      vus[rapide] = image_ecran(e);
    }
    ASSERT_TRUE(vus[0] == vus[1]) << "composition " << essai;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
  }
  SDL_SetClipRect(e, nullptr);
  EXPECT_GT(images_rapides::compteurs().fondus, 40);
  // A picture with per-pixel alpha, or the same picture twice: refused, the screen untouched.
  SDL_Surface* opaque = image_aleatoire(alea, Genre::ecran_opaque);
  SDL_Surface* alpha = image_aleatoire(alea, Genre::ecran_alpha);
  const std::vector<Uint8> avant = image_ecran(e);
  SDL_Surface* const refus1[2] = {opaque, alpha};
  SDL_Surface* const refus2[2] = {opaque, opaque};
  EXPECT_FALSE(RemplirEtPoser(e, 0x123456, refus1, 2));
  EXPECT_FALSE(RemplirEtPoser(e, 0x123456, refus2, 2));
  EXPECT_TRUE(image_ecran(e) == avant);
  images_rapides::actif = false;
  SDL_Surface* const seul[1] = {opaque};
  EXPECT_FALSE(RemplirEtPoser(e, 0x123456, seul, 1)) << "the plain way asked for";
  images_rapides::actif = true;
  SDL_FreeSurface(opaque);
  SDL_FreeSurface(alpha);
}

// The eight-pixel blender against the plain loops (the way of processors without AVX2 and of the
// sanitizer builds) on random pictures of both colour orders, parts and positions past every edge:
// the same screens. Where this build and processor have AVX2 the screen's pictures do take the
// eight-pixel blender, on either library (its check against SDL passed).
TEST(EquivalenceBlits, EightPixelStepsDrawLikeThePlainLoopsOnRandomPictures) {
  testsupport::LevelSandbox niveau;
  SDL_Surface* e = niveau.ecran();
  std::mt19937 alea(97531);
  SDL_LockSurface(e);
  for (int i = 0; i < e->pitch / 4 * e->h; ++i) static_cast<Uint32*>(e->pixels)[i] = alea();
  SDL_UnlockSurface(e);
  const std::vector<Uint8> fond = image_ecran(e);
  images_rapides::compteurs() = images_rapides::Compteurs();
  auto dessiner_depuis_le_fond = [&](SDL_Surface* s, const SDL_Rect* zone, SDL_Rect d, bool vecteurs) {
    SDL_LockSurface(e);
    std::memcpy(e->pixels, fond.data(), fond.size());
    SDL_UnlockSurface(e);
    images_rapides::vecteurs = vecteurs;
    BlitImage(s, zone, e, d);
    images_rapides::vecteurs = true;
    return image_ecran(e);
  };
  for (int essai = 0; essai < 80; ++essai) {
    SDL_Surface* s = image_aleatoire(alea, essai % 3 ? Genre::ecran_alpha : Genre::rgba);
    ASSERT_NE(s, nullptr);
    images_rapides::garder(s);
    for (int k = 0; k < 3; ++k) {
      const SDL_Rect d = {static_cast<Sint16>(static_cast<int>(alea() % (e->w + 300)) - 150),
                          static_cast<Sint16>(static_cast<int>(alea() % (e->h + 300)) - 150), 0, 0};
      const SDL_Rect part = {static_cast<Sint16>(static_cast<int>(alea() % 60) - 20),
                             static_cast<Sint16>(static_cast<int>(alea() % 60) - 20),
                             static_cast<Uint16>(alea() % 200), static_cast<Uint16>(alea() % 200)};
      const SDL_Rect* zone = k == 1 ? &part : nullptr;
      const std::vector<Uint8> simple = dessiner_depuis_le_fond(s, zone, d, false);
      const std::vector<Uint8> huit = dessiner_depuis_le_fond(s, zone, d, true);
      ASSERT_TRUE(simple == huit) << "picture " << essai << " (" << s->w << " x " << s->h << ") at " << d.x
                                  << ", " << d.y;
    }
    images_rapides::oublier(s);
    SDL_FreeSurface(s);
  }
  EXPECT_GT(images_rapides::compteurs().par_runs, 0);
  if (images_rapides::huit_pixels_possibles())
    EXPECT_GT(images_rapides::compteurs().par_huit, 0) << platform::sdlLibraryName();
  else
    EXPECT_EQ(images_rapides::compteurs().par_huit, 0);
}

// Colour-keyed pictures in the screen's format (large props of the scenery), with or without a
// fully opaque surface alpha, are copied row by row but for their key, as SDL copies them: pixels
// equal to the key, differing from it by one colour bit or by the fourth byte only, parts of the
// picture, clip rectangles and positions past every edge, on a noisy screen.
TEST(EquivalenceBlits, ColourKeyedPicturesCopyLikeSdlButForTheirKey) {
  testsupport::LevelSandbox niveau;
  SDL_Surface* e = niveau.ecran();
  std::mt19937 alea(2468);
  SDL_LockSurface(e);
  for (int i = 0; i < e->pitch / 4 * e->h; ++i) static_cast<Uint32*>(e->pixels)[i] = alea();
  SDL_UnlockSurface(e);
  const std::vector<Uint8> fond = image_ecran(e);
  images_rapides::compteurs() = images_rapides::Compteurs();
  const Uint32 couleur = e->format->Rmask | e->format->Gmask | e->format->Bmask;
  for (int essai = 0; essai < 40; ++essai) {
    const int w = 1 + static_cast<int>(alea() % 320), h = 1 + static_cast<int>(alea() % 220);
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, e->format->Rmask, e->format->Gmask,
                                          e->format->Bmask, e->format->Amask);
    ASSERT_NE(s, nullptr);
    const Uint32 cle = SDL_MapRGB(s->format, 255, 0, 255);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned k = alea() % 10;
        Uint32 v = alea() & couleur;
        if (k < 4) v = cle;
        if (k == 4) v = cle ^ (1u << (alea() % 24) & couleur);
        if (k == 5) v = (cle & couleur) | (alea() & ~couleur);
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = v;
      }
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, cle);
    if (essai % 3 == 0) SDL_SetAlpha(s, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    SDL_Rect clip = {0, 0, static_cast<Uint16>(e->w), static_cast<Uint16>(e->h)};
    if (essai % 4 == 1)
      clip = {static_cast<Sint16>(alea() % 300), static_cast<Sint16>(alea() % 200),
              static_cast<Uint16>(alea() % 500), static_cast<Uint16>(alea() % 300)};
    SDL_SetClipRect(e, &clip);
    for (int k = 0; k < 3; ++k) {
      SDL_Rect d = {static_cast<Sint16>(static_cast<int>(alea() % (e->w + 300)) - 150),
                    static_cast<Sint16>(static_cast<int>(alea() % (e->h + 300)) - 150), 0, 0};
      SDL_Rect part = {static_cast<Sint16>(static_cast<int>(alea() % 60) - 20),
                       static_cast<Sint16>(static_cast<int>(alea() % 60) - 20),
                       static_cast<Uint16>(alea() % 250), static_cast<Uint16>(alea() % 200)};
      const SDL_Rect* zone = k == 1 ? &part : nullptr;
      std::vector<Uint8> ecrans[2];
      for (int rapide = 0; rapide < 2; ++rapide) {
        SDL_LockSurface(e);
        std::memcpy(e->pixels, fond.data(), fond.size());
        SDL_UnlockSurface(e);
        images_rapides::actif = rapide == 1;
        BlitImage(s, zone, e, d);
        ecrans[rapide] = image_ecran(e);
      }
      images_rapides::actif = true;
      ASSERT_TRUE(ecrans[0] == ecrans[1]) << "picture " << essai << " (" << w << " x " << h << ") at " << d.x
                                          << ", " << d.y << " on " << platform::sdlLibraryName();
    }
    SDL_FreeSurface(s);
  }
  SDL_SetClipRect(e, nullptr);
  EXPECT_GT(images_rapides::compteurs().par_cle, 40) << platform::sdlLibraryName();
}

TEST(EquivalenceBlits, PicturesNotKeptOrWithoutPixelAlphaAreBlittedWhole) {
  testsupport::LevelSandbox niveau;
  std::mt19937 alea(99);
  SDL_Surface* libre = image_aleatoire(alea, Genre::ecran_alpha);
  SDL_Surface* opaque = niveau.surface(20, 10, 0x405060);
  images_rapides::compteurs() = images_rapides::Compteurs();
  BlitImage(libre, niveau.ecran(), Rect(10, 10, 0, 0));
  EXPECT_EQ(images_rapides::compteurs().entieres, 1);
  // An opaque picture in the screen's format is copied row by row, kept or not.
  BlitImage(opaque, niveau.ecran(), Rect(10, 10, 0, 0));
  EXPECT_EQ(images_rapides::compteurs().entieres, 1);
  EXPECT_EQ(images_rapides::compteurs().copies, 1);
  EXPECT_EQ(niveau.pixel(15, 15), 0x405060u);
  // With a colour key SDL leaves the key's pixels alone: rows copied but for the key, not a plain
  // copy; with a surface alpha it blends them: faded rows, not a copy.
  SDL_SetColorKey(opaque, SDL_SRCCOLORKEY, 0x405060);
  BlitImage(opaque, niveau.ecran(), Rect(10, 10, 0, 0));
  SDL_SetColorKey(opaque, 0, 0);
  SDL_SetAlpha(opaque, SDL_SRCALPHA, 128);
  BlitImage(opaque, niveau.ecran(), Rect(10, 10, 0, 0));
  EXPECT_EQ(images_rapides::compteurs().entieres, 1);
  EXPECT_EQ(images_rapides::compteurs().par_cle, 1);
  EXPECT_EQ(images_rapides::compteurs().copies, 1);
  EXPECT_EQ(images_rapides::compteurs().fondus, 1);
  // Alpha switched off on a kept picture: SDL copies every pixel, so must BlitImage.
  images_rapides::garder(libre);
  SDL_SetAlpha(libre, 0, 255);
  BlitImage(libre, niveau.ecran(), Rect(0, 0, 0, 0));
  EXPECT_EQ(images_rapides::compteurs().entieres, 2);
  images_rapides::oublier(libre);
  SDL_FreeSurface(libre);
}

// The plain scans the soldiers' searches must agree with: every candidate goes through the sight
// test and the key, with none of the game's short cuts.
long centre_x_de(const Mapping* m) { return m->position.x + m->TramePrincipale.w / 2; }

bool vu_par(Tramer* s, Tramer* t) {
  if (!t || t == s || !t->affichage || !t->vivant || t->stats.pv_restants <= 0 || t->get_cacher())
    return false;
  const long s_haut = s->position.y, s_bas = s->position.y + s->TramePrincipale.h;
  const long t_haut = t->position.y, t_bas = t->position.y + t->TramePrincipale.h;
  if (!(t_haut < s_bas && s_haut < t_bas)) return false;
  const long dx = centre_x_de(t) - centre_x_de(s);
  return s->direction == 1 ? dx < 0 : dx > 0;
}

Tramer* plus_proche_vu_simple(Tramer* s, bool meme_camp) {
  Tramer* meilleur = nullptr;
  long cle_min = 0;
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (!t || (t->camp == s->camp) != meme_camp || !vu_par(s, t)) continue;
    const long cle = std::labs(centre_x_de(t) - centre_x_de(s)) * (t->nature_mvt() + 1);
    if (!meilleur || cle < cle_min) {
      meilleur = t;
      cle_min = cle;
    }
  }
  return meilleur;
}

Tramer* ennemi_le_plus_proche_simple(Tramer* s) {
  Tramer* meilleur = nullptr;
  double cle_min = 0;
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (!t || t == s || !t->vivant || t->camp == s->camp || t->stats.pv_restants <= 0) continue;
    const double cle = s->calcul_distance(t) * (t->get_etre_discret() ? 2.0 : 1.0);
    if (!meilleur || cle <= cle_min) {
      meilleur = t;
      cle_min = cle;
    }
  }
  return meilleur;
}

// The searches of what a soldier sees in front of it, against the plain scans, on random
// crowds: sides, facings, postures, hidden, dead or undisplayed soldiers, two floors, and positions
// on a coarse grid so that equal distances (and the first-in-table rule) come up often.
TEST(EquivalenceRecherches, NearestSeenSoldierIsTheSameAsThePlainScanOnRandomCrowds) {
  testsupport::LevelSandbox niveau;
  testsupport::SoldierKit kit;
  testsupport::SoldierKit::ecrire("eq-allie", testsupport::SoldierKit::perso(0));
  testsupport::SoldierKit::ecrire("eq-ennemi", testsupport::SoldierKit::perso(1));
  std::vector<Tramer*> foule;
  for (int i = 0; i < 24; ++i) {
    Tramer* t = kit.soldat(i % 2 ? "eq-ennemi" : "eq-allie", 40 * i);
    ASSERT_NE(t, nullptr);
    foule.push_back(t);
  }
  static const short actions[] = {ACTION_COURIR, ACTION_TIRER,        ACTION_ACCROUPI, ACTION_TIRER_ACCROUPI,
                                  ACTION_COUCHE, ACTION_TIRER_COUCHE, ACTION_TOMBER,   ACTION_MOURIR};
  std::mt19937 alea(77);
  int trouves = 0, differents_du_premier = 0;
  for (int monde = 0; monde < 150; ++monde) {
    for (Tramer* t : foule) {
      t->position.x = static_cast<Sint16>(20 * (alea() % 40));
      t->position.y = static_cast<Sint16>(testsupport::SoldierKit::SOL - (alea() % 4 == 0 ? 200 : 0));
      t->direction = static_cast<short>(alea() % 2);
      t->camp = static_cast<short>(alea() % 3 == 0 ? 1 - (t->camp % 2) : t->camp);
      t->action = actions[alea() % 8];
      t->vivant = alea() % 8 != 0;
      t->affichage = alea() % 10 != 0;
      t->stats.pv_restants = alea() % 10 == 0 ? 0 : 50;
      t->cacher = alea() % 3 == 0;
      t->En_mouvement = alea() % 2 == 0;
    }
    for (Tramer* s : foule) {
      Tramer* ennemi = plus_proche_vu_simple(s, false);
      Tramer* allie = plus_proche_vu_simple(s, true);
      ASSERT_EQ(ennemi, s->ReleverEnnemiLePlusProcheVisible()) << "world " << monde;
      ASSERT_EQ(allie, s->ReleverAllieLePlusProcheVisible()) << "world " << monde;
      trouves += (ennemi != nullptr) + (allie != nullptr);
      // A posture that outweighs distance: the answer is not always the first one seen.
      if (ennemi && ennemi->nature_mvt() > 0) ++differents_du_premier;
    }
  }
  EXPECT_GT(trouves, 1000);
  EXPECT_GT(differents_du_premier, 50);
}

// The nearest enemy (seen or not), with the game's horizontal-gap short cut, against the plain scan: same soldier, the
// last of equal keys in table order, on random crowds over two floors with crouched (doubled)
// soldiers and positions on a coarse grid so that ties come up.
TEST(EquivalenceRecherches, NearestEnemyIsTheSameAsThePlainScanOnRandomCrowds) {
  testsupport::LevelSandbox niveau;
  testsupport::SoldierKit kit;
  testsupport::SoldierKit::ecrire("eq-allie", testsupport::SoldierKit::perso(0));
  testsupport::SoldierKit::ecrire("eq-ennemi", testsupport::SoldierKit::perso(1));
  std::vector<Tramer*> foule;
  for (int i = 0; i < 30; ++i) {
    Tramer* t = kit.soldat(i % 2 ? "eq-ennemi" : "eq-allie", 40 * i);
    ASSERT_NE(t, nullptr);
    foule.push_back(t);
  }
  static const short actions[] = {ACTION_COURIR, ACTION_ACCROUPI, ACTION_TIRER_ACCROUPI,
                                  ACTION_COUCHE, ACTION_TIRER,    ACTION_TOMBER};
  std::mt19937 alea(2024);
  int trouves = 0, pas_le_premier = 0, egalites = 0;
  for (int monde = 0; monde < 200; ++monde) {
    for (Tramer* t : foule) {
      t->position.x = static_cast<Sint16>(30 * (alea() % 30));
      t->position.y = static_cast<Sint16>(testsupport::SoldierKit::SOL - 90 * (alea() % 3));
      t->camp = static_cast<short>(alea() % 2);
      t->action = actions[alea() % 6];
      t->vivant = alea() % 8 != 0;
      t->stats.pv_restants = alea() % 10 == 0 ? 0 : 50;
    }
    for (Tramer* s : foule) {
      Tramer* simple = ennemi_le_plus_proche_simple(s);
      ASSERT_EQ(simple, s->ReleverEnnemiLePlusProche()) << "world " << monde;
      if (!simple) continue;
      ++trouves;
      // Which enemy the plain scan met first, and whether another one had the same key.
      const double cle = s->calcul_distance(simple) * (simple->get_etre_discret() ? 2.0 : 1.0);
      bool premier = true;
      for (Tramer* t : foule) {
        if (t == s || !t->vivant || t->camp == s->camp || t->stats.pv_restants <= 0) continue;
        if (t != simple && s->calcul_distance(t) * (t->get_etre_discret() ? 2.0 : 1.0) == cle) ++egalites;
        if (t != simple) premier = false;
        break;
      }
      if (!premier) ++pas_le_premier;
    }
  }
  EXPECT_GT(trouves, 4000);
  EXPECT_GT(pas_le_premier, 1000);  // the short cut really passed soldiers over
  EXPECT_GT(egalites, 10);          // and ties were met
}

}  // namespace
