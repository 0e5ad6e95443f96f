// The title screen (with its two hidden chords) and the save-slot screen: new game, load, delete.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Menus.h"
#include "Reglages.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/PlainFile.h"

const char ACCORD_EDITEUR[5] = {'m', 'a', 'p', 'e', 'r'};
const char ACCORD_CODE[3] = {'c', 'o', 'd'};

namespace {
const char* T(const char* fr, const char* en) { return retourneur(fr, en, reglages::Langue()); }

// A slot is a plain file (a pipe of that name would hold the screen until someone writes to it).
bool existe(const std::string& nom) { return platform::isPlainFile(nom); }

template <std::size_t N>
bool accord_tenu(const char (&touches)[N]) {
  for (char c : touches)
    if (!Touches[static_cast<unsigned char>(c)]) return false;
  return true;
}
}  // namespace

void EcranTitre() {
  SDL_Surface* fond = menus::Charger("Start.png", true);
  SDL_Surface* press = menus::Charger("Menus/Start/press_start.png");
  SDL_EnableUNICODE(1);
  menus::Fondu fondu;
  bool fini = false;
  while (general::continuer && !fini) {
    if (platform::pollEvent(&general::event)) {
      const SDL_Event& e = general::event;
      if (e.type == SDL_QUIT) {
        general::continuer = false;
      } else if (e.type == SDL_KEYDOWN) {
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == controles::C_PROP) fini = true;
        Touches[e.key.keysym.unicode] = true;
      } else if (e.type == SDL_KEYUP) {
        // Key releases carry no character, so a released letter may stay held here.
        Touches[e.key.keysym.unicode] = false;
      }
    }
    if (accord_tenu(ACCORD_EDITEUR)) {
      Touches.effacer();
      SDL_EnableUNICODE(0);
      if (menus_crochets::Mappeur) menus_crochets::Mappeur();
      SDL_EnableUNICODE(1);
    }
    if (accord_tenu(ACCORD_CODE)) general::code = true;
    fondu.appliquer(fond);
    menus::Rectangle(0, 0, general::ecran ? general::ecran->w : 0, general::ecran ? general::ecran->h : 0, 0,
                     0, 0);
    menus::Dessiner(fond, general::origine.x, general::origine.y);
    menus::DessinerBasGauche(press);
    platform::flip(general::ecran);
    platform::delay(50);
  }
  SDL_EnableUNICODE(0);
  menus::Liberer(fond);
  menus::Liberer(press);
  DesallouerMappeur();
  if (general::continuer) Chargement();
}

int Relever_Nb_Partie() {
  int n = 0;
  while (existe(sauvegarde::NomSysteme(n))) ++n;
  return n;
}

void Nouvelle_Partie() {
  int n = 0;
  while (existe(sauvegarde::NomSysteme(n))) ++n;
  general::fichier_utilise = n;
  SauvegardeSysteme();
}

// The slot screen lists slots from 0 up to the first missing file, so a deletion must never leave
// a gap below a save, even when the game is killed half-way. The slots above the deleted one move
// down one at a time by giving each the next one's file under its own name (one step that
// replaces it), so until the last step every number still names a save: killed at any point,
// at worst one save is listed twice. Only then is the now doubled last slot removed (its
// companion first, so a kill between the two leaves a slot, never a stray companion).
void SupprimerSauvegarde(int k, int& nombre) {
  using sauvegarde::NomPartie;
  using sauvegarde::NomSysteme;
  if (nombre < 2) {
    platform::removeFile(NomPartie(0));
    platform::removeFile(NomSysteme(0));
  } else if (k >= 0 && k < nombre) {
    for (int i = k + 1; i < nombre; ++i) {
      // A step that cannot be done stops the deletion where it is: nothing is lost by stopping.
      if (!platform::linkOver(NomSysteme(i), NomSysteme(i - 1))) {
        nombre = Relever_Nb_Partie();
        return;
      }
      // Without a companion above, the slot that moves down has none either.
      if (!platform::linkOver(NomPartie(i), NomPartie(i - 1))) platform::removeFile(NomPartie(i - 1));
    }
    platform::removeFile(NomPartie(nombre - 1));
    platform::removeFile(NomSysteme(nombre - 1));
  }
  --nombre;
}

void Chargement() {
  enum { NOUVELLE = 0, CHARGER = 1, SUPPRIMER = 2 };
  enum Issue { AUCUNE, NOUVEAU, CHARGE, SUPPRIME } issue = AUCUNE;
  SDL_Surface* fond = menus::Charger("Start.png", true);
  int nombre = Relever_Nb_Partie();
  {
    SDL_Surface* nav = menus::Charger("Menus/Start/navigation.png");
    SDL_Surface* nav2 = menus::Charger("Menus/Start/navigation2.png");
    const int ys[3] = {230, 252, 272};
    std::vector<std::unique_ptr<ecriture2>> items;
    items.emplace_back(
        new ecriture2(general::Police, T("Nouvelle Partie", "New Game"), Rect(26, ys[0], 0, 0)));
    items.emplace_back(
        new ecriture2(general::Police, T("Charger Partie", "Load a Saved Game"), Rect(26, ys[1], 0, 0)));
    items.emplace_back(
        new ecriture2(general::Police, T("Supprimer Partie", "Delete a Saved game"), Rect(26, ys[2], 0, 0)));
    std::vector<std::unique_ptr<ecriture2>> slots;
    std::vector<int> slot_y;
    int y = 255;
    for (int i = 0; i < nombre; ++i) {
      std::string t = std::string(T("- Partie ", "- Game ")) + std::to_string(i + 1);
      slots.emplace_back(new ecriture2(general::Police, t.c_str(), Rect(250, y, 0, 0)));
      slot_y.push_back(y);
      y += slots.back()->hauteur_premiere_ligne();
    }
    const int nb_items = nombre > 0 ? 3 : 1;
    int item = 0, slot = 0;
    bool choix_slot = false, fini = false;
    menus::Fondu fondu;
    while (general::continuer && !fini) {
      menus::Touche t = menus::Lire();
      if (!choix_slot) {
        if (t == menus::HAUT)
          item = menus::Monter(item, nb_items);
        else if (t == menus::BAS)
          item = menus::Descendre(item, nb_items);
        else if (t == menus::ECHAP)
          fini = true;
        else if (t == menus::ENTREE) {
          if (item == NOUVELLE) {
            issue = NOUVEAU;
            fini = true;
          } else {
            choix_slot = true;
            slot = 0;
          }
        }
      } else {
        if (t == menus::HAUT)
          slot = menus::Monter(slot, nombre);
        else if (t == menus::BAS)
          slot = menus::Descendre(slot, nombre);
        else if (t == menus::ECHAP)
          choix_slot = false;
        else if (t == menus::ENTREE && slot < nombre) {
          if (item == CHARGER) {
            general::fichier_utilise = slot;
            issue = CHARGE;
          } else {
            SupprimerSauvegarde(slot, nombre);
            issue = SUPPRIME;
          }
          fini = true;
        }
      }
      fondu.appliquer(fond);
      menus::Rectangle(0, 0, general::ecran ? general::ecran->w : 0, general::ecran ? general::ecran->h : 0,
                       0, 0, 0);
      menus::Dessiner(fond, general::origine.x, general::origine.y);
      menus::DessinerBasGauche(nav);
      menus::DessinerBasDroite(nav2);
      menus::Rectangle(26 - 14, ys[item], 206, 18, 122, 122, 122);
      if (choix_slot && slot < static_cast<int>(slot_y.size()))
        menus::Rectangle(250 - 20, slot_y[slot], 700, 18, 122, 122, 122);
      for (int i = 0; i < nb_items; ++i) items[i]->comportement();
      for (auto& s : slots) s->comportement();
      platform::flip(general::ecran);
      platform::delay(50);
    }
    menus::Liberer(nav);
    menus::Liberer(nav2);
  }
  if (!general::continuer) {
    menus::Liberer(fond);
    return;
  }
  switch (issue) {
    case SUPPRIME:
      menus::Liberer(fond);
      Chargement();
      return;
    case NOUVEAU:
      Nouvelle_Partie();
      LectureSysteme(0, 0);
      EcranTitre2(fond);
      break;
    case CHARGE:
      LectureSysteme(0, 0);
      EcranTitre2(fond);
      break;
    case AUCUNE:
      // Leaving the slot screen without a choice ends the game.
      general::fichier_utilise = -1;
      general::continuer = false;
      break;
  }
  menus::Liberer(fond);
}

static const bool branche_titre = (demarrage::EcranTitre = &EcranTitre, true);
