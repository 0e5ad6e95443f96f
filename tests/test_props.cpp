// Props of a level: destructible targets (states, timing, objectives), shield walls, animated
// props, smoke clouds, shades, plain props, and what happens when their pictures are missing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Headers.h"
#include "ImagesPlusTard.h"
#include "Ombre.h"
#include "platform/Clock.h"
#include "platform/SdlLibrary.h"
#include "support/LevelSandbox.h"

using namespace testsupport;

namespace {
// The tests write small flat-coloured pictures into a sandbox, build props from them, and judge
// the props by their fields and by screen pixels read after a pass. Time is stepped by hand with
// platform::advanceClock, so limits can be checked to the millisecond, and a pass has to follow
// each step before a prop reacts to it. The sandbox is declared before the props, so the props are
// destroyed first. The colours below let a pixel tell which picture was drawn: the first three
// match what ecrire_cible writes, and the grey is what an empty level shows.
constexpr Uint32 ROUGE = 0xC00000, VERT = 0x00C000, BLEU = 0x0000C0, GRIS = 0x7A7A7A;

// Records the blasts a destroyed target asks for.
std::vector<SDL_Rect>& explosions() {
  // The list is static because the recording function is a plain function pointer, which cannot
  // carry a captured vector.
  static std::vector<SDL_Rect> v;
  return v;
}
// Swaps the blast hook for the life of the object. The field initialiser saves the old hook before
// the constructor body replaces it, so the destructor can put it back even when an ASSERT leaves
// the test early.
struct CrochetExplosion {
  void (*avant)(SDL_Rect) = props_crochets::creer_explosion;
  CrochetExplosion() {
    // The list outlives each test, so blasts from an earlier one would spoil the counts.
    explosions().clear();
    props_crochets::creer_explosion = [](SDL_Rect r) { explosions().push_back(r); };
  }
  ~CrochetExplosion() { props_crochets::creer_explosion = avant; }
};

// An ASSERT that fails in here returns from this helper only: the test is marked failed but its
// body goes on, with some pictures missing.
void ecrire_cible(const std::string& nom, int w, int h) {
  const std::string d = "Objets_destructibles/" + nom + "/";
  ASSERT_TRUE(writePNG(d + "intact.png", w, h, 0xC0, 0, 0));
  ASSERT_TRUE(writePNG(d + "endommage.png", w, h, 0, 0xC0, 0));
  ASSERT_TRUE(writePNG(d + "detruit.png", w, h, 0, 0, 0xC0));
}
}  // namespace

TEST(DestructibleTarget, GoesIntactDamagedBlastThenDestroyedHalfASecondLater) {
  LevelSandbox niveau;
  CrochetExplosion crochet;
  ecrire_cible("caisse_etats", 40, 30);
  // The rectangle gives only the position; width and height are filled from the picture, as the
  // checks on 40 and 30 show.
  auto cible = std::make_unique<Objet_Destructible>("caisse_etats", SDL_Rect{100, 100, 0, 0});
  EXPECT_EQ(cible->type_objet, OBJET_DESTRUCTIBLE);
  EXPECT_EQ(cible->TramePrincipale.w, 40);
  EXPECT_EQ(cible->TramePrincipale.h, 30);
  EXPECT_EQ(cible->vie, 100);
  EXPECT_TRUE(cible->physique);
  EXPECT_TRUE(cible->get_be_objectif()) << "a target not made an objective has side 2";

  niveau.passe_seule();
  EXPECT_EQ(niveau.pixel(110, 110), ROUGE);

  cible->recevoirdegats(60, nullptr, 0, 0, 0);  // 40 <= 50: damaged
  niveau.passe_seule();
  EXPECT_EQ(niveau.pixel(110, 110), VERT);
  EXPECT_TRUE(explosions().empty());

  // 40 points are left, so 50 overshoots by 10 and exercises the clamp at 0.
  cible->recevoirdegats(50, nullptr, 0, 0, 0);
  EXPECT_EQ(cible->vie, 0) << "life never goes below 0";
  EXPECT_FALSE(cible->physique) << "a blown target stops being solid at once";
  ASSERT_EQ(explosions().size(), 1u);
  // The frame starts at 100,100 and measures 40 x 30, so its corner is 140,130.
  EXPECT_EQ(explosions()[0].x, 140) << "the blast is at the lower right corner of the frame";
  EXPECT_EQ(explosions()[0].y, 130);

  // Stops exactly on the limit: at 500 ms the damaged picture must still show, and the single
  // millisecond added next tips it over.
  platform::advanceClock(500);
  niveau.passe_seule();
  EXPECT_EQ(niveau.pixel(110, 110), VERT) << "the destroyed picture needs more than 500 ms";
  platform::advanceClock(1);
  niveau.passe_seule();  // behaviour notices, drawing shows it
  EXPECT_TRUE(cible->detruit);
  EXPECT_EQ(niveau.pixel(110, 110), BLEU);

  EXPECT_FALSE(cible->recevoirdegats(30, nullptr, 0, 0, 0));
  EXPECT_EQ(explosions().size(), 1u) << "further hits do nothing";
  EXPECT_EQ(cible->vie, 0);
  EXPECT_TRUE(cible->vivant) << "a destroyed target stays in the level";
}

TEST(DestructibleTarget, ObjectiveLifeSetsTheHalfwayPicture) {
  LevelSandbox niveau;
  CrochetExplosion crochet;
  ecrire_cible("caisse_objectif", 20, 20);
  // The hits add up on one target, so the order of the rows matters. Life goes 300, 151, 150, 1,
  // 1, 1, and the damaged picture starts at exactly half, 150.
  struct Cas {
    int degats;
    Uint32 attendu;
  } cas[] = {
      {149, ROUGE},  // 151 > 150: still intact
      {1, VERT},     // 150: damaged
      {149, VERT},   // 1
      {0, VERT},     // no damage
      {-20, VERT},   // negative damage is ignored
  };
  auto cible = std::make_unique<Objet_Destructible>("caisse_objectif", SDL_Rect{300, 50, 0, 0});
  cible->be_objectif(1, 300);
  EXPECT_EQ(cible->camp, 1);
  EXPECT_EQ(cible->vie_max, 300);
  // This getter reads the other way round from its name: it is true for a target of side 2 and
  // false once be_objectif has given it side 1.
  EXPECT_FALSE(cible->get_be_objectif());
  int vie = 300;
  for (const Cas& c : cas) {
    cible->recevoirdegats(static_cast<short>(c.degats), nullptr, 0, 0, 0);
    if (c.degats > 0) vie -= c.degats;
    EXPECT_EQ(cible->vie, vie);
    niveau.passe_seule();
    EXPECT_EQ(niveau.pixel(305, 55), c.attendu) << "after " << c.degats;
  }
  // Life beyond 16 bits is held at the largest value instead of wrapping negative.
  cible->be_objectif(0, 100000);
  EXPECT_EQ(cible->vie, 32767);
  EXPECT_GT(Relever_nb_Objets_Destructibles(0), 0);
}

// Two kinds of query are compared. The yes/no look-ups ask whether a target of side 1 (to destroy)
// or side 0 (to defend) exists, whatever its life; the count takes only those with life left.
TEST(DestructibleTarget, ObjectiveLookUps) {
  LevelSandbox niveau;
  ecrire_cible("caisse_liste", 10, 10);
  EXPECT_FALSE(ReleverObjetsaDetruire());
  EXPECT_FALSE(ReleverObjetsaDefendre());
  std::vector<std::unique_ptr<Objet_Destructible>> v;
  for (int i = 0; i < 5; ++i)
    v.push_back(std::make_unique<Objet_Destructible>("caisse_liste", SDL_Rect{Sint16(i * 50), 0, 0, 0}));
  EXPECT_FALSE(ReleverObjetsaDetruire()) << "plain targets (side 2) are no objectives";
  EXPECT_EQ(Relever_nb_Objets_Destructibles(2), 5);
  v[0]->be_objectif(1, 100);
  v[1]->be_objectif(1, 0);  // a marker with 0 points: counts as destroyed at once
  v[2]->be_objectif(0, -5);
  v[3]->be_objectif(0, 40);
  EXPECT_TRUE(ReleverObjetsaDetruire());
  EXPECT_TRUE(ReleverObjetsaDefendre());
  // Side 1 holds v[0] and v[1], but v[1] has 0 points; side 0 holds v[2] and v[3], but v[2] was
  // given -5; side 2 keeps only v[4]. Each count is therefore 1.
  EXPECT_EQ(Relever_nb_Objets_Destructibles(1), 1);
  EXPECT_EQ(Relever_nb_Objets_Destructibles(0), 1);
  EXPECT_EQ(Relever_nb_Objets_Destructibles(2), 1);
  EXPECT_FALSE(v[1]->recevoirdegats(10, nullptr, 0, 0, 0)) << "nothing left to destroy";
  v[3]->recevoirdegats(40, nullptr, 0, 0, 0);
  EXPECT_EQ(Relever_nb_Objets_Destructibles(0), 0);
  EXPECT_TRUE(ReleverObjetsaDefendre()) << "a destroyed target still exists";
}

TEST(MissingPictures, PropsHaveAnEmptyFrameAndNeverCrash) {
  LevelSandbox niveau;
  CrochetExplosion crochet;
  // A default.png is present, so the null images checked below also show that none of these props
  // falls back on it.
  ASSERT_TRUE(writePNG("default.png", 8, 8, 1, 2, 3));
  // Nothing of these exists in the data folder.
  auto cible = std::make_unique<Objet_Destructible>("absente_xq", SDL_Rect{70, 80, 0, 0});
  auto anime = std::make_unique<Objets_Animes>("Objets_Animes/absent_xq/", SDL_Rect{10, 10, 0, 0});
  auto fumee = std::make_unique<Fumi>("Armes/absent_xq/", SDL_Rect{500, 300, 0, 0});
  auto objet = std::make_unique<Objet>("absent_xq.png", SDL_Rect{0, 0, 0, 0});
  auto ombre = std::make_unique<Ombre>("absente_xq.png", SDL_Rect{0, 0, 0, 0});
  // Borrowed pointers to the common base; the unique_ptrs above remain the owners.
  Mapping* tous[] = {cible.get(), anime.get(), fumee.get(), objet.get(), ombre.get()};
  for (Mapping* m : tous) {
    EXPECT_EQ(m->TramePrincipale.w, 0);
    EXPECT_EQ(m->TramePrincipale.h, 0);
    EXPECT_EQ(m->image[0], nullptr);
    m->bliting();  // draws nothing, reads nothing
    m->blit_only();
  }
  EXPECT_EQ(anime->nb_frame, 0);
  EXPECT_EQ(fumee->nb_frame, 0);
  EXPECT_EQ(fumee->position.x, 500) << "an empty cloud is not moved";
  // Each step of 250 ms exceeds the 200 ms an animation frame lasts, so changing frame is tried on
  // props that have no frames at all.
  for (int i = 0; i < 5; ++i) {
    platform::advanceClock(250);
    niveau.passe_seule();
  }
  for (int x = 0; x < 960; x += 37) ASSERT_EQ(niveau.pixel(x, 100), GRIS);
  // One hit of 100 spends the whole default life, which asks for the blast at once.
  cible->recevoirdegats(100, nullptr, 0, 0, 0);
  ASSERT_EQ(explosions().size(), 1u);
  EXPECT_EQ(explosions()[0].x, 70) << "an empty frame's corner is its position";
  cible->comportement();
}

TEST(AnimatedProp, ShowsEveryFrameInTurn200MsEach) {
  struct Cas {
    const char* dossier;
    int nb;
  } cas[] = {{"Objets_Animes/trois/", 3}, {"Objets_Animes/dix/", 10}};
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    for (int k = 0; k < c.nb; ++k)
      ASSERT_TRUE(writePNG(std::string(c.dossier) + std::to_string(k + 1) + ".png", 30, 30,
                           Uint8(20 * k + 10), 0x40, 0x80));
    auto anime = std::make_unique<Objets_Animes>(c.dossier, SDL_Rect{200, 100, 0, 0});
    ASSERT_EQ(anime->nb_frame, c.nb);
    EXPECT_EQ(anime->TramePrincipale.w, 30);
    // With the camera at 100,50 the prop at 200,100 is drawn at 100,50, so the pixel read at
    // 105,55 lies inside its 30 x 30 picture.
    general::Scrolling = {100, 50, 0, 0};
    std::vector<int> vus;
    // Two full rounds and one more step, so the return to the first frame is seen twice: 0, 1, 2,
    // 0, 1, 2, 0 for three frames.
    for (int pas = 0; pas < 2 * c.nb + 1; ++pas) {
      niveau.passe_seule();
      vus.push_back(int((niveau.pixel(105, 55) >> 16) - 10) / 20);  // drawn at position - camera
      platform::advanceClock(201);
    }
    for (int pas = 0; pas < int(vus.size()); ++pas)
      EXPECT_EQ(vus[pas], pas % c.nb) << c.dossier << " step " << pas;
  }
}

TEST(PlainProps, SoldiersHideBehindThemOnTouch) {
  LevelSandbox niveau;
  ASSERT_TRUE(writePNG("Objets/buisson_a.png", 50, 20, 0, 90, 0));
  ASSERT_TRUE(writePNG("Objets_Animes/feu_a/1.png", 10, 10, 90, 0, 0));
  Objet objet("buisson_a.png", SDL_Rect{1, 2, 0, 0});
  Objets_Animes anime("Objets_Animes/feu_a/", SDL_Rect{3, 4, 0, 0});
  EXPECT_EQ(objet.layer, 2);
  EXPECT_FALSE(objet.physique);
  EXPECT_EQ(objet.TramePrincipale.w, 50);
  EXPECT_EQ(objet.position.y, 2);
  // Only layers 3 and 4 change: a plain prop sends them to 0, an animated one to 1. Layers 1 and 2
  // stay as they are.
  struct Cas {
    int layer;
    int apres_objet;
    int apres_anime;
  } cas[] = {{4, 0, 1}, {3, 0, 1}, {2, 2, 2}, {1, 1, 1}};
  for (const Cas& c : cas) {
    ObjetTest* s = niveau.ajouter(0, 0, 5, 5, 0xFFFFFF, c.layer);
    objet.interragir(s);
    EXPECT_EQ(s->layer, c.apres_objet) << c.layer;
    // The plain prop may have moved the soldier to layer 0, so the starting layer is restored
    // before the animated prop is tried.
    s->layer = Uint8(c.layer);
    anime.interragir(s);
    EXPECT_EQ(s->layer, c.apres_anime) << c.layer;
  }
  objet.interragir(nullptr);
}

TEST(SmokeCloud, CentredOnTheBurstAndNeverExpires) {
  LevelSandbox niveau;
  for (int k = 1; k <= 2; ++k)
    ASSERT_TRUE(writePNG("Armes/fumigene_t/" + std::to_string(k) + ".png", 80, 60, 200, 200, 200));
  Fumi fumee("Armes/fumigene_t/", SDL_Rect{400, 300, 0, 0});
  EXPECT_EQ(fumee.type_objet, OBJET_FUMEE);
  EXPECT_EQ(fumee.camp, 2);
  EXPECT_EQ(fumee.nb_frame, 2);
  // The given point is the centre of the cloud: 400 - 80 / 2 = 360 and 300 - 60 / 2 = 270.
  EXPECT_EQ(fumee.position.x, 360);
  EXPECT_EQ(fumee.position.y, 270);
  EXPECT_TRUE(fumee.cycle.en_cours);
  // This timer is running from the start, yet the ten minutes below must not end the cloud.
  EXPECT_TRUE(fumee.Mort.en_cours);
  for (int i = 0; i < 60; ++i) {  // ten minutes
    platform::advanceClock(10000);
    niveau.passe_seule();
  }
  EXPECT_TRUE(fumee.vivant);
  EXPECT_EQ(Mapping::Objets[fumee.element_actuel], &fumee);
  EXPECT_EQ(niveau.pixel(400, 300), 0xC8C8C8u);
}

TEST(ShieldWall, LivesTenSecondsOrUntilItsLifeIsSpent) {
  LevelSandbox niveau;
  ASSERT_TRUE(writePNG("Armes/bouclier/bouclier_t.png", 30, 90, 0x30, 0x30, 0xF0));
  Boucliers* mur = new Boucliers("Armes/bouclier/bouclier_t.png", SDL_Rect{100, 200, 0, 0}, 150);
  // Ownership passes to the level here, which is why the wall is made with new and the test never
  // deletes it.
  mur->Tas = true;  // the pass deletes it once dead
  EXPECT_EQ(mur->vie, 150);
  EXPECT_EQ(mur->vie_max, 150);
  EXPECT_EQ(mur->layer, 5);
  EXPECT_TRUE(mur->physique);
  EXPECT_EQ(mur->TramePrincipale.h, 90);
  niveau.passe_seule();
  EXPECT_EQ(niveau.pixel(110, 250), 0x3030F0u);
  EXPECT_FALSE(mur->recevoirdegats(0, nullptr, 0, 0, 0));
  mur->recevoirdegats(149, nullptr, 0, 0, 0);
  EXPECT_EQ(mur->vie, 1);
  EXPECT_TRUE(mur->vivant);
  platform::advanceClock(10000);
  niveau.passe_seule();
  EXPECT_TRUE(mur->vivant) << "exactly 10 s is not yet over";
  platform::advanceClock(1);
  niveau.passe_seule();
  EXPECT_FALSE(mur->vivant);
  // The pass that ends the wall leaves it allocated, and the next one frees it. After that mur
  // dangles, so only the object count is compared.
  const long avant = Mapping::dernier_objet;
  niveau.passe_seule();  // removed and deleted by the pass
  EXPECT_EQ(Mapping::dernier_objet, avant - 1);

  // This wall is on the stack, so it must not be marked Tas: a pass would delete it.
  Boucliers casse("Armes/bouclier/bouclier_t.png", SDL_Rect{0, 0, 0, 0}, 150);
  casse.recevoirdegats(150, nullptr, 0, 0, 0);
  EXPECT_EQ(casse.vie, 0);
  EXPECT_FALSE(casse.physique);
  EXPECT_FALSE(casse.vivant);
}

namespace {
// The alpha byte of one pixel of a 32-bit picture with an alpha channel.
Uint8 alpha_du_pixel(SDL_Surface* s, int x, int y) {
  SDL_LockSurface(s);
  // The pitch is in bytes, so the row is found through a byte pointer, and only then is x counted
  // in 32-bit pixels.
  const Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  SDL_UnlockSurface(s);
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return a;
}

// The surface alpha SDL keeps after SDL_SetAlpha(SDL_SRCALPHA, alpha) on a picture of this format.
Uint8 alpha_de_surface_garde(const SDL_Surface* modele, Uint8 alpha) {
  const SDL_PixelFormat* f = modele->format;
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                        f->Amask);
  SDL_SetAlpha(s, SDL_SRCALPHA, alpha);
  // Read before the surface is freed, since the format goes with it.
  const Uint8 garde = s->format->alpha;
  SDL_FreeSurface(s);
  return garde;
}
}  // namespace

TEST(Shade, HalfTransparentOnlyWhenItBringsThePictureIn) {
  LevelSandbox niveau;
  ASSERT_TRUE(writePNG("Ombres/arbre_t.png", 40, 40, 0, 0, 0));
  ASSERT_TRUE(writePNG("Ombres/deja_t.png", 40, 40, 0, 0, 0));
  // Loading this picture before the shade that uses it is what puts it in the cache; loaded
  // afterwards, the test would lose its second case.
  SDL_Surface* deja = AllouerImage("Ombres/deja_t.png", 0);
  ASSERT_NE(deja, nullptr);
  const Uint8 alpha_avant = deja->format->alpha;
  Ombre ombre("arbre_t.png", SDL_Rect{5, 6, 0, 0});
  Ombre autre("deja_t.png", SDL_Rect{5, 6, 0, 0});
  EXPECT_STREQ(ombre.nom, "arbre_t.png");
  EXPECT_EQ(ombre.layer, 6);
  // Both copies veiled: every pixel's own alpha halved (the file's 255 becomes 128), and the surface
  // alpha 128 given, as SDL keeps it for a picture with an alpha channel (SDL 1.2.15 keeps the
  // 128 and ignores it when drawing, the compatibility library keeps 255).
  const Uint8 alpha_garde = alpha_de_surface_garde(ombre.image[0], 128);
  for (SDL_Surface* s : {ombre.image[0], ombre.image[1]}) {
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->flags & SDL_SRCALPHA);
    EXPECT_EQ(s->format->alpha, alpha_garde) << platform::sdlLibraryName();
    plus_tard::preparer(s);  // as its first drawing does
    EXPECT_EQ(alpha_du_pixel(s, s->w / 2, s->h / 2), 128);
  }
  // The shade shares the cached surface itself, so changing its alpha would change it for every
  // other user of that picture.
  EXPECT_EQ(autre.image[0], deja);
  EXPECT_EQ(deja->format->alpha, alpha_avant) << "a picture already cached keeps its alpha";
  plus_tard::preparer(deja);
  EXPECT_EQ(alpha_du_pixel(deja, 20, 20), 255) << "and its pixels";
}

// A shade drawn over a soldier veils it by half whatever its picture's format: a picture without
// alpha channel, one with an opaque alpha channel, and one with its own alpha (drawn at half of
// it). The pixel read back is the blend of the shade over the soldier.
TEST(Shade, VeilsTheSoldierUnderItByHalfWhateverThePictureFormat) {
  struct Cas {
    const char* fichier;
    Uint8 alpha_du_fichier;  // 255 for the picture without alpha channel
  } cas[] = {{"plat_t.bmp", 255}, {"opaque_t.png", 255}, {"translucide_t.png", 200}};
  constexpr Uint8 R = 0, G = 40, B = 240;       // the shade
  constexpr Uint8 SR = 200, SG = 180, SB = 20;  // the soldier
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fichier);
    LevelSandbox niveau;
    const std::string chemin = std::string("Ombres/") + c.fichier;
    if (std::string(c.fichier).find(".bmp") != std::string::npos) {
      // 24 bits and a zero alpha mask give a file with no alpha channel.
      SDL_Surface* plat = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 40, 24, 0xFF0000, 0xFF00, 0xFF, 0);
      ASSERT_NE(plat, nullptr);
      SDL_FillRect(plat, nullptr, SDL_MapRGB(plat->format, R, G, B));
      makeParents(chemin);
      ASSERT_EQ(SDL_SaveBMP(plat, chemin.c_str()), 0);
      SDL_FreeSurface(plat);
    } else {
      ASSERT_TRUE(writePNG(chemin, 40, 40, R, G, B, c.alpha_du_fichier));
    }
    auto* soldat = niveau.ajouter(100, 100, 60, 100, (Uint32(SR) << 16) | (Uint32(SG) << 8) | SB, 4);
    soldat->type_objet = OBJET_SOLDAT;
    // The shade covers 110,120 to 149,159 and the soldier starts at 100,100. The pixel at 120,130
    // is thus under both, and 105,105 is soldier only.
    Ombre ombre(c.fichier, SDL_Rect{110, 120, 0, 0});
    ASSERT_NE(ombre.image[0], nullptr);
    niveau.passe_seule();
    const Uint32 lu = niveau.pixel(120, 130);
    // Half of the file's alpha, rounded: 255 gives 128 and 200 gives 100. With 128, red goes from
    // 200 to 100, green from 180 to 110 and blue from 20 to 130. The checks allow 2 either way for
    // rounding in the blend.
    const int a = (c.alpha_du_fichier * 128 + 127) / 255;
    auto melange = [a](int s, int d) { return d + (((s - d) * a) >> 8); };
    EXPECT_NEAR(static_cast<int>((lu >> 16) & 0xFF), melange(R, SR), 2);
    EXPECT_NEAR(static_cast<int>((lu >> 8) & 0xFF), melange(G, SG), 2);
    EXPECT_NEAR(static_cast<int>(lu & 0xFF), melange(B, SB), 2);
    EXPECT_EQ(niveau.pixel(105, 105), (Uint32(SR) << 16) | (Uint32(SG) << 8) | SB) << "outside the shade";
    // The zoomed-out picture is veiled the same way.
    ASSERT_NE(ombre.image[1], nullptr);
    SDL_Surface* petite = ombre.image[1];
    plus_tard::preparer(petite);  // as the zoomed-out view's first drawing of it does
    SDL_LockSurface(petite);
    Uint32 v = 0;
    // A pixel may take fewer than four bytes, so exactly BytesPerPixel are copied; a 32-bit read
    // could run past the pixel or be misaligned.
    std::memcpy(&v,
                static_cast<Uint8*>(petite->pixels) + (petite->h / 2) * petite->pitch +
                    (petite->w / 2) * petite->format->BytesPerPixel,
                petite->format->BytesPerPixel);
    SDL_UnlockSurface(petite);
    Uint8 r, g, b, alpha;
    SDL_GetRGBA(v, petite->format, &r, &g, &b, &alpha);
    // With an alpha channel the veil is in the pixels; without one it is in the surface alpha.
    const int effectif = petite->format->Amask ? alpha : petite->format->alpha;
    EXPECT_NEAR(effectif, a, 2);
  }
}
