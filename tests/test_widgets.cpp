// The widget table, the layered widget pass and the text blocks.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes.h"
#include "Fonctions.h"
#include "support/Sandbox.h"
#include "support/WidgetKit.h"

using namespace testsupport;

namespace {
// A widget that records when the pass reaches it.
std::vector<std::string> g_ordre;
struct Sonde : Interface {
  std::string nom;
  // The base constructor already enters the widget in the table, so building a probe is enough for
  // the pass to find it. The layer is set afterwards and read when the pass runs.
  explicit Sonde(std::string n, int couche) : Interface(), nom(std::move(n)) {
    layer = static_cast<Uint8>(couche);
  }
  void comportement() override { g_ordre.push_back(nom); }
};

// The table from index `base` on, as pointers.
std::vector<Interface*> table_depuis(long base) {
  std::vector<Interface*> t;
  // derniere_interface is one past the last used index, so it doubles as the count and a base
  // equal to it gives an empty list.
  for (long i = base; i < Interface::derniere_interface; ++i) t.push_back(Interface::Interfaces[i]);
  return t;
}

// Widgets may already be registered when a test starts, so tests compare against base_ rather than
// 0. The order log is global and has to be emptied for each test.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = Interface::derniere_interface;
    g_ordre.clear();
  }
  long base_ = 0;
  WidgetScreen ecran_;
};
}  // namespace

// ------------------------------------------------------------------------------------------ table

TEST_F(Widgets, RemovalCompactsAndRenumbers) {
  auto* a = new Sonde("A", 1);
  auto* b = new Sonde("B", 1);
  auto* c = new Sonde("C", 1);
  EXPECT_EQ(Interface::derniere_interface, base_ + 3);
  EXPECT_EQ(b->element_actuel, base_ + 1);
  // The destructor takes the widget out of the table: c moves from base_ + 2 to base_ + 1 and its
  // own element_actuel has to follow.
  delete b;
  EXPECT_EQ(table_depuis(base_), (std::vector<Interface*>{a, c}));
  EXPECT_EQ(c->element_actuel, base_ + 1);
  // New widgets go at the end, into the slot the removal freed, so d gets base_ + 2 and not a
  // fourth place.
  auto* d = new Sonde("D", 1);
  EXPECT_EQ(d->element_actuel, base_ + 2);
  delete a;  // the first goes: everything after it moves up, keeping its order
  EXPECT_EQ(table_depuis(base_), (std::vector<Interface*>{c, d}));
  EXPECT_EQ(c->element_actuel, base_);
  EXPECT_EQ(d->element_actuel, base_ + 1);
  delete c;
  delete d;
  EXPECT_EQ(Interface::derniere_interface, base_);
}

TEST_F(Widgets, RegisteringTwiceListsOnce) {
  auto* a = new Sonde("A", 1);
  auto* b = new Sonde("B", 1);
  // The constructor has registered both already. A second entry would have the pass call them
  // twice and would leave a dangling pointer behind after the delete.
  a->initialisation();
  b->initialisation();
  EXPECT_EQ(table_depuis(base_), (std::vector<Interface*>{a, b}));
  EXPECT_EQ(a->element_actuel, base_);
  BlitingInterfaces();
  EXPECT_EQ(g_ordre, (std::vector<std::string>{"A", "B"})) << "drawn once each";
  delete a;
  delete b;
  EXPECT_EQ(Interface::derniere_interface, base_);
}

TEST_F(Widgets, UnregisterAllThenStaleRemovalLeavesOthersAlone) {
  // The editor's release drops every widget from the table without deleting them; the message
  // widget is deleted much later, after other screens registered their own widgets.
  const std::vector<Interface*> deja_la = table_depuis(0);  // put back at the end
  // If the table was empty before, this one holds index 0, the very slot that autre1 takes further
  // down.
  auto* message = new Sonde("message", 3);
  auto* curseur = new Interface("absent-curseur.png", general::origine);
  Interface::ToutDesenregistrer();
  EXPECT_EQ(Interface::derniere_interface, 0);
  // Unregistering also clears vivant on the widget, although the object itself still exists and is
  // still owned here.
  EXPECT_FALSE(message->vivant);
  EXPECT_FALSE(curseur->est_enregistre());

  auto* autre1 = new Sonde("x", 3);
  auto* autre2 = new Sonde("y", 3);
  curseur->initialisation();  // registered again by whoever needs it
  curseur->initialisation();
  EXPECT_EQ(table_depuis(0), (std::vector<Interface*>{autre1, autre2, curseur}));

  // Its old index may now belong to another widget, so removal has to make sure the slot really
  // holds this widget; going by the index alone could throw out autre1.
  delete message;  // stale: not in the table any more
  EXPECT_EQ(table_depuis(0), (std::vector<Interface*>{autre1, autre2, curseur}));
  EXPECT_EQ(curseur->element_actuel, 2);

  // Unregistered on an empty table too.
  Interface::ToutDesenregistrer();
  // With nothing registered, a delete must not lower the count, which would otherwise go to -1.
  delete autre1;
  EXPECT_EQ(Interface::derniere_interface, 0);
  delete autre2;
  delete curseur;
  EXPECT_EQ(Interface::derniere_interface, 0);
  // Registering in the saved order gives the earlier widgets their old indexes back, so the tests
  // that follow find the table as it was.
  for (Interface* w : deja_la) w->initialisation();
  EXPECT_EQ(table_depuis(0), deja_la);
}

TEST_F(Widgets, PointerWidgetFollowsTheStartUpPlacement) {
  Interface curseur("absent-curseur.png", general::origine);
  // The placement acts on whichever widget this static pointer names, so it has to be set before
  // the call.
  Interface::Curseur = &curseur;
  // An ASSERT, since the next line calls through this pointer and a null one would crash the run.
  ASSERT_NE(demarrage::PlacerCurseur, nullptr) << "the widget module plugs the placement in";
  demarrage::PlacerCurseur(123, 45);
  EXPECT_EQ(curseur.position.x, 123);
  EXPECT_EQ(curseur.position.y, 45);
  // The widget is a local about to be destroyed; the static pointer must not outlive it.
  Interface::Curseur = nullptr;
}

// ------------------------------------------------------------------------------------ the pass

TEST_F(Widgets, PassDrawsByLayerThenRegistrationOrder) {
  // The layers are mixed on purpose: registration order is A, B, C, D, E, F, while the pass goes
  // layer by layer and keeps that order inside a layer, giving B, F, then A, C, then D.
  Sonde a("A3", 3), b("B0", 0), c("C3", 3), d("D9", 9), e("E10", 10), f("F0", 0);
  BlitingInterfaces();
  EXPECT_EQ(g_ordre, (std::vector<std::string>{"B0", "F0", "A3", "C3", "D9"}))
      << "a layer above 9 is never drawn";
}

TEST_F(Widgets, WidgetRemovedDuringThePassIsNotReached) {
  struct Tueur : Interface {
    // A pointer to the caller's pointer, because the victim is created after the killer: it must
    // be registered behind it to be still waiting when the killer runs.
    Interface** victime;
    explicit Tueur(Interface** v) : Interface(), victime(v) { layer = 0; }
    void comportement() override {
      g_ordre.push_back("tueur");
      // Deleting here shrinks the table while the pass is walking it. The victim's slot goes to
      // apres, which moves from base_ + 2 to base_ + 1, so a pass working from an old count or a
      // saved pointer would go wrong.
      delete *victime;
      *victime = nullptr;
    }
  };
  Interface* victime = nullptr;
  Tueur tueur(&victime);
  victime = new Sonde("victime", 0);
  // Placed on the next layer, it shows that the pass carries on normally after the removal.
  Sonde apres("apres", 1);
  BlitingInterfaces();
  EXPECT_EQ(g_ordre, (std::vector<std::string>{"tueur", "apres"}));
  EXPECT_EQ(table_depuis(base_), (std::vector<Interface*>{&tueur, &apres}));
}

TEST_F(Widgets, HigherLayerPictureCoversLowerWhateverTheOrder) {
  Sandbox box;
  // The pictures have to exist before the widgets below are built with their names.
  ASSERT_TRUE(writePNG("bleu.png", 20, 20, 0, 0, 255));
  ASSERT_TRUE(writePNG("rouge.png", 20, 20, 255, 0, 0));
  ecran_.fill(0, 0, 0);
  // Blue covers x 100 to 119 and red 110 to 129. At x = 115 they overlap and the higher layer
  // wins; at x = 125 there is red alone.
  Interface bleu("bleu.png", Rect(100, 100, 0, 0));
  bleu.layer = 3;                                      // registered first, drawn last
  Interface rouge("rouge.png", Rect(110, 100, 0, 0));  // picture widgets sit on layer 0
  Interface absent("absent.png", Rect(0, 0, 0, 0));    // missing picture: registered, draws nothing
  EXPECT_EQ(rouge.layer, 0);
  EXPECT_TRUE(absent.est_enregistre());
  BlitingInterfaces();
  EXPECT_TRUE(ecran_.isColour(115, 105, 0, 0, 255));
  EXPECT_TRUE(ecran_.isColour(125, 105, 255, 0, 0));
  EXPECT_TRUE(ecran_.isColour(5, 5, 0, 0, 0));
}

// ----------------------------------------------------------------------------- text blocks

TEST_F(Widgets, LinesStackTopDownAndAbsentLinesTakeNoRoom) {
  ecran_.fill(0, 0, 0);
  ecriture bloc;
  bloc.position = Rect(6, 0, 0, 0);
  // Real lines are added first so that the block's own count is 3; their pictures are then swapped
  // for plain ones of known size, which keeps the positions independent of the font.
  for (int i = 0; i < 3; ++i) bloc.ajouter_ligne("x");
  ASSERT_EQ(bloc.nb_ligne, 3);
  // Lines of heights 20, absent, 22.
  for (int i = 0; i < 3; ++i)
    if (bloc.image[i]) SDL_FreeSurface(bloc.image[i]);
  bloc.image[0] = solidSurface(30, 20, 255, 0, 0);
  bloc.image[1] = nullptr;
  // The absent line adds no height, so this one starts at y = 20, right below the first, and ends
  // at 20 + 22 - 1 = 41.
  bloc.image[2] = solidSurface(30, 22, 0, 255, 0);
  BlitingInterfaces();
  EXPECT_TRUE(ecran_.isColour(6, 0, 255, 0, 0));
  EXPECT_TRUE(ecran_.isColour(35, 19, 255, 0, 0));
  EXPECT_TRUE(ecran_.isColour(6, 20, 0, 255, 0));
  EXPECT_TRUE(ecran_.isColour(6, 41, 0, 255, 0));
  // Row 42 is the first below the text; x = 5 and x = 36 are the columns just outside a 30 px line
  // that starts at 6.
  EXPECT_TRUE(ecran_.isColour(6, 42, 0, 0, 0));
  EXPECT_TRUE(ecran_.isColour(5, 10, 0, 0, 0));
  EXPECT_TRUE(ecran_.isColour(36, 10, 0, 0, 0));
  bloc.retirer_ligne();
  EXPECT_EQ(bloc.nb_ligne, 2);
}

TEST_F(Widgets, BlocksWithoutRenderableLines) {
  // No font: the line is kept but absent, measured 0 x 0 and not drawn.
  ecriture sans_police(nullptr, P_char("texte"), Rect(0, 0, 0, 0), general::Blanc);
  EXPECT_EQ(sans_police.nb_ligne, 1);
  EXPECT_EQ(sans_police.largeur_premiere_ligne(), 0);
  EXPECT_EQ(sans_police.hauteur_premiere_ligne(), 0);
  // Drawing has to skip the missing picture, since the line is counted although there is nothing
  // to blit.
  sans_police.comportement();

  ecriture vide;
  EXPECT_EQ(vide.largeur_premiere_ligne(), 0);
  // Removing from an empty block does nothing; the count stays at 0 instead of going negative.
  vide.retirer_ligne();
  vide.retirer_ligne();
  EXPECT_EQ(vide.nb_ligne, 0);

  ecriture2 libre;
  libre.ajouter_ligne("");
  // The cast gives the null its type, so that the char pointer version of the call is the one
  // tested.
  libre.ajouter_ligne(static_cast<char*>(nullptr));
  EXPECT_EQ(libre.nb_ligne, 0) << "empty and null texts add no line";
  EXPECT_EQ(libre.hauteur_premiere_ligne(), 0);
  libre.retirer_ligne();
  // This kind of block is not in the table, so the pass never reaches it and its owner has to call
  // comportement.
  libre.comportement();
  libre.ajouter_ligne("a");
  libre.ajouter_ligne("b");
  EXPECT_EQ(libre.nb_ligne, 2);
  EXPECT_TRUE(showsText(libre.image[1], "b", general::Blanc));
  EXPECT_GT(libre.hauteur_premiere_ligne(), 0);

  // The block is built and destroyed before the count is read again, so a destructor that removed
  // an entry it had never added would show up as well.
  const long avant = Interface::derniere_interface;
  { ecriture2 jamais_inscrit(general::Police, P_char("z"), Rect(0, 0, 0, 0)); }
  EXPECT_EQ(Interface::derniere_interface, avant) << "free blocks are never registered";
}

TEST_F(Widgets, CountersShowTheWatchedNumberAndRenderOnlyOnChange) {
  struct Cas {
    long v;
    // Null stands for the text of LONG_MIN, worked out at run time because the size of long
    // depends on the platform.
    const char* texte;
  } cas[] = {{0, "0"}, {-42, "-42"}, {1234567890L, "1234567890"}, {LONG_MIN, nullptr}};
  for (const Cas& c : cas) {
    // The counters keep the address of this copy, so it has to live as long as they do.
    long v = c.v;
    std::string attendu = c.texte ? c.texte : std::to_string(LONG_MIN);
    CompteurNumerique compteur(&v, Rect(10, 64, 0, 0), general::Rouge);
    // The text is there straight after construction; no pass has run yet.
    EXPECT_TRUE(showsText(compteur.image[0], attendu.c_str(), general::Rouge)) << attendu;
    CompteurNumerique2 compteur2("Troops : ", &v, Rect(0, 0, 0, 0));
    EXPECT_TRUE(showsText(compteur2.image[0], ("Troops : " + attendu).c_str(), general::Blanc));
  }

  long v = 7;
  CompteurNumerique compteur(&v, Rect(10, 64, 0, 0), general::Blanc);
  // Comparing the surface pointer shows whether the line was rendered again, which comparing the
  // text could not.
  SDL_Surface* premiere = compteur.image[0];
  for (int i = 0; i < 3; ++i) BlitingInterfaces();
  EXPECT_EQ(compteur.image[0], premiere) << "unchanged value: nothing re-rendered";
  v = -3;
  BlitingInterfaces();
  // A change replaces the line; adding one instead would make the block grow with each new value.
  EXPECT_EQ(compteur.nb_ligne, 1);
  EXPECT_TRUE(showsText(compteur.image[0], "-3", general::Blanc));
  EXPECT_EQ(compteur.derniere_valeur, -3);

  // Without a number to watch, the block must not read through the null pointer and keeps its
  // single line.
  CompteurNumerique2 sans_source("n", nullptr, Rect(0, 0, 0, 0));
  sans_source.comportement();
  EXPECT_EQ(sans_source.nb_ligne, 1);
}

TEST_F(Widgets, WatchedTextsFollowTheirSource) {
  P_char nom("Varkon");
  // The title takes the address of a pointer to the text, one level more than the input field
  // below, which watches its P_char directly.
  P_char* ou = &nom;
  ecriture_dynamique titre(" ", &ou, Rect(6, 0, 0, 0));
  EXPECT_TRUE(showsText(titre.image[0], " Varkon", general::Blanc)) << "the prefix blank stays";
  SDL_Surface* avant = titre.image[0];
  BlitingInterfaces();
  EXPECT_EQ(titre.image[0], avant);
  // The source is changed in place, without telling the title; it notices the difference on the
  // next pass.
  nom = "Lisk";
  BlitingInterfaces();
  EXPECT_EQ(titre.nb_ligne, 1);
  EXPECT_TRUE(showsText(titre.image[0], " Lisk", general::Blanc));

  P_char champ("ab");
  ecriture_dynamique2 saisie("Name : ", &champ, Rect(0, 0, 0, 0));
  struct Pas {
    const char* attendu;
  } pas[] = {{"a"}, {" "}, {" "}};
  // Starting from "ab", the removals give "a", then a single blank, then the same blank again: the
  // last letter is replaced rather than removed.
  for (const Pas& p : pas) {
    saisie.retirer_lettre();
    EXPECT_STREQ(champ.c_str(), p.attendu);
    // Removing a letter alters the source text; the picture follows once comportement has compared
    // the two.
    saisie.comportement();
    EXPECT_TRUE(showsText(saisie.image[0], (std::string("Name : ") + p.attendu).c_str(), general::Blanc));
  }
  P_char vide("");
  ecriture_dynamique2 champ_vide("", &vide, Rect(0, 0, 0, 0));
  champ_vide.retirer_lettre();
  EXPECT_STREQ(vide.c_str(), "");
  EXPECT_EQ(champ_vide.nb_ligne, 0);
  // A field without a line gains one as soon as its source has text to show.
  vide = "q";
  champ_vide.comportement();
  EXPECT_EQ(champ_vide.nb_ligne, 1);
}

TEST_F(Widgets, NameByTableOutsideTheTableShowsNotListed) {
  char n0[] = "zero", n5[] = "five", n7[] = "seven";
  // Only entries 0, 5 and 7 have a name. The holes are null and must not be handed to the text
  // renderer.
  char* noms[8] = {n0, nullptr, nullptr, nullptr, nullptr, n5, nullptr, n7};
  long v = 5;
  // The last argument is the table's size, which the widget cannot learn from the pointer it gets.
  ecriturebytable ligne("Key : ", &v, noms, Rect(0, 0, 0, 0), 8);
  EXPECT_TRUE(showsText(ligne.image[0], "Key : five", general::Blanc));
  struct Cas {
    long v;
    const char* attendu;
  } cas[] = {{7, "Key : seven"},
             {5, "Key : five"},
             {0, "Key : zero"},
             {1, "Key : Not listed"},
             {8, "Key : Not listed"},
             {-1, "Key : Not listed"},
             {0x7FFFFFFF, "Key : Not listed"},
             {LONG_MIN, "Key : Not listed"}};
  for (const Cas& c : cas) {
    // The widget watches v by address, so this assignment is enough for the next comportement to
    // look the name up again.
    v = c.v;
    ligne.comportement();
    EXPECT_TRUE(showsText(ligne.image[0], c.attendu, general::Blanc)) << c.v;
  }
  EXPECT_STREQ(noms[5], "five") << "the table is only read";

  // The key-name table of the game, with codes the key file may hold.
  char* ancien = general::Noms_Touches[0][97];
  // The entry is set so that the result does not depend on whether the names were loaded. It
  // begins with a blank, hence the two blanks in the expected text: one from the prefix, one from
  // the name.
  general::Noms_Touches[0][97] = const_cast<char*>(" a");
  long code = 97;
  // No size is given here, so the default has to suit this table for the codes below to be
  // refused.
  ecriturebytable touche("Go : ", &code, general::Noms_Touches[0], Rect(0, 0, 0, 0));
  EXPECT_TRUE(showsText(touche.image[0], "Go :  a", general::Blanc));
  for (long hors : {-1L, 16777215L, 0x7FFFFFFFL}) {
    code = hors;
    touche.comportement();
    EXPECT_TRUE(showsText(touche.image[0], "Go : Not listed", general::Blanc)) << hors;
  }
  // The table belongs to the whole program, so the old entry goes back for the other tests.
  general::Noms_Touches[0][97] = ancien;
}
