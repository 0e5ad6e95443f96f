// The weapon record, the arsenal, the magazine and reload rules and the copies by kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "Armes.h"
#include "CreerPerso.h"
#include "Headers.h"
#include "ImagesPlusTard.h"
#include "Menus.h"
#include "OuvrirImage.h"
#include "platform/Clock.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"

using testsupport::LevelSandbox;

namespace {

// Counts the world objects of one class in the table.
template <class T>
int Compter() {
  int n = 0;
  for (long i = 0; i < Mapping::dernier_objet; ++i)
    if (dynamic_cast<T*>(Mapping::Objets[i]) && Mapping::Objets[i]->vivant) ++n;
  return n;
}

// Fires once at time t (driven clock) and tells whether a bullet left the muzzle.
bool TirerA(Armes& a, long t, bool illimite = false) {
  platform::useManualClock(t);
  const int avant = Compter<Tir>();
  a.Tirer(SDL_Rect{100, 100, 0, 0}, false, false, 0, false, illimite);
  return Compter<Tir>() > avant;
}

// A fresh arsenal: one built by an earlier test (or a level played there) may have had its
// holstered weapon swapped by a hero.
struct ArsenalConstruit {
  ArsenalConstruit() {
    LibererArsenal();
    InitierPersos();
  }
  ~ArsenalConstruit() { LibererArsenal(); }
};

}  // namespace

TEST(Arsenal, FirearmsFollowTheTable) {
  LevelSandbox niveau;
  ArsenalConstruit arsenal;
  struct Cas {
    const char* nom;
    short kind, type, force, frequence, recharge, reserve, temps;
    bool snipe;
    short balle;
    int wex;
    short id;
  };
  const Cas cas[12] = {{"RK-1SK", 0, 0, 50, 500, 7, 28, 600, false, 0, 5200, 11},
                       {"RK-AR", 0, 1, 15, 150, 38, 152, 500, false, 0, 0, 0},
                       {"RK-H", 0, 0, 7, 250, 10, 40, 400, false, 0, 0, 8},
                       {"RK-SG", 1, 1, 25, 333, 6, 24, 2500, false, 3, 3000, 3},
                       {"Enfield", 0, 1, 40, 120, 30, 120, 1500, true, 1, 3200, 4},
                       {"Migal-513", 0, 1, 5, 75, 20, 80, 300, false, 0, 1000, 9},
                       {"N-10", 0, 1, 20, 100, 32, 128, 800, false, 1, 500, 1},
                       {"N-897", 0, 0, 8, 70, 30, 120, 300, false, 1, 1800, 10},
                       {"N-Dead-Launcher", 2, 1, 90, 500, 20, 80, 5000, false, 0, 8900, 7},
                       {"N-Destructor", 0, 2, 18, 55, 150, 600, 4000, false, 2, 4800, 6},
                       {"O-HG", 0, 1, 22, 100, 110, 440, 3000, false, 2, 3200, 5},
                       {"O-LD", 0, 1, 20, 333, 6, 24, 2500, true, 0, 2500, 2}};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(cas[i].nom);
    Armes* a = Element::ArmesPrincipales[i];
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->get_nom(), cas[i].nom);
    EXPECT_EQ(a->get_type2(), cas[i].kind);
    EXPECT_EQ(a->get_type(), cas[i].type);
    EXPECT_EQ(a->get_force(), cas[i].force);
    EXPECT_EQ(a->get_vitesse(), 80);
    EXPECT_EQ(a->get_decalage_y(), 0);
    EXPECT_EQ(a->get_frequence(), cas[i].frequence);
    EXPECT_EQ(a->get_recharge(), cas[i].recharge);
    EXPECT_EQ(a->get_charge_actuelle(), cas[i].recharge);
    EXPECT_EQ(a->get_nb_munition(), cas[i].reserve);
    EXPECT_EQ(a->get_temps_de_recharge(), cas[i].temps);
    EXPECT_EQ(a->get_snipe(), cas[i].snipe);
    EXPECT_EQ(a->balle_en_cours, cas[i].balle);
    EXPECT_EQ(a->wex_requis, cas[i].wex);
    EXPECT_EQ(a->get_id(), cas[i].id);
    EXPECT_EQ(ArmesPrincipales[cas[i].id], a);  // the game-side list in loadout order
  }
  const int pistolets[4] = {2, 5, 7, 0}, fusils[8] = {1, 6, 11, 3, 4, 10, 9, 8};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Pistolets[i], Element::ArmesPrincipales[pistolets[i]]);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Fusils[i], Element::ArmesPrincipales[fusils[i]]);

  ASSERT_NE(Inventaire, nullptr);
  EXPECT_STREQ(Inventaire[0]->get_nom(), "RK-H");
  EXPECT_STREQ(Inventaire[1]->get_nom(), "RK-AR");
  EXPECT_NE(Inventaire[0], Element::ArmesPrincipales[2]);  // copies, not the models
}

// A new campaign (experience 0) is offered the two weapons that need nothing: RK-AR among the
// rifles and RK-H among the light weapons, first in their lists.
TEST(Arsenal, ANewCampaignIsOfferedRkArAndRkH) {
  LevelSandbox niveau;
  ArsenalConstruit arsenal;
  const long avant = general::wex_actuelle;
  general::wex_actuelle = 0;
  ASSERT_GE(zone_dispo(Fusils, 8), 1);
  EXPECT_STREQ(Fusils[0]->get_nom(), "RK-AR");
  ASSERT_GE(zone_dispo(Pistolets, 4), 1);
  EXPECT_STREQ(Pistolets[0]->get_nom(), "RK-H");
  general::wex_actuelle = avant;
}

TEST(Arsenal, BladesThrownItemsAndAuras) {
  LevelSandbox niveau;
  ArsenalConstruit arsenal;
  const struct {
    const char* nom;
    short force;
    int wex, element;
  } lames[5] = {{"Couteau/", 60, 0, 4},
                {"HG-2/", 70, 800, 2},
                {"HG/", 80, 1200, 1},
                {"Kaiygh/", 90, 6200, 3},
                {"Azura/", 200, 7300, 0}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(lames[i].nom);
    ASSERT_NE(Melee[i], nullptr);
    EXPECT_EQ(Melee[i]->get_type2(), 3);
    EXPECT_EQ(Melee[i]->get_type(), 3);
    EXPECT_STREQ(Melee[i]->get_nom(), lames[i].nom);
    EXPECT_EQ(Melee[i]->get_force(), lames[i].force);
    EXPECT_EQ(Melee[i]->wex_requis, lames[i].wex);
    EXPECT_EQ(Element::ArmesMelee[lames[i].element], Melee[i]);
  }
  const struct {
    short kind;
    const char* nom;
    int wex, element;
  } lancers[4] = {
      {4, "Grenade", 0, 1}, {5, "Fumig\xE8ne", 200, 0}, {6, "Bouclier", 500, 2}, {7, "Mine", 1000, 3}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(lancers[i].nom);
    ASSERT_NE(Projectiles[i], nullptr);
    EXPECT_EQ(Projectiles[i]->get_type2(), lancers[i].kind);
    EXPECT_EQ(Projectiles[i]->get_type(), 4);
    EXPECT_STREQ(Projectiles[i]->get_nom(), lancers[i].nom);
    EXPECT_EQ(Projectiles[i]->get_charge_actuelle(), 10);
    EXPECT_EQ(Projectiles[i]->get_recharge(), 1000);
    EXPECT_EQ(Projectiles[i]->get_nb_munition(), 0);
    EXPECT_EQ(Projectiles[i]->wex_requis, lancers[i].wex);
    EXPECT_EQ(Element::Projectile[lancers[i].element], Projectiles[i]);
    EXPECT_EQ(Projectiles[i]->Tirer(SDL_Rect{0, 0, 0, 0}), 13);
  }
  const char* auras[3] = {"Vitesse", "Force", "Regeneration"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Element::Auras[i], nullptr);
    EXPECT_STREQ(Element::Auras[i]->get_nom(), auras[i]);
    EXPECT_EQ(Element::Auras[i]->get_type(), 6 + i);
    EXPECT_EQ(Element::Auras[i]->get_type2(), 8);
    EXPECT_EQ(Element::Auras[i]->Tirer(SDL_Rect{0, 0, 0, 0}), 0);
    EXPECT_EQ(Element::Auras[i]->donnerViseur(), nullptr);
  }
  EXPECT_EQ(Melee[0]->Tirer(SDL_Rect{0, 0, 0, 0}), 3);
}

TEST(Armes, ConstructionReserveRules) {
  LevelSandbox niveau;
  Armes ar("RK-AR", 1, 15, 80, 150, 38, 5 /* ignored */, 500);
  EXPECT_EQ(ar.get_charge_actuelle(), 38);
  EXPECT_EQ(ar.get_nb_munition(), 152);
  FusilaPompe sg(const_cast<char*>("RK-SG"), 1, 25, 80, 333, 6, 24, 2500);
  EXPECT_EQ(sg.get_charge_actuelle(), 6);
  EXPECT_EQ(sg.get_nb_munition(), 24);
  EXPECT_EQ(sg.balle_en_cours, 3);
  LanceRoquette lr(const_cast<char*>("N-Dead-Launcher"), 1, 90, 80, 500, 20, 7, 5000);
  EXPECT_EQ(lr.get_nb_munition(), 7);
  EXPECT_EQ(lr.balle_en_cours, 0);
}

TEST(Armes, FirstShotIsImmediateThenCadence) {
  LevelSandbox niveau;
  platform::useManualClock(10000);
  Armes a("RK-AR", 1, 15, 80, 150, 38, 0, 500);
  EXPECT_TRUE(TirerA(a, 10000));   // the timer starts expired
  EXPECT_FALSE(TirerA(a, 10100));  // within 150 ms
  EXPECT_FALSE(TirerA(a, 10150));  // exactly 150 ms: not yet
  EXPECT_TRUE(TirerA(a, 10151));
  EXPECT_EQ(a.get_charge_actuelle(), 36);
  EXPECT_EQ(a.get_nb_munition(), 152);
}

TEST(Armes, LastRoundThenTimedReload) {
  LevelSandbox niveau;
  Armes a("X", 1, 10, 80, 100, 2, 0, 500);  // magazine 2, reserve 8
  EXPECT_TRUE(TirerA(a, 1000));
  EXPECT_TRUE(TirerA(a, 1101));  // last round
  EXPECT_EQ(a.get_charge_actuelle(), 0);
  EXPECT_TRUE(a.etat_de_recharge);
  EXPECT_FALSE(TirerA(a, 1400));  // still reloading
  EXPECT_EQ(a.get_charge_actuelle(), 0);
  EXPECT_FALSE(TirerA(a, 1602));  // 501 ms after the last shot: reloaded in this call
  EXPECT_EQ(a.get_charge_actuelle(), 2);
  EXPECT_EQ(a.get_nb_munition(), 6);
  EXPECT_FALSE(a.etat_de_recharge);
  EXPECT_TRUE(TirerA(a, 1703));
}

TEST(Armes, ReloadRequestIsInstantOnAPartlyEmptyMagazine) {
  LevelSandbox niveau;
  platform::useManualClock(0);
  Armes a("X", 1, 10, 80, 100, 10, 0, 5000);
  a.charge_actuelle = 3;
  a.nb_munition = 40;
  EXPECT_EQ(a.Tirer(SDL_Rect{0, 0, 0, 0}, true), 1);
  EXPECT_EQ(a.get_charge_actuelle(), 10);
  EXPECT_EQ(a.get_nb_munition(), 33);
  EXPECT_EQ(Compter<Tir>(), 0);         // a request fires nothing
  a.Tirer(SDL_Rect{0, 0, 0, 0}, true);  // full magazine: nothing happens
  EXPECT_EQ(a.get_charge_actuelle(), 10);
  EXPECT_EQ(a.get_nb_munition(), 33);
}

TEST(Armes, ShortAndEmptyReserve) {
  LevelSandbox niveau;
  platform::useManualClock(0);
  Armes a("X", 1, 10, 80, 100, 10, 0, 200);
  a.charge_actuelle = 1;
  a.nb_munition = 3;
  a.Tirer(SDL_Rect{0, 0, 0, 0}, true);
  EXPECT_EQ(a.get_charge_actuelle(), 4);
  EXPECT_EQ(a.get_nb_munition(), 0);
  for (long t = 1000; t < 1500; t += 101) TirerA(a, t);
  EXPECT_EQ(a.get_charge_actuelle(), 0);
  // Nothing left: it keeps trying to reload and never fires again.
  for (long t = 2000; t < 5000; t += 250) EXPECT_FALSE(TirerA(a, t));
  EXPECT_EQ(a.get_charge_actuelle(), 0);
  EXPECT_EQ(a.get_nb_munition(), 0);
}

TEST(Armes, UnlimitedAmmunitionKeepsTheTotal) {
  LevelSandbox niveau;
  Armes a("X", 1, 10, 80, 50, 5, 0, 100);
  const int total = a.get_charge_actuelle() + a.get_nb_munition();
  int tirs = 0;
  for (long t = 0; t < 3000; t += 51) {
    tirs += TirerA(a, t, true) ? 1 : 0;
    EXPECT_EQ(a.get_charge_actuelle() + a.get_nb_munition(), total);
  }
  EXPECT_GT(tirs, 10);
}

TEST(Armes, WeaponFilesAndFallbacks) {
  LevelSandbox niveau;
  FSOUND_SAMPLE* const tirer = general::tirer;
  FSOUND_SAMPLE* const recharger = general::Recharger;
  int a_, b_;
  general::tirer = reinterpret_cast<FSOUND_SAMPLE*>(&a_);
  general::Recharger = reinterpret_cast<FSOUND_SAMPLE*>(&b_);
  // Left half red, right half blue, so that the mirror can be told apart.
  std::vector<Uint32> px(4 * 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) px[y * 4 + x] = x < 2 ? 0xFF0000FF : 0x0000FFFF;  // 0xRRGGBBAA
  ASSERT_TRUE(testsupport::writePNGFromRGBA("Armes/Zed/Zed.png", 4, 2, px));
  ASSERT_TRUE(testsupport::writePNG("Armes/Zed/viseur.png", 3, 3, 0, 255, 0));
  ASSERT_TRUE(testsupport::writePNG("viseur.png", 5, 5, 0, 0, 255));
  ASSERT_TRUE(testsupport::writeWAV("Armes/Zed/Zed.wav"));

  Armes avec("Zed");
  ASSERT_NE(avec.donnerImage(0, 0), nullptr);
  ASSERT_NE(avec.donnerImage(0, 1), nullptr);
  ASSERT_NE(avec.donnerImage(1, 0), nullptr);
  EXPECT_EQ(avec.donnerImage(1, 0)->w, 4);
  SDL_Surface* m = avec.donnerImage(1, 0);
  plus_tard::preparer(m);  // as drawing it first does
  SDL_LockSurface(m);
  Uint8 r, g, b, al;
  SDL_GetRGBA(*reinterpret_cast<Uint32*>(m->pixels), m->format, &r, &g, &b, &al);
  SDL_UnlockSurface(m);
  EXPECT_LT(r, 50);  // the mirror starts with the blue half
  EXPECT_GT(b, 200);
  ASSERT_NE(avec.donnerViseur(), nullptr);
  EXPECT_EQ(avec.donnerViseur()->w, 3);
  EXPECT_EQ(avec.donnerOmbre(), nullptr);
  if (avec.tir) {
    EXPECT_NE(avec.tir, general::tirer);  // its own sound when audio can load it
  }
  EXPECT_EQ(avec.recharger, general::Recharger);
  Armes autre("Zed");  // the mirror is made once and shared
  EXPECT_EQ(autre.donnerImage(1, 0), avec.donnerImage(1, 0));

  Armes sans("Absente");
  for (int d = 0; d < 2; ++d)
    for (int z = 0; z < 2; ++z) EXPECT_EQ(sans.donnerImage(d, z), nullptr);
  ASSERT_NE(sans.donnerViseur(), nullptr);
  EXPECT_EQ(sans.donnerViseur()->w, 5);
  EXPECT_EQ(sans.tir, general::tirer);
  EXPECT_EQ(sans.recharger, general::Recharger);
  general::tirer = tirer;
  general::Recharger = recharger;
}

TEST(Armes, CopiesByKind) {
  LevelSandbox niveau;
  ASSERT_TRUE(testsupport::writePNG("Armes/RK-SG/RK-SG.png", 6, 2, 255, 0, 0));
  ASSERT_TRUE(testsupport::writePNG("Armes/Auras/Force/ombre.png", 4, 4, 1, 2, 3));
  ArsenalConstruit arsenal;

  // Kind 0: a member copy that keeps id, and an independent one.
  Armes* modele = Element::ArmesPrincipales[4];  // Enfield, id 4
  modele->charge_actuelle = 17;
  std::unique_ptr<Armes> c0(Reproduire_Arme(modele));
  ASSERT_NE(c0, nullptr);
  EXPECT_EQ(c0->get_type2(), 0);
  EXPECT_EQ(c0->get_id(), 4);
  EXPECT_EQ(c0->wex_requis, 3200);
  EXPECT_EQ(c0->get_charge_actuelle(), 17);
  EXPECT_TRUE(c0->get_snipe());
  c0->set_nom("Autre");
  c0->charge_actuelle = 1;
  EXPECT_STREQ(modele->get_nom(), "Enfield");
  EXPECT_EQ(modele->get_charge_actuelle(), 17);

  // Kind 1: the shotgun copy.
  Armes* sg = Element::ArmesPrincipales[3];
  sg->charge_actuelle = 4;
  sg->nb_munition = 11;
  std::unique_ptr<Armes> c1(Reproduire_Arme(sg));
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->get_type2(), 1);
  EXPECT_STREQ(c1->get_nom(), "RK-SG");
  EXPECT_EQ(c1->get_recharge(), 6);
  EXPECT_EQ(c1->get_charge_actuelle(), 4);
  EXPECT_EQ(c1->get_nb_munition(), 11);
  EXPECT_EQ(c1->get_force(), 25);
  EXPECT_EQ(c1->get_frequence(), 333);
  EXPECT_EQ(c1->get_temps_de_recharge(), 2500);
  EXPECT_EQ(c1->get_id(), 0);
  EXPECT_EQ(c1->balle_en_cours, 0);
  EXPECT_EQ(c1->wex_requis, 0);
  ASSERT_NE(sg->donnerImage(0, 0), nullptr);
  EXPECT_EQ(c1->donnerImage(0, 0), sg->donnerImage(1, 0));  // facings exchanged
  EXPECT_EQ(c1->donnerImage(1, 1), sg->donnerImage(0, 1));

  // Kind 2: the launcher copy takes the magazine size and the sniper flag.
  Armes* lr = Element::ArmesPrincipales[8];
  lr->snipe = true;
  std::unique_ptr<Armes> c2(Reproduire_Arme(lr));
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c2->get_type2(), 2);
  EXPECT_EQ(c2->get_recharge(), 20);
  EXPECT_TRUE(c2->get_snipe());
  EXPECT_EQ(c2->get_id(), 0);
  EXPECT_EQ(c2->wex_requis, 0);

  // Kind 3 and the thrown items: fresh ones.
  std::unique_ptr<Armes> c3(Reproduire_Arme(Melee[1]));
  ASSERT_NE(c3, nullptr);
  EXPECT_EQ(c3->get_type2(), 3);
  EXPECT_STREQ(c3->get_nom(), "HG-2/");
  EXPECT_EQ(c3->get_force(), 70);
  EXPECT_EQ(static_cast<Katana*>(c3.get())->x1, 78);
  EXPECT_EQ(static_cast<Katana*>(c3.get())->y1, -24);
  Projectiles[0]->charge_actuelle = 2;
  for (int i = 0; i < 4; ++i) {
    std::unique_ptr<Armes> c(Reproduire_Arme(Projectiles[i]));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->get_type2(), 4 + i);
    EXPECT_EQ(c->get_charge_actuelle(), 10);
  }

  // Kind 8: the aura keeps its type; its silhouette comes from its own folder (none here).
  ASSERT_NE(Element::Auras[1]->donnerOmbre(), nullptr);
  std::unique_ptr<Armes> c8(Reproduire_Arme(Element::Auras[1]));
  ASSERT_NE(c8, nullptr);
  EXPECT_EQ(c8->get_type2(), 8);
  EXPECT_EQ(c8->get_type(), 7);
  EXPECT_EQ(c8->donnerOmbre(), nullptr);
}

// A soldier's weapon is a copy of a model built at start-up. How long ago that was (the menus, the
// levels played before, a loaded machine) must not change the copy: a model's run-out timer
// gives a copy that is exactly as ready as a weapon just built, while a copy of a weapon that has
// just fired keeps waiting out its interval.
TEST(Armes, CopyTimersDoNotDependOnWhenTheModelWasBuilt) {
  LevelSandbox niveau;
  struct Cas {
    long construit, copie;
  } cas[] = {{0, 500}, {0, 60000}, {1000, 900000}, {40000, 40001}, {90000, 0}, {90000, 89000}};
  for (const Cas& c : cas) {
    platform::useManualClock(c.construit);
    Armes modele("RK-AR", 1, 15, 80, 150, 38, 0, 500);
    platform::useManualClock(c.copie);
    std::unique_ptr<Armes> copie(Reproduire_Arme(&modele));
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(c.copie - copie->cycle.duree_de_depart, 300) << "model built at " << c.construit;
    EXPECT_TRUE(copie->cycle.en_cours);
    EXPECT_TRUE(TirerA(*copie, c.copie));
  }
  // Fired 100 ms ago: the copy still has 50 ms to wait.
  platform::useManualClock(5000);
  Armes tireur("RK-AR", 1, 15, 80, 150, 38, 0, 500);
  ASSERT_TRUE(TirerA(tireur, 5000));
  platform::useManualClock(5100);
  std::unique_ptr<Armes> copie(Reproduire_Arme(&tireur));
  EXPECT_FALSE(TirerA(*copie, 5100));
  EXPECT_FALSE(TirerA(*copie, 5150));
  EXPECT_TRUE(TirerA(*copie, 5151));
}

// The same for the arsenal's own models, built when the program starts: a replay watched right
// after start-up sets the clock to the recorded times, which may lie just before or after the
// moment the models were built. Whatever that moment, a soldier's copy fires on the same passes.
TEST(Armes, ArsenalCopiesFireTheSameWhateverTheStartUpTime) {
  LevelSandbox niveau;
  constexpr long COPIE = 50000;
  auto tirs = [](long construit) {
    platform::useManualClock(construit);
    LibererArsenal();
    InitierPersos();
    std::string passes;
    for (int i : {0, 1, 5, 9}) {  // the firearms copied whole, from 500 down to 55 ms a shot
      platform::useManualClock(COPIE);
      std::unique_ptr<Armes> copie(Reproduire_Arme(Element::ArmesPrincipales[i]));
      if (!copie) return std::string("no copy");
      for (long t = COPIE; t <= COPIE + 2000; t += 40) passes += TirerA(*copie, t, true) ? '1' : '0';
      passes += '|';
    }
    return passes;
  };
  const std::string attendu = tirs(COPIE - 1000000);
  EXPECT_NE(attendu.find('1'), std::string::npos);
  for (long ecart :
       {-1000L, -746L, -380L, -300L, -200L, -160L, -150L, -120L, -40L, -1L, 0L, 1L, 40L, 150L, 300L, 1000L})
    EXPECT_EQ(tirs(COPIE + ecart), attendu) << "models built " << ecart << " ms from the copy";
  LibererArsenal();
}

TEST(Armes, UnknownKindCopiesToNull) {
  LevelSandbox niveau;
  struct Inconnue : Armes {
    short get_type2() override { return 42; }
  } inconnue;
  EXPECT_EQ(Reproduire_Arme(&inconnue), nullptr);
  EXPECT_EQ(Reproduire_Arme(nullptr), nullptr);
}

TEST(Armes, IndicesFromFilesAreBroughtIntoRange) {
  const struct {
    long index;
    int n, attendu;
  } cas[] = {{0, 12, 0}, {11, 12, 11}, {12, 12, 11}, {255, 5, 4}, {-1, 4, 0}, {2, 3, 2}};
  for (const auto& c : cas) EXPECT_EQ(IndexArme(c.index, c.n), c.attendu) << c.index;
}

// Each weapon of the arsenal, its trigger held at 25 passes a second, fires at its own cadence and
// reloads in its own time on average, not at the next whole pass after them.
TEST(Armes, EveryWeaponKeepsItsCadenceAndReloadTimeAt25PassesASecond) {
  LevelSandbox niveau;
  ArsenalConstruit arsenal;
  for (int i = 0; i < 12; ++i) {
    Armes* modele = Element::ArmesPrincipales[i];
    ASSERT_NE(modele, nullptr);
    SCOPED_TRACE(modele->get_nom());
    Armes a(*modele);
    // Cadence: the magazine kept full, 20 s of held trigger.
    platform::useManualClock(100000);
    a.TimerExpire();
    long premier = -1, dernier = -1, n = 0;
    for (long t = 0; t < 20000; t += 40) {
      platform::advanceClock(40);
      a.charge_actuelle = a.recharge;
      if (a.TestTir(false)) {
        a.ConsommerBalle(true);
        if (premier < 0) premier = platform::ticks();
        dernier = platform::ticks();
        ++n;
      }
    }
    ASSERT_GT(n, 1);
    const double cadence = static_cast<double>(dernier - premier) / static_cast<double>(n - 1);
    EXPECT_NEAR(cadence, a.get_frequence(), 0.02 * a.get_frequence()) << "cadence";
    // Reload: an emptied magazine, refilled over and over for 20 s (or ten reloads).
    a.charge_actuelle = 0;
    a.nb_munition = 30000;
    a.etat_de_recharge = true;
    a.cycle.remise_a_zero();
    premier = dernier = -1;
    n = 0;
    const long fenetre = std::max(20000L, 10L * a.get_temps_de_recharge() + 40);
    for (long t = 0; t < fenetre; t += 40) {
      platform::advanceClock(40);
      a.GererRecharge(false);
      if (a.charge_actuelle > 0) {
        if (premier < 0) premier = platform::ticks();
        dernier = platform::ticks();
        ++n;
        a.charge_actuelle = 0;
        a.nb_munition = 30000;
      }
    }
    ASSERT_GT(n, 1);
    const double recharge = static_cast<double>(dernier - premier) / static_cast<double>(n - 1);
    EXPECT_NEAR(recharge, a.get_temps_de_recharge(), 0.02 * a.get_temps_de_recharge()) << "reload";
  }
  platform::useRealClock();
}
