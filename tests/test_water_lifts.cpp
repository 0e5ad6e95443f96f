// Lifts (ride, stop at a button, return, 16-bit limits), lift buttons, water surfaces (movement
// and dive splashes, stacks) and the capacities of their registries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Ascenseur.h"
#include "Headers.h"
#include "eau.h"
#include "platform/Clock.h"
#include "support/FauxSoldats.h"
#include "support/LevelSandbox.h"

using namespace testsupport;

namespace {
// The sizes written here fix the geometry the tests count on: the lift is 100 x 20, the button 100
// x 10, the water 200 x 40. The colours come back as 0xF08000 and 0x1030D0 in the pixel checks. An
// ASSERT in a helper leaves the helper alone, so after a failed write the calling test still goes
// on.
void ecrire_divers() {
  ASSERT_TRUE(writePNG("default.png", 8, 8, 1, 2, 3));
  ASSERT_TRUE(writePNG("Divers/Ascenseur.png", 100, 20, 0x60, 0x60, 0x60));
  ASSERT_TRUE(writePNG("Divers/b-ascenseur.png", 100, 10, 0xF0, 0x80, 0x00));
  ASSERT_TRUE(writePNG("Divers/eau.png", 200, 40, 0x10, 0x30, 0xD0));
}
// Splash frames: movement (k = 0) and dive (k = 1), frame f coloured (0xF0, 0x10 + 0x40 f, 0x20 + 0x80 k).
void ecrire_eclaboussures() {
  // The order matters: k is also the first index of Eau::Animations and the value of Impact while
  // that splash runs. File names count from 1, frames from 0.
  const char* dossiers[2] = {"Impact/Eau/mouvement/", "Impact/Eau/plongeon/"};
  for (int k = 0; k < 2; ++k)
    for (int f = 0; f < 3; ++f)
      ASSERT_TRUE(writePNG(std::string(dossiers[k]) + std::to_string(f + 1) + ".png", 40, 20, 0xF0,
                           Uint8(0x10 + 0x40 * f), Uint8(0x20 + 0x80 * k)));
  Eau::Init_Eau = false;  // let the next water load them from this folder
}
// Must stay the same formula as the writer above, packed as 0xRRGGBB. For k = 1, f = 0 it gives
// 0xF010A0; for k = 0, f = 2 it gives 0xF09020.
Uint32 eclaboussure(int k, int f) {
  return 0xF00000u | Uint32(0x10 + 0x40 * f) << 8 | Uint32(0x20 + 0x80 * k);
}
}  // namespace

TEST(Lift, CarriesALivingSoldierUpToTheButtonAndReturnsWhenHeStepsOff) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_divers();
  // Lift and button share x = 200, so the button lies 150 px straight above the start.
  auto lift = std::make_unique<Ascenseur>(SDL_Rect{200, 400, 0, 0});
  auto bouton = std::make_unique<Bouton_Ascenseur>(SDL_Rect{200, 250, 0, 0});
  EXPECT_EQ(lift->type_objet, OBJET_ASCENSEUR);
  EXPECT_EQ(bouton->type_objet, OBJET_BOUTON_ASCENSEUR);
  EXPECT_EQ(lift->layer, 3);
  EXPECT_TRUE(lift->physique);
  ASSERT_EQ(Ascenseur::nb_ascenseurs, 1);
  EXPECT_EQ(Ascenseur::Ascenseurs[0], lift.get());
  FauxSoldat* s = monde.soldat(niveau, 220, 300, 0);

  // At 10 px a pass the climb from 400 to 250 takes 15 passes; the other 15 check that the lift
  // holds still at the button.
  for (int pas = 0; pas < 30; ++pas) {
    const int avant = lift->position.y;
    niveau.passe_seule();
    // The rider is placed from the lift's height before its move, so he trails by one step while
    // it climbs: on the first pass he is put at 400 - 110 = 290 and the lift then goes to 390.
    EXPECT_EQ(s->corps->position.y, avant - 110) << "the rider stands on the lift, pass " << pas;
    const int attendu = avant > 250 ? avant - 10 : avant;
    ASSERT_EQ(lift->position.y, attendu) << "pass " << pas;
  }
  EXPECT_EQ(lift->position.y, 250) << "stopped on touching the button";
  EXPECT_EQ(lift->contact_bouton(), 1);

  // The lift spans x 200 to 299, so 700 is well clear of it. The way down also takes 15 of the 30
  // passes, and the rest would show a lift that sinks past its start.
  s->corps->position.x = 700;  // steps off
  for (int pas = 0; pas < 30; ++pas) niveau.passe_seule();
  EXPECT_EQ(lift->position.y, 400) << "back at its start, never below";
  EXPECT_EQ(lift->contact_bouton(), 2);
  // 140 is 250 - 110, the height he had on the stopped lift.
  EXPECT_EQ(s->corps->position.y, 140) << "a soldier off the lift is left alone";
}

TEST(Lift, DeadSoldiersRideWithoutMovingIt) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_divers();
  Ascenseur lift(SDL_Rect{200, 300, 0, 0});
  FauxSoldat* mort = monde.soldat(niveau, 210, 250, 1);
  // Contact is the same as for a living rider; this flag alone makes the difference between being
  // carried and starting the lift.
  mort->corps->vivant = false;
  for (int i = 0; i < 5; ++i) niveau.passe_seule();
  EXPECT_EQ(lift.position.y, 300);
  EXPECT_EQ(mort->corps->position.y, 190);
  EXPECT_TRUE(lift.etage);

  lift.position.y = 250;  // raised: with only a dead rider it sinks and takes him along
  // Calling the lift directly runs its step without the rest of the pass. It goes 250, 260, 270,
  // 280, and the rider is set from the height before the last step: 270 - 110 = 160.
  for (int i = 0; i < 3; ++i) lift.comportement();
  EXPECT_EQ(lift.position.y, 280);
  EXPECT_EQ(mort->corps->position.y, 280 - 10 - 110);
}

TEST(Lift, WithoutAButtonItStopsAtTheTopOfTheWorldInsteadOfWrapping) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_divers();
  Ascenseur lift(SDL_Rect{0, 500, 0, 0});
  FauxSoldat* s = monde.soldat(niveau, 0, 450, 0);
  int precedent = lift.position.y;
  // From 500 the lift reaches -32760 after 3,326 steps of 10, with only 8 px left before the
  // smallest Sint16. The next step has to be cut short, and the remaining frames check that it
  // stays there.
  for (int i = 0; i < 3600; ++i) {  // more than the ~3,300 frames that used to wrap
    lift.comportement();
    // A wrapped 16-bit height would jump to a large positive value, which this catches on the very
    // frame it happens.
    ASSERT_LE(lift.position.y, precedent) << "frame " << i;
    precedent = lift.position.y;
  }
  EXPECT_EQ(lift.position.y, -32768);
  // The rider's height needs its own limit: lift height minus 110 leaves the 16-bit range 110 px
  // before the lift itself does.
  EXPECT_EQ(s->corps->position.y, -32768);
}

TEST(LiftButton, InteractionSetsTheFlagAndDrawingClearsIt) {
  LevelSandbox niveau;
  ecrire_divers();
  Bouton_Ascenseur bouton(SDL_Rect{50, 60, 0, 0});
  EXPECT_FALSE(bouton.get_enclenche());
  // The soldier argument may be null here; setting the flag does not depend on him.
  bouton.interragir(nullptr);
  EXPECT_TRUE(bouton.get_enclenche());
  // Drawing ends the request, so the flag lasts from an interaction to the next draw and has to be
  // set again after that.
  bouton.bliting();
  EXPECT_FALSE(bouton.get_enclenche());
  EXPECT_EQ(niveau.pixel(55, 65), 0xF08000u);
  // Off screen too: it draws without an on-screen test, and still clears the flag.
  bouton.position.x = 5000;
  // The flag is raised again first; otherwise the check below would pass without the draw doing
  // anything.
  bouton.interragir(nullptr);
  bouton.bliting();
  EXPECT_FALSE(bouton.get_enclenche());
}

TEST(Registries, RefuseEntriesPastTheirCapacity) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_divers();
  {
    // The inner scope destroys the whole set before the count is checked for 0, which also keeps
    // these entries out of the water part and later tests.
    std::vector<std::unique_ptr<Ascenseur>> v;
    for (int i = 0; i < Ascenseur::CAPACITE; ++i) {
      ASSERT_FALSE(Ascenseur::plein());
      v.push_back(std::make_unique<Ascenseur>(SDL_Rect{Sint16(i * 10), 0, 0, 0}));
    }
    EXPECT_TRUE(Ascenseur::plein());
    // The constructor itself must cope with a full table: the object exists but gets no slot, and
    // the count stays at 100.
    auto de_trop = std::make_unique<Ascenseur>(SDL_Rect{0, 0, 0, 0});  // a loader that did not ask
    EXPECT_EQ(Ascenseur::nb_ascenseurs, 100);
    for (int i = 0; i < Ascenseur::CAPACITE; ++i) ASSERT_NE(Ascenseur::Ascenseurs[i], de_trop.get());
    v[3].reset();  // a destroyed lift leaves the registry
    EXPECT_EQ(Ascenseur::nb_ascenseurs, 99);
    // Removal closes the gap: the entry from slot 4 moves down to slot 3, so an index kept from
    // before a removal may name another lift.
    EXPECT_EQ(Ascenseur::Ascenseurs[3], v[4].get());
    EXPECT_FALSE(Ascenseur::plein());
  }
  // The refused lift was destroyed too. Had its destructor taken an entry off the count, the total
  // would not come out at 0.
  EXPECT_EQ(Ascenseur::nb_ascenseurs, 0);
  {
    std::vector<std::unique_ptr<Eau>> v;
    for (int i = 0; i < Eau::CAPACITE; ++i) v.push_back(std::make_unique<Eau>(SDL_Rect{Sint16(i), 0, 0, 0}));
    EXPECT_TRUE(Eau::plein());
    Eau de_trop(SDL_Rect{0, 0, 0, 0});
    EXPECT_EQ(Eau::nb_eaux, 1000);
    // The last slot still holds the last accepted water, so the extra one did not overwrite it.
    EXPECT_EQ(Eau::Eaux[999], v[999].get());
  }
  EXPECT_EQ(Eau::nb_eaux, 0);
}

TEST(Water, MovementSplashThenDiveSplashOnlyAfterTheFirstEnds) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_divers();
  ecrire_eclaboussures();
  auto eau = std::make_unique<Eau>(SDL_Rect{100, 400, 0, 0});
  EXPECT_EQ(eau->layer, 6);
  // Impact 2 means no splash is running; 0 and 1 are the movement and dive splashes.
  EXPECT_EQ(eau->Impact, 2);
  EXPECT_TRUE(Eau::Init_Eau);
  FauxSoldat* s = monde.soldat(niveau, 150, 350, 0);
  s->corps->layer = 2;  // under the water, so the screen shows the splash
  niveau.passe_seule();
  EXPECT_EQ(eau->Impact, 2) << "a soldier standing still makes no splash";
  EXPECT_EQ(niveau.pixel(105, 402), 0x1030D0u);

  s->en_mouvement = true;
  niveau.passe_seule();
  EXPECT_EQ(eau->Impact, 0);
  // The splash is 20 px high with its foot at y = 400, so it covers 380 to 399 and row 395 lies
  // above the water picture.
  EXPECT_EQ(niveau.pixel(105, 395), eclaboussure(0, 0)) << "the splash stands on the water line";
  s->action = 4;  // now falling: no new splash while this one runs
  for (int f = 1; f <= 2; ++f) {
    // One millisecond past the 200 ms of a frame, so each pass moves on by exactly one frame.
    platform::advanceClock(201);
    niveau.passe_seule();
    EXPECT_EQ(eau->Impact, 0);
    EXPECT_EQ(eau->frame, f);
    EXPECT_EQ(niveau.pixel(105, 395), eclaboussure(0, f));
  }
  platform::advanceClock(199);
  niveau.passe_seule();
  EXPECT_EQ(eau->frame, 2) << "200 ms a frame";
  // 199 + 2 = 201 ms since frame 2 began. The pass in between must not restart the frame's timer,
  // or this one would still show frame 2.
  platform::advanceClock(2);
  niveau.passe_seule();
  // The change of splash happens in the same pass that ends the last movement frame, with no still
  // frame between them.
  EXPECT_EQ(eau->Impact, 1) << "the dive splash starts once the movement splash is over";
  EXPECT_EQ(eau->frame, 0);
  EXPECT_EQ(niveau.pixel(105, 395), eclaboussure(1, 0));

  // The tile covers x 100 to 299. The dive splash already running still plays to its end: three
  // passes use up its frames and the fourth shows that no new one starts.
  s->corps->position.x = 600;  // out of the water
  for (int i = 0; i < 4; ++i) {
    platform::advanceClock(201);
    niveau.passe_seule();
  }
  EXPECT_EQ(eau->Impact, 2);
  EXPECT_EQ(niveau.pixel(105, 395), 0x7A7A7Au) << "still water shows no splash";
}

TEST(Water, OnlyTheTopOfAStackSplashes) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_divers();
  ecrire_eclaboussures();
  auto haut = std::make_unique<Eau>(SDL_Rect{100, 400, 0, 0});
  // The lower tile begins at 440, exactly where the 40 px high upper one ends.
  auto bas = std::make_unique<Eau>(SDL_Rect{100, 440, 0, 0});
  FauxSoldat* s = monde.soldat(niveau, 150, 380, 0);
  s->en_mouvement = true;
  niveau.passe_seule();
  EXPECT_EQ(haut->Impact, 0);
  EXPECT_EQ(bas->Impact, 2);
  // CheckEaux is true for a tile with another one above it, and such a tile starts no splash.
  EXPECT_FALSE(haut->CheckEaux());
  EXPECT_TRUE(bas->CheckEaux());
}

TEST(Water, StackGeometry) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_divers();
  // The lower tile is at (100, 440), 200 x 40: another tile counts as above it when its centre is
  // less than 100 px away and its y lies strictly between 360 and 440.
  struct Cas {
    // Both tiles are 200 wide, so the distance between centres is the difference in x: 199 gives
    // 99 and counts, 200 gives 100 and does not.
    Sint16 x, y;
    bool dessous;
  } cas[] = {{100, 400, true}, {100, 361, true},  {100, 360, false}, {100, 440, false}, {100, 470, false},
             {199, 400, true}, {200, 400, false}, {1, 400, true},    {0, 400, false}};
  // Both tiles die at the end of each round, so a case never sees the tiles of the one before.
  for (const Cas& c : cas) {
    auto bas = std::make_unique<Eau>(SDL_Rect{100, 440, 0, 0});
    auto autre = std::make_unique<Eau>(SDL_Rect{c.x, c.y, 0, 0});
    EXPECT_EQ(bas->CheckEaux(), c.dessous) << c.x << "," << c.y;
  }
}

TEST(Water, MissingSplashPicturesStillRunTheSplash) {
  LevelSandbox niveau;
  MondeProps monde;
  ecrire_divers();
  auto eau = std::make_unique<Eau>(SDL_Rect{100, 400, 0, 0});
  // As when "Impact/Eau/..." is missing (the cache may hold the pictures from another test).
  SDL_Surface* gardees[2][3];
  for (int k = 0; k < 2; ++k)
    for (int f = 0; f < 3; ++f) {
      // The pictures are shared by the whole class and loaded once, so they are set aside after
      // the water above was built; building it later could load them again.
      gardees[k][f] = Eau::Animations[k][f];
      Eau::Animations[k][f] = nullptr;
    }
  FauxSoldat* s = monde.soldat(niveau, 150, 350, 0);
  s->en_mouvement = true;
  std::vector<int> frames, impacts;
  // The first pass starts the splash at frame 0 and each later one comes 201 ms after. The soldier
  // keeps moving, so the fourth pass begins a new movement splash.
  for (int i = 0; i < 5; ++i) {
    niveau.passe_seule();
    frames.push_back(eau->frame);
    impacts.push_back(eau->Impact);
    platform::advanceClock(201);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1})) << "the splash runs and starts again";
  EXPECT_EQ(impacts, (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(niveau.pixel(105, 395), 0x7A7A7Au) << "nothing is drawn for a missing splash";
  // Later waters reuse this cache without reloading, so leaving it null would hide their splashes.
  // The checks above are EXPECTs, so a failure there still reaches this loop.
  for (int k = 0; k < 2; ++k)
    for (int f = 0; f < 3; ++f) Eau::Animations[k][f] = gardees[k][f];
}
