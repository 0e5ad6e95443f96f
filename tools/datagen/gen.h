// Content families of the demo data generator and the tables they share.
#pragma once
#include <string>
#include <vector>

#include "io.h"
#include "raster.h"

namespace dg {

// ---- soldiers (soldiers.cpp) ----
enum StripKind { S_RUN, S_DISCRET, S_SAUT, S_DIE, S_EJECTE, S_COUCHE, S_COUNT };
extern const char* const kStripNames[S_COUNT];
extern const int kStripFrames[S_COUNT];
extern const char* const kLayerDirs[11];         // soldier strips
extern const char* const kLayerCreatorDirs[11];  // creator previews ("" = none)
extern const char* const kArmStrips[8];  // gun1 riflei1 rifle1 hrifle1 cc1 cc2 projectile1 projectile2

// arm anchors inside the body frame [sex][posture][kind] and shoulder inside arm images [sex]
extern const int kPosBras[2][3][3][2];
extern const int kPosEpaule[2][2];

struct ElementDef {
  std::string name;
  bool layers[11];
  bool sleeves;
};
const std::vector<ElementDef>& elements(int sex);

void genSoldiers();
// Draws a dressed soldier (body + given element per layer, 0 = none) for a strip frame,
// arms aiming at angle (degrees, CCW) with the given arm kind; used by menus and the contact sheet.
void drawSoldierPortrait(Img& im, float scale, float ox, float oy, int sex, int skin, const int elem[11],
                         int sleeveElem, int strip, int frame, int armKind, float angle,
                         const std::string& weapon);

// ---- weapons (weapons.cpp) ----
extern const char* const kFirearms[12];
extern const int kFirearmKind[12];
extern const char* const kBlades[5];
Img firearmPicture(int i);
Img bladeArt(int i);  // blade i of kBlades, opaque, for its card
Img auraArt(int i);   // aura emblem (Vitesse, Force, Regeneration), opaque, for its card
extern const float kHudSilhouetteOpacity;
void genWeapons();

// ---- vehicles (vehicles.cpp) ----
void genVehicles();

// ---- scenery (scenery.cpp): props, obstacles, backgrounds, grounds, weather, effects ----
void genScenery();
void genEffects();

// ---- UI (ui.cpp): menus, HUD, cards, cinematics ----
void genUI();

// ---- sounds (sounds.cpp) ----
void genSounds();

// ---- contact sheet (contact.cpp) ----
int contactSheet(const std::string& dataDir, const std::string& out);

}  // namespace dg
