// Firearms, blades, thrown items, aura silhouettes, shots, flashes and the scope.
#include <cmath>

#include "gen.h"

namespace dg {

// The index into this table is the weapon's identity: kFirearmKind and the switch in
// firearmPicture use the same order, and genWeapons builds folder and file names from the text.
// Inserting or reordering a name means changing all of them.
const char* const kFirearms[12] = {"RK-1SK",          "RK-AR",        "RK-H", "RK-SG",
                                   "Enfield",         "Migal-513",    "N-10", "N-897",
                                   "N-Dead-Launcher", "N-Destructor", "O-HG", "O-LD"};
// Runs parallel to kFirearms. The value follows how the picture is built: 0 for the entries drawn
// by pistol, 2 for the rotary gun held at the hip, 1 for the others, including the launcher.
const int kFirearmKind[12] = {0, 1, 0, 1, 1, 1, 1, 0, 1, 2, 1, 1};
// The same index selects the shape in kBladeSpec and the frame positions in kBladeOffsets.
const char* const kBlades[5] = {"Couteau", "HG-2", "HG", "Kaiygh", "Azura"};

static const Col kMetal = rgb(62, 66, 72), kDark = rgb(34, 36, 40), kWood = rgb(130, 86, 48);

// Pistol with its grip in the outstretched hand (shoulder-to-hand = 33 px).
static Img pistol(int len, Col body, bool longSlide) {
  // The slide starts at x0 = 38 and stops 1 px before the right edge, so len sets only the part
  // beyond the hand. With len = 18 the picture is 62 px wide and the slide covers 38 to 61.
  int w = 44 + len;
  Img im(w, 66);
  Pen p(im);
  float x0 = 38;
  p.polyO({{x0 + 2, 33}, {x0 + 9, 33}, {x0 + 11, 45}, {x0 + 4, 45}}, kDark);   // grip
  p.rectO(x0 + 6, 35, 6, 4, kDark, 1.5f);                                      // trigger guard
  p.rectO(x0, 26.5f, float(w - x0 - 1), longSlide ? 7.5f : 6.5f, body, 1.5f);  // slide
  p.line({x0 + 4, 28.5f}, {float(w - 4), 28.5f}, 0.8f, shade(body, 1.4f));
  p.rect(float(w - 3), 29, 2, 2, rgb(10, 10, 10));
  return im;
}

// Long gun: stock at the shoulder, grip at 17 px, fore-grip at 32 px, barrel to the muzzle.
struct LongSpec {
  // Also sets the barrel length, which is width - 46. It must stay above 50, or the hand guard,
  // the smaller of 20 and width - 50, has no length left.
  int width;
  Col body, stock;
  int mag;  // 0 none, 1 straight, 2 curved, 3 drum
  bool scope;
  int barrelR;  // barrel thickness
  // Turns the hand guard to wood and adds a second wooden grip below the barrel.
  bool pump;
};
// Stock, receiver and grip have fixed coordinates, so the hands fit each long gun alike, and only
// the front part stretches with the width. Parts painted later cover the joints of earlier ones.
static Img longGun(const LongSpec& s) {
  Img im(s.width, 66);
  Pen p(im);
  float bx = float(s.width);
  // stock
  p.polyO({{1, 30}, {16, 29}, {18, 36}, {3, 41}, {1, 40}}, s.stock);
  // receiver
  p.rectO(14, 27, 30, 9, s.body, 2);
  // grip
  p.polyO({{26, 35}, {31, 35}, {30, 46}, {25, 45}}, kDark);
  // magazine
  if (s.mag == 1) p.rectO(34, 35, 6, 11, kDark, 1);
  // At most one of the three magazine tests matches, and 0 matches none, which leaves the gun
  // without a magazine.
  if (s.mag == 2) p.polyO({{34, 35}, {40, 35}, {43, 46}, {37, 47}}, kDark);
  if (s.mag == 3) p.blob({38, 41}, 6, kDark);
  // hand guard and barrel
  p.rectO(43, 28.5f, std::min(20.0f, bx - 50), 6.5f, s.pump ? kWood : shade(s.body, 0.85f), 2);
  // The barrel is centred on y = 31.5 whatever its thickness: 3 starts at 30 and 5 starts at 29.
  // Despite its name, barrelR is the full thickness and is not doubled.
  p.rectO(44, 31.5f - s.barrelR * 0.5f, bx - 46, float(s.barrelR), kMetal, 1);
  if (s.pump) p.rectO(46, 33.5f, 14, 4, kWood, 1.5f);
  p.rect(bx - 4, 30, 3, 5, kDark);
  // The tube is painted first, then the two wider ends over it, and last the lens dot on the front
  // end.
  if (s.scope) {
    p.rectO(20, 21, 22, 4.5f, kDark, 2);
    p.rectO(18, 20, 4, 6.5f, kDark, 1);
    p.rectO(40, 19.5f, 4.5f, 7.5f, kDark, 1);
    p.circle({42.5f, 23}, 1.6f, rgb(120, 170, 230));
  }
  p.line({16, 28.5f}, {42, 28.5f}, 0.8f, shade(s.body, 1.4f));
  return im;
}

// Pictures are drawn anew on each call and returned by value. Index 11 has no case of its own: it
// falls to default, as would any number outside the table.
Img firearmPicture(int i) {
  switch (i) {
    case 0:
      return pistol(18, rgb(70, 74, 80), false);  // RK-1SK
    case 1:
      // The values are positional, in LongSpec order: width, body, stock, mag, scope, barrelR,
      // pump. Here that means 86 px wide, a curved magazine, no scope and a barrel 3 px thick.
      return longGun({86, rgb(60, 70, 58), rgb(48, 54, 46), 2, false, 3, false});  // RK-AR
    case 2:
      return pistol(16, rgb(40, 42, 46), false);  // RK-H
    case 3:
      return longGun({84, rgb(52, 52, 56), kWood, 0, false, 5, true});  // RK-SG
    case 4:
      return longGun({104, rgb(110, 74, 40), kWood, 0, true, 3, false});  // Enfield
    case 5:
      return longGun({66, rgb(50, 52, 58), rgb(40, 40, 46), 1, false, 3, false});  // Migal-513
    case 6:
      return longGun({76, rgb(44, 46, 52), rgb(36, 36, 40), 1, false, 3, false});  // N-10
    case 7:
      return pistol(22, rgb(150, 150, 156), true);  // N-897
    case 8: {                                       // N-Dead-Launcher
      Img im(92, 66);
      Pen p(im);
      // The rear grip has the same corners as the one in longGun, so the hand position carries
      // over. The tube is painted after both grips and hides their upper edges.
      p.polyO({{26, 35}, {31, 35}, {30, 46}, {25, 45}}, kDark);
      p.polyO({{41, 35}, {46, 35}, {45, 44}, {40, 44}}, kDark);
      p.rectO(2, 23, 86, 12, rgb(80, 96, 60), 3);
      p.rectO(0, 21.5f, 8, 15, kDark, 2);
      p.rectO(84, 21, 7, 16, kDark, 2);
      p.rectO(30, 17, 14, 5, kDark, 1);
      p.line({6, 26}, {84, 26}, 1.0f, rgb(130, 150, 100));
      return im;
    }
    case 9: {  // N-Destructor: rotary gun held at the hip
      Img im(104, 66);
      Pen p(im);
      p.rectO(10, 37, 44, 18, rgb(70, 72, 78), 3);
      p.polyO({{26, 49}, {33, 49}, {32, 60}, {25, 60}}, kDark);
      p.rectO(22, 32, 18, 6, kDark, 2);  // carry handle
      // Barrels 3.5 px thick every 4.5 px start at y = 39.5, 44 and 48.5. The two bands painted
      // next span 37 to about 54 and so clasp all three.
      for (int k = 0; k < 3; ++k) p.rectO(52, 39.5f + k * 4.5f, 49, 3.5f, kMetal, 1);
      p.rectO(60, 37, 6, 17, kDark, 1);
      p.rectO(92, 37.5f, 5, 16, kDark, 1);
      p.blob({16, 55}, 5, rgb(140, 120, 40));  // ammo drum
      return im;
    }
    case 10:
      return longGun({92, rgb(58, 62, 70), rgb(46, 48, 54), 3, false, 4, false});  // O-HG
    default:
      return longGun({112, rgb(60, 66, 60), rgb(52, 56, 50), 1, true, 3, false});  // O-LD
  }
}

// HUD silhouette: the picture (cropped) in a light tint with a dark rim
static Img silhouette(const Img& src, int maxW = 160, int maxH = 64) {
  // The box starts inside out, so the first visible pixel sets all four sides. If none is found,
  // x1 stays at -1.
  int x0 = src.w, y0 = src.h, x1 = -1, y1 = -1;
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      if (src.p[(size_t(y) * src.w + x) * 4 + 3] > 0.05f) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  // An empty picture yields a small blank image. Going on would compute the crop size from the
  // inverted box and could make it negative.
  if (x1 < 0) return Img(8, 8);
  // The 5 is 1 for the inclusive bounds plus a 2 px margin on both sides, which leaves room for
  // the rim. Content of 60 x 20 gives a crop of 64 x 24.
  Img crop(x1 - x0 + 5, y1 - y0 + 5);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float a = src.p[(size_t(y) * src.w + x) * 4 + 3];
      // Each pixel stamps a 3 x 3 dark square weighted by its own coverage, which widens the shape
      // by 1 px all round.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          crop.blend(x - x0 + 2 + dx, y - y0 + 2 + dy, rgb(20, 20, 24, 0.8f), a);
    }
  // A separate second pass is needed: in a single loop, the dark stamps of later pixels would fall
  // on neighbours already tinted.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Col c = src.get(x, y);
      crop.blend(x - x0 + 2, y - y0 + 2, mix(c, rgb(230, 236, 240), 0.55f), c.a);
    }
  // Keeps the proportions, fits the limits and never enlarges beyond 1.6. A 64 x 24 crop could
  // grow 2.5 times but gets 1.6, while a 108 px wide one gets about 1.48 to end at 160.
  float sc = std::min(1.6f, std::min(float(maxW) / crop.w, float(maxH) / crop.h));
  return crop.scaled(sc);
}

// The HUD draws the silhouettes at the bottom corners, where soldiers stand on the ground line
// (y 444 is just under a standing soldier's head): half see-through, so they never hide one.
const float kHudSilhouetteOpacity = 0.5f;
// Used for the icons written to disk. bladeArt calls silhouette directly and so returns its
// picture without this fading.
static Img hudSilhouette(const Img& src) {
  Img s = silhouette(src);
  s.multiplyAlpha(kHudSilhouetteOpacity);
  return s;
}

// ---- blades: strike frames drawn so that the handle sits in the hand
struct BladeSpec {
  // Lengths are in pixels. The tip lies len + 6 from the hand, because drawBlade starts the blade
  // 4 px out, beyond the guard.
  float len, width;
  Col blade, hilt;
  bool curved;
};
static const BladeSpec kBladeSpec[5] = {
    {22, 3.5f, rgb(200, 204, 210), rgb(60, 40, 30), false},   // Couteau
    {42, 4.5f, rgb(190, 196, 206), rgb(40, 40, 60), false},   // HG-2
    {52, 5.0f, rgb(210, 214, 222), rgb(110, 30, 30), true},   // HG
    {66, 6.0f, rgb(170, 220, 230), rgb(30, 60, 80), true},    // Kaiygh
    {70, 8.0f, rgb(120, 170, 255), rgb(220, 190, 60), true},  // Azura
};
// Indexed by blade, frame, then x and y. Each pair is the position of the frame's top left corner
// in the coordinates of the arm frames, so genBlades subtracts it to find the hand inside the
// picture.
static const int kBladeOffsets[5][3][2] = {{{-38, -20}, {70, 13}, {70, 13}},
                                           {{-42, -18}, {78, -24}, {77, 11}},
                                           {{-34, -5}, {66, -26}, {76, 13}},
                                           {{-67, -44}, {71, -64}, {77, -15}},
                                           {{-68, -62}, {50, -25}, {45, -34}}};
// Works along d, the blade's direction, and n, square to it, so one set of distances serves all
// angles. Along d the handle runs from -5 to 3, the guard sits at 3 and the blade goes from 4 to
// len + 6.
static void drawBlade(Pen& p, V2 hand, float angDeg, const BladeSpec& b) {
  V2 d = polar(angDeg, 1), n = perp(d);
  V2 tip = hand + d * (b.len + 6);
  p.limb(hand - d * 5, hand + d * 3, 2.2f, 2.2f, b.hilt);
  p.line(hand + d * 3 - n * 5, hand + d * 3 + n * 5, 2.4f, rgb(180, 160, 80));
  // A curved blade has its middle pushed sideways by 8% of its length, 5.6 px for len = 70. A
  // straight one has no shift, so its edges stay nearly parallel up to the middle.
  V2 mid = lerp(hand + d * 4, tip, 0.5f) + (b.curved ? n * (b.len * 0.08f) : V2{0, 0});
  // The points go up one edge to the tip and back down the other. Changing their order would make
  // the outline cross itself.
  p.polyO({hand + d * 4 - n * (b.width * 0.5f), mid - n * (b.width * 0.5f), tip, mid + n * (b.width * 0.4f),
           hand + d * 4 + n * (b.width * 0.5f)},
          b.blade, 0.8f);
  p.line(hand + d * 6, lerp(hand, tip, 0.85f), 0.8f, withA(rgb(255, 255, 255), 0.6f));
}

static void genBlades() {
  // hand points of the melee arm frames (standing male shoulder 63, 50)
  const V2 windUp{63 - 2, 50 - 27}, strike{63 + 30, 50 - 2};
  // One angle for each frame, in degrees: the raised blade, then two stages of the strike. The
  // last two share the same hand point.
  const float angs[3] = {-120, -20, 10};
  for (int i = 0; i < 5; ++i) {
    std::string F = std::string("Armes/") + kBlades[i] + "/";
    const BladeSpec& b = kBladeSpec[i];
    for (int k = 0; k < 3; ++k) {
      V2 hand = k == 0 ? windUp : strike;
      // For Couteau, frame 1 puts the hand at (61 + 38, 23 + 20) = (99, 43), and frame 2 at (93 -
      // 70, 48 - 13) = (23, 35).
      V2 local = hand - V2{float(kBladeOffsets[i][k][0]), float(kBladeOffsets[i][k][1])};
      V2 d = polar(angs[k], b.len + 8);
      V2 tip = local + d;
      // The picture can grow only to the right and downwards, since its origin is tied to the
      // offset. Taking the larger of hand and tip covers blades pointing back as well as forward.
      // Couteau's second frame has its tip near x = 51 and becomes 59 px wide.
      float w = std::max(local.x, tip.x) + 8, h = std::max(local.y, tip.y) + 8;
      // keep the whole blade inside: shift is impossible (offsets are fixed), so clamp the angle reach
      Img im(std::max(8, int(w)), std::max(8, int(h)));
      Pen p(im);
      drawBlade(p, local, angs[k], b);
      writePNG(F + std::to_string(k + 1) + ".png", im);
    }
    // With the hand at x = 8, the handle starts at 3 and the tip ends at len + 14, inside a width
    // of len + 24. The spare border does not matter, because silhouette crops it.
    Img pic(int(b.len) + 24, 24);
    Pen p(pic);
    drawBlade(p, {8, 12}, 0, b);
    writePNG(F + "ombre.png", hudSilhouette(pic));
  }
}

// Builds the same level blade as the ombre.png of genBlades but at full strength. The index is
// used directly, so i must be 0 to 4.
Img bladeArt(int i) {
  const BladeSpec& b = kBladeSpec[i];
  Img pic(int(b.len) + 24, 24);
  Pen p(pic);
  drawBlade(p, {8, 12}, 0, b);
  return silhouette(pic);
}

static Img grenadePic(Col body) {
  Img im(17, 17);
  Pen p(im);
  p.blob({8.5f, 10}, 6, body);
  p.rectO(6.5f, 1.5f, 4, 3, kMetal, 1);
  p.line({10.5f, 3}, {14, 6}, 1.2f, kMetal);
  return im;
}

static void genThrown() {
  Img g = grenadePic(rgb(70, 90, 50));
  writePNG("Armes/Grenades/grenade.png", g);
  // Enlarged first because silhouette scales by at most 1.6: from 17 px the icon would stay under
  // 30 px wide, whereas 2.5 times gives it about 42 px to start from.
  writePNG("Armes/Grenades/ombre.png", hudSilhouette(g.scaled(2.5f)));
  Img s = grenadePic(rgb(150, 150, 160));
  {
    // The stripe goes onto s before any file is written, so the projectile and its icon both carry
    // it and differ from the grenade.
    Pen p(s);
    p.line({4, 10}, {13, 10}, 1.5f, rgb(220, 200, 40));
  }
  // both spellings hold the same picture so a case-insensitive copy agrees
  writePNG("Armes/Fumigene/projectile.png", s);
  writePNG("Armes/fumigene/projectile.png", s);
  writePNG("Armes/Fumigene/ombre.png", hudSilhouette(s.scaled(2.5f)));
  for (int k = 0; k < 4; ++k) {  // smoke cloud
    Img c(300, 200);
    Pen p(c);
    // Each of the four frames has its own seed, 100 to 103, so the cloud changes shape between
    // frames yet comes out the same on each run.
    Rng r(100 + k);
    for (int i = 0; i < 40; ++i) {
      float x = r.range(50, 250), y = r.range(50, 160), rad = r.range(22, 48);
      float gr = r.range(170, 215);
      // Forty faint discs build up a dense middle with thin edges. The sine moves each disc up to
      // 6 px sideways, depending on frame and disc.
      p.circle({x + std::sin(k * 1.5f + i) * 6, y}, rad, rgb(int(gr), int(gr), int(gr + 5), 0.16f));
    }
    writePNG("Armes/fumigene/" + std::to_string(k + 1) + ".png", c);
  }
  // shield
  Img sh(24, 40);
  {
    Pen p(sh);
    p.rectO(3, 2, 18, 36, rgb(60, 90, 140), 5);
    p.rect(7, 6, 10, 3, rgb(200, 220, 255, 0.6f));
  }
  writePNG("Armes/Bouclier/projectile.png", sh);
  Img wall(330, 160);
  {
    Pen p(wall);
    for (int i = 0; i < 6; ++i) {
      // Panels 48 px wide every 53 px leave 5 px gaps, and the last ends at 319 of 330.
      float x = 6 + i * 53.0f;
      p.rectO(x, 8, 48, 146, rgb(70, 110, 170, 0.55f), 6);
      p.rect(x + 6, 14, 36, 8, rgb(220, 240, 255, 0.5f), 3);
    }
    // Painted last so that the base bar, from y = 150, covers the panel feet, which end at 154.
    p.rect(0, 150, 330, 8, rgb(40, 50, 70, 0.8f), 2);
  }
  writePNG("Armes/bouclier/bouclier.png", wall);
  // mine: small disc at the top of its picture
  Img m(30, 16);
  {
    Pen p(m);
    // The lighter disc is slightly smaller and 1 px higher, so the dark one shows mostly below it
    // as the mine's edge.
    p.ellipse({15, 9}, 13, 5, rgb(30, 30, 30));
    p.ellipse({15, 8}, 12, 4.2f, rgb(80, 84, 70));
    p.circle({15, 5}, 2.2f, rgb(220, 40, 30));
  }
  writePNG("Armes/Mines/projectile.png", m);
  writePNG("Armes/Mines/ombre.png", hudSilhouette(m.scaled(2.5f)));
}

// The index must be 0 to 2 and follows the name order in genAuras: a bolt for Vitesse, a bar with
// two weights for Force and a cross for Regeneration.
Img auraArt(int i) {
  const Col cols[3] = {rgb(90, 200, 255), rgb(255, 120, 60), rgb(100, 230, 120)};
  {
    Img im(64, 64);
    Pen p(im);
    // Radii run from 32 down to 14. The middle lies under four faint discs and the edge under one,
    // which makes a glow that fades outwards.
    for (int k = 4; k > 0; --k) p.circle({32, 32}, 8.0f + k * 6, withA(cols[i], 0.12f));
    p.ring({32, 32}, 22, 3, cols[i]);
    if (i == 0) {
      p.polyO({{36, 10}, {22, 34}, {32, 34}, {26, 54}, {44, 28}, {34, 28}}, rgb(250, 250, 200));
    } else if (i == 1) {
      p.rectO(18, 28, 28, 10, rgb(250, 220, 200), 4);
      p.blob({20, 33}, 7, rgb(250, 220, 200));
      p.blob({44, 33}, 7, rgb(250, 220, 200));
    } else {
      p.rectO(28, 16, 8, 32, rgb(250, 250, 250), 2);
      p.rectO(16, 28, 32, 8, rgb(250, 250, 250), 2);
    }
    return im;
  }
}

static void genAuras() {
  const char* names[3] = {"Vitesse", "Force", "Regeneration"};
  for (int i = 0; i < 3; ++i) {
    Img im = auraArt(i);
    // Faded directly rather than through hudSilhouette, which would also crop the badge and wash
    // out its colours. The same image is then written to two folders.
    im.multiplyAlpha(kHudSilhouetteOpacity);
    writePNG(std::string("Armes/Auras/") + names[i] + "/ombre.png", im);
    writePNG(std::string("Armes/") + names[i] + "/ombre.png", im);
  }
}

static Img flash(int w, int h, Col c, int seed) {
  Img im(w, h);
  Pen p(im);
  Rng r(seed);
  float cx = w * 0.5f, cy = h * 0.5f;
  std::vector<V2> star;
  for (int i = 0; i < 14; ++i) {
    float a = i * 3.14159265f * 2 / 14;
    // Even points reach 0.7 to 1.0 of the full radius and odd ones only 0.35 of that, so 14 points
    // make seven ragged spikes. The seed fixes their lengths, so different seeds give distinct
    // flashes of one style.
    float rad = (i % 2 ? 0.35f : 1.0f) * r.range(0.7f, 1.0f);
    star.push_back({cx + std::cos(a) * rad * w * 0.48f, cy + std::sin(a) * rad * h * 0.45f});
  }
  p.poly(star, withA(c, 0.85f));
  // The bright core is wide enough to cover the inner points of the star, leaving only the spikes
  // visible around it.
  p.ellipse({cx, cy}, w * 0.28f, h * 0.22f, rgb(255, 250, 220));
  return im;
}
// A larger tail gives a shorter streak, because the value moves the rear end forward. At 24 px
// wide, tails of 0, 4 and 8 start the streak at x = 1, 5 and 9, while the bright head stays in
// place.
static Img bullet(int w, int h, Col c, float tail) {
  Img im(w, h);
  Pen p(im);
  p.capsule({1 + tail, h * 0.5f}, {float(w) - h * 0.5f, h * 0.5f}, 0.2f, h * 0.42f, withA(c, 0.5f));
  p.capsule({w * 0.55f, h * 0.5f}, {float(w) - h * 0.5f, h * 0.5f}, h * 0.3f, h * 0.4f, rgb(255, 240, 180));
  return im;
}

static void genShots() {
  writePNG("Armes/Tirs/1/flamme1.png", flash(28, 18, rgb(255, 190, 60), 1));
  writePNG("Armes/Tirs/1/flamme2.png", flash(24, 16, rgb(255, 150, 40), 2));
  writePNG("Armes/Tirs/1/tir1.png", bullet(24, 6, rgb(255, 200, 80), 0));
  writePNG("Armes/Tirs/1/tir2.png", bullet(24, 6, rgb(255, 170, 60), 4));
  writePNG("Armes/Tirs/1/tir3.png", bullet(24, 6, rgb(255, 220, 120), 8));
  writePNG("Armes/Tirs/2/flamme1.png", flash(34, 20, rgb(255, 210, 90), 3));
  writePNG("Armes/Tirs/2/flamme2.png", flash(28, 18, rgb(255, 170, 60), 4));
  writePNG("Armes/Tirs/2/tir.png", bullet(32, 6, rgb(255, 255, 200), 0));
  writePNG("Armes/Tirs/3/flamme1.png", flash(40, 28, rgb(120, 200, 255), 5));
  writePNG("Armes/Tirs/3/flamme2.png", flash(34, 24, rgb(160, 220, 255), 6));
  writePNG("Armes/Tirs/3/tir.png", bullet(28, 8, rgb(120, 210, 255), 0));
  {  // shotgun blast: its rectangle is the damage area
    Img im(160, 80);
    Pen p(im);
    Rng r(9);
    p.poly({{0, 40}, {150, 6}, {160, 40}, {150, 74}}, rgb(255, 190, 80, 0.35f));
    p.poly({{0, 40}, {110, 20}, {120, 40}, {110, 60}}, rgb(255, 220, 120, 0.6f));
    for (int i = 0; i < 40; ++i) {
      // The spread grows with distance so that the pellets form a cone: at x = 80 they stray up to
      // 18 px from the centre line, and at 156 about 35, still inside the 80 px height.
      float x = r.range(10, 156), s = (x / 160.0f) * 36;
      p.circle({x, 40 + r.range(-s, s)}, 1.4f, rgb(255, 250, 200));
    }
    writePNG("Armes/Tirs/4/1.png", im);
  }
  writePNG("Armes/flamme.png", flash(28, 18, rgb(255, 190, 60), 7));
  writePNG("Armes/tir.png", bullet(24, 6, rgb(255, 200, 80), 0));
  {  // rocket
    Img im(40, 12);
    Pen p(im);
    p.polyO({{6, 2}, {12, 4}, {12, 8}, {6, 10}}, rgb(60, 70, 50), 0.7f);
    p.rectO(9, 3.5f, 22, 5, rgb(120, 130, 100), 2, 0.7f);
    p.polyO({{30, 3.5f}, {38, 6}, {30, 8.5f}}, rgb(200, 50, 40), 0.7f);
    p.ellipse({4, 6}, 4, 2.5f, rgb(255, 180, 60, 0.9f));
    writePNG("Armes/Roquette.png", im);
  }
  for (int k = 0; k < 4; ++k) {  // rocket smoke puffs, fading
    Img im(32, 32);
    Pen p(im);
    // Opacity falls 0.75, 0.58, 0.41, 0.24 as the radius grows 8, 10.5, 13, 15.5. A fifth puff at
    // this pace would not fit the 32 px canvas.
    float a = 0.75f - k * 0.17f, r = 8 + k * 2.5f;
    p.circle({16, 16}, r, rgb(190, 190, 190, a));
    p.circle({13, 13}, r * 0.6f, rgb(225, 225, 225, a * 0.8f));
    writePNG("Armes/Fumee/" + std::to_string(k + 1) + ".png", im);
  }
  {  // default reticle
    Img im(24, 24);
    Pen p(im);
    // The dark ring is 1 px thicker than the green one over it, which leaves a thin dark edge on
    // both sides and keeps it readable on bright ground.
    p.ring({12, 12}, 8, 2.2f, rgb(0, 0, 0, 0.6f));
    p.ring({12, 12}, 8, 1.2f, rgb(120, 255, 120));
    // Four ticks run from 4 to 11 px off the centre, crossing the ring at 8 and leaving space for
    // the red dot.
    for (V2 d : {V2{1, 0}, V2{-1, 0}, V2{0, 1}, V2{0, -1}})
      p.line(V2{12, 12} + d * 4, V2{12, 12} + d * 11, 1.2f, rgb(120, 255, 120));
    p.circle({12, 12}, 1.2f, rgb(255, 80, 80));
    writePNG("viseur.png", im);
  }
  {  // sniper reticle for the scoped rifles
    Img im(32, 32);
    Pen p(im);
    p.line({16, 2}, {16, 30}, 1.0f, rgb(255, 60, 40));
    p.line({2, 16}, {30, 16}, 1.0f, rgb(255, 60, 40));
    p.ring({16, 16}, 10, 1.2f, rgb(255, 60, 40));
    // These two folders belong to the guns that firearmPicture draws with a scope. Giving another
    // gun a scope means adding its folder here too.
    writePNG("Armes/Enfield/viseur.png", im);
    writePNG("Armes/O-LD/viseur.png", im);
  }
  {  // scope overlay: black mask, clear circle, cross-hair
    Img im(960, 544);
    float cx = 480, cy = 272, R = 240;
    for (int y = 0; y < 544; ++y)
      for (int x = 0; x < 960; ++x) {
        // Distances are taken from pixel centres, hence the 0.5, which keeps the circle symmetric
        // about (480, 272).
        float d = std::sqrt((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy));
        // The mask's edge is blended over one pixel: clear up to 239.5, half at 240 and solid from
        // 240.5.
        float a = std::min(1.0f, std::max(0.0f, d - R + 0.5f));
        // Adds a soft shadow on the inner side of the edge. It is 0.6 at the circle and fades to
        // nothing 10 px away, so at d = 235 the mask is 0 and the shadow 0.3.
        float rim = std::max(0.0f, 1.0f - std::fabs(d - R) / 10.0f) * 0.6f;
        if (a > 0 || rim > 0) im.set(x, y, rgb(0, 0, 0, std::min(1.0f, a + rim)));
      }
    Pen p(im);
    // The four arms stop 12 px short of the centre, so the target stays visible around the red
    // dot. They follow the pixel loop, which would overwrite their outer ends.
    p.line({cx - R, cy}, {cx - 12, cy}, 1.5f, rgb(0, 0, 0, 0.9f));
    p.line({cx + 12, cy}, {cx + R, cy}, 1.5f, rgb(0, 0, 0, 0.9f));
    p.line({cx, cy - R}, {cx, cy - 12}, 1.5f, rgb(0, 0, 0, 0.9f));
    p.line({cx, cy + 12}, {cx, cy + R}, 1.5f, rgb(0, 0, 0, 0.9f));
    // Marks are drawn only below the centre, at 30, 60, 90 and 120 px.
    for (int k = 1; k < 5; ++k)
      p.line({cx - 6, cy + k * 30.0f}, {cx + 6, cy + k * 30.0f}, 1.2f, rgb(0, 0, 0, 0.8f));
    p.circle({cx, cy}, 1.5f, rgb(220, 30, 30));
    writePNG("Armes/Lunette.png", im);
  }
}

// Each name serves as both folder and file, as in Armes/N-10/N-10.png, with the HUD icon beside it
// made from the same picture. The four calls that follow share no state and could run in any
// order.
void genWeapons() {
  for (int i = 0; i < 12; ++i) {
    std::string N = kFirearms[i];
    Img pic = firearmPicture(i);
    writePNG("Armes/" + N + "/" + N + ".png", pic);
    writePNG("Armes/" + N + "/ombre.png", hudSilhouette(pic));
  }
  genBlades();
  genThrown();
  genAuras();
  genShots();
}

}  // namespace dg
