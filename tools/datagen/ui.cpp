// Screens and HUD: splash logos, title and menu pictures, weapon cards, hero pictures,
// pause / game-over / order screens, HUD frame and gauges, editor frame, cinematics.
#include <cmath>

#include "gen.h"
#include "../campaign/Scenes.h"

namespace dg {

static std::string num(int k) { return std::to_string(k); }
static const Col kWhite = rgb(255, 255, 255), kPanel = rgb(16, 22, 30, 0.72f), kAccent = rgb(230, 180, 60);

// Where the menu screens write, as the game places them; the pictures leave these places alone.
//  - the "Orvantis" title of the menu background sits in the bottom band between the two key-hint
//    pictures (bottom-left and bottom-right corners, 300 x 40), below everything else: the key
//    assignment rows run down from the top-left corner, the hero choice's title is at y 40, the
//    menu items, lists and statistics fill the middle;
//  - overlays drawn over the background (weapon cards, mission pictures, credits) and the hero
//    pictures keep clear of that band, of the lists on the left and of the hint pictures.
static const int kLogoBandTop = 480;          // up to the bottom of the screen, x 300..660
static const int kOverlayBottom = 472;        // cards, credits and hero pictures end above it
static const int kHeroW = 360, kHeroH = 400;  // centred: from y 72 (title at 40) to 472
static const int kCardX = 240, kCardY = 40, kCardW = 700, kCardH = 400;  // right of the lists

static Img titleBackground(uint32_t seed, Col a, Col b) {
  Img im(960, 544);
  vgradient(im, 0, 544, a, b);
  for (int y = 300; y < 544; ++y)
    for (int x = 0; x < 960; ++x) {
      float h = 380 + 60 * fbm(x * 0.004f, 1.0f, seed);
      if (y > h) im.set(x, y, mix(rgb(20, 24, 30), rgb(40, 44, 52), fbm(x * 0.02f, y * 0.02f, seed + 1)));
    }
  return im;
}

static void panel(Img& im, float x, float y, float w, float h, Col c = kPanel) {
  Pen p(im);
  p.rect(x, y, w, h, c, 8);
  p.rect(x + 2, y + 2, w - 4, 2, withA(kAccent, 0.7f), 1);
}

static void genRoot() {
  // splash logos (opaque RGB: they are faded with per-surface alpha)
  const char* lines[4] = {"Orvantis", "an action game", "loading the arsenal", "ready for battle"};
  for (int k = 0; k < 4; ++k) {
    Img im = titleBackground(10 + k, rgb(150 - k * 20, 30, 30), rgb(30, 10, 10));
    Pen p(im);
    p.ring({480, 230}, 110, 10, withA(kAccent, 0.8f));
    p.ring({480, 230}, 80, 4, withA(kWhite, 0.6f));
    text(im, "ORVANTIS", 480, 190, 64, kWhite, 1, true);
    text(im, lines[k], 480, 380, 26, withA(kWhite, 0.85f), 1);
    writePNG("Logo" + num(k) + ".png", im, true);
  }
  {  // title / menu background (opaque RGB), text areas kept calm
    Img im = titleBackground(42, rgb(40, 60, 90), rgb(200, 120, 70));
    Pen p(im);
    // a faint emblem in the sky: background art, which the cards may cover
    p.ring({720, 110}, 84, 8, withA(kAccent, 0.16f));
    p.ring({720, 110}, 60, 3, withA(kWhite, 0.12f));
    p.line({720, 14}, {720, 206}, 2, withA(kWhite, 0.1f));
    p.line({624, 110}, {816, 110}, 2, withA(kWhite, 0.1f));
    p.rect(0, 200, 220, 220, rgb(0, 0, 0, 0.35f), 10);    // menu items (x 26, y 230-400)
    p.rect(230, 210, 700, 262, rgb(0, 0, 0, 0.25f), 10);  // statistics, slots, missions, maps
    // the title, between the key-hint pictures
    const int pt = 44, tw = textWidth("Orvantis", pt, true);
    p.rect(300, float(kLogoBandTop + 6), 360, 58, rgb(0, 0, 0, 0.35f), 12);
    text(im, "Orvantis", 482, kLogoBandTop + 10, pt, rgb(0, 0, 0, 0.5f), 1, true);
    text(im, "Orvantis", 480, kLogoBandTop + 8, pt, kAccent, 1, true);
    text(im, "Orvantis", 480, kLogoBandTop + 8, pt, withA(kWhite, 0.3f), 1, true);
    const float ly = kLogoBandTop + 34.0f;
    p.line({318, ly}, {480 - tw / 2.0f - 14, ly}, 2, withA(kAccent, 0.8f));
    p.line({480 + tw / 2.0f + 14, ly}, {642, ly}, 2, withA(kAccent, 0.8f));
    writePNG("Start.png", im, true);
  }
  {  // HUD frame: transparent middle, panels behind the texts
    Img im(960, 544);
    panel(im, 0, 0, 300, 90);
    panel(im, 205, 92, 110, 50, rgb(16, 22, 30, 0.5f));
    panel(im, 580, 30, 120, 40, rgb(16, 22, 30, 0.5f));
    // The ammunition texts (y 515) get a band only below the feet of soldiers standing on the
    // ground line (y 521): a soldier at a bottom corner of the screen stays whole. The weapon
    // silhouettes over him (y 444) are half see-through.
    panel(im, 0, 522, 180, 22, rgb(16, 22, 30, 0.6f));
    panel(im, 780, 522, 180, 22, rgb(16, 22, 30, 0.6f));
    Pen p(im);
    p.rect(6, 25, 282, 16, rgb(60, 0, 0, 0.7f), 3);
    p.rect(88, 46, 204, 12, rgb(0, 30, 60, 0.7f), 3);
    writePNG("HUD.png", im);
  }
  writePNG("default.png", Img(100, 100));
  {  // editor frame: opaque palette column
    Img im(960, 544);
    Pen p(im);
    p.rect(0, 0, 200, 544, rgb(40, 46, 56));
    p.rect(0, 0, 200, 46, rgb(24, 28, 34));
    p.rect(196, 0, 4, 544, kAccent);
    writePNG("cadre.png", im);
  }
  {  // mouse pointer, hot spot at the top-left
    Img im(20, 24);
    Pen p(im);
    p.polyO({{1, 1}, {1, 19}, {6, 14}, {10, 22}, {13, 20}, {9, 13}, {16, 13}}, kWhite, 1.0f);
    writePNG("curseur.png", im);
  }
  {  // window icon
    Img im(32, 32);
    Pen p(im);
    p.rect(0, 0, 32, 32, rgb(150, 30, 30), 6);
    p.ring({16, 16}, 10, 3, kAccent);
    p.line({16, 2}, {16, 30}, 2, kWhite);
    p.line({2, 16}, {30, 16}, 2, kWhite);
    im.opaque(rgb(0, 0, 0));
    writeBMP("zel.bmp", im);
  }
}

static Img hintBar(const std::string& s, int w = 300) {
  Img im(w, 40);
  panel(im, 0, 0, float(w), 40);
  text(im, s, 10, 10, 15, kWhite);
  return im;
}

// A weapon card, drawn over the menu background while its weapon is highlighted in the list on
// the left (x 12-218 from y 230).
static void card(const std::string& file, const std::string& name, const Img& art, const std::string& line2) {
  Img im(960, 544);
  panel(im, kCardX, kCardY, kCardW, kCardH);
  const int cx = kCardX + kCardW / 2;
  float sc = std::min(3.5f, std::min(560.0f / art.w, 220.0f / art.h));
  Img a = art.scaled(sc);
  im.over(a, cx - a.w / 2, kCardY + 150 - a.h / 2);
  text(im, name, cx, kCardY + 280, 32, kAccent, 1, true);
  text(im, line2, cx, kCardY + 326, 16, withA(kWhite, 0.85f), 1);
  writePNG("Menus/histoire/missions/armes/" + file, im);
}

static Img iconArt(int kind) {
  Img im(100, 100);
  Pen p(im);
  if (kind == 0) {  // grenade
    p.blob({50, 58}, 30, rgb(70, 90, 50));
    p.rectO(40, 18, 20, 14, rgb(60, 66, 72), 3);
  } else if (kind == 1) {
    p.blob({50, 58}, 30, rgb(150, 150, 160));
    p.line({24, 58}, {76, 58}, 6, rgb(220, 200, 40));
    p.rectO(40, 18, 20, 14, rgb(60, 66, 72), 3);
  } else if (kind == 2) {
    p.rectO(22, 6, 56, 88, rgb(60, 90, 140), 14);
    p.rect(32, 16, 36, 10, rgb(200, 220, 255, 0.6f), 4);
  } else {
    p.ellipse({50, 60}, 44, 16, rgb(80, 84, 70));
    p.circle({50, 50}, 8, rgb(220, 40, 30));
  }
  return im;
}

static void genMenus() {
  writePNG("Menus/Start/press_start.png", hintBar("Press Return"));
  writePNG("Menus/Start/navigation.png", hintBar("Arrows: choose   Return: confirm"));
  writePNG("Menus/Start/navigation2.png", hintBar("Escape: back"));
  // The same hints for a game played in French.
  writePNG("Menus/Start/press_start-fr.png", hintBar("Appuyez sur Entr\xE9"
                                                     "e"));
  writePNG("Menus/Start/navigation-fr.png", hintBar("Fl\xE8"
                                                    "ches : choisir   Entr\xE9"
                                                    "e : valider"));
  writePNG("Menus/Start/navigation2-fr.png", hintBar("Echap : retour"));
  {
    Img im(960, 544);
    panel(im, 180, 30, 600, float(kOverlayBottom - 30));
    const char* l[] = {"Orvantis",
                       "",
                       "Programming, pictures and sounds",
                       "made by the Orvantis team",
                       "",
                       "Font: DejaVu Sans",
                       "",
                       "Thank you for playing!"};
    for (int i = 0; i < 8; ++i)
      text(im, l[i], 480, 60 + i * 46, i == 0 ? 40 : 20, i == 0 ? kAccent : kWhite, 1, i == 0);
    writePNG("Menus/Start/Credits/credits.png", im);
  }
  const char* story[7] = {"The Varn woods",        "The Khar depot",     "Night over Orsk",
                          "The Mereth docks",      "The depths of Sael", "The frozen lake of Ysk",
                          "Tarvos and the citadel"};
  for (int k = 0; k < 7; ++k) {
    Img im(960, 544);
    panel(im, 560, 60, 370, 180);
    text(im, "Mission " + num(k + 1), 745, 80, 30, kAccent, 1, true);
    text(im, story[k], 745, 130, 22, kWhite, 1);
    Pen p(im);
    for (int i = 0; i <= k; ++i) p.blob({600.0f + i * 46, 200}, 10, i == k ? kAccent : rgb(120, 120, 120));
    writePNG("Menus/histoire/Missions/" + num(k + 1) + ".png", im);
  }
  // weapon cards
  const char* rifleFiles[8] = {"rkar", "N10", "old", "rksg", "ne", "ohg", "ndestructor", "ndl"};
  const int rifleIdx[8] = {1, 6, 11, 3, 4, 10, 9, 8};
  const char* rifleTxt[8] = {"Assault rifle", "Submachine gun", "Sniper rifle",       "Shotgun",
                             "Sniper rifle",  "Heavy rifle",    "Rotary machine gun", "Rocket launcher"};
  for (int i = 0; i < 8; ++i)
    card(std::string("fusils/") + rifleFiles[i] + ".png", kFirearms[rifleIdx[i]], firearmPicture(rifleIdx[i]),
         rifleTxt[i]);
  const char* pFiles[4] = {"rkh", "Migal513", "N897", "1SK"};
  const int pIdx[4] = {2, 5, 7, 0};
  for (int i = 0; i < 4; ++i)
    card(std::string("legeres/") + pFiles[i] + ".png", kFirearms[pIdx[i]], firearmPicture(pIdx[i]),
         "Handgun");
  const char* mFiles[5] = {"couteau", "hg-2", "hg", "kaiygh", "azura"};
  for (int i = 0; i < 5; ++i)
    card(std::string("melee/") + mFiles[i] + ".png", kBlades[i], bladeArt(i), "Blade");
  const char* tFiles[4] = {"grenade", "fumigene", "bouclier", "mines"};
  const char* tNames[4] = {"Grenade", "Smoke grenade", "Shield", "Mine"};
  for (int i = 0; i < 4; ++i)
    card(std::string("projectile/") + tFiles[i] + ".png", tNames[i], iconArt(i), "Thrown item");
  const char* aFiles[3] = {"vitesse", "force", "regeneration"};
  const char* aNames[3] = {"Speed", "Strength", "Regeneration"};
  for (int i = 0; i < 3; ++i) card(std::string("aura/") + aFiles[i] + ".png", aNames[i], auraArt(i), "Aura");
  // hero pictures, centred on the screen (side by side when both heroes are offered): short
  // enough to leave the "Character's Choice" title (y 40) and the background's title clear
  for (int hero = 0; hero < 2; ++hero) {
    for (int sel = 0; sel < 2; ++sel) {
      const float W = kHeroW, H = kHeroH;
      Img im(kHeroW, kHeroH);
      Pen p(im);
      p.rect(0, 0, W, H, sel ? rgb(30, 40, 56, 0.9f) : rgb(30, 50, 80, 0.95f), 16);
      p.rect(4, 4, W - 8, H - 8, withA(sel ? rgb(120, 120, 120) : kAccent, 0.5f), 14);
      p.rect(10, 10, W - 20, H - 20, sel ? rgb(30, 40, 56) : rgb(40, 60, 96), 12);
      int el[11] = {1, 1, 0, 1, 1, 1, 0, 0, 1 + 3, 4, 1};
      drawSoldierPortrait(im, 2.6f, -8, 24, hero, hero, el, 1, S_RUN, 4, 1, 0, "RK-AR");
      text(im, hero ? "Lisk" : "Varkon", kHeroW / 2, kHeroH - 50, 30, kWhite, 1, true);
      if (sel) {  // greyed
        for (int i = 0; i < im.w * im.h; ++i) {
          float* q = &im.p[size_t(i) * 4];
          float g = (q[0] + q[1] + q[2]) / 3 * 0.6f;
          q[0] = q[1] = q[2] = g;
        }
      }
      writePNG(std::string("Menus/histoire/missions/personnages/") + (hero ? "lisk" : "varkon") +
                   (sel ? "nonselec" : "") + ".png",
               im);
    }
  }
  {  // pause overlay over the frozen level and its HUD (name, life and aura bars top-left up to
     // x 300, y 90; countdown from (600, 40)): the title goes between them
    Img im(960, 544);
    panel(im, 16, 86, 288, 72);    // Continue / Retry / Quit from (30, 88), under the life count
    panel(im, 326, 80, 600, 300);  // objectives from (376, 100)
    // Current weapon experience at (600, 30). A timed level's countdown stands at (600, 40): the
    // two lines would be written one over the other, so this panel is opaque and tall enough to
    // hide the frozen countdown while the counter is shown.
    panel(im, 590, 20, 200, 48, withA(kPanel, 1.0f));
    text(im, "Pause", 450, 14, 32, kAccent, 1, true);
    writePNG("Menus/Pause/pause.png", im);
  }
  {
    Img im(960, 544);
    Pen p(im);
    p.rect(0, 0, 960, 544, rgb(60, 0, 0, 0.45f));
    panel(im, 280, 300, 320, 80);
    text(im, "GAME OVER", 480, 180, 64, rgb(230, 40, 30), 1, true);
    writePNG("Menus/GameOver/over.png", im);
  }
  {
    Img b(960, 54);
    panel(b, 0, 0, 960, 54, rgb(16, 22, 30, 0.9f));
    // The screen's title and the two tab names are written by the game, in the player's language.
    writePNG("Menus/Ordres/banniere.png", b);
    Img l(214, 490);
    panel(l, 0, 0, 214, 490, rgb(16, 22, 30, 0.85f));
    writePNG("Menus/Ordres/liste.png", l);
    for (int m = 0; m < 2; ++m) {
      Img s(200, 40);
      panel(s, 0, 0, 200, 40, rgb(16, 22, 30, 0.9f));
      Pen p(s);
      p.rect(m ? 100 : 0, 4, 100, 32, withA(kAccent, 0.5f), 6);
      writePNG(m ? "Menus/Ordres/vehicules.png" : "Menus/Ordres/squads.png", s);
    }
    Img o(300, 30);
    panel(o, 0, 0, 300, 30, rgb(40, 30, 10, 0.9f));
    writePNG("Menus/Ordres/barre.png", o);
  }
}

static void genHUD() {
  auto cell = [](int w, int h, Col c) {
    Img im(w, h);
    Pen p(im);
    p.rect(0, 0, float(w), float(h), shade(c, 0.5f), 1.5f);
    p.rect(1, 1, w - 2.0f, h - 2.0f, c, 1);
    p.rect(1, 1, w - 2.0f, h * 0.35f, shade(c, 1.4f), 1);
    return im;
  };
  writePNG("HUD/vie.png", cell(6, 12, rgb(220, 40, 40)));
  writePNG("HUD/aura.png", cell(6, 8, rgb(60, 160, 255)));
  {
    Img im(106, 10);
    Pen p(im);
    p.rect(0, 0, 106, 10, rgb(10, 10, 10, 0.8f), 3);
    p.rect(1, 1, 104, 8, rgb(60, 60, 60, 0.6f), 2);
    writePNG("HUD/barre.png", im);
  }
  writePNG("HUD/VieAlliee.png", cell(10, 6, rgb(60, 130, 255)));
  writePNG("HUD/VieEnnemie.png", cell(10, 6, rgb(230, 50, 40)));
  for (int side = 0; side < 2; ++side) {
    Col c = side ? rgb(220, 50, 40) : rgb(60, 130, 255);
    std::string D = side ? "HUD/Ennemis/" : "HUD/Allies/";
    const char* n[5] = {"normal", "alerte", "hostile", "interrogatif", "mort"};
    for (int k = 0; k < 5; ++k) {
      Img im(16, 16);
      Pen p(im);
      p.blob({8, 8}, 6.5f, k == 4 ? rgb(90, 90, 90) : c, 0.8f);
      const char* sym[5] = {"", "!", "\xD7", "?", "+"};
      if (k == 0)
        p.circle({8, 8}, 2.2f, kWhite);
      else
        text(im, sym[k], 8, 0, 11, kWhite, 1, true);
      writePNG(D + n[k] + ".png", im);
    }
  }
}

// Cinematic pictures with a few lines of story
static void cine(const std::string& name, int idx, const std::vector<std::string>& lines, uint32_t seed) {
  Img im = titleBackground(seed, rgb(20 + seed % 40, 30, 60), rgb(90, 60, 40));
  Pen p(im);
  p.rect(60, 330, 840, 170, rgb(0, 0, 0, 0.6f), 12);
  for (size_t i = 0; i < lines.size(); ++i) text(im, lines[i], 90, 350 + int(i) * 34, 22, kWhite);
  text(im, "[ press a key to continue ]", 880, 470, 14, withA(kAccent, 0.9f), 2);
  int el[11] = {1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1};
  int en[11] = {2, 2, 0, 2, 2, 2, 2, 2, 0, 0, 2};
  drawSoldierPortrait(im, 2.0f, 200 + (seed % 3) * 60.0f, 90, 0, 0, el, 1, S_RUN, 4, 1, 0, "RK-AR");
  Img mir(960, 544);
  drawSoldierPortrait(mir, 2.0f, 200, 90, 1, 1, en, 2, S_RUN, 4, 1, 0, "N-10");
  im.over(mir.flippedX(), 0, 0);
  writeJPG("Cinematiques/" + name + num(idx) + ".jpg", im, 85);
}
// The campaign's scenes and the editor's two default ones (tools/campaign/Scenes.h).
static void genCinematics() {
  uint32_t seed = 1;
  for (const campagne::Scene& s : campagne::Scenes())
    for (size_t k = 0; k < s.images.size(); ++k) cine(s.nom, int(k) + 1, s.images[k], seed++);
}

void genUI() {
  genRoot();
  genHUD();
  genMenus();
  genCinematics();
}

}  // namespace dg
