// The look items: element construction, numbering per sex, the "none" elements and the catalogs.
#include <gtest/gtest.h>

#include <string>

#include "Armes.h"
#include "CreerPerso.h"
#include "support/Sandbox.h"

namespace {
// Puts the element tables back as they were (elements made by a test are deleted).
struct TablesElements {
  // Taken when the guard is declared, so elements that earlier tests left below these counts stay
  // untouched. In the tests it is declared after the sandbox and is therefore destroyed before it.
  int avant[2] = {Element::dernier_element[0], Element::dernier_element[1]};
  ~TablesElements() {
    // Only the test's own elements go, from the top down: with 4 before and 6 now, numbers 5 and 4
    // are deleted.
    for (int s = 0; s < 2; ++s)
      for (int i = Element::dernier_element[s] - 1; i >= avant[s]; --i) delete Element::Elements[s][i];
    // The counts go back only after the loop, whose starting index is read from them.
    Element::dernier_element[0] = avant[0];
    Element::dernier_element[1] = avant[1];
  }
};
}  // namespace

TEST(Elements, LayersFoundAreFlaggedAndTheGlassesLayerIsNeverLoaded) {
  testsupport::Sandbox dossier;
  testsupport::headlessScreen();
  TablesElements tables;
  testsupport::writePNG("Hommes/Treillis/bas-1/run1.png", 4, 4, 10, 20, 30);
  testsupport::writePNG("Hommes/Treillis/visage/run1.png", 4, 4, 10, 20, 30);
  testsupport::writePNG("Hommes/Treillis/lunettes/run1.png", 4, 4, 10, 20, 30);
  testsupport::writePNG("Hommes/Treillis/Bras/rifle1.png", 4, 4, 10, 20, 30);
  // The count before construction is the number the next element gets; it need not be 0, since
  // earlier tests may have left elements.
  const int n = Element::dernier_element[0];
  Element* e = new Element("Treillis", 0);
  EXPECT_EQ(e->element_actuel, n);
  EXPECT_EQ(Element::dernier_element[0], n + 1);
  EXPECT_EQ(Element::Elements[0][n], e);
  EXPECT_STREQ(e->nom.c_str(), "Hommes/Treillis");
  EXPECT_FALSE(e->sexe2);
  for (int c = 0; c < Element::NB_COUCHES; ++c) {
    SCOPED_TRACE(c);
    // Three layer pictures are on disk, but only "bas-1" (layer 0) and "visage" (layer 9) may be
    // flagged; "lunettes" must stay out.
    EXPECT_EQ(e->existence[c], c == 0 || c == 9);
    EXPECT_EQ(e->Images[1][0][c] != nullptr, c == 0 || c == 9);
  }
  EXPECT_STREQ(e->noms[9].c_str(), "Hommes/Treillis/visage/run1.png");
  EXPECT_STREQ(e->noms[Element::COUCHE_LUNETTES].c_str(), "");
  EXPECT_TRUE(e->existence_bras);
  EXPECT_NE(e->Bras[1], nullptr);

  // No picture exists for this one: the element is still made and numbered, in the other sex's own
  // table.
  Element* f = new Element("Robe", 1);
  EXPECT_TRUE(f->sexe2);
  EXPECT_STREQ(f->nom.c_str(), "Femmes/Robe");
  EXPECT_FALSE(f->existence_bras);
  EXPECT_EQ(Element::Relever(1, f->element_actuel), f);
  // The count itself is one past the last valid number, so the lookup gives null there, as it does
  // for -1.
  EXPECT_EQ(Element::Relever(1, Element::dernier_element[1]), nullptr);
  EXPECT_EQ(Element::Relever(0, -1), nullptr);
}

TEST(Elements, TableOfASexIsNeverWrittenPastItsEnd) {
  testsupport::Sandbox dossier;
  TablesElements tables;
  while (Element::dernier_element[1] < Element::CAPACITE) new Element("x", 1);
  // The table is full by now, so this element gets -1 as its number and the count stays at the
  // capacity.
  Element* trop = new Element("trop", 1);
  EXPECT_EQ(trop->element_actuel, -1);
  EXPECT_EQ(Element::dernier_element[1], Element::CAPACITE);
  // Deleted by hand: it has no slot in the table, so the guard's loop would not reach it.
  delete trop;
}

TEST(Elements, StartUpMakesNoneFirstThenReadsTheCatalogs) {
  testsupport::Sandbox dossier;
  testsupport::headlessScreen();
  // The counts checked below are absolute, so elements of earlier tests have to be gone first.
  LibererArsenal();
  // Three lines without a final line feed, plus "Aucun", make the 4 elements expected below.
  testsupport::writeBytes("Hommes/Hommes.txt", "Treillis\r\nCivil\nGhillie");
  testsupport::writeBytes("Femmes/Femmes.txt", "Robe\n");  // a final LF: one more, empty, line
  testsupport::writePNG("Hommes/Civil/haut-1/run1.png", 4, 4, 1, 2, 3);
  testsupport::writePNG("Hommes/Blanc/run1.png", 6, 6, 200, 180, 160);
  testsupport::writePNG("Femmes/Noir/run1.png", 6, 6, 80, 60, 40);
  // A non-zero choice, so that the reset checked at the end can be seen.
  Element::Construction_en_cours[3] = 7;
  InitierPersos();
  ASSERT_EQ(Element::dernier_element[0], 4);
  EXPECT_STREQ(Element::Elements[0][0]->nom.c_str(), "Hommes/Aucun");
  EXPECT_STREQ(Element::Elements[0][1]->nom.c_str(), "Hommes/Treillis");  // CR dropped
  EXPECT_STREQ(Element::Elements[0][2]->nom.c_str(), "Hommes/Civil");
  EXPECT_STREQ(Element::Elements[0][3]->nom.c_str(), "Hommes/Ghillie");
  EXPECT_TRUE(Element::Elements[0][2]->existence[3]);
  ASSERT_EQ(Element::dernier_element[1], 3);
  EXPECT_STREQ(Element::Elements[1][0]->nom.c_str(), "Femmes/Aucun");
  EXPECT_STREQ(Element::Elements[1][1]->nom.c_str(), "Femmes/Robe");
  EXPECT_STREQ(Element::Elements[1][2]->nom.c_str(), "Femmes/");
  EXPECT_EQ(Element::Construction_en_cours[3], 0);
  // Skins: 0 light, 1 dark, 2 the light male picture for both sexes.
  EXPECT_NE(Element::CouleurPeau[0][0][0], nullptr);
  // The middle index is the skin and the last one the sex: no "Femmes/Blanc" picture was written,
  // so the light woman's slot stays null.
  EXPECT_EQ(Element::CouleurPeau[0][0][1], nullptr);
  EXPECT_NE(Element::CouleurPeau[1][1][1], nullptr);
  // The same pointer is expected, not a copy: one surface sits in several slots and must be freed
  // only once.
  EXPECT_EQ(Element::CouleurPeau[0][2][0], Element::CouleurPeau[0][0][0]);
  EXPECT_EQ(Element::CouleurPeau[0][2][1], Element::CouleurPeau[0][0][0]);
  LibererArsenal();
}

TEST(Elements, MissingCatalogsGiveOneEmptyElementEach) {
  testsupport::Sandbox dossier;
  testsupport::headlessScreen();
  LibererArsenal();
  InitierPersos();
  // "Aucun" plus one element with an empty name: a missing catalog counts as a single empty line.
  EXPECT_EQ(Element::dernier_element[0], 2);
  EXPECT_EQ(Element::dernier_element[1], 2);
  EXPECT_STREQ(Element::Elements[0][1]->nom.c_str(), "Hommes/");
  LibererArsenal();
}
