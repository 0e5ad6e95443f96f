// Thrown and placed items: the release on the throw frame, the grenade's flight, bounces and blast,
// the smoke cloud, the shield wall, the mine, the item counts, and the weapon left on the floor.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Armes.h"
#include "Headers.h"
#include "Ombre.h"
#include "OuvrirImage.h"
#include "Tramer.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"
#include "support/SoldierKit.h"

using testsupport::LevelSandbox;
using testsupport::SoldierKit;

namespace {

class Cible : public Mapping {
 public:
  std::vector<short> degats;
  std::vector<Mapping*> auteurs;
  // Both picture slots share one surface, blue for camp 0 and red for the others, so the sides can
  // be told apart in a capture. The level is needed to make that surface; handing the new object
  // to niveau.adopter is left to the caller.
  Cible(LevelSandbox& niveau, int x, int y, int w, int h, short c, short genre = 0) {
    image_propre[0] = image_propre[1] = niveau.surface(w, h, c == 0 ? 0x2040FF : 0xFF2020);
    TramePrincipale = {0, 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    position = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    physique = true;
    camp = c;
    type_objet = genre;
  }
  // The hit is recorded instead of being taken off a life total, so the target outlives any amount
  // of damage and later frames of the same blast are still counted.
  bool recevoirdegats(short d, Mapping* atk, short, double, short) override {
    degats.push_back(d);
    auteurs.push_back(atk);
    return false;
  }
  int total() const {
    int t = 0;
    for (short d : degats) t += d;
    return t;
  }
};

using testsupport::Tous;

// Hides a cached picture for the life of the guard, as if its file were missing.
class ImageAbsente {
 public:
  // A negative slot means the cache has no entry for this name, and the guard then does nothing,
  // here and in the destructor. The class has to stay above struct Images: below it, the name
  // Images in these bodies would mean that struct and not the cache array.
  explicit ImageAbsente(const char* nom) : slot_(ReleverSlotImage(nom)) {
    if (slot_ < 0) return;
    for (int z = 0; z < 2; ++z) {
      // The surface is kept aside, not freed, because the cache gets the same pointer back when
      // the guard ends.
      garde_[z] = Images[z][slot_];
      Images[z][slot_] = nullptr;
    }
  }
  // The cache outlives a single test, so without this step later tests in the same process would
  // find the picture missing too. A file deleted by the test is not restored here; the Images
  // fixture writes it again.
  ~ImageAbsente() {
    if (slot_ >= 0)
      for (int z = 0; z < 2; ++z) Images[z][slot_] = garde_[z];
  }

 private:
  long slot_;
  SDL_Surface* garde_[2] = {nullptr, nullptr};
};

// The key and mouse tables are global. A key left down by one test, or by one case of a loop,
// would still be down in the next.
void lacher_tout() {
  Touches.effacer();
  Souris.effacer();
}

// The pictures the items and their effects look for, written before any weapon is built.
struct Images {
  // The paths are relative, so the pictures land in the current folder. Fixtures therefore declare
  // their LevelSandbox before this member, since members are built in order of declaration.
  // Fumigene and fumigene are two different folders where file names are case-sensitive, and both
  // are filled.
  Images() {
    using testsupport::writePNG;
    writePNG("default.png", 8, 8, 255, 0, 255);
    writePNG("Armes/Grenades/grenade.png", 10, 10, 0, 200, 0);
    writePNG("Armes/Fumigene/projectile.png", 10, 10, 150, 150, 150);
    writePNG("Armes/fumigene/projectile.png", 10, 10, 150, 150, 150);
    writePNG("Armes/fumigene/1.png", 200, 200, 200, 200, 200);
    writePNG("Armes/Bouclier/projectile.png", 12, 12, 0, 0, 250);
    writePNG("Armes/bouclier/bouclier.png", 30, 150, 0, 0, 250);
    writePNG("Armes/Mines/projectile.png", 40, 10, 90, 90, 0);
    writePNG("Armes/tir.png", 10, 4, 255, 255, 255);
    writePNG("Armes/flamme.png", 8, 8, 255, 140, 0);
    writePNG("Armes/kit-arme/kit-arme.png", 60, 20, 10, 10, 10);
    // Pure yellow, 0xFFFF00, is the colour the floor weapon test looks for on screen to know that
    // the silhouette is drawn; the weapon's own picture is nearly black.
    writePNG("Armes/kit-arme/ombre.png", 60, 20, 255, 255, 0);
    // Three frames for each kind of blast. The damage tests divide a blast's total by its frame
    // count, so this number enters their sums.
    for (int k = 1; k <= 3; ++k) {
      writePNG("Explosion/" + std::to_string(k) + ".png", 60, 60, 255, 100, 0);
      writePNG("Armes/Mines/" + std::to_string(k) + ".png", 60, 60, 255, 50, 0);
    }
  }
};

struct Lancees : ::testing::Test {
  LevelSandbox niveau;
  Images images;
  // With the camera at the origin, level and screen coordinates are the same, and pixels can be
  // read at an object's position.
  void SetUp() override { general::Scrolling = {0, 0, 0, 0}; }
  // Releases the item so that its hand point (facing right or left alike) is (x, y).
  static void lancer(Armes& a, long x, long y, int dir) {
    // The 60 and the 4 cancel the distance from the drawing position to the hand: asking for (360,
    // 300) draws the weapon at (300, 296), and the item appears at (360, 300). The 1 is the frame
    // that releases; with 0 the item stays in the hand.
    a.afficher_arme({static_cast<Sint16>(x - 60), static_cast<Sint16>(y - 4), 0, 0}, 1, dir);
  }
  // Camp 2 is neither of the two sides used for throwers and targets here, so the wall is foreign
  // to both. The level holds the object; the returned pointer serves to move it or mark it dead.
  testsupport::ObjetTest* mur(int x, int y, int w, int h) {
    auto* o = niveau.ajouter(x, y, w, h, 0x806040);
    o->type_objet = OBJET_OBSTACLE;
    o->physique = true;
    o->camp = 2;
    return o;
  }
};

TEST_F(Lancees, AGrenadeFliesBouncesOnTheGroundAndExplodesAfterItsFuse) {
  Grenade g;
  g.set_camp(0);
  lancer(g, 360, 300, 0);
  // The release itself takes one item from the ten: no call to Tirer was made.
  EXPECT_EQ(g.get_charge_actuelle(), 9);
  ASSERT_EQ(Tous<Grenades>().size(), 1u);
  Grenades* gr = Tous<Grenades>()[0];
  EXPECT_EQ(gr->position.x, 360);
  EXPECT_EQ(gr->position.y, 300);
  EXPECT_EQ(gr->camp, 0);
  // The horizontal step starts at 50 and loses 2 at each pass. The vertical one grows by 8 from
  // -16 to 16, then reads 8 and 16. After these seven passes the grenade has gone from (360, 300)
  // to (668, 324).
  const long dx[] = {50, 48, 46, 44, 42, 40, 38};
  const long dy[] = {-16, -8, 0, 8, 16, 8, 16};
  for (int i = 0; i < 7; ++i) {
    const long x = gr->position.x, y = gr->position.y;
    niveau.passe_et_avance();
    EXPECT_EQ(gr->position.x - x, dx[i]) << i;
    EXPECT_EQ(gr->position.y - y, dy[i]) << i;
  }
  bool rebond = false;
  // The last position is copied at each pass because the pass after the grenade's death deletes
  // it; from then on gr must not be read, and the blast is compared with this copy.
  SDL_Rect fin = gr->position;
  while (gr->vivant) {
    niveau.passe_et_avance();
    EXPECT_LE(gr->position.y, 544 - 40);
    // The bounce is recognised by the grenade being at its lowest height, y = 504, with a
    // vecteur.y of at least 21.
    if (gr->position.y == 544 - 40 && gr->vecteur.y >= 21) rebond = true;
    fin = gr->position;
  }
  EXPECT_TRUE(rebond);
  EXPECT_GE(platform::ticks(), 1000);
  EXPECT_TRUE(Tous<Explosion>().empty());
  niveau.passe_et_avance();  // the dead grenade is deleted: its blast
  ASSERT_EQ(Tous<Explosion>().size(), 1u);
  Explosion* e = Tous<Explosion>()[0];
  EXPECT_EQ(e->camp, 0);
  SDL_Surface* f1 = AllouerImage("Explosion/1.png", 0);  // maybe cached earlier at another size
  ASSERT_NE(f1, nullptr);
  // The blast is centred on the grenade's last x and raised by 100. With a 60 x 60 picture, that
  // is fin.x - 30 and fin.y - 130.
  EXPECT_EQ(e->position.x, fin.x - f1->w / 2);
  EXPECT_EQ(e->position.y, fin.y - f1->h / 2 - 100);
  // Both targets stand on the same spot and differ in camp alone, so a difference in damage can
  // come from nothing else. They join before the blast has played its frames, so the enemy meets
  // all n of them.
  Cible* ennemi = niveau.adopter(new Cible(niveau, e->position.x + 10, e->position.y + 10, 40, 40, 1));
  Cible* allie = niveau.adopter(new Cible(niveau, e->position.x + 10, e->position.y + 10, 40, 40, 0));
  const int n = e->nb_frame;  // the blast's frames (a cached folder may hold more than ours)
  for (int i = 0; i < 50; ++i) niveau.passe_et_avance();
  // The 90 points are shared between the frames by integer division, and the remainder is lost: 3
  // frames give 30 each and 90 in all, while 4 would give 22 each and 88.
  EXPECT_EQ(ennemi->total(), 90 / n * n);
  EXPECT_TRUE(allie->degats.empty());
}

// A grenade or a smoke grenade meeting a wall of another side turns back at half its speed,
// whichever way it flies.
TEST_F(Lancees, ThrownItemsBounceOffWallsBothWays) {
  struct Cas {
    bool fumee;
    int dir;
    long x0;
    long v0;  // first step
    long vx;  // after the bounce
  };
  // The speed has already dropped by 2 when the item turns back, and the half is rounded towards
  // zero: 50 becomes 48, then -24; 35 becomes 33, then -16. The left-hand cases mirror this.
  const Cas cas[] = {
      {false, 0, 300, 50, -24}, {false, 1, 500, -50, 24}, {true, 0, 300, 35, -16}, {true, 1, 500, -35, 16}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.fumee) + "/" + std::to_string(c.dir));
    SDL_Surface* p = AllouerImage(c.fumee ? "Armes/Fumigene/projectile.png" : "Armes/Grenades/grenade.png",
                                  0);
    ASSERT_NE(p, nullptr);
    // The leading edge after the first step: x + width + next step (right), x + next step (left).
    const long x1 = c.x0 + c.v0, v1 = c.v0 > 0 ? c.v0 - 2 : c.v0 + 2;
    // The item tests its coming step against walls, so it turns back during the first pass. Flying
    // right from 300 with a 10-pixel picture, a grenade stands at 350 and its edge would next
    // reach 350 + 10 + 48 = 408.
    const long bord = c.dir == 0 ? x1 + p->w + v1 : x1 + v1;
    // The wall overlaps that edge by 10 pixels on either side: for 408 it starts at 398; flying
    // left from 500 the edge is 402, and the wall spans 372 to 412.
    auto* m = mur(static_cast<int>(c.dir == 0 ? bord - 10 : bord - 30), 250, 40, 200);
    Grenade g;
    Fumigene f;
    lancer(c.fumee ? static_cast<Armes&>(f) : static_cast<Armes&>(g), c.x0, 300, c.dir);
    Mapping* objet = c.fumee ? static_cast<Mapping*>(Tous<Fumigenes>().at(0))
                             : static_cast<Mapping*>(Tous<Grenades>().at(0));
    niveau.passe_et_avance();
    const SDL_Rect v = c.fumee ? static_cast<Fumigenes*>(objet)->vecteur
                               : static_cast<Grenades*>(objet)->vecteur;
    EXPECT_EQ(v.x, c.vx);
    EXPECT_EQ(objet->direction, c.dir == 1 ? 0 : 1);
    // Each case must start from an empty scene, since the next one takes the first item it finds
    // in the table. The wall is also moved far below the level, so that it stops nothing in the
    // meantime.
    objet->vivant = false;
    m->vivant = false;
    m->position.y = 3000;
    for (int i = 0; i < 3; ++i) niveau.passe_et_avance();
    // Killing the item leaves its cloud or its blast behind; these are ended as well, with one
    // more pass to clear them.
    for (Fumi* nuage : Tous<Fumi>()) nuage->vivant = false;
    for (Explosion* e : Tous<Explosion>()) e->vivant = false;
    niveau.passe_et_avance();
  }
}

TEST_F(Lancees, ASmokeGrenadeLeavesACloudThatHidesTheSoldiersInIt) {
  Fumigene f;
  f.set_camp(0);
  lancer(f, 400, 300, 0);
  Fumigenes* fg = Tous<Fumigenes>().at(0);
  EXPECT_EQ(fg->vecteur.x, 35);
  SDL_Rect fin = fg->position;
  int n = 0;
  while (fg->vivant) {
    // Here the position is taken before the pass, so fin is one step behind the place where the
    // smoke grenade ended.
    fin = fg->position;
    niveau.passe_et_avance();
    ++n;
  }
  EXPECT_GE(n, 150);
  niveau.passe_et_avance();
  ASSERT_EQ(Tous<Fumi>().size(), 1u);
  Fumi* nuage = Tous<Fumi>()[0];
  EXPECT_EQ(nuage->type_objet, OBJET_FUMEE);
  EXPECT_TRUE(nuage->Tas);
  // The cloud picture is 200 pixels wide, so adding 100 gives its middle. The margin of 60 covers
  // the last step that fin does not include.
  EXPECT_NEAR(nuage->position.x + 100, fg == nullptr ? 0 : fin.x, 60);
  auto* dedans = niveau.ajouter(nuage->position.x + 50, nuage->position.y + 50, 60, 100, 0xC0C000, 4);
  dedans->type_objet = OBJET_SOLDAT;
  dedans->camp = 1;
  auto* dehors = niveau.ajouter(nuage->position.x + 600, nuage->position.y, 60, 100, 0xC0C000, 4);
  dehors->type_objet = OBJET_SOLDAT;
  dehors->camp = 1;
  for (int i = 0; i < 100; ++i) niveau.passe_et_avance(100);  // the cloud lasts
  EXPECT_TRUE(nuage->vivant);
  EXPECT_TRUE(dedans->collifumee());
  EXPECT_FALSE(dehors->collifumee());
}

TEST_F(Lancees, AShieldWallStopsEnemyShotsForTenSecondsOrUntilItsLifeIsSpent) {
  struct Cas {
    int dir;
    long x;  // where the wall lands for a soldier drawn at x = 500
    int tirs;
    bool detruit_par_les_tirs;
  };
  // Each shot costs the wall 50 of its 150 points. Two shots leave 50, and that wall must then end
  // by time; three leave nothing, and that wall must fall to the shots.
  const Cas cas[] = {{0, 500, 2, false}, {1, 300, 3, true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.dir);
    Bouclier b;
    b.set_camp(0);
    b.afficher_arme({500, 300, 0, 0}, 1, c.dir);
    ASSERT_EQ(Tous<Boucliers>().size(), 1u);
    Boucliers* mur = Tous<Boucliers>()[0];
    EXPECT_EQ(mur->position.x, c.x);
    EXPECT_EQ(mur->position.y, 300 - 4 - 30);
    EXPECT_EQ(mur->vie, 150);
    EXPECT_TRUE(mur->physique);
    EXPECT_EQ(mur->camp, 0);
    EXPECT_EQ(mur->layer, 5);
    // The witness stands 200 to the left of the wall and the shooter 400 to the right, facing
    // left, so a shot has to get through the wall to reach the witness. The witness has the wall's
    // camp, the shooter the other.
    Cible* derriere = niveau.adopter(new Cible(niveau, c.x - 200, 300, 40, 100, 0));
    Armes fusil("kit-arme", 1, 50, 80, 100, 30);
    fusil.set_camp(1);
    fusil.set_direction(1);
    for (int t = 0; t < c.tirs; ++t) {
      fusil.Tirer({static_cast<Sint16>(c.x + 400), 330, 0, 0});
      // Twelve passes give each shot time to cross the 400 pixels before the next one leaves.
      for (int i = 0; i < 12; ++i) niveau.passe_et_avance();
    }
    EXPECT_TRUE(derriere->degats.empty());
    // A spent wall is gone by the next pass (the table deletes it).
    const bool debout = !Tous<Boucliers>().empty();
    EXPECT_EQ(debout, !c.detruit_par_les_tirs);
    // The pointer mur may be read only in this branch: a spent wall has already been deleted.
    if (debout) {
      EXPECT_EQ(mur->vie, 150 - 50 * c.tirs);
      platform::advanceClock(10000);
      niveau.passe_et_avance();
      EXPECT_FALSE(mur->vivant);
    }
    niveau.passe_et_avance();
    EXPECT_TRUE(Tous<Boucliers>().empty());
    derriere->vivant = false;
    derriere->position.y = 3000;
  }
}

TEST_F(Lancees, AMineWaitsForAnEnemySoldier) {
  Mineur m;
  m.set_camp(0);
  m.afficher_arme({200, 300, 0, 0}, 1, 0);
  ASSERT_EQ(Tous<Mine>().size(), 1u);
  Mine* mine = Tous<Mine>()[0];
  // The mine is laid 130 to the right of the drawing position and 98 below it.
  EXPECT_EQ(mine->position.x, 330);
  EXPECT_EQ(mine->position.y, 398);
  EXPECT_FALSE(mine->physique);
  EXPECT_EQ(mine->TramePrincipale.w, 100);
  // Neither an ally nor an enemy object that is not a soldier sets it off.
  Cible* allie = niveau.adopter(new Cible(niveau, 350, 420, 40, 60, 0, OBJET_SOLDAT));
  // This object has the enemy's camp but the default type 0, so the mine must look at the type as
  // well as the camp.
  Cible* caisse = niveau.adopter(new Cible(niveau, 360, 420, 40, 60, 1));
  for (int i = 0; i < 20; ++i) niveau.passe_et_avance();
  EXPECT_TRUE(mine->vivant);
  EXPECT_TRUE(Tous<Explosion>().empty());
  // The enemy first appears far from the mine, to show that distance matters, and is then moved
  // onto it.
  Cible* ennemi = niveau.adopter(new Cible(niveau, 1000, 420, 40, 60, 1, OBJET_SOLDAT));
  niveau.passe_et_avance();
  EXPECT_TRUE(mine->vivant);
  ennemi->position.x = 350;
  niveau.passe_et_avance();
  EXPECT_FALSE(mine->vivant);
  // The blast is there in the very pass that kills the mine, whereas a grenade's blast waits for
  // the pass that deletes it.
  ASSERT_EQ(Tous<Explosion>().size(), 1u);
  Explosion* e = Tous<Explosion>()[0];
  EXPECT_EQ(e->camp, 0);
  SDL_Surface* f1 = AllouerImage("Armes/Mines/1.png", 0);
  ASSERT_NE(f1, nullptr);
  // The point (430, 498) is the mine's position plus 100 each way; the picture is centred on it,
  // then raised by 100 as for a grenade.
  EXPECT_EQ(e->position.x, 430 - f1->w / 2);
  EXPECT_EQ(e->position.y, 498 - f1->h / 2 - 100);
  const int n = e->nb_frame;
  for (int i = 0; i < 50; ++i) niveau.passe_et_avance();
  // Same sharing as for the grenade, from 150 points: 3 frames give 50 each. Unlike the trigger,
  // the blast does not look at the target's type, but it does spare its own camp.
  EXPECT_EQ(ennemi->total(), 150 / n * n);
  EXPECT_EQ(caisse->total(), 150 / n * n);  // the blast hurts whatever stands in it
  EXPECT_TRUE(allie->degats.empty());
}

TEST_F(Lancees, ItemsAreCountedDownAndNeverRefilled) {
  Grenade g;
  Fumigene f;
  Bouclier b;
  Mineur m;
  Armes* items[] = {&g, &f, &b, &m};
  const short genres[] = {4, 5, 6, 7};
  for (int k = 0; k < 4; ++k) {
    Armes* a = items[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(a->get_type2(), genres[k]);
    EXPECT_EQ(a->get_type(), 4);
    // The difference between two readings of dernier_objet counts the objects released. No pass
    // runs in this test, so nothing thrown is deleted between the readings.
    const long avant = Mapping::dernier_objet;
    // Drawing only (the frozen redraws) never releases.
    armes_crochets::dessin_seul = true;
    a->afficher_arme({100, 100, 0, 0}, 1, 0);
    armes_crochets::dessin_seul = false;
    EXPECT_EQ(Mapping::dernier_objet, avant);
    EXPECT_EQ(a->get_charge_actuelle(), 10);
    for (int i = 0; i < 10; ++i) {
      // Tirer answers 13 while an item is left and 0 once there are none, but it takes nothing
      // from the count: ten rounds of Tirer plus one release bring 10 down to exactly 0.
      EXPECT_EQ(a->Tirer({0, 0, 0, 0}), 13);
      a->afficher_arme({100, 100, 0, 0}, 0, 0);  // in the hand: nothing released
      a->afficher_arme({100, 100, 0, 0}, 1, 0);
      a->Tirer({0, 0, 0, 0}, true);  // a reload request changes nothing
    }
    EXPECT_EQ(a->get_charge_actuelle(), 0);
    EXPECT_EQ(a->Tirer({0, 0, 0, 0}), 0);
    const long apres = Mapping::dernier_objet;
    EXPECT_EQ(apres - avant, 10);
    // Reaching the release frame with an empty stock must neither create an object nor push the
    // count below 0.
    a->afficher_arme({100, 100, 0, 0}, 1, 0);
    EXPECT_EQ(Mapping::dernier_objet, apres);
    EXPECT_EQ(a->get_charge_actuelle(), 0);
  }
}

TEST_F(Lancees, ThrownObjectsWithoutPicturesStillBehaveUnseen) {
  // The in-flight and wall pictures are missing: 0 x 0 objects that still act.
  std::remove("Armes/Grenades/grenade.png");
  std::remove("Armes/bouclier/bouclier.png");
  // Deleting the file is not enough, as an earlier test may have left the picture in the cache;
  // the guard hides that copy too.
  ImageAbsente sans_grenade("Armes/Grenades/grenade.png");
  ImageAbsente sans_mur("Armes/bouclier/bouclier.png");
  Grenade g;
  lancer(g, 300, 300, 0);
  Grenades* gr = Tous<Grenades>().at(0);
  EXPECT_EQ(gr->TramePrincipale.w, 0);
  niveau.passe_et_avance();
  EXPECT_EQ(gr->position.x, 350);
  Bouclier b;
  b.afficher_arme({500, 300, 0, 0}, 1, 0);
  Boucliers* mur = Tous<Boucliers>().at(0);
  EXPECT_EQ(mur->TramePrincipale.w, 0);
  // This one jump of the clock outlasts both the wall's ten seconds and the grenade's fuse, so a
  // single pass ends the two of them.
  platform::advanceClock(10001);
  niveau.passe_et_avance();
  EXPECT_FALSE(mur->vivant);
  EXPECT_FALSE(gr->vivant);
  // The first point lies just beside the grenade's place at x = 350, the second is plain
  // background; equal colours mean that the object left no trace.
  EXPECT_EQ(niveau.pixel(355, 305), niveau.pixel(900, 20)) << "nothing drawn";
}

// ---------------------------------------------------------------------------------------------
// The weapon on the floor, with soldiers.

struct Sol : ::testing::Test {
  LevelSandbox niveau;
  Images images;
  SoldierKit kit;
  // Input is cleared before and after each test, so that neither an earlier test's keys nor this
  // one's can reach another.
  void SetUp() override {
    lacher_tout();
    general::Scrolling = {0, 0, 0, 0};
    general::wex_actuelle = 1000;
  }
  void TearDown() override { lacher_tout(); }
};

TEST_F(Sol, ADeadEnemysRifleIsPickedUpByTheHero) {
  SoldierKit::ecrire("ennemi", SoldierKit::perso(1, 0));
  Tramer* hero = kit.hero(300);
  Tramer* ennemi = kit.soldat("ennemi", 700);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(ennemi, nullptr);
  niveau.suivre(hero);
  Armes* avant = hero->ArmePrincipale;
  platform::advanceClock(2100);
  auto* balle = niveau.ajouter(0, 0, 4, 4, 0xFFFFFF);
  ennemi->recevoirdegats(1000, balle, 0, 0, 0);
  ASSERT_FALSE(ennemi->vivant);
  ASSERT_EQ(Tous<ArmeSol>().size(), 1u);
  ArmeSol* sol = Tous<ArmeSol>()[0];
  // The floor weapon is placed 118 below the height it is given, here SOL - 20.
  EXPECT_EQ(sol->position.y, SoldierKit::SOL - 20 + 118);
  EXPECT_EQ(sol->layer, 5);
  EXPECT_STREQ(sol->Arme->get_nom(), "kit-arme");
  for (int i = 0; i < 10; ++i) niveau.passe_et_avance();
  EXPECT_EQ(sol->position.y, 544 - 20 - 15);  // on the bottom line
  // The hero walks onto it: the silhouette shows over it.
  const SDL_Rect s = sol->position;
  // The point is the middle of the 60 x 20 picture, turned into screen coordinates because the
  // camera follows the hero in this test.
  const int sx = s.x - general::Scrolling.x + 30, sy = s.y - general::Scrolling.y + 10;
  EXPECT_NE(niveau.pixel(sx, sy), 0xFFFF00u);
  hero->position.x = static_cast<Sint16>(s.x - 40);
  for (int i = 0; i < 2; ++i) niveau.passe_et_avance();
  ASSERT_TRUE(hero->CollisionavecHero(sol));
  // The screen position is worked out again, as the hero's move may have shifted the camera since
  // sx and sy were computed.
  EXPECT_EQ(niveau.pixel(s.x - general::Scrolling.x + 30, s.y - general::Scrolling.y + 10), 0xFFFF00u);
  niveau.capture("arme_au_sol.png");
  platform::advanceClock(600);
  Touches[controles::C_RAMASSER] = true;
  niveau.passe_et_avance();
  Touches[controles::C_RAMASSER] = false;
  // The picked-up object is dead but stays in memory until the next pass, which is why sol and
  // sol->Arme can still be read below.
  EXPECT_FALSE(sol->vivant);
  ASSERT_NE(hero->ArmePrincipale, nullptr);
  EXPECT_NE(hero->ArmePrincipale, avant);  // a copy, even of the same model
  EXPECT_NE(hero->ArmePrincipale, sol->Arme);
  EXPECT_STREQ(hero->ArmePrincipale->get_nom(), "kit-arme");
  niveau.passe_et_avance();
  EXPECT_TRUE(Tous<ArmeSol>().empty());
}

// A dead enemy leaves his rifle on the ground only while it holds a round, in the magazine or in
// reserve: an emptied one goes with him.
TEST_F(Sol, ADeadEnemyDropsHisRifleOnlyWhenItHoldsRounds) {
  SoldierKit::ecrire("ennemi", SoldierKit::perso(1, 0));
  struct Cas {
    short charge, reserve;
    size_t au_sol;
  } cas[] = {{0, 0, 0u}, {1, 0, 1u}, {0, 5, 1u}, {10, 40, 1u}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.charge) + " / " + std::to_string(c.reserve));
    lacher_tout();
    Tramer* ennemi = kit.soldat("ennemi", 700);
    ASSERT_NE(ennemi, nullptr);
    ASSERT_NE(ennemi->ArmePrincipale, nullptr);
    // Weapons dropped in earlier cases are still on the floor, as no pass runs in this loop; the
    // count is therefore taken as a difference.
    const size_t avant = Tous<ArmeSol>().size();
    ennemi->ArmePrincipale->charge_actuelle = c.charge;
    ennemi->ArmePrincipale->nb_munition = c.reserve;
    platform::advanceClock(2100);
    auto* balle = niveau.ajouter(0, 0, 4, 4, 0xFFFFFF);
    ennemi->recevoirdegats(1000, balle, 0, 0, 0);
    ASSERT_FALSE(ennemi->vivant);
    EXPECT_EQ(Tous<ArmeSol>().size() - avant, c.au_sol);
    ennemi->affichage = false;
  }
}

TEST_F(Sol, AFloorWeaponWithoutPictureCanBePickedUpAndOthersVanishAfterFifteenSeconds) {
  Tramer* hero = kit.hero(300);
  ASSERT_NE(hero, nullptr);
  // No picture: 0 x 0, placed inside the hero's frame.
  ArmeSol* nu = new ArmeSol(new Armes("sans-image"),
                            {350, static_cast<Sint16>(SoldierKit::SOL - 118 + 20), 0, 0});
  ASSERT_TRUE(nu->enregistre);
  EXPECT_EQ(nu->TramePrincipale.w, 0);
  // The constructor adds its 118 to the given height, so SOL - 118 + 20 becomes SOL + 20, and the
  // weapon lies within the hero's frame.
  EXPECT_EQ(nu->position.y, SoldierKit::SOL + 20);
  ArmeSol* loin = new ArmeSol(new Armes("kit-arme"), {2000, 100, 0, 0});
  niveau.passe_et_avance();
  ASSERT_TRUE(hero->CollisionavecHero(nu));
  platform::advanceClock(600);
  Touches[controles::C_RAMASSER] = true;
  niveau.passe_et_avance();
  Touches[controles::C_RAMASSER] = false;
  EXPECT_FALSE(nu->vivant);
  EXPECT_STREQ(hero->ArmePrincipale->get_nom(), "sans-image");
  EXPECT_TRUE(loin->vivant);
  // The clock has already moved by 600 without ending the distant weapon; another 15000 takes it
  // past its limit.
  platform::advanceClock(15000);
  niveau.passe_et_avance();
  EXPECT_FALSE(loin->vivant);
}

// The hero, driven by scripted mouse input through the real frame loop, uses each item.
TEST_F(Sol, TheHeroThrowsAGrenadeLaysAMineAndRaisesAShieldWithTheMouse) {
  struct Cas {
    const char* nom;
    Armes* (*faire)();
    bool (*present)();
  };
  // Each case pairs a maker with a test for what must be in the level afterwards. The grenade's
  // test also accepts a blast, since its fuse may run out before the forty passes are over.
  const Cas cas[] = {
      {"grenade", [] { return static_cast<Armes*>(new Grenade()); },
       [] { return !Tous<Grenades>().empty() || !Tous<Explosion>().empty(); }},
      {"mine", [] { return static_cast<Armes*>(new Mineur()); }, [] { return !Tous<Mine>().empty(); }},
      {"bouclier", [] { return static_cast<Armes*>(new Bouclier()); },
       [] { return !Tous<Boucliers>().empty(); }},
  };
  Tramer* hero = kit.hero(300);
  ASSERT_NE(hero, nullptr);
  niveau.suivre(hero);
  hero->cible = {700, 300, 0, 0};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // The hero's previous item is freed before its pointer is replaced. From here on the hero
    // holds the new one, and item is just a second pointer to it for the check on the count.
    delete hero->ArmeSecondaire;
    hero->ArmeSecondaire = c.faire();
    Armes* item = hero->ArmeSecondaire;
    platform::advanceClock(1100);
    // The previous case's script is dropped first, so that its clicks do not mix with the new
    // ones. Button 3 then goes down and comes up shortly after, at (700, 300), the point already
    // set as hero->cible.
    platform::resetScript();
    platform::scheduleMouseButton(2, 3, true, 700, 300);
    platform::scheduleMouseButton(4, 3, false, 700, 300);
    niveau.passes(40);
    // One short press must use exactly one item, even though the loop runs on long after the
    // button is up.
    EXPECT_EQ(item->get_charge_actuelle(), 9);
    EXPECT_TRUE(c.present());
    niveau.capture(std::string("lancer_") + c.nom + ".png");
  }
  lacher_tout();
}

}  // namespace
