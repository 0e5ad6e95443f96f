// The object table and the frame pass: registration, removal, behaviour, camera, drawing.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Headers.h"
#include "Mapping.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"

using testsupport::LevelSandbox;
using testsupport::ObjetTest;

namespace {

// An owned object that reports its own deletion.
class Temoin : public ObjetTest {
 public:
  // The flag is borrowed: the destructor writes through this pointer, so the bool must outlive the
  // object. Tests read it after the pass to learn whether the table really deleted the object,
  // because the object itself can no longer be asked.
  explicit Temoin(bool* detruit) : detruit_(detruit) {}
  ~Temoin() override { *detruit_ = true; }

 private:
  bool* detruit_;
};

// Builds the object by hand; the constructor already takes a slot in the table. The picture
// matters as much as the flag, since a dead object without a picture is kept by the frame pass and
// its destructor would not run.
Temoin* temoin(LevelSandbox& niveau, bool* detruit, int x = 0, int y = 0) {
  Temoin* t = new Temoin(detruit);
  SDL_Surface* s = niveau.surface(10, 10, 0xFFFFFF);
  t->image[0] = t->image[1] = s;
  t->TramePrincipale = {0, 0, 10, 10};
  t->position = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  // Hands ownership to the table: once vivant is false, the next pass deletes the object. Objects
  // from niveau.ajouter are only told of their removal and stay alive.
  t->Tas = true;
  return t;
}

}  // namespace

// The last argument of ajouter is the layer. Registration order a, b, c, d, e carries layers 3, 3,
// 2, 9, 0, so the pass must visit e, c, a, b, d; a precedes b only because it holds the lower
// slot.
TEST(TableDesObjets, LayersFirstThenTableOrderWithinALayer) {
  LevelSandbox niveau;
  std::vector<std::string> ordre;
  ObjetTest* a = niveau.ajouter(100, 100, 50, 50, 0xFF0000, 3);
  ObjetTest* b = niveau.ajouter(120, 120, 50, 50, 0x00FF00, 3);
  ObjetTest* c = niveau.ajouter(110, 110, 50, 50, 0x0000FF, 2);
  ObjetTest* d = niveau.ajouter(0, 0, 5, 5, 0x00FFFF, 9);
  ObjetTest* e = niveau.ajouter(500, 0, 5, 5, 0xFFFF00, 0);
  a->nom = "a";
  b->nom = "b";
  c->nom = "c";
  d->nom = "d";
  e->nom = "e";
  for (ObjetTest* o : {a, b, c, d, e}) o->journal = &ordre;
  niveau.passe_seule();
  EXPECT_EQ(ordre, (std::vector<std::string>{"e", "c", "a", "b", "d"}));
  // Where all three overlap the later layer-3 object is on top; layer 2 is under both.
  EXPECT_EQ(niveau.pixel(130, 130), 0x00FF00u);
  // Inside a (100 to 149) and c (110 to 159) but short of b, which starts at 120, so layer 3 must
  // cover layer 2 here.
  EXPECT_EQ(niveau.pixel(115, 115), 0xFF0000u);
  // Below a, whose last row is 149, and left of b, so only c covers this point.
  EXPECT_EQ(niveau.pixel(112, 155), 0x0000FFu);
}

TEST(TableDesObjets, ObjectBornDuringBehaviourWaitsForTheNextPass) {
  LevelSandbox niveau;
  ObjetTest* ne = nullptr;
  ObjetTest* parent = niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  parent->action = [&](ObjetTest&) {
    // The action runs on every pass; without the guard the second pass would add another object
    // and ne would no longer point at the first.
    if (!ne) ne = niveau.ajouter(20, 20, 10, 10, 0x00FF00);
  };
  niveau.passe_seule();
  ASSERT_NE(ne, nullptr);
  // Slot 1 comes right after the parent's slot 0, so a scan that followed dernier_objet as it
  // grows would reach the newborn in this same pass. The zero counts below rule that out for both
  // behaviour and drawing.
  EXPECT_EQ(ne->element_actuel, 1u);
  EXPECT_EQ(ne->nb_comportements, 0);
  EXPECT_EQ(ne->nb_dessins, 0);
  EXPECT_EQ(niveau.pixel(25, 25), 0x7A7A7Au);  // grey: not drawn this frame
  niveau.passe_seule();
  EXPECT_EQ(ne->nb_comportements, 1);
  EXPECT_EQ(ne->nb_dessins, 1);
  EXPECT_EQ(niveau.pixel(25, 25), 0x00FF00u);
}

// Here the newborn lands in slot 1, below the shooter in slot 3. The behaviour scan has already
// gone by, but a drawing scan over the table would still meet it, so comparing slot numbers with
// the old end of the table is not enough to hold it back.
TEST(TableDesObjets, ObjectBornInAFreedSlotDuringBehaviourAlsoWaits) {
  LevelSandbox niveau;
  // Occupies slot 0, which is not reused once freed; the victim has to sit higher for its slot to
  // be taken again.
  niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  bool detruit = false;
  Temoin* victime = temoin(niveau, &detruit);  // slot 1
  niveau.ajouter(0, 0, 10, 10, 0xFF0000);      // slot 2
  ObjetTest* tireur = niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  ObjetTest* ne = nullptr;
  tireur->action = [&](ObjetTest&) {
    // Also prevents a second delete of victime on the next pass.
    if (ne) return;
    delete victime;                                 // frees slot 1 during the behaviour step
    ne = niveau.ajouter(40, 40, 10, 10, 0x00FF00);  // takes it
  };
  niveau.passe_seule();
  ASSERT_NE(ne, nullptr);
  EXPECT_TRUE(detruit);
  EXPECT_EQ(ne->element_actuel, 1u);
  EXPECT_EQ(ne->nb_comportements, 0);
  EXPECT_EQ(ne->nb_dessins, 0);
  niveau.passe_seule();
  EXPECT_EQ(ne->nb_comportements, 1);
}

// Slots 0 to 3 hold premier, mort, apres1, apres2. Removing slot 1 shifts the later objects down
// by one, keeps their order, updates each element_actuel to match, and clears the vacated slot 3.
TEST(TableDesObjets, DeadOwnedObjectIsRemovedDeletedAndTheRestReindexed) {
  LevelSandbox niveau;
  ObjetTest* premier = niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  bool detruit = false;
  Temoin* mort = temoin(niveau, &detruit);
  ObjetTest* apres1 = niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  ObjetTest* apres2 = niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  ASSERT_EQ(Mapping::dernier_objet, 4);
  mort->vivant = false;
  niveau.passe_seule();
  EXPECT_TRUE(detruit);
  EXPECT_EQ(Mapping::dernier_objet, 3);
  EXPECT_EQ(premier->element_actuel, 0u);
  EXPECT_EQ(apres1->element_actuel, 1u);
  EXPECT_EQ(apres2->element_actuel, 2u);
  EXPECT_EQ(Mapping::Objets[1], apres1);
  EXPECT_EQ(Mapping::Objets[2], apres2);
  EXPECT_EQ(Mapping::Objets[3], nullptr);
}

// Removal of an object the table does not own: it gets one nb_crever notice and loses its slot,
// but its memory stays valid, which is why o can still be read after the pass. Zero behaviours
// show that removal comes before the object could act.
TEST(TableDesObjets, DeadObjectOfItsOwnerIsToldAndLeftAlive) {
  LevelSandbox niveau;
  ObjetTest* o = niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  ObjetTest* suivant = niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  o->vivant = false;
  niveau.passe_seule();
  EXPECT_EQ(o->nb_crever, 1);
  EXPECT_FALSE(o->enregistre);
  EXPECT_EQ(o->element_actuel, Mapping::HORS_TABLE);
  EXPECT_EQ(o->nb_comportements, 0);
  EXPECT_EQ(suivant->element_actuel, 0u);
  EXPECT_EQ(Mapping::dernier_objet, 1);
}

// For these two types death alone does not lead to removal: over two passes they act twice, are
// drawn twice and receive no notice. Code that walks the table must therefore expect soldiers and
// vehicles whose vivant is false.
TEST(TableDesObjets, DeadSoldiersAndVehiclesStayActAndAreDrawn) {
  LevelSandbox niveau;
  for (short genre : {short(OBJET_SOLDAT), short(OBJET_VEHICULE)}) {
    // Empties the table between the two types; otherwise the first object, still drawn at the same
    // place, could satisfy the pixel check for the second.
    DetruireMapping();
    ObjetTest* o = niveau.ajouter(50, 50, 20, 20, 0x00FF00);
    o->type_objet = genre;
    o->vivant = false;
    niveau.passe_seule();
    niveau.passe_seule();
    EXPECT_TRUE(o->enregistre) << genre;
    EXPECT_EQ(o->nb_comportements, 2) << genre;
    EXPECT_EQ(o->nb_dessins, 2) << genre;
    EXPECT_EQ(o->nb_crever, 0) << genre;
    EXPECT_EQ(niveau.pixel(55, 55), 0x00FF00u) << genre;
  }
}

TEST(TableDesObjets, ObjectWithoutPictureIsKeptButNeitherActsNorIsDrawn) {
  LevelSandbox niveau;
  ObjetTest* sans = niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  sans->image[0] = sans->image[1] = nullptr;
  ObjetTest* mort_sans = niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  mort_sans->image[0] = mort_sans->image[1] = nullptr;
  mort_sans->vivant = false;
  niveau.passe_seule();
  EXPECT_EQ(sans->nb_comportements, 0);
  EXPECT_EQ(sans->nb_dessins, 0);
  EXPECT_TRUE(sans->enregistre);
  EXPECT_TRUE(mort_sans->enregistre);  // not removed: it has no picture
  // A new object never takes the slot of a live object without a picture.
  ObjetTest* nouveau = niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  EXPECT_EQ(nouveau->element_actuel, 2u);
  EXPECT_EQ(Mapping::Objets[0], sans);
}

// With slots 2, 4 and 0 freed, new objects take 4, then 2, then the end of the table at 6.
// Deleting leaves a placeholder and moves nothing, so indices stay stable until the next pass
// compacts the table.
TEST(TableDesObjets, OnlyExplicitlyFreedSlotsAreReusedHighestFirstNeverSlotZero) {
  LevelSandbox niveau;
  bool d[6] = {};
  Temoin* t[6];
  for (int i = 0; i < 6; ++i) t[i] = temoin(niveau, &d[i]);
  delete t[2];
  delete t[4];
  delete t[0];
  EXPECT_TRUE(Mapping::est_emplacement_libre(Mapping::Objets[2]));
  EXPECT_TRUE(Mapping::est_emplacement_libre(Mapping::Objets[0]));
  EXPECT_EQ(Mapping::dernier_objet, 6);
  // Room is the unused tail beyond the six entries plus the three holes left by the deletes.
  EXPECT_EQ(Mapping::places_libres(), Mapping::CAPACITE - 6 + 3);
  // Nothing dangling: every scan reads the inert placeholder.
  EXPECT_FALSE(Mapping::Objets[4]->vivant);
  EXPECT_EQ(Mapping::Objets[4]->image[0], nullptr);
  EXPECT_FALSE(Mapping::Objets[4]->physique);

  Mapping* a = niveau.ajouter(0, 0, 5, 5, 0);
  Mapping* b = niveau.ajouter(0, 0, 5, 5, 0);
  Mapping* c = niveau.ajouter(0, 0, 5, 5, 0);
  EXPECT_EQ(a->element_actuel, 4u);
  EXPECT_EQ(b->element_actuel, 2u);
  EXPECT_EQ(c->element_actuel, 6u);  // slot 0 is never reused
  EXPECT_EQ(Mapping::dernier_objet, 7);

  // The next pass closes the remaining gap.
  niveau.passe_seule();
  // Seven entries with one hole at slot 0 become six, and each element_actuel must again equal its
  // index.
  EXPECT_EQ(Mapping::dernier_objet, 6);
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    EXPECT_FALSE(Mapping::est_emplacement_libre(Mapping::Objets[i])) << i;
    EXPECT_EQ(Mapping::Objets[i]->element_actuel, static_cast<unsigned long>(i));
  }
  // The three survivors go while d still exists: d is declared after niveau, so it is destroyed
  // first, and their destructors write into it.
  for (int i : {1, 3, 5}) delete t[i];
}

// At capacity, construction still succeeds but registration does not: the object carries
// enregistre false and HORS_TABLE as its index. Callers must check this, and deleting such an
// object must not disturb any slot.
TEST(TableDesObjets, FullTableRefusesWithoutWritingPastIt) {
  LevelSandbox niveau;
  std::vector<Mapping*> remplissage;
  while (Mapping::dernier_objet < Mapping::CAPACITE) remplissage.push_back(new Mapping);
  EXPECT_EQ(Mapping::places_libres(), 0);
  Mapping* refuse = new Mapping;
  EXPECT_FALSE(refuse->enregistre);
  EXPECT_EQ(refuse->element_actuel, Mapping::HORS_TABLE);
  EXPECT_EQ(Mapping::dernier_objet, Mapping::CAPACITE);
  EXPECT_EQ(Mapping::Objets[Mapping::CAPACITE - 1], remplissage.back());
  delete refuse;  // its creator drops it; the table is untouched
  EXPECT_EQ(Mapping::Objets[Mapping::CAPACITE - 1], remplissage.back());
  // A refused object is never run nor drawn, even with a picture.
  ObjetTest* hors = new ObjetTest;
  hors->image[0] = hors->image[1] = niveau.surface(10, 10, 0xFF0000);
  niveau.passe_seule();
  EXPECT_EQ(hors->nb_comportements, 0);
  EXPECT_EQ(hors->nb_dessins, 0);
  delete hors;
  // Registering again keeps the one slot an object has.
  Mapping* dernier = remplissage.back();
  // A second registration on a full table must find the object already placed and neither refuse
  // it nor append it again.
  dernier->initialisation();
  EXPECT_EQ(dernier->element_actuel, static_cast<unsigned long>(Mapping::CAPACITE - 1));
  EXPECT_EQ(Mapping::dernier_objet, Mapping::CAPACITE);
  // A freed slot makes room again.
  delete remplissage[5000];
  Mapping* admis = new Mapping;
  EXPECT_TRUE(admis->enregistre);
  EXPECT_EQ(admis->element_actuel, 5000u);
  // The old pointer at this index was deleted above; replacing it makes the final loop free admis
  // once instead of freeing the dead address again.
  remplissage[5000] = admis;
  // The table must be emptied before the loop. This relies on DetruireMapping leaving these
  // objects alive, since the loop then deletes each one itself.
  DetruireMapping();
  for (Mapping* m : remplissage) delete m;
}

// general::hero is a slot number, so compaction must correct it. Two objects die below slot 3,
// giving 3 - 2 = 1. In the second half the hero sits in slot 1 and the object in slot 0 dies,
// giving 0, although general::hero held 2 beforehand.
TEST(TableDesObjets, HeroIndexFollowsTheControlledSoldierThroughCompaction) {
  LevelSandbox niveau;
  monde_crochets::soldat_controle = nullptr;  // no soldier module: general::hero is followed
  bool d1 = false, d2 = false;
  niveau.ajouter(0, 0, 10, 10, 0);
  Temoin* m1 = temoin(niveau, &d1);
  Temoin* m2 = temoin(niveau, &d2);
  ObjetTest* hero = niveau.ajouter(0, 0, 10, 10, 0);
  hero->type_objet = OBJET_SOLDAT;
  niveau.ajouter(0, 0, 10, 10, 0);
  general::hero = 3;
  m1->vivant = false;
  m2->vivant = false;
  niveau.passe_seule();
  EXPECT_EQ(general::hero, 1);
  EXPECT_EQ(Mapping::Objets[general::hero], hero);

  // With the soldier module plugged in, the controlled soldier is asked for directly.
  static Mapping* controle = nullptr;
  controle = hero;
  monde_crochets::soldat_controle = [] { return controle; };
  general::hero = 2;  // stale on purpose: designates another object
  bool d3 = false;
  Temoin* m3 = temoin(niveau, &d3);
  Mapping::Objets[0]->vivant = false;  // an object below the hero dies
  m3->vivant = false;
  niveau.passe_seule();
  EXPECT_EQ(Mapping::Objets[general::hero], hero);
  EXPECT_EQ(general::hero, 0);
}

TEST(TableDesObjets, PreDeleteObserversSeeEveryDestroyedObject) {
  LevelSandbox niveau;
  static std::vector<Mapping*> vus;
  vus.clear();
  auto observateur = [](Mapping* m) { vus.push_back(m); };
  ASSERT_TRUE(monde_crochets::ajouter_avant_destruction(observateur));
  ASSERT_TRUE(monde_crochets::ajouter_avant_destruction(observateur));  // once only
  bool d = false;
  Temoin* t = temoin(niveau, &d);
  // The base pointer is taken while the object is alive; after the pass t dangles and only the
  // address may be compared.
  Mapping* adresse = t;
  t->vivant = false;
  niveau.passe_seule();
  // The observer is registered with monde_crochets, not with this test's objects, so it is
  // withdrawn before it can record later destructions.
  monde_crochets::retirer_avant_destruction(observateur);
  EXPECT_TRUE(d);
  EXPECT_EQ(vus, std::vector<Mapping*>{adresse});
}

TEST(TableDesObjets, LevelClearEmptiesTheTable) {
  LevelSandbox niveau;
  ObjetTest* garde = niveau.ajouter(0, 0, 10, 10, 0);
  bool d = false;
  temoin(niveau, &d);
  // An owned object whose destruction leaves something behind (a grenade leaves smoke).
  static LevelSandbox* n = nullptr;
  // A static pointer, because the local struct below cannot use the function's automatic
  // variables.
  n = &niveau;
  struct Grenade : ObjetTest {
    // Registers a new object while DetruireMapping is destroying this one, so the clear has to
    // cope with a table that grows under it and still end at zero entries.
    ~Grenade() override { fumee = n->ajouter(0, 0, 5, 5, 0); }
    ObjetTest* fumee = nullptr;
  };
  Grenade* g = new Grenade;
  g->Tas = true;
  DetruireMapping();
  EXPECT_EQ(Mapping::dernier_objet, 0);
  EXPECT_TRUE(d);
  EXPECT_EQ(garde->nb_crever, 1);
  EXPECT_FALSE(garde->enregistre);
  // Samples one slot in 997, slot 0 included, rather than walking the whole table.
  for (long i = 0; i < Mapping::CAPACITE; i += 997) EXPECT_EQ(Mapping::Objets[i], nullptr);
  // A new level starts at slot 0.
  EXPECT_EQ(niveau.ajouter(0, 0, 5, 5, 0)->element_actuel, 0u);
}

struct CasCamera {
  int centre_x, centre_y;
  bool sous_marin;
  int attendu_x, attendu_y;
};

// The camera is the object's centre minus (480, 272), with y capped at 0 unless sous_marin is set.
// A centre of (480, 400) gives y = 128, brought back to 0 above water and kept at 128 under it;
// (1000, 272) gives (520, 0). Negative values have no lower limit in these cases.
TEST(Camera, CentresOnTheFollowedObjectAndNeverShowsBelowTheGroundUnlessUnderwater) {
  const CasCamera cas[] = {
      {480, 100, false, 0, -172},
      {480, 400, false, 0, 0},
      {480, 400, true, 0, 128},
      {1000, 272, false, 520, 0},
      {-5000, -3000, false, -5480, -3272},
  };
  for (const CasCamera& c : cas) {
    LevelSandbox niveau;
    general::sous_marin = c.sous_marin;
    // An odd-sized frame: halvings are integer divisions.
    ObjetTest* o = niveau.ajouter(c.centre_x - 25, c.centre_y - 15, 51, 31, 0xFFFFFF);
    niveau.suivre(o);
    niveau.passe_seule();
    EXPECT_EQ(general::Scrolling.x, c.attendu_x) << c.centre_x << "," << c.centre_y;
    EXPECT_EQ(general::Scrolling.y, c.attendu_y) << c.centre_x << "," << c.centre_y;
  }
}

TEST(Camera, NoFollowedObjectLeavesTheCameraWhereItIs) {
  LevelSandbox niveau;
  general::Scrolling = {33, -44, 0, 0};
  niveau.ajouter(0, 0, 10, 10, 0);
  niveau.passe_seule();
  EXPECT_EQ(general::Scrolling.x, 33);
  EXPECT_EQ(general::Scrolling.y, -44);
}

TEST(Camera, FollowedObjectDeletedIsForgotten) {
  LevelSandbox niveau;
  bool d = false;
  Temoin* t = temoin(niveau, &d, 2000, 0);
  niveau.suivre(t);
  t->vivant = false;
  niveau.passe_seule();
  EXPECT_TRUE(d);
  // The camera's pointer must be cleared when its object is deleted, or the second pass would
  // centre on freed memory.
  EXPECT_EQ(Mapping::centre_scrolling, nullptr);
  niveau.passe_seule();  // no crash
}

namespace {
// The scope hooks are plain functions, so their state lives at file scope. cible returns the
// address of this rectangle, which lets the pass write the limited y back into it.
SDL_Rect g_cible;
bool g_lunette = false;
bool lunette() { return g_lunette; }
SDL_Rect* cible() { return &g_cible; }
}  // namespace

TEST(Camera, MissingScopePictureCountsAsEmpty) {
  LevelSandbox niveau;
  ASSERT_LT(ReleverSlotImage("Armes/Lunette.png"), 0) << "a fresh folder starts with nothing cached";
  monde_crochets::hero_en_lunette = lunette;
  monde_crochets::cible_du_hero = cible;
  g_lunette = true;
  niveau.ajouter(0, 0, 40, 40, 0xFF0000);
  // An absent picture has height 0, so half of it is 0 and a y of 250 is pulled back to 0. The
  // later case at -90 is left alone: the limit applies to the lower side only.
  g_cible = {0, 250, 0, 0};
  niveau.passe_seule();
  EXPECT_EQ(g_cible.y, 0);
  EXPECT_EQ(general::Scrolling.y, 0);
  EXPECT_EQ(niveau.pixel(5, 5), 0xFF0000u);  // no overlay
  g_cible = {0, -90, 0, 0};
  niveau.passe_seule();
  EXPECT_EQ(g_cible.y, -90);
  // The flag outlives the test, so it is lowered for the tests that follow.
  g_lunette = false;
}

TEST(Camera, ScopeAimsTheCameraLimitedByHalfTheScopePicture) {
  LevelSandbox niveau;
  ASSERT_TRUE(testsupport::writePNG("Armes/Lunette.png", 960, 200, 0, 0, 255));
  monde_crochets::hero_en_lunette = lunette;
  monde_crochets::cible_du_hero = cible;
  g_lunette = true;
  ObjetTest* o = niveau.ajouter(0, 0, 10, 10, 0xFF0000);
  niveau.suivre(o);
  // The picture is 200 high, so y = 300 is cut to 100. The camera takes the target as it is,
  // without subtracting half a screen, and ignores the followed object near the origin.
  g_cible = {1500, 300, 0, 0};
  niveau.passe_seule();
  EXPECT_EQ(g_cible.y, 100);
  EXPECT_EQ(general::Scrolling.x, 1500);
  EXPECT_EQ(general::Scrolling.y, 100);
  EXPECT_EQ(niveau.pixel(5, 5), 0x0000FFu);    // overlay over everything
  EXPECT_EQ(niveau.pixel(5, 300), 0x7A7A7Au);  // below the overlay: grey
  g_cible = {10, 60, 0, 0};
  niveau.passe_seule();
  EXPECT_EQ(g_cible.y, 60);  // within the limit: unchanged
  g_lunette = false;
}

TEST(Dessin, CullingKeepsObjectsPartlyVisibleAtTheLeftEdge) {
  struct Cas {
    int ecran_x;
    bool dessine;
  };
  // The object is 40 wide. At -39 just its last column shows, in screen column 0; at -40 nothing
  // does. At 959 its first column fills the last screen column; at 960 it is outside.
  const Cas cas[] = {{-39, true}, {-40, false}, {959, true}, {960, false}};
  for (const Cas& c : cas) {
    LevelSandbox niveau;
    // With no followed object the pass leaves this value alone, so each case keeps a known offset.
    general::Scrolling = {1000, 0, 0, 0};
    ObjetTest* o = niveau.ajouter(1000 + c.ecran_x, 100, 40, 30, 0xFF0000);
    niveau.passe_seule();
    EXPECT_EQ(o->nb_dessins, 1);  // bliting() is called; the culling is inside it
    const int visible_x = c.ecran_x < 0 ? 0 : 959;
    EXPECT_EQ(niveau.pixel(visible_x, 110) == 0xFF0000u, c.dessine) << c.ecran_x;
  }
}

TEST(Dessin, HiddenObjectIsNotDrawn) {
  LevelSandbox niveau;
  ObjetTest* o = niveau.ajouter(10, 10, 20, 20, 0xFF0000);
  o->affichage = false;
  niveau.passe_seule();
  EXPECT_EQ(niveau.pixel(15, 15), 0x7A7A7Au);
  // affichage stops the drawing only; the object still acts.
  EXPECT_EQ(o->nb_comportements, 1);
}

TEST(Passe, WidgetsAfterTheWorldAndReinforcementsLast) {
  LevelSandbox niveau;
  // Static so that the captureless hooks below can reach the local journal through it.
  static std::vector<std::string>* ordre = nullptr;
  std::vector<std::string> journal;
  ordre = &journal;
  ObjetTest* o = niveau.ajouter(0, 0, 10, 10, 0, 9);
  o->nom = "objet";
  o->journal = &journal;
  monde_crochets::passe_interfaces = [] { ordre->push_back("widgets"); };
  monde_crochets::nettoyer_renforts = [] { ordre->push_back("renforts"); };
  niveau.passe_seule();
  EXPECT_EQ(journal, (std::vector<std::string>{"objet", "widgets", "renforts"}));
  journal.clear();
  // Called on its own, this runs the widget hook without the world or the reinforcement cleanup.
  BlitingInterfaces();
  EXPECT_EQ(journal, std::vector<std::string>{"widgets"});
}

TEST(Positions, SaturateAtTheSixteenBitLimits) {
  struct Cas {
    Sint16 depart;
    long long delta;
    Sint16 attendu;
  };
  // 32760 + 10 would be 32770 and stops at 32767. The deltas of 1LL << 40 have their low 32 bits
  // all zero, so narrowing them before the comparison would look like no movement at all.
  const Cas cas[] = {{32760, 10, 32767}, {32767, 16, 32767},    {-32760, -10, -32768},
                     {100, -50, 50},     {0, 1LL << 40, 32767}, {-1, -(1LL << 40), -32768}};
  for (const Cas& c : cas) {
    Sint16 v = c.depart;
    deplacer_sature(v, c.delta);
    EXPECT_EQ(v, c.attendu) << c.depart << " + " << c.delta;
  }
  // A lift rising 10 px a frame for ever stops at the top of the world.
  Sint16 y = 0;
  // The total of -50000 is past the limit: step 3276 reaches -32760, the next one stops at -32768,
  // and the remaining steps must hold it there instead of wrapping to positive values.
  for (int i = 0; i < 5000; ++i) deplacer_sature(y, -10);
  EXPECT_EQ(y, SHRT_MIN);
}
