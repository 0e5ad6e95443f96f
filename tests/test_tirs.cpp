// Shots in the world: bullets flying and hitting, the shotgun blast, explosions, blood, smoke.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <cstdlib>
#include <vector>

#include "Armes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "OuvrirImage.h"
#include "platform/Clock.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"

using testsupport::LevelSandbox;

namespace {

// A solid target of one side that records the hits it takes.
class Cible : public Mapping {
 public:
  std::vector<short> degats;
  std::vector<Mapping*> auteurs;
  bool laisser_passer = false;  // sets the shot alive again, like an invulnerable soldier

  Cible(LevelSandbox& niveau, int x, int y, int w, int h, short c) {
    image_propre[0] = image_propre[1] = niveau.surface(w, h, c == 0 ? 0x2040FF : 0xFF2020);
    TramePrincipale = {0, 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    position = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    physique = true;
    camp = c;
  }
  bool recevoirdegats(short d, Mapping* atk, short, double, short) override {
    degats.push_back(d);
    auteurs.push_back(atk);
    if (laisser_passer && atk) atk->vivant = true;
    return false;
  }
  int total() const {
    int t = 0;
    for (short d : degats) t += d;
    return t;
  }
};

// The shot-picture tables as start-up fills them, with fixture pictures written in the sandbox.
struct TablesDeTirs {
  char* tirs[4][6];
  char* flammes[4][6];
  explicit TablesDeTirs(bool ecrire = true) {
    std::memcpy(tirs, general::Tirs, sizeof tirs);
    std::memcpy(flammes, general::Flammes, sizeof flammes);
    for (auto& r : general::Tirs)
      for (auto*& n : r) n = nullptr;
    for (auto& r : general::Flammes)
      for (auto*& n : r) n = nullptr;
    general::Tirs[0][0] = const_cast<char*>("Armes/Tirs/1/tir1.png");
    general::Tirs[0][1] = const_cast<char*>("Armes/Tirs/1/tir2.png");
    general::Flammes[0][0] = const_cast<char*>("Armes/Tirs/1/flamme1.png");
    general::Flammes[0][1] = const_cast<char*>("Armes/Tirs/1/flamme2.png");
    general::Flammes[3][0] = const_cast<char*>("Armes/Tirs/4/1.png");
    if (!ecrire) return;
    testsupport::writePNG("Armes/Tirs/1/tir1.png", 12, 4, 255, 255, 0);
    testsupport::writePNG("Armes/Tirs/1/tir2.png", 12, 4, 255, 200, 0);
    testsupport::writePNG("Armes/Tirs/1/flamme1.png", 16, 16, 255, 128, 0);
    testsupport::writePNG("Armes/Tirs/1/flamme2.png", 16, 16, 255, 90, 0);
    testsupport::writePNG("Armes/Tirs/4/1.png", 160, 80, 255, 160, 0);
    testsupport::writePNG("Armes/tir.png", 10, 4, 255, 255, 255);
    testsupport::writePNG("Armes/flamme.png", 8, 8, 255, 140, 0);
  }
  ~TablesDeTirs() {
    std::memcpy(general::Tirs, tirs, sizeof tirs);
    std::memcpy(general::Flammes, flammes, sizeof flammes);
  }
};

template <class T>
T* Premier() {
  for (long i = 0; i < Mapping::dernier_objet; ++i)
    if (auto* t = dynamic_cast<T*>(Mapping::Objets[i])) return t;
  return nullptr;
}
// Living objects of one class in the table.
template <class T>
int Compter() {
  int n = 0;
  for (long i = 0; i < Mapping::dernier_objet; ++i)
    if (dynamic_cast<T*>(Mapping::Objets[i]) && Mapping::Objets[i]->vivant) ++n;
  return n;
}

void Passes(LevelSandbox& niveau, int n, long pas_ms = 10) {
  for (int i = 0; i < n; ++i) {
    platform::advanceClock(pas_ms);
    niveau.passe_seule();
  }
}

}  // namespace

TEST(Tirs, ShotsWithoutPicturesStillFlyHitAndEnd) {
  LevelSandbox niveau;
  TablesDeTirs tables(false);
  // No picture file at all (the common bullet picture only when no earlier test cached it).
  general::Tirs[0][0] = const_cast<char*>("Absent/tir1.png");
  general::Flammes[0][0] = const_cast<char*>("Absent/flamme1.png");
  const bool sans_balle = ReleverSlotImage("Armes/tir.png") < 0;
  Cible c(niveau, 400, 280, 40, 60, 1);
  Armes a("X", 1, 15, 80, 10, 30, 0, 500);
  a.Tirer(SDL_Rect{0, 300, 0, 0});
  platform::advanceClock(20);
  a.Tirer(SDL_Rect{0, 300, 0, 0}, false, true, 0);
  ASSERT_NE(Premier<TirV>(), nullptr);
  EXPECT_EQ(Premier<TirV>()->nb_frame, 0);
  if (sans_balle) {
    ASSERT_NE(Premier<Tir>(), nullptr);
    EXPECT_EQ(Premier<Tir>()->TramePrincipale.w, 0);
  }
  Passes(niveau, 10);
  EXPECT_EQ(c.degats.size(), 2u);
  Armes b("X", 1, 15, 80, 10, 30, 0, 500);
  b.set_direction(1);
  b.Tirer(SDL_Rect{0, 300, 0, 0});
  Passes(niveau, 52);
  EXPECT_EQ(Compter<Tir>(), 0);
  EXPECT_EQ(Compter<TirV>(), 0);
  EXPECT_EQ(Compter<Flamme>() + Compter<FlammeV>(), 0);
}

TEST(Tirs, HorizontalBulletFliesEightyPixelsAFrameAndEndsAfter4000) {
  LevelSandbox niveau;
  TablesDeTirs tables;
  Armes a("X", 1, 15, 80, 150, 30, 0, 500);
  a.set_direction(0);
  a.Tirer(SDL_Rect{0, 300, 0, 0});
  Tir* t = Premier<Tir>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->position.x, 0);
  EXPECT_EQ(Compter<Flamme>(), 1);
  niveau.passe_seule();
  EXPECT_EQ(t->position.x, 80);
  EXPECT_EQ(Compter<Flamme>(), 0);  // the flash lives one drawing
  Passes(niveau, 49);
  ASSERT_EQ(Premier<Tir>(), t);
  EXPECT_TRUE(t->vivant);  // 4000 pixels flown
  Passes(niveau, 1);
  EXPECT_FALSE(t->vivant);  // 4080
  Passes(niveau, 1);
  EXPECT_EQ(Compter<Tir>(), 0);
}

TEST(Tirs, LeftShotStartsLeftOfTheFlashAndFliesLeft) {
  LevelSandbox niveau;
  TablesDeTirs tables;
  Armes a("X", 1, 15, 80, 150, 30, 0, 500);
  a.set_direction(1);
  a.Tirer(SDL_Rect{1000, 300, 0, 0});
  Tir* t = Premier<Tir>();
  Flamme* f = Premier<Flamme>();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->position.x, 1000 - 8);
  EXPECT_EQ(f->position.y, 300 - 4);
  EXPECT_EQ(t->position.x, 1000 - 8 - 10);
  niveau.passe_seule();
  EXPECT_EQ(t->position.x, 1000 - 18 - 80);
}

TEST(Tirs, BulletHitsTheLowestIndexEnemyAndPassesAlliesAndGhosts) {
  LevelSandbox niveau;
  TablesDeTirs tables;
  Cible allie(niveau, 200, 280, 40, 60, 0);
  Cible fantome(niveau, 260, 280, 40, 60, 1);
  fantome.physique = false;
  // Both in reach of the same step: the lower index wins although it is farther.
  Cible lointain(niveau, 405, 280, 100, 60, 1);
  Cible proche(niveau, 400, 280, 40, 60, 1);
  ASSERT_LT(lointain.element_actuel, proche.element_actuel);
  Armes a("X", 1, 15, 80, 150, 30, 0, 500);
  a.set_camp(0);
  a.Tirer(SDL_Rect{0, 300, 0, 0});
  Passes(niveau, 20);
  EXPECT_TRUE(allie.degats.empty());
  EXPECT_TRUE(fantome.degats.empty());
  EXPECT_TRUE(proche.degats.empty());
  ASSERT_EQ(lointain.degats.size(), 1u);
  EXPECT_EQ(lointain.degats[0], 15);
  EXPECT_EQ(Compter<Tir>(), 0);
}

TEST(Tirs, ATargetThatLetsTheShotThroughIsFlownPast) {
  LevelSandbox niveau;
  TablesDeTirs tables;
  Cible premier(niveau, 300, 280, 40, 60, 1);
  premier.laisser_passer = true;
  Cible second(niveau, 700, 280, 40, 60, 1);
  Armes a("X", 1, 15, 80, 150, 30, 0, 500);
  a.Tirer(SDL_Rect{0, 300, 0, 0});
  Passes(niveau, 15);
  EXPECT_EQ(premier.degats.size(), 1u);
  EXPECT_EQ(second.degats.size(), 1u);
}

TEST(Tirs, AimedShotsFollowTheirAngle) {
  LevelSandbox niveau;
  TablesDeTirs tables;
  const struct {
    short direction;
    double angle;
    int dx;
  } cas[] = {{0, 45, 56}, {1, 135, -56}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.angle);
    Armes a("X", 1, 15, 80, 10, 30, 0, 500);
    a.set_direction(c.direction);
    a.Tirer(SDL_Rect{1000, 2000, 0, 0}, false, true, c.angle);
    TirV* b = Premier<TirV>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->nb_frame, 2);
    EXPECT_EQ(Compter<FlammeV>(), 1);
    niveau.passe_seule();
    EXPECT_EQ(b->position.x, 1000 + c.dx);
    EXPECT_NEAR(b->y, 2000 - 56.57, 0.01);
    Passes(niveau, 3);  // the flash shows its two frames and dies
    EXPECT_EQ(Compter<FlammeV>(), 0);
    DetruireMapping();
  }
}

TEST(Tirs, RangeOfAimedBulletsDependsOnTheSniperFlag) {
  LevelSandbox niveau;
  TablesDeTirs tables;
  for (bool snipe : {false, true}) {
    Armes a("X", 1, 15, 80, 10, 30, 0, 500, snipe);
    a.Tirer(SDL_Rect{0, 300, 0, 0}, false, true, 0);
    TirV* b = Premier<TirV>();
    ASSERT_NE(b, nullptr);
    Passes(niveau, 6);  // 480 pixels: still in range
    EXPECT_TRUE(b->vivant);
    Passes(niveau, 1);  // 560
    EXPECT_EQ(b->vivant, snipe);
    DetruireMapping();
  }
}

TEST(Tirs, ScopeShotStopsJustBeforeAFarTargetAndHitsNextPass) {
  LevelSandbox niveau;
  TablesDeTirs tables;
  Cible loin(niveau, 2000, 280, 40, 60, 1);
  Armes a("X", 1, 40, 80, 10, 30, 0, 500, true);
  a.Tirer(SDL_Rect{0, 300, 0, 0}, false, true, 0, true);
  TirV* b = Premier<TirV>();
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->position.x, 1800);
  EXPECT_LT(b->position.x, 2000);
  EXPECT_TRUE(loin.degats.empty());
  niveau.passe_seule();
  ASSERT_EQ(loin.degats.size(), 1u);
  EXPECT_EQ(loin.degats[0], 40);
}

TEST(Tirs, VerticalSniperBulletEndsAtTheWorldEdgeInsteadOfWrapping) {
  LevelSandbox niveau;
  TablesDeTirs tables;
  Cible au_dela(niveau, 0, 32000, 200, 700, 1);  // where a wrapped bullet would reappear
  Armes a("X", 1, 15, 80, 10, 30, 0, 500, true);
  a.Tirer(SDL_Rect{0, 0, 0, 0}, false, true, 90);  // straight up: no horizontal travel
  TirV* b = Premier<TirV>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->vitesse, 0);
  int passes = 0;
  while (Premier<TirV>() && passes < 1000) {
    Passes(niveau, 1);
    ++passes;
  }
  EXPECT_LT(passes, 500);
  EXPECT_TRUE(au_dela.degats.empty());
}

TEST(Tirs, ShotgunBlastHitsEveryEnemyInItsRectangleOnce) {
  LevelSandbox niveau;
  TablesDeTirs tables;
  // Fired at (400, 300) facing right: the 160 x 80 blast covers x 418..578, y 260..340.
  Cible e1(niveau, 430, 270, 20, 20, 1), e2(niveau, 500, 300, 20, 20, 1), e3(niveau, 560, 320, 30, 30, 1),
      allie(niveau, 450, 280, 20, 20, 0), dehors(niveau, 700, 300, 20, 20, 1);
  FusilaPompe sg(const_cast<char*>("RK-SG"), 1, 25, 80, 333, 6, 24, 2500);
  EXPECT_EQ(sg.Tirer(SDL_Rect{400, 300, 0, 0}, false, true, 0), 1);
  FlammePompe* p = Premier<FlammePompe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->position.x, 418);
  EXPECT_EQ(p->position.y, 260);
  EXPECT_EQ(sg.get_charge_actuelle(), 5);
  Passes(niveau, 3);
  for (Cible* e : {&e1, &e2, &e3}) {
    ASSERT_EQ(e->degats.size(), 1u);
    EXPECT_EQ(e->degats[0], 25);
    EXPECT_EQ(e->auteurs[0], static_cast<Mapping*>(p));  // the blast itself is the attacker
  }
  EXPECT_TRUE(allie.degats.empty());
  EXPECT_TRUE(dehors.degats.empty());
  EXPECT_EQ(Compter<FlammePompe>(), 0);
}

TEST(Impacts, ExplosionStrikesItsAreaOncePerFrame) {
  LevelSandbox niveau;
  for (int k = 1; k <= 4; ++k)
    testsupport::writePNG("Boum/" + std::to_string(k) + ".png", 60, 40, 255, 80 + 30 * k, 0);
  Cible dedans(niveau, 550, 350, 20, 20, 1), ami(niveau, 520, 320, 20, 20, 0),
      loin(niveau, 720, 300, 20, 20, 1);
  Explosion* e = new Explosion(P_char("Boum/"), SDL_Rect{530, 320, 0, 0}, 90);
  e->camp = 0;
  EXPECT_EQ(e->position.x, 500);  // centred on the point
  EXPECT_EQ(e->position.y, 300);
  EXPECT_EQ(e->nb_frame, 4);
  for (int i = 1; i <= 4; ++i) {
    Passes(niveau, 1, 101);
    EXPECT_EQ(dedans.degats.size(), static_cast<size_t>(i));
  }
  EXPECT_EQ(dedans.total(), 88);  // 22 four times
  EXPECT_TRUE(ami.degats.empty());
  EXPECT_TRUE(loin.degats.empty());
  Passes(niveau, 2, 101);
  EXPECT_EQ(Compter<Explosion>(), 0);
  EXPECT_EQ(dedans.degats.size(), 4u);
}

TEST(Impacts, ExplosionWithoutFramesStrikesNothingAndEnds) {
  LevelSandbox niveau;
  Cible dedans(niveau, 500, 300, 20, 20, 1);
  new Explosion(P_char("Vide/"), SDL_Rect{500, 300, 0, 0}, 90);
  Creer_Explosion(SDL_Rect{500, 300, 0, 0});  // "Armes/Explosion3/" is missing too
  EXPECT_EQ(Compter<Explosion>(), 2);
  Passes(niveau, 3, 150);
  EXPECT_EQ(Compter<Explosion>(), 0);
  EXPECT_TRUE(dedans.degats.empty());
}

TEST(Impacts, BloodPlaysItsFramesAndEnds) {
  LevelSandbox niveau;
  testsupport::writePNG("Sang/Droite/1.png", 20, 10, 200, 0, 0);
  testsupport::writePNG("Sang/Droite/2.png", 20, 10, 150, 0, 0);
  Cible blesse(niveau, 300, 200, 40, 60, 1);
  Sang* s = new Sang("Sang/", 0, &blesse, SDL_Rect{310, 220, 0, 0}, 2);
  EXPECT_EQ(s->nb_image, 2);
  EXPECT_EQ(s->layer, 5);
  EXPECT_EQ(s->where.y, 220 - 5 + 5);
  Passes(niveau, 1, 51);
  EXPECT_EQ(s->image_en_cours, 1);
  blesse.direction = 1;  // the target turns: drawn mirrored from now on, still alive
  Passes(niveau, 1, 10);
  EXPECT_TRUE(s->vivant);
  Passes(niveau, 1, 51);
  Passes(niveau, 1, 10);
  EXPECT_EQ(Compter<Sang>(), 0);
}

// Two blood frames of 20 x 10, red on their left half and green on their right, so that a
// drawing shows which way round it was made.
static void ecrire_sang_rouge_et_vert() {
  std::vector<Uint32> px(20 * 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) px[y * 20 + x] = x < 10 ? 0xC80000FFu : 0x00C800FFu;
  ASSERT_TRUE(testsupport::writePNGFromRGBA("Sang/Droite/1.png", 20, 10, px));
  ASSERT_TRUE(testsupport::writePNGFromRGBA("Sang/Droite/2.png", 20, 10, px));
}

// Blood of a hit from the left sits on the target's right edge; once the target turns round it
// is drawn mirrored on the other edge, following the body.
TEST(Impacts, BloodIsMirroredOntoTheOtherEdgeOnceItsTargetTurns) {
  LevelSandbox niveau;
  constexpr Uint32 ROUGE = 0xC80000u, VERT = 0x00C800u;
  ecrire_sang_rouge_et_vert();
  Cible blesse(niveau, 300, 200, 40, 60, 1);
  new Sang("Sang/", 0, &blesse, SDL_Rect{310, 220, 0, 0}, 2);
  Passes(niveau, 1, 10);
  EXPECT_EQ(niveau.pixel(345, 205), ROUGE) << "left half, beyond the right edge";
  EXPECT_EQ(niveau.pixel(355, 205), VERT);
  blesse.direction = 1;
  Passes(niveau, 1, 10);
  // The mirror is made for the frame and blended by SDL: a channel may be off by one.
  auto proche = [](Uint32 a, Uint32 b) {
    for (int d : {16, 8, 0})
      if (std::abs(static_cast<int>((a >> d) & 0xFF) - static_cast<int>((b >> d) & 0xFF)) > 2) return false;
    return true;
  };
  EXPECT_TRUE(proche(niveau.pixel(305, 205), VERT)) << "mirrored, over the left edge";
  EXPECT_TRUE(proche(niveau.pixel(315, 205), ROUGE));
  EXPECT_FALSE(proche(niveau.pixel(345, 205), ROUGE)) << "nothing left on the old side";
}

// The mirror of a blood frame is made once, the first time it is drawn on a turned target, and
// kept in the image cache under the frame's name followed by "1", like every other mirror: the
// following frames draw that very picture instead of making one each time.
TEST(Impacts, BloodOnATurnedTargetDrawsOneKeptMirrorPerFrame) {
  LevelSandbox niveau;
  ecrire_sang_rouge_et_vert();
  Cible blesse(niveau, 300, 200, 40, 60, 1);
  Sang* s = new Sang("Sang/", 0, &blesse, SDL_Rect{310, 220, 0, 0}, 2);
  Passes(niveau, 1, 10);
  EXPECT_EQ(ReleverSlotImage("Sang/Droite/1.png1"), -1) << "no mirror while the target has not turned";
  blesse.direction = 1;
  Passes(niveau, 1, 10);
  const long miroir = ReleverSlotImage("Sang/Droite/1.png1");
  ASSERT_GE(miroir, 0);
  SDL_Surface* garde = Images[0][static_cast<size_t>(miroir)];
  EXPECT_EQ(MiroirDuCache(s->image[0]), garde);
  const long slots = nb_images, demandes = nb_apparition[static_cast<size_t>(miroir)];
  Passes(niveau, 1, 10);
  Passes(niveau, 1, 10);
  EXPECT_EQ(s->image_en_cours, 0);
  EXPECT_EQ(nb_images, slots) << "the same frame, the same kept mirror";
  EXPECT_EQ(nb_apparition[static_cast<size_t>(miroir)], demandes) << "not looked up by name every frame";
  EXPECT_EQ(Images[0][static_cast<size_t>(miroir)], garde);
  // Its pixels are the frame's, columns reversed.
  SDL_LockSurface(garde);
  SDL_LockSurface(s->image[0]);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(obtenirPixel(garde, 19 - x, y), obtenirPixel(s->image[0], x, y));
  SDL_UnlockSurface(s->image[0]);
  SDL_UnlockSurface(garde);
  Passes(niveau, 1, 51);  // the next frame: its own mirror, once
  Passes(niveau, 1, 10);
  EXPECT_GE(ReleverSlotImage("Sang/Droite/2.png1"), 0);
}

TEST(Impacts, BloodWithoutFramesOrTargetEndsQuietly) {
  LevelSandbox niveau;
  Cible* blesse = new Cible(niveau, 300, 200, 40, 60, 1);
  Sang* sans = new Sang("Rien/", 1, blesse, SDL_Rect{0, 0, 0, 0});
  EXPECT_EQ(sans->nb_image, 0);
  Passes(niveau, 2, 10);
  EXPECT_EQ(Compter<Sang>(), 1);  // lives until its first frame change
  Passes(niveau, 2, 51);
  EXPECT_EQ(Compter<Sang>(), 0);

  testsupport::writePNG("Sang/Droite/1.png", 20, 10, 200, 0, 0);
  new Sang("Sang/", 0, blesse, SDL_Rect{0, 0, 0, 0});
  delete blesse;  // the wounded object goes away under its blood
  Passes(niveau, 2, 10);
  EXPECT_EQ(Compter<Sang>(), 0);
}

TEST(Impacts, SmokePuffLivesTwoSecondsEvenWithoutItsStrip) {
  for (bool avec_bande : {false, true}) {  // without first: strips stay cached
    SCOPED_TRACE(avec_bande);
    LevelSandbox niveau;
    if (avec_bande)
      for (int k = 1; k <= 3; ++k)
        testsupport::writePNG("Armes/Fumee/" + std::to_string(k) + ".png", 32, 32, 90, 90, 90);
    Fumee* f = new Fumee(SDL_Rect{100, 100, 0, 0});
    EXPECT_EQ(f->img != nullptr, avec_bande);
    Passes(niveau, 3, 501);
    EXPECT_EQ(f->diffusion, avec_bande ? 3 % 3 : 0);
    EXPECT_TRUE(f->vivant);
    Passes(niveau, 2, 300);
    EXPECT_EQ(Compter<Fumee>(), 0);
  }
}

TEST(Tirs, SandboxSceneIsDrawn) {
  LevelSandbox niveau;
  TablesDeTirs tables;
  for (int k = 1; k <= 4; ++k)
    testsupport::writePNG("Explosion/" + std::to_string(k) + ".png", 80, 80, 255, 60 * k % 256, 0);
  testsupport::writePNG("mur.png", 40, 200, 120, 120, 120);
  Obstacle mur("mur.png", SDL_Rect{600, 200, 0, 0});
  Cible cible(niveau, 400, 380, 40, 80, 1);
  Armes a("X", 1, 15, 80, 10, 30, 0, 500);
  a.Tirer(SDL_Rect{100, 300, 0, 0}, false, true, 0);  // towards the wall
  platform::advanceClock(20);
  a.Tirer(SDL_Rect{100, 300, 0, 0}, false, true, -30);  // towards the target
  new Explosion(P_char("Explosion/"), SDL_Rect{620, 250, 0, 0}, 0);
  Passes(niveau, 1, 20);
  niveau.capture(std::string(ORVANTIS_DATA_DIR) + "/../armes_tirs.png");
  Passes(niveau, 6, 20);
  EXPECT_EQ(cible.degats.size(), 1u);
  EXPECT_EQ(Compter<TirV>(), 0);  // the wall stopped the other one
}
