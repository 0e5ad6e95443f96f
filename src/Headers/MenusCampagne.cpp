// The main menu, the mission choice, the map choice of a finished mission and the credits.
#include <memory>
#include <vector>

#include "Classes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Menus.h"
#include "Reglages.h"

namespace {
using menus::Textes;

// Missions the list can show: finished ones plus the current one, within the seven of the
// campaign (a slot may claim any number of finished missions).
int nb_missions_listees() {
  long n = general::nb_mission_accompli;
  if (n < 0) n = 0;
  if (n > 6) n = 6;
  return static_cast<int>(n) + 1;
}

// The French column of the label table holds one more entry ("Informations") than the English
// one: each English label is matched with its French label by meaning.
const int FRANCAIS_DE[5] = {0, 1, 3, 4, 5};
const char* intro(int i) {
  return retourneur(general::Intro[1][FRANCAIS_DE[i]], general::Intro[0][i], reglages::Langue());
}
}  // namespace

const char* ItemMenuPrincipal(int i) {
  if (i == 4) return reglages::T("Rediffusions", "Replays");
  if (i == 5) return reglages::T("R\xE9glages", "Settings");
  if (i == 6)
    return reglages::T(
        "\xC9"
        "diteur de cartes",
        "Map editor");
  return intro(i < 4 ? i : 4);
}

namespace {
// Where the main menu's entries stand, on the menu itself and behind the story page.
constexpr int Y_ITEMS_MENU[NB_ITEMS_MENU] = {230, 252, 272, 294, 316, 338, 360, 390};

void ecrire_menu_principal(Textes& items) {
  for (int i = 0; i < NB_ITEMS_MENU; ++i) menus::Texte(items, ItemMenuPrincipal(i), 26, Y_ITEMS_MENU[i]);
}
}  // namespace

void EcranTitre2(SDL_Surface* fond) {
  // The entries, in their order; the last one ends the game.
  enum { HISTOIRE, STATISTIQUES, CREDITS, CONTROLES, REPLAYS, REGLAGES, EDITEUR, QUITTER, NB_ENTREES };
  static_assert(NB_ENTREES == NB_ITEMS_MENU, "one label per entry");
  menus::Choix c{0, false};
  {
    SDL_Surface* nav = menus::Charger("Menus/Start/navigation.png");
    const int* ys = Y_ITEMS_MENU;
    Textes items;
    ecrire_menu_principal(items);
    // The menu comes back on the entry the player left it from.
    c = menus::Boucle(fond, NB_ENTREES, menus::memoire().principal, true, nav, nullptr, [&](int choix) {
      menus::Rectangle(26 - 14, ys[choix], 206, 18, 122, 122, 122);
      menus::Dessiner(items);
    });
    menus::memoire().principal = c.index;
    menus::Liberer(nav);
  }
  if (general::continuer) {
    if (c.echap) {
      EcranTitre2(fond);
    } else {
      switch (c.index) {
        case HISTOIRE:
          histoire(fond);
          break;
        case STATISTIQUES:
          statistiques(fond);
          break;
        case CREDITS:
          credits(fond);
          break;
        case CONTROLES:
          Assignations();
          if (general::continuer) EcranTitre2(fond);
          break;
        case REPLAYS:
          EcranReplays(fond);
          if (general::continuer) EcranTitre2(fond);
          break;
        case REGLAGES:
          EcranReglages(fond);
          if (general::continuer) EcranTitre2(fond);
          break;
        case EDITEUR:
          // As the title screen's chord: the editor, then the creator when it is left with Return.
          if (menus_crochets::Mappeur) menus_crochets::Mappeur();
          if (general::continuer) EcranTitre2(fond);
          break;
        default:
          // The game ends only once the player says so.
          if (!menus::ConfirmerQuitter() && general::continuer) EcranTitre2(fond);
          break;
      }
    }
  }
  general::continuer = false;
}

void histoire(SDL_Surface* fond) {
  int resultat = 0;
  bool lance = false;
  menus::Choix c{0, true};
  {
    SDL_Surface* nav = menus::Charger("Menus/Start/navigation.png");
    SDL_Surface* nav2 = menus::Charger("Menus/Start/navigation2.png");
    SDL_Surface* images[7];
    for (int i = 0; i < 7; ++i) images[i] = menus::Charger(general::Images_Missions[i]);
    // The main menu stays drawn behind the list, every entry where it was.
    Textes deco;
    ecrire_menu_principal(deco);
    const int h = deco[0]->hauteur_premiere_ligne();
    const int n = nb_missions_listees();
    Textes missions;
    for (int i = 0; i < n; ++i) menus::Texte(missions, general::Missions[i], 250, 295 + i * h);
    c = menus::Boucle(fond, n, 0, true, nav, nav2, [&](int choix) {
      menus::Dessiner(images[choix], general::origine.x, general::origine.y);
      menus::Rectangle(230, 295 + choix * h, 228, 18, 122, 122, 122);
      menus::Dessiner(deco);
      menus::Dessiner(missions);
    });
    for (auto*& s : images) menus::Liberer(s);
    menus::Liberer(nav);
    menus::Liberer(nav2);
  }
  if (!general::continuer) return;
  if (!c.echap) {
    if (c.index == general::nb_mission_accompli) {
      if (menus_crochets::JouerMission) {
        resultat = menus_crochets::JouerMission(c.index, static_cast<int>(general::nb_map_accompli_mission),
                                                fond);
        lance = true;
      }
    } else {
      int map = choisir_map(fond, c.index);
      if (map != -1 && general::continuer && menus_crochets::JouerMission) {
        resultat = menus_crochets::JouerMission(c.index, map, fond);
        lance = true;
      }
    }
  }
  if (!general::continuer) return;
  if (!lance || resultat < 2) EcranTitre2(fond);
}

int choisir_map(SDL_Surface* fond, int mission) {
  general::nb_map_mission = LireNbMapMission(mission);
  const int n = general::nb_map_mission > 0 ? static_cast<int>(general::nb_map_mission) : 0;
  SDL_Surface* nav = menus::Charger("Menus/Start/navigation.png");
  SDL_Surface* nav2 = menus::Charger("Menus/Start/navigation2.png");
  const int ys[4] = {230, 252, 272, 380};
  Textes deco;
  for (int i = 0; i < 4; ++i) menus::Texte(deco, intro(i), 26, ys[i]);
  const int h = deco[0]->hauteur_premiere_ligne();
  Textes cartes;
  for (int i = 0; i < n; ++i) menus::Texte(cartes, LireNomMap(mission, i), 250, 295 + i * h);
  menus::Choix c = menus::Boucle(fond, n, 0, true, nav, nav2, [&](int choix) {
    if (n > 0) menus::Rectangle(230, 295 + choix * h, 228, 18, 122, 122, 122);
    menus::Dessiner(deco);
    menus::Dessiner(cartes);
  });
  menus::Liberer(nav);
  menus::Liberer(nav2);
  if (c.echap || !general::continuer || n == 0) return -1;
  return c.index;
}

void credits(SDL_Surface* fond) {
  bool echap = false;
  {
    SDL_Surface* nav2 = menus::Charger("Menus/Start/navigation2.png");
    SDL_Surface* page = menus::Charger("Menus/Start/Credits/credits.png");
    // Only Escape leaves this page.
    menus::Choix c = menus::Boucle(
        fond, 0, 0, true, nullptr, nav2,
        [&](int) { menus::Dessiner(page, general::origine.x, general::origine.y); }, false);
    echap = c.echap;
    menus::Liberer(nav2);
    menus::Liberer(page);
  }
  if (general::continuer && echap) EcranTitre2(fond);
}
