// The nine vehicle kinds: bodies, wrecks, wheels, rotors and turrets.
#include <cmath>

#include "gen.h"

namespace dg {

static const Col kOutline = rgb(20, 22, 24);

// The angles are in degrees: five spokes 72 apart and twelve rim dots 30 apart each close a full
// turn. Paint order matters, because the dark disc would hide the hub and spokes if it came later.
static void wheel(Pen& p, V2 c, float r, float spin) {
  p.blob(c, r, rgb(30, 30, 32), 1.0f);
  p.circle(c, r * 0.55f, rgb(110, 112, 106));
  for (int k = 0; k < 5; ++k) {
    // Spokes are half the radius long and end just inside the hub disc of 0.55 r. For r = 20 that
    // is 10 px of spoke in an 11 px disc.
    V2 d = polar(spin + k * 72, r * 0.5f);
    p.line(c, c + d, 2.0f, rgb(70, 72, 70));
  }
  p.circle(c, r * 0.18f, rgb(50, 50, 50));
  // The dots turn at half the spoke angle. With spin 36 the spokes land midway between their old
  // places, and the dots move 18 degrees of their 30 degree spacing, so both visibly change.
  for (int k = 0; k < 12; ++k)
    p.circle(c + polar(spin * 0.5f + k * 30, r * 0.92f), r * 0.07f, rgb(60, 60, 60));
}

// The order of the points matters, because the glint follows the first two edges. For the rider,
// (84,110), (124,110), (136,124) give a line from (96,110) to about (127.6,114.2). Callers
// therefore list the upper edge first.
static void canopy(Pen& p, std::vector<V2> pts) {
  p.polyO(pts, rgb(100, 160, 200, 0.9f));
  // The glint reads pts[2], so a shorter list gets no glint instead of an access past its end.
  if (pts.size() >= 3)
    p.line(lerp(pts[0], pts[1], 0.3f), lerp(pts[1], pts[2], 0.3f), 2.0f, rgb(220, 240, 255, 0.6f));
}

// Wreck: the body darkened, scorched and torn, with smoke.
static Img wreck(const Img& body, uint32_t seed) {
  // The wreck is built in a separate image of the same size, so it lines up with the intact body,
  // which is only read.
  Img w(body.w, body.h);
  for (int y = 0; y < body.h; ++y)
    for (int x = 0; x < body.w; ++x) {
      Col c = body.get(x, y);
      // Empty surroundings are skipped, so soot colours the vehicle and not its background.
      if (c.a <= 0) continue;
      // Scaling by 0.05 means 20 pixels make one unit of noise, which gives broad patches rather
      // than speckles. The same seed gives the same damage on each run.
      float n = fbm(x * 0.05f, y * 0.05f, seed);
      Col d = mix(shade(c, 0.35f), rgb(30, 26, 22), n * 0.6f);
      // One noise value drives both effects: soot grows with n, at 0.5 reaching a 30% share, and
      // above 0.68 the pixel is cut out. Lowering the limit tears away more of the body.
      if (n > 0.68f) d.a *= 0.0f;  // holes
      // Multiplying by c.a keeps the body's soft edges soft, and a hole stays at 0 whatever the
      // body had there.
      w.set(x, y, withA(d, c.a * d.a));
    }
  // The embers must come after the pixel loop, which sets pixels outright and would overwrite
  // them.
  Pen p(w);
  Rng r(seed);
  for (int i = 0; i < 6; ++i) {
    // Braces evaluate left to right, so x is drawn from the generator before y and the layout is
    // repeatable. The ranges keep centres in the middle: for a 230 x 200 body, x is 46 to 184 and
    // y is 60 to 140.
    V2 c{r.range(body.w * 0.2f, body.w * 0.8f), r.range(body.h * 0.3f, body.h * 0.7f)};
    p.circle(c, r.range(4, 10), rgb(255, 120, 30, 0.6f));
    p.circle(c, r.range(2, 4), rgb(255, 230, 120, 0.8f));
  }
  return w;
}

// The file names are appended directly, so dir must end with a slash. Each caller passes its own
// seed, 11 to 19, so no two wrecks share a damage pattern.
static void emitVehicle(const std::string& dir, const Img& body, uint32_t seed) {
  writePNG(dir + "normal.png", body);
  writePNG(dir + "die.png", wreck(body, seed));
}

// Everything is placed relative to pivot, and the muzzle ends at pivot.x + barrel + 12, so w must
// be larger than that. The rider needs 21 + 70 + 12 = 103 of its 120 px.
static Img turretPic(int w, int h, V2 pivot, Col c, float barrel, int barrels) {
  Img im(w, h);
  Pen p(im);
  for (int k = 0; k < barrels; ++k) {
    // Barrels are spread evenly around the pivot height. One barrel gives dy = 0, two give -3 and
    // +3, which leaves 1 px between barrels 5 px thick.
    float dy = (k - (barrels - 1) * 0.5f) * 6;
    p.rectO(pivot.x + 10, pivot.y - 2.5f + dy, barrel, 5, rgb(60, 62, 60), 1.5f);
    p.rectO(pivot.x + barrel + 4, pivot.y - 3.5f + dy, 8, 7, rgb(40, 40, 40), 1.5f);
  }
  // The dome and housing are painted after the barrels so that they cover the breech ends.
  p.blob(pivot + V2{4, -4}, std::min(w, h) * 0.26f, c);
  p.rectO(pivot.x - 14, pivot.y - 2, 36, 12, shade(c, 0.85f), 3);
  p.circle(pivot + V2{10, -10}, 3, rgb(120, 180, 220));
  return im;
}

// Each vehicle has its own block with its own canvas and pen, drawn back to front with the nose to
// the right. A new vehicle needs a block here and an entry in one of the lists at the end.
void genVehicles() {
  const Col olive = rgb(92, 110, 66), grey = rgb(110, 116, 124), sand = rgb(176, 150, 104);
  // ----- rider: wheeled armoured car with its own turret
  {
    Img b(230, 200);
    Pen p(b);
    p.polyO({{12, 150}, {30, 126}, {120, 122}, {150, 126}, {196, 130}, {222, 150}, {214, 170}, {20, 170}},
            olive);
    p.polyO({{60, 126}, {80, 106}, {130, 106}, {146, 126}}, shade(olive, 0.9f));
    canopy(p, {{84, 110}, {124, 110}, {136, 124}, {78, 124}});
    for (float x : {40.0f, 95.0f, 150.0f, 190.0f}) p.circle({x, 150}, 2.2f, shade(olive, 0.6f));
    p.rect(20, 158, 195, 4, shade(olive, 0.7f));
    // The wells share their centres with the wheels drawn below. Radius 24 against 20 leaves a 4
    // px dark ring, so both places must change together.
    p.blob({60, 172}, 24, rgb(40, 40, 40), 0);  // wheel wells
    p.blob({172, 172}, 24, rgb(40, 40, 40), 0);
    p.rectO(166, 124, 14, 7, rgb(50, 50, 50), 1);  // bow gun mount
    emitVehicle("Vehicules/Terrestres/rider/", b, 11);
    for (int k = 0; k < 3; ++k) {
      // Wheel frames use the body's full canvas size, so they can be laid over it at the same
      // origin without an offset.
      Img w(230, 200);
      Pen q(w);
      // Spin is 0, 36 and 0, so the stopped frame shows the same wheels as the first moving one.
      float spin = k == 2 ? 0 : k * 36.0f;
      wheel(q, {60, 172}, 20, spin);
      wheel(q, {172, 172}, 20, spin);
      writePNG(std::string("Vehicules/Terrestres/rider/") + (k == 0   ? "roues-1.png"
                                                             : k == 1 ? "roues-2.png"
                                                                      : "roues-stop.png"),
               w);
    }
    writePNG("Vehicules/Terrestres/rider/Tourelle.png",
             turretPic(120, 90, {21, 68}, shade(olive, 1.05f), 70, 1));
  }
  // ----- tourelles: fixed emplacement; turret = the shared picture
  {
    Img b(180, 110);
    Pen p(b);
    p.polyO({{4, 110}, {20, 70}, {160, 70}, {176, 110}}, rgb(130, 128, 120));
    // Blocks 26 px wide every 30 px leave 4 px joints and run from x = 18 to 164.
    for (int i = 0; i < 5; ++i) p.rectO(18.0f + i * 30, 76, 26, 12, rgb(150, 146, 136), 2, 0.8f);
    p.rect(10, 96, 160, 4, rgb(90, 88, 82));
    p.rectO(128, 58, 32, 14, rgb(80, 84, 80), 3);
    emitVehicle("Vehicules/Terrestres/tourelles/", b, 12);
  }
  // This twin-barrel picture goes to the common folder, not the emplacement's own, since it is
  // shared.
  writePNG("Vehicules/tourelle.png", turretPic(100, 78, {35, 39}, grey, 46, 2));
  // ----- helicopter
  {
    Img b(470, 190);
    Pen p(b);
    p.polyO({{20, 78}, {40, 70}, {180, 92}, {180, 110}, {30, 96}}, olive);  // tail boom
    p.polyO({{14, 40}, {34, 40}, {52, 86}, {30, 92}}, shade(olive, 0.9f));  // fin
    // The dark ellipse is 2 px larger each way than the one painted over it, and what shows forms
    // the outline.
    p.ellipse({300, 114}, 150, 48, shade(olive, 0.45f));
    p.ellipse({300, 114}, 148, 46, olive);
    p.polyO({{380, 86}, {452, 112}, {440, 140}, {380, 146}}, olive);
    canopy(p, {{384, 88}, {446, 112}, {410, 118}, {380, 116}});
    p.rectO(210, 100, 70, 34, shade(olive, 0.85f), 4);   // door
    p.rectO(250, 56, 80, 14, shade(olive, 0.8f), 5);     // engine
    p.rectO(284, 46, 10, 14, rgb(50, 50, 50), 2);        // mast
    p.line({200, 174}, {420, 174}, 5, rgb(40, 40, 40));  // skids
    p.line({240, 156}, {232, 174}, 3.5f, rgb(40, 40, 40));
    p.line({370, 156}, {378, 174}, 3.5f, rgb(40, 40, 40));
    p.rectO(420, 146, 26, 12, rgb(50, 50, 50), 3);  // chin gun mount
    emitVehicle("Vehicules/Aeriens/helicopter/", b, 13);
    const char* names[3] = {"helice1.png", "helice2.png", "helicestop.png"};
    for (int k = 0; k < 3; ++k) {
      // Rotor frames match the 470 x 190 body. The hub at x = 289 sits over the middle of the
      // mast, which spans 284 to 294, so moving one means moving the other.
      Img r(470, 190);
      Pen q(r);
      if (k == 0) {
        q.ellipse({289, 44}, 190, 5, rgb(30, 30, 30, 0.55f));
        q.ellipse({25, 62}, 3, 22, rgb(30, 30, 30, 0.6f));
      } else if (k == 1) {
        // The second frame shortens the solid blade to 120 and keeps a faint 190 sweep. The tail
        // rotor swaps its two radii, turning from upright to flat.
        q.ellipse({289, 44}, 120, 4, rgb(30, 30, 30, 0.55f));
        q.ellipse({289, 44}, 190, 3, rgb(30, 30, 30, 0.25f));
        q.ellipse({25, 62}, 22, 3, rgb(30, 30, 30, 0.6f));
      } else {
        q.rectO(100, 41, 380 - 100, 5, rgb(40, 40, 40), 2);
        q.line({25, 42}, {25, 82}, 3, rgb(40, 40, 40));
      }
      q.circle({289, 44}, 6, rgb(60, 60, 60));
      writePNG(std::string("Vehicules/Aeriens/helicopter/") + names[k], r);
    }
  }
  // ----- Lotus: twin-boom gunship
  {
    Img b(320, 180);
    Pen p(b);
    p.polyO({{10, 100}, {40, 96}, {300, 120}, {300, 150}, {40, 140}}, grey);
    p.polyO({{10, 60}, {30, 60}, {60, 100}, {26, 104}}, shade(grey, 0.85f));
    p.polyO({{120, 110}, {220, 112}, {170, 170}, {130, 168}}, shade(grey, 0.8f));  // wing
    canopy(p, {{236, 114}, {290, 122}, {296, 130}, {232, 126}});
    p.rectO(60, 128, 80, 18, shade(grey, 0.7f), 8);  // engine pod
    // The glow is centred on the pod's mid-height, 128 + 9 = 137, just behind its rear end at x =
    // 60.
    p.circle({56, 137}, 7, rgb(255, 150, 60, 0.8f));
    p.rectO(276, 148, 16, 8, rgb(50, 50, 50), 2);
    emitVehicle("Vehicules/Aeriens/Lotus/", b, 14);
  }
  // ----- transport: dropship
  {
    Img b(260, 120);
    Pen p(b);
    p.polyO({{6, 50}, {30, 30}, {200, 34}, {250, 60}, {240, 84}, {20, 86}}, sand);
    canopy(p, {{200, 38}, {246, 60}, {220, 62}, {196, 52}});
    p.rectO(60, 48, 80, 26, shade(sand, 0.85f), 4);
    p.rectO(40, 84, 60, 14, shade(sand, 0.7f), 6);
    p.rectO(150, 84, 60, 14, shade(sand, 0.7f), 6);
    // Each glow is centred under its pod: 40 to 100 gives 70, and 150 to 210 gives 180.
    p.ellipse({70, 104}, 26, 6, rgb(140, 200, 255, 0.5f));
    p.ellipse({180, 104}, 26, 6, rgb(140, 200, 255, 0.5f));
    p.rectO(142, 62, 18, 10, rgb(50, 50, 50), 2);
    emitVehicle("Vehicules/Aeriens/transport/", b, 15);
  }
  // ----- ares: rocket gunship
  {
    Img b(280, 230);
    Pen p(b);
    p.polyO({{20, 120}, {60, 100}, {230, 130}, {270, 170}, {250, 200}, {50, 190}}, rgb(120, 70, 60));
    canopy(p, {{210, 132}, {262, 168}, {236, 172}, {204, 150}});
    p.polyO({{90, 150}, {170, 150}, {150, 220}, {110, 220}}, rgb(90, 52, 44));  // stub wing
    // Tubes 12 px wide every 14 px fill x = 110 to 150, the exact width of the wing's lower edge.
    for (int i = 0; i < 3; ++i) p.rectO(110.0f + i * 14, 200, 12, 22, rgb(60, 60, 60), 3);
    p.rectO(200, 186, 28, 14, rgb(50, 50, 50), 3);
    p.polyO({{20, 120}, {10, 70}, {40, 72}, {60, 104}}, rgb(100, 58, 50));
    emitVehicle("Vehicules/Aeriens/ares/", b, 16);
  }
  // ----- zeus: heavy hover gunship, top turret and a belly gun
  {
    Img b(360, 260);
    Pen p(b);
    p.polyO({{20, 100}, {90, 60}, {280, 70}, {350, 140}, {330, 220}, {40, 210}}, rgb(80, 90, 110));
    p.rectO(60, 120, 240, 40, rgb(60, 70, 88), 10);
    canopy(p, {{270, 80}, {340, 138}, {300, 140}, {262, 104}});
    p.rectO(90, 40, 50, 22, rgb(60, 66, 80), 6);
    // The glows are centred at 80, 140, 200 and 260. The last ends at 282, just clear of the belly
    // gun at 286.
    for (int i = 0; i < 4; ++i) p.ellipse({80.0f + i * 60, 222}, 22, 6, rgb(120, 200, 255, 0.6f));
    p.rectO(286, 222, 28, 14, rgb(40, 40, 40), 3);
    emitVehicle("Vehicules/Polyvalents/zeus/", b, 17);
  }
  // ----- skyhunter: fighter jet
  {
    Img b(260, 150);
    Pen p(b);
    p.polyO({{8, 70}, {40, 66}, {210, 72}, {256, 84}, {210, 96}, {40, 100}}, rgb(140, 146, 156));
    p.polyO({{14, 30}, {34, 30}, {70, 72}, {30, 74}}, rgb(120, 126, 136));      // fin
    p.polyO({{90, 96}, {160, 96}, {110, 140}, {80, 140}}, rgb(110, 116, 126));  // wing
    canopy(p, {{170, 70}, {214, 76}, {206, 82}, {164, 80}});
    p.circle({8, 85}, 9, rgb(255, 150, 60, 0.8f));
    p.rectO(122, 124, 20, 8, rgb(60, 60, 60), 2);
    emitVehicle("Vehicules/Polyvalents/skyhunter/", b, 18);
  }
  // ----- RKS: heavy bomber
  {
    Img b(400, 140);
    Pen p(b);
    p.polyO({{10, 60}, {60, 50}, {330, 64}, {396, 92}, {330, 112}, {40, 112}}, rgb(70, 76, 70));
    p.polyO({{14, 10}, {44, 10}, {90, 60}, {40, 64}}, rgb(60, 66, 60));
    p.polyO({{150, 100}, {260, 100}, {200, 136}, {160, 136}}, rgb(56, 62, 56));
    canopy(p, {{320, 66}, {380, 86}, {360, 92}, {316, 80}});
    p.rectO(180, 96, 30, 12, rgb(40, 40, 40), 3);
    p.rectO(360, 88, 20, 10, rgb(40, 40, 40), 2);
    p.circle({12, 86}, 12, rgb(255, 150, 60, 0.8f));
    emitVehicle("Vehicules/Polyvalents/RKS/", b, 19);
  }
  // List name, slash and entry together give the folder used above, such as
  // Vehicules/Aeriens/Lotus/. Entries keep their trailing slash and must match the emitVehicle
  // paths exactly.
  writeList("Vehicules/Terrestres.txt", {"rider/", "tourelles/"});
  writeList("Vehicules/Aeriens.txt", {"helicopter/", "Lotus/", "transport/", "ares/"});
  writeList("Vehicules/Polyvalents.txt", {"zeus/", "skyhunter/", "RKS/"});
  (void)kOutline;
}

}  // namespace dg
