// Level scenery: key objects, props, obstacles, shadows, animated props, destructible
// targets, backdrops, grounds, weather and the effect series (explosions, blood, splashes).
#include <cmath>

#include "gen.h"

namespace dg {

static std::string num(int k) { return std::to_string(k); }

// Per-surface alpha the game gives every shade overlay (128 of 255).
static const float kShadeOpacity = 128.0f / 255.0f;

// ------------------------------------------------------------------ key objects
static void genDivers() {
  {  // lift platform
    Img im(160, 24);
    Pen p(im);
    p.rectO(2, 2, 156, 14, rgb(120, 124, 130), 3);
    for (int i = 0; i < 8; ++i) p.line({10.0f + i * 20, 4}, {22.0f + i * 20, 14}, 2, rgb(230, 190, 40));
    p.rectO(10, 16, 140, 6, rgb(70, 72, 76), 2);
    writePNG("Divers/Ascenseur.png", im);
  }
  {
    Img im(40, 40);
    Pen p(im);
    p.rectO(4, 4, 32, 32, rgb(80, 84, 90), 4);
    p.blob({20, 20}, 9, rgb(230, 60, 40));
    p.poly({{20, 13}, {27, 23}, {13, 23}}, rgb(255, 255, 255));
    writePNG("Divers/b-ascenseur.png", im);
  }
  {  // water surface tile, translucent
    Img im(128, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 128; ++x) {
        // The sine has a 64 px period, so two whole waves fit the 128 px width and the tile joins
        // its neighbour without a step. The surface lies between 3.5 and 8.5 px from the top.
        float wv = 6 + 2.5f * std::sin(x * 6.2831853f / 64.0f);
        // Pixels above the wave keep the transparent zeros that Img starts with.
        if (y < wv) continue;
        float a = 0.45f + 0.2f * (y / 64.0f);
        Col c = mix(rgb(90, 170, 220), rgb(30, 80, 140), y / 64.0f);
        // The comma makes both assignments depend on the test: the two pixels or so under the
        // surface become a pale, more opaque crest, while deeper pixels keep the gradient and its
        // alpha of 0.45 to 0.65.
        if (y < wv + 2) c = rgb(220, 240, 255), a = 0.8f;
        im.set(x, y, withA(c, a));
      }
    writePNG("Divers/eau.png", im);
  }
  // The three variants share one drawing and differ in the flag colour alone, so they can replace
  // one another without shifting on screen.
  auto cc = [](const std::string& file, Col flag) {
    Img im(100, 100);
    Pen p(im);
    p.polyO({{8, 98}, {16, 56}, {84, 56}, {92, 98}}, rgb(120, 116, 108));
    p.rectO(30, 70, 18, 28, rgb(60, 56, 50), 2);
    p.rectO(58, 66, 20, 12, rgb(140, 190, 220), 2);
    p.rectO(20, 46, 60, 12, rgb(96, 92, 86), 3);
    p.line({70, 46}, {70, 6}, 3, rgb(60, 60, 60));
    p.polyO({{71, 8}, {96, 15}, {71, 24}}, flag);
    p.ring({36, 40}, 7, 2, rgb(70, 70, 70));
    writePNG(file, im);
  };
  cc("Divers/cc-allie.png", rgb(50, 110, 230));
  cc("Divers/cc-neutre.png", rgb(220, 220, 220));
  cc("Divers/cc-ennemi.png", rgb(220, 40, 40));
  // The flag ends at y = 26 and the label's top is at 34, centred on x = 30, so the text stays
  // below the cloth.
  auto marker = [](const std::string& file, Col c, const std::string& label) {
    Img im(60, 60);
    Pen p(im);
    p.line({14, 58}, {14, 4}, 3, rgb(60, 60, 60));
    p.polyO({{15, 5}, {56, 14}, {15, 26}}, c);
    text(im, label, 30, 34, 12, rgb(255, 255, 255), 1, true);
    writePNG(file, im);
  };
  marker("Divers/Debut.png", rgb(40, 200, 60), "DEBUT");
  marker("Divers/Fin.png", rgb(240, 200, 30), "FIN");
  {
    Img im(60, 60);
    Pen p(im);
    p.polyO({{30, 4}, {54, 14}, {50, 38}, {30, 56}, {10, 38}, {6, 14}}, rgb(50, 120, 230));
    p.polyO({{30, 14}, {44, 20}, {42, 34}, {30, 46}, {18, 34}, {16, 20}}, rgb(200, 220, 255));
    writePNG("Divers/defendre.png", im);
  }
  {
    Img im(60, 60);
    Pen p(im);
    p.ring({30, 30}, 22, 5, rgb(230, 40, 30));
    p.ring({30, 30}, 10, 4, rgb(230, 40, 30));
    p.line({30, 2}, {30, 58}, 2.5f, rgb(230, 40, 30));
    p.line({2, 30}, {58, 30}, 2.5f, rgb(230, 40, 30));
    writePNG("Divers/detruire.png", im);
  }
}

// ------------------------------------------------------------------ props
static Img crate(int w, int h) {
  Img im(w, h);
  Pen p(im);
  p.rectO(1.5f, 1.5f, w - 3.0f, h - 3.0f, rgb(150, 110, 60), 2);
  // The panel sits 6 px inside the picture on each side, and the two braces run between its
  // corners. For the 60x50 crate it measures 48x38.
  p.rect(6, 6, w - 12.0f, h - 12.0f, rgb(130, 92, 50), 1);
  p.line({6, 6}, {w - 6.0f, h - 6.0f}, 5, rgb(160, 120, 66));
  p.line({6, h - 6.0f}, {w - 6.0f, 6}, 5, rgb(160, 120, 66));
  return im;
}
static Img bush(int w, int h, uint32_t seed, float alpha = 1) {
  Img im(w, h);
  Pen p(im);
  Rng r(seed);
  // Centres and radii are fractions of the picture size. At 100x64 the radius is 9 to 17 px and
  // the centres lie between y = 22 and 54, so the crown stays inside the top edge while the foot
  // can run past the bottom. The draws share one random stream, so adding or removing one changes
  // the leaves that follow.
  for (int i = 0; i < 26; ++i) {
    float x = r.range(w * 0.18f, w * 0.82f), y = r.range(h * 0.35f, h * 0.85f),
          rad = r.range(h * 0.14f, h * 0.26f);
    Col c = mix(rgb(40, 90, 36), rgb(90, 140, 60), r.f());
    p.blob({x, y}, rad, withA(c, alpha), 0.8f);
  }
  return im;
}
static void genProps() {
  // These names go into Objets.txt at the end of the block. They are typed apart from the writePNG
  // calls, so a new prop needs both a picture and an entry here.
  std::vector<std::string> objs = {"caisse.png", "buisson.png", "sacs.png", "baril.png", "muret.png"};
  writePNG("Objets/caisse.png", crate(60, 50));
  writePNG("Objets/buisson.png", bush(100, 64, 5));
  // leaves in front of a hidden soldier; the game veils shades to half opacity by itself
  writePNGKeyed("Ombres/buisson.png", bush(100, 64, 6), kShadeOpacity);
  {
    // The rows start at y = 30, 17 and 4, from the bottom up. Each row shifts 6 px to the right,
    // and the top one has three bags instead of four.
    Img im(110, 44);
    Pen p(im);
    for (int row = 0; row < 3; ++row)
      for (int i = 0; i < 4 - (row == 2 ? 1 : 0); ++i)
        p.rectO(4.0f + i * 26 + row * 6, 30.0f - row * 13, 26, 13, rgb(170, 150, 100), 6);
    writePNG("Objets/sacs.png", im);
  }
  {
    Img im(36, 52);
    Pen p(im);
    p.rectO(3, 3, 30, 46, rgb(60, 100, 140), 4);
    for (float y : {12.0f, 26.0f, 40.0f}) p.line({3, y}, {33, y}, 2, rgb(40, 70, 100));
    p.circle({12, 20}, 3, rgb(230, 200, 40));
    writePNG("Objets/baril.png", im);
  }
  {
    Img im(120, 48);
    Pen p(im);
    for (int row = 0; row < 4; ++row)
      for (int i = -1; i < 7; ++i) {
        // Odd rows shift by half a brick. There i = -1 gives x = -10, which is clamped to 1, and
        // the next brick at x = 10 then covers its right part, leaving a half brick at the left
        // edge. This needs the bricks painted from left to right.
        float x = i * 20.0f + (row % 2) * 10;
        p.rectO(std::max(1.0f, x), 1.0f + row * 12, std::min(19.0f, 119 - std::max(1.0f, x)), 11,
                rgb(150, 80, 60), 1.5f, 0.8f);
      }
    writePNG("Objets/muret.png", im);
  }
  writeList("Objets.txt", objs);

  // shadows (overlays the game draws at half opacity: RGB with a transparent colour, the soft
  // edges dithered; names free of capital N and R)
  {
    Img im(300, 200);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x) {
        float n = fbm(x * 0.03f, y * 0.03f, 77);
        float dx = (x - 150) / 150.0f, dy = (y - 100) / 100.0f;
        // The first factor falls from 1 at the centre to 0 on an ellipse touching the picture's
        // sides, and the noise makes the shade uneven. With n = 0.5 the centre gets 0.55, stored
        // as alpha 0.44 after the 0.8 below.
        float a = std::max(0.0f, 1 - (dx * dx + dy * dy)) * (0.3f + 0.5f * n);
        if (a > 0.01f) im.set(x, y, rgb(10, 30, 10, a * 0.8f));
      }
    writePNGKeyed("Ombres/ombre1.png", im, kShadeOpacity);
  }
  {
    Img im(200, 140);
    Pen p(im);
    p.ellipse({100, 70}, 96, 66, rgb(0, 0, 0, 0.35f));
    // Where the smaller ellipse lies over the larger one, source-over blending gives 0.3 + 0.7 *
    // 0.35 = 0.545, so the shadow has a darker core and a lighter rim.
    p.ellipse({100, 70}, 70, 46, rgb(0, 0, 0, 0.3f));
    writePNGKeyed("Ombres/ombre2.png", im, kShadeOpacity);
  }
  // Ombres/buisson.png is written above but is not part of this list.
  writeList("Ombres.txt", {"ombre1.png", "ombre2.png"});

  // obstacles
  auto plank = [](int w, int h, Col c) {
    Img im(w, h);
    Pen p(im);
    p.rectO(1, 1, w - 2.0f, h - 2.0f, c, 2);
    p.rect(3, 2, w - 6.0f, 3, shade(c, 1.3f));
    // Joints fall every 24 px and stop short of the last 4 px, so none merges with the right
    // border. A 100 px plank gets them at 24, 48 and 72, a 40 px one at 24.
    for (int x = 24; x < w - 4; x += 24) p.line({float(x), 5}, {float(x), h - 3.0f}, 1, shade(c, 0.7f));
    return im;
  };
  std::vector<std::pair<std::string, Img>> obs;
  obs.push_back({"plateforme.png", plank(200, 20, rgb(120, 120, 128))});
  obs.push_back({"plateforme_longue.png", plank(400, 24, rgb(110, 100, 90))});
  // The number in the marche and bloc names is the picture height in pixels, so a change of height
  // calls for a change of name.
  obs.push_back({"marche16.png", plank(100, 16, rgb(140, 130, 110))});
  obs.push_back({"marche24.png", plank(100, 24, rgb(140, 130, 110))});
  obs.push_back({"marche32.png", plank(100, 32, rgb(140, 130, 110))});
  obs.push_back({"bloc48.png", plank(100, 48, rgb(120, 110, 96))});
  obs.push_back({"bloc96.png", plank(120, 96, rgb(110, 104, 94))});
  obs.push_back({"mur.png", plank(40, 200, rgb(100, 100, 104))});
  obs.push_back({"fond_eau.png", plank(480, 32, rgb(90, 110, 100))});
  std::vector<std::string> obsNames;
  // Pictures and list come from the same vector, so an obstacle added above reaches both.
  for (auto& o : obs) {
    writePNG("Obstacles/" + o.first, o.second);
    obsNames.push_back(o.first);
  }
  writeList("Obstacles.txt", obsNames);

  // destructible targets
  struct D {
    // The name serves as folder name, as list entry and as the key that picks the drawing below.
    // The drawings use fixed coordinates made for these sizes, so changing w or h does not rescale
    // them.
    const char* name;
    int w, h;
  };
  for (D d : {D{"radar", 120, 140}, D{"depot", 140, 90}, D{"antenne", 70, 180}}) {
    for (int st = 0; st < 3; ++st) {
      Img im(d.w, d.h);
      Pen p(im);
      // A std::string makes the comparisons below compare text; comparing the char pointers would
      // test addresses.
      std::string n = d.name;
      // The states 0, 1 and 2 give 0, 0.5 and 1, so the base colour goes from grey through half
      // scorched to the full burnt tone.
      float dmg = st * 0.5f;
      Col base = mix(rgb(140, 144, 150), rgb(50, 44, 40), dmg);
      if (n == "radar") {
        if (st < 2) {
          p.rectO(50, 60, 20, 78, base, 2);
          // Damage tips the dish from -10 to -18 degrees. States 0 and 1 share the standing
          // drawing, and state 2 takes the wreck branch.
          p.ellipse({60, 40}, 50, 26, shade(base, 1.1f), st ? -18.0f : -10.0f);
          p.ellipse({64, 36}, 36, 16, shade(base, 0.8f), -10);
          p.circle({60, 38}, 5, rgb(220, 40, 30));
        } else {
          p.polyO({{40, 138}, {46, 110}, {70, 100}, {80, 138}}, base);
          p.ellipse({90, 128}, 28, 10, shade(base, 0.8f), 10);
        }
        p.rectO(30, 128, 60, 10, shade(base, 0.8f), 2);
      } else if (n == "depot") {
        if (st < 2) {
          p.rectO(4, 20, 132, 68, base, 4);
          p.polyO({{0, 24}, {70, 2}, {140, 24}}, shade(base, 0.8f));
          p.rectO(50, 44, 40, 44, rgb(90, 70, 50), 2);
          text(im, "DEPOT", 70, 26, 12, rgb(255, 255, 255), 1, true);
        } else {
          p.polyO({{4, 88}, {10, 50}, {40, 60}, {70, 40}, {100, 62}, {136, 54}, {136, 88}}, base);
        }
      } else {
        if (st < 2) {
          p.line({35, 178}, {35, 10}, 5, base);
          for (int k = 0; k < 6; ++k) p.line({20, 170.0f - k * 28}, {50, 156.0f - k * 28}, 2, base);
          p.circle({35, 8}, 5, rgb(230, 50, 30));
        } else {
          p.line({35, 178}, {35, 120}, 5, base);
          p.line({35, 120}, {64, 160}, 5, base);
        }
        p.rectO(16, 168, 38, 10, shade(base, 0.8f), 2);
      }
      if (st == 1) {
        // Seeding from the width gives the three targets different soot patterns: 160, 180 and
        // 110. The soot is painted after the shape so that it lies on top.
        Rng r(40 + d.w);
        for (int i = 0; i < 10; ++i)
          p.circle({r.range(10, d.w - 10.0f), r.range(10, d.h - 10.0f)}, r.range(2, 6),
                   rgb(30, 24, 20, 0.8f));
      }
      if (st == 2) {
        // Embers are measured up from the bottom edge, 6 to 30 px, so they glow at the foot of the
        // wreck whatever the target's height.
        Rng r(60 + d.w);
        for (int i = 0; i < 6; ++i)
          p.circle({r.range(10, d.w - 10.0f), d.h - r.range(6, 30.0f)}, r.range(3, 7),
                   rgb(255, 130, 40, 0.7f));
      }
      writePNG(std::string("Objets_destructibles/") + d.name + "/" +
                   (st == 0   ? "intact.png"
                    : st == 1 ? "endommage.png"
                              : "detruit.png"),
               im);
    }
  }
  // These names must match the D table above, whose names are the folders the three pictures were
  // written to.
  writeList("ObjetsDestructible.txt", {"radar", "depot", "antenne"});

  // animated props
  for (int k = 0; k < 4; ++k) {  // flag
    Img im(80, 120);
    Pen p(im);
    p.line({8, 118}, {8, 4}, 3, rgb(90, 90, 90));
    std::vector<V2> f;
    // The phase moves by 1.57, a quarter turn, per frame, so the four frames make one full wave
    // and the last leads back into the first.
    for (int i = 0; i <= 10; ++i) f.push_back({9.0f + i * 6, 8 + 3 * std::sin(i * 0.7f + k * 1.57f)});
    // The lower edge is added from right to left, so the points run round the cloth. Adding it
    // from left to right would cross the outline over itself.
    for (int i = 10; i >= 0; --i) f.push_back({9.0f + i * 6, 40 + 3 * std::sin(i * 0.7f + k * 1.57f)});
    p.polyO(f, rgb(50, 110, 220));
    // The disc uses the phase of point i = 3 and a smaller swing, 2 px against 3, so it rides the
    // wave along with the cloth.
    p.circle({36, 24 + 2 * std::sin(3 * 0.7f + k * 1.57f)}, 7, rgb(255, 255, 255));
    writePNG("Objets_Animes/drapeau" + num(k + 1) + ".png", im);
  }
  for (int k = 0; k < 4; ++k) {  // camp fire
    Img im(60, 70);
    Pen p(im);
    p.line({10, 66}, {50, 60}, 6, rgb(90, 60, 30));
    p.line({10, 60}, {50, 66}, 6, rgb(110, 70, 36));
    // A new seed per frame reshapes the flames, while the logs above use fixed coordinates and
    // stay still.
    Rng r(200 + k);
    for (int i = 0; i < 8; ++i) {
      float x = 30 + r.range(-12, 12), h = r.range(20, 44);
      p.poly({{x - 7, 62}, {x + r.range(-4, 4), 62 - h}, {x + 7, 62}},
             rgb(255, int(r.range(90, 180)), 30, 0.8f));
    }
    // The bright core is painted last, over the outer flames. Its tip drops from y = 30 to 39 over
    // the four frames.
    p.poly({{22, 62}, {30, 30.0f + k * 3}, {38, 62}}, rgb(255, 230, 120, 0.9f));
    writePNG("Objets_Animes/feu/" + num(k + 1) + ".png", im);
  }
  for (int k = 0; k < 3; ++k) {  // control screen
    Img im(70, 90);
    Pen p(im);
    p.rectO(5, 50, 60, 38, rgb(80, 84, 90), 3);
    p.rectO(10, 6, 50, 40, rgb(40, 44, 50), 3);
    // The bars stand on y = 38 and are 4 to 24 px tall, so they reach no higher than y = 14,
    // inside the screen that starts at y = 10. Adding k to the sine's argument changes their
    // heights from frame to frame.
    p.rect(14, 10, 42, 32, rgb(20, 60, 40));
    for (int i = 0; i < 5; ++i)
      p.line({16.0f + i * 8, 38}, {16.0f + i * 8, 38 - 4 - 20 * std::fabs(std::sin(i * 1.3f + k))}, 4,
             rgb(80, 240, 120));
    writePNG("Objets_Animes/ecran" + num(k + 1) + ".png", im);
  }
  // The steel watchtower that carries a raised command post: its deck is the post's floor, 331 px
  // above the feet line (the post's bottom at world y 190), as wide as the post; a warning light
  // blinks on its top.
  for (int k = 0; k < 2; ++k) {
    const float h = 331, w = 100;
    Img im(static_cast<int>(w), static_cast<int>(h));
    Pen p(im);
    const Col acier = rgb(92, 98, 106), sombre = rgb(58, 62, 68);
    const float haut_g = 26, haut_d = w - 26, bas_g = 6, bas_d = w - 6;
    // These give the x of the left and right leg at height y by linear interpolation from the deck
    // to the feet. The left leg goes from 26 at y = 8 to 6 at y = 331, and the right one mirrors
    // it from 74 to 94, so the braces end on the slanting legs.
    auto gauche = [&](float y) { return haut_g + (bas_g - haut_g) * (y - 8) / (h - 8); };
    auto droite = [&](float y) { return haut_d + (bas_d - haut_d) * (y - 8) / (h - 8); };
    for (float y = 48; y < h; y += 54) {  // cross bracing, one bay every 54 px
      // The first bay would start at 48 - 54 = -6, above the deck, so it is cut to start at 8 and
      // is 40 px high. The other bays have the full 54.
      const float y0 = y - 54 < 8 ? 8 : y - 54;
      p.line({gauche(y0), y0}, {droite(y), y}, 3, sombre);
      p.line({droite(y0), y0}, {gauche(y), y}, 3, sombre);
      p.line({gauche(y), y}, {droite(y), y}, 4, acier);
    }
    // The legs are painted over the brace ends, and the deck after them hides the leg tops.
    p.line({haut_g, 8}, {bas_g, h - 2}, 7, acier);  // the legs
    p.line({haut_d, 8}, {bas_d, h - 2}, 7, acier);
    p.rectO(0, 0, w, 9, rgb(110, 116, 124), 1);  // the deck
    p.rect(bas_g - 5, h - 6, 14, 6, sombre);     // footings
    p.rect(bas_d - 9, h - 6, 14, 6, sombre);
    p.circle({haut_d - 2, 16}, 4, k == 0 ? rgb(255, 60, 40) : rgb(110, 40, 36));
    writePNG("Objets_Animes/tour" + num(k + 1) + ".png", im);
  }
  // An entry with a slash names a folder holding 1.png, 2.png and so on, as feu/ does. The others
  // are prefixes that the frame number follows directly, as in drapeau1.png.
  writeList("Objets_Animes.txt", {"drapeau", "feu/", "ecran", "tour"});
}

// ------------------------------------------------------------------ backdrops
static float ridge(float x, uint32_t seed, float scale) { return fbm(x * scale, 0.5f, seed, 5); }

// The background a new map starts with: a picture name, not a folder, so its frames are
// "Fonds/fond2.png1.jpg"... (a plain under a hazy sky).
static const char* const kDefaultBackdrop = "fond2.png";

// The random generators below are seeded without the frame number, so stars, clouds and trees keep
// their places and the frame alters just twinkle, drift, windows and sway. A kind that matches no
// sky test gets the night colours, but the stars and moon need the exact name "nuit/".
static Img backdrop(const std::string& kind, int frame) {
  Img im(960, 544);
  Col top, bot;
  if (kind == "foret/")
    top = rgb(90, 150, 220), bot = rgb(200, 225, 240);
  else if (kind == "ville/")
    top = rgb(120, 120, 160), bot = rgb(240, 190, 150);
  else if (kind == "desert/")
    top = rgb(80, 140, 210), bot = rgb(250, 220, 170);
  else if (kind == kDefaultBackdrop)
    top = rgb(104, 150, 196), bot = rgb(226, 224, 200);
  else
    top = rgb(10, 14, 40), bot = rgb(50, 50, 90);
  vgradient(im, 0, 544, top, bot);
  Pen p(im);
  if (kind == "nuit/") {
    Rng r(3);
    for (int i = 0; i < 140; ++i) {
      float x = r.range(0, 960), y = r.range(0, 360), tw = r.f();
      // The random phase tw makes the stars twinkle out of step, with alpha between 0.4 and 1.
      float a = 0.4f + 0.6f * std::fabs(std::sin(tw * 6 + frame * 2.1f));
      p.circle({x, y}, r.range(0.6f, 1.5f), rgb(255, 255, 230, a));
    }
    p.circle({780, 90}, 36, rgb(240, 240, 220));
    // A second disc in the sky's colour, set up and to the left, covers part of the moon and
    // leaves a crescent. The 0.15 fits the gradient at that height, as 82 / 544 is about 0.15.
    p.circle({766, 82}, 34, withA(mix(top, bot, 0.15f), 1));
  } else {
    p.circle({kind == "desert/" ? 200.0f : 820.0f, 90}, 40, rgb(255, 250, 220, 0.9f));
    // clouds drifting a little with the frame
    Rng r(kind.size() * 7);
    for (int c = 0; c < 6; ++c) {
      // Clouds move 3 px to the right per frame. The seed comes from the length of the name, so
      // "foret/" and "ville/", both six characters, get the same cloud layout.
      float cx = r.range(0, 960) + frame * 3.0f, cy = r.range(40, 180);
      for (int i = 0; i < 7; ++i)
        p.circle({cx + r.range(-60, 60), cy + r.range(-10, 10)}, r.range(18, 34), rgb(255, 255, 255, 0.5f));
    }
  }
  // hill / city layers, far to near
  for (int layer = 0; layer < 3; ++layer) {
    // The layers have base lines at 300, 370 and 440 and are filled down to the bottom edge, so
    // the far one must be painted first or it would cover the nearer ones. The land colour's share
    // grows from 0.35 to 0.85, which leaves the distance hazy.
    float base = 300 + layer * 70.0f;
    Col c = mix(mix(bot, top, 0.3f),
                kind == "nuit/" ? rgb(10, 10, 20) : (kind == "desert/" ? rgb(170, 120, 70) : rgb(40, 70, 40)),
                0.35f + layer * 0.25f);
    if (kind == "ville/" && layer < 2) c = mix(rgb(120, 110, 140), rgb(50, 46, 60), layer * 0.6f);
    for (int x = 0; x < 960; ++x) {
      float h;
      if (kind == "ville/" && layer < 2) {
        // Integer division gives the same b to a whole run of columns, and so one flat roof per
        // building. In layer 0, x from 0 to 37 gives building 0 and x = 38 starts building 1;
        // buildings in layer 1 are 48 px wide.
        int b = (x + layer * 37) / (38 + layer * 10);
        h = 80 + 120 * valueNoise(b * 1.0f, 3.0f + layer, 9) - layer * 40;
      } else {
        h = 40 + 140 * ridge(x + layer * 300.0f, 20 + layer, 0.004f + layer * 0.002f) - layer * 30;
      }
      for (int y = int(base - h); y < 544; ++y) {
        Col cc = c;
        // Windows are cells of 6x9 px, with one cell in three allowed to light up along diagonals.
        // The frame is part of the noise seed, so the lit ones change between frames.
        if (kind == "ville/" && layer < 2 && ((x / 6 + y / 9) % 3 == 0) &&
            valueNoise(x / 6.0f, y / 9.0f, 5 + frame) > 0.7f)
          cc = rgb(255, 230, 140);  // lit windows flicker between frames
        im.set(x, y, cc);
      }
    }
  }
  if (kind == "foret/") {
    Rng r(8);
    for (int i = 0; i < 30; ++i) {
      float x = r.range(0, 960), y = r.range(420, 480), h = r.range(60, 120);
      // Just the treetop moves, by at most 2 px, and adding i puts the trees out of step with one
      // another.
      float sway = std::sin(frame * 2.1f + i) * 2;
      p.poly({{x - h * 0.25f, y}, {x + sway, y - h}, {x + h * 0.25f, y}}, rgb(30, 70, 36));
    }
  }
  return im;
}

static void genBackdrops() {
  for (const char* k : {"foret/", "ville/", "desert/", "nuit/", kDefaultBackdrop}) {
    // The kind is joined straight to the number, so its trailing slash makes a folder, as in
    // Fonds/foret/1.jpg.
    for (int f = 0; f < 3; ++f) writeJPG(std::string("Fonds/") + k + num(f + 1) + ".jpg", backdrop(k, f), 80);
  }
}

// ------------------------------------------------------------------ grounds
// Seamless tile: opaque below the walking surface (23 px above the bottom).
static Img groundTile(Col top, Col body, uint32_t seed, int frame, bool grass, bool water) {
  const int W = 256, H = 64, surf = H - 23;
  Img im(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float n = 0;
      // periodic noise so the tile repeats without a seam
      for (int o = 0; o < 3; ++o) {
        // The tile spans 4, 8 and 16 noise cells for the three octaves. The sum below fades from
        // the noise at fx to the noise one full span earlier, so x = 0 and x = W both reach the
        // value at 0 and the edges meet.
        float fx = float(x) / W * (4 << o);
        n += (valueNoise(fx, y * 0.12f * (1 << o), seed + o) * (1 - fx / (4 << o)) +
              valueNoise(fx - (4 << o), y * 0.12f * (1 << o), seed + o) * (fx / (4 << o))) /
             (1 << o);
      }
      // The octave weights add up to 1 + 0.5 + 0.25 = 1.75, so dividing by that brings n back to
      // 0..1.
      n /= 1.75f;
      if (water) {
        // Four 64 px waves fit the 256 px tile, so shifting the phase by 8 px per frame keeps the
        // edges joined. The surface moves between 2 px and 5 px... above row 41, the walking line.
        float wv = surf - 3 + 2 * std::sin((x + frame * 8) * 6.2831853f / 64.0f);
        if (y < wv) continue;
        Col c = mix(top, body, (y - surf) / 23.0f + n * 0.2f);
        im.set(x, y, withA(c, 0.55f + 0.2f * n));
        continue;
      }
      if (y < surf - 1) continue;
      // The rows near the surface fade from top towards body, reaching 0.6 at surf + 3. Below them
      // the noise darkens the body colour by up to 30 percent.
      Col c = y < surf + 4 ? mix(top, body, (y - surf) / 5.0f) : mix(body, shade(body, 0.7f), n);
      im.set(x, y, c);
    }
  if (grass) {
    Pen p(im);
    Rng r(seed);
    for (int i = 0; i < 90; ++i) {
      float x = r.range(0, W), h = r.range(3, 9);
      // The blade is repeated one tile width to the left and right, so one standing at a border
      // also appears at the opposite border.
      for (float dx : {0.0f, -float(W), float(W)})
        p.line({x + dx, float(surf + 1)}, {x + dx + r.range(-2, 2), surf + 1 - h}, 1.4f,
               shade(top, r.range(0.7f, 1.2f)));
    }
  }
  return im;
}
// The editor's ground strip, drawn at half size along the bottom of the map view. Its top edge is
// the walking line of every level ground (23 px above the bottom, like the tiles), with nothing
// drawn above it, so a thing resting on the strip rests on the ground in play. The editor draws
// six tiles from two left of the view: at half size each must be at least 380 px wide for the
// strip to span the 760 px map view whatever the scrolling.
static Img editorStrip() {
  // At half size 768 px gives 384, just over the 380 needed. It is also six times 128, so the
  // spacing marks stay regular from one tile to the next.
  const int W = 768, H = 64, surf = H - 23;
  Img im(W, H);
  for (int y = surf; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // The same cross-fade as in groundTile, over 12 noise cells, keeps the strip free of a seam
      // where tiles meet.
      float fx = float(x) / W * 12;
      float n = valueNoise(fx, y * 0.15f, 510) * (1 - fx / 12) +
                valueNoise(fx - 12, y * 0.15f, 510) * (fx / 12);
      Col c = y < surf + 3 ? rgb(150, 220, 110)
                           : (y < surf + 6 ? rgb(80, 150, 50) : mix(rgb(110, 80, 50), rgb(78, 56, 36), n));
      im.set(x, y, c);
    }
  // marks every 128 px of the picture (64 px of the editor, 128 px of the level) to space things
  for (int x = 0; x < W; x += 128)
    for (int y = surf + 8; y < surf + 14; ++y) im.set(x, y, rgb(220, 200, 150));
  return im;
}

static Img underground(Col c, uint32_t seed, bool water) {
  Img im(256, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) {
      // Eight noise cells span the width and are cross-faded so the picture repeats sideways.
      // Nothing matches the top row to the bottom one.
      float fx = x / 256.0f * 8;
      float n = valueNoise(fx, y * 0.06f, seed) * (1 - fx / 8) +
                valueNoise(fx - 8, y * 0.06f, seed) * (fx / 8);
      Col k = mix(c, shade(c, 0.6f), n);
      im.set(x, y, water ? withA(k, 0.6f) : k);
    }
  return im;
}
static void genGrounds() {
  struct G {
    const char* name;
    Col top, body;
    bool grass, water;
    int frames;
  };
  const G gs[] = {{"herbe/", rgb(80, 150, 50), rgb(110, 80, 50), true, false, 1},
                  {"beton/", rgb(150, 150, 150), rgb(110, 110, 114), false, false, 1},
                  {"sable/", rgb(230, 200, 140), rgb(200, 164, 110), false, false, 1},
                  {"neige/", rgb(245, 248, 255), rgb(200, 210, 225), false, false, 1},
                  {"eau/", rgb(120, 190, 230), rgb(30, 80, 140), false, true, 3},
                  {"eau2/", rgb(100, 200, 190), rgb(20, 90, 100), false, true, 3},
                  {"eau3/", rgb(70, 110, 160), rgb(10, 30, 70), false, true, 3}};
  uint32_t seed = 500;
  for (const G& g : gs) {
    // The frames of one ground share a seed, so its noise stays still and the wave alone moves.
    // The next ground starts 10 higher, clear of the seed + 2 that groundTile reaches.
    for (int f = 0; f < g.frames; ++f)
      writePNG(std::string("Sol/") + g.name + num(f + 1) + ".png",
               groundTile(g.top, g.body, seed, f, g.grass, g.water));
    writePNG(std::string("Sol/") + g.name + "ssol.png", underground(shade(g.body, 0.8f), seed + 1, g.water));
    seed += 10;
  }
  // A new map's ground is named "base.png" like the editor's strip: its tiles hang on that name.
  writePNG("Sol/base.png1.png", groundTile(rgb(80, 150, 50), rgb(110, 80, 50), 500, 0, true, false));
  // The colours and seeds here and for base.png1.png are those of the herbe/ row, 500 and 500 + 1,
  // so a new map's ground looks the same as herbe/. Change them together.
  writePNG("Sol/base.pngssol.png", underground(shade(rgb(110, 80, 50), 0.8f), 501, false));
  writePNG("Sol/base.png", editorStrip());
}

// ------------------------------------------------------------------ weather
static void genWeather() {
  // A new seed per frame scatters the streaks afresh, so no streak is followed from one picture to
  // the next. The snow below works the same way with its own seeds.
  for (int k = 0; k < 3; ++k) {
    Img im(240, 136);
    Pen p(im);
    Rng r(900 + k);
    for (int i = 0; i < 36; ++i) {
      float x = r.range(0, 240), y = r.range(0, 136), l = r.range(10, 18);
      p.line({x, y}, {x - l * 0.3f, y + l}, 1.0f, rgb(200, 210, 240, 0.5f));
    }
    writePNG("Pluie/" + num(k + 1) + ".png", im);
  }
  for (int k = 0; k < 3; ++k) {
    Img im(240, 136);
    Pen p(im);
    Rng r(950 + k);
    for (int i = 0; i < 30; ++i)
      p.circle({r.range(0, 240), r.range(0, 136)}, r.range(1.0f, 2.4f), rgb(255, 255, 255, 0.85f));
    writePNG("Neige/" + num(k + 1) + ".png", im);
  }
  ensureDir("Rien");  // "no weather": the folder holds no picture
}

// ------------------------------------------------------------------ effects
static Img explosionFrame(int size, int k, Col hot, uint32_t seed) {
  Img im(size, size);
  Pen p(im);
  Rng r(seed + k);
  float c = size * 0.5f, t = (k + 1) / 4.0f;
  // The radius grows from 0.25 to 0.46 of the picture size. For size 160 the four frames give 40,
  // 51.2, 62.4 and 73.6 px.
  float rad = size * (0.18f + 0.28f * t);
  // Smoke appears in the last two frames and is painted first, so the fire lies over it. The k * 4
  // lifts it by 8 and then 12 px.
  if (k >= 2)
    for (int i = 0; i < 10; ++i)
      p.circle({c + r.range(-rad, rad) * 0.8f, c + r.range(-rad, rad) * 0.6f - k * 4},
               rad * r.range(0.3f, 0.55f), rgb(70, 66, 62, 0.55f));
  // In the last frame the fire discs shrink to 60 percent and their alpha falls from 0.85 to 0.45,
  // so the blast dies out while the smoke remains.
  for (int i = 0; i < 12; ++i) {
    V2 o = polar(r.range(0, 360), r.range(0, rad * 0.6f));
    p.circle(V2{c, c} + o, rad * r.range(0.35f, 0.6f) * (k == 3 ? 0.6f : 1.0f),
             withA(hot, k == 3 ? 0.45f : 0.85f));
  }
  if (k < 3) p.circle({c, c}, rad * 0.45f, rgb(255, 250, 200, 0.9f));
  // The k < 2 in the loop condition limits the sparks to the first two frames. They reach from
  // half the radius to 1.2 times it.
  for (int i = 0; i < 10 && k < 2; ++i) {
    V2 d = polar(r.range(0, 360), 1);
    p.line(V2{c, c} + d * rad * 0.5f, V2{c, c} + d * (rad * 1.2f), 2, rgb(255, 220, 120, 0.8f));
  }
  return im;
}
static void genEffects_() {
  struct E {
    const char* dir;
    int size;
    Col hot;
  };
  const E es[] = {{"Explosion/", 160, rgb(255, 150, 40)},
                  {"Armes/Explosion-Roquette/", 180, rgb(255, 120, 30)},
                  {"Armes/Mines/", 170, rgb(255, 170, 60)},
                  {"Armes/Explosion3/", 200, rgb(255, 110, 40)}};
  uint32_t seed = 300;
  for (const E& e : es) {
    // explosionFrame adds k, at most 3, to the seed, so steps of 20 keep the effects from sharing
    // a random sequence.
    for (int k = 0; k < 4; ++k)
      writePNG(std::string(e.dir) + num(k + 1) + ".png", explosionFrame(e.size, k, e.hot, seed));
    seed += 20;
  }
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 3; ++k) {
      Img im(100, 100);
      Pen p(im);
      // The seed leaves out the side, so both folders get the same splash, mirrored about x = 50
      // by dir.
      Rng r(700 + k);
      float dir = side == 0 ? 1.0f : -1.0f;
      V2 o{50, 40};
      // Over the frames the drops grow in number (10, 14, 18), fly farther, sink by 3 px more each
      // time and turn smaller and paler.
      for (int i = 0; i < 10 + k * 4; ++i) {
        float d = r.range(2, 12 + k * 10), a = r.range(-40, 40);
        V2 q = o + V2{std::cos(a * 0.01745f) * d * dir, std::sin(a * 0.01745f) * d * 0.7f + k * 3};
        p.circle(q, r.range(1.2f, 3.5f - k * 0.6f), rgb(170, 10, 10, 0.9f - k * 0.2f));
      }
      writePNG(std::string("Sang/") + (side ? "Gauche/" : "Droite/") + num(k + 1) + ".png", im);
    }
  }
  for (int kind = 0; kind < 2; ++kind) {
    for (int k = 0; k < 3; ++k) {
      Img im(128, kind ? 64 : 40);
      Pen p(im);
      Rng r(800 + kind * 10 + k);
      float h = im.h;
      for (int i = 0; i < 18; ++i) {
        // The spray widens from 25 to 50 px either side of the centre while its height falls to
        // half, so the splash spreads as it collapses. The plunge starts higher, at 0.9 of a
        // taller picture against 0.6.
        float x = 64 + r.range(-50, 50) * (0.5f + k * 0.25f),
              y = h - r.range(2, h * (kind ? 0.9f : 0.6f)) * (1 - k * 0.25f);
        p.circle({x, y}, r.range(1.5f, 4.0f), rgb(210, 235, 255, 0.75f - k * 0.2f));
      }
      p.ellipse({64, h - 4}, 40 + k * 10.0f, 4, rgb(230, 245, 255, 0.6f - k * 0.15f));
      writePNG(std::string("Impact/Eau/") + (kind ? "plongeon/" : "mouvement/") + num(k + 1) + ".png", im);
    }
  }
}

// The effect series is left out of this call and has its own entry point, genEffects.
void genScenery() {
  genDivers();
  genProps();
  genBackdrops();
  genGrounds();
  genWeather();
}
void genEffects() { genEffects_(); }

}  // namespace dg
