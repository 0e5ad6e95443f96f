// From the tools to the game: a character made in the creator (reached through the editor's exit
// chain) and a map made in the editor, both only through their screens with scripted keys and
// clicks, then the map added to a mission list and played by the real level run, where the new
// character stands as an enemy soldier. And an order given in a running level with the order key
// and two clicks, after which the squad walks to an enemy command centre and takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Mapping.h"
#include "Missions.h"
#include "Ombre.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "caracteristiques.h"
#include "cc.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/EditeurScript.h"
#include "support/LevelSandbox.h"
#include "support/Sandbox.h"
#include "support/SoldierKit.h"
#include "support/WidgetKit.h"

#ifndef ORVANTIS_DATA_DIR
#define ORVANTIS_DATA_DIR "data"
#endif

namespace {

const char* const RECRUE = "Persos/recrue";
const char* const CARTE = "Cartes/recrue";

Objet_de_Reference* entree(int type, const char* nom) {
  for (int i = 0; i < Objet_de_Reference::nb_Objet_de_reference; ++i) {
    Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
    if (e && e->type == type && std::string(nom) == e->Nom.c_str()) return e;
  }
  return nullptr;
}

// The palette's soldier columns as a fresh start of the game makes them: the character entries
// go and "Persos.txt" is read again.
void relire_persos() {
  for (int i = Objet_de_Reference::nb_Objet_de_reference - 1; i >= 0; --i) {
    Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
    if (e && (e->type == 3 || e->type == 4)) delete e;
  }
  Reference_Ennemi::mise_en_page.remettre();
  Reference_Allie::mise_en_page.remettre();
  LecturePersos();
}

// A line added to a list the way a modder does it (no final line feed); the 0-based line number.
int ajouter_ligne(const std::string& liste, const std::string& ligne) {
  std::string d = testsupport::readBytes(liste);
  int n = 0;
  if (!d.empty()) {
    if (d.back() != '\n') d += '\n';
    for (char c : d) n += c == '\n';
  }
  d += ligne;
  testsupport::writeBytes(liste, d);
  return n;
}

// Script pieces of the editor: the category keys and a click on a palette entry.
struct Editeur {
  testsupport::EditeurScript& s;
  int cat = 5;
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
  // An entry below the screen: the column is scrolled until it shows, then clicked where it is.
  void choisir_plus_bas(Objet_de_Reference* e, int frames) {
    aller(e->type);
    s.tenir(controles::C_BAS, frames).attendre(16);
    s.souris([e] { return Rect(e->position.x + 2, e->position.y + 2 - general::Scrolling_Mappeur.y, 0, 0); });
    s.bouton(1, true).attendre(1).bouton(1, false);
  }
};

void vider_monde() {
  LibererNiveau();
  ViderPalette();
}

}  // namespace

TEST(EditeurAuJeu, AMapAndACharacterMadeInTheEditorsPlayInTheGame) {
  if (!testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Persos.txt") ||
      !testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission3.txt"))
    GTEST_SKIP() << "the demo campaign was not generated";
  testsupport::Sandbox box;
  std::filesystem::copy(
      ORVANTIS_DATA_DIR, box.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove("Systeme0.sav");
  // The image cache lives for the whole run and other tests draw their own "Armes/tir.png": the
  // editor (which loads it) and the level do without the tree's one.
  std::filesystem::remove("Armes/tir.png");
  const long widgets_avant = Interface::derniere_interface;
  Interface* const curseur_avant = Interface::Curseur;
  testsupport::headlessScreen();
  platform::useManualClock(0);
  platform::resetScript();
  platform::ignoreRealEvents(true);

  // The game's own start-up.
  initialisation();
  ViderPalette();
  if (demarrage::InitialiserMappeur) demarrage::InitialiserMappeur();
  Logos(nullptr);
  general::continuer = true;
  void (*titre_avant)() = mappeur::EcranTitre;
  mappeur::EcranTitre = nullptr;  // the exit chain's title screen is the next test's business

  // 1. The creator, through the editor's exit chain: a throwaway map, then the character's name,
  //    a man, the enemy jacket and helmet, the next main weapon, the enemy side, life +30.
  ASSERT_GE(Element::dernier_element[0], 3) << "the men's elements Allie and Ennemi are missing";
  // A new character starts from the look the creator last showed: earlier tests leave theirs, so
  // this one starts from none on every row, as in a fresh run.
  for (int& c : Element::Construction_en_cours) c = 0;
  Element::Bras_en_cours = 0;
  const int avant = static_cast<unsigned char>(general::armeprincipale);
  const int arme = avant < 12 ? (avant + 1) % 12 : 0;
  const bool changer_camp = general::camp_perso != 1;
  const long vie = general::vie_perso + 30;
  {
    testsupport::EditeurScript s;
    s.effacer(5).texte("brouillon").entree();
    s.attendre(10).touche(SDLK_RETURN, true, 13);
    s.effacer(14).texte(RECRUE).entree();
    s.attendre(15).entree();  // the sex of a new character: Homme
    auto nav = [&](int sym, int n = 1) {
      for (int i = 0; i < n; ++i) s.attendre(52).tenir(sym, 1);
    };
    auto pnav = [&](int sym, int n = 1) {
      for (int i = 0; i < n; ++i) s.attendre(6).tape(sym);
    };
    nav(SDLK_DOWN, 3);   // "Haut 1"
    nav(SDLK_RIGHT, 2);  // Allie, Ennemi
    nav(SDLK_UP, 4);     // "Casque" through the wrap
    nav(SDLK_RIGHT, 2);
    s.attendre(52).tenir(controles::C_PROP, 1);
    pnav(SDLK_RIGHT);    // main weapon
    pnav(SDLK_DOWN, 7);  // side
    if (changer_camp) pnav(SDLK_LEFT);
    pnav(SDLK_DOWN);  // life
    pnav(SDLK_RIGHT, 3);
    s.attendre(30).tape(SDLK_RETURN, 13);
    s.attendre(30).tape(SDLK_RETURN, 13);
    EXPECT_EQ(Mappeur(), 0);
    ASSERT_FALSE(s.emballe) << "an editor or creator screen did not end";
    EXPECT_TRUE(s.fini());
  }
  const std::string f = testsupport::readBytes(RECRUE);
  ASSERT_EQ(f.size(), 23u) << "the creator did not write the character";
  EXPECT_EQ(static_cast<Uint8>(f[0]), 0u) << "sex";
  EXPECT_EQ(static_cast<Uint8>(f[2]), arme) << "main weapon";
  EXPECT_EQ(static_cast<Uint8>(f[9]), 2u) << "jacket: Ennemi";
  EXPECT_EQ(static_cast<Uint8>(f[16]), 2u) << "helmet: Ennemi";
  EXPECT_EQ(static_cast<Uint8>(f[18]) | static_cast<Uint8>(f[19]) << 8, vie & 0xFFFF) << "life";
  EXPECT_EQ(static_cast<Uint8>(f[22]), 1u) << "enemy side";

  platform::ignoreRealEvents(true);

  // 2. A modder lists it in "Persos.txt"; a new start of the game lists it in the palette.
  ajouter_ligne("Persos.txt", RECRUE);
  relire_persos();
  Objet_de_Reference* recrue = entree(3, RECRUE);
  Objet_de_Reference* debut = entree(7, "Debut.png");
  Objet_de_Reference* cc_allie = entree(7, "cc-allie.png");
  ASSERT_NE(recrue, nullptr) << "the new character is not in the enemies' column";
  ASSERT_NE(debut, nullptr);
  ASSERT_NE(cc_allie, nullptr);
  // The enemies' column is longer than the screen: the new entry is at its end.
  ASSERT_GE(recrue->position.y, 544);
  ASSERT_LT(recrue->position.y, 544 + 400);

  // 3. The map, through the editor's screens: start marker, an allied command centre, the new
  //    character as an enemy, the properties (background, ground, weather, no cinematics,
  //    strengths 5 and 5), saved on leaving.
  {
    testsupport::EditeurScript s;
    Editeur e{s};
    s.effacer(5).texte(CARTE).entree();
    e.choisir(debut);
    s.clic(300, 300);
    e.choisir(cc_allie);
    s.clic(450, 300);
    e.choisir_plus_bas(recrue, 900);
    s.clic(700, 300);
    s.action(controles::C_PROP);
    auto nav = [&](int sym, int n = 1) {
      for (int i = 0; i < n; ++i) s.attendre(6).tape(sym);
    };
    // A text row is typed into between two Returns; a number row takes digits as they come.
    auto remplacer = [&](const std::string& t, bool ligne_de_texte = true) {
      if (ligne_de_texte) s.attendre(2).entree();
      for (int i = 0; i < 40; ++i) s.attendre(1).tape(SDLK_BACKSPACE, 8);
      s.texte(t);
      if (ligne_de_texte) s.attendre(2).entree();
    };
    remplacer("desert/");  // row 0
    nav(SDLK_DOWN);
    remplacer("5", false);  // row 1: allied strength
    nav(SDLK_DOWN);
    remplacer("5", false);  // row 2: enemy strength
    nav(SDLK_DOWN, 2);
    remplacer("sable/");  // row 4
    nav(SDLK_DOWN, 3);
    remplacer("Rien/");  // row 7
    nav(SDLK_DOWN);
    remplacer("aucune");  // row 8
    nav(SDLK_DOWN);
    remplacer("aucune");  // row 9
    nav(SDLK_UP);
    s.tape(SDLK_ESCAPE, 27);  // closes the form
    s.attendre(10).touche(SDLK_RETURN, true, 13);
    s.effacer(14).texte(RECRUE).entree();  // the creator opens on the new character ...
    s.attendre(30).tape(SDLK_RETURN, 13);  // ... and is left at once (it writes it back)
    EXPECT_EQ(Mappeur(), 0);
    ASSERT_FALSE(s.emballe) << "an editor screen did not end";
  }
  platform::ignoreRealEvents(true);
  ASSERT_TRUE(testsupport::fileExists(std::string(CARTE) + ".map"));
  EXPECT_EQ(testsupport::readBytes(RECRUE), f) << "opening and leaving the creator changed the file";
  EXPECT_STREQ(general::nom_fond.c_str(), "desert/");
  EXPECT_STREQ(general::nom_sol.c_str(), "sable/");
  EXPECT_EQ(general::effectifs_map[0], 5);
  EXPECT_EQ(general::effectifs_map[1], 5);

  // 4. The map in mission 3's list (and its lower-case twin), played by the level run.
  const int n = ajouter_ligne("Mission3.txt", std::string(CARTE) + ".map");
  EXPECT_EQ(ajouter_ligne("mission3.txt", std::string(CARTE) + ".map"), n);
  const Perso fichier = LirePerso(RECRUE);
  bool vue = false, ferme = false, meme_description = false;
  int camp = -1;
  long passes = 0;
  platform::useManualClock(100000);
  platform::resetScript();
  platform::setFrameHook([&](long frame) {
    if (!Tramer::Hero) {  // before the level: skip the cinematics
      if (frame % 20 == 0) platform::scheduleKeyTap(frame + 1, SDLK_ESCAPE, 27);
    } else if (general::statut_jeu == 1 && !ferme) {
      for (Tramer* t : Tramer::Persos) {
        if (!t || std::string(t->verifier.c_str()) != RECRUE) continue;
        vue = true;
        camp = t->camp;
        const Perso& d = t->description;
        meme_description = d.armeprincipale == fichier.armeprincipale && d.Vetements[3] == 2 &&
                           d.Vetements[10] == 2 && d.vie_perso == fichier.vie_perso && d.camp_perso;
      }
      if (++passes == 5) {
        ferme = true;
        platform::scheduleQuit(frame + 1);
      }
    }
    if (frame > 200000 && !ferme) {  // a safety net: never hang the suite
      ferme = true;
      platform::scheduleQuit(frame + 1);
    }
  });
  void (*explosion_avant)(SDL_Rect) = props_crochets::creer_explosion;
  props_crochets::creer_explosion = nullptr;
  const int r = JouerMap(2, n);
  platform::setFrameHook(nullptr);
  props_crochets::creer_explosion = explosion_avant;

  EXPECT_EQ(r, 3) << "the window was closed during the level";
  EXPECT_EQ(passes, 5) << "the level was never reached, or ended early";
  EXPECT_TRUE(vue) << "no soldier made from the new character in the level";
  EXPECT_EQ(camp, 1);
  EXPECT_TRUE(meme_description);
  EXPECT_STREQ(general::nom_map.c_str(), (std::string(CARTE) + ".map").c_str());

  vider_monde();
  // The editor's pointer and frame stay alive for the run, out of the widget table.
  while (Interface::derniere_interface > widgets_avant)
    Interface::Interfaces[Interface::derniere_interface - 1]->desenregistrer();
  // The start-up made a pointer of its own: the one of earlier tests comes back.
  if (Interface::Curseur != curseur_avant) {
    delete Interface::Curseur;
    Interface::Curseur = curseur_avant;
  } else if (Interface::Curseur) {
    Interface::Curseur->desenregistrer();
  }
  mappeur::EcranTitre = titre_avant;
  general::continuer = true;
  platform::resetScript();
  platform::ignoreRealEvents(false);
  platform::useRealClock();
}

// In a running level the player opens the order screen with the order key, picks the allied squad
// (row 1 of the list: the heroes' own squad is row 0) and clicks the enemy command centre in the
// frozen world; the order key closes the screen. The squad's AI then walks there and the centre
// changes hands.
TEST(EditeurAuJeu, ASquadOrderedOntoACentreCapturesIt) {
  testsupport::LevelSandbox niveau;
  testsupport::SoldierKit kit;
  testsupport::WidgetScreen ecran;
  const int B = 40, L = 214, SW = 100, SH = 30;
  testsupport::writePNG("Menus/Ordres/banniere.png", 960, B, 20, 20, 60);
  testsupport::writePNG("Menus/Ordres/liste.png", L, 480, 40, 40, 40);
  testsupport::writePNG("Menus/Ordres/squads.png", SW, SH, 0, 120, 0);
  testsupport::writePNG("Menus/Ordres/vehicules.png", SW, SH, 120, 0, 0);
  testsupport::writePNG("Menus/Ordres/barre.png", 300, 30, 60, 60, 60);
  testsupport::writePNG("Divers/cc-allie.png", 100, 100, 0, 176, 0);
  testsupport::writePNG("Divers/cc-ennemi.png", 100, 100, 176, 0, 0);
  testsupport::writePNG("Divers/cc-neutre.png", 100, 100, 176, 176, 176);
  testsupport::SoldierKit::ecrire("ami", testsupport::SoldierKit::perso(0));
  testsupport::SoldierKit::ecrire("ennemi", testsupport::SoldierKit::perso(1));
  const int h = testsupport::testFont() ? TTF_FontHeight(testsupport::testFont()) : 0;
  ASSERT_GT(h, 0);
  Touches.effacer();
  Souris.effacer();
  cc::nb_cc = 0;
  platform::useManualClock(true);

  Tramer* hero = kit.hero(300);
  Tramer* m1 = kit.soldat("ami", 1300);
  Tramer* m2 = kit.soldat("ami", 1400);
  Tramer* cache = kit.soldat("ennemi", 6000);  // an enemy exists, out of play
  cache->affichage = false;
  // The squads as the level lays them out: the heroes' squad 0, the two soldiers in squad 1.
  for (int c = 0; c < 2; ++c) {
    Tramer::nb_escouade[c] = 0;
    for (int e = 0; e < Tramer::NB_ESCOUADES; ++e) {
      Tramer::effectif_escouades[c][e] = 0;
      for (int m = 0; m < Tramer::TAILLE_ESCOUADE; ++m) Tramer::Escouade[c][e][m] = nullptr;
    }
  }
  auto mettre = [](int c, int e, Tramer* t) {
    Tramer::Escouade[c][e][Tramer::effectif_escouades[c][e]++] = t;
    t->escouade_en_cours = e;
    if (Tramer::nb_escouade[c] < e) Tramer::nb_escouade[c] = e;
  };
  mettre(0, 0, hero);
  mettre(0, 1, m1);
  mettre(0, 1, m2);
  for (Tramer* t : {m1, m2}) t->posseder_arme = false;
  cc* centre = niveau.adopter(
      new cc(1, SDL_Rect{1700, static_cast<Sint16>(testsupport::SoldierKit::SOL + 50), 0, 0}));
  niveau.passes(2);
  ASSERT_EQ(m1->get_objectif(), nullptr);

  const long f = platform::frameCount();
  platform::scheduleKeyTap(f + 1, controles::C_ORDRE);
  platform::scheduleMouseButton(f + 4, 1, true, 60, 64 + h + h / 2);
  platform::scheduleMouseButton(f + 5, 1, false, 60, 64 + h + h / 2);
  // Once the squad is picked the camera shows its leader's bottom at the screen's bottom (the
  // world is frozen meanwhile, so the leader stands where the last pass left him).
  const int sx = m1->position.x + m1->TramePrincipale.w / 2 - 480;
  const int sy = m1->position.y + m1->TramePrincipale.h - 544;
  const int x = centre->position.x + 50 - sx, y = centre->position.y + 50 - sy;
  ASSERT_TRUE(x > L && x < 960 && y > 0 && y < 544) << x << "," << y;
  platform::scheduleMouseButton(f + 7, 1, true, x, y);
  platform::scheduleMouseButton(f + 8, 1, false, x, y);
  platform::scheduleKeyTap(f + 10, controles::C_ORDRE);
  EXPECT_EQ(niveau.passes(20), 20);
  EXPECT_FALSE(general::pause);
  ASSERT_EQ(m1->get_objectif(), centre);
  ASSERT_EQ(m2->get_objectif(), centre);
  EXPECT_EQ(hero->get_objectif(), nullptr);
  EXPECT_EQ(centre->camp, 1);

  int n = 0;
  for (; n < 3000 && centre->camp != 0; n += 10) ASSERT_EQ(niveau.passes(10), 10);
  EXPECT_EQ(centre->camp, 0) << "after " << n << " passes";
  EXPECT_LT(std::min(std::abs(m1->calcul_distance(centre)), std::abs(m2->calcul_distance(centre))), 200)
      << "no member of the squad stands at the centre";
  EXPECT_TRUE(general::continuer);
  Touches.effacer();
  Souris.effacer();
  cc::nb_cc = 0;
}
