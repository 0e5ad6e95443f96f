// The characters of the demo campaign: the two heroes and the soldiers listed in "Persos.txt".
// Clothing element numbers are those of the demo look items (same for both sexes):
// 1 allied uniform, 2 enemy uniform, 3 desert uniform, 4 dark hair and eyes, 5 fair / red hair.
// Main weapons: 0 RK-1SK, 1 RK-AR, 2 RK-H (vehicle crew), 3 RK-SG, 4 Enfield, 5 Migal-513, 6 N-10,
// 7 N-897, 8 N-Dead-Launcher, 9 N-Destructor, 10 O-HG, 11 O-LD.
// The experience reward (Wex) of each enemy is what the player earns by killing it; the loadout
// opens new weapons at 200 / 500 / 800 / 1000 / 1200 / 1800 / 2500 / 3000 / 3200 / 4800 / 5200 /
// 6200 / 7300 / 8900 points, so the rewards grow with the troops met later in the campaign.
#ifndef ORVANTIS_TOOLS_CAMPAIGN_ROSTER_H
#define ORVANTIS_TOOLS_CAMPAIGN_ROSTER_H

namespace campagne {

struct FichePerso {
  const char* nom;  // character file name (root-relative)
  int sexe;         // 0 man, 1 woman
  int peau;         // 0 light, 1 dark
  int arme;         // main weapon number
  int melee;        // 0 Azura, 1 HG, 2 HG-2, 3 Kaiygh, 4 Couteau
  int projectile;   // 0 smoke, 1 grenade, 2 shield, 3 mine
  int aura;         // 0 speed, 1 strength, 2 regeneration
  int vetements[11];
  int bras;  // sleeves
  int vie;
  int wex;
  int camp;          // 0 ally, 1 enemy
  const char* role;  // for the overview
};

#define CAMP_TENUE_ALLIE(h) \
  { 1, 1, 0, 1, 1, 1, 0, 0, h, h, 1 }
#define CAMP_TENUE_ENNEMI(h) \
  { 2, 2, 0, 2, 2, 2, 2, 2, h, h, 2 }
#define CAMP_TENUE_DESERT(h) \
  { 3, 3, 3, 3, 0, 3, 3, 3, h, h, 3 }

// The heroes: never listed in "Persos.txt" nor placed on maps (the level run makes them).
inline const FichePerso HEROS[] = {
    {"Varkon", 0, 0, 1, 4, 1, 0, CAMP_TENUE_ALLIE(4), 1, 300, 0, 0, "hero"},
    {"Lisk", 1, 1, 6, 4, 1, 2, CAMP_TENUE_ALLIE(5), 1, 280, 0, 0, "heroine"},
};

// "Persos.txt", in this order: allies and enemies are numbered separately by the palette, so the
// order of each camp's lines is the map format's soldier numbering.
inline const FichePerso SOLDATS[] = {
    // Allies.
    {"Persos/allie_fusilier", 0, 0, 1, 4, 1, 0, CAMP_TENUE_ALLIE(4), 1, 120, 0, 0, "allied rifleman"},
    {"Persos/allie_fusiliere", 1, 1, 6, 4, 1, 0, CAMP_TENUE_ALLIE(5), 1, 110, 0, 0, "allied rifleman"},
    {"Persos/allie_infirmier", 0, 1, 5, 4, 0, 2, CAMP_TENUE_ALLIE(4), 1, 200, 0, 0,
     "allied medic (regeneration aura, smoke, high life)"},
    {"Persos/allie_eclaireuse", 1, 0, 11, 4, 0, 0, CAMP_TENUE_ALLIE(5), 1, 100, 0, 0, "allied sniper"},
    {"Persos/allie_equipage", 0, 1, 2, 4, 1, 0, CAMP_TENUE_ALLIE(4), 1, 120, 0, 0, "allied vehicle crew"},
    // The marksmen's 40-point rounds outpace regeneration from 1,500 pixels away; they stop to fire
    // at the first enemy in sight and hold up whoever follows them, so the campaign keeps them for
    // the infiltration map, where the squad stays behind.
    {"Persos/allie_tireur", 0, 0, 4, 4, 1, 0, CAMP_TENUE_ALLIE(4), 1, 120, 0, 0, "allied marksman"},
    // Heavier squad weapons for the later maps: a shotgun (25-point pellets at close range) and
    // a rocket launcher, against the sturdier troops and the vehicles met there.
    {"Persos/allie_pompe", 1, 0, 3, 4, 1, 0, CAMP_TENUE_ALLIE(5), 1, 130, 0, 0, "allied shotgunner"},
    {"Persos/allie_roquette", 0, 1, 8, 4, 1, 0, CAMP_TENUE_ALLIE(4), 1, 130, 0, 0, "allied rocket trooper"},
    // Enemies. A soldier takes at most one hit every 2 seconds and regains 10 points a second, so
    // a rifle round of 15 points never wears down a soldier with more life than that: the enemy's
    // ordinary troops (riflemen, shotgunners, crews) fall to one round, the snipers, rocket
    // troopers, heavy gunners and officers only to the heavier weapons or a head shot.
    {"Persos/ennemi_fusilier", 0, 0, 1, 4, 1, 0, CAMP_TENUE_ENNEMI(5), 2, 15, 45, 1, "enemy rifleman"},
    {"Persos/ennemie_fusiliere", 1, 1, 6, 4, 1, 0, CAMP_TENUE_ENNEMI(4), 2, 15, 50, 1, "enemy rifleman"},
    {"Persos/ennemi_desert", 0, 1, 1, 4, 1, 0, CAMP_TENUE_DESERT(4), 3, 15, 55, 1, "desert rifleman"},
    {"Persos/ennemi_tireur", 0, 1, 11, 4, 0, 0, CAMP_TENUE_ENNEMI(4), 2, 90, 90, 1, "enemy sniper"},
    {"Persos/ennemie_tireuse", 1, 0, 4, 4, 0, 0, CAMP_TENUE_DESERT(5), 3, 90, 100, 1, "enemy sniper"},
    {"Persos/ennemi_roquette", 0, 0, 8, 4, 1, 0, CAMP_TENUE_ENNEMI(5), 2, 130, 140, 1, "rocket trooper"},
    {"Persos/ennemi_lourd", 0, 1, 9, 4, 1, 0, CAMP_TENUE_ENNEMI(4), 2, 180, 160, 1, "heavy gunner"},
    {"Persos/ennemie_lourde", 1, 0, 10, 4, 1, 0, CAMP_TENUE_ENNEMI(5), 2, 160, 150, 1, "heavy gunner"},
    {"Persos/ennemi_equipage", 0, 0, 2, 4, 1, 0, CAMP_TENUE_ENNEMI(5), 2, 15, 80, 1, "vehicle crew"},
    {"Persos/ennemie_equipage", 1, 1, 2, 4, 1, 0, CAMP_TENUE_ENNEMI(4), 2, 15, 80, 1, "vehicle crew"},
    {"Persos/ennemi_officier", 0, 1, 3, 4, 1, 0, CAMP_TENUE_ENNEMI(4), 2, 260, 700, 1, "officer"},
    {"Persos/ennemie_officier", 1, 0, 7, 4, 1, 0, CAMP_TENUE_DESERT(5), 3, 240, 600, 1, "officer"},
    // The enemy's answer to the squad from the first map on: a shotgunner with the front-line
    // riflemen (worth little more than them, so the first weapons still open on time).
    {"Persos/ennemi_pompe", 0, 0, 3, 4, 1, 0, CAMP_TENUE_ENNEMI(5), 2, 15, 60, 1, "enemy shotgunner"},
};

#undef CAMP_TENUE_ALLIE
#undef CAMP_TENUE_ENNEMI
#undef CAMP_TENUE_DESERT

constexpr int NB_SOLDATS = static_cast<int>(sizeof(SOLDATS) / sizeof(SOLDATS[0]));

}  // namespace campagne

#endif
