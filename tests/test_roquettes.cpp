// Rockets in the world: the launcher's trigger, the smoke trail, the flight and its range, and the
// blast that deals the damage where a rocket hits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Armes.h"
#include "Headers.h"
#include "platform/Clock.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"

using testsupport::LevelSandbox;

namespace {

// A solid target of one side that records the hits it takes and who dealt them.
class Cible : public Mapping {
 public:
  std::vector<short> degats;
  std::vector<bool> par_explosion;  // recorded at the hit: the blast is gone afterwards

  Cible(LevelSandbox& niveau, int x, int y, int w, int h, short c, bool solide = true) {
    image_propre[0] = image_propre[1] = niveau.surface(w, h, c == 0 ? 0x2040FF : 0xFF2020);
    TramePrincipale = {0, 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    position = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    physique = solide;
    camp = c;
  }
  bool recevoirdegats(short d, Mapping* atk, short, double, short) override {
    degats.push_back(d);
    par_explosion.push_back(dynamic_cast<Explosion*>(atk) != nullptr);
    premier_direct = premier_direct || (degats.size() == 1 && dynamic_cast<RocketV*>(atk));
    return false;
  }
  int total() const {
    int t = 0;
    for (short d : degats) t += d;
    return t;
  }
  int coups_de(bool explosion) const {
    int n = 0;
    for (bool e : par_explosion)
      if (e == explosion) ++n;
    return n;
  }
  bool premier_direct = false;  // the first hit came from an aimed rocket
};

using testsupport::Tous;

struct Roquettes : ::testing::Test {
  LevelSandbox niveau;
  LanceRoquette* lanceur = nullptr;
  void SetUp() override {
    testsupport::writePNG("default.png", 8, 8, 255, 0, 255);
    testsupport::writePNG("Armes/Roquette.png", 20, 8, 230, 230, 230);
    for (int k = 1; k <= 3; ++k)
      testsupport::writePNG("Armes/Explosion-Roquette/" + std::to_string(k) + ".png", 60, 60, 255,
                            static_cast<Uint8>(60 * k), 0);
    // No smoke strip: a puff without frames still lives its two seconds (and the strip cache
    // stays as other tests expect it).
    lanceur = new LanceRoquette(const_cast<char*>("kit-lanceur"), 1, 90, 80, 500, 20, 80, 5000);
    lanceur->set_camp(0);
    lanceur->set_direction(0);
  }
  void TearDown() override { delete lanceur; }
};

TEST_F(Roquettes, TheTriggerFiresOneRocketPerIntervalAndCountsTheRound) {
  EXPECT_EQ(lanceur->Tirer({100, 300, 0, 0}), 1);
  EXPECT_EQ(lanceur->Tirer({100, 300, 0, 0}), 1);  // within the 500 ms interval: no rocket
  EXPECT_EQ(Tous<Rocket>().size(), 1u);
  EXPECT_EQ(lanceur->get_charge_actuelle(), 19);
  platform::advanceClock(501);
  lanceur->Tirer({100, 300, 0, 0}, false, true, 30.0);
  EXPECT_EQ(Tous<RocketV>().size(), 1u);
  EXPECT_EQ(lanceur->get_charge_actuelle(), 18);
}

TEST_F(Roquettes, AHorizontalRocketExplodesOnTheEnemyAndSparesTheFirersSide) {
  Cible* ennemi = niveau.adopter(new Cible(niveau, 600, 250, 60, 100, 1));
  Cible* allie = niveau.adopter(new Cible(niveau, 620, 250, 60, 100, 0, false));
  lanceur->Tirer({100, 300, 0, 0});
  Rocket* r = Tous<Rocket>().at(0);
  EXPECT_EQ(r->layer, 2);
  // One puff per frame of flight.
  for (int i = 0; i < 4; ++i) niveau.passe_et_avance();
  EXPECT_EQ(r->position.x, 100 + 4 * 80);
  EXPECT_EQ(Tous<Fumee>().size(), 4u);
  for (int i = 0; i < 60 && Tous<Explosion>().empty(); ++i) niveau.passe_et_avance();
  ASSERT_EQ(Tous<Explosion>().size(), 1u);
  Explosion* e = Tous<Explosion>()[0];
  EXPECT_EQ(e->camp, 0);
  // Centred on the rocket's far corner (x + w, y + h) after its extra step, then raised by 100.
  EXPECT_EQ(e->position.x, 660 + 20 - 30);
  EXPECT_EQ(e->position.y, 300 + 8 - 30 - 100);
  for (int i = 0; i < 60; ++i) niveau.passe_et_avance();
  EXPECT_EQ(ennemi->coups_de(false), 0);  // no direct damage
  EXPECT_EQ(ennemi->total(), 90);         // the blast's three shares of 30
  EXPECT_EQ(ennemi->coups_de(true), 3);
  EXPECT_TRUE(allie->degats.empty());
}

TEST_F(Roquettes, AnAimedRocketHitsDirectlyAndThenExplodes) {
  Cible* ennemi = niveau.adopter(new Cible(niveau, 400, 200, 80, 200, 1));
  lanceur->Tirer({200, 300, 0, 0}, false, true, 0.0);
  for (int i = 0; i < 80; ++i) niveau.passe_et_avance();
  ASSERT_GE(ennemi->degats.size(), 2u);
  EXPECT_EQ(ennemi->degats[0], 90);  // the launcher's force, from the rocket itself
  EXPECT_TRUE(ennemi->premier_direct);
  EXPECT_EQ(ennemi->coups_de(true), 3);
  EXPECT_EQ(ennemi->total(), 90 + 90);
}

// Every horizontally flying rocket ends after 4000 pixels, whichever way it flies (aimed rockets
// to the left included), and moves by the trigonometry of its angle.
TEST_F(Roquettes, RocketsMoveByTheirAngleAndEndAfterFourThousandPixels) {
  struct Cas {
    bool viser;
    short direction;
    double angle;
    long dx, dy;  // per frame
    int vie_max;  // frames it may fly at most
  };
  const Cas cas[] = {
      {false, 0, 0, 80, 0, 52},   {false, 1, 0, -80, 0, 52},    {true, 0, 30, 69, -40, 60},
      {true, 0, 180, -80, 0, 52}, {true, 1, 150, -69, -40, 60},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.angle + 1000 * c.direction + (c.viser ? 10000 : 0));
    lanceur->set_direction(c.direction);
    platform::advanceClock(600);
    lanceur->Tirer({0, 2000, 0, 0}, false, c.viser, c.angle);
    Mapping* r = c.viser ? static_cast<Mapping*>(Tous<RocketV>().at(0))
                         : static_cast<Mapping*>(Tous<Rocket>().at(0));
    if (c.viser) {
      EXPECT_EQ(r->direction, 0);
    }
    // An aimed rocket's height is its exact `y`; a horizontal one's its position.
    auto hauteur = [&] { return c.viser ? static_cast<RocketV*>(r)->y : static_cast<double>(r->position.y); };
    const long x0 = r->position.x;
    const double y0 = hauteur();
    niveau.passe_et_avance();
    EXPECT_EQ(r->position.x - x0, c.dx);
    EXPECT_NEAR(hauteur() - y0, c.dy, 0.5);
    int n = 1;
    while (r->vivant && n < 500) {
      niveau.passe_et_avance();
      ++n;
    }
    EXPECT_FALSE(r->vivant);
    EXPECT_LE(n, c.vie_max);
    EXPECT_GE(n, c.vie_max - 3);
    for (int i = 0; i < 3; ++i) niveau.passe_et_avance(1000);  // puffs fade
    EXPECT_TRUE(Tous<Fumee>().empty());
  }
}

}  // namespace
