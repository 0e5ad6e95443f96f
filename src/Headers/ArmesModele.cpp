// The weapon record: construction, files with their fallbacks, the trigger, magazine and reload.
#include <string>

#include "Armes.h"
#include "Headers.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"
#include "platform/Clock.h"

// Loads a weapon's pictures and sounds from the folder named after it, a null name counting as an
// empty one. The constructor runs this once, and creer_arme can run it again on a weapon already
// in use. After that Tirer drives each call: TestTir decides, the shot is made, ConsommerBalle
// takes the round and GererRecharge looks at the magazine last. Firing and reloading share one
// timer, cycle, so this order matters.
void ChargerFichiersArme(Armes* a, const char* nom) {
  if (!a) return;
  const std::string n = nom ? nom : "";
  const std::string dossier = "Armes/" + n + "/";
  a->nom_arme = n.c_str();

  a->viseur = AllouerImage((dossier + "viseur.png").c_str(), 0);
  if (!a->viseur) a->viseur = AllouerImage("viseur.png", 0);
  a->Ombre = AllouerImage((dossier + "ombre.png").c_str(), 0);

  // Cleared first because creer_arme can reload a weapon: if the new picture fails, the former
  // model's must not stay in the table.
  for (auto& facing : a->image) facing[0] = facing[1] = nullptr;
  const std::string fichier = dossier + n + ".png";
  a->image[0][0] = AllouerImage(fichier.c_str(), 0);
  if (a->image[0][0]) {
    a->image[0][1] = AllouerImage(fichier.c_str(), 1);
    // The mirror is made once per model and shared through the cache under this name.
    const std::string miroir = fichier + "1";
    if (ReleverSlotImage(miroir.c_str()) < 0) StockerMiroir(miroir.c_str(), a->image[0][0]);
    a->image[1][0] = AllouerImage(miroir.c_str(), 0);
    a->image[1][1] = AllouerImage(miroir.c_str(), 1);
  }

  a->tir = AllouerSon((dossier + n + ".wav").c_str());
  if (!a->tir) a->tir = general::tirer;
  a->recharger = AllouerSon((dossier + "recharger.wav").c_str());
  if (!a->recharger) a->recharger = general::Recharger;
}

Armes::Armes(char* nom, short Type, short Force, short Vitesse, short Frequence, short Recharge,
             short /*Nb_munition: a plain weapon always starts with four magazines*/, short Temps_de_Recharge,
             bool Snipe, short Decalage_y, short tb)
    : balle_en_cours(tb),
      image{{nullptr, nullptr}, {nullptr, nullptr}},
      Ombre(nullptr),
      viseur(nullptr),
      etat_de_recharge(false),
      snipe(Snipe),
      hero(false),
      aura(false),
      id(0),
      force(Force),
      temps_de_recharge(Temps_de_Recharge),
      vitesse(Vitesse),
      type(Type),
      camp(0),
      frequence(Frequence),
      direction(0),
      decalage_y(Decalage_y),
      recharge(Recharge),
      nb_munition(static_cast<short>(4 * Recharge)),
      charge_actuelle(Recharge),
      tir(nullptr),
      recharger(nullptr),
      wex_requis(0) {
  ChargerFichiersArme(this, nom);
  TimerExpire();
}

Armes::~Armes() {}

void Armes::TimerExpire() {
  cycle.en_cours = true;
  cycle.duree_de_depart = platform::ticks() - duree_expiree();
}

void Armes::lancer(SDL_Rect) {}
short Armes::get_camp() { return camp; }
short Armes::get_type2() { return 0; }
void Armes::creer_arme(char* nom) { ChargerFichiersArme(this, nom); }
short Armes::afficher_arme(SDL_Rect, int, int) { return 0; }

// The first index is the facing (1 for the mirror), the second the zoomed-out copy. The answer is
// null when the weapon's picture did not load.
SDL_Surface* Armes::donnerImage(int dir, int dzoom) { return image[dir == 1 ? 1 : 0][dzoom ? 1 : 0]; }

bool Armes::TestTir(bool ne_pas_tirer) {
  // These tests come before the timer is asked, since during a reload the same timer is measuring
  // temps_de_recharge.
  if (ne_pas_tirer || charge_actuelle < 1 || etat_de_recharge) return false;
  return cycle.cycle(frequence) == 3;
}

void Armes::ConsommerBalle(bool illimite) {
  --charge_actuelle;
  // With unlimited ammunition the round goes back to the reserve, so magazine and reserve together
  // keep their total.
  if (illimite) ++nb_munition;
  cycle.remise_a_zero();
}

void Armes::GererRecharge(bool ne_pas_tirer) {
  if (charge_actuelle <= 0) etat_de_recharge = true;
  // Holding fire doubles as a reload request: ne_pas_tirer gets past this test even with rounds
  // left.
  if (!etat_de_recharge && !ne_pas_tirer) return;
  if (charge_actuelle >= recharge) {
    etat_de_recharge = false;
    return;
  }
  // A request on a partly empty magazine is served at once; an emptied one waits for the timer.
  if (etat_de_recharge && cycle.cycle(temps_de_recharge) != 3) return;
  // Rounds left in the magazine return to the reserve before it is refilled. With recharge 30, 12
  // loaded and 120 in reserve, the reserve becomes 132, 30 are loaded and 102 remain. A reserve of
  // 8 and an empty magazine give 8 loaded and 0 left.
  nb_munition = static_cast<short>(nb_munition + charge_actuelle);
  charge_actuelle = 0;
  if (hero) Jouer_son(recharger, 255);
  const short charge = nb_munition < recharge ? nb_munition : recharge;
  charge_actuelle = charge > 0 ? charge : 0;
  nb_munition = static_cast<short>(nb_munition - charge_actuelle);
  etat_de_recharge = false;
  cycle.remise_a_zero();
}

short Armes::Tirer(SDL_Rect pos, bool ne_pas_tirer, bool viser, double angle, bool instantane,
                   bool illimite) {
  if (TestTir(ne_pas_tirer)) {
    if (viser)
      TirVise(pos, angle, instantane);
    else
      TirHorizontal(pos);
    ConsommerBalle(illimite);
  }
  GererRecharge(ne_pas_tirer);
  return 1;
}
