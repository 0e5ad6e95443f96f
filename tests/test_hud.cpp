// The level HUD gauges: bars, the low-life tint, the countdown, weapon widgets, the weather.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Barre.h"
#include "Fonctions.h"
#include "platform/Clock.h"
#include "support/Sandbox.h"
#include "support/WidgetKit.h"

using namespace testsupport;

namespace {
// Fixture for HUD widgets, which join a global list when built: BlitingInterfaces takes no
// argument, yet draws whatever widgets are alive, while calling comportement steps a single one.
// The clock is driven by hand and the screen starts black, so a test can tell from one pixel
// whether a widget drew there. The pause and TimeUp flags are globals that the countdown reads or
// sets, so they are reset both before and after each case to keep one test from stopping or ending
// the next one's countdown.
class Hud : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::useManualClock(5000);
    general::pause = false;
    general::TimeUp = false;
    ecran_.fill(0, 0, 0);
  }
  void TearDown() override {
    platform::useRealClock();
    general::pause = false;
    general::TimeUp = false;
  }
  Sandbox box_;
  WidgetScreen ecran_;
};

// A 6 x 4 cell whose first column is green and the rest red.
void cellule(const std::string& nom) {
  // The green column marks where a cell starts, so a test can locate each cell even when its
  // neighbours overlap it.
  std::vector<Uint32> px(6 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) px[y * 6 + x] = x == 0 ? 0x00FF00FFu : 0xFF0000FFu;
  ASSERT_TRUE(writePNGFromRGBA(nom, 6, 4, px));
}
}  // namespace

TEST_F(Hud, LifeBarCellsOverlapByOneAndAHalfPixels) {
  cellule("vie.png");
  long pv = 50, pv_max = 100;
  Barre barre("vie.png", Rect(8, 27, 0, 0));
  barre.assigner_valeur_suivie(&pv);
  barre.assigner_maximum_valeur_suivie(&pv_max);
  // Integer division: 278 / 6 gives 46 cells for a full bar, and a life of 50 out of 100 then
  // lights 46 * 50 / 100 = 23.
  barre.nb_gellule = 278 / barre.largeur_cellule();
  EXPECT_EQ(barre.nb_gellule, 46);
  EXPECT_EQ(barre.nb_cellules(), 23);
  BlitingInterfaces();
  for (int i = 0; i < 23; ++i) {
    // Cells are 6 px wide but advance by 4.5, and the position is truncated: cell 1 starts at 12
    // (12.5), cell 2 at 17. Each green column stays visible because it lies on top of the previous
    // cell's red end.
    const int x = static_cast<int>(8 + i * 4.5);
    EXPECT_TRUE(ecran_.isColour(x, 28, 0, 255, 0)) << "cell " << i << " at " << x;
  }
  // Cell 22 starts at 8 + 99 = 107 and covers 107 to 112, so 112 is the last painted column.
  EXPECT_TRUE(ecran_.isColour(112, 28, 255, 0, 0)) << "last cell's right edge";
  EXPECT_TRUE(ecran_.isColour(113, 28, 0, 0, 0)) << "no 24th cell";
  EXPECT_TRUE(ecran_.isColour(7, 28, 0, 0, 0));
}

TEST_F(Hud, BarsWithoutAUsableMaximumOrPictureShowNothing) {
  cellule("vie.png");
  // Zero or negative maxima and negative values give no cell. A value above the maximum is not
  // clamped: 150 of 100 gives 46 * 150 / 100 = 69 cells, more than nb_gellule.
  struct Cas {
    long valeur, maximum;
    long attendu;
  } cas[] = {{50, 0, 0}, {50, -10, 0}, {-5, 100, 0}, {100, 100, 46}, {0, 100, 0}, {150, 100, 69}};
  for (const Cas& c : cas) {
    long v = c.valeur, m = c.maximum;
    Barre barre("vie.png", Rect(8, 27, 0, 0));
    barre.assigner_valeur_suivie(&v);
    barre.assigner_maximum_valeur_suivie(&m);
    barre.nb_gellule = 46;
    EXPECT_EQ(barre.nb_cellules(), c.attendu) << c.valeur << " of " << c.maximum;
    // No pixel is checked here; the call only has to return, including with a maximum of zero.
    barre.comportement();
  }
  long v = 50, m = 100;
  Barre sans_image("absente.png", Rect(8, 27, 0, 0));
  sans_image.assigner_valeur_suivie(&v);
  sans_image.assigner_maximum_valeur_suivie(&m);
  EXPECT_EQ(sans_image.largeur_cellule(), 0);
  EXPECT_EQ(sans_image.nb_cellules(), 0);
  // Neither tracked value is assigned, so both the count and the drawing step must cope with a bar
  // that has no source.
  Barre sans_source("vie.png", Rect(0, 0, 0, 0));
  EXPECT_EQ(sans_source.nb_cellules(), 0);
  sans_source.comportement();
}

TEST_F(Hud, RedTintAtThirtyPercentOfLife) {
  long pv = 30;
  Alerte alerte;
  alerte.actuel = &pv;
  // The threshold is 30 and it is inclusive: 30 points tint the screen, 31 do not.
  alerte.etat_alerte = 100 * 30 / 100;
  Uint8 r, g, b;
  BlitingInterfaces();
  ecran_.pixel(500, 300, r, g, b);
  EXPECT_GT(r, 40);
  EXPECT_EQ(g, 0);
  // The tint stays in the pixels already drawn, so the screen must be blackened before checking
  // that the next pass adds none.
  ecran_.fill(0, 0, 0);
  pv = 31;
  BlitingInterfaces();
  EXPECT_TRUE(ecran_.isColour(500, 300, 0, 0, 0));
}

TEST_F(Hud, CountdownCountsSecondsAndStopsInPause) {
  Temps_Limite compte(90, Rect(600, 40, 0, 0));
  EXPECT_TRUE(showsText(compte.image[0], "1 min 30 sec", general::Blanc));
  // One millisecond more than a second, to be past the boundary whether the widget compares with >
  // or >=.
  platform::advanceClock(1001);
  compte.comportement();
  EXPECT_TRUE(showsText(compte.image[0], "1 min 29 sec", general::Blanc));
  EXPECT_EQ(compte.nb_ligne, 1);
  platform::advanceClock(500);
  compte.comportement();
  EXPECT_EQ(compte.temps_ecoule, 1) << "not yet a second";
  general::pause = true;
  platform::advanceClock(10000);
  compte.comportement();
  EXPECT_EQ(compte.temps_ecoule, 1);
  general::pause = false;
  // Two calls, because a widget that caught up one second per call would pass with a single one.
  // The 10 s spent in pause must add one second in all, giving 2 elapsed and not 3 or more.
  compte.comportement();
  compte.comportement();
  EXPECT_EQ(compte.temps_ecoule, 2) << "a pause counts at most one second";
  EXPECT_FALSE(general::TimeUp);

  // A two-second countdown: TimeUp is still false before each step and turns true on the second.
  // Later time leaves the elapsed count at 2, so the display cannot go below zero.
  Temps_Limite court(2, Rect(0, 0, 0, 0));
  for (int s = 0; s < 2; ++s) {
    EXPECT_FALSE(general::TimeUp);
    platform::advanceClock(1001);
    court.comportement();
  }
  EXPECT_TRUE(showsText(court.image[0], "0 min 0 sec", general::Blanc));
  EXPECT_TRUE(general::TimeUp);
  platform::advanceClock(5000);
  court.comportement();
  EXPECT_TRUE(general::TimeUp);
  EXPECT_EQ(court.temps_ecoule, 2);
}

TEST_F(Hud, WeaponWidgetsFollowTheSlot) {
  Armes lame("Couteau-test"), grenade("Grenade-test");
  lame.charge_actuelle = 1;
  lame.nb_munition = 0;
  grenade.charge_actuelle = 10;
  grenade.nb_munition = 0;
  SDL_Surface* ombre_lame = solidSurface(10, 10, 255, 0, 0);
  SDL_Surface* ombre_grenade = solidSurface(10, 10, 0, 0, 255);
  lame.Ombre = ombre_lame;
  grenade.Ombre = ombre_grenade;

  Armes* secondaire = &lame;
  // The silhouette receives the address of the slot, not the weapon, which is how it follows a
  // change of weapon without being rebuilt.
  Afficher_OmbreArme silhouette(&secondaire, Rect(786, 444, 0, 0));
  Afficher_munitions munitions(secondaire, Rect(800, 515, 0, 0));
  // The constructor makes the first text from the weapon it is given; later updates go through
  // this slot address.
  munitions.pointeur2 = &secondaire;
  EXPECT_EQ(silhouette.layer, 1);
  EXPECT_TRUE(showsText(munitions.image[0], "1  /  0", general::Blanc));
  BlitingInterfaces();
  EXPECT_TRUE(ecran_.isColour(790, 450, 255, 0, 0));

  secondaire = &grenade;
  BlitingInterfaces();
  EXPECT_TRUE(ecran_.isColour(790, 450, 0, 0, 255));
  EXPECT_TRUE(showsText(munitions.image[0], "10  /  0", general::Blanc));

  // An empty slot: no silhouette, the last ammunition text stays.
  secondaire = nullptr;
  // Without this the grenade's blue square would remain on the screen and hide whether the empty
  // slot still draws.
  ecran_.fill(0, 0, 0);
  BlitingInterfaces();
  EXPECT_TRUE(ecran_.isColour(790, 450, 0, 0, 0));
  EXPECT_EQ(munitions.nb_ligne, 1);
  EXPECT_TRUE(showsText(munitions.image[0], "10  /  0", general::Blanc));

  // Built without a weapon, the counter has no line of text at all; it makes its first one when
  // the slot is filled and comportement runs.
  Afficher_munitions sans_arme(nullptr, Rect(0, 0, 0, 0));
  EXPECT_EQ(sans_arme.nb_ligne, 0);
  sans_arme.pointeur2 = &secondaire;
  secondaire = &lame;
  sans_arme.comportement();
  EXPECT_TRUE(showsText(sans_arme.image[0], "1  /  0", general::Blanc));
  SDL_FreeSurface(ombre_lame);
  SDL_FreeSurface(ombre_grenade);
}

// Beside the ammunition counter: "Reload" when the magazine is empty and rounds are left in
// reserve, "Empty" when nothing is left, nothing otherwise; in French with the French setting.
TEST_F(Hud, TheAmmunitionCounterSaysReloadOrEmpty) {
  // The word depends on both counts: an empty magazine gives Reload with 20 in reserve and Empty
  // with 0, while 3 rounds and no reserve give no word. Language 1 selects the French words.
  struct Cas {
    short charge, reserve;
    int langue;
    const char* texte;
  } cas[] = {{5, 20, 0, "5  /  20"}, {0, 20, 0, "0  /  20   Reload"},    {0, 0, 0, "0  /  0   Empty"},
             {3, 0, 0, "3  /  0"},   {0, 20, 1, "0  /  20   Recharger"}, {0, 0, 1, "0  /  0   Vide"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    Armes arme("Fusil-test");
    arme.charge_actuelle = c.charge;
    arme.nb_munition = c.reserve;
    Armes* tenue = &arme;
    Afficher_munitions munitions(tenue, Rect(800, 515, 0, 0), c.langue);
    munitions.pointeur2 = &tenue;
    EXPECT_TRUE(showsText(munitions.image[0], c.texte, general::Blanc));
    // The word follows the counter as it changes.
    arme.charge_actuelle = 7;
    munitions.comportement();
    const std::string sans = std::to_string(7) + "  /  " + std::to_string(c.reserve);
    EXPECT_TRUE(showsText(munitions.image[0], sans.c_str(), general::Blanc));
  }
  // A blade's counter never says Reload or Empty.
  Katana lame(P_char("Couteau-test/"), 25);
  // The same 0 and 0 that make a firearm's counter say Empty.
  lame.charge_actuelle = 0;
  lame.nb_munition = 0;
  Armes* tenue = &lame;
  Afficher_munitions munitions(tenue, Rect(800, 515, 0, 0));
  EXPECT_TRUE(showsText(munitions.image[0], "0  /  0", general::Blanc));
}

TEST_F(Hud, WeatherTilesTheScreen) {
  ASSERT_TRUE(writePNG("Meteo/Pluie/1.png", 320, 272, 10, 10, 200));
  ASSERT_TRUE(writePNG("Meteo/Pluie/2.png", 320, 272, 10, 200, 10));
  ASSERT_TRUE(writePNG("Meteo/Pluie/3.png", 320, 272, 200, 10, 10));
  ASSERT_TRUE(writePNG("Meteo/Pluie/5.png", 320, 272, 1, 1, 1));  // after a gap: not read
  Evenement_meteorologique pluie(P_char("Meteo/Pluie/"));
  EXPECT_EQ(pluie.nb_frame, 3);
  EXPECT_EQ(pluie.layer, 2);
  // One column and one row more than the 960 x 544 screen needs: 960 / 320 = 3 and 544 / 272 = 2.
  EXPECT_EQ(pluie.nb_colonnes(), 4);
  EXPECT_EQ(pluie.nb_rangees(), 3);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 3; ++r) {
      // Each tile holds its own frame index, which must stay below nb_frame since it selects a
      // picture.
      EXPECT_GE(pluie.tirage[c][r], 0);
      EXPECT_LT(pluie.tirage[c][r], 3);
    }
  BlitingInterfaces();
  // These points lie on both sides of the first seams and at the screen's edges, where a gap
  // between tiles would show as black.
  for (int x : {0, 319, 320, 959})
    for (int y : {0, 271, 272, 543}) EXPECT_FALSE(ecran_.isColour(x, y, 0, 0, 0)) << x << "," << y;

  Evenement_meteorologique rien(P_char("Rien/"));
  EXPECT_EQ(rien.nb_frame, 0);
  ecran_.fill(0, 0, 0);
  rien.comportement();
  EXPECT_TRUE(ecran_.isColour(480, 272, 0, 0, 0));
}

TEST_F(Hud, LevelHudOrderAndLayers) {
  ASSERT_TRUE(writePNG("HUD.png", 960, 544, 5, 5, 5));
  cellule("HUD/vie.png");
  cellule("HUD/aura.png");
  long pv = 80, pv_max = 100, aura = 40;
  Armes fusil("Fusil-test"), pistolet("Pistolet-test");
  Armes* p = &fusil;
  Armes* s = &pistolet;
  // The sources hold addresses of the local variables, so these must outlive every HUD built from
  // them. It also lets the test change a value or empty a slot later without filling the structure
  // again.
  SourcesHUD sources;
  sources.pv_restants = &pv;
  sources.pv_max = &pv_max;
  sources.aura = &aura;
  sources.arme_principale = &p;
  sources.arme_secondaire = &s;

  const long avant = Interface::derniere_interface;
  // A map time of 0 means no countdown and 13 widgets; with 90 the countdown is inserted at index
  // 1 and shifts every later widget by one.
  for (long temps : {0L, 90L}) {
    general::temps_map = temps;
    std::vector<Interface*> hud = ConstruireHUD(sources);
    ASSERT_EQ(hud.size(), temps ? 14u : 13u);
    EXPECT_EQ(Interface::derniere_interface, avant + static_cast<long>(hud.size()));
    std::vector<int> couches;
    for (Interface* w : hud) couches.push_back(w->layer);
    std::vector<int> attendu = {3, 0, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 2};
    if (temps) attendu.insert(attendu.begin() + 1, 3);
    EXPECT_EQ(couches, attendu);
    EXPECT_NE(dynamic_cast<Alerte*>(hud[0]), nullptr);
    // Where each widget sits: the frame, both weapon silhouettes, the name, both gauges, the life
    // counter, both strengths, both ammunition counters.
    struct Place {
      int x, y;
    } places[] = {{0, 0},   {6, 444},   {786, 444}, {6, 0},   {8, 27},   {90, 48},
                  {10, 64}, {215, 100}, {234, 120}, {8, 515}, {800, 515}};
    const size_t d = temps ? 1 : 0;
    for (size_t k = 0; k < sizeof places / sizeof places[0]; ++k) {
      EXPECT_EQ(hud[1 + d + k]->position.x, places[k].x) << "widget " << 1 + d + k;
      EXPECT_EQ(hud[1 + d + k]->position.y, places[k].y) << "widget " << 1 + d + k;
    }
    if (temps) {
      EXPECT_NE(dynamic_cast<Temps_Limite*>(hud[1]), nullptr);
      EXPECT_EQ(hud[1]->position.y, 40) << "the countdown";
    }
    auto* vie = dynamic_cast<Barre*>(hud[temps ? 6 : 5]);
    ASSERT_NE(vie, nullptr);
    EXPECT_EQ(vie->nb_gellule, 46);
    // 46 * 80 / 100 = 36.8, cut to 36.
    EXPECT_EQ(vie->nb_cellules(), 36);
    auto* barre_aura = dynamic_cast<Barre*>(hud[temps ? 7 : 6]);
    ASSERT_NE(barre_aura, nullptr);
    // Evaluated left to right in integers: 200 / 6 = 33, then 33 * 40 / 100 = 13.
    EXPECT_EQ(barre_aura->nb_cellules(), 200 / 6 * 40 / 100);
    BlitingInterfaces();
    DetruireHUD(hud);
    EXPECT_TRUE(hud.empty());
    // Destroying the HUD must bring the global widget count back to its starting value, or the
    // next pass would count and draw leftovers.
    EXPECT_EQ(Interface::derniere_interface, avant);
  }
  general::temps_map = 0;

  // A replay watched with its bar: the weapons and their counters stand that much higher, the
  // rest where it was; a margin out of reason is ignored.
  for (const auto& [marge, levee] : std::vector<std::pair<int, int>>{{20, 20}, {0, 0}, {-5, 0}, {400, 0}}) {
    SCOPED_TRACE(marge);
    // A margin of 20 lifts the silhouettes from 444 to 424 and the ammunition counters from 515 to
    // 495; -5 and 400 lift nothing.
    sources.marge_basse = marge;
    std::vector<Interface*> hud = ConstruireHUD(sources);
    ASSERT_EQ(hud.size(), 13u);
    EXPECT_EQ(hud[2]->position.y, 444 - levee);
    EXPECT_EQ(hud[3]->position.y, 444 - levee);
    EXPECT_EQ(hud[10]->position.y, 515 - levee);
    EXPECT_EQ(hud[11]->position.y, 515 - levee);
    EXPECT_EQ(hud[5]->position.y, 27);
    EXPECT_EQ(hud[1]->position.y, 0);
    DetruireHUD(hud);
  }
  sources.marge_basse = 0;

  // The counters' words speak the HUD's language.
  fusil.charge_actuelle = 0;
  fusil.nb_munition = 30;
  for (const auto& [langue, mot] :
       std::vector<std::pair<int, const char*>>{{0, "0  /  30   Reload"}, {1, "0  /  30   Recharger"}}) {
    sources.langue = langue;
    std::vector<Interface*> hud = ConstruireHUD(sources);
    ASSERT_EQ(hud.size(), 13u);
    // Without a countdown, index 10 is the main weapon's counter, here the rifle with an empty
    // magazine and 30 rounds left.
    auto* compteur = dynamic_cast<Afficher_munitions*>(hud[10]);
    ASSERT_NE(compteur, nullptr);
    EXPECT_TRUE(showsText(compteur->image[0], mot, general::Blanc)) << mot;
    DetruireHUD(hud);
  }
  sources.langue = 0;

  // The hero's file had no life: the HUD still builds and draws.
  pv_max = 0;
  // The slot itself still exists but holds no weapon. Nothing is asserted afterwards: building,
  // drawing and destroying only have to complete.
  p = nullptr;
  std::vector<Interface*> hud = ConstruireHUD(sources);
  BlitingInterfaces();
  DetruireHUD(hud);
}
