// The level's head-up display: life and aura bars, the low-life tint, the countdown, the weapon
// silhouettes and ammunition, the weather, and the HUD table the level run builds and deletes.
// Every gauge is a registered widget that polls what it shows every frame and owns none of it.
#ifndef ORVANTIS_HEADERS_BARRE_H
#define ORVANTIS_HEADERS_BARRE_H

#include <SDL.h>

#include <vector>

#include "Armes.h"
#include "Classes.h"

// A bar of cells: n = value x nb_gellule / maximum cells, each overlapping the previous by 1.5 px.
// A maximum of 0 or less shows no cell; a missing cell picture draws nothing.
class Barre : public Interface {
 public:
  long* valeur_suivie;
  long* maximum_valeur_suivie;
  int nb_gellule;

  Barre(char* IMG, SDL_Rect Position);
  Barre(const char* IMG, SDL_Rect Position);
  void assigner_valeur_suivie(long* v) { valeur_suivie = v; }
  void assigner_maximum_valeur_suivie(long* m) { maximum_valeur_suivie = m; }
  // Width of the cell picture, 0 when it is missing.
  int largeur_cellule() const;
  // Cells shown now (0 without sources or with a maximum <= 0).
  long nb_cellules() const;
  void comportement() override;
};

// The red tint over the whole screen while the watched value is at most the threshold.
class Alerte : public Interface {
 public:
  long etat_alerte;
  long* actuel;
  bool app;
  Timing cycle;

  Alerte();
  ~Alerte() override;  // frees its red surface (made here, not a cache entry)
  bool montree() const;
  void comportement() override;
};

// The countdown: "M min S sec" of the time left; sets general::TimeUp when it runs out.
class Temps_Limite : public ecriture {
 public:
  long temps_ecoule;
  long temps_limite;
  P_char** texte;  // not used
  Timing cycle;

  Temps_Limite(long limite, SDL_Rect pos);
  void comportement() override;
};

// "C  /  R": rounds in the magazine and the reserve of the weapon in the watched slot. An empty
// slot keeps the last text.
class Afficher_munitions : public ecriture {
 public:
  Armes** pointeur2;
  long derniere_valeur_charge;
  long derniere_valeur_munition;

  // The language of the word beside the counter (retourneur's: 1 French, English otherwise).
  Afficher_munitions(Armes* arme, SDL_Rect pos, int langue = 0);
  void comportement() override;

 private:
  int langue_;
};

// The silhouette of the weapon in the watched slot (nothing for an empty slot).
class Afficher_OmbreArme : public Interface {
 public:
  Armes** pointeur2;

  Afficher_OmbreArme(Armes** Ar, SDL_Rect pos);
  void comportement() override;
};

// The weather: the screen tiled with the pictures nom + k + ".png" (k = 1.., at most 10),
// re-shuffled every 75 ms. No picture, no weather.
class Evenement_meteorologique : public Interface {
 public:
  Uint8 nb_frame;
  SDL_Surface** image;  // nb_frame shared cache pictures
  int** tirage;         // [column][row] picture index
  Timing cycle;

  explicit Evenement_meteorologique(P_char nom);
  ~Evenement_meteorologique() override;
  int nb_colonnes() const { return colonnes_; }
  int nb_rangees() const { return rangees_; }
  void tirer();  // draws every entry of tirage again
  void comportement() override;

 private:
  int colonnes_;
  int rangees_;
};

// What the HUD watches, filled by the level run from the hero (Tramer::Hero): its hit points,
// their maximum, its aura energy, its two weapon slots; and the name shown.
struct SourcesHUD {
  long* pv_restants = nullptr;
  long* pv_max = nullptr;
  long* aura = nullptr;
  Armes** arme_principale = nullptr;
  Armes** arme_secondaire = nullptr;
  P_char* nom = nullptr;  // general::nom_perso
  // Rows at the bottom of the screen the HUD leaves free (the bar of a replay being watched): the
  // weapons and their rounds stand that much higher.
  int marge_basse = 0;
  // The language of the HUD's words ("Reload", "Empty"): the settings' language in the level run.
  int langue = 0;
};

// The level HUD in the order the level run builds it (the countdown only when general::temps_map
// is at least 1). The widgets are new; DetruireHUD deletes them.
std::vector<Interface*> ConstruireHUD(const SourcesHUD& sources);
void DetruireHUD(std::vector<Interface*>& hud);

#endif
