// Content catalogs: the line rules of the short and long lists, the entries each reader makes,
// the numbering that map files rely on, and the limits that keep the palette inside its tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes.h"
#include "CodesJeu.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Mappeur.h"
#include "support/PaletteSandbox.h"
#include "support/Sandbox.h"

using namespace testsupport;

namespace {
// Walks the shared palette table from index 0 up to its current count, so the result keeps the
// order of registration; the tests depend on that when they read v[0] or v[1]. The vector is a
// snapshot of borrowed pointers: call this again after another reader has run, and do not delete
// what it returns.
std::vector<Objet_de_Reference*> entrees(int categorie) {
  std::vector<Objet_de_Reference*> v;
  for (int i = 0; i < Objet_de_Reference::nb_Objet_de_reference; ++i)
    if (Objet_de_Reference::Objets_de_Reference[i]->type == categorie)
      v.push_back(Objet_de_Reference::Objets_de_Reference[i]);
  return v;
}
// Each line, the last included, ends with a line feed: n = 2 and base "o" give "o0\no1\n". A
// reader that keeps the text after the final line feed therefore sees n + 1 lines, the last one
// empty, unless the caller appends something.
std::string suite_de_lignes(int n, const std::string& base) {
  std::string s;
  for (int i = 0; i < n; ++i) s += base + std::to_string(i) + "\n";
  return s;
}
// A 23-byte character file of that side (byte 22) and main weapon (byte 2).
void ecrire_perso(const std::string& nom, int camp, int arme = 0) {
  // The count constructor is needed because the zero bytes are content. Bytes that are not set
  // below stay at zero.
  std::string b(23, '\0');
  b[2] = static_cast<char>(arme);
  b[22] = static_cast<char>(camp);
  // On a failed write ASSERT_TRUE leaves only this helper; the calling test records the failure
  // and carries on.
  ASSERT_TRUE(writeBytes(nom, b));
}
}  // namespace

// The same bytes go through the three readings. The short list drops a carriage return only where
// a line feed follows it, so "b\r" at the end of the file keeps its own; the long list drops them
// wherever they stand. The shadow reading also removes capital N and R but not the small letters:
// "NoRth" becomes "oth" and "narN" becomes "nar". Text ending in a line feed yields one more,
// empty, line.
TEST(CatalogLines, ShortAndLongListRules) {
  Sandbox box;
  struct Cas {
    const char* contenu;
    std::vector<std::string> courte;
    std::vector<std::string> longue;
    std::vector<std::string> ombres;
  } cas[] = {
      {"a\nb\n", {"a", "b", ""}, {"a", "b", ""}, {"a", "b", ""}},
      {"a\nb", {"a", "b"}, {"a", "b"}, {"a", "b"}},
      {"a\r\nb\r", {"a", "b\r"}, {"a", "b"}, {"a", "b"}},
      {"x\ry\r\n", {"x\ry", ""}, {"xy", ""}, {"xy", ""}},
      {"", {""}, {""}, {""}},
      {"NoRth\nnarN\n", {"NoRth", "narN", ""}, {"NoRth", "narN", ""}, {"oth", "nar", ""}},
  };
  for (const Cas& c : cas) {
    ASSERT_TRUE(writeBytes("liste.txt", c.contenu));
    EXPECT_EQ(catalogues::LignesListeCourte("liste.txt"), c.courte) << c.contenu;
    // The vector is not emptied between the two long readings, so the second comparison also
    // proves that the reader replaces the contents instead of adding to them.
    std::vector<std::string> l;
    EXPECT_TRUE(catalogues::LignesListeLongue("liste.txt", false, l));
    EXPECT_EQ(l, c.longue) << c.contenu;
    EXPECT_TRUE(catalogues::LignesListeLongue("liste.txt", true, l));
    EXPECT_EQ(l, c.ombres) << c.contenu;
  }
  // Missing: a short list reads as one empty line, a long list as nothing.
  EXPECT_EQ(catalogues::LignesListeCourte("absent.txt"), std::vector<std::string>{""});
  // Starting with a leftover element is what gives the last check its value: a failed reading must
  // clear the output as well as return false.
  std::vector<std::string> l{"reste"};
  EXPECT_FALSE(catalogues::LignesListeLongue("absent.txt", false, l));
  EXPECT_TRUE(l.empty());
}

TEST(CatalogLines, LongLinesAndManyLinesAreReadWhole) {
  // Beyond the 128 lines of 127 characters of the old fixed table.
  Sandbox box;
  const std::string longue(300, 'z');
  // The 200 generated lines take indices 0 to 199, and the long text, which has no line feed after
  // it, becomes index 200. That makes 201 lines with no empty one at the end.
  ASSERT_TRUE(writeBytes("liste.txt", suite_de_lignes(200, "l") + longue));
  std::vector<std::string> v = catalogues::LignesListeCourte("liste.txt");
  ASSERT_EQ(v.size(), 201u);
  EXPECT_EQ(v[150], "l150");
  EXPECT_EQ(v[200], longue);
}

TEST(Catalogs, ObjectsNumberedInLineOrderWithTheFinalLineFeedEntry) {
  for (bool lf_final : {true, false}) {
    // A new sandbox for each pass: entries kept from the first pass would raise the count and
    // shift the numbers expected in the second.
    PaletteSandbox p;
    ASSERT_TRUE(writeBytes("Objets.txt", lf_final ? "caisse.png\nbaril.png\n" : "caisse.png\nbaril.png"));
    LectureObjets();
    std::vector<Objet_de_Reference*> v = entrees(CATEGORIE_OBJETS);
    ASSERT_EQ(v.size(), lf_final ? 3u : 2u);
    // An entry's number is its rank within its category, so inserting or moving a line in the list
    // renumbers the ones after it.
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i]->element_actuel, static_cast<int>(i));
    EXPECT_STREQ(v[0]->Nom.c_str(), "caisse.png");
    EXPECT_STREQ(v[1]->Nom.c_str(), "baril.png");
    if (lf_final) {
      // The empty entry has no picture: a 0 x 0 frame.
      EXPECT_STREQ(v[2]->Nom.c_str(), "");
      EXPECT_EQ(v[2]->TramePrincipale.w, 0);
      EXPECT_EQ(v[2]->image[1], nullptr);
    }
  }
}

// Objects, destructibles, animated objects and shadows still receive one entry, numbered 0, when
// their list is absent, whereas obstacles and vehicles receive none. Code that takes the first
// entry of a category must allow for both results.
TEST(Catalogs, MissingListsGiveOneEmptyEntryOrNone) {
  PaletteSandbox p;
  LectureObjets();
  LectureObjets_Destructibles();
  LectureObjetsAnimes();
  LectureOmbres();
  LectureObstacles();
  LectureVehiculesTerrestres();
  LectureVehiculesAeriens();
  LectureVehiculesPolyvalents();
  for (int c : {CATEGORIE_OBJETS, CATEGORIE_DESTRUCTIBLES, CATEGORIE_OBJETS_ANIMES, CATEGORIE_OMBRES}) {
    ASSERT_EQ(entrees(c).size(), 1u) << c;
    EXPECT_EQ(entrees(c)[0]->element_actuel, 0);
  }
  // The folder prefix is put in front of the empty line too, so the name is the bare folder and
  // not an empty string.
  EXPECT_STREQ(entrees(CATEGORIE_OBJETS_ANIMES)[0]->Nom.c_str(), "Objets_Animes/");
  for (int c : {CATEGORIE_OBSTACLES, CATEGORIE_VEHICULES_TERRESTRES, CATEGORIE_VEHICULES_AERIENS,
                CATEGORIE_VEHICULES_POLYVALENTS})
    EXPECT_TRUE(entrees(c).empty()) << c;
}

TEST(Catalogs, ObstaclesAndVehiclesGetTheirFolderPrefixAndLoseCarriageReturns) {
  PaletteSandbox p;
  // The lone carriage return at the very end must go as well, otherwise the second name would not
  // match its picture file. Without a final line feed there are two entries; the aerial list below
  // ends with one and so gains a second entry holding only the prefix.
  ASSERT_TRUE(writeBytes("Obstacles.txt", "A.png\r\nB.png\r"));
  ASSERT_TRUE(writeBytes("Vehicules/Aeriens.txt", "heli/\n"));
  LectureObstacles();
  LectureVehiculesAeriens();
  std::vector<Objet_de_Reference*> o = entrees(CATEGORIE_OBSTACLES);
  ASSERT_EQ(o.size(), 2u);
  EXPECT_STREQ(o[0]->Nom.c_str(), "Obstacles/A.png");
  EXPECT_STREQ(o[1]->Nom.c_str(), "Obstacles/B.png");
  EXPECT_EQ(o[1]->element_actuel, 1);
  std::vector<Objet_de_Reference*> a = entrees(CATEGORIE_VEHICULES_AERIENS);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_STREQ(a[0]->Nom.c_str(), "Vehicules/Aeriens/heli/");
  EXPECT_STREQ(a[1]->Nom.c_str(), "Vehicules/Aeriens/");
}

TEST(Catalogs, ShadowsDropCapitalNAndRAndLeaveTheObjectTableAsItWas) {
  PaletteSandbox p;
  ASSERT_TRUE(writePNG("Ombres/ombre.png", 40, 20, 0, 0, 0));
  ASSERT_TRUE(writeBytes("Ombres.txt", "oNmbrRe.png\nnoir.png"));
  // Both counters are taken before the reading because whatever the reader builds on the way must
  // give its places back: a palette shadow may not use up room meant for the objects of a level.
  const long avant = Mapping::dernier_objet;
  const long libres = Mapping::places_libres();
  LectureOmbres();
  EXPECT_EQ(Mapping::dernier_objet, avant);
  EXPECT_EQ(Mapping::places_libres(), libres);
  std::vector<Objet_de_Reference*> v = entrees(CATEGORIE_OMBRES);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_STREQ(v[0]->Nom.c_str(), "ombre.png");
  EXPECT_STREQ(v[1]->Nom.c_str(), "noir.png");
  // The entry keeps the shadow's cached pictures; its frame is the half-size picture.
  EXPECT_NE(v[0]->image[1], nullptr);
  // The picture written above is 40 x 20, so half of it is 20 x 10.
  EXPECT_EQ(v[0]->TramePrincipale.w, 20);
  EXPECT_EQ(v[0]->TramePrincipale.h, 10);
  EXPECT_EQ(v[1]->TramePrincipale.w, 0);  // no picture: 0 x 0, not drawn
}

TEST(Catalogs, SoldiersAreNumberedPerCamp) {
  PaletteSandbox p;
  ecrire_perso("allie1", 0);
  ecrire_perso("ennemi1", 1);
  ecrire_perso("allie2", 0);
  ecrire_perso("ennemi_bizarre", 7);  // any non-zero side byte is the enemy
  ASSERT_TRUE(writeBytes("Persos.txt", "allie1\nennemi1\nallie2\nennemi_bizarre\ninconnu"));
  // Each side has its own counter, so the five lines become ally 0, enemy 0, ally 1, enemy 1 and
  // enemy 2. The same holds for the slots: the enemy line between the two allies leaves no hole in
  // the allied column, whose step is 65 and not 130.
  LecturePersos();
  std::vector<Objet_de_Reference*> allies = entrees(CATEGORIE_ALLIES), ennemis = entrees(CATEGORIE_ENNEMIS);
  ASSERT_EQ(allies.size(), 2u);
  ASSERT_EQ(ennemis.size(), 3u);  // a missing character file reads as an enemy
  EXPECT_STREQ(allies[0]->Nom.c_str(), "allie1");
  EXPECT_EQ(allies[0]->element_actuel, 0);
  EXPECT_STREQ(allies[1]->Nom.c_str(), "allie2");
  EXPECT_EQ(allies[1]->element_actuel, 1);
  EXPECT_STREQ(ennemis[0]->Nom.c_str(), "ennemi1");
  EXPECT_EQ(ennemis[0]->element_actuel, 0);
  EXPECT_EQ(ennemis[1]->element_actuel, 1);
  EXPECT_STREQ(ennemis[2]->Nom.c_str(), "inconnu");
  EXPECT_EQ(ennemis[2]->element_actuel, 2);
  // Soldier slots are 65 x 65, one under the other.
  EXPECT_EQ(allies[1]->position.y - allies[0]->position.y, 65);
  EXPECT_EQ(allies[0]->TramePrincipale.w, 65);
}

TEST(Catalogs, CategoryAndPaletteCapacitiesKeepNumbersUnique) {
  {
    PaletteSandbox p;
    ASSERT_TRUE(writeBytes("Obstacles.txt", suite_de_lignes(200, "o")));
    LectureObstacles();
    std::vector<Objet_de_Reference*> v = entrees(CATEGORIE_OBSTACLES);
    // The list is cut at 127 entries, numbered 0 to 126; the remaining lines are dropped rather
    // than given a number already in use.
    ASSERT_EQ(v.size(), 127u);
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i]->element_actuel, static_cast<int>(i));
    EXPECT_STREQ(v[126]->Nom.c_str(), "Obstacles/o126");
  }
  {
    PaletteSandbox p;
    // The constructor registers each entry by itself, so these fill 990 of the 1000 places and
    // only the first 10 lines of the list below still fit.
    for (int i = 0; i < 990; ++i) new Objet_de_Reference();
    ASSERT_TRUE(writeBytes("Objets.txt", suite_de_lignes(30, "x")));
    LectureObjets();
    EXPECT_EQ(Objet_de_Reference::nb_Objet_de_reference, 1000);
    EXPECT_EQ(entrees(CATEGORIE_OBJETS).size(), 10u);
    // A palette that is full lists nothing more, even when built by hand.
    Objet_de_Reference* e = new Reference_Obstacle("Obstacles/trop.png");
    EXPECT_FALSE(e->enregistre);
    EXPECT_EQ(Objet_de_Reference::nb_Objet_de_reference, 1000);
    // An entry that was refused is not in the table, so the test holds the only pointer to it and
    // must delete it.
    delete e;
  }
}

TEST(Catalogs, LookItemCatalogsStopAt256ElementsPerSex) {
  Sandbox box;
  // The look item tables are static and outlive this test, so the count is saved to tell earlier
  // items from those added here.
  const int avant = Element::dernier_element[0];
  ASSERT_TRUE(writeBytes("Hommes/Hommes.txt", suite_de_lignes(300, "h")));
  LectureHommes();
  EXPECT_EQ(Element::dernier_element[0], Element::CAPACITE);
  for (int i = 0; i < Element::CAPACITE; ++i) EXPECT_NE(Element::Elements[0][i], nullptr);
  // Give the look items of the other tests their room back.
  for (int i = avant; i < Element::CAPACITE; ++i) {
    // Only the slots from the saved count upward are freed. Clearing the pointer and restoring the
    // count go together: one without the other would leave a dangling entry or a count that covers
    // empty slots.
    delete Element::Elements[0][i];
    Element::Elements[0][i] = nullptr;
  }
  Element::dernier_element[0] = avant;
}

TEST(Catalogs, StartUpStepsArePluggedIn) {
  // The hooks are compared as function addresses and not called, so no sandbox is needed. A step
  // that was never assigned would compare unequal.
  EXPECT_EQ(demarrage::LectureObjets, &LectureObjets);
  EXPECT_EQ(demarrage::LectureOmbres, &LectureOmbres);
  EXPECT_EQ(demarrage::LectureObjetsAnimes, &LectureObjetsAnimes);
  EXPECT_EQ(demarrage::InitialiserMappeur, &InitialiserMappeur);
  EXPECT_NE(demarrage::Reference_Objet_cle, nullptr);
  EXPECT_EQ(ElementsCrochets::LectureHommes, &LectureHommes);
}

TEST(EditorSentinels, InitialiserMappeurMakesTheEmptyEntryAndItemAndReleaseKeepsThem) {
  PaletteSandbox p;
  InitialiserMappeur();
  ASSERT_NE(Objet_de_Reference::Vide, nullptr);
  EXPECT_EQ(Objet_de_Reference::Objets_de_Reference[0], Objet_de_Reference::Vide);
  EXPECT_EQ(Objet_de_Reference::Vide->type, CATEGORIE_SENTINELLE);
  ASSERT_NE(Reference::Vide, nullptr);
  EXPECT_EQ(Reference::References[0], Reference::Vide);
  EXPECT_EQ(Reference::Vide->type, CATEGORIE_SENTINELLE);
  ASSERT_NE(Interface::Curseur, nullptr);
  ASSERT_GE(Interface::derniere_interface, 2);
  // The frame and the cursor are the last two interfaces registered, in that order. Their pointers
  // are kept now because the release below sets the count to 0 without destroying them.
  Interface* cadre = Interface::Interfaces[Interface::derniere_interface - 2];
  Interface* curseur = Interface::Interfaces[Interface::derniere_interface - 1];
  EXPECT_EQ(curseur, Interface::Curseur);
  EXPECT_EQ(cadre->layer, 2);
  new Reference_Obstacle("Obstacles/a.png");
  // Index 1 is the obstacle just created, since the sentinel holds index 0.
  new Reference(Objet_de_Reference::Objets_de_Reference[1], Rect(1, 2, 0, 0));
  DesallouerMappeur();
  EXPECT_EQ(Reference::derniere_Reference, 0);
  EXPECT_EQ(Interface::derniere_interface, 0);
  EXPECT_FALSE(Interface::Curseur->est_enregistre());
  EXPECT_EQ(Reference::Vide->type, CATEGORIE_SENTINELLE);  // the sentinel survives the release
  // The global pointer is cleared before the cursor is deleted, so that it does not go on pointing
  // to freed memory in later tests.
  Interface::Curseur = nullptr;
  delete curseur;
  delete cadre;
}
