// Contact sheet: soldiers assembled from the generated files exactly as the game composes
// them (body frame + clothing layers + arm strips and weapon turned about the shoulder
// pivot), then every vehicle and every weapon, in one PNG.
#include <cmath>
#include <cstdio>

#include "gen.h"

namespace dg {

// Draws a single PNG that shows dressed soldiers in a grid of poses, then the vehicles, firearms
// and blades, all read back from a generated data tree. contactSheet stores the data folder in
// g_dir, which L prefixes to each relative path, so it must be set before the first load. Soldiers
// are composed back to front in a scratch image by placeRotated and Img::over, then copied to the
// sheet. A picture that cannot be loaded comes back as an empty image and leaves a gap instead of
// stopping the run.
static std::string g_dir;
static Img L(const std::string& rel) { return loadPNG(g_dir + "/" + rel); }

// Turns a piece about its own centre, then shifts it so that its shoulder point (ex, ey) goes with
// the pivot. At angle 0 its left edge lands near pivot.x - ex. h0 is the arm's height even when
// the piece is a weapon, so pieces of different heights share the arm's centre line.
static void placeRotated(Img& dst, const Img& piece, V2 pivot, float angle, int ex, int ey, int h0) {
  if (piece.w == 0) return;
  float a = angle * 3.14159265f / 180.0f;
  Img rot = piece.rotated(angle);
  int w0 = piece.w;
  float tx = pivot.x - rot.w / 2 + std::cos(a) * (w0 / 2 - ex) + std::fabs(std::sin(a)) * (ey - h0 / 2);
  float ty = pivot.y - rot.h / 2 - (std::sin(a) * (w0 / 2 - ex) + std::fabs(std::cos(a)) * (ey - h0 / 2));
  dst.over(rot, int(tx), int(ty));
}

int contactSheet(const std::string& dataDir, const std::string& out) {
  g_dir = dataDir;
  setFontPath(dataDir + "/police.ttf");
  const int CW = 170, CH = 170;
  struct Cell {
    const char* strip;
    int frame;  // 1-based file number
    int posture;
    float angle;
    int special;  // 0 aim, 1 no arms (die), 2 melee, 3 throw
  };
  const Cell cells[] = {{"run", 1, 0, 0, 0},      {"run", 3, 0, 0, 0},     {"run", 5, 0, -30, 0},
                        {"run", 5, 0, 0, 0},      {"run", 5, 0, 30, 0},    {"discret", 2, 1, 0, 0},
                        {"discret", 1, 1, 30, 0}, {"saut", 1, 0, -30, 0},  {"couche", 1, 2, 0, 0},
                        {"couche", 1, 2, 20, 0},  {"ejecte", 1, 0, 20, 0}, {"die", 3, 0, 0, 1},
                        {"run", 5, 0, 0, 2},      {"run", 5, 0, 0, 3}};
  const int nCells = sizeof cells / sizeof cells[0];
  struct Row {
    int sex, skin;
    const char* uniform;
    int elem;
    const char* hair;
    const char* weapon;
    int kind;
  };
  const Row rows[] = {{0, 0, "Allie", 1, "Brun", "RK-AR", 1},
                      {0, 1, "Ennemi", 2, "Blond", "N-Destructor", 2},
                      {1, 0, "Allie", 1, "Rousse", "RK-1SK", 0},
                      {1, 1, "Ennemi", 2, "Brune", "O-LD", 1},
                      {0, 0, "Desert", 3, "Blond", "RK-SG", 1}};
  const int nRows = sizeof rows / sizeof rows[0];
  // With 14 columns and 5 rows this gives 2400 x 1590 pixels; the last 700 rows hold the vehicles
  // and weapons.
  int W = 20 + CW * nCells, H = 40 + CH * nRows + 700;
  Img sheet(W, H);
  sheet.fill(rgb(170, 180, 190));
  // The accented letter is a single Latin-1 byte because text() renders through
  // TTF_RenderText_Blended, which does not read UTF-8.
  text(sheet, "Orvantis - planche de contr\xF4le", 20, 8, 20, rgb(20, 20, 20), 0, true);
  for (int r = 0; r < nRows; ++r) {
    const Row& R = rows[r];
    std::string sexDir = R.sex ? "Femmes/" : "Hommes/";
    std::string D = sexDir + (R.skin ? "Noir/" : "Blanc/");
    // Shoulder position inside the arm pictures; it differs by sex only in x.
    int ex = R.sex ? 16 : 9, ey = 33;
    for (int c = 0; c < nCells; ++c) {
      const Cell& C = cells[c];
      int x0 = 20 + c * CW + 20, y0 = 40 + r * CH + 20;
      Pen bg(sheet);
      bg.rect(x0 - 2.0f, y0 - 2.0f, 134, 130, rgb(200, 206, 214), 3);
      bg.line({float(x0 - 2), y0 + 118.0f}, {float(x0 + 132), y0 + 118.0f}, 1,
              rgb(120, 60, 60));  // feet line
      std::string file = std::string(C.strip) + std::to_string(C.frame) + ".png";
      // The scratch image leaves 150 pixels around the body frame on each side, so a long weapon
      // turned about the shoulder is not cut off at the frame's edge.
      Img cell(130 + 300, 126 + 300);
      int ox = 150, oy = 150;
      int kind = R.kind;
      // The lying posture has no anchor for kind 2 (its table entry is 0, 0), so the kind 1 anchor
      // and arms are used instead.
      if (C.posture == 2 && kind == 2) kind = 1;
      int pv[3][3][2][2] = {};
      (void)pv;
      // Shoulder position inside the body frame, indexed by sex, posture and arm kind. Sex 0,
      // posture 0, kind 1 gives (63, 50), which becomes (213, 200) in the scratch image.
      static const int PB[2][3][3][2] = {
          {{{67, 48}, {63, 50}, {62, 51}}, {{79, 62}, {77, 64}, {72, 62}}, {{94, 105}, {97, 108}, {0, 0}}},
          {{{70, 41}, {67, 42}, {61, 42}}, {{80, 52}, {76, 51}, {77, 49}}, {{94, 65}, {91, 66}, {0, 0}}}};
      V2 pivot{float(ox + PB[R.sex][C.posture][kind][0]), float(oy + PB[R.sex][C.posture][kind][1])};
      const char* farN = kind == 0 ? "gun1.png" : kind == 1 ? "riflei1.png" : "hrifle1.png";
      const char* nearN = kind == 0 ? "gun1.png" : kind == 1 ? "rifle1.png" : "hrifle1.png";
      std::string E = sexDir + R.uniform + "/", Hh = sexDir + R.hair + "/";
      // The far arm is loaded for each cell, and its height serves as h0 for the weapon and near
      // arm too.
      Img farArm = L(D + "Bras/" + farN), farSl = L(E + "Bras/" + farN);
      // The far arm goes down before the body so that the body hides part of it; its sleeve
      // follows at once to cover the bare arm.
      if (C.special == 0) {
        placeRotated(cell, farArm, pivot, C.angle, ex, ey, farArm.h);
        placeRotated(cell, farSl, pivot, C.angle, ex, ey, farArm.h);
      }
      cell.over(L(D + file), ox, oy);
      // At each layer the uniform is drawn before the hair, and later layers cover earlier ones,
      // so the order of kLayerDirs decides what hides what. A missing layer loads with width 0 and
      // is skipped.
      for (int layer = 0; layer < 11; ++layer) {
        std::string Ld = kLayerDirs[layer];
        Img a = L(E + Ld + "/" + file);
        if (a.w) cell.over(a, ox, oy);
        Img b = L(Hh + Ld + "/" + file);
        if (b.w) cell.over(b, ox, oy);
      }
      // The weapon lies over the body and under the near arm, so the hand appears to hold it.
      // Special 1 matches no branch and stays armless.
      if (C.special == 0) {
        placeRotated(cell, L(std::string("Armes/") + R.weapon + "/" + R.weapon + ".png"), pivot, C.angle, ex,
                     ey, farArm.h);
        Img nearArm = L(D + "Bras/" + nearN);
        placeRotated(cell, nearArm, pivot, C.angle, ex, ey, farArm.h);
        placeRotated(cell, L(E + "Bras/" + nearN), pivot, C.angle, ex, ey, farArm.h);
      } else if (C.special == 2) {
        // Melee and throwing arms are full-frame pictures that already hold the pose, so they are
        // laid at the body's origin without rotation.
        cell.over(L("Armes/HG/3.png"), ox + 76, oy + 13);
        cell.over(L(D + "Bras/cc2.png"), ox, oy);
        cell.over(L(E + "Bras/cc2.png"), ox, oy);
      } else if (C.special == 3) {
        cell.over(L("Armes/Grenades/grenade.png"), ox + 60, oy + 4);
        cell.over(L(D + "Bras/projectile1.png"), ox, oy);
        cell.over(L(E + "Bras/projectile1.png"), ox, oy);
      }
      // Taking the margin off again puts the body frame exactly at (x0, y0).
      sheet.over(cell, x0 - ox, y0 - oy);
      // Columns show the same pose in all rows, so only the first row is labelled, for example
      // "run5 -30".
      if (r == 0) {
        char lab[64];
        std::snprintf(lab, sizeof lab, "%s%d %+.0f", C.strip, C.frame, C.angle);
        text(sheet, lab, x0, 30, 11, rgb(20, 20, 20));
      }
    }
  }
  // vehicles
  int y = 40 + CH * nRows + 10, x = 20, rowH = 0;
  const char* veh[] = {"Terrestres/rider/", "Terrestres/tourelles/",  "Aeriens/helicopter/",
                       "Aeriens/Lotus/",    "Aeriens/transport/",     "Aeriens/ares/",
                       "Polyvalents/zeus/", "Polyvalents/skyhunter/", "Polyvalents/RKS/"};
  for (const char* v : veh) {
    std::string d = std::string("Vehicules/") + v;
    Img b = L(d + "normal.png");
    if (std::string(v) == "Terrestres/rider/") {
      b.over(L(d + "roues-1.png"), 0, 0);
      b.over(L(d + "Tourelle.png"), 151 - 21, 128 - 68);
    } else if (std::string(v) == "Aeriens/helicopter/") {
      b.over(L(d + "helice1.png"), 0, 0);
    }
    if (std::string(v) == "Terrestres/tourelles/") b.over(L("Vehicules/tourelle.png"), 144 - 35, 62 - 39);
    // scaled() returns at least 1 x 1, so a missing vehicle becomes one transparent pixel and its
    // label still shows which one it is.
    Img s = b.scaled(0.6f);
    // Wraps to a new line when the picture would cross the right margin; the extra 24 pixels leave
    // room for the label below.
    if (x + s.w > W - 20) x = 20, y += rowH + 24, rowH = 0;
    sheet.over(s, x, y);
    text(sheet, v, x, y + s.h + 2, 11, rgb(20, 20, 20));
    // The wreck is drawn small over the top right corner of the vehicle's own picture.
    Img dd = L(d + "die.png").scaled(0.3f);
    sheet.over(dd, x + s.w - dd.w, y);
    x += s.w + 20;
    rowH = std::max(rowH, s.h);
  }
  y += rowH + 30;
  x = 20;
  for (int i = 0; i < 12; ++i) {
    Img w = L(std::string("Armes/") + kFirearms[i] + "/" + kFirearms[i] + ".png").scaled(1.5f);
    sheet.over(w, x, y);
    text(sheet, kFirearms[i], x, y + w.h, 11, rgb(20, 20, 20));
    x += w.w + 10;
    // The test comes after x has advanced, so the 200 pixel reserve must hold the next weapon at
    // 1.5 times its size.
    if (x > W - 200) x = 20, y += 120;
  }
  y += 120;
  x = 20;
  for (int i = 0; i < 5; ++i)
    for (int k = 1; k <= 3; ++k) {
      Img b = L(std::string("Armes/") + kBlades[i] + "/" + std::to_string(k) + ".png");
      sheet.over(b, x, y);
      x += b.w + 8;
    }
  text(sheet, "lames (Couteau, HG-2, HG, Kaiygh, Azura : frames 1-3)", 20, y - 16, 11, rgb(20, 20, 20));
  // The RGB writer stores premultiplied values unchanged, which are the true colours only where
  // alpha is 1.
  sheet.opaque(rgb(170, 180, 190));
  // A copy is needed because root() returns a reference to the string that setRoot overwrites.
  std::string saveRoot = root();
  size_t slash = out.rfind('/');
  // writePNG resolves names against the root, so the root briefly becomes the output's folder:
  // "/tmp/a/s.png" is split into "/tmp/a" and "s.png", and a bare name uses ".".
  setRoot(slash == std::string::npos ? "." : (slash == 0 ? "/" : out.substr(0, slash)));
  writePNG(slash == std::string::npos ? out : out.substr(slash + 1), sheet, true);
  setRoot(saveRoot);
  return 0;
}

}  // namespace dg
