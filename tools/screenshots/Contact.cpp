/*
 * Builds one tall picture out of three stacked sections: soldiers, vehicles and weapons. The size
 * of each section is worked out first, because the sheet is allocated once at its final height.
 * Most subjects are then drawn on general::ecran, which serves as a shared scratch surface: it is
 * refilled with the background, the subject is drawn, and the rectangle around it is copied to its
 * cell before the next one starts. Captions and thrown items go straight onto the sheet.
 */
#include "Contact.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Armes.h"
#include "CodesJeu.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Images.h"
#include "Mappeur.h"
#include "Mapping.h"
#include "Missions.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "platform/Clock.h"

namespace shots {
namespace {

constexpr Uint8 FOND_R = 178, FOND_G = 190, FOND_B = 200;  // the sheet's background
constexpr int CELL_W = 150, CELL_H = 150;

// Uses the sheet's own background colour, so the empty part of a copied rectangle merges with the
// sheet around it.
void vider_ecran() {
  SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, FOND_R, FOND_G, FOND_B));
}

// Copies the screen rectangle r to (x, y) of the sheet.
void copier(SDL_Surface* planche, SDL_Rect r, int x, int y) {
  SDL_Rect d = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  // SDL takes only x and y from d and writes the clipped rectangle back into it, hence the local
  // variable. A source rectangle that starts off the screen is clipped and its destination shifted
  // by as much, so the picture keeps its place in the cell.
  SDL_BlitSurface(general::ecran, &r, planche, &d);
}

void legende(SDL_Surface* planche, const std::string& t, int x, int y) {
  SDL_Surface* s = RendreTexte(t.c_str(), general::Noir);
  if (!s) return;
  SDL_Rect d = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_BlitSurface(s, nullptr, planche, &d);
  SDL_FreeSurface(s);
}

struct Pose {
  const char* nom;
  short action;
  bool mouvement;
  int image;  // frame of the strip (-1: the still pose)
  bool mort;
};

// One soldier per cell: placed at (ox, oy) of the screen, posed, aimed and drawn once.
void dessiner_soldat(Tramer* t, const Pose& p, int visee, int ox, int oy) {
  // One soldier serves a whole row of cells, so these fields are set again for each pose instead
  // of keeping the previous cell's values.
  t->physique = false;
  t->vivant = !p.mort;
  t->action = p.action;
  t->En_mouvement = p.mouvement;
  t->diffusion = static_cast<short>(p.image < 0 ? 0 : p.image);
  t->position.x = static_cast<Sint16>(ox);
  t->position.y = static_cast<Sint16>(oy);
  // The target lies 400 pixels to the right, and y grows downwards: with oy = 200, a visee of -150
  // aims at y = 110, 0 at 260 and 150 at 410.
  t->cible = {static_cast<Sint16>(ox + 400), static_cast<Sint16>(oy + 60 + visee), 0, 0};
  t->direction = 0;
  t->blit_only();
}

// The hand-held picture of a thrown item (grenade, smoke, shield, mine); null for other weapons.
SDL_Surface* image_lancee(Armes* a) {
  // A cast to the wrong class gives null and the next one is tried. The picture still belongs to
  // the weapon, so the caller must not free it.
  if (auto* g = dynamic_cast<Grenade*>(a)) return g->grenade[0];
  if (auto* g = dynamic_cast<Fumigene*>(a)) return g->grenade[0];
  if (auto* g = dynamic_cast<Bouclier*>(a)) return g->grenade[0];
  if (auto* g = dynamic_cast<Mineur*>(a)) return g->grenade[0];
  return nullptr;
}

}  // namespace

// Returns false without a screen, without memory for the sheet, or when the file cannot be
// written. A soldier or vehicle that cannot be created only leaves its cells empty.
bool PlancheContact(const std::string& chemin, double echelle) {
  if (!general::ecran) return false;
  LibererNiveau();
  // With no scrolling and a zoom of 1, the positions given to the objects are also screen
  // coordinates, which the copied rectangles rely on.
  general::Scrolling = Rect(0, 0, 0, 0);
  general::zoom = 1.0;
  general::dezoom = 0;

  const struct {
    const char* fichier;
    const char* nom;
  } soldats[] = {{"Persos/allie_fusilier", "Man, allied"},
                 {"Persos/allie_fusiliere", "Woman, allied"},
                 {"Persos/ennemi_fusilier", "Man, enemy"},
                 {"Persos/ennemie_fusiliere", "Woman, enemy"}};
  // The order matters: the first three poses are shown at three angles and the last four only
  // level. The loops filling colonnes and the caption test on pose < 3 depend on it. That makes 3
  // x 3 + 4 = 13 columns.
  const Pose poses[] = {
      {"still", ACTION_COURIR, false, -1, false},  {"crouched", ACTION_ACCROUPI, false, -1, false},
      {"prone", ACTION_COUCHE, false, 0, false},   {"running", ACTION_COURIR, true, 1, false},
      {"jumping", ACTION_SAUTER, false, 0, false}, {"thrown back", ACTION_EJECTE, false, 1, true},
      {"dead", ACTION_MOURIR, false, 2, true}};
  const int visees[3] = {-150, 0, 150};
  const char* noms_visees[3] = {"up", "level", "down"};
  // Columns: the first three poses at the three angles, then the others level.
  struct Colonne {
    int pose, visee;
  };
  std::vector<Colonne> colonnes;
  for (int p = 0; p < 3; ++p)
    for (int v = 0; v < 3; ++v) colonnes.push_back({p, v});
  for (int p = 3; p < 7; ++p) colonnes.push_back({p, 1});

  // Vehicles from the palette (ground, air, multi-role), weapons from the arsenal.
  std::vector<Objet_de_Reference*> vehicules;
  for (int type :
       {CATEGORIE_VEHICULES_TERRESTRES, CATEGORIE_VEHICULES_AERIENS, CATEGORIE_VEHICULES_POLYVALENTS})
    for (int i = 0; i < Objet_de_Reference::nb_Objet_de_reference; ++i) {
      Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
      if (e && e->type == type) vehicules.push_back(e);
    }
  std::vector<Armes*> armes;
  for (Armes* a : ArmesAuChoix) armes.push_back(a);
  for (Armes* a : Melee) armes.push_back(a);
  for (Armes* a : Projectiles) armes.push_back(a);

  const int marge = 10, titre_h = 24;
  const int nb_col = static_cast<int>(colonnes.size());
  const int larg = marge * 2 + nb_col * CELL_W;
  // The 4 is the number of entries in soldats and must follow it, or the later sections no longer
  // fit the sheet.
  const int haut_soldats = titre_h + 4 * (CELL_H + titre_h);
  int plus_haut = 0;
  for (Objet_de_Reference* e : vehicules) plus_haut = std::max<int>(plus_haut, e->TramePrincipale.h * 2);
  const int VCELL_W = larg / 3 - 4, VCELL_H = std::min(210, std::max(60, plus_haut + 20));
  // Adding 2 before dividing by 3 rounds up to whole rows: 7 vehicles give 9 / 3 = 3 rows.
  const int haut_vehicules = titre_h + ((static_cast<int>(vehicules.size()) + 2) / 3) * (VCELL_H + titre_h);
  const int ACELL_W = 160, ACELL_H = 90;
  const int par_ligne = (larg - 2 * marge) / ACELL_W;
  // The same rounding up for weapons. With 13 columns larg is 1970, so par_ligne is 1950 / 160 =
  // 12, and 25 weapons take 36 / 12 = 3 rows.
  const int haut_armes = titre_h + ((static_cast<int>(armes.size()) + par_ligne - 1) / par_ligne) * ACELL_H;
  const int haut = marge * 2 + haut_soldats + haut_vehicules + haut_armes + marge;

  SDL_Surface* planche = SDL_CreateRGBSurface(SDL_SWSURFACE, larg, haut, 32, 0x00FF0000, 0x0000FF00,
                                              0x000000FF, 0);
  if (!planche) return false;
  SDL_FillRect(planche, nullptr, SDL_MapRGB(planche->format, FOND_R, FOND_G, FOND_B));

  // --- soldiers ---
  int y = marge;
  for (int c = 0; c < nb_col; ++c) {
    const Pose& p = poses[colonnes[c].pose];
    std::string t = p.nom;
    if (colonnes[c].pose < 3) t += std::string(", ") + noms_visees[colonnes[c].visee];
    legende(planche, t, marge + c * CELL_W + 4, y);
  }
  y += titre_h;
  for (const auto& s : soldats) {
    legende(planche, s.nom, marge, y);
    y += titre_h;
    Tramer* t = Tramer::AllouerPerso(s.fichier, false);
    if (!t) {
      std::fprintf(stderr, "orvantis_screenshots: no soldier from %s\n", s.fichier);
      // The row's height is still skipped, so the following rows stay where the layout put them.
      y += CELL_H;
      continue;
    }
    for (int c = 0; c < nb_col; ++c) {
      vider_ecran();
      const int ox = 300, oy = 200;
      dessiner_soldat(t, poses[colonnes[c].pose], visees[colonnes[c].visee], ox, oy);
      copier(planche, Rect(ox - 10, oy - 14, CELL_W, CELL_H), marge + c * CELL_W, y);
    }
    y += CELL_H;
  }

  // --- vehicles ---
  legende(planche, "Vehicles", marge, y);
  y += titre_h;
  for (std::size_t i = 0; i < vehicules.size(); ++i) {
    const int cx = marge + static_cast<int>(i % 3) * (VCELL_W + 4);
    const int cy = y + static_cast<int>(i / 3) * (VCELL_H + titre_h);
    vider_ecran();
    Vehicule* v = Vehicule::Creer(vehicules[i]->type, vehicules[i]->Nom.c_str(), Rect(200, 150, 0, 0));
    std::string nom = vehicules[i]->Nom.c_str();
    if (nom.size() > 1 && nom.back() == '/') nom.pop_back();
    // Keeps the last part of the path: "a/b/" has lost its final slash and gives "b". Without a
    // slash, npos + 1 wraps to 0 and the whole name is kept.
    nom = nom.substr(nom.find_last_of('/') + 1);
    legende(planche, nom, cx, cy);
    if (!v) continue;
    v->physique = false;
    v->position.x = 200;
    v->position.y = 150;
    v->blit_only();
    const int w = std::min<int>(VCELL_W, std::max<int>(v->TramePrincipale.w, 1) + 20);
    // Centres the vehicle across the cell and leaves 10 pixels under it, so a row shares one
    // ground line. For a picture 100 wide and a cell 652 wide, w is 120 and the rectangle starts
    // at 200 - 266 - 10 = -76; its middle, 250, is also the picture's.
    copier(planche,
           Rect(200 - (VCELL_W - w) / 2 - 10, 150 + v->TramePrincipale.h + 10 - VCELL_H, VCELL_W, VCELL_H),
           cx, cy + titre_h);
  }
  y += ((static_cast<int>(vehicules.size()) + 2) / 3) * (VCELL_H + titre_h);

  // --- weapons, lying on the floor ---
  legende(planche, "Weapons", marge, y);
  y += titre_h;
  for (std::size_t i = 0; i < armes.size(); ++i) {
    const int cx = marge + static_cast<int>(i % par_ligne) * ACELL_W;
    const int cy = y + static_cast<int>(i / par_ligne) * ACELL_H;
    // A null entry was counted in the layout, so its slot stays blank and the others do not move.
    if (!armes[i]) continue;
    vider_ecran();
    std::string nom = armes[i]->get_nom() ? armes[i]->get_nom() : "?";
    if (nom.size() > 1 && nom.back() == '/') nom.pop_back();
    if (SDL_Surface* main = image_lancee(armes[i])) {
      // A thrown item is never left on the floor: the picture the soldier holds in his hand.
      const int w = main->w, h = main->h;
      SDL_Rect d = Rect(cx + (ACELL_W - 10 - w) / 2, cy + 22 + (ACELL_H - 24 - h) / 2, 0, 0);
      SDL_BlitSurface(main, nullptr, planche, &d);
    } else {
      ArmeSol* sol = new ArmeSol(Reproduire_Arme(armes[i]), Rect(300, 200, 0, 0));
      const int w = sol->TramePrincipale.w, h = sol->TramePrincipale.h;
      // The copied rectangle always starts at x = 300, so the weapon is shifted to its middle: a
      // width of 50 gives ox = 350. The height is read back from the object, and the rectangle is
      // centred on it.
      const int ox = 300 + (ACELL_W - 10 - w) / 2;
      sol->position.x = static_cast<Sint16>(ox);
      const int oy = sol->position.y;
      sol->blit_only();
      copier(planche, Rect(300, oy - (ACELL_H - 24 - h) / 2, ACELL_W - 10, ACELL_H - 24), cx, cy + 22);
    }
    legende(planche, nom, cx + 4, cy);
  }

  LibererNiveau();
  vider_ecran();
  const bool ok = Enregistrer(planche, chemin, echelle, true);
  SDL_FreeSurface(planche);
  return ok;
}

}  // namespace shots
