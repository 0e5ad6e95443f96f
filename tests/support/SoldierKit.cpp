/*
 * Swaps the game's global soldier tables for a small known set, then puts the old ones back. The
 * constructor copies the globals into g_avant, empties the soldier tables, draws the strips and
 * fills the arsenal; the destructor empties the tables, deletes the kit's weapons and copies
 * g_avant back. In between, a test writes a character with ecrire and loads it by name with
 * soldat, or lets hero do both. There is one g_avant, so two kits must not be alive at once.
 */
#include "support/SoldierKit.h"

#include <cstring>
#include <string>

#include "Armes.h"
#include "CodesJeu.h"
#include "CreerPerso.h"
#include "Headers.h"
#include "Partie.h"
#include "platform/Clock.h"
#include "support/Sandbox.h"

namespace testsupport {

namespace {

// The weapons and strips are saved as pointers, so the objects behind them are neither copied nor
// freed. Several arrays are filled with memcpy using the global's own size, so their dimensions
// must stay equal to those of the globals.
struct Tables {
  Partie* corps[2][2][20];
  Partie* bras[2][2][2][5];
  Armes* principales[12];
  Armes* e_principales[12];
  Armes* melee[5];
  Armes* e_melee[5];
  Armes* projectiles[4];
  Armes* auras[3];
  Armes** inventaire;
  int elements[2];
  int choix[5];
  char choix_perso, infiltration;
  long effectifs[2], wex, tue, hs, mort;
  bool seconde_life;
  int decalages[2][3];
  SDL_Rect ancres[2][3][3];
  SDL_Rect epaules[2];
};
Tables g_avant;

// Files are numbered from 1, and each frame is 10 greener than the one before, so frames can be
// told apart on screen: the run strip starts from green 40 and goes from 50 to 90. The pictures
// are written before AllouerPartie is asked for the name.
Partie* bande(const std::string& nom, int n, Uint8 r, Uint8 g, Uint8 b, int w, int h) {
  for (int k = 1; k <= n; ++k)
    writePNG(nom + std::to_string(k) + ".png", w, h, r, static_cast<Uint8>(g + 10 * k), b);
  return Partie::AllouerPartie(nom.c_str());
}

// Models differ only by type, force, snipe and id; the other figures are the same for the whole
// arsenal.
Armes* arme(short type, short force, bool snipe, int id) {
  Armes* a = new Armes("kit-arme", type, force, 80, 50, 30, 90, 1000, snipe);
  a->id = static_cast<short>(id);
  a->wex_requis = 100;
  return a;
}

// The flag is down only during the reset and is left true, whatever it was before the call.
void vider_tables() {
  general::debut_partie = false;
  Tramer::ReinitialiserMap();
  general::debut_partie = true;
}

}  // namespace

SoldierKit::SoldierKit() {
  Tables& t = g_avant;
  std::memcpy(t.corps, BCorps, sizeof BCorps);
  std::memcpy(t.bras, BBras, sizeof BBras);
  std::memcpy(t.principales, ArmesAuChoix, sizeof ArmesAuChoix);
  std::memcpy(t.e_principales, Element::ArmesPrincipales, sizeof t.e_principales);
  std::memcpy(t.melee, Melee, sizeof Melee);
  std::memcpy(t.e_melee, Element::ArmesMelee, sizeof t.e_melee);
  std::memcpy(t.projectiles, Projectiles, sizeof Projectiles);
  std::memcpy(t.auras, Element::Auras, sizeof t.auras);
  t.inventaire = Inventaire;
  t.elements[0] = Element::dernier_element[0];
  t.elements[1] = Element::dernier_element[1];
  t.choix[0] = general::fusil_choisi;
  t.choix[1] = general::pistolet_choisi;
  t.choix[2] = general::projectile_choisi;
  t.choix[3] = general::melee_choisie;
  t.choix[4] = general::aura_choisie;
  t.choix_perso = general::Choix_perso;
  t.infiltration = general::infiltration;
  t.effectifs[0] = general::effectifs_map[0];
  t.effectifs[1] = general::effectifs_map[1];
  t.wex = general::wex_actuelle;
  t.tue = general::nb_tue;
  t.hs = general::nb_hs;
  t.mort = general::nb_mort;
  t.seconde_life = general::seconde_life;

  std::memcpy(t.decalages, general::decalages_y, sizeof t.decalages);
  std::memcpy(t.ancres, general::pos_bras, sizeof t.ancres);
  std::memcpy(t.epaules, general::pos_epaule, sizeof t.epaules);
  static const int decalages[2][3] = {{15, 37, 84}, {15, 37, 58}};
  // Body offsets and arm anchors are fixed here, so positions in tests do not depend on what was
  // loaded earlier.
  std::memcpy(general::decalages_y, decalages, sizeof decalages);
  // Anchors move 2 pixels right per k and 20 down per p, the same for both s: p = 1, k = 2 gives
  // (74, 65).
  for (int s = 0; s < 2; ++s)
    for (int p = 0; p < 3; ++p)
      for (int k = 0; k < 3; ++k)
        general::pos_bras[s][p][k] = {static_cast<Sint16>(70 + 2 * k), static_cast<Sint16>(45 + 20 * p), 0,
                                      0};
  general::pos_epaule[0] = {9, 33, 0, 0};
  general::pos_epaule[1] = {16, 33, 0, 0};

  // Soldiers left by an earlier test go before the tables they draw on are replaced.
  vider_tables();
  Tramer::ReinitialiserLimites();
  // Every world object needs its picture to act.
  writePNG("default.png", 8, 8, 255, 0, 255);
  // Body strips: a 5-frame run strip (its last frame is the still pose) for every action.
  Partie* run = bande("kitsoldat/run", FRAMES, 200, 40, 40, W, H);
  Partie* die = bande("kitsoldat/die", 3, 60, 60, 60, W, H);
  Partie* ejecte = bande("kitsoldat/ejecte", 4, 90, 20, 90, W, H);
  Partie* bras = bande("kitsoldat/bras", 3, 20, 20, 200, 40, 12);
  for (int s = 0; s < 2; ++s)
    for (int c = 0; c < 2; ++c) {
      // Every action gets the run strip first; 7 and 14 are then overwritten, so those two lines
      // must stay after this loop. One strip is shared by many slots.
      for (int j = 0; j < 20; ++j) BCorps[s][c][j] = run;
      BCorps[s][c][7] = die;
      BCorps[s][c][14] = ejecte;
      for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 5; ++k) BBras[s][c][r][k] = bras;
    }
  // Types by index: 2 is type 2, 8 to 11 are type 0, the rest type 1. Index 3 is the one with
  // snipe set, and force is 10 throughout.
  for (int i = 0; i < 12; ++i) modeles[i] = arme(i == 2 ? 2 : (i >= 8 ? 0 : 1), 10, i == 3, i);
  // Both tables point at the same twelve objects, which are freed once, through modeles.
  for (int i = 0; i < 12; ++i) ArmesAuChoix[i] = Element::ArmesPrincipales[i] = modeles[i];
  // Each slot has its own Katana, shared by the two melee tables, so the destructor deletes
  // through Melee alone.
  for (int i = 0; i < 5; ++i) Melee[i] = Element::ArmesMelee[i] = new Katana(P_char("kit-lame/"), 20);
  for (int i = 0; i < 4; ++i) Projectiles[i] = new Grenade();
  for (int i = 0; i < 3; ++i) Element::Auras[i] = new Aura("kit-aura", static_cast<short>(6 + i));
  Inventaire = new Armes*[2];
  // Null slots can be deleted as they are. A weapon that a test puts here is deleted by the kit,
  // so it must come from new and have no other owner.
  Inventaire[0] = Inventaire[1] = nullptr;
  Element::dernier_element[0] = Element::dernier_element[1] = 0;
  general::fusil_choisi = 0;
  // 8 is the first model of type 0.
  general::pistolet_choisi = 8;
  general::projectile_choisi = general::melee_choisie = general::aura_choisie = 0;
  general::Choix_perso = 0;
  general::infiltration = 0;
  general::effectifs_map[0] = general::effectifs_map[1] = 50;
  general::seconde_life = false;
  general::wex_actuelle = general::nb_tue = general::nb_hs = general::nb_mort = 0;
}

SoldierKit::~SoldierKit() {
  // The tables are emptied while the kit's weapons still exist, and the saved pointers return only
  // after those weapons are deleted; restoring first would make the deletes hit the game's own
  // objects.
  vider_tables();
  delete Inventaire[0];
  delete Inventaire[1];
  delete[] Inventaire;
  for (Armes* a : modeles) delete a;
  delete Melee[0];
  for (int i = 0; i < 4; ++i) delete Projectiles[i];
  for (int i = 0; i < 3; ++i) delete Element::Auras[i];
  // Melee shares one model per slot; each slot holds its own.
  for (int i = 1; i < 5; ++i) delete Melee[i];
  Tables& t = g_avant;
  std::memcpy(BCorps, t.corps, sizeof BCorps);
  std::memcpy(BBras, t.bras, sizeof BBras);
  std::memcpy(ArmesAuChoix, t.principales, sizeof ArmesAuChoix);
  std::memcpy(Element::ArmesPrincipales, t.e_principales, sizeof t.e_principales);
  std::memcpy(Melee, t.melee, sizeof Melee);
  std::memcpy(Element::ArmesMelee, t.e_melee, sizeof t.e_melee);
  std::memcpy(Projectiles, t.projectiles, sizeof Projectiles);
  std::memcpy(Element::Auras, t.auras, sizeof t.auras);
  Inventaire = t.inventaire;
  std::memcpy(general::decalages_y, t.decalages, sizeof t.decalages);
  std::memcpy(general::pos_bras, t.ancres, sizeof t.ancres);
  std::memcpy(general::pos_epaule, t.epaules, sizeof t.epaules);
  Element::dernier_element[0] = t.elements[0];
  Element::dernier_element[1] = t.elements[1];
  general::fusil_choisi = t.choix[0];
  general::pistolet_choisi = t.choix[1];
  general::projectile_choisi = t.choix[2];
  general::melee_choisie = t.choix[3];
  general::aura_choisie = t.choix[4];
  general::Choix_perso = t.choix_perso;
  general::infiltration = t.infiltration;
  general::effectifs_map[0] = t.effectifs[0];
  general::effectifs_map[1] = t.effectifs[1];
  general::wex_actuelle = t.wex;
  general::nb_tue = t.tue;
  general::nb_hs = t.hs;
  general::nb_mort = t.mort;
  general::seconde_life = t.seconde_life;
}

// Fields not set here keep the values Perso's constructor gives them.
Perso SoldierKit::perso(int camp, int numero, long vie) {
  Perso p;
  p.camp_perso = camp != 0;
  p.armeprincipale = static_cast<Uint8>(numero);
  p.vie_perso = vie;
  return p;
}

void SoldierKit::ecrire(const std::string& nom, const Perso& p) {
  // The record is 23 bytes: six single fields, eleven clothes at 6 to 16, the arms at 17, life at
  // 18 and 19, Wex at 20 and 21, the side at 22.
  std::string o(23, '\0');
  o[0] = p.sexe;
  o[1] = p.couleur_de_peau;
  o[2] = static_cast<char>(p.armeprincipale);
  o[3] = static_cast<char>(p.arme_melee);
  o[4] = static_cast<char>(p.projectile);
  o[5] = static_cast<char>(p.aura);
  for (int i = 0; i < 11; ++i) o[6 + i] = static_cast<char>(p.Vetements[i]);
  o[17] = static_cast<char>(p.Bras);
  // Life and Wex are stored low byte first and keep 16 bits: a life of 300 becomes 44 then 1.
  o[18] = static_cast<char>(p.vie_perso & 0xFF);
  o[19] = static_cast<char>((p.vie_perso >> 8) & 0xFF);
  o[20] = static_cast<char>(p.Wex & 0xFF);
  o[21] = static_cast<char>((p.Wex >> 8) & 0xFF);
  o[22] = p.camp_perso ? 1 : 0;
  writeBytes(nom, o);
}

Tramer* SoldierKit::soldat(const std::string& nom, int x, int y) {
  // The character file has to be written before this call; a null result is passed on to the
  // caller.
  Tramer* t = Tramer::AllouerPerso(nom.c_str(), false);
  if (!t) return nullptr;
  t->position.x = static_cast<Sint16>(x);
  t->position.y = static_cast<Sint16>(y);
  t->action = ACTION_COURIR;
  t->En_mouvement = false;
  // Past the 2-second protection of a new soldier.
  t->Invincibilite.duree_de_depart = platform::ticks() - 5000;
  return t;
}

Tramer* SoldierKit::hero(int x, int y) {
  // Replaces any "Varkon" file in the folder, so the hero starts from the plain character each
  // time.
  ecrire("Varkon", perso(0, 0, 100));
  Tramer* t = soldat("Varkon", x, y);
  if (!t) return nullptr;
  Tramer::Hero = t;
  t->classe = 4;
  t->comportement_actuel = COMPORTEMENT_HERO;
  Mapping::centre_scrolling = t;
  // The hero is published twice, as a pointer in Tramer::Hero and as an index here, and the two
  // must name the same soldier.
  general::hero = static_cast<int>(t->element_actuel);
  return t;
}

}  // namespace testsupport
