// The weapon kinds' construction and copies, and the arsenal of model weapons built at start-up.
#include <cstring>
#include "Branchements.h"
#include <string>

#include "Armes.h"
#include "CreerPerso.h"
#include "Headers.h"
#include "OuvrirImage.h"
#include "platform/Clock.h"

// ---------------------------------------------------------------------------------------------
// Firearms of kinds 1 and 2

FusilaPompe::FusilaPompe(char* nom, short Type, short Force, short Vitesse, short Frequence, short Recharge,
                         short Nb_munition, short Temps_de_Recharge, bool Snipe, short Decalage_y)
    : Armes(nom, Type, Force, Vitesse, Frequence, Recharge, Nb_munition, Temps_de_Recharge, Snipe, Decalage_y,
            3) {
  nb_munition = Nb_munition;
}
short FusilaPompe::get_type2() { return 1; }

LanceRoquette::LanceRoquette(char* nom, short Type, short Force, short Vitesse, short Frequence,
                             short Recharge, short Nb_munition, short Temps_de_Recharge, bool Snipe,
                             short Decalage_y)
    : Armes(nom, Type, Force, Vitesse, Frequence, Recharge, Nb_munition, Temps_de_Recharge, Snipe, Decalage_y,
            0) {
  nb_munition = Nb_munition;
}
short LanceRoquette::get_type2() { return 2; }

// ---------------------------------------------------------------------------------------------
// Blades

namespace {
struct DecalagesLame {
  const char* dossier;
  int x0, y0, x1, y1, x2, y2;
};
const DecalagesLame kLames[] = {{"Couteau/", -38, -20, 70, 13, 70, 13},
                                {"HG-2/", -42, -18, 78, -24, 77, 11},
                                {"HG/", -34, -5, 66, -26, 76, 13},
                                {"Kaiygh/", -67, -44, 71, -64, 77, -15},
                                {"Azura/", -68, -62, 50, -25, 45, -34}};
}  // namespace

Katana::Katana(P_char nom, short Force) : Armes(), x0(0), x1(0), x2(0), y0(0), y1(0), y2(0), katana(nullptr) {
  const std::string n = nom.c_str();
  nom_arme = n.c_str();
  force = Force;
  type = 3;
  charge_actuelle = 0;
  nb_munition = 0;
  for (const DecalagesLame& l : kLames) {
    if (n == l.dossier) {
      x0 = l.x0, y0 = l.y0, x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
      break;
    }
  }
  const std::string dossier = "Armes/" + n;
  Ombre = AllouerImage((dossier + "ombre.png").c_str(), 0);
  katana = Partie::AllouerPartie(dossier.c_str());
}
short Katana::get_type2() { return 3; }
void Katana::creer_arme(char*) { type = 3; }
SDL_Surface* Katana::donnerImage(int, int) { return katana ? katana->ReleverImage(2, 0) : nullptr; }
short Katana::Tirer(SDL_Rect, bool, bool, double, bool, bool) { return 3; }

// ---------------------------------------------------------------------------------------------
// Thrown and placed items

namespace {
template <class T>
void PreparerLancer(T* a, const char* image_main, const char* nom, const char* ombre) {
  a->hero = false;
  a->creer_arme(const_cast<char*>(nom));
  a->charge_actuelle = 10;
  a->recharge = 1000;
  a->nb_munition = 0;
  if (ombre) a->Ombre = AllouerImage(ombre, 0);
  a->grenade[0] = AllouerImage(image_main, 0);
  a->grenade[1] = AllouerImage(image_main, 1);
}
}  // namespace

#define ORVANTIS_DEFINIR_LANCER(Classe, genre, nom, ombre)                                   \
  Classe::Classe(const char* image_main) : Armes(), hero(false), grenade{nullptr, nullptr} { \
    PreparerLancer(this, image_main, nom, ombre);                                            \
  }                                                                                          \
  short Classe::get_type2() { return genre; }                                                \
  void Classe::creer_arme(char* n) {                                                         \
    type = 4;                                                                                \
    nom_arme = n;                                                                            \
  }                                                                                          \
  short Classe::Tirer(SDL_Rect, bool, bool, double, bool, bool) { return charge_actuelle >= 1 ? 13 : 0; }
ORVANTIS_DEFINIR_LANCER(Grenade, 4, "Grenade", "Armes/Grenades/ombre.png")
ORVANTIS_DEFINIR_LANCER(Fumigene, 5, "Fumig\xE8ne", "Armes/Fumigene/ombre.png")
ORVANTIS_DEFINIR_LANCER(Bouclier, 6, "Bouclier", nullptr)
ORVANTIS_DEFINIR_LANCER(Mineur, 7, "Mine", "Armes/Mines/ombre.png")
#undef ORVANTIS_DEFINIR_LANCER

// ---------------------------------------------------------------------------------------------
// Auras

Aura::Aura(char* nom, short Type) : Armes(nom) {
  type = Type;
  viseur = nullptr;
  hero = false;
  Ombre = AllouerImage(("Armes/Auras/" + std::string(nom ? nom : "") + "/ombre.png").c_str(), 0);
}
Aura::Aura(const char* nom, short Type, bool) : Armes(nom) {
  // A copy looks its silhouette up as any weapon does, in its own folder.
  type = Type;
  viseur = nullptr;
  hero = false;
}
short Aura::get_type2() { return 8; }
short Aura::Tirer(SDL_Rect, bool, bool, double, bool, bool) { return 0; }

// ---------------------------------------------------------------------------------------------
// Copies

namespace {
// The arsenal's own models: built at start-up and never fired, so their timers tell only how
// long the program has been running, which must not reach a level.
bool EstModeleArsenal(const Armes* a) {
  for (const Armes* m : Element::ArmesPrincipales)
    if (m == a) return true;
  for (const Armes* m : Element::ArmesMelee)
    if (m == a) return true;
  for (const Armes* m : Projectiles)
    if (m == a) return true;
  for (const Armes* m : Melee)
    if (m == a) return true;
  for (const Armes* m : ArmesAuChoix)
    if (m == a) return true;
  return false;
}
}  // namespace

Armes* Reproduire_Arme(Armes* a) {
  if (!a) return nullptr;
  switch (a->get_type2()) {
    case 0: {
      Armes* c = new Armes(*a);
      // The timer state comes along, but a model of the arsenal (never fired since start-up) or a
      // timer that ran out long ago counts as just run out and never looked at, as a new
      // weapon's does: when the program started, how long the menus and earlier levels took
      // must not change the level (a replay watched right after start-up puts the clock at the
      // recorded times, which may lie just around the moment the models were built). So does a
      // timer started on a clock that has since been started again (it lies ahead).
      const long maintenant = platform::ticks();
      const long depuis = maintenant - c->cycle.duree_de_depart;
      if (c->cycle.en_cours && (EstModeleArsenal(a) || depuis < 0 || depuis > c->duree_expiree()))
        c->cycle.duree_de_depart = maintenant - c->duree_expiree();
      if (EstModeleArsenal(a)) c->cycle.oublier_regard();
      return c;
    }
    case 1: {
      // The shotgun copy keeps the default magazine size and no sniper flag; its facings swap.
      FusilaPompe* c = new FusilaPompe(a->nom_arme.texte, a->type, a->force, a->vitesse, a->frequence, 6,
                                       a->nb_munition, a->temps_de_recharge, false, a->decalage_y);
      c->charge_actuelle = a->charge_actuelle;
      for (int z = 0; z < 2; ++z) {
        c->image[0][z] = a->image[1][z];
        c->image[1][z] = a->image[0][z];
      }
      c->id = 0;
      c->balle_en_cours = 0;
      c->wex_requis = 0;
      c->hero = false;
      return c;
    }
    case 2: {
      LanceRoquette* c = new LanceRoquette(a->nom_arme.texte, a->type, a->force, a->vitesse, a->frequence,
                                           a->recharge, a->nb_munition, a->temps_de_recharge, a->snipe,
                                           a->decalage_y);
      c->charge_actuelle = a->charge_actuelle;
      for (int d = 0; d < 2; ++d)
        for (int z = 0; z < 2; ++z) c->image[d][z] = a->image[d][z];
      c->viseur = a->viseur;
      c->id = 0;
      c->balle_en_cours = 0;
      c->wex_requis = 0;
      c->hero = false;
      return c;
    }
    case 3:
      return new Katana(a->nom_arme, a->force);
    case 4:
      return new Grenade("Armes/Grenades/grenade.png");
    case 5:
      return new Fumigene("Armes/fumigene/projectile.png");
    case 6:
      return new Bouclier("Armes/Bouclier/projectile.png");
    case 7:
      return new Mineur("Armes/Mines/projectile.png");
    case 8:
      return new Aura(a->nom_arme.c_str(), a->type, true);
    default:
      return nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// The arsenal

Armes* Pistolets[4] = {};
Armes* Fusils[8] = {};
Armes* ArmesAuChoix[12] = {};
Armes* (&ArmesPrincipales)[12] = ArmesAuChoix;
Armes* Projectiles[4] = {};
Armes* Melee[5] = {};
Armes** Inventaire = nullptr;

int IndexArme(long index, int n) {
  if (n <= 0 || index < 0) return 0;
  return index >= n ? n - 1 : static_cast<int>(index);
}

namespace {
bool meme_modele(Armes* modele, Armes* a) {
  return modele && modele->get_type2() == a->get_type2() &&
         std::strcmp(modele->nom_arme.texte ? modele->nom_arme.texte : "",
                     a->nom_arme.texte ? a->nom_arme.texte : "") == 0;
}
}  // namespace

int IndiceArsenal(Armes* a) {
  if (!a) return -1;
  if (a->id >= 0 && a->id < 12 && meme_modele(ArmesAuChoix[a->id], a)) return a->id;
  for (int i = 0; i < 12; ++i)
    if (meme_modele(ArmesAuChoix[i], a)) return i;
  return a->id;
}

namespace {
// The C++ class a firearm model is built as (ConstruireArme).
enum ClasseModele : int { kClasseArmes = 0, kClasseFusilaPompe = 1, kClasseLanceRoquette = 2 };

// One row of the arsenal table: a firearm model and the Wex it asks for. Every model fires
// at the same shot speed (80 pixels a frame) from the carrier's muzzle point (no vertical offset).
struct ModeleArme {
  const char* nom;          // the weapon's name, also its folder under "Armes/"
  int classe;               // ClasseModele
  short type;               // handling class read by the carrier (Armes::type)
  short force;              // damage of one shot
  short frequence;          // ms between two shots
  short recharge;           // magazine size
  short reserve;            // rounds carried outside the magazine
  short temps_de_recharge;  // ms a reload takes
  bool snipe;               // sniper: unlimited range of aimed shots, scope
  short balle;              // fire class 0..3 (Armes::balle_en_cours)
  int wex_requis;           // Wex the player must have earned before the loadout offers it
};
// The models in arsenal order: the order of Element::ArmesPrincipales and of the weapon numbers
// that character files, vehicles and the creator use.
// clang-format off
const ModeleArme kArmesPrincipales[12] = {
//  nom                classe                type force frequence recharge reserve temps snipe balle wex_requis
    {"RK-1SK",          kClasseArmes,         0,   50,   500,       7,     28,   600, false, 0,   5200},
    {"RK-AR",           kClasseArmes,         1,   15,   150,      38,    152,   500, false, 0,      0},
    {"RK-H",            kClasseArmes,         0,    7,   250,      10,     40,   400, false, 0,      0},
    {"RK-SG",           kClasseFusilaPompe,   1,   25,   333,       6,     24,  2500, false, 3,   3000},
    {"Enfield",         kClasseArmes,         1,   40,   120,      30,    120,  1500, true,  1,   3200},
    {"Migal-513",       kClasseArmes,         1,    5,    75,      20,     80,   300, false, 0,   1000},
    {"N-10",            kClasseArmes,         1,   20,   100,      32,    128,   800, false, 1,    500},
    {"N-897",           kClasseArmes,         0,    8,    70,      30,    120,   300, false, 1,   1800},
    {"N-Dead-Launcher", kClasseLanceRoquette, 1,   90,   500,      20,     80,  5000, false, 0,   8900},
    {"N-Destructor",    kClasseArmes,         2,   18,    55,     150,    600,  4000, false, 2,   4800},
    {"O-HG",            kClasseArmes,         1,   22,   100,     110,    440,  3000, false, 2,   3200},
    {"O-LD",            kClasseArmes,         1,   20,   333,       6,     24,  2500, true,  0,   2500}};
// clang-format on
// The places in arsenal order of the 4 pistols and of the 8 rifles, in the order the loadout
// screen lists them (by the Wex they ask).
const int kPistolets[4] = {2, 5, 7, 0};
const int kFusils[8] = {1, 6, 11, 3, 4, 10, 9, 8};

struct ModeleLame {
  const char* dossier;
  short degats;
  int wex_requis;
  int index_element;  // place in Element::ArmesMelee
};
const ModeleLame kLamesArsenal[5] = {{"Couteau/", 60, 0, 4},
                                     {"HG-2/", 70, 800, 2},
                                     {"HG/", 80, 1200, 1},
                                     {"Kaiygh/", 90, 6200, 3},
                                     {"Azura/", 200, 7300, 0}};

Armes* ConstruireArme(const ModeleArme& m) {
  char* nom = const_cast<char*>(m.nom);
  switch (m.classe) {
    case kClasseFusilaPompe:
      return new FusilaPompe(nom, m.type, m.force, 80, m.frequence, m.recharge, m.reserve,
                             m.temps_de_recharge, m.snipe, 0);
    case kClasseLanceRoquette:
      return new LanceRoquette(nom, m.type, m.force, 80, m.frequence, m.recharge, m.reserve,
                               m.temps_de_recharge, m.snipe, 0);
    default:
      return new Armes(nom, m.type, m.force, 80, m.frequence, m.recharge, m.reserve, m.temps_de_recharge,
                       m.snipe, 0, m.balle);
  }
}

bool g_arsenal_construit = false;

}  // namespace

void BrancherArsenal() { demarrage::InitierPersos = &InitierPersos; }

void InitierPersos() {
  if (g_arsenal_construit) return;
  g_arsenal_construit = true;

  for (int i = 0; i < 12; ++i) {
    Element::ArmesPrincipales[i] = ConstruireArme(kArmesPrincipales[i]);
    Element::ArmesPrincipales[i]->wex_requis = kArmesPrincipales[i].wex_requis;
  }
  for (int i = 0; i < 4; ++i) Pistolets[i] = Element::ArmesPrincipales[kPistolets[i]];
  for (int i = 0; i < 8; ++i) Fusils[i] = Element::ArmesPrincipales[kFusils[i]];
  for (int i = 0; i < 12; ++i) {
    ArmesAuChoix[i] = i < 8 ? Fusils[i] : Pistolets[i - 8];
    ArmesAuChoix[i]->id = static_cast<short>(i);
  }

  Inventaire = new Armes*[2];
  Inventaire[0] = new Armes(*Element::ArmesPrincipales[2]);
  Inventaire[1] = new Armes(*Element::ArmesPrincipales[1]);
  Inventaire[0]->cycle.remise_a_zero();

  for (int i = 0; i < 5; ++i) {
    Katana* k = new Katana(P_char(kLamesArsenal[i].dossier), kLamesArsenal[i].degats);
    k->wex_requis = kLamesArsenal[i].wex_requis;
    Melee[i] = k;
    Element::ArmesMelee[kLamesArsenal[i].index_element] = k;
  }

  Projectiles[0] = new Grenade("Armes/Grenades/grenade.png");
  Projectiles[1] = new Fumigene("Armes/fumigene/projectile.png");
  Projectiles[2] = new Bouclier("Armes/Bouclier/projectile.png");
  Projectiles[3] = new Mineur("Armes/Mines/projectile.png");
  const int wex_projectiles[4] = {0, 200, 500, 1000};
  const int index_projectiles[4] = {1, 0, 2, 3};
  for (int i = 0; i < 4; ++i) {
    Projectiles[i]->wex_requis = wex_projectiles[i];
    Element::Projectile[index_projectiles[i]] = Projectiles[i];
  }

  Element::Auras[0] = new Aura("Vitesse", 6);
  Element::Auras[1] = new Aura("Force", 7);
  Element::Auras[2] = new Aura("Regeneration", 8);

  Element::Initialiser();
}

void LibererArsenal() {
  for (Armes*& a : Element::ArmesPrincipales) delete a, a = nullptr;
  for (Armes*& a : Element::ArmesMelee) delete a, a = nullptr;
  for (Armes*& a : Element::Projectile) delete a, a = nullptr;
  for (Armes*& a : Element::Auras) delete a, a = nullptr;
  for (Armes*& a : Pistolets) a = nullptr;
  for (Armes*& a : Fusils) a = nullptr;
  for (Armes*& a : ArmesAuChoix) a = nullptr;
  for (Armes*& a : Projectiles) a = nullptr;
  for (Armes*& a : Melee) a = nullptr;
  if (Inventaire) {
    delete Inventaire[0];
    delete Inventaire[1];
    delete[] Inventaire;
    Inventaire = nullptr;
  }
  for (int s = 0; s < 2; ++s) {
    for (int i = Element::dernier_element[s] - 1; i >= 0; --i) delete Element::Elements[s][i];
    Element::dernier_element[s] = 0;
  }
  g_arsenal_construit = false;
}
