// The map editor and its properties form, driven through their screens by scripted keys and
// clicks: categories, placement rules, deletion, the properties rows, the exit chain and what the
// game makes of the saved map.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Avis.h"
#include "Classes.h"
#include "Fonctions.h"
#include "Mappeur.h"
#include "Ombre.h"
#include "cc.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/EditeurScript.h"
#include "support/PaletteSandbox.h"
#include "support/WidgetKit.h"

using namespace testsupport;

namespace {

std::string perso(int camp, int arme) {
  std::string o(23, '\0');
  o[2] = static_cast<char>(arme);
  o[18] = 100;
  o[22] = static_cast<char>(camp);
  return o;
}

// A palette like the game's start-up makes it: the empty entry first, the key objects and targets,
// then an obstacle, a destructible object, an enemy, an ally and an allied crew member.
struct Editeur : PaletteSandbox {
  Editeur() {
    Objet_de_Reference* vide = new Objet_de_Reference();
    vide->layer = 1;
    Objet_de_Reference::Vide = vide;
    Reference* r = new Reference(vide, general::origine);
    r->type = Objet_de_Reference::SENTINELLE;
    Reference::Vide = r;
    Reference::References.clear();
    Reference::derniere_Reference = 0;
    for (const char* n : {"Ascenseur.png", "Debut.png", "Fin.png", "cc-allie.png", "cc-neutre.png",
                          "cc-ennemi.png", "defendre.png", "detruire.png", "b-ascenseur.png", "eau.png"})
      writePNG(std::string("Divers/") + n, 40, 40, 200, 200, 0);
    creerObjetsCles();
    writePNG("Obstacles/mur.png", 80, 40, 90, 90, 90);
    writePNG("Objets_destructibles/caisse/intact.png", 60, 60, 120, 60, 0);
    writeBytes("Ennemi1", perso(1, 0));
    writeBytes("Allie1", perso(0, 0));
    writeBytes("Equipage", perso(0, 2));
    mur = new Reference_Obstacle("Obstacles/mur.png");
    caisse = new Reference_ObjetDestructible("caisse");
    ennemi = new Reference_Ennemi("Ennemi1");
    allie = new Reference_Allie("Allie1");
    equipage = new Reference_Allie("Equipage");
    general::nom_fond = "";
    general::nom_sol = "sol";
    general::nom_cine_debut_de_map = "";
    general::nom_cine_fin_de_map = "";
    general::Meteorologie = "";
    general::effectifs_map[0] = general::effectifs_map[1] = 0;
    general::infiltration = 0;
    general::Choix_perso = 0;
    general::temps_map = 0;
    general::Scrolling_Mappeur.y = 0;
    mappeur::CreerPerso = [](char* nom) { nom_perso_demande() = nom; };
    mappeur::EcranTitre = [] { ++titres(); };
    nom_perso_demande().clear();
    titres() = 0;
  }
  ~Editeur() {
    general::Scrolling = scrolling_avant;
    general::Scrolling_Mappeur = palette_avant;
    mappeur::CreerPerso = creer_avant;
    mappeur::EcranTitre = titre_avant;
  }
  static std::string& nom_perso_demande() {
    static std::string n;
    return n;
  }
  static int& titres() {
    static int n = 0;
    return n;
  }
  static Objet_de_Reference* cle(const char* nom) {
    for (int i = 0; i < Objet_de_Reference::nb_Objet_de_reference; ++i) {
      Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
      if (e && e->Nom.c_str() == std::string(nom)) return e;
    }
    return nullptr;
  }
  // The placed items still on the map.
  static std::vector<Reference*> items(int type = -1) {
    std::vector<Reference*> v;
    for (int i = 0; i < Reference::derniere_Reference; ++i) {
      Reference* r = Reference::References[i];
      if (r && r != Reference::Vide && r->type != 13 && (type < 0 || r->type == type)) v.push_back(r);
    }
    return v;
  }

  // Script pieces: the map name prompt, going to a category, picking an entry in the palette.
  void nommer(const std::string& nom) { s.effacer(5).texte(nom).entree(); }
  void aller(int categorie) {
    while (cat != categorie) {
      s.action(controles::C_DROITE);
      cat = mappeur::CategorieSuivante(cat);
    }
  }
  void choisir(Objet_de_Reference* e) {
    aller(e->type);
    s.clic(e->position.x + 2, e->position.y + 2);
  }
  void sortir(const std::string& perso = "Heros") {
    s.attendre(10).touche(SDLK_RETURN, true, 13);
    s.effacer(14).texte(perso).entree();  // over the offered "Nouveau_soldat"
  }

  EditeurScript s;
  WidgetScreen ecran;
  int cat = 5;
  Objet_de_Reference *mur, *caisse, *ennemi, *allie, *equipage;
  void (*creer_avant)(char*) = mappeur::CreerPerso;
  SDL_Rect scrolling_avant = general::Scrolling;
  SDL_Rect palette_avant = general::Scrolling_Mappeur;
  void (*titre_avant)() = mappeur::EcranTitre;
};

}  // namespace

TEST(MapEditor, CategoryOrderSkipsTenAndWraps) {
  struct Cas {
    int de, suivante, precedente;
  } cas[] = {{5, 6, 4}, {9, 11, 8}, {11, 12, 9}, {12, 0, 11}, {0, 1, 12}};
  for (const Cas& c : cas) {
    EXPECT_EQ(mappeur::CategorieSuivante(c.de), c.suivante) << c.de;
    EXPECT_EQ(mappeur::CategoriePrecedente(c.de), c.precedente) << c.de;
  }
  Editeur e;
  e.nommer("cats");
  e.aller(0);  // 6 7 8 9 11 12 0
  e.s.action(controles::C_GAUCHE).action(controles::C_GAUCHE).action(controles::C_GAUCHE);
  e.sortir();
  EXPECT_EQ(Mappeur(), 0);
  EXPECT_FALSE(e.s.emballe);
  EXPECT_EQ(mappeur::categorie_actuelle, 9);  // 0 -> 12 -> 11 -> 9
}

TEST(MapEditor, SessionBuildsAMapThatTheGamePlays) {
  Editeur e;
  Objet_de_Reference* debut = Editeur::cle("Debut.png");
  Objet_de_Reference* detruire = Editeur::cle("detruire.png");
  Objet_de_Reference* cc_allie = Editeur::cle("cc-allie.png");
  e.nommer("essai");
  // The selection starts on the third entry (the start marker); a second one replaces the first.
  e.s.clic(300, 200).clic(420, 260);
  e.choisir(e.mur);
  e.s.clic(500, 300);
  e.choisir(e.caisse);
  e.s.clic(600, 300);
  e.choisir(cc_allie);
  e.s.clic(700, 300);
  e.choisir(e.ennemi);
  e.s.clic(800, 200);
  e.choisir(detruire);
  e.s.clic(300, 450);  // empty ground: refused, no prompt
  e.s.clic(600, 300).effacer(3).texte("250").entree();
  e.s.clic(605, 305);  // already carries a marker: refused
  // Properties: background name, allied strength 12, infiltration on, hero Lisk, 10 seconds.
  e.s.action(controles::C_PROP);
  // A new map starts from the first campaign map's properties: "foret/", 110 allies, the
  // player's choice of hero. A text row takes letters between two Returns.
  e.s.attendre(8).entree().effacer(6).texte("jungle").entree();
  auto nav = [&](int sym, int n = 1) {
    for (int i = 0; i < n; ++i) e.s.attendre(6).tape(sym);
  };
  nav(SDLK_DOWN);
  e.s.effacer(3).texte("12");
  nav(SDLK_DOWN, 4);
  nav(SDLK_RIGHT);
  nav(SDLK_DOWN);
  nav(SDLK_RIGHT);  // "Varkon ou Lisk" -> "Lisk"
  nav(SDLK_UP, 7);  // 6 -> 12 through the wrap
  nav(SDLK_RIGHT);
  e.s.tape(SDLK_RETURN, 13);  // on a row that is not a text row: closes the form
  e.sortir("Heros");

  general::nom_map = "";
  const long t0 = platform::ticks(), f0 = platform::frameCount();
  EXPECT_EQ(Mappeur(), 0);
  ASSERT_FALSE(e.s.emballe);
  // The editor, its form and its prompts wait their period on the clock every pass (only the
  // blank screens flipped before the prompts do not).
  const long passes = platform::frameCount() - f0, duree = platform::ticks() - t0;
  EXPECT_GE(duree, (passes - 3) * PERIODE_ECRAN_MS) << passes << " passes";
  EXPECT_LE(duree, passes * PERIODE_ECRAN_MS) << passes << " passes";
  EXPECT_EQ(Editeur::nom_perso_demande(), "Heros");
  EXPECT_EQ(Editeur::titres(), 1);
  EXPECT_STREQ(general::nom_map.c_str(), "essai");
  ASSERT_TRUE(fileExists("essai.map"));
  EXPECT_EQ(Reference::derniere_Reference, 0);  // the editor released its items

  // The editor reads back exactly one start marker, the marker on the crate with its size.
  LireMap();
  std::vector<Reference*> debuts;
  for (Reference* r : Editeur::items(7))
    if (r->Nom == debut->Nom.texte) debuts.push_back(r);
  ASSERT_EQ(debuts.size(), 1u);
  EXPECT_EQ(debuts[0]->position.x, 410);
  EXPECT_EQ(debuts[0]->position.y, 250);
  ASSERT_EQ(Editeur::items(0).size(), 1u);
  Reference* marque = Editeur::items(0)[0];
  EXPECT_EQ(marque->retourner_vie(), 250);
  EXPECT_EQ(marque->position.x, 585);
  EXPECT_EQ(marque->position.y, 285);
  EXPECT_EQ(Editeur::items(3).size(), 1u);
  EXPECT_EQ(Reference_Perso::nb_ennemis, 1);
  DesallouerMap();
  Reference_Perso::nb_ennemis = 0;

  // The game reader.
  general::nom_map = "essai.map";
  LireMap2();
  Mapping* obstacle = nullptr;
  Objet_Destructible* cible = nullptr;
  cc* centre = nullptr;
  for (Mapping* m : PaletteSandbox::objets()) {
    if (m->type_objet == OBJET_OBSTACLE) obstacle = m;
    if (auto* d = dynamic_cast<Objet_Destructible*>(m)) cible = d;
    if (auto* c = dynamic_cast<cc*>(m)) centre = c;
  }
  ASSERT_NE(obstacle, nullptr);
  EXPECT_EQ(obstacle->position.x, 2 * 480 - 480);
  EXPECT_EQ(obstacle->position.y, 2 * 290 - 544);
  ASSERT_NE(cible, nullptr);
  EXPECT_EQ(cible->camp, 1);
  EXPECT_EQ(cible->vie_max, 250);
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->position.x, 2 * 690 - 480);
  EXPECT_EQ(general::Debut_map.x, 2 * 410 - 480);
  EXPECT_EQ(general::Debut_map.y, 2 * 250 - 544);
  EXPECT_STREQ(general::nom_fond.c_str(), "jungle");
  EXPECT_EQ(general::effectifs_map[0], 12);
  EXPECT_EQ(general::infiltration, 1);
  EXPECT_EQ(general::Choix_perso, 2);
  EXPECT_EQ(general::temps_map, 10);
}

#ifndef ORVANTIS_DATA_DIR
#define ORVANTIS_DATA_DIR "data"
#endif

// With the generated ground strip of the editor: a block put down resting on the strip, as seen on
// the screen, stands on the levels' ground line in play (the feet of a soldier standing on the
// ground are at y 521), and the strip runs under the whole map view.
TEST(MapEditor, WhatRestsOnTheGroundStripStandsOnTheGround) {
  const std::string bande = std::string(ORVANTIS_DATA_DIR) + "/Sol/base.png";
  if (!fileExists(bande)) GTEST_SKIP() << "the demo data tree was not generated";
  Editeur e;
  std::filesystem::create_directories("Sol");
  std::filesystem::copy_file(bande, "Sol/base.png", std::filesystem::copy_options::overwrite_existing);
  const Uint32 gris = SDL_MapRGB(general::ecran->format, 122, 122, 122);
  auto pixel = [](int x, int y) {
    SDL_Surface* s = general::ecran;
    Uint32 v = 0;
    std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    return v;
  };
  int bord = -1, colonnes_sans_sol = -1;
  std::vector<int> bords;
  // Measured on the frame last drawn: the top edge of the strip in a few columns, and how many
  // columns of the map view (x 200 to 959) have no strip at the bottom.
  auto mesurer = [&] {
    SDL_LockSurface(general::ecran);
    colonnes_sans_sol = 0;
    for (int x = 200; x < general::ecran->w; ++x)
      colonnes_sans_sol += pixel(x, general::ecran->h - 1) == gris;
    for (int x : {260, 480, 700, 930}) {
      int y = general::ecran->h - 1;
      while (y > 0 && pixel(x, y - 1) != gris) --y;
      bords.push_back(y);
    }
    SDL_UnlockSurface(general::ecran);
    bord = bords[2];
  };
  // a block of its own name: the image cache keeps every picture for the whole run
  writePNG("Obstacles/bloc_pose_sur_le_sol.png", 60, 36, 90, 90, 90);
  Objet_de_Reference* bloc_entree = new Reference_Obstacle("Obstacles/bloc_pose_sur_le_sol.png");
  const int h = bloc_entree->TramePrincipale.h;
  ASSERT_EQ(h, 18);
  e.nommer("sol");
  e.choisir(bloc_entree);
  e.s.attendre(16).souris([&] {
    mesurer();
    return Rect(700, 300, 0, 0);
  });
  // the click that puts the block's bottom on the strip's edge (the block is centred on the click)
  e.s.attendre(4).souris([&] { return Rect(700, bord - (h - h / 2), 0, 0); });
  e.s.bouton(1, true).attendre(1).bouton(1, false);
  e.sortir();
  general::nom_map = "";
  EXPECT_EQ(Mappeur(), 0);
  ASSERT_FALSE(e.s.emballe);
  EXPECT_EQ(colonnes_sans_sol, 0) << "the ground strip leaves part of the map view bare";
  ASSERT_EQ(bords.size(), 4u);
  for (int b : bords) EXPECT_EQ(b, bord) << "the strip's top edge is not level";
  ASSERT_GT(bord, 400);

  general::nom_map = "sol.map";
  LireMap2();
  Mapping* bloc = nullptr;
  for (Mapping* m : PaletteSandbox::objets())
    if (m->type_objet == OBJET_OBSTACLE) bloc = m;
  ASSERT_NE(bloc, nullptr);
  // editor coordinates are half scale: the world line is met within one editor pixel
  EXPECT_EQ(bloc->TramePrincipale.h, 36);
  EXPECT_NEAR(bloc->position.y + bloc->TramePrincipale.h, 521, 2) << "the block floats or sinks in play";
}

TEST(MapEditor, SoldierLimitMarkerHostsAndDeletion) {
  Editeur e;
  // 50 enemies already on the map.
  const Perso p = LirePerso("Ennemi1");
  for (int i = 0; i < 50; ++i) (new Reference_Perso(e.ennemi, Rect(5000, 5000, 0, 0), p))->compter();
  ASSERT_EQ(Reference_Perso::nb_ennemis, 50);
  // The editor reads the map first: write the 50 enemies as the map it opens.
  general::nom_map = "limite";
  ASSERT_TRUE(SauvegarderMap());
  DesallouerMap();
  ASSERT_EQ(Reference_Perso::nb_ennemis, 0);

  Objet_de_Reference* detruire = Editeur::cle("detruire.png");
  Objet_de_Reference* defendre = Editeur::cle("defendre.png");
  e.nommer("limite");
  e.choisir(e.ennemi);
  e.s.clic(300, 100);  // the 51st enemy: refused
  e.choisir(e.allie);
  e.s.clic(400, 100);  // an ally is still accepted
  e.choisir(e.equipage);
  e.s.clic(500, 100);  // a crew member is never counted
  e.choisir(detruire);
  e.s.clic(400, 100);  // only an ally there: refused
  e.choisir(defendre);
  e.s.clic(400, 100).entree();  // an ally to protect: 100 hit points
  e.choisir(e.caisse);
  e.s.clic(700, 300);
  e.choisir(detruire);
  e.s.clic(700, 300).entree();
  e.s.clic(700, 300, 3);        // objectives current: the crate stays, only its marker goes
  e.s.clic(700, 300).entree();  // a marker again on the crate
  e.choisir(e.caisse);
  e.s.clic(700, 300, 3);  // destructibles current: the crate goes with its marker
  e.s.clic(200, 300);     // x = 200: nothing placed, the selection stays
  e.s.attendre(5).quitter();
  e.s.attendre(5).tape(SDLK_n, 'n');  // "Save changes to limite?": no
  const std::string avant = readBytes("limite.map");

  EXPECT_EQ(Mappeur(), 0);
  ASSERT_FALSE(e.s.emballe);
  EXPECT_EQ(Editeur::titres(), 0);  // closing the window without saving chains nothing
  EXPECT_EQ(readBytes("limite.map"), avant);
  EXPECT_EQ(Editeur::items(3).size(), 50u);
  EXPECT_EQ(Editeur::items(4).size(), 2u);
  EXPECT_EQ(Reference_Perso::nb_ennemis, 50);
  EXPECT_EQ(Reference_Perso::nb_allies, 1);
  EXPECT_EQ(Editeur::items(6).size(), 0u);
  ASSERT_EQ(Editeur::items(0).size(), 1u);
  Reference* garde = Editeur::items(0)[0];
  EXPECT_EQ(garde->Nom, defendre->Nom.texte);
  EXPECT_EQ(garde->position.x, 400 - 32);
  EXPECT_EQ(garde->TramePrincipale.w, 65);
  EXPECT_EQ(garde->retourner_vie(), 100);
  EXPECT_EQ(mappeur::selection, e.caisse);
}

TEST(MapEditor, UnwritableNamesKeepTheOldFileAndTheEditorRuns) {
  struct Cas {
    std::string nom;
    bool lecture_seule;
  } cas[] = {{"absent/carte", false}, {"protegee", true}, {std::string(300, 'n'), false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom.substr(0, 20));
    Editeur e;
    const std::string fichier = c.nom + ".map";
    if (c.lecture_seule) {
      writeBytes(fichier, "OLD");
      chmod(fichier.c_str(), 0444);
    }
    e.nommer(c.nom);
    e.s.clic(300, 200);
    e.sortir("Heros");
    EXPECT_EQ(Mappeur(), 0);
    EXPECT_FALSE(e.s.emballe);
    EXPECT_EQ(Editeur::titres(), 1);  // the exit chain went on
    if (c.lecture_seule)
      EXPECT_EQ(readBytes(fichier), "OLD");
    else
      EXPECT_EQ(std::fopen(fichier.c_str(), "rb"), nullptr);
  }
}

TEST(MapEditor, PromptsTakeAnyTextAndOddPropertyValuesStayInRange) {
  Editeur e;
  // Latin-1 goes into the name as typed; Tab and Escape type nothing.
  e.s.effacer(5).texte("\xE9t").tape(SDLK_TAB, 9).tape(SDLK_ESCAPE, 27).texte("\xE9").entree();
  e.s.action(controles::C_PROP);
  auto nav = [&](int sym, int n = 1) {
    for (int i = 0; i < n; ++i) e.s.attendre(6).tape(sym);
  };
  // Row 0, the background's name: Tab and Delete type nothing into a text row either.
  e.s.attendre(6).entree().tape(SDLK_TAB, 9).tape(SDLK_DELETE, 127).texte("q").entree();
  nav(SDLK_UP, 8);              // row 5
  nav(SDLK_RIGHT);              // infiltration 2 cannot be toggled
  nav(SDLK_DOWN);               // row 6
  nav(SDLK_RIGHT);              // hero choice 7 -> 0
  nav(SDLK_LEFT);               // 0 -> 2
  nav(SDLK_UP, 5);              // row 1
  e.s.texte("99999999999999");  // digits beyond what the file holds are refused
  e.s.tape(SDLK_RETURN, 13);
  e.s.attendre(10).quitter();
  e.s.attendre(5).tape(SDLK_n, 'n');  // the properties changed: not saved
  // The map exists with odd property values (a hand-made file): the form keeps them in range.
  general::nom_map = "\xE9t\xE9";
  general::infiltration = 2;
  general::Choix_perso = 7;
  general::nom_fond = "fond2.png";
  general::effectifs_map[0] = 0;
  ASSERT_TRUE(SauvegarderMap());
  EXPECT_EQ(Mappeur(), 0);
  ASSERT_FALSE(e.s.emballe);
  EXPECT_STREQ(general::nom_map.c_str(), "\xE9t\xE9");
  EXPECT_STREQ(general::nom_fond.c_str(), "fond2.pngq");
  EXPECT_EQ(general::infiltration, 2);
  EXPECT_EQ(general::Choix_perso, 2);
  EXPECT_EQ(general::effectifs_map[0], 999999999);
}

// Undo and redo through the editor's chords: place, place, delete, undo, undo, redo.
TEST(MapEditor, UndoAndRedoWalkTheHistoryInOrder) {
  Editeur e;
  e.nommer("histoire");
  e.choisir(e.mur);
  e.s.clic(500, 300);  // the wall
  e.choisir(e.caisse);
  e.s.clic(700, 300);  // the crate
  e.choisir(e.mur);
  e.s.clic(500, 300, 3);  // the wall deleted
  auto etat = std::make_shared<std::vector<std::vector<std::string>>>();
  auto relever = [etat] {
    std::vector<std::string> noms;
    for (Reference* r : Editeur::items()) noms.push_back(r->Nom);
    etat->push_back(noms);
  };
  e.s.attendre(3).accord(SDLK_z, KMOD_LCTRL);  // the wall comes back, before the crate
  e.s.souris([relever] {
    relever();
    return Rect(300, 300, 0, 0);
  });
  e.s.attendre(3).accord(SDLK_z, KMOD_RCTRL);  // the crate goes
  e.s.souris([relever] {
    relever();
    return Rect(300, 300, 0, 0);
  });
  e.s.attendre(3).accord(SDLK_y, KMOD_LCTRL);  // the crate again
  e.s.souris([relever] {
    relever();
    return Rect(300, 300, 0, 0);
  });
  e.s.attendre(3).accord(SDLK_z, SDLMod(KMOD_LCTRL | KMOD_LSHIFT));  // the deletion redone
  e.s.souris([relever] {
    relever();
    return Rect(300, 300, 0, 0);
  });
  e.sortir();
  EXPECT_EQ(Mappeur(), 0);
  ASSERT_FALSE(e.s.emballe);
  const std::string mur = "Obstacles/mur.png", caisse = "caisse";
  ASSERT_EQ(etat->size(), 4u);
  EXPECT_EQ((*etat)[0], (std::vector<std::string>{mur, caisse}));
  EXPECT_EQ((*etat)[1], (std::vector<std::string>{mur}));
  EXPECT_EQ((*etat)[2], (std::vector<std::string>{mur, caisse}));
  EXPECT_EQ((*etat)[3], (std::vector<std::string>{caisse}));
  EXPECT_EQ(general::Scrolling_Mappeur.y, 0) << "Ctrl+Z is not the palette's z";
  // What was saved at the exit is the map on screen.
  LireMap();
  std::vector<std::string> lus;
  for (Reference* r : Editeur::items()) lus.push_back(r->Nom);
  EXPECT_EQ(lus, (std::vector<std::string>{caisse}));
  DesallouerMap();
}

// A deleted soldier comes back with the objective marker that went with him, and the side's
// count with him.
TEST(MapEditor, UndoingADeletedSoldierRestoresItsMarkers) {
  Editeur e;
  Objet_de_Reference* detruire = Editeur::cle("detruire.png");
  general::nom_map = "soldat";
  mappeur::ViderHistorique();
  general::Scrolling = general::origine;
  mappeur::Modifier([&] { mappeur::Placer(e.ennemi, 400, 200); });
  ASSERT_EQ(Editeur::items(3).size(), 1u);
  const SDL_Rect ou = Editeur::items(3)[0]->position;
  e.s.effacer(3).texte("77").entree();  // the marker's hit points prompt
  mappeur::Modifier([&] { mappeur::Placer(detruire, 400, 200); });
  ASSERT_EQ(Editeur::items(0).size(), 1u);
  mappeur::Modifier([&] { mappeur::Supprimer(3, 400, 200); });
  EXPECT_TRUE(Editeur::items(3).empty());
  EXPECT_TRUE(Editeur::items(0).empty());
  EXPECT_EQ(Reference_Perso::nb_ennemis, 0);

  ASSERT_TRUE(mappeur::Annuler());
  ASSERT_EQ(Editeur::items(3).size(), 1u);
  ASSERT_EQ(Editeur::items(0).size(), 1u);
  EXPECT_EQ(Reference_Perso::nb_ennemis, 1);
  Reference* marque = Editeur::items(0)[0];
  EXPECT_EQ(marque->retourner_vie(), 77);
  EXPECT_EQ(marque->position.x, ou.x);
  EXPECT_EQ(marque->position.y, ou.y);
  EXPECT_EQ(marque->TramePrincipale.w, Editeur::items(3)[0]->TramePrincipale.w);
  EXPECT_EQ(static_cast<Reference_Perso*>(Editeur::items(3)[0])->perso.camp_perso, true);
  // A refused placement (the marker's spot already marked) is no change and leaves redo alone.
  mappeur::Modifier([&] { mappeur::Placer(detruire, 400, 200); });
  EXPECT_EQ(mappeur::NbRetablissables(), 1u);
  EXPECT_EQ(mappeur::NbAnnulables(), 2u);
  // A new change forgets the redo.
  mappeur::Modifier([&] { mappeur::Placer(e.mur, 700, 300); });
  EXPECT_EQ(mappeur::NbRetablissables(), 0u);
  EXPECT_FALSE(mappeur::Retablir());
  DesallouerMap();
  mappeur::ViderHistorique();
}

// Undo after a save, then save again: the file is the earlier one byte for byte, properties too.
TEST(MapEditor, UndoAfterSaveThenSaveWritesTheEarlierMap) {
  Editeur e;
  general::nom_map = "octets";
  general::Scrolling = general::origine;
  mappeur::ViderHistorique();
  mappeur::Modifier([&] { mappeur::Placer(e.mur, 500, 300); });
  mappeur::Modifier([&] { mappeur::Placer(e.allie, 300, 200); });
  ASSERT_TRUE(mappeur::Sauvegarder());
  const std::string premier = readBytes("octets.map");
  mappeur::Modifier([&] { mappeur::Supprimer(2, 500, 300); });
  mappeur::Modifier([] {
    general::temps_map = 600;
    general::nom_fond = "neige";
    general::effectifs_map[1] = 40;
  });
  ASSERT_TRUE(mappeur::Sauvegarder());
  ASSERT_NE(readBytes("octets.map"), premier);
  ASSERT_TRUE(mappeur::Annuler());
  ASSERT_TRUE(mappeur::Annuler());
  EXPECT_EQ(general::temps_map, 0);
  EXPECT_STREQ(general::nom_fond.c_str(), "");
  ASSERT_TRUE(mappeur::Sauvegarder());
  EXPECT_EQ(readBytes("octets.map"), premier);
  // Opening another map forgets the history.
  mappeur::ViderHistorique();
  EXPECT_FALSE(mappeur::Annuler());
  DesallouerMap();
}

// A picture the game once found missing is looked for again when the editor opens: a map maker
// who adds it while the game runs sees it there.
TEST(MapEditor, OpeningItLooksAgainForPicturesFoundMissingBefore) {
  Editeur e;
  ASSERT_TRUE(testsupport::writePNG("modele.png", 3, 3, 9, 9, 9));
  EXPECT_EQ(AllouerImage("Objets/ajoutee.png", 0, false), nullptr);
  testsupport::makeParents("Objets/ajoutee.png");
  // Put in place behind the game's back (a rename tells the caches nothing).
  ASSERT_EQ(std::rename("modele.png", "Objets/ajoutee.png"), 0);
  ASSERT_EQ(AllouerImage("Objets/ajoutee.png", 0, false), nullptr) << "the name is not known missing";
  e.nommer("vue");
  e.sortir();
  EXPECT_EQ(Mappeur(), 0);
  EXPECT_FALSE(e.s.emballe);
  SDL_Surface* s = AllouerImage("Objets/ajoutee.png", 0, false);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 3);
}

// Nothing lost on leaving: closing the window or pressing Escape with a change not saved asks
// "Save changes to <name>? (y/n, Escape to stay)"; yes writes the map and says so, no leaves it,
// Escape stays in the editor. A map without changes is left at once.
TEST(MapEditor, LeavingWithUnsavedChangesAsksAndTheAnswerDecides) {
  struct Cas {
    const char* nom;
    bool change, fermer;
    std::function<void(EditeurScript&)> reponse;
    bool ecrit, continuer;  // a question left unanswered would hold the editor: the script fails
  };
  const Cas cas[] = {
      {"closed, yes", true, true, [](EditeurScript& s) { s.attendre(5).tape(SDLK_y, 'y'); }, true, false},
      {"closed, no", true, true, [](EditeurScript& s) { s.attendre(5).tape(SDLK_n, 'n'); }, false, false},
      {"Escape, yes", true, false, [](EditeurScript& s) { s.attendre(5).tape(SDLK_y, 'y'); }, true, true},
      {"Escape, French yes", true, false, [](EditeurScript& s) { s.attendre(5).tape(SDLK_o, 'o'); }, true,
       true},
      {"Escape, no", true, false, [](EditeurScript& s) { s.attendre(5).tape(SDLK_n, 'n'); }, false, true},
      // Escape at the question stays: the map is there still, and a later Escape asks again.
      {"Escape, stay, then yes", true, false,
       [](EditeurScript& s) {
         s.attendre(5).tape(SDLK_ESCAPE, 27);
         s.attendre(10).tape(SDLK_ESCAPE, 27);
         s.attendre(5).tape(SDLK_y, 'y');
       },
       true, true},
      {"nothing changed", false, false, [](EditeurScript&) {}, false, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Editeur e;
    e.nommer("neuve");
    if (c.change) e.s.clic(300, 200);  // the start marker
    e.s.attendre(5);
    if (c.fermer)
      e.s.quitter();
    else
      e.s.tape(SDLK_ESCAPE, 27);
    c.reponse(e.s);
    EXPECT_EQ(Mappeur(), 0);
    EXPECT_FALSE(e.s.emballe);
    EXPECT_EQ(fileExists("neuve.map"), c.ecrit);
    EXPECT_EQ(general::continuer, c.continuer);
    EXPECT_EQ(Editeur::titres(), 0);  // neither way goes on to the creator
    if (c.ecrit) {
      EXPECT_EQ(AvisEnCours(), "Saved: neuve.map");
      if (c.fermer) DesallouerMap();  // closing leaves the map on screen; Escape lets it go
      EXPECT_EQ(Reference::derniere_Reference, 0);
      LireMap();
      EXPECT_EQ(Editeur::items(7).size(), 1u);  // the marker placed before leaving
      DesallouerMap();
    }
    std::remove("neuve.map");
    general::continuer = true;
  }
}

// What stands on the ground rests on the ground line when dropped within 16 pixels of it; Shift
// places it where it was dropped, and soldiers are never moved.
TEST(MapEditor, DroppedNearTheGroundLineThingsRestOnIt) {
  Editeur e;
  general::Scrolling = Rect(0, 0, 0, 0);
  mappeur::ligne_de_sol = 500;
  const int h = e.mur->TramePrincipale.h;  // the wall's thumbnail, centred on the click
  struct Cas {
    int bas;  // where the foot of the dropped wall would be
    bool shift;
    int attendu;
  };
  const Cas cas[] = {{490, false, 500}, {484, false, 500}, {483, false, 483}, {516, false, 500},
                     {517, false, 517}, {500, false, 500}, {490, true, 490},  {300, false, 300}};
  for (const Cas& c : cas) {
    Touches[SDLK_LSHIFT] = c.shift;
    mappeur::Placer(e.mur, 400, c.bas - (h - h / 2));
    ASSERT_FALSE(Editeur::items(2).empty());
    Reference* r = Editeur::items(2).back();
    EXPECT_EQ(r->position.y + r->TramePrincipale.h, c.attendu) << c.bas << (c.shift ? " with Shift" : "");
    delete r;
  }
  Touches[SDLK_LSHIFT] = false;
  mappeur::Placer(e.allie, 400, 490 - 32);
  ASSERT_EQ(Editeur::items(4).size(), 1u);
  EXPECT_EQ(Editeur::items(4)[0]->position.y, 490 - 32 - 32);
  delete Editeur::items(4)[0];
  mappeur::ligne_de_sol = -1;
}

// A map that does not exist yet starts with the first campaign map's strengths and scenery.
TEST(MapEditor, ANewMapStartsWithPropertiesAMapMakerWouldKeep) {
  Editeur e;
  general::effectifs_map[0] = general::effectifs_map[1] = 0;
  general::nom_fond = "ancien/";
  general::nom_cine_debut_de_map = "prologue";
  e.nommer("toute_neuve");
  e.s.attendre(10).tape(SDLK_ESCAPE, 27);  // nothing changed: no question
  EXPECT_EQ(Mappeur(), 0);
  ASSERT_FALSE(e.s.emballe);
  EXPECT_EQ(general::effectifs_map[0], 110);
  EXPECT_EQ(general::effectifs_map[1], 30);
  EXPECT_STREQ(general::nom_fond.c_str(), "foret/");
  EXPECT_STREQ(general::nom_sol.c_str(), "herbe/");
  EXPECT_STREQ(general::nom_cine_debut_de_map.c_str(), "");
  EXPECT_EQ(general::Choix_perso, 1);
  EXPECT_FALSE(fileExists("toute_neuve.map"));
}

namespace {
struct EssaiVu {
  int appels = 0;
  std::string fichier, octets, nom_map;
  SDL_Rect scrolling{};
  size_t annulables = 0;
};
EssaiVu g_essai;
// The level run of the test play, played by a stand-in that looks at what it was given and then
// disturbs what a level disturbs.
int faux_essai(const char* fichier) {
  ++g_essai.appels;
  g_essai.fichier = fichier;
  g_essai.octets = readBytes(fichier);
  g_essai.nom_map = general::nom_map.c_str();
  g_essai.scrolling = general::Scrolling;
  g_essai.annulables = mappeur::NbAnnulables();
  general::nom_map = fichier;
  general::nom_fond = "defaut";
  general::effectifs_map[1] = 999;
  general::Scrolling = Rect(1234, 56, 0, 0);
  general::zoom = 1.0;
  general::dezoom = 0;
  return 1;
}
}  // namespace

// F5 plays the map being made from a temporary file, then the editor is back as it was: the map,
// its properties, the scroll position, and an undo history that still walks back.
TEST(MapEditor, TestPlayComesBackToTheMapAsItWas) {
  Editeur e;
  g_essai = EssaiVu();
  int (*avant)(const char*) = mappeur::JouerEssai;
  mappeur::JouerEssai = &faux_essai;
  e.nommer("essai_f5");
  e.s.clic(300, 200);  // the start marker
  e.choisir(e.mur);
  e.s.clic(500, 300);
  e.s.attendre(5).tenir(SDLK_RIGHT, 4);  // the view scrolls
  e.s.attendre(5).tape(SDLK_F5);
  e.s.attendre(10).accord(SDLK_z, KMOD_LCTRL);               // the wall goes again
  e.s.attendre(10).quitter().attendre(5).tape(SDLK_n, 'n');  // closed: the map stays on screen
  const SDL_Rect palette = general::Scrolling_Mappeur;
  const int dezoom_avant = general::dezoom;
  general::dezoom = 1;  // the editor draws its half-size pictures
  EXPECT_EQ(Mappeur(), 0);
  mappeur::JouerEssai = avant;
  ASSERT_FALSE(e.s.emballe);
  ASSERT_EQ(g_essai.appels, 1);
  EXPECT_EQ(g_essai.fichier, mappeur::FichierEssai());
  EXPECT_FALSE(g_essai.octets.empty()) << "the map was not written for the play";
  EXPECT_FALSE(fileExists(g_essai.fichier)) << "the temporary file stays behind";
  EXPECT_FALSE(fileExists("essai_f5.map")) << "the play saved over the map";
  EXPECT_EQ(g_essai.nom_map, "essai_f5");
  EXPECT_GT(g_essai.scrolling.x, 0);
  EXPECT_EQ(g_essai.annulables, 2u);
  // Back in the editor, as it was.
  EXPECT_STREQ(general::nom_map.c_str(), "essai_f5");
  EXPECT_STREQ(general::nom_fond.c_str(), "foret/");
  EXPECT_EQ(general::effectifs_map[1], 30);
  EXPECT_EQ(general::Scrolling.x, g_essai.scrolling.x);
  EXPECT_EQ(general::Scrolling.y, g_essai.scrolling.y);
  EXPECT_EQ(general::Scrolling_Mappeur.y, palette.y);
  EXPECT_EQ(general::dezoom, 1);
  general::dezoom = dezoom_avant;
  EXPECT_EQ(Editeur::items(2).size(), 0u);  // undone after the play
  EXPECT_EQ(Editeur::items(7).size(), 1u);
  EXPECT_EQ(mappeur::NbAnnulables(), 1u);
}
