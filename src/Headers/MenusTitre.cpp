// The title screen (with its two hidden chords) and the save-slot screen: new game, load, delete.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include "Branchements.h"
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Menus.h"
#include "input/Passe.h"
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
  input::Passe passe;
  while (general::continuer && !fini) {
    // The chords are checked after every key, as they are held: the editor's opens at once and
    // what was typed after it is the editor's.
    bool editeur = false;
    const std::vector<input::Evenement>& lus = passe.lire();
    for (size_t i = 0; i < lus.size(); ++i) {
      if (fini || editeur) {
        passe.rendre(i);  // the rest is for the slot screen or the editor
        break;
      }
      const input::Evenement& ev = lus[i];
      if (ev.repete) continue;  // the chords want letters held, not repeated
      general::event = ev.e;
      const SDL_Event& e = ev.e;
      if (e.type == SDL_QUIT) {
        general::continuer = false;
      } else if (e.type == SDL_KEYDOWN) {
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == controles::C_PROP) fini = true;
        Touches[e.key.keysym.unicode] = true;
      } else if (e.type == SDL_KEYUP) {
        // Key releases carry no character, so a released letter may stay held here.
        Touches[e.key.keysym.unicode] = false;
      }
      if (accord_tenu(ACCORD_CODE)) general::code = true;
      if (accord_tenu(ACCORD_EDITEUR)) editeur = true;
    }
    if (editeur) {
      Touches.effacer();
      SDL_EnableUNICODE(0);
      if (menus_crochets::Mappeur) menus_crochets::Mappeur();
      SDL_EnableUNICODE(1);
    }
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

namespace {
// Gives the save file `de` the name `vers` in one step. Where files can have two names, `de` keeps
// its own too, so a kill never leaves a number without a save. On a file system that refuses a
// second name, the file is renamed down instead (and every later step does the same): a kill
// between two renames may then hide the saves above until they are deleted again, the one risk
// such a folder cannot avoid.
bool descendre(const std::string& de, const std::string& vers, bool& sans_liens) {
  if (!sans_liens) {
    if (platform::linkOver(de, vers)) return true;
    if (!platform::linksUnsupported(errno)) return false;
    sans_liens = true;
  }
  return platform::renameOver(de, vers);
}
}  // namespace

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
    bool sans_liens = false;
    for (int i = k + 1; i < nombre; ++i) {
      // A step that cannot be done stops the deletion where it is: nothing is lost by stopping.
      if (!descendre(NomSysteme(i), NomSysteme(i - 1), sans_liens)) {
        nombre = Relever_Nb_Partie();
        return;
      }
      // Without a companion above, the slot that moves down has none either.
      if (!descendre(NomPartie(i), NomPartie(i - 1), sans_liens)) platform::removeFile(NomPartie(i - 1));
    }
    platform::removeFile(NomPartie(nombre - 1));
    platform::removeFile(NomSysteme(nombre - 1));
  }
  --nombre;
}

std::string ResumePartie(int slot) {
  std::string t = std::string(T("- Partie ", "- Game ")) + std::to_string(slot + 1);
  std::string o;
  if (!platform::readPlainFile(sauvegarde::NomSysteme(slot), o, TAILLE_FICHIER_SYSTEME) ||
      o.size() < TAILLE_FICHIER_SYSTEME)
    return t;
  const auto octet = [&](int i) { return static_cast<unsigned long>(static_cast<unsigned char>(o[i])); };
  const unsigned long secondes = octet(0) | octet(1) << 8 | octet(2) << 16 | octet(3) << 24;
  const unsigned long mission = std::min<unsigned long>(octet(14), 6) + 1;
  char duree[32];
  std::snprintf(duree, sizeof duree, "%lu h %02lu min", secondes / 3600, (secondes % 3600) / 60);
  return t + " : " + (octet(16) == 2 ? "Lisk" : "Varkon") + ", " + T("mission ", "mission ") +
         std::to_string(mission) + ", " + duree;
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
        new ecriture2(general::Police, T("Nouvelle Partie", "New Game"), Rect(20, ys[0], 0, 0)));
    items.emplace_back(
        new ecriture2(general::Police, T("Charger Partie", "Load a Saved Game"), Rect(20, ys[1], 0, 0)));
    items.emplace_back(
        new ecriture2(general::Police, T("Supprimer Partie", "Delete a Saved game"), Rect(20, ys[2], 0, 0)));
    std::vector<std::unique_ptr<ecriture2>> slots;
    for (int i = 0; i < nombre; ++i)
      slots.emplace_back(new ecriture2(general::Police, ResumePartie(i).c_str(), Rect(250, 255, 0, 0)));
    // The list scrolls within the panel: as many rows as fit, the highlighted one always among them.
    const int h_slot = slots.empty() ? 18 : std::max(1, slots[0]->hauteur_premiere_ligne());
    const int visibles = std::max(1, (PANNEAU_BAS - 255) / h_slot);
    int premier = 0;
    // Escape on this screen ends the game (asked first): the hint says so.
    ecriture2 indice(general::Police,
                     T("\xC9"
                       "chap : quitter le jeu",
                       "Escape: quit the game"),
                     Rect(0, 0, 0, 0));
    const int nb_items = nombre > 0 ? 3 : 1;
    int item = 0, slot = 0;
    bool choix_slot = false, fini = false;
    menus::Fondu fondu;
    input::Passe passe;
    while (general::continuer && !fini) {
      for (menus::Touche t : menus::Lire(passe)) {
        if (fini) break;
        if (!choix_slot) {
          if (t == menus::HAUT)
            item = menus::Monter(item, nb_items);
          else if (t == menus::BAS)
            item = menus::Descendre(item, nb_items);
          else if (t == menus::ECHAP)
            fini = menus::ConfirmerQuitter();  // Escape here ends the game: asked once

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
      }
      fondu.appliquer(fond);
      menus::Rectangle(0, 0, general::ecran ? general::ecran->w : 0, general::ecran ? general::ecran->h : 0,
                       0, 0, 0);
      menus::Dessiner(fond, general::origine.x, general::origine.y);
      menus::DessinerBasGauche(nav);
      menus::DessinerBasDroite(nav2);
      if (!choix_slot && nav2 && general::ecran) {
        // Over the "back" of the bar: here Escape leaves the game.
        const int W = general::ecran->w, H = general::ecran->h;
        menus::Rectangle(W - nav2->w, H - nav2->h + 4, nav2->w, nav2->h - 4, 18, 18, 22);
        indice.position = Rect(W - indice.largeur_premiere_ligne() - 24,
                               H - nav2->h / 2 - indice.hauteur_premiere_ligne() / 2 + 1, 0, 0);
        indice.comportement();
      }
      menus::Rectangle(26 - 14, ys[item], 206, 18, 122, 122, 122);
      if (slot < premier) premier = slot;
      if (slot >= premier + visibles) premier = slot - visibles + 1;
      if (choix_slot && slot < nombre)
        menus::Rectangle(250 - 20, 255 + (slot - premier) * h_slot, 680, h_slot, 122, 122, 122);
      for (int i = 0; i < nb_items; ++i) items[i]->comportement();
      for (int i = premier; i < nombre && i < premier + visibles; ++i) {
        slots[i]->position.y = static_cast<Sint16>(255 + (i - premier) * h_slot);
        slots[i]->comportement();
      }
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

void BrancherTitre() { demarrage::EcranTitre = &EcranTitre; }
