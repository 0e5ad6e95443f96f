// Soldier bodies, arm strips and clothing elements, all drawn from one posed skeleton
// so that every layer lines up with the body frame it covers.
#include <cmath>
#include <string>

#include "gen.h"

namespace dg {

// Names and frame counts are parallel arrays indexed by the S_ constants, so a new strip needs an
// entry in both, at the same position. Frames are saved from 1: run1.png to run5.png.
const char* const kStripNames[S_COUNT] = {"run", "discret", "saut", "die", "ejecte", "couche"};
const int kStripFrames[S_COUNT] = {5, 2, 1, 3, 5, 1};
// The index is the layer number that drawLayer switches on and that ElementDef::layers is read
// with, so the orders must stay alike.
const char* const kLayerDirs[11] = {"Bas-1", "Bas-2",    "Bas-3",   "Haut-1", "Haut-2", "Poches",
                                    "Cou",   "Lunettes", "Cheveux", "Yeux",   "Casque"};
const char* const kLayerCreatorDirs[11] = {"bas-1", "bas-2", "bas-3",   "haut-1", "haut-2", "poches",
                                           "cou",   "",      "cheveux", "visage", "casque"};
// The first four are drawn on a small canvas around the shoulder, to be turned about it. The last
// four are drawn on the full 130x126 body canvas. Code below tests index < 4 to tell them apart.
const char* const kArmStrips[8] = {"gun1", "riflei1", "rifle1",      "hrifle1",
                                   "cc1",  "cc2",     "projectile1", "projectile2"};
// Indexed by sex, posture (0 standing, 1 discret, 2 couche), arm kind and then x, y: the point of
// the body canvas where the shoulder of an arm image goes. Lying down has no position for kind 2,
// and drawSoldierPortrait uses kind 1 in that case.
const int kPosBras[2][3][3][2] = {
    {{{67, 48}, {63, 50}, {62, 51}}, {{79, 62}, {77, 64}, {72, 62}}, {{94, 105}, {97, 108}, {0, 0}}},
    {{{70, 41}, {67, 42}, {61, 42}}, {{80, 52}, {76, 51}, {77, 49}}, {{94, 65}, {91, 66}, {0, 0}}}};
// The shoulder's place inside the small arm image, by sex. Its y of 33 is half the 66 px height,
// which cancels the vertical offset when the image is turned.
const int kPosEpaule[2][2] = {{9, 33}, {16, 33}};

// Layers: 0 Bas-1 1 Bas-2 2 Bas-3 3 Haut-1 4 Haut-2 5 Poches 6 Cou 7 Lunettes 8 Cheveux 9 Yeux 10 Casque
//                          B1 B2 B3 H1 H2 Po Cou Lu Ch Ye Ca
static const std::vector<ElementDef> kMen = {
    {"Allie", {1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1}, true},  {"Ennemi", {1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1}, true},
    {"Desert", {1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1}, true}, {"Brun", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}, false},
    {"Blond", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}, false},
};
// Portraits refer to an element by its position in this list plus one, so reordering changes what
// a stored number means. Each name also needs its branch in paletteOf, and the layers switched on
// here must have their colours set there.
static const std::vector<ElementDef> kWomen = {
    {"Allie", {1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1}, true},   {"Ennemi", {1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1}, true},
    {"Desert", {1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1}, true},  {"Brune", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}, false},
    {"Rousse", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}, false},
};
// Returns a reference to one of the static lists: 0 gives the men's, other values the women's.
const std::vector<ElementDef>& elements(int sex) { return sex ? kWomen : kMen; }

struct Palette {
  Col trousers, boots, pads, shirt, vest, pouch, scarf, goggles, hair, eyes, helmet, band;
  int hairStyle;  // 0 short, 1 long / pony tail
};
static Palette paletteOf(int sex, const std::string& n) {
  // Colours that a branch does not set stay at zero, alpha included. That is harmless just as long
  // as the element's layer flags leave those parts out, as "Allie" does for pads and goggles.
  Palette p{};
  p.hairStyle = sex;
  if (n == "Allie") {
    p.trousers = rgb(86, 104, 58);
    p.boots = rgb(40, 36, 30);
    p.shirt = rgb(104, 124, 70);
    p.vest = rgb(70, 84, 46);
    p.pouch = rgb(120, 100, 62);
    p.helmet = rgb(88, 108, 60);
    p.band = rgb(60, 110, 200);
    p.scarf = rgb(60, 110, 200);
  } else if (n == "Ennemi") {
    p.trousers = rgb(70, 70, 78);
    p.boots = rgb(26, 24, 26);
    p.shirt = rgb(130, 36, 36);
    p.vest = rgb(42, 42, 48);
    p.pouch = rgb(36, 36, 40);
    p.helmet = rgb(46, 46, 52);
    p.band = rgb(200, 40, 30);
    p.scarf = rgb(180, 30, 30);
    p.goggles = rgb(220, 60, 40);
  } else if (n == "Desert") {
    p.trousers = rgb(190, 160, 110);
    p.boots = rgb(120, 90, 60);
    p.pads = rgb(90, 80, 64);
    p.shirt = rgb(200, 176, 128);
    p.pouch = rgb(140, 112, 74);
    p.helmet = rgb(176, 150, 100);
    p.band = rgb(150, 120, 80);
    p.scarf = rgb(230, 220, 190);
    p.goggles = rgb(70, 60, 50);
  } else if (n == "Brun" || n == "Brune") {
    p.hair = rgb(80, 52, 30);
    p.eyes = rgb(70, 50, 30);
  } else if (n == "Blond") {
    p.hair = rgb(220, 190, 110);
    p.eyes = rgb(60, 90, 150);
  } else {  // Rousse
    // This last branch also catches a name that matches no other, so a new element without its own
    // branch would get this hair and eye colour and no clothing colours.
    p.hair = rgb(180, 70, 30);
    p.eyes = rgb(60, 120, 70);
  }
  return p;
}

// ---------------------------------------------------------------- skeleton
struct Pose {
  // Joints are in pixels of the 130x126 body canvas, with y growing downwards. The suffix N marks
  // the near limb, painted over the torso, and F the far limb, painted before it.
  V2 head;
  float headR;
  // Must have length 1, because the drawing code multiplies it by pixel distances.
  V2 up;  // head "up" direction
  V2 neck, hip, sh;
  V2 kneeN, ankleN, toeN, kneeF, ankleF, toeF;
  // When false the arm joints below are unset and the body is drawn armless, as the arms come from
  // separate images. The dying poses set it.
  bool arms = false;
  V2 elbN, handN, elbF, handF, shF;
};

static V2 legKnee(V2 hip, float a, float L) {
  // The angle is in degrees from straight down, positive towards the right, where the figure
  // faces. An angle of 0 puts the joint L px below the hip.
  return hip + V2{std::sin(a * 0.0174533f) * L, std::cos(a * 0.0174533f) * L};
}

static Pose standLegs(Pose p, float aN, float bN, float aF, float bF, float L) {
  auto leg = [&](float a, float b, V2& k, V2& an, V2& t) {
    k = legKnee(p.hip, a, L);
    // b bends the knee backwards from the thigh's direction: a thigh at 25 with a bend of 5 gives
    // a shin at 20 degrees.
    an = legKnee(k, a - b, L);
    t = an + V2{7, 1};
  };
  leg(aN, bN, p.kneeN, p.ankleN, p.toeN);
  leg(aF, bF, p.kneeF, p.ankleF, p.toeF);
  // With y growing downwards, the larger ankle y is the lower foot.
  float low = std::max(p.ankleN.y, p.ankleF.y);
  float dy = 114.5f - low;  // lowest foot on the feet line
  // The hip moves with the legs, but head, neck and shoulder stay put, so the torso stretches or
  // shortens a little over the stride. The caller must set the hip before calling, since the legs
  // are hung from it.
  p.hip.y += dy;
  for (V2* q : {&p.kneeN, &p.ankleN, &p.toeN, &p.kneeF, &p.ankleF, &p.toeF}) q->y += dy;
  return p;
}

static Pose malePose(int strip, int f) {
  Pose p{};
  p.headR = 11.5f;
  p.up = {0, -1};
  switch (strip) {
    case S_RUN: {
      p.head = {66, 27.5f};
      p.neck = {63, 42};
      p.sh = {63, 49};
      p.hip = {62, 77};
      // The columns are near thigh, near knee bend, far thigh and far knee bend, in degrees. Rows
      // 2 and 3 are rows 0 and 1 with the legs swapped, so four frames make a full stride. Row 4
      // is a nearly upright stance.
      static const float A[5][4] = {
          {25, 5, -20, 20}, {0, 8, 12, 50}, {-20, 20, 25, 5}, {12, 50, 0, 8}, {4, 2, -4, 2}};
      p = standLegs(p, A[f][0], A[f][1], A[f][2], A[f][3], 19);
      break;
    }
    case S_DISCRET:
      p.head = {80, 49};
      p.neck = {75, 60};
      p.sh = {76, 64};
      p.hip = {60, 92};
      if (f == 0) {
        p.kneeN = {79, 99};
        p.ankleN = {71, 114};
        p.toeN = {79, 116};
        p.kneeF = {56, 113};
        p.ankleF = {40, 113};
        p.toeF = {34, 116};
      } else {
        p.kneeN = {81, 99};
        p.ankleN = {77, 114};
        p.toeN = {85, 116};
        p.kneeF = {53, 114};
        p.ankleF = {37, 114};
        p.toeF = {31, 116};
      }
      break;
    case S_SAUT:
      p.head = {66, 26};
      p.neck = {63, 41};
      p.sh = {63, 49};
      p.hip = {62, 75};
      p.kneeN = {77, 86};
      p.ankleN = {68, 102};
      p.toeN = {76, 104};
      p.kneeF = {70, 92};
      p.ankleF = {55, 103};
      p.toeF = {62, 106};
      break;
    case S_COUCHE:
      p.head = {109, 97};
      // The raw direction is longer than 1, so nrm brings it to unit length. It leans the head
      // forward a little in the lying pose.
      p.up = nrm(V2{0.45f, -1});
      p.neck = {98, 104};
      p.sh = {96, 107};
      p.hip = {48, 109};
      p.kneeN = {28, 111};
      p.ankleN = {9, 112};
      p.toeN = {7, 117};
      p.kneeF = {29, 108};
      p.ankleF = {11, 108};
      p.toeF = {8, 113};
      break;
    case S_DIE:
      p.arms = true;
      if (f == 0) {
        p.head = {56, 30};
        p.up = nrm(V2{-0.3f, -1});
        p.neck = {58, 44};
        p.sh = {59, 50};
        p.hip = {64, 78};
        p.kneeN = {72, 96};
        p.ankleN = {68, 114};
        p.toeN = {76, 116};
        p.kneeF = {60, 96};
        p.ankleF = {55, 114};
        p.toeF = {62, 116};
        p.elbN = {48, 58};
        p.handN = {38, 52};
        p.shF = {57, 49};
        p.elbF = {46, 40};
        p.handF = {40, 28};
      } else if (f == 1) {
        p.head = {38, 56};
        p.up = nrm(V2{-1, -0.8f});
        p.neck = {48, 66};
        p.sh = {50, 70};
        p.hip = {68, 94};
        p.kneeN = {84, 108};
        p.ankleN = {72, 116};
        p.toeN = {66, 113};
        p.kneeF = {78, 110};
        p.ankleF = {62, 115};
        p.toeF = {56, 112};
        p.elbN = {36, 78};
        p.handN = {24, 74};
        p.shF = {48, 68};
        p.elbF = {38, 56};
        p.handF = {28, 46};
      } else {
        p.head = {20, 106};
        // The head's up direction is almost level and points left, so the figure lies on its back
        // with the feet to the right.
        p.up = nrm(V2{-1, -0.1f});
        p.neck = {33, 108};
        p.sh = {37, 109};
        p.hip = {72, 110};
        p.kneeN = {92, 106};
        p.ankleN = {112, 111};
        p.toeN = {116, 105};
        p.kneeF = {91, 110};
        p.ankleF = {110, 114};
        p.toeF = {114, 109};
        p.elbN = {46, 115};
        p.handN = {60, 114};
        p.shF = {36, 108};
        p.elbF = {28, 116};
        p.handF = {14, 116};
      }
      break;
    case S_EJECTE:
      // The first four frames share one pose, and the fifth throws the body farther back.
      if (f < 4) {
        p.head = {52, 31};
        p.up = nrm(V2{-0.5f, -1});
        p.neck = {59, 44};
        p.sh = {61, 49};
        p.hip = {72, 78};
        p.kneeN = {90, 86};
        p.ankleN = {104, 98};
        p.toeN = {110, 94};
        p.kneeF = {86, 92};
        p.ankleF = {96, 108};
        p.toeF = {103, 106};
      } else {
        p.head = {44, 44};
        p.up = nrm(V2{-1, -0.6f});
        p.neck = {57, 51};
        p.sh = {61, 52};
        p.hip = {84, 70};
        p.kneeN = {102, 70};
        p.ankleN = {118, 80};
        p.toeN = {123, 74};
        p.kneeF = {100, 78};
        p.ankleF = {114, 90};
        p.toeF = {120, 86};
      }
      break;
  }
  return p;
}

static Pose femalePose(int strip, int f) {
  // The woman's pose is the man's with joints shifted, so a change to malePose moves both figures.
  Pose p = malePose(strip, f);
  p.headR = 10.5f;
  if (strip == S_COUCHE) p.up = nrm(V2{0.2f, -1});
  // This up is a shift for neck, shoulders and arms, not the head direction p.up.
  V2 up{0, 0}, hipD{0, 0}, headD{0, 0};
  switch (strip) {
    case S_RUN:
    case S_SAUT:
    case S_EJECTE:
      up = {4, -8};
      hipD = {3, -4};
      headD = {3, -1.5f};
      break;
    case S_DISCRET:
      up = {-1, -13};
      hipD = {0, -8};
      headD = {4, -1.5f};
      break;
    case S_COUCHE:
      // The lying woman sits about 38 px higher on the canvas than the man; her arm positions for
      // that posture in kPosBras are higher too.
      up = {-2, -39};
      hipD = {-2, -38};
      headD = {-2, -28.5f};
      break;
    case S_DIE:
      // The last dying frame matches no case here, so its shifts stay zero and the fallen woman
      // keeps the man's joints.
      if (f == 0) {
        up = {4, -8};
        hipD = {3, -4};
        headD = {3, -1.5f};
      } else if (f == 1) {
        up = {2, -4};
        hipD = {1, -2};
        headD = {2, -3};
      }
      break;
  }
  p.head = p.head + headD;
  p.neck = p.neck + up;
  p.sh = p.sh + up;
  p.hip = p.hip + hipD;
  // The arms take the same shift as the shoulders, or they would come away from the torso.
  if (p.arms) {
    p.elbN = p.elbN + up;
    p.handN = p.handN + up;
    p.shF = p.shF + up;
    p.elbF = p.elbF + up;
    p.handF = p.handF + up;
  }
  // Knees take half the hip's shift and the ankles none, so the feet stay where they were. In the
  // run the hip rises 4 px, the knee 2 and the foot 0.
  V2 kD = hipD * 0.5f;
  // Lying down, hip, knees and feet all take the full shift, since the whole leg moves with the
  // body.
  if (strip == S_COUCHE) kD = hipD;
  p.kneeN = p.kneeN + kD;
  p.kneeF = p.kneeF + kD;
  if (strip == S_COUCHE) {
    p.ankleN = p.ankleN + hipD;
    p.toeN = p.toeN + hipD;
    p.ankleF = p.ankleF + hipD;
    p.toeF = p.toeF + hipD;
  }
  return p;
}
static Pose poseOf(int sex, int strip, int f) { return sex ? femalePose(strip, f) : malePose(strip, f); }

// ---------------------------------------------------------------- drawing
static Col skinCol(int skin) { return skin ? rgb(120, 78, 50) : rgb(236, 196, 160); }
// Turns up by a quarter turn to get the direction of the face: (0, -1) gives (1, 0), to the right.
static V2 fwdOf(V2 up) { return {-up.y, up.x}; }

static void drawHeadBase(Pen& pen, const Pose& p, Col skin, int sex) {
  // The features are placed along these two axes in fractions of the head radius, so they follow
  // the head's tilt and size. With the head upright at (66, 26) and r = 11.5, the eye falls at
  // (71.75, 23.7).
  V2 f = fwdOf(p.up), u = p.up;
  float r = p.headR;
  pen.limb(p.neck, p.head - u * 2, r * 0.42f, r * 0.42f, skin);
  pen.blob(p.head, r, skin);
  pen.blob(p.head + f * (r * 0.95f) - u * (r * 0.05f), r * 0.2f, shade(skin, 0.95f), 0.6f);  // nose
  pen.circle(p.head - f * (r * 0.15f), r * 0.22f, shade(skin, 0.8f));                        // ear
  pen.circle(p.head + f * (r * 0.5f) + u * (r * 0.2f), r * 0.13f, rgb(30, 30, 30));          // eye
  pen.line(p.head + f * (r * 0.45f) - u * (r * 0.5f), p.head + f * (r * 0.8f) - u * (r * 0.45f), r * 0.1f,
           rgb(110, 40, 40));                                                                  // mouth
  if (sex) pen.circle(p.head + f * (r * 0.55f) + u * (r * 0.38f), r * 0.1f, rgb(40, 30, 30));  // lashes
}

static void drawArm(Pen& pen, V2 sh, V2 el, V2 ha, Col c, float r) {
  pen.limb(sh, el, r, r * 0.9f, c);
  pen.limb(el, ha, r * 0.85f, r * 0.75f, c);
  pen.blob(ha, r * 0.95f, c);
}

static void drawBody(Pen& pen, const Pose& p, int sex, int skin) {
  // Far limbs use the darker tone, which sets them apart from the near ones where they overlap.
  Col sk = skinCol(skin), skF = shade(sk, 0.82f);
  Col under = rgb(150, 150, 140);
  float lr = sex ? 4.2f : 4.8f;
  // Paint order gives the depth: far arm, far leg, torso, near leg, head, near arm. Moving a step
  // changes what hides what.
  if (p.arms) drawArm(pen, p.shF, p.elbF, p.handF, skF, sex ? 3.4f : 4.0f);
  // far leg
  pen.limb(p.hip, p.kneeF, lr, lr * 0.9f, skF);
  pen.limb(p.kneeF, p.ankleF, lr * 0.9f, lr * 0.7f, skF);
  pen.limb(p.ankleF, p.toeF, 3.2f, 3.0f, skF);
  // torso
  V2 td = nrm(p.hip - p.neck);
  float tr = sex ? 8.0f : 9.5f;
  pen.limb(p.neck + td * 2, p.hip - td * 2, tr, sex ? 8.5f : 8.5f, sk);
  pen.limb(p.neck + td * 5, p.hip - td * 8, tr - 0.5f, tr - 1.5f, under);  // vest top
  pen.blob(p.hip, sex ? 8.5f : 8.0f, rgb(90, 90, 84));                     // shorts
  // near leg
  pen.limb(p.hip, p.kneeN, lr, lr * 0.9f, sk);
  pen.limb(p.kneeN, p.ankleN, lr * 0.9f, lr * 0.7f, sk);
  pen.limb(p.ankleN, p.toeN, 3.2f, 3.0f, sk);
  drawHeadBase(pen, p, sk, sex);
  if (p.arms) drawArm(pen, p.sh, p.elbN, p.handN, sk, sex ? 3.4f : 4.0f);
}

static void drawLayer(Pen& pen, const Pose& p, int sex, int layer, const Palette& c) {
  // Clothes use the body's limb widths plus 1 px, so they cover the skin underneath. If the widths
  // in drawBody change, these must follow.
  float lr = (sex ? 4.2f : 4.8f) + 1.0f;
  V2 td = nrm(p.hip - p.neck);
  float tr = (sex ? 8.0f : 9.5f) + 1.0f;
  V2 f = fwdOf(p.up), u = p.up;
  float r = p.headR;
  switch (layer) {
    case 0: {  // trousers
      Col cf = shade(c.trousers, 0.82f);
      pen.limb(p.hip, p.kneeF, lr, lr * 0.95f, cf);
      // Trousers end at 80 percent of the shin and boots start at 60 percent, so they overlap and
      // no skin shows between them.
      pen.limb(p.kneeF, lerp(p.kneeF, p.ankleF, 0.8f), lr * 0.95f, lr * 0.85f, cf);
      pen.blob(p.hip, sex ? 9.5f : 9.0f, c.trousers);
      pen.limb(p.hip, p.kneeN, lr, lr * 0.95f, c.trousers);
      pen.limb(p.kneeN, lerp(p.kneeN, p.ankleN, 0.8f), lr * 0.95f, lr * 0.85f, c.trousers);
      break;
    }
    case 1: {  // boots
      Col cf = shade(c.boots, 0.8f);
      pen.limb(lerp(p.kneeF, p.ankleF, 0.6f), p.ankleF, lr * 0.9f, lr * 0.85f, cf);
      // The boot goes 1.5 px past the toe along the foot's direction, to cover the rounded end of
      // the bare foot.
      pen.limb(p.ankleF, p.toeF + nrm(p.toeF - p.ankleF) * 1.5f, 3.8f, 3.6f, cf);
      pen.limb(lerp(p.kneeN, p.ankleN, 0.6f), p.ankleN, lr * 0.9f, lr * 0.85f, c.boots);
      pen.limb(p.ankleN, p.toeN + nrm(p.toeN - p.ankleN) * 1.5f, 3.8f, 3.6f, c.boots);
      break;
    }
    case 2:  // knee pads
      pen.blob(p.kneeF, 4.0f, shade(c.pads, 0.8f));
      pen.blob(p.kneeN, 4.2f, c.pads);
      break;
    case 3: {  // shirt (and its sleeves on the dying figure)
      // Sleeves belong to the body frame just when the pose has its own arms; otherwise they are
      // drawn into the separate arm images. The far sleeve comes before the torso and the near one
      // after it.
      if (p.arms) {
        pen.limb(p.shF, p.elbF, 4.6f, 4.2f, shade(c.shirt, 0.8f));
      }
      pen.limb(p.neck + td * 1.5f, p.hip - td * 3, tr, tr - 1.2f, c.shirt);
      pen.line(p.neck + td * 4, p.hip - td * 6, 1.0f, shade(c.shirt, 0.7f));
      if (p.arms) pen.limb(p.sh, p.elbN, 4.6f, 4.2f, c.shirt);
      break;
    }
    case 4: {  // vest
      // perp turns the torso axis by a quarter turn: with the torso straight down, n is (-1, 0),
      // so the pockets sit 3 px towards the back.
      V2 n = perp(td);
      pen.limb(p.neck + td * 5, p.hip - td * 6, tr - 0.3f, tr - 1.0f, c.vest);
      pen.blob(p.neck + td * 12 + n * 3, 2.5f, shade(c.vest, 1.2f), 0.6f);
      pen.blob(p.neck + td * 18 + n * 3, 2.5f, shade(c.vest, 1.2f), 0.6f);
      break;
    }
    case 5: {  // belt and pouches
      V2 n = perp(td);
      // The belt lies 4 px above the hip along the torso and crosses it at a right angle, so it
      // stays square to the body in leaning poses.
      V2 b = p.hip - td * 4;
      pen.limb(b - n * (tr - 0.5f), b + n * (tr - 0.5f), 2.2f, 2.2f, c.pouch);
      pen.blob(b + n * 0 + td * 3 + V2{4, 0}, 3.0f, shade(c.pouch, 0.9f), 0.8f);
      pen.blob(b - td * 0 + V2{-5, 2}, 2.6f, shade(c.pouch, 0.8f), 0.8f);
      pen.circle(b, 1.4f, rgb(200, 190, 120));
      break;
    }
    case 6:  // scarf
      pen.limb(p.neck + td * 1.0f - f * 2, p.neck + td * 1.0f + f * 4, 3.6f, 3.6f, c.scarf);
      // The loose end goes against the face direction, so it trails behind the neck.
      pen.limb(p.neck + td * 2 - f * 4, p.neck + td * 9 - f * 8, 2.2f, 1.6f, shade(c.scarf, 0.85f));
      break;
    case 7:  // goggles
      pen.line(p.head - f * (r * 0.2f) + u * (r * 0.35f), p.head + f * (r * 0.9f) + u * (r * 0.3f), 2.2f,
               rgb(30, 30, 30));
      pen.blob(p.head + f * (r * 0.62f) + u * (r * 0.25f), r * 0.28f, c.goggles, 0.8f);
      break;
    case 8: {  // hair: a cap over the crown and the back of the head, face left free
      V2 c0 = p.head;
      std::vector<V2> cap;
      float R = r + 1.2f;
      for (int i = 0; i <= 18; ++i) {
        // Angle 0 is the face direction, 90 the crown and 180 the back of the head. The arc from
        // 35 to 200 degrees leaves the face open, and its closing side runs straight across the
        // head.
        float t = (35.0f + (200.0f - 35.0f) * i / 18.0f) * 0.0174533f;
        cap.push_back(c0 + f * (std::cos(t) * R) + u * (std::sin(t) * R));
      }
      pen.polyO(cap, c.hair, 0.8f);
      // The tail hangs from the back of the head. hairStyle is set from sex, so it appears on the
      // women's hair.
      if (c.hairStyle == 1)
        pen.limb(p.head - f * (r * 0.8f) + u * (r * 0.1f), p.head - f * (r * 1.25f) - u * (r * 1.3f),
                 r * 0.42f, r * 0.28f, c.hair);
      break;
    }
    case 9:  // eyes: brows, iris and a little face paint
      pen.line(p.head + f * (r * 0.32f) + u * (r * 0.42f), p.head + f * (r * 0.72f) + u * (r * 0.4f), 1.3f,
               shade(c.eyes, 0.6f));
      pen.circle(p.head + f * (r * 0.52f) + u * (r * 0.2f), r * 0.16f, rgb(250, 250, 250));
      pen.circle(p.head + f * (r * 0.58f) + u * (r * 0.2f), r * 0.1f, c.eyes);
      break;
    case 10: {  // helmet
      V2 c0 = p.head + u * (r * 0.28f);
      std::vector<V2> dome;
      for (int i = 0; i <= 16; ++i) {
        // From 0 to half a turn, the points go from the front of the helmet over the crown to the
        // back.
        float a = 3.14159265f * i / 16.0f;
        dome.push_back(c0 + f * (std::cos(a) * (r + 2.0f)) + u * (std::sin(a) * (r + 1.0f)));
      }
      dome.push_back(c0 - f * (r + 3.5f) - u * 1.5f);
      dome.push_back(c0 + f * (r + 3.5f) - u * 1.5f);
      std::vector<V2> d2;
      // Copies the 17 arc points without the two rim points just added. The front rim then goes in
      // first and the rear rim last, so the outline runs front to back without crossing. Writing i
      // + 2 on the left avoids subtracting from an unsigned size.
      for (size_t i = 0; i + 2 < dome.size(); ++i) d2.push_back(dome[i]);
      d2.insert(d2.begin(), c0 + f * (r + 3.5f) - u * 1.5f);
      d2.push_back(c0 - f * (r + 3.5f) - u * 1.5f);
      pen.polyO(d2, c.helmet);
      pen.line(c0 - f * (r + 2) + u * 1.2f, c0 + f * (r + 2) + u * 1.2f, 2.0f, c.band);
      pen.line(c0 - f * (r * 0.2f), c0 - f * (r * 0.2f) - u * (r * 0.9f), 1.0f,
               withA(shade(c.helmet, 1.3f), 0.6f));
      break;
    }
  }
}

// shoulder-relative hand positions per arm image
struct ArmGeo {
  // Elbow and hand as offsets from the shoulder, y downwards, so one set serves both sexes.
  V2 el, ha;
};
static ArmGeo armGeo(int kind) {
  switch (kind) {
    case 0:
      return {{17, 1}, {33, 0}};  // gun
    case 1:
      return {{14, 9}, {32, 3}};  // riflei (far)
    case 2:
      return {{5, 13}, {17, 5}};  // rifle (near)
    default:
      return {{3, 15}, {18, 14}};  // hrifle
  }
}
// melee / throw arm on the full canvas, relative to the standing shoulder
static ArmGeo canvasArmGeo(int which) {
  switch (which) {
    case 0:
      return {{-9, -13}, {-2, -27}};  // cc1 wind-up
    case 1:
      return {{14, 4}, {30, -2}};  // cc2 strike
    case 2:
      return {{-6, -18}, {4, -36}};  // projectile1: arm back, item over the head
    default:
      return {{16, -6}, {32, -12}};  // projectile2: release
  }
}

// A null sleeve draws the bare arm in the skin tone. Otherwise just the sleeve and glove are
// drawn, on the same joints and canvas, so the picture fits over the bare arm.
static void drawArmImage(Img& im, int sex, int strip, int skin, const Palette* sleeve) {
  Pen pen(im);
  Col sk = skinCol(skin);
  float r = sex ? 3.4f : 4.0f;
  V2 S, E, H;
  bool far = false;
  if (strip < 4) {
    S = {float(kPosEpaule[sex][0]), float(kPosEpaule[sex][1])};
    ArmGeo g = armGeo(strip);
    E = S + g.el;
    H = S + g.ha;
    far = strip == 1;
  } else {
    Pose p = poseOf(sex, S_RUN, 4);
    (void)p;
    // The shoulder of the standing posture with arm kind 1, (63, 50) for men. These images share
    // the body's canvas, so they line up when laid over it unturned.
    S = {float(kPosBras[sex][0][1][0]), float(kPosBras[sex][0][1][1])};
    ArmGeo g = canvasArmGeo(strip - 4);
    E = S + g.el;
    H = S + g.ha;
  }
  if (!sleeve) {
    Col c = far ? shade(sk, 0.82f) : sk;
    drawArm(pen, S, E, H, c, r);
  } else {
    Col c = far ? shade(sleeve->shirt, 0.82f) : sleeve->shirt;
    pen.limb(S, E, r + 1.2f, r + 0.9f, c);
    // The sleeve stops at 55 percent of the forearm, and the cuff line crosses it at the halfway
    // point. The glove below covers the hand and takes the boots' colour.
    pen.limb(E, lerp(E, H, 0.55f), r + 0.9f, r + 0.6f, c);
    pen.line(lerp(E, H, 0.5f) + perp(nrm(H - E)) * (r + 0.8f),
             lerp(E, H, 0.5f) - perp(nrm(H - E)) * (r + 0.8f), 1.6f, shade(c, 0.7f));
    if (strip < 4 || true) {
      // a glove on the sleeve keeps uniforms readable
      pen.blob(H, r * 1.0f, sleeve->boots);
    }
  }
}

static std::string setDir(int sex, int skin) {
  return std::string(sex ? "Femmes/" : "Hommes/") + (skin ? "Noir/" : "Blanc/");
}

void genSoldiers() {
  for (int sex = 0; sex < 2; ++sex) {
    for (int skin = 0; skin < 2; ++skin) {
      std::string D = setDir(sex, skin);
      for (int s = 0; s < S_COUNT; ++s) {
        int n = kStripFrames[s];
        for (int k = 0; k < n; ++k) {
          int fk = (s == S_EJECTE && k >= 1 && k <= 3) ? 0 : k;  // frames 2-4 repeat frame 1
          Img im(130, 126);
          Pen pen(im);
          drawBody(pen, poseOf(sex, s, fk), sex, skin);
          writePNG(D + kStripNames[s] + std::to_string(k + 1) + ".png", im);
        }
      }
      for (int a = 0; a < 8; ++a) {
        // The small canvas is 55 px wide for men and 62 for women, leaving 46 px to the right of
        // the shoulder for the reach of the arm.
        Img im = a < 4 ? Img(kPosEpaule[sex][0] + 46, 66) : Img(130, 126);
        drawArmImage(im, sex, a, skin, nullptr);
        writePNG(D + "Bras/" + kArmStrips[a] + ".png", im);
      }
    }
    // clothing elements
    std::vector<std::string> names;
    std::string base = sex ? "Femmes/" : "Hommes/";
    // Clothes do not depend on skin, so they are written once per sex, outside the skin loop.
    for (const ElementDef& e : elements(sex)) {
      names.push_back(e.name);
      Palette pal = paletteOf(sex, e.name);
      std::string E = base + e.name + "/";
      for (int L = 0; L < 11; ++L) {
        if (!e.layers[L]) continue;
        for (int s = 0; s < S_COUNT; ++s) {
          int n = kStripFrames[s];
          for (int k = 0; k < n; ++k) {
            // Must be the same frame mapping as for the bodies above, or the clothes would not fit
            // the body frame they cover.
            int fk = (s == S_EJECTE && k >= 1 && k <= 3) ? 0 : k;
            Img im(130, 126);
            Pen pen(im);
            drawLayer(pen, poseOf(sex, s, fk), sex, L, pal);
            std::string file = std::string(kStripNames[s]) + std::to_string(k + 1) + ".png";
            writePNG(E + kLayerDirs[L] + "/" + file, im);
            // The first run frame is also saved under the creator's folder name. Testing the first
            // character skips a layer whose name there is empty.
            if (s == S_RUN && k == 0 && kLayerCreatorDirs[L][0])
              writePNG(E + kLayerCreatorDirs[L] + "/" + file, im);
          }
        }
      }
      if (e.sleeves) {
        for (int a = 0; a < 8; ++a) {
          Img im = a < 4 ? Img(kPosEpaule[sex][0] + 46, 66) : Img(130, 126);
          // The skin argument has no effect here, because with a sleeve given the colours come
          // from the palette.
          drawArmImage(im, sex, a, 0, &pal);
          writePNG(E + "Bras/" + kArmStrips[a] + ".png", im);
        }
      }
    }
    // The names are written in list order, the order that the portrait's element numbers count in.
    writeList(base + (sex ? "Femmes.txt" : "Hommes.txt"), names);
  }
}

// ------------------------------------------------------------ portraits
void drawSoldierPortrait(Img& im, float scale, float ox, float oy, int sex, int skin, const int elem[11],
                         int sleeveElem, int strip, int frame, int armKind, float angle,
                         const std::string& weapon) {
  // Draw each piece at sprite size, then place it exactly as the game does.
  Img body(130, 126);
  Pen pen(body);
  Pose p = poseOf(sex, strip, frame);
  // The dying pose has its arms in the body picture, so arm images and weapon are left out for it.
  bool aimed = !(strip == S_DIE);
  int posture = strip == S_DISCRET ? 1 : (strip == S_COUCHE ? 2 : 0);
  int kind = armKind;
  // kPosBras holds no usable position for kind 2 when lying down, so the arms fall back to kind 1.
  if (posture == 2 && kind == 2) kind = 1;
  Img farArm(kPosEpaule[sex][0] + 46, 66), nearArm(kPosEpaule[sex][0] + 46, 66);
  const Palette* sl = nullptr;
  // Declared outside the if because sl points to it and is used after that block ends.
  Palette slp{};
  if (sleeveElem > 0) {
    slp = paletteOf(sex, elements(sex)[sleeveElem - 1].name);
    sl = &slp;
  }
  // Kind 1 uses different pictures for the two arms, riflei1 far and rifle1 near. Kind 0 uses gun1
  // for both and kind 2 uses hrifle1 for both.
  int farStrip = kind == 0 ? 0 : (kind == 1 ? 1 : 3), nearStrip = kind == 0 ? 0 : (kind == 1 ? 2 : 3);
  drawArmImage(farArm, sex, farStrip, skin, sl);
  drawArmImage(nearArm, sex, nearStrip, skin, sl);
  drawBody(pen, p, sex, skin);
  for (int L = 0; L < 11; ++L)
    if (elem[L] > 0) drawLayer(pen, p, sex, L, paletteOf(sex, elements(sex)[elem[L] - 1].name));
  // The body goes at (100, 100), which leaves 100 px free on each side of it.
  Img comp(130 + 200, 126 + 200);  // room for arms and long weapons
  int cx = 100, cy = 100;
  auto place = [&](const Img& piece, int w0, int h0) {
    float a = angle * 3.14159265f / 180.0f;
    Img rot = piece.rotated(angle);
    int ex = kPosEpaule[sex][0], ey = kPosEpaule[sex][1];
    V2 pv{float(cx + kPosBras[sex][posture][kind][0]), float(cy + kPosBras[sex][posture][kind][1])};
    // Rotation turns a piece about its centre and changes its size, so this works out where the
    // corner must go for the shoulder to land on pv. At angle 0 a man's 55x66 arm gives tx = pv.x
    // - 27 + (27 - 9) = pv.x - 9 and ty = pv.y - 33, which puts image point (9, 33) on the pivot.
    float tx = pv.x - rot.w / 2 + std::cos(a) * (w0 / 2 - ex) + std::fabs(std::sin(a)) * (ey - h0 / 2);
    float ty = pv.y - rot.h / 2 - (std::sin(a) * (w0 / 2 - ex) + std::fabs(std::cos(a)) * (ey - h0 / 2));
    comp.over(rot, int(tx), int(ty));
  };
  // Far arm, body, weapon, near arm: this order puts the body in front of the far arm and the near
  // hand over the weapon.
  if (aimed) place(farArm, farArm.w, farArm.h);
  comp.over(body, cx, cy);
  if (aimed) {
    if (!weapon.empty()) {
      // A name that is not among the twelve firearms matches nothing, and the portrait then shows
      // the arms without a weapon.
      for (int i = 0; i < 12; ++i)
        if (weapon == kFirearms[i]) {
          Img w = firearmPicture(i);
          // Passing the arm's height instead of the weapon's makes the vertical offset zero, as
          // for the arms. The weapon is centred on the shoulder's height and, at angle 0, its left
          // edge meets that of the arm image.
          place(w, w.w, farArm.h);
        }
    }
    place(nearArm, nearArm.w, nearArm.h);
  }
  Img sc = comp.scaled(scale);
  // ox and oy give the place of the body canvas's top left corner, not of the larger working
  // picture. At scale 3 that picture starts 300 px further left and up.
  im.over(sc, int(ox - cx * scale), int(oy - cy * scale));
}

}  // namespace dg
