// The Settings page of the main menu: display, the two volumes, mute, language, the pass time.
// Up / Down choose a row, Left / Right (or Return) change it at once, Escape goes back; the
// settings are saved when the page closes.
#include <string>

#include "Classes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Menus.h"
#include "OuvrirSon.h"
#include "Reglages.h"
#include "input/Passe.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Video.h"
#include "sound/fsound.h"

namespace {
using reglages::T;

enum Ligne { AFFICHAGE, EFFETS, AMBIANCE, MUET, LANGUE, TEMPS, RETOUR, NB_LIGNES };

// The display choices in their order: a window at x1, x2, x3 or fit, then fullscreen.
constexpr int NB_AFFICHAGES = 5;
int affichage_actuel(const reglages::Reglages& r) {
  if (r.plein_ecran) return 4;
  return r.echelle >= 1 && r.echelle <= 3 ? r.echelle - 1 : 3;
}
const char* nom_affichage(int i) {
  switch (i) {
    case 0:
      return T("Fen\xEAtre x1", "Window x1");
    case 1:
      return T("Fen\xEAtre x2", "Window x2");
    case 2:
      return T("Fen\xEAtre x3", "Window x3");
    case 3:
      return T(
          "Fen\xEAtre ajust\xE9"
          "e",
          "Window fit");
    default:
      return T(
          "Plein \xE9"
          "cran",
          "Fullscreen");
  }
}
const char* oui_non(bool b) { return b ? T("Oui", "On") : T("Non", "Off"); }

std::string texte_ligne(int l, const reglages::Reglages& r) {
  switch (l) {
    case AFFICHAGE:
      return std::string(T("Affichage : ", "Display : ")) + nom_affichage(affichage_actuel(r));
    case EFFETS:
      return std::string(T("Volume des effets : ", "Effects volume : ")) + std::to_string(r.volume_effets);
    case AMBIANCE:
      return std::string(T("Volume de l'ambiance : ", "Ambience volume : ")) +
             std::to_string(r.volume_ambiance);
    case MUET:
      return std::string(T("Muet : ", "Mute : ")) + oui_non(r.muet);
    case LANGUE:
      return T(
          "Langue : Fran\xE7"
          "ais",
          "Language : English");
    case TEMPS:
      return std::string(T("Temps de passe : ", "Show pass time : ")) + oui_non(r.temps_de_passe);
    default:
      return T("Retour", "Back");
  }
}

void appliquer_affichage(reglages::Reglages& r, int choix) {
  r.plein_ecran = choix == 4;
  if (choix < 4) r.echelle = choix == 3 ? platform::SCALE_FIT : choix + 1;
  r.plein_ecran_force = r.echelle_forcee = -1;  // chosen here: the command line no longer counts
  platform::Display d;
  d.fullscreen = r.plein_ecran;
  d.scale = r.echelle;
  if (platform::gamePicture()) platform::setDisplay(d);
}

// A sample sound at the new level: a shot for the effects, on channel 0 (the ambience's level)
// for the ambience.
void echantillon(bool ambiance) {
  if (!general::tirer) return;
  if (ambiance) {
    FSOUND_PlaySound(0, general::tirer);
    FSOUND_SetVolume(0, 128);
  } else {
    Jouer_son(general::tirer, 255);
  }
}

int pas(int v, int sens) {
  v += 10 * sens;
  return v < 0 ? 0 : v > 100 ? 100 : v;
}

// Changes row l by one step (sens -1 or +1). False on "Back".
bool changer(int l, int sens) {
  reglages::Reglages& r = reglages::actuels();
  switch (l) {
    case AFFICHAGE:
      appliquer_affichage(r, (affichage_actuel(r) + sens + NB_AFFICHAGES) % NB_AFFICHAGES);
      break;
    case EFFETS:
      r.volume_effets = pas(r.volume_effets, sens);
      reglages::AppliquerSon();
      echantillon(false);
      break;
    case AMBIANCE:
      r.volume_ambiance = pas(r.volume_ambiance, sens);
      reglages::AppliquerSon();
      echantillon(true);
      break;
    case MUET:
      r.muet = !r.muet;
      reglages::AppliquerSon();
      break;
    case LANGUE:
      r.langue = r.langue == reglages::LANGUE_FRANCAIS ? reglages::LANGUE_ANGLAIS : reglages::LANGUE_FRANCAIS;
      break;
    case TEMPS:
      r.temps_de_passe = !r.temps_de_passe;
      platform::showPassTime(r.temps_de_passe);
      break;
    default:
      return false;
  }
  return true;
}
}  // namespace

void EcranReglages(SDL_Surface* fond) {
  SDL_Surface* nav = menus::Charger("Menus/Start/navigation.png");
  const int x = 26, y0 = 230, pas_y = 22;
  int ligne = 0;
  bool fini = false;
  menus::Fondu fondu;
  std::string vus[NB_LIGNES + 1];
  menus::Textes textes;
  input::Passe passe;
  while (general::continuer && !fini) {
    for (menus::Touche t : menus::Lire(passe)) {
      if (fini) break;  // what follows the key that closed the page is not for it
      switch (t) {
        case menus::HAUT:
          ligne = menus::Monter(ligne, NB_LIGNES);
          break;
        case menus::BAS:
          ligne = menus::Descendre(ligne, NB_LIGNES);
          break;
        case menus::GAUCHE:
          changer(ligne, -1);
          break;
        case menus::DROITE:
          changer(ligne, +1);
          break;
        case menus::ENTREE:
          fini = !changer(ligne, +1);
          break;
        case menus::ECHAP:
          fini = true;
          break;
        default:
          break;
      }
    }
    // The texts follow the settings (and the language) as they change.
    std::string maintenant[NB_LIGNES + 1];
    for (int l = 0; l < NB_LIGNES; ++l) maintenant[l] = texte_ligne(l, reglages::actuels());
    maintenant[NB_LIGNES] = T("Haut/Bas : choisir    Gauche/Droite : changer    Echap : retour",
                              "Up/Down: choose    Left/Right: change    Escape: back");
    bool pareil = !textes.empty();
    for (int l = 0; l <= NB_LIGNES && pareil; ++l) pareil = maintenant[l] == vus[l];
    if (!pareil) {
      textes.clear();
      for (int l = 0; l < NB_LIGNES; ++l)
        menus::Texte(textes, maintenant[l].c_str(), x, l == RETOUR ? 380 : y0 + l * pas_y);
      menus::Texte(textes, maintenant[NB_LIGNES].c_str(), x, 440);
      for (int l = 0; l <= NB_LIGNES; ++l) vus[l] = maintenant[l];
    }
    fondu.appliquer(fond);
    menus::Rectangle(0, 0, LargeurEcran(), HauteurEcran(), 0, 0, 0);
    menus::Dessiner(fond, general::origine.x, general::origine.y);
    menus::DessinerBasGauche(nav);
    menus::Rectangle(x - 14, ligne == RETOUR ? 380 : y0 + ligne * pas_y, 330, 18, 122, 122, 122);
    menus::Dessiner(textes);
    platform::flip(general::ecran);
    platform::delay(50);
  }
  menus::Liberer(nav);
  reglages::Sauvegarder();
}
