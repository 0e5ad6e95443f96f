// The editor palette: the layout rule of each category, the key objects in start-up order, the
// objective entries' camps, entries without pictures, placed items and the soldier preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Mappeur.h"
#include "support/PaletteSandbox.h"
#include "support/Sandbox.h"

using namespace testsupport;

namespace {
// Pictures are shown at half size: a w x h thumbnail comes from a 2w x 2h picture.
void vignette(const std::string& chemin, int w, int h) {
  ASSERT_TRUE(writePNG(chemin, 2 * w, 2 * h, 200, 100, 50));
}
struct Attendu {
  int x, y, w, h;
};
void verifier(Objet_de_Reference* e, Attendu a, const char* quoi) {
  EXPECT_EQ(e->position.x, a.x) << quoi;
  EXPECT_EQ(e->position.y, a.y) << quoi;
  EXPECT_EQ(e->TramePrincipale.w, a.w) << quoi;
  EXPECT_EQ(e->TramePrincipale.h, a.h) << quoi;
}
}  // namespace

TEST(PaletteLayout, RowTallestInRowWrapsAt200AndAddsTheRowsTallest) {
  PaletteSandbox p;
  vignette("Objets/a.png", 100, 30);
  vignette("Objets/b.png", 99, 50);  // ends at 199: stays
  vignette("Objets/c.png", 1, 10);   // would end at 200: wraps
  vignette("Objets/d.png", 150, 20);
  vignette("Objets/e.png", 60, 5);  // 150 + 60 > 199: wraps by the row's tallest (20)
  Reference_Objet a("a.png"), b("b.png"), c("c.png"), d("d.png"), e("e.png");
  verifier(&a, {0, 50, 100, 30}, "a");
  verifier(&b, {100, 50, 99, 50}, "b");
  verifier(&c, {0, 100, 1, 10}, "c");
  verifier(&d, {1, 100, 150, 20}, "d");
  verifier(&e, {0, 120, 60, 5}, "e");
  EXPECT_EQ(e.element_actuel, 4);
}

TEST(PaletteLayout, ObstaclesWrapByTheWrappingEntrysOwnHeight) {
  PaletteSandbox p;
  vignette("Obstacles/grand.png", 60, 100);
  vignette("Obstacles/large.png", 150, 30);
  Reference_Obstacle a("Obstacles/grand.png"), b("Obstacles/large.png");
  verifier(&a, {0, 50, 60, 100}, "a");
  verifier(&b, {0, 80, 150, 30}, "b");  // 50 + 30, not 50 + 100
}

TEST(PaletteLayout, MultiRoleVehiclesDeferTheRowHeight) {
  PaletteSandbox p;
  vignette("V/a/normal.png", 250, 40);  // wider than the column: stays on the first row
  vignette("V/b/normal.png", 50, 10);   // wraps: y += max(40, 10), row height back to 0
  vignette("V/c/normal.png", 220, 30);  // row height 0: stays on the row after x = 50
  vignette("V/d/normal.png", 10, 10);
  Reference_Vehicules_Polyvalents a("V/a/"), b("V/b/"), c("V/c/"), d("V/d/");
  verifier(&a, {0, 50, 250, 40}, "a");
  verifier(&b, {0, 90, 50, 10}, "b");
  verifier(&c, {50, 90, 220, 30}, "c");
  verifier(&d, {0, 120, 10, 10}, "d");
}

TEST(PaletteLayout, SoldierColumnAndMissingPictures) {
  PaletteSandbox p;
  Reference_Allie s1("personne"), s2("personne2");
  verifier(&s1, {0, 50, 65, 65}, "s1");
  verifier(&s2, {0, 115, 65, 65}, "s2");
  // An entry without picture is 0 x 0, takes no room and draws nothing.
  vignette("Divers/x.png", 40, 40);
  Reference_Objet_cle absent("absent.png"), x("x.png");
  verifier(&absent, {0, 50, 0, 0}, "absent");
  verifier(&x, {0, 50, 40, 40}, "x");
  SDL_FillRect(general::ecran, nullptr, 0);
  general::Scrolling_Mappeur.y = 0;
  absent.comportement();
  EXPECT_EQ(SDL_MUSTLOCK(general::ecran)
                ? 0
                : static_cast<Uint32*>(general::ecran->pixels)[50 * general::ecran->pitch / 4],
            0u);
  x.comportement();
  EXPECT_NE(static_cast<Uint32*>(general::ecran->pixels)[50 * general::ecran->pitch / 4], 0u);
}

TEST(PaletteKeyObjects, StartUpOrderNumbersAndTargetCamps) {
  PaletteSandbox p;
  for (const char* n : {"Ascenseur.png", "Debut.png", "defendre.png", "detruire.png"})
    vignette(std::string("Divers/") + n, 20, 20);
  creerObjetsCles();
  const char* cles[] = {"Ascenseur.png", "Debut.png",     "Fin.png",         "cc-allie.png",
                        "cc-neutre.png", "cc-ennemi.png", "b-ascenseur.png", "eau.png"};
  for (int i = 0; i < 8; ++i) {
    Objet_de_Reference* e = Objet_de_Reference::Trouver(7, i);
    ASSERT_NE(e, nullptr) << i;
    EXPECT_STREQ(e->Nom.c_str(), cles[i]);
  }
  Objet_de_Reference* defendre = Objet_de_Reference::Trouver(0, 0);
  Objet_de_Reference* detruire = Objet_de_Reference::Trouver(0, 1);
  ASSERT_TRUE(defendre && detruire);
  EXPECT_STREQ(defendre->Nom.c_str(), "defendre.png");
  EXPECT_EQ(defendre->relever_camp(), 0);
  EXPECT_EQ(detruire->relever_camp(), 1);
  EXPECT_EQ(Objet_de_Reference::Trouver(7, 8), nullptr);
  EXPECT_EQ(Objet_de_Reference::Trouver(13, 0), nullptr);
  // Other entries answer "no camp".
  EXPECT_EQ(Objet_de_Reference::Trouver(7, 0)->relever_camp(), 2);
}

TEST(PaletteKeyObjects, ObjectiveCampsDoNotDependOnPicturesBeingThere) {
  PaletteSandbox p;
  Reference_Cible a("absent1.png"), b("absent2.png");  // both 0 x 0
  EXPECT_EQ(a.relever_camp(), 0);
  EXPECT_EQ(b.relever_camp(), 1);
}

TEST(PlacedItems, CopyTheEntryAndCountSoldiersExceptWeaponTwo) {
  PaletteSandbox p;
  vignette("Obstacles/o.png", 30, 20);
  Reference_Obstacle* o = new Reference_Obstacle("Obstacles/o.png");
  Reference* r1 = new Reference(o, Rect(5, 6, 0, 0));
  Reference* r2 = new Reference(o, Rect(7, 8, 0, 0));
  EXPECT_EQ(r1->element_actuel, 0);
  EXPECT_EQ(r2->element_actuel, 1);
  EXPECT_EQ(r1->Nom, o->Nom.texte);  // shared name pointer
  EXPECT_EQ(r1->image[1], o->image[1]);
  EXPECT_EQ(r1->TramePrincipale.w, 30);
  EXPECT_EQ(r1->layer, 1);
  InitialiserMappeur();  // (takes slot 2 for the empty item)
  Interface* cadre = Interface::Interfaces[Interface::derniere_interface - 2];
  Interface* curseur = Interface::Interfaces[Interface::derniere_interface - 1];
  delete r1;
  EXPECT_EQ(Reference::References[0], Reference::Vide);  // never a dangling slot

  Reference_Ennemi* ennemi = new Reference_Ennemi("inconnu");  // missing file: an enemy
  Perso normal, equipage;
  normal.camp_perso = true;
  equipage.camp_perso = true;
  equipage.armeprincipale = 2;
  Reference_Perso* s1 = new Reference_Perso(ennemi, Rect(0, 0, 0, 0), normal);
  s1->compter();
  Reference_Perso* s2 = new Reference_Perso(ennemi, Rect(0, 0, 0, 0), equipage);
  s2->compter();
  EXPECT_EQ(Reference_Perso::nb_ennemis, 1);
  EXPECT_EQ(Reference_Perso::nb_allies, 0);
  delete s2;
  EXPECT_EQ(Reference_Perso::nb_ennemis, 1);
  delete s1;
  EXPECT_EQ(Reference_Perso::nb_ennemis, 0);
  // The widgets made by InitialiserMappeur are the program's; let them go here.
  Interface::Curseur = nullptr;
  delete curseur;
  delete cadre;
}

TEST(SoldierPreview, OutOfRangeCharacterBytesDrawLikeTheirCorrectedValues) {
  PaletteSandbox p;
  // A skin picture for men, light skin (skin 2 shows the same picture).
  SDL_Surface* peau = SDL_CreateRGBSurface(SDL_SWSURFACE, 20, 30, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_FillRect(peau, nullptr, SDL_MapRGB(peau->format, 10, 200, 30));
  SDL_Surface* avant[3] = {Element::CouleurPeau[1][0][0], Element::CouleurPeau[1][1][0],
                           Element::CouleurPeau[1][2][0]};
  Element::CouleurPeau[1][0][0] = peau;
  Element::CouleurPeau[1][2][0] = peau;
  auto image = [](const Perso& perso) {
    SDL_FillRect(general::ecran, nullptr, 0);
    DessinerApercuSoldat(perso, Rect(100, 100, 0, 0));
    const Uint8* px = static_cast<const Uint8*>(general::ecran->pixels);
    return std::string(reinterpret_cast<const char*>(px), general::ecran->pitch * general::ecran->h);
  };
  Perso corrige;                // sex 0, light skin, every element "Aucun"
  corrige.armeprincipale = 12;  // no weapon picture either
  Perso bizarre;
  bizarre.armeprincipale = 200;
  bizarre.sexe = 5;
  bizarre.couleur_de_peau = 2;
  bizarre.Bras = 250;
  for (int i = 0; i < 11; ++i) bizarre.Vetements[i] = static_cast<Uint8>(240 + i);
  const std::string attendu = image(corrige);
  EXPECT_NE(attendu, std::string(attendu.size(), '\0'));  // the skin was drawn
  EXPECT_EQ(image(bizarre), attendu);
  bizarre.sexe = -3;
  bizarre.couleur_de_peau = static_cast<char>(200);  // unknown skin: the first set
  EXPECT_EQ(image(bizarre), attendu);
  for (int k = 0; k < 3; ++k) Element::CouleurPeau[1][k][0] = avant[k];
  SDL_FreeSurface(peau);
}
