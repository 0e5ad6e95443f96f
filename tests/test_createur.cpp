// The character creator and its properties form, driven through their screens by scripted keys:
// choosing elements layer by layer, the properties rows, the file written on Return, and odd
// character files that must neither crash the screens nor lose their bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "Armes.h"
#include "Avis.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Mappeur.h"
#include "Reglages.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/EditeurScript.h"
#include "support/Sandbox.h"
#include "support/WidgetKit.h"

using namespace testsupport;

namespace {

// Men: 0 "Aucun", 1 "Veste" (jacket layer and sleeves), 2 "Casque" (helmet only); women: 0, 1 "Robe".
// The creator's state in namespace general, put back after each test.
struct EtatCreateur {
  char sexe = general::sexe, peau = general::couleur_de_peau, arme = general::armeprincipale,
       melee = general::arme_melee, projectile = general::projectile, aura = general::aura,
       camp = general::camp_perso;
  long vie = general::vie_perso, wex = general::Wex;
  P_char nom = general::nom_perso;
  int couches[Element::NB_COUCHES];
  int bras = Element::Bras_en_cours;
  EtatCreateur() {
    for (int i = 0; i < Element::NB_COUCHES; ++i) couches[i] = Element::Construction_en_cours[i];
  }
  ~EtatCreateur() {
    general::sexe = sexe;
    general::couleur_de_peau = peau;
    general::armeprincipale = arme;
    general::arme_melee = melee;
    general::projectile = projectile;
    general::aura = aura;
    general::camp_perso = camp;
    general::vie_perso = vie;
    general::Wex = wex;
    general::nom_perso = nom;
    for (int i = 0; i < Element::NB_COUCHES; ++i) Element::Construction_en_cours[i] = couches[i];
    Element::Bras_en_cours = bras;
  }
};

struct Createur {
  EtatCreateur etat;
  Createur() {
    ecran.fill(0, 0, 0);
    for (int s = 0; s < 2; ++s) {
      avant[s] = Element::dernier_element[s];
      for (int i = 0; i < Element::CAPACITE; ++i) table[s][i] = Element::Elements[s][i];
    }
    writePNG("Hommes/Veste/haut-1/run1.png", 10, 10, 0, 0, 200);
    writePNG("Hommes/Veste/Bras/rifle1.png", 10, 10, 0, 0, 200);
    writePNG("Hommes/Casque/casque/run1.png", 10, 10, 0, 200, 0);
    writePNG("Femmes/Robe/haut-1/run1.png", 10, 10, 200, 0, 200);
    Element::dernier_element[0] = Element::dernier_element[1] = 0;
    new Element("Aucun", 0);
    new Element("Veste", 0);
    new Element("Casque", 0);
    new Element("Aucun", 1);
    new Element("Robe", 1);
    for (int& c : Element::Construction_en_cours) c = 0;
    Element::Bras_en_cours = 0;
    general::sexe = general::couleur_de_peau = general::armeprincipale = 0;
    general::arme_melee = general::projectile = general::aura = 0;
    general::camp_perso = 1;
    general::vie_perso = 100;
    general::Wex = 0;
  }
  ~Createur() {
    for (int s = 0; s < 2; ++s) {
      for (int i = Element::dernier_element[s] - 1; i >= 0; --i) delete Element::Elements[s][i];
      Element::dernier_element[s] = 0;
    }
    // The elements made before the test come back.
    for (int s = 0; s < 2; ++s) {
      Element::dernier_element[s] = avant[s];
      for (int i = 0; i < Element::CAPACITE; ++i) Element::Elements[s][i] = table[s][i];
    }
  }
  void nav(int sym, int n = 1) {
    for (int i = 0; i < n; ++i) s.attendre(52).tenir(sym, 1);
  }
  void pnav(int sym, int n = 1) {
    for (int i = 0; i < n; ++i) s.attendre(6).tape(sym);
  }
  Sandbox dossier;
  WidgetScreen ecran;
  EditeurScript s;
  int avant[2];
  Element* table[2][Element::CAPACITE];
};

Uint8 octet(const std::string& f, int i) { return static_cast<Uint8>(f[static_cast<size_t>(i)]); }

}  // namespace

TEST(CharacterCreator, ComposesEditsAndSavesACharacter) {
  Createur c;
  // A new name asks the sex first: Return keeps "Homme".
  c.s.attendre(15).entree();
  c.nav(SDLK_DOWN, 3);  // row 3: "Haut 1"
  c.nav(SDLK_RIGHT);    // Veste
  c.nav(SDLK_RIGHT);    // Casque has no jacket: back to Aucun
  c.nav(SDLK_RIGHT);    // Veste
  c.nav(SDLK_DOWN, 2);  // row 5: sleeves
  c.nav(SDLK_RIGHT);    // Veste's sleeves
  c.nav(SDLK_UP, 6);    // row 11 ("Casque") through the wrap
  c.nav(SDLK_LEFT);     // the last element that has a helmet
  // Properties: weapon 3, melee 1, black skin, ally, life 120.
  c.s.attendre(52).tenir(controles::C_PROP, 1);
  c.pnav(SDLK_RIGHT, 3);
  c.pnav(SDLK_DOWN);
  c.pnav(SDLK_RIGHT);
  c.pnav(SDLK_DOWN, 5);
  c.pnav(SDLK_RIGHT);
  c.pnav(SDLK_DOWN);
  c.pnav(SDLK_RIGHT);
  c.pnav(SDLK_DOWN);
  c.pnav(SDLK_RIGHT, 2);
  c.s.attendre(30).tape(SDLK_RETURN, 13);
  c.s.attendre(30).tape(SDLK_RETURN, 13);

  const long t0 = platform::ticks(), f0 = platform::frameCount();
  creerPerso("Soldat1");
  ASSERT_FALSE(c.s.emballe);
  // The sex choice, the creator and its form wait their period on the clock every pass.
  const long passes = platform::frameCount() - f0, duree = platform::ticks() - t0;
  EXPECT_GE(duree, (passes - 2) * PERIODE_ECRAN_MS) << passes << " passes";
  EXPECT_LE(duree, passes * PERIODE_ECRAN_MS) << passes << " passes";
  const std::string f = readBytes("Soldat1");
  ASSERT_EQ(f.size(), 23u);
  const Uint8 attendu[23] = {0, 1, 3, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2, 1, 120, 0, 0, 0, 0};
  for (int i = 0; i < 23; ++i) EXPECT_EQ(octet(f, i), attendu[i]) << "byte " << i;
  const Perso p = LirePerso("Soldat1");
  EXPECT_EQ(p.Vetements[3], 1);
  EXPECT_EQ(p.Vetements[10], 2);
  EXPECT_EQ(p.Bras, 1);
  EXPECT_FALSE(p.camp_perso);
  EXPECT_EQ(p.vie_perso, 120);

  // The preview shows the chosen helmet over the skin at (300, 100).
  c.ecran.fill(0, 0, 0);
  Element::AfficherCreation(general::origine);
  EXPECT_TRUE(c.ecran.isColour(305, 105, 0, 200, 0));
}

TEST(CharacterCreator, OddFilesKeepTheirBytesAndEveryValueComesBackIntoRange) {
  Createur c;
  // Sex 2, skin 3, weapon 200, melee 7, projectile 9, aura 5, layers 200, sleeves 250, camp 3.
  std::string o(23, '\0');
  const Uint8 b[23] = {2,   3,   200, 7,   9,   5,   200,  200,  200, 200, 200, 200,
                       200, 200, 200, 200, 200, 250, 0xF6, 0xFF, 0,   0,   3};
  for (int i = 0; i < 23; ++i) o[static_cast<size_t>(i)] = static_cast<char>(b[i]);
  writeBytes("Bizarre", o);
  LirePersoEditeur("Bizarre");
  EXPECT_STREQ(createur::LabelLigne(3), "Top 1 : Hommes/Aucun");
  EXPECT_STREQ(createur::LabelLigne(5), "Arms : Hommes/Aucun");
  reglages::actuels().langue = reglages::LANGUE_FRANCAIS;  // the layer labels of the table, as they are
  EXPECT_STREQ(createur::LabelLigne(3), "Haut 1 : Hommes/Aucun");
  EXPECT_STREQ(createur::LabelLigne(5), "Bras : Hommes/Aucun");
  reglages::RemettreAZero();
  c.nav(SDLK_RIGHT);  // row 0: 200 -> 0
  c.nav(SDLK_DOWN, 3);
  c.nav(SDLK_LEFT);  // row 3 (jacket) 200 -> the last man's element with a jacket: Veste
  c.s.attendre(52).tenir(controles::C_PROP, 1);
  c.pnav(SDLK_RIGHT);  // weapon 200 -> 0
  c.pnav(SDLK_DOWN);
  c.pnav(SDLK_LEFT);  // melee 7 -> 4
  c.pnav(SDLK_DOWN, 7);
  c.pnav(SDLK_RIGHT);  // life 65526 -> 65535 (the file holds 16 bits)
  c.pnav(SDLK_RIGHT);
  c.s.attendre(30).tape(SDLK_RETURN, 13);
  c.s.attendre(30).tape(SDLK_RETURN, 13);
  creerPerso("Bizarre");
  ASSERT_FALSE(c.s.emballe);
  EXPECT_EQ(general::vie_perso, 65535);
  const std::string f = readBytes("Bizarre");
  ASSERT_EQ(f.size(), 23u);
  Uint8 attendu[23];
  for (int i = 0; i < 23; ++i) attendu[i] = b[i];
  attendu[2] = 0;  // weapon
  attendu[3] = 4;  // melee
  attendu[6] = 0;  // layer 0
  attendu[9] = 1;  // layer 3
  attendu[18] = 0xFF;
  for (int i = 0; i < 23; ++i) EXPECT_EQ(octet(f, i), attendu[i]) << "byte " << i;
}

TEST(CharacterCreator, ReadOnlyOrMissingFolderKeepsTheOldFile) {
  struct Cas {
    const char* nom;
    bool lecture_seule;
  } cas[] = {{"Garde", true}, {"absent/Garde", false}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Createur c;
    if (k.lecture_seule) {
      std::string o(23, '\x01');
      writeBytes(k.nom, o);
      chmod(k.nom, 0444);
    } else {
      c.s.attendre(15).entree();  // new: the sex
    }
    c.nav(SDLK_RIGHT);
    c.s.attendre(52).tape(SDLK_RETURN, 13);
    creerPerso(k.nom);
    EXPECT_FALSE(c.s.emballe);
    if (k.lecture_seule)
      EXPECT_EQ(readBytes(k.nom), std::string(23, '\x01'));
    else
      EXPECT_FALSE(fileExists(k.nom));
  }
}

TEST(CharacterCreator, SexChoiceAndNewCharacterFromTheProperties) {
  Createur c;
  writeBytes("Ancien", std::string(23, '\0'));
  // Properties row 11 with a new name asks the sex: Right gives "Femme".
  c.s.attendre(52).tenir(controles::C_PROP, 1);
  c.pnav(SDLK_UP);  // row 11
  c.s.attendre(6).tape(SDLK_RETURN, 13);
  c.s.effacer(7).texte("Nouvelle").entree();
  c.s.attendre(30).tenir(SDLK_RIGHT, 3).attendre(2).entree();
  c.s.attendre(30).tape(SDLK_ESCAPE, 27);  // closes the form
  c.s.attendre(30).tape(SDLK_RETURN, 13);
  creerPerso("Ancien");
  ASSERT_FALSE(c.s.emballe);
  EXPECT_STREQ(general::nom_perso.c_str(), "Nouvelle");
  EXPECT_EQ(general::sexe, 1);
  const std::string f = readBytes("Nouvelle");
  ASSERT_EQ(f.size(), 23u);
  EXPECT_EQ(octet(f, 0), 1);
}

namespace {
// A weapon that shows one solid picture whatever its facing and scale.
class ArmePeinte : public Armes {
 public:
  explicit ArmePeinte(SDL_Surface* s) : Armes("Peinte"), s_(s) {}
  SDL_Surface* donnerImage(int, int) override { return s_; }

 private:
  SDL_Surface* s_;
};

// The arsenal (Element::ArmesPrincipales) and the loadout list (ArmesAuChoix) set aside for the
// test and put back after it.
struct DeuxTables {
  Armes* arsenal[12];
  Armes* liste[12];
  DeuxTables() {
    for (int i = 0; i < 12; ++i) {
      arsenal[i] = Element::ArmesPrincipales[i];
      liste[i] = ArmesAuChoix[i];
    }
  }
  ~DeuxTables() {
    for (int i = 0; i < 12; ++i) {
      Element::ArmesPrincipales[i] = arsenal[i];
      ArmesAuChoix[i] = liste[i];
    }
  }
};

long pixels_de(const WidgetScreen& e, Uint8 r, Uint8 g, Uint8 b) {
  long n = 0;
  for (int y = 0; y < 544; ++y)
    for (int x = 0; x < 960; ++x) n += e.isColour(x, y, r, g, b);
  return n;
}
}  // namespace

// The weapon the creator's preview and the editor's soldier preview hold is the one the main
// weapon number names in the arsenal (the name the properties form shows, the copy a soldier of
// that file carries), never the loadout list's weapon at the same index.
TEST(CharacterCreator, ThePreviewsHoldTheWeaponTheCharacterFileNumbers) {
  Createur c;
  DeuxTables tables;
  SDL_Surface* rose = solidSurface(40, 12, 250, 0, 250);
  SDL_Surface* cyan = solidSurface(40, 12, 0, 250, 250);
  {
    ArmePeinte modele(rose), autre(cyan);
    for (int i = 0; i < 12; ++i) {
      Element::ArmesPrincipales[i] = nullptr;
      ArmesAuChoix[i] = &autre;
    }
    Element::ArmesPrincipales[3] = &modele;
    for (int a : {3, 5}) {
      SCOPED_TRACE(a);
      general::armeprincipale = static_cast<char>(a);
      c.ecran.fill(0, 0, 0);
      Element::AfficherCreation(general::origine);
      EXPECT_EQ(pixels_de(c.ecran, 250, 0, 250) > 0, a == 3) << "the arsenal's weapon";
      EXPECT_EQ(pixels_de(c.ecran, 0, 250, 250), 0) << "the loadout list's weapon";

      Perso p;
      p.armeprincipale = static_cast<Uint8>(a);
      c.ecran.fill(0, 0, 0);
      DessinerApercuSoldat(p, Rect(400, 200, 0, 0));
      EXPECT_EQ(pixels_de(c.ecran, 250, 0, 250) > 0, a == 3) << "the arsenal's weapon";
      EXPECT_EQ(pixels_de(c.ecran, 0, 250, 250), 0) << "the loadout list's weapon";
    }
  }
  SDL_FreeSurface(rose);
  SDL_FreeSurface(cyan);
}

// A picture the game once found missing is looked for again when the creator opens: a look item
// drawn while the game runs shows in it.
TEST(CharacterCreator, OpeningItLooksAgainForPicturesFoundMissingBefore) {
  Createur c;
  ASSERT_TRUE(writePNG("modele.png", 3, 3, 9, 9, 9));
  EXPECT_EQ(AllouerImage("Hommes/Nouveau/haut-1/run1.png", 0, false), nullptr);
  makeParents("Hommes/Nouveau/haut-1/run1.png");
  // Put in place behind the game's back (a rename tells the caches nothing).
  ASSERT_EQ(std::rename("modele.png", "Hommes/Nouveau/haut-1/run1.png"), 0);
  ASSERT_EQ(AllouerImage("Hommes/Nouveau/haut-1/run1.png", 0, false), nullptr) << "not known missing";
  c.s.attendre(15).entree();  // the sex of a new character: Homme
  c.s.attendre(30).tape(SDLK_RETURN, 13);
  creerPerso("Nouveau_venu");
  ASSERT_FALSE(c.s.emballe);
  SDL_Surface* s = AllouerImage("Hommes/Nouveau/haut-1/run1.png", 0, false);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 3);
}

// Leaving the creator with Escape or by closing the window asks about a changed character; Return
// writes it as always. The file on disk shows what each answer did.
TEST(CharacterCreator, LeavingWithUnsavedChangesAsksAndTheAnswerDecides) {
  struct Cas {
    const char* nom;
    bool change, fermer;
    int reponse;  // key answered (0: none is asked)
    bool ecrit, continuer;
  };
  const Cas cas[] = {
      {"Escape, yes", true, false, SDLK_y, true, true},
      {"Escape, no", true, false, SDLK_n, false, true},
      {"closed, yes", true, true, SDLK_y, true, false},
      {"closed, no", true, true, SDLK_n, false, false},
      {"Escape, nothing changed", false, false, 0, false, true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Createur c;
    const std::string ancien(23, '\0');
    writeBytes("Garde", ancien);
    if (k.change) {
      c.pnav(SDLK_DOWN, 3);  // "Haut 1"
      c.pnav(SDLK_RIGHT);    // Veste
    }
    c.s.attendre(10);
    if (k.fermer)
      c.s.quitter();
    else
      c.s.tape(SDLK_ESCAPE, 27);
    if (k.reponse) c.s.attendre(5).tape(k.reponse, static_cast<Uint16>(k.reponse));
    creerPerso("Garde");
    EXPECT_FALSE(c.s.emballe);
    EXPECT_EQ(general::continuer, k.continuer);
    const std::string f = readBytes("Garde");
    if (k.ecrit) {
      ASSERT_EQ(f.size(), 23u);
      EXPECT_EQ(octet(f, 9), 1);  // the jacket chosen before leaving
      EXPECT_EQ(AvisEnCours(), "Saved: Garde");
    } else {
      EXPECT_EQ(f, ancien);
    }
    general::continuer = true;
  }
}
