// An empty editor palette and an empty world inside a fresh temporary folder, for the tests of
// the palette, the catalogs and the map files. Everything the test adds (palette entries, placed
// items, world objects made by the map reader) is forgotten again at the end, and the level
// properties of namespace general are put back.
#ifndef ORVANTIS_TESTS_PALETTESANDBOX_H
#define ORVANTIS_TESTS_PALETTESANDBOX_H

#include <string>
#include <vector>

#include "Ascenseur.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Mapping.h"
#include "cc.h"
#include "eau.h"
#include "support/Sandbox.h"

namespace testsupport {

class PaletteSandbox {
 public:
  PaletteSandbox() : ecran_avant_(general::ecran) {
    general::ecran = headlessScreen();
    ViderPalette();
    viderMonde();
    sauve_ = Proprietes::lire();
  }
  ~PaletteSandbox() {
    ViderPalette();
    viderMonde();
    sauve_.ecrire();
    general::ecran = ecran_avant_;
  }
  PaletteSandbox(const PaletteSandbox&) = delete;
  PaletteSandbox& operator=(const PaletteSandbox&) = delete;

  const Sandbox& dossier() const { return box_; }

  // The world objects of the table (placeholders left out), in table order.
  static std::vector<Mapping*> objets() {
    std::vector<Mapping*> v;
    for (long i = 0; i < Mapping::dernier_objet; ++i) {
      Mapping* m = Mapping::Objets[i];
      if (m && !Mapping::est_emplacement_libre(m)) v.push_back(m);
    }
    return v;
  }

  // Clears the world: the table owns only its Tas objects, the map reader's objects are deleted
  // here.
  static void viderMonde() {
    std::vector<Mapping*> a_effacer;
    for (Mapping* m : objets())
      if (!m->Tas) a_effacer.push_back(m);
    DetruireMapping();
    for (Mapping* m : a_effacer) delete m;
    Ascenseur::nb_ascenseurs = 0;
    Eau::nb_eaux = 0;
    cc::nb_cc = 0;
  }

 private:
  struct Proprietes {
    P_char nom_map, nom_fond, nom_sol, cine1, cine2, meteo;
    long temps, eff0, eff1;
    char infiltration, choix;
    SDL_Rect debut, fin;
    static Proprietes lire() {
      Proprietes p;
      p.nom_map = general::nom_map;
      p.nom_fond = general::nom_fond;
      p.nom_sol = general::nom_sol;
      p.cine1 = general::nom_cine_debut_de_map;
      p.cine2 = general::nom_cine_fin_de_map;
      p.meteo = general::Meteorologie;
      p.temps = general::temps_map;
      p.eff0 = general::effectifs_map[0];
      p.eff1 = general::effectifs_map[1];
      p.infiltration = general::infiltration;
      p.choix = general::Choix_perso;
      p.debut = general::Debut_map;
      p.fin = general::Fin_map;
      return p;
    }
    void ecrire() {
      general::nom_map = nom_map;
      general::nom_fond = nom_fond;
      general::nom_sol = nom_sol;
      general::nom_cine_debut_de_map = cine1;
      general::nom_cine_fin_de_map = cine2;
      general::Meteorologie = meteo;
      general::temps_map = temps;
      general::effectifs_map[0] = eff0;
      general::effectifs_map[1] = eff1;
      general::infiltration = infiltration;
      general::Choix_perso = choix;
      general::Debut_map = debut;
      general::Fin_map = fin;
    }
  };
  SDL_Surface* ecran_avant_;
  Sandbox box_;
  Proprietes sauve_;
};

// The ten key objects of the palette in the start-up order (key objects 0..7, targets 0..1).
inline void creerObjetsCles() {
  for (const char* n :
       {"Ascenseur.png", "Debut.png", "Fin.png", "cc-allie.png", "cc-neutre.png", "cc-ennemi.png"})
    new Reference_Objet_cle(n);
  new Reference_Cible("defendre.png");
  new Reference_Cible("detruire.png");
  new Reference_Objet_cle("b-ascenseur.png");
  new Reference_Objet_cle("eau.png");
}

}  // namespace testsupport

#endif
