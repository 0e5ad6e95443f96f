// Hero choice and loadout before a mission: the main loadout menu, its two sub-menus and the five
// weapon lists, each offering only the weapons the current weapon experience has unlocked.
#include <memory>
#include <string>
#include <vector>

#include "Armes.h"
#include "Classes.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Menus.h"
#include "input/Passe.h"
#include "Reglages.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace {
// The language is read at each call, so a label follows the setting in force when its screen is
// built.
const char* T(const char* fr, const char* en) { return retourneur(fr, en, reglages::Langue()); }

using menus::Textes;
// Screens that do not fade show the background as it is.
void opaque(SDL_Surface* fond) {
  // Flag 0 switches blending off. Fondu::appliquer leaves SDL_SRCALPHA and a partial alpha on the
  // same background surface, and without this reset a screen opened after a fading one would show
  // it dimmed.
  if (fond) SDL_SetAlpha(fond, 0, 255);
}

// One weapon list: names of the offered weapons, the highlighted weapon's card, Return or Escape
// leaves; the highlighted index is returned (0 when nothing is offered).
int liste_armes(SDL_Surface* fond, Armes** liste, int taille, char** fiches) {
  // n never exceeds taille and covers only non-null entries, so liste[i] needs no test of its own
  // in the loop below.
  const int n = zone_dispo(liste, taille);
  SDL_Surface* nav = menus::Charger("Menus/Start/navigation.png");
  SDL_Surface* nav2 = menus::Charger("Menus/Start/navigation2.png");
  Textes noms;
  std::vector<int> ys;
  int y = 230;
  for (int i = 0; i < n; ++i) {
    ecriture2* e = menus::Texte(noms, liste[i]->get_nom(), 20, y);
    // Each row's top is kept because rows are spaced by their own measured heights: with heights
    // of 20 the rows start at 230, 250 and 270, and the highlight bar must land on the same
    // values.
    ys.push_back(y);
    y += e->hauteur_premiere_ligne();
  }
  SDL_Surface* fiche = nullptr;
  // No highlight has index -1, so the first frame loads its card like any later change.
  int fiche_montree = -1;
  opaque(fond);
  menus::Choix c = menus::Boucle(fond, n, 0, false, nav, nav2, [&](int choix) {
    // The card is loaded only when the highlight moves; otherwise the picture would be read from
    // disk again at each 50 ms frame.
    if (choix != fiche_montree) {
      menus::Liberer(fiche);
      fiche = menus::Charger(fiches && choix < taille ? fiches[choix] : nullptr);
      fiche_montree = choix;
    }
    menus::Dessiner(fiche, general::origine.x, general::origine.y);
    // ys is empty when nothing is offered, while the highlight still stands at 0, so the bar must
    // be skipped then.
    if (n > 0) menus::Rectangle(12, ys[choix], 206, 18, 122, 122, 122);
    menus::Dessiner(noms);
  });
  // The drawing function holds fiche by reference, so this is the last card shown, still owned
  // here.
  menus::Liberer(fiche);
  menus::Liberer(nav);
  menus::Liberer(nav2);
  return c.index;
}

// A sub-menu of the loadout: its items at x = 20 from y = 220, one under the other.
menus::Choix sous_menu(SDL_Surface* fond, const std::vector<const char*>& libelles) {
  SDL_Surface* nav = menus::Charger("Menus/Start/navigation.png");
  SDL_Surface* nav2 = menus::Charger("Menus/Start/navigation2.png");
  Textes items;
  int y = 220;
  // Texte returns the text it has just added, whose height gives the start of the next one.
  for (const char* l : libelles) y += menus::Texte(items, l, 20, y)->hauteur_premiere_ligne();
  const int h = items.empty() ? 0 : items[0]->hauteur_premiere_ligne();
  menus::Choix c = menus::Boucle(fond, static_cast<int>(libelles.size()), 0, true, nav, nav2, [&](int choix) {
    // The bar's step is the height of the first item. With h = 20, entry 0 has its bar at 226 and
    // entry 1 at 246, six pixels below the tops of their texts as long as the items are equally
    // high.
    menus::Rectangle(12, 226 + h * choix, 206, 18, 122, 122, 122);
    menus::Dessiner(items);
  });
  menus::Liberer(nav);
  menus::Liberer(nav2);
  return c;
}
}  // namespace

// Counts up to the first gap or locked weapon and stops there. With requirements 0, 100, 300, 200
// and an experience of 250 the result is 2: the fourth weapon is not offered although 200 would
// suffice. A requirement equal to the experience counts as unlocked; a null list or a size of zero
// or less gives 0.
int zone_dispo(Armes** liste, int taille) {
  if (!liste) return 0;
  for (int i = 0; i < taille; ++i)
    if (!liste[i] || liste[i]->wex_requis > general::wex_actuelle) return i;
  return taille > 0 ? taille : 0;
}

// Runs its own loop instead of menus::Boucle because the choice is made sideways between
// portraits. The hero goes into general::perso_choisi, which is written on Escape too, so the
// caller must go by the returned value.
bool Selectionner_Perso(SDL_Surface* fond, int mode) {
  SDL_Surface* varkon = menus::Charger("Menus/histoire/missions/personnages/varkon.png");
  SDL_Surface* lisk = menus::Charger("Menus/histoire/missions/personnages/lisk.png");
  SDL_Surface* varkon_non = menus::Charger("Menus/histoire/missions/personnages/varkonnonselec.png");
  SDL_Surface* lisk_non = menus::Charger("Menus/histoire/missions/personnages/lisknonselec.png");
  const int nb_choix = mode == 1 ? 2 : 1;
  // A single hero: Varkon for mode 0; Lisk for any other mode, as the level run plays it.
  SDL_Surface* seul = mode == 0 ? varkon : lisk;
  ecriture2 titre(general::Police, T("Choix du personnage", "Character's Choice"), Rect(0, 40, 0, 0));
  const int W = general::ecran ? general::ecran->w : 960, H = general::ecran ? general::ecran->h : 544;
  // The title is built at x = 0 first because its width is known only afterwards: 200 pixels wide
  // on a 960 screen, it moves to x = 380.
  titre.position.x = static_cast<Sint16>((W - titre.largeur_premiere_ligne()) / 2);
  opaque(fond);
  int choix = 0;  // 0 Varkon, 1 Lisk
  bool fini = false, echap = false;
  input::Passe passe;
  while (general::continuer && !fini) {
    for (menus::Touche t : menus::Lire(passe)) {
      if (fini) break;
      switch (t) {
        case menus::GAUCHE:
        case menus::DROITE:
          // With two heroes Left and Right both mean "the other one": 1 - choix turns 0 into 1 and
          // 1 into 0.
          if (nb_choix == 2) choix = 1 - choix;
          break;
        case menus::ENTREE:
          fini = true;
          break;
        case menus::ECHAP:
          // fini ends the loop; echap is what makes the function return false.
          fini = echap = true;
          break;
        default:
          break;
      }
    }
    menus::Rectangle(0, 0, W, H, 0, 0, 0);
    menus::Dessiner(fond, general::origine.x, general::origine.y);
    titre.comportement();
    if (nb_choix == 1) {
      if (seul) menus::Dessiner(seul, (W - seul->w) / 2, (H - seul->h) / 2);
    } else {
      SDL_Surface* g = choix == 0 ? varkon : varkon_non;
      SDL_Surface* d = choix == 1 ? lisk : lisk_non;
      // The left portrait ends at the middle of the screen and the right one starts there, so they
      // meet whatever their widths.
      if (g) menus::Dessiner(g, W / 2 - g->w, (H - g->h) / 2);
      if (d) menus::Dessiner(d, W / 2, (H - d->h) / 2);
    }
    platform::flip(general::ecran);
    platform::delay(50);
  }
  menus::Liberer(varkon);
  menus::Liberer(lisk);
  menus::Liberer(varkon_non);
  menus::Liberer(lisk_non);
  // The stored number is not the local choix: 0 stands for Varkon and 2 for Lisk when the player
  // chooses, while a single hero stores mode itself.
  general::perso_choisi = nb_choix == 1 ? mode : (choix == 0 ? 0 : 2);
  return !echap && general::continuer;
}

// The hub of the loadout. Sub-menus and lists come back by calling it again, not by returning, and
// each such call is the last thing its function does. Confirming the third entry therefore simply
// returns, and the whole chain of nested calls unwinds to whoever opened the loadout.
void Selectionner_Armes(SDL_Surface* fond) {
  if (!general::continuer) return;  // the game is closing: start at once
  // Declared outside the block because it alone must outlive it: the texts are destroyed at the
  // closing brace, before another screen is called.
  menus::Choix c{2, false};
  {
    SDL_Surface* nav = menus::Charger("Menus/Start/navigation.png");
    SDL_Surface* nav2 = menus::Charger("Menus/Start/navigation2.png");
    Textes items;
    ecriture2 titre(general::Police, T("Choix des armes :", "Weapon's Choice :"), Rect(20, 220, 0, 0));
    ecriture2* premier = menus::Texte(items, T("Armes Principales", "Main Weapon"), 20, 320);
    const int h = premier->hauteur_premiere_ligne();
    menus::Texte(items, T("Armes Secondaires", "Secondary Weapon"), 20, 320 + h);
    // The literal is cut after \xE9 because a hexadecimal escape takes in every hex digit that
    // follows, and the "b" of "buter" is one.
    menus::Texte(items,
                 T("D\xE9"
                   "buter la mission",
                   "Start the Mission"),
                 20, 320 + 2 * h);
    // What is chosen so far, in the right-hand panel.
    Textes choisis;
    {
      // The chosen index comes from global state and may fall outside the list, so it is checked
      // here and "-" stands for whatever cannot be named.
      const auto nom = [](Armes** liste, int taille, int i) -> std::string {
        if (!liste || i < 0 || i >= taille || !liste[i] || !liste[i]->get_nom()) return "-";
        // A copy, so that trimming "name/" to "name" leaves the weapon's own string alone.
        std::string n = liste[i]->get_nom();
        while (!n.empty() && n.back() == '/') n.pop_back();  // a blade is named by its folder
        return n;
      };
      // Pistol numbers start at 8, so 8 is taken off to index Pistolets: a stored 9 names
      // Pistolets[1], and a number below 8 becomes negative and shows "-".
      const std::string lignes[5] = {
          std::string(T("Fusil / Arme lourde : ", "Rifle / Heavy Weapon : ")) +
              nom(Fusils, 8, general::fusil_choisi),
          std::string(T("Arme l\xE9g\xE8re : ", "Light Weapon : ")) +
              nom(Pistolets, 4, general::pistolet_choisi - 8),
          std::string(T("Arme de melee : ", "Blade : ")) + nom(Melee, 5, general::melee_choisie),
          std::string(T("Projectile : ", "Thrown weapon : ")) +
              nom(Projectiles, 4, general::projectile_choisi),
          std::string(T("Aura : ", "Aura : ")) + nom(Element::Auras, 3, general::aura_choisie)};
      int y = 230;
      for (const std::string& l : lignes)
        y += menus::Texte(choisis, l.c_str(), 250, y)->hauteur_premiere_ligne();
    }
    c = menus::Boucle(fond, 3, 0, true, nav, nav2, [&](int choix) {
      menus::Rectangle(12, 326 + h * choix, 206, 18, 122, 122, 122);
      titre.comportement();
      menus::Dessiner(items);
      menus::Dessiner(choisis);
    });
    menus::Liberer(nav);
    menus::Liberer(nav2);
  }
  // A closed window also ends Boucle, with echap false and some entry highlighted, so this test
  // must come before c is read.
  if (!general::continuer) return;
  if (c.echap) {
    EcranTitre2(fond);
    return;
  }
  // Index 2 matches neither branch: the function returns and the mission can start.
  if (c.index == 0)
    Selectionner_Armes_Principales(fond);
  else if (c.index == 1)
    Selectionner_Armes_Secondaires(fond);
}

void Selectionner_Armes_Principales(SDL_Surface* fond) {
  menus::Choix c = sous_menu(fond, {T("Fusils / Armes lourdes", "Rifle / Heavy Weapon"), T("Armes L\xE9"
                                                                                           "g\xE8"
                                                                                           "res",
                                                                                           "Light Weapon")});
  // Tested first for the same reason as in Selectionner_Armes: after a closed window c holds no
  // decision.
  if (!general::continuer) return;
  if (c.echap)
    Selectionner_Armes(fond);
  else if (c.index == 0)
    Selectionner_Fusils(fond);
  else
    Selectionner_Pistolets(fond);
}

void Selectionner_Armes_Secondaires(SDL_Surface* fond) {
  menus::Choix c = sous_menu(
      fond, {T("Armes de melee", "Blades"), T("Projectiles", "Projectiles"), T("Aura", "Aura")});
  if (!general::continuer) return;
  if (c.echap)
    Selectionner_Armes(fond);
  else if (c.index == 0)
    Selectionner_Melee(fond);
  else if (c.index == 1)
    Selectionner_Projectile(fond);
  else
    Selectionner_Aura(fond);
}

void Selectionner_Fusils(SDL_Surface* fond) {
  // Escape stores the highlighted rifle just as Return does, since liste_armes does not tell them
  // apart.
  general::fusil_choisi = liste_armes(fond, Fusils, 8, general::FichesFusils);
  if (general::continuer) Selectionner_Armes_Principales(fond);
}

void Selectionner_Pistolets(SDL_Surface* fond) {
  // List indices 0 to 3 are stored as 8 to 11; Selectionner_Armes takes the 8 off again to show
  // the name.
  general::pistolet_choisi = liste_armes(fond, Pistolets, 4, general::FichesPistolets) + 8;
  if (general::continuer) Selectionner_Armes_Principales(fond);
}

void Selectionner_Melee(SDL_Surface* fond) {
  general::melee_choisie = liste_armes(fond, Melee, 5, general::FichesMelee);
  if (general::continuer) Selectionner_Armes_Secondaires(fond);
}

void Selectionner_Projectile(SDL_Surface* fond) {
  general::projectile_choisi = liste_armes(fond, Projectiles, 4, general::FichesProjectiles);
  if (general::continuer) Selectionner_Armes_Secondaires(fond);
}

void Selectionner_Aura(SDL_Surface* fond) {
  general::aura_choisie = liste_armes(fond, Element::Auras, 3, general::FichesAura);
  // Goes straight to the main loadout menu, whereas the blade and thrown weapon lists reopen the
  // secondary one.
  if (general::continuer) Selectionner_Armes(fond);
}
