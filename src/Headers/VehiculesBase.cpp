// Vehicle tables, the nine kinds, boarding and leaving, damage and destruction, start-up hooks.
#include <cstring>

#include "Armes.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"
#include "Tramer.h"
#include "Vehicules.h"

// The table has no holes: a new vehicle takes slot nb_vehicule, and the destructor closes the gap
// it leaves, so each id equals its slot.
Vehicule* Vehicule::Vehicules[Vehicule::CAPACITE] = {};
long Vehicule::nb_vehicule = 0;

namespace {

// One kind of the vehicle table.
struct Genre {
  // Compared as a whole with the name given to the constructor, then used as the prefix of the
  // picture paths, so the final slash is part of the key.
  const char* dossier;
  int vie, vitesse, places;
  // Mount of each weapon, measured from the top left corner of a body facing right. Tirs and
  // dessiner use w - x when direction is 1.
  SDL_Rect mont[2];
  // 0 aims at cible, 1 fires along the heading, 2 fires at 270 degrees, and 3 matches no case in
  // Tirs, so that weapon stays silent.
  int mode[2];
  // 9 keeps the copy the constructor has already made; another number replaces it.
  int arme[2];           // arsenal entry of each weapon
  const char* tourelle;  // own turret picture in the folder, "" default, null none
  // roues and helice both fill Rouage, so a row sets at most one of them.
  bool roues, helice, fixe, physique;
  // Point of the turret picture that stays on the mount while the turret turns.
  SDL_Rect decalage;
};

// One row a kind, in the order of the fields above.
// clang-format off
const Genre kGenres[] = {
    {"Vehicules/Terrestres/rider/", 250, 50, 4, {{170, 128, 0, 0}, {151, 128, 0, 0}}, {1, 0},
     {9, 9}, "Tourelle.png", true, false, false, false, {21, 68, 0, 0}},
    {"Vehicules/Terrestres/tourelles/", 250, 80, 4, {{144, 62, 0, 0}, {144, 62, 0, 0}}, {0, 3},
     {9, 9}, "", false, false, true, false, {35, 39, 0, 0}},
    {"Vehicules/Aeriens/helicopter/", 250, 40, 8, {{435, 154, 0, 0}, {0, 0, 0, 0}}, {0, 3},
     {9, 9}, "", false, true, false, false, {35, 39, 0, 0}},
    {"Vehicules/Aeriens/Lotus/", 250, 40, 3, {{282, 153, 0, 0}, {154, 129, 0, 0}}, {1, 0},
     {9, 9}, "", false, false, false, false, {35, 39, 0, 0}},
    {"Vehicules/Aeriens/transport/", 1, 38, 3, {{152, 67, 0, 0}, {152, 67, 0, 0}}, {1, 0},
     {9, 9}, "", false, false, false, false, {35, 39, 0, 0}},
    {"Vehicules/Aeriens/ares/", 1, 25, 3, {{215, 194, 0, 0}, {215, 194, 0, 0}}, {1, 0},
     {8, 9}, "", false, false, false, false, {35, 39, 0, 0}},
    {"Vehicules/Polyvalents/zeus/", 250, 38, 8, {{113, 48, 0, 0}, {300, 231, 0, 0}}, {0, 1},
     {9, 9}, "", false, false, false, false, {35, 39, 0, 0}},
    {"Vehicules/Polyvalents/skyhunter/", 120, 110, 2, {{223, 84, 0, 0}, {131, 130, 0, 0}},
     {1, 2}, {9, 8}, nullptr, false, false, false, false, {35, 39, 0, 0}},
    {"Vehicules/Polyvalents/RKS/", 400, 62, 8, {{372, 93, 0, 0}, {193, 97, 0, 0}}, {1, 2},
     {9, 8}, nullptr, false, false, false, true, {35, 39, 0, 0}},
};
// clang-format on

Armes* copie_arsenal(int i) {
  // Each vehicle needs its own copy, because Tirs writes the camp and direction into the weapon
  // and the destructor deletes it. A null result is accepted: Tirs skips that weapon.
  if (i < 0 || i >= 12) return nullptr;
  Armes* m = Element::ArmesPrincipales[i];
  return m ? Reproduire_Arme(m) : nullptr;
}

// An image set [direction][dezoom] of that file, or null when the picture cannot be loaded.
SDL_Surface*** jeu_images(const std::string& fichier) {
  if (!AllouerImage(fichier.c_str(), 0)) return nullptr;
  return TotalAllouerImage(fichier.c_str());
}

// Frees the pointer arrays only, not the surfaces they point to. The reference lets it clear the
// caller's pointer, so a second call does nothing.
void liberer(SDL_Surface***& t) {
  if (!t) return;
  delete[] t[0];
  delete[] t[1];
  delete[] t;
  t = nullptr;
}

// Runs before an object is destroyed, through the hook set in BrancherVehicules. Without it, the
// seats and Objectif would keep a pointer to freed memory that the next frame step reads.
void oublier_objet(Mapping* detruit) {
  for (long v = 0; v < Vehicule::nb_vehicule; ++v) {
    Vehicule* V = Vehicule::Vehicules[v];
    if (!V) continue;
    if (V == detruit) continue;
    if (V->Objectif == detruit) V->Objectif = nullptr;
    // Walking down from the last seat means the shift never moves an unchecked passenger past the
    // index. With A, B, C and B removed, C goes to seat 1, seat 2 becomes null and the count is 2.
    for (int i = V->nb_passager - 1; i >= 0; --i) {
      if (V->passagers[i] != detruit) continue;
      for (int j = i; j + 1 < V->nb_passager; ++j) V->passagers[j] = V->passagers[j + 1];
      V->passagers[--V->nb_passager] = nullptr;
    }
  }
}

Mapping* fabrique(int categorie, char* nom, SDL_Rect p) { return Vehicule::Creer(categorie, nom, p); }

// Touching edges do not count: a frame at x 0 of width 100 and another at x 100 do not overlap.
bool chevauche_strict(const Mapping* a, const Mapping* b) {
  return a->position.x < b->position.x + b->TramePrincipale.w &&
         b->position.x < a->position.x + a->TramePrincipale.w &&
         a->position.y < b->position.y + b->TramePrincipale.h &&
         b->position.y < a->position.y + a->TramePrincipale.h;
}

}  // namespace

// --------------------------------------------------------------------------- construction

Vehicule::Vehicule(const char* nom, SDL_Rect pos)
    : cible{0, 0, 0, 0},
      pos_depart(pos),
      ArmesVehic{nullptr, nullptr},
      UtilisationArmes{3, 3},
      direction2(2),
      statut(general::infiltration ? 0 : 4),
      tirer{false, false},
      reapparaitre(true),
      deplacement_x(false),
      deplacement_y(false),
      id(-1),
      En_mouvement(false),
      helice(false),
      tourelle(false),
      passagers{},
      Objectif(nullptr),
      Image(nullptr),
      die(nullptr),
      Tourelle(nullptr),
      Rouage{nullptr, nullptr, nullptr},
      nb_passager(0),
      nb_passager_possible(0),
      diffusion(false),
      placements{{35, 39, 0, 0}, {35, 39, 0, 0}},
      decalage_tourelle{35, 39, 0, 0},
      vie_max(1),
      Nom(nom ? nom : "") {
  // Invincibilite starts from zero too, so a new vehicle refuses damage until its 2000 delay has
  // run.
  for (Timing* t : {&evenementie, &Invincibilite, &Mort, &cycle, &Ronde, &ES}) {
    t->en_cours = true;
    t->remise_a_zero();
  }
  ArmesVehic[0] = copie_arsenal(9);
  ArmesVehic[1] = copie_arsenal(9);
  camp = 2;
  type_objet = OBJET_VEHICULE;
  TramePrincipale = {0, 0, 100, 100};
  vitesse = 40;
  vie = 1;
  layer = 3;
  // A vehicle is solid: shots hit it, and a solid manned vehicle drives.
  physique = true;
  // If either test fails, id stays -1, and Creer reads that to discard the object.
  if (enregistre && nb_vehicule < CAPACITE) {
    id = static_cast<int>(nb_vehicule);
    Vehicules[nb_vehicule++] = this;
  }
  position = pos;

  // The kind, by its exact folder name. An unknown folder keeps the common values above: no
  // picture (never drawn), no seat, both weapons in mode 3 (never fire).
  const std::string dossier = Nom.texte ? Nom.texte : "";
  for (const Genre& g : kGenres) {
    if (dossier != g.dossier) continue;
    Image = jeu_images(dossier + "normal.png");
    die = jeu_images(dossier + "die.png");
    // Direction 0 at normal zoom gives the frame size; without a picture the 100 by 100 frame
    // stays.
    if (Image && Image[0][0]) {
      TramePrincipale.w = static_cast<Uint16>(Image[0][0]->w);
      TramePrincipale.h = static_cast<Uint16>(Image[0][0]->h);
    }
    vie = static_cast<short>(g.vie);
    vitesse = g.vitesse;
    nb_passager_possible = static_cast<Uint8>(g.places);
    for (int k = 0; k < 2; ++k) {
      placements[k] = g.mont[k];
      UtilisationArmes[k] = g.mode[k];
      // The default copy is deleted before it is replaced. For {8, 9}, weapon 0 is changed and
      // weapon 1 keeps the copy of entry 9.
      if (g.arme[k] != 9) {
        delete ArmesVehic[k];
        ArmesVehic[k] = copie_arsenal(g.arme[k]);
      }
    }
    decalage_tourelle = g.decalage;
    // Three cases: null leaves Tourelle null, an empty string takes the shared picture, and a name
    // takes the picture of the vehicle's own folder.
    if (g.tourelle)
      Tourelle = AllouerImage(*g.tourelle ? (dossier + g.tourelle).c_str() : "Vehicules/tourelle.png", 0);
    if (g.roues) {
      // Slots 0 and 1 alternate while the vehicle moves, and slot 2 is the picture at rest.
      Rouage[0] = jeu_images(dossier + "roues-1.png");
      Rouage[1] = jeu_images(dossier + "roues-2.png");
      Rouage[2] = jeu_images(dossier + "roues-stop.png");
    }
    if (g.helice) {
      // This flag makes dessiner turn the rotor whenever someone is aboard, even without movement.
      helice = true;
      Rouage[0] = jeu_images(dossier + "helice1.png");
      Rouage[1] = jeu_images(dossier + "helice2.png");
      Rouage[2] = jeu_images(dossier + "helicestop.png");
    }
    // A fixed vehicle does not fall when idle, and the AI turns it from side to side.
    tourelle = g.fixe;
    if (g.physique) physique = true;
    break;
  }
  // Read after the row has been applied: 250 for the rider, 1 for an unknown folder. The respawn
  // and the life bar both depend on it.
  vie_max = vie;
  // The common picture table of Mapping stays for the world core (a picture to act); the body is
  // drawn from Image.
  if (Image && Image[0][0]) {
    // Borrowed from Image, both for direction 0: normal zoom, then zoomed out.
    image[0] = Image[0][0];
    image[1] = Image[0][1];
  } else {
    // p_collision2 ignores objects without a picture, so this vehicle does not block others there.
    image[0] = image[1] = nullptr;
  }
}

// Closes the gap and renumbers: deleting slot 1 of 4 moves slots 2 and 3 to 1 and 2, with their
// ids. Passengers are not owned and are not freed here, nor is Tourelle.
Vehicule::~Vehicule() {
  for (long v = 0; v < nb_vehicule; ++v) {
    if (Vehicules[v] != this) continue;
    for (long j = v; j + 1 < nb_vehicule; ++j) {
      Vehicules[j] = Vehicules[j + 1];
      Vehicules[j]->id = static_cast<int>(j);
    }
    Vehicules[--nb_vehicule] = nullptr;
    break;
  }
  delete ArmesVehic[0];
  delete ArmesVehic[1];
  liberer(Image);
  liberer(die);
  for (auto& r : Rouage) liberer(r);
}

// Returns null when the table or the world is full, or when the category is unknown. Both counts
// are tested before anything is allocated.
Vehicule* Vehicule::Creer(int categorie, const char* nom, SDL_Rect pos) {
  if (nb_vehicule >= CAPACITE || Mapping::places_libres() < 1) return nullptr;
  Vehicule* v = nullptr;
  switch (categorie) {
    case 8:
      v = new VehiculeTerrestre(nom, pos);
      break;
    case 9:
      v = new VehiculeAerien(nom, pos);
      break;
    case 11:
      v = new VehiculePolyvalent(nom, pos);
      break;
    default:
      return nullptr;
  }
  // Registration happens inside the constructors, so its outcome can only be tested once the
  // object exists.
  if (!v->enregistre || v->id < 0) {
    delete v;
    return nullptr;
  }
  return v;
}

VehiculeTerrestre::VehiculeTerrestre(const char* nom, SDL_Rect pos)
    : Vehicule(nom, pos), siege_attaque(false) {}
VehiculeAerien::VehiculeAerien(const char* nom, SDL_Rect pos) : Vehicule(nom, pos) {}
VehiculePolyvalent::VehiculePolyvalent(const char* nom, SDL_Rect pos) : Vehicule(nom, pos) {}

// --------------------------------------------------------------------------- accessors

void Vehicule::set_cible(SDL_Rect c) { cible = c; }
int Vehicule::get_id() { return id; }
void Vehicule::set_objectif(Mapping* o) { Objectif = o; }
Mapping* Vehicule::get_objectif() { return Objectif; }
bool Vehicule::possibilite_avoir_objectif() { return true; }

// Null when the hero index is out of range or its slot is free. index_passager answers -1 for
// null, so callers may pass the result on untested.
Mapping* Vehicule::objet_joueur() {
  if (general::hero < 0 || general::hero >= Mapping::dernier_objet) return nullptr;
  Mapping* m = Mapping::Objets[general::hero];
  return Mapping::est_emplacement_libre(m) ? nullptr : m;
}

// --------------------------------------------------------------------------- passengers

int Vehicule::index_passager(Mapping* m) const {
  if (!m) return -1;
  for (int i = 0; i < nb_passager && i < PLACES; ++i)
    if (passagers[i] == m) return i;
  return -1;
}

// The soldier is hidden and moved, not owned. Both limits matter: nb_passager_possible comes from
// the kind, PLACES is the size of the array.
bool Vehicule::AjouterPassager(Mapping* soldat) {
  if (!soldat || nb_passager >= nb_passager_possible || nb_passager >= PLACES) return false;
  if (index_passager(soldat) >= 0) return false;
  soldat->affichage = false;
  soldat->position = position;
  passagers[nb_passager++] = soldat;
  return true;
}

// The first soldier to board a neutral vehicle (camp 2) gives it his camp, and soldiers of other
// camps are then refused. The seat test comes first, so a kind without seats stays neutral.
// Leaving does not reset the camp; reapparition does.
void Vehicule::interragir(Mapping* soldat) {
  if (!soldat) return;
  if (nb_passager >= nb_passager_possible || nb_passager >= PLACES) return;
  if (camp == 2) camp = soldat->camp;
  if (soldat->camp != camp) return;
  if (index_passager(soldat) >= 0) return;
  if (soldat == objet_joueur()) {
    Mapping::centre_scrolling = this;
    FSOUND_SAMPLE* s = AllouerSon((std::string(Nom.texte ? Nom.texte : "") + "Entree.wav").c_str());
    if (!s) s = AllouerSon("Vehicules/default.wav");
    Jouer_son(s, 250);
    // The leaving key counts from the boarding, so the press that boarded does not also leave.
    evenementie.remise_a_zero();
  }
  AjouterPassager(soldat);
  ES.remise_a_zero();
}

// The passenger reappears where the vehicle stands. Later seats move down by one, so a loop that
// calls this must stop afterwards or work from the last seat.
void Vehicule::RetirerPassager(int i) {
  if (i < 0 || i >= nb_passager || i >= PLACES) return;
  Mapping* p = passagers[i];
  if (p) {
    p->position = position;
    p->affichage = true;
  }
  for (int j = i; j + 1 < nb_passager; ++j) passagers[j] = passagers[j + 1];
  passagers[--nb_passager] = nullptr;
  ES.remise_a_zero();
}

void Vehicule::sortir_joueur() {
  Mapping* j = objet_joueur();
  const int i = index_passager(j);
  if (i < 0) return;
  RetirerPassager(i);
  Mapping::centre_scrolling = j;
}

// --------------------------------------------------------------------------- damage

bool Vehicule::recevoirdegats(short degats, Mapping* ATK, short, double, short) {
  if (degats > 0) {
    // Positive damage counts only on a living vehicle whose delay has run since the last accepted
    // hit. Zero or negative values skip this test.
    if (Invincibilite.cycle(2000) != 3 || !vivant) {
      if (ATK) ATK->vivant = true;  // the projectile flies on
      return false;
    }
    Invincibilite.remise_a_zero();
  }
  // A hit raises the alert: from statut 3 on, controleia looks for targets on every side instead
  // of only ahead.
  if (statut == 0) statut = 3;
  vie = static_cast<short>(vie - degats);
  bool detruit = false;
  if (vie <= 0) {
    // With physique and vivant false, comportement stops driving and firing and lets the wreck
    // fall.
    physique = false;
    vivant = false;
    detruit = true;
  }
  if (degats > 0) Jouer_son(general::Impact, calculer_volume(Mapping::centre_scrolling));
  if (detruit) {
    for (int i = 0; i < nb_passager && i < PLACES; ++i)
      if (passagers[i]) passagers[i]->recevoirdegats(10000, this, 0, 0.0, 0);
    // Must come before the emptying loop: the player is found by his seat, and only this call
    // gives the view back to him.
    sortir_joueur();
    while (nb_passager > 0) RetirerPassager(nb_passager - 1);
    // Starts the 20000 wait that comportement checks before the respawn.
    Mort.remise_a_zero();
  }
  return detruit;
}

// Called only once the wreck is empty, so the seats need no clearing. Restarting the timers also
// restarts the refusal of damage.
void Vehicule::reapparition() {
  camp = 2;
  vivant = true;
  vie = static_cast<short>(vie_max);
  position = pos_depart;
  physique = true;
  affichage = true;
  Objectif = nullptr;
  for (Timing* t : {&evenementie, &Invincibilite, &Mort, &cycle, &Ronde, &ES}) {
    t->en_cours = true;
    t->remise_a_zero();
  }
}

// --------------------------------------------------------------------------- level hooks

void Vehicule::ReinitialiserVehicules() {
  // Deleting from the end means the destructor has nothing to shift. The loop ends only because
  // each delete lowers nb_vehicule.
  while (nb_vehicule > 0) {
    Vehicule* v = Vehicules[nb_vehicule - 1];
    if (!v) {
      Vehicules[--nb_vehicule] = nullptr;
      continue;
    }
    delete v;  // takes itself out of the list
  }
}

// Seats the soldiers placed over a vehicle at the start. Boarding hides a soldier, so the
// affichage test keeps him from entering a second vehicle.
void EmbarquementInitial() {
  for (long v = 0; v < Vehicule::nb_vehicule; ++v) {
    Vehicule* V = Vehicule::Vehicules[v];
    if (!V || !V->affichage) continue;
    for (long s = 0; s < Tramer::nb_persos && s < Tramer::CAPACITE; ++s) {
      Tramer* t = Tramer::Persos[s];
      if (t && t->affichage && chevauche_strict(V, t)) V->interragir(t);
    }
  }
}

// Connects the vehicles to the map, soldier and world code through function pointers, so these
// hooks must be set before that code needs them.
void BrancherVehicules() {
  carte_crochets::creer_vehicule = &fabrique;
  tramer_crochets::reinitialiser_vehicules = &Vehicule::ReinitialiserVehicules;
  monde_crochets::ajouter_avant_destruction(&oublier_objet);
}
