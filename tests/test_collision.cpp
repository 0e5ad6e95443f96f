// Collision and proximity: obstacles, the movement probe, overlaps, facing, distances, volumes.
#include <gtest/gtest.h>

#include "Headers.h"
#include "Mapping.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"

using testsupport::LevelSandbox;
using testsupport::ObjetTest;

namespace {

// A solid block of the enemy side.
ObjetTest* bloc(LevelSandbox& n, int x, int y, int w, int h, short camp = 1) {
  // Objects are numbered in the order they are added, and the probe scans them in that order, so
  // the order of creation inside a test can decide which block is reported.
  ObjetTest* o = n.ajouter(x, y, w, h, 0x808080);
  o->physique = true;
  o->camp = camp;
  return o;
}

// A 100 x 100 prober of the player's side at (x, y).
ObjetTest* sonde(LevelSandbox& n, int x, int y, short direction, long vitesse) {
  ObjetTest* o = n.ajouter(x, y, 100, 100, 0xFFFFFF);
  // Side 0 differs from the default side of a block, which matters because a block of the prober's
  // own side does not stop it.
  o->camp = 0;
  o->direction = direction;
  o->vitesse = vitesse;
  return o;
}

}  // namespace

TEST(ObstacleTest, SmallPicturesGiveAtLeastATwentyPixelBox) {
  LevelSandbox niveau;
  ASSERT_TRUE(testsupport::writePNG("Obstacles/poteau.png", 12, 40, 10, 10, 10));
  Obstacle* o = new Obstacle("Obstacles/poteau.png", SDL_Rect{300, 200, 0, 0});
  // The minimum applies to each dimension separately: the width of 12 is raised to 20 while the
  // height of 40 is kept.
  EXPECT_EQ(o->TramePrincipale.w, 20);
  EXPECT_EQ(o->TramePrincipale.h, 40);
  EXPECT_EQ(o->type_objet, OBJET_OBSTACLE);
  EXPECT_TRUE(o->physique);
  EXPECT_EQ(o->layer, 2);
  EXPECT_EQ(o->position.x, 300);
  EXPECT_EQ(o->relever_decalage_y(), 0);
  ASSERT_NE(o->image[0], nullptr);
  ASSERT_NE(o->image[1], nullptr);
  delete o;
}

TEST(ObstacleTest, MissingPictureNeverBlocksNorDraws) {
  LevelSandbox niveau;
  Obstacle* o = new Obstacle("Obstacles/absent.png", SDL_Rect{100, 0, 0, 0});
  EXPECT_EQ(o->image[0], nullptr);
  EXPECT_EQ(o->TramePrincipale.w, 20);
  EXPECT_EQ(o->TramePrincipale.h, 20);
  // The box starts at x = 100, exactly where the prober's right edge ends, and the sides differ.
  // Only the missing picture is left to explain the answer 2, which means free; 0 means blocked.
  o->camp = 1;
  ObjetTest* p = sonde(niveau, 0, 0, 0, 50);
  EXPECT_EQ(p->p_collision(true, 0), 2);
  niveau.passe_seule();  // not drawn, no crash
  delete o;
}

// With a speed of 5, a gap of 4 px blocks and a gap of 5 px is free; a block that already overlaps
// the prober, gap -10, blocks too. The fresh prober's colliser is -1 and stays so when nothing is
// hit.
TEST(Sonde, MovingRightTheGapDecides) {
  struct Cas {
    int ecart;
    short attendu;
  };
  const Cas cas[] = {{3, 0}, {4, 0}, {5, 2}, {6, 2}, {-10, 0}};
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    ObjetTest* p = sonde(niveau, 0, 0, 0, 5);
    ObjetTest* mur = bloc(niveau, 100 + c.ecart, 0, 40, 100);
    EXPECT_EQ(p->p_collision(false, 0), c.attendu) << c.ecart;
    EXPECT_EQ(p->colliser, c.attendu == 0 ? static_cast<long>(mur->element_actuel) : -1) << c.ecart;
  }
}

TEST(Sonde, MovingLeftUsesTheObstaclesBackMargin) {
  LevelSandbox niveau;
  ObjetTest* p = sonde(niveau, 200, 0, 1, 5);
  ObjetTest* mur = bloc(niveau, 150, 0, 47, 100);  // right edge 197: 3 px away
  EXPECT_EQ(p->p_collision(false, 0), 0);
  mur->position.x = 144;  // 6 px away
  EXPECT_EQ(p->p_collision(false, 0), 2);
  // A margin of 10 cut off the side the obstacle turns its back to (facing left: its left side).
  mur->position.x = 150;
  // A prober coming from the right meets the right edge of the box, so the margin matters only
  // when it is cut from that side. Facing left, the edge stays at 197 and 200 - 197 = 3 blocks;
  // facing right, it moves back to 187 and 200 - 187 = 13 is free.
  mur->TramePrincipale.x = 10;
  mur->direction = 1;  // box 160 .. 197
  EXPECT_EQ(p->p_collision(false, 0), 0);
  mur->direction = 0;  // box 150 .. 187: 13 px away
  EXPECT_EQ(p->p_collision(false, 0), 2);
}

TEST(Sonde, VerticalBandsMustOverlapForASideMove) {
  LevelSandbox niveau;
  ObjetTest* p = sonde(niveau, 0, 0, 0, 5);
  // The horizontal gap of 2 px is small enough to block, so the vertical position alone decides
  // each result below.
  ObjetTest* mur = bloc(niveau, 102, 0, 40, 100);
  // A side move ignores the lowest 16 px of the prober, which lets it pass over a low ledge: a top
  // at 84 is free, one pixel higher blocks.
  mur->position.y = 84;  // top at 84: the prober's feet band (y + h - 16 = 84) does not reach it
  EXPECT_EQ(p->p_collision(false, 0), 2);
  mur->position.y = 83;
  EXPECT_EQ(p->p_collision(false, 0), 0);
  mur->position.y = -100;  // bottom at 0, prober top at 0: no overlap
  EXPECT_EQ(p->p_collision(false, 0), 2);
}

TEST(Sonde, DownAndUp) {
  LevelSandbox niveau;
  ObjetTest* p = sonde(niveau, 0, 0, 2, 5);
  // The block is wider than the prober and covers it from 0 to 100, so only the vertical reach
  // counts. Looking down, 0 + 100 + 8 = 108 must be strictly greater than the top: 107 blocks, 108
  // does not.
  ObjetTest* sol = bloc(niveau, 0, 107, 200, 20);
  EXPECT_EQ(p->p_collision(false, 0), 0);  // y + h + 8 > top
  sol->position.y = 108;
  EXPECT_EQ(p->p_collision(false, 0), 2);
  p->direction = 3;
  ObjetTest* plafond = bloc(niveau, 0, -36, 200, 20);  // bottom -16: y - 16 < -16 fails
  EXPECT_EQ(p->p_collision(false, 0), 2);
  plafond->position.y = -35;
  // The ceiling's bottom is now -35 + 20 = -15, and -16 < -15 holds, so the upward probe finds it.
  EXPECT_EQ(p->p_collision(false, 0), 0);
  EXPECT_EQ(p->colliser, static_cast<long>(plafond->element_actuel));
}

TEST(Sonde, WhoNeverBlocks) {
  // The field even is passed as the first argument of p_collision. It makes soldiers and manned
  // vehicles count as blocks; a destructible object or an empty vehicle, side 2, stays passable
  // even then. A neutral lift has side 2 as well but blocks without it, so side 2 alone does not
  // make an object passable.
  struct Cas {
    const char* quoi;
    short genre;
    short camp;
    bool physique;
    bool avec_image;
    bool even;
    short attendu;
  };
  const Cas cas[] = {
      {"enemy block", OBJET_OBSTACLE, 1, true, true, false, 0},
      {"same side", OBJET_OBSTACLE, 0, true, true, false, 2},
      {"no physics", OBJET_OBSTACLE, 1, false, true, false, 2},
      {"no picture", OBJET_OBSTACLE, 1, true, false, false, 2},
      {"destructible", OBJET_DESTRUCTIBLE, 1, true, true, true, 2},
      {"empty vehicle", OBJET_VEHICULE, 2, true, true, true, 2},
      {"manned vehicle, even", OBJET_VEHICULE, 1, true, true, true, 0},
      {"manned vehicle, not even", OBJET_VEHICULE, 1, true, true, false, 2},
      {"soldier, even", OBJET_SOLDAT, 1, true, true, true, 0},
      {"soldier, not even", OBJET_SOLDAT, 1, true, true, false, 2},
      {"neutral lift", OBJET_ASCENSEUR, 2, true, true, false, 0},
  };
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    ObjetTest* p = sonde(niveau, 0, 0, 0, 5);
    ObjetTest* o = bloc(niveau, 102, 0, 40, 100, c.camp);
    o->type_objet = c.genre;
    o->physique = c.physique;
    // Clearing image[0] is enough to make the block passable, although its box and its physics are
    // unchanged.
    if (!c.avec_image) o->image[0] = nullptr;
    EXPECT_EQ(p->p_collision(c.even, 0), c.attendu) << c.quoi;
  }
}

TEST(Sonde, LowestIndexWinsAndTheStartIndexSkips) {
  LevelSandbox niveau;
  ObjetTest* loin = bloc(niveau, 104, 0, 40, 100);    // index 0, farther away
  ObjetTest* p = sonde(niveau, 0, 0, 0, 5);           // index 1
  ObjetTest* proche = bloc(niveau, 101, 0, 40, 100);  // index 2, nearer
  // The scan stops at the first block that qualifies and does not look for the nearest: index 0
  // with a gap of 4 wins over index 2 with a gap of 1.
  EXPECT_EQ(p->p_collision(false, 0), 0);
  EXPECT_EQ(p->colliser, static_cast<long>(loin->element_actuel));
  EXPECT_EQ(p->p_collision(false, 1), 0);
  EXPECT_EQ(p->colliser, static_cast<long>(proche->element_actuel));
  // Index 3 is past the last object, so nothing is tested. Since colliser keeps the previous hit,
  // a caller must look at the return value before using it.
  EXPECT_EQ(p->p_collision(false, 3), 2);
  EXPECT_EQ(p->colliser, static_cast<long>(proche->element_actuel));  // unchanged when free
}

TEST(Chevauchement, SmokeAndSoldiersOfAnotherSide) {
  LevelSandbox niveau;
  ObjetTest* moi = niveau.ajouter(0, 0, 50, 50, 0);
  moi->camp = 0;
  // The two boxes share a single pixel, at (49, 49), which is already an overlap.
  ObjetTest* fumee = niveau.ajouter(49, 49, 30, 30, 0);
  fumee->type_objet = OBJET_FUMEE;
  fumee->camp = 1;
  EXPECT_TRUE(moi->collifumee());
  fumee->position = {50, 0, 0, 0};  // edges touching only
  EXPECT_FALSE(moi->collifumee());
  fumee->position = {10, 10, 0, 0};
  fumee->camp = 0;
  EXPECT_FALSE(moi->collifumee());  // own side
  fumee->camp = 2;
  fumee->vivant = false;
  EXPECT_FALSE(moi->collifumee());  // dead smoke
  fumee->vivant = true;
  EXPECT_TRUE(moi->collifumee());
  EXPECT_FALSE(moi->CollisionPerso());

  // This box spans x from -20 to 10 and y from 40 to 70, so it overlaps the corner of the first
  // object. Unlike smoke, it does not need to be alive.
  ObjetTest* soldat = niveau.ajouter(-20, 40, 30, 30, 0);
  soldat->type_objet = OBJET_SOLDAT;
  soldat->camp = 1;
  soldat->vivant = false;  // dead soldiers still count
  EXPECT_TRUE(moi->CollisionPerso());
  soldat->camp = 0;
  EXPECT_FALSE(moi->CollisionPerso());
  EXPECT_FALSE(moi->CollisionTir());
}

TEST(Proximite, FacingAndSignedDistances) {
  LevelSandbox niveau;
  ObjetTest* moi = niveau.ajouter(100, 100, 50, 50, 0);  // centre (125, 125)
  ObjetTest* dessus = niveau.ajouter(100, -300, 50, 50, 0);
  ObjetTest* gauche = niveau.ajouter(40, 100, 50, 50, 0);
  moi->direction = 1;
  // Both objects have the same x. On such a tie the overload taking an object turns to direction
  // 0, while the one taking a rectangle, tested below, gives 1.
  moi->retourner_sens(dessus);
  EXPECT_EQ(moi->direction, 0);
  moi->retourner_sens(gauche);
  EXPECT_EQ(moi->direction, 1);
  moi->retourner_sens(SDL_Rect{100, 0, 0, 0});
  EXPECT_EQ(moi->direction, 1);  // r.x <= position.x
  moi->retourner_sens(SDL_Rect{101, 0, 0, 0});
  EXPECT_EQ(moi->direction, 0);
  // Distances run from centre to centre and are signed: 65 - 125 = -60. A rectangle of zero size
  // acts as a point, hence 0 - 125 = -125.
  EXPECT_EQ(moi->calcul_distance_x(gauche), -60);
  EXPECT_EQ(moi->calcul_distance_y(dessus), -400);
  EXPECT_EQ(moi->calcul_distance_x(SDL_Rect{0, 0, 0, 0}), -125);
  EXPECT_EQ(moi->calcul_distance(dessus), 400);
  EXPECT_EQ(moi->calcul_distance(SDL_Rect{125 + 30, 125 + 40, 0, 0}), 50);
}

TEST(Proximite, FarApartObjectsDoNotOverflow) {
  LevelSandbox niveau;
  ObjetTest* a = niveau.ajouter(-32000, -32000, 2, 2, 0);
  ObjetTest* b = niveau.ajouter(32000, 32000, 2, 2, 0);
  // The square of 64,000 is 4,096,000,000, beyond a signed 32-bit integer, so the sum needs a
  // wider type. The exact root is about 90509.67 and the fraction is dropped.
  EXPECT_EQ(a->calcul_distance(b), 90509);  // 64,000 * sqrt(2)
  EXPECT_EQ(a->calcul_distance_x(b), 64000);
  ObjetTest* c = niveau.ajouter(15000, -32000, 2, 2, 0);
  // One axis is enough to overflow: 47,000 squared is 2,209,000,000, above the limit of
  // 2,147,483,647.
  EXPECT_EQ(a->calcul_distance(c), 47000);
  EXPECT_EQ(a->calculer_volume(b), 0);
  EXPECT_EQ(a->calculer_volume(c), 0);
}

// The pairs 28/29 and 3585/3586 fix the first and the last step of the fade, and 1800 its middle.
// Beyond the end the volume must stay at 0 and not turn negative.
TEST(Proximite, VolumeFadesToSilenceAboutThreeThousandSixHundredPixelsAway) {
  struct Cas {
    int distance;
    int volume;
  };
  const Cas cas[] = {{0, 127},  {1, 127},  {28, 127}, {29, 126}, {1800, 64},
                     {3585, 1}, {3586, 0}, {3600, 0}, {20000, 0}};
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    ObjetTest* source = niveau.ajouter(0, 0, 10, 10, 0);
    // Both objects have the same size and the same y, so the distance between their centres is
    // exactly the x given here.
    ObjetTest* oreille = niveau.ajouter(c.distance, 0, 10, 10, 0);
    EXPECT_EQ(source->calculer_volume(oreille), c.volume) << c.distance;
  }
}
