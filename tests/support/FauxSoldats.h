// Stand-in soldiers for the props, water, lift and command-centre tests: plain sandbox objects of
// kind 1 with a side, plus a guard that plugs them into the water's soldier hooks and empties the
// lift, water and command-centre registries before and after a test (as the level reset does).
// The soldier module's own hooks are put back afterwards.
#ifndef ORVANTIS_TESTS_FAUXSOLDATS_H
#define ORVANTIS_TESTS_FAUXSOLDATS_H

#include <vector>

#include "Ascenseur.h"
#include "cc.h"
#include "eau.h"
#include "support/LevelSandbox.h"

namespace testsupport {

struct FauxSoldat {
  ObjetTest* corps = nullptr;
  int action = 0;
  bool en_mouvement = false;
};

class MondeProps {
 public:
  MondeProps()
      : avant_nb_(eau_crochets::nb_soldats),
        avant_soldat_(eau_crochets::soldat),
        avant_action_(eau_crochets::action_soldat),
        avant_mouvement_(eau_crochets::soldat_en_mouvement) {
    vider_registres();
    courant() = this;
    eau_crochets::nb_soldats = [] { return static_cast<int>(courant()->soldats.size()); };
    eau_crochets::soldat = [](int i) -> Mapping* { return courant()->soldats[i]->corps; };
    eau_crochets::action_soldat = [](Mapping* m) { return courant()->trouver(m)->action; };
    eau_crochets::soldat_en_mouvement = [](Mapping* m) { return courant()->trouver(m)->en_mouvement; };
  }
  ~MondeProps() {
    eau_crochets::nb_soldats = avant_nb_;
    eau_crochets::soldat = avant_soldat_;
    eau_crochets::action_soldat = avant_action_;
    eau_crochets::soldat_en_mouvement = avant_mouvement_;
    for (FauxSoldat* s : soldats) delete s;
    courant() = nullptr;
    vider_registres();
  }
  MondeProps(const MondeProps&) = delete;
  MondeProps& operator=(const MondeProps&) = delete;

  // A 60 x 100 soldier of that side at (x, y), listed in the soldier table the water reads.
  FauxSoldat* soldat(LevelSandbox& niveau, int x, int y, short camp, Uint32 rgb = 0xC0C000) {
    FauxSoldat* s = new FauxSoldat;
    s->corps = niveau.ajouter(x, y, 60, 100, rgb, 4);
    s->corps->type_objet = OBJET_SOLDAT;
    s->corps->camp = camp;
    soldats.push_back(s);
    return s;
  }

  static void vider_registres() {
    Ascenseur::nb_ascenseurs = 0;
    Eau::nb_eaux = 0;
    cc::nb_cc = 0;
    // The splash pictures are read by the first water of the run: again from this test's folder.
    Eau::Init_Eau = false;
  }

  std::vector<FauxSoldat*> soldats;

 private:
  // The hooks as they were (the soldier module's), put back at the end.
  int (*avant_nb_)();
  Mapping* (*avant_soldat_)(int);
  int (*avant_action_)(Mapping*);
  bool (*avant_mouvement_)(Mapping*);
  FauxSoldat* trouver(Mapping* m) {
    for (FauxSoldat* s : soldats)
      if (s->corps == m) return s;
    static FauxSoldat aucun;
    return &aucun;
  }
  static MondeProps*& courant() {
    static MondeProps* c = nullptr;
    return c;
  }
};

}  // namespace testsupport

#endif
