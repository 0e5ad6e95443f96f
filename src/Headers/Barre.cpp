// The level HUD gauges.
#include "Barre.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Fonctions.h"
#include "ImagesRapides.h"
#include "OuvrirImage.h"

namespace {

// Ignores a null picture or screen, so the gauges can pass a missing picture straight through.
// Coordinates are narrowed to 16 bits here, and callers must keep them in range.
void blit(SDL_Surface* s, int x, int y) {
  if (!s || !general::ecran) return;
  BlitImage(s, general::ecran, SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0});
}

// "M min S sec"
P_char temps_texte(long secondes) {
  // For 125 seconds the two parts are 2 and 5. longchar hands over arrays that the caller must
  // delete[].
  char* m = longchar(secondes / 60);
  char* s = longchar(secondes % 60);
  P_char t(m);
  t + " min ";
  t + s;
  t + " sec";
  delete[] m;
  delete[] s;
  return t;
}

// "C  /  R"
// A firearm's counter (kinds 0 to 2) gets the word; a blade, a thrown item or an aura does not.
bool arme_a_feu(Armes* a) {
  if (!a) return false;
  const short k = a->get_type2();
  return k >= 0 && k <= 2;
}

P_char munitions_texte(long charge, long reserve, bool a_feu, int langue) {
  char* c = longchar(charge);
  char* r = longchar(reserve);
  P_char t(c);
  t + "  /  ";
  t + r;
  // The word beside the counter: the magazine is empty (a reload is due), or so is everything.
  if (a_feu && charge <= 0) {
    // With an empty firearm, a reserve of 30 asks for a reload, while a reserve of 0 says that
    // nothing is left.
    t + "   ";
    t + (reserve > 0 ? retourneur("Recharger", "Reload", langue) : retourneur("Vide", "Empty", langue));
  }
  delete[] c;
  delete[] r;
  return t;
}

// Marks "no count shown yet": it differs from any real count, so the first weapon seen in the slot
// triggers a text update.
constexpr long SANS_VALEUR = LONG_MIN;
// Barre keeps a pointer to its maximum, so this constant bound needs storage that outlives the
// HUD.
long g_aura_maximum = 100;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Barre

Barre::Barre(char* IMG, SDL_Rect Position)
    : Interface(), valeur_suivie(nullptr), maximum_valeur_suivie(nullptr), nb_gellule(10) {
  Nom = IMG;
  // Interface() has put its default picture in this slot; overwriting it even with null makes a
  // nameless bar draw nothing.
  image_propre[0] = IMG ? AllouerImage(IMG, 0, false) : nullptr;
  position = Position;
  layer = 3;
}
Barre::Barre(const char* IMG, SDL_Rect Position) : Barre(const_cast<char*>(IMG), Position) {}

int Barre::largeur_cellule() const { return image_propre[0] ? image_propre[0]->w : 0; }

long Barre::nb_cellules() const {
  if (!valeur_suivie || !maximum_valeur_suivie || *maximum_valeur_suivie <= 0) return 0;
  if (!image_propre[0] || nb_gellule <= 0) return 0;
  // Multiplied in long long before dividing, to keep the precision and avoid overflow where long
  // is 32 bits. With 10 cells and a maximum of 200, a value of 50 gives 2 cells, 19 gives 0, and
  // 300 gives 15, since the maximum does not cap the result.
  long long n = static_cast<long long>(*valeur_suivie) * nb_gellule / *maximum_valeur_suivie;
  if (n < 0) return 0;
  // Never more cells than could be placed on a 16-bit screen coordinate.
  return n > 65535 ? 65535 : static_cast<long>(n);
}

void Barre::comportement() {
  const long n = nb_cellules();
  const int w = largeur_cellule();
  for (long i = 0; i < n; ++i) {
    // Computed from i rather than accumulated, so truncation errors do not add up. Cells 10 wide
    // starting at 8 land on 8, 16 (from 16.5) and 25.
    const double x = position.x + static_cast<double>(i) * w - 1.5 * static_cast<double>(i);
    // Beyond this the Sint16 cast in blit would wrap the cell round to a negative position.
    if (x > 32767) break;
    blit(image_propre[0], static_cast<int>(std::trunc(x)), position.y);
  }
}

// ---------------------------------------------------------------------------------------------
// Alerte

Alerte::Alerte() : Interface(), etat_alerte(0), actuel(nullptr), app(false) {
  cycle.en_cours = true;
  cycle.remise_a_zero();
  layer = 3;
  // No alpha mask is requested, so the surface-wide alpha of 64 out of 255 sets the tint's
  // strength. If creation fails, the slot becomes null and blit draws nothing.
  SDL_Surface* rouge = SDL_CreateRGBSurface(SDL_SWSURFACE, 960, 544, 32, 0, 0, 0, 0);
  if (rouge) {
    SDL_FillRect(rouge, nullptr, SDL_MapRGB(rouge->format, 255, 0, 0));
    SDL_SetAlpha(rouge, SDL_SRCALPHA, 64);
  }
  image_propre[0] = rouge;
}

Alerte::~Alerte() {
  if (image_propre[0]) SDL_FreeSurface(image_propre[0]);
  image_propre[0] = nullptr;
}

bool Alerte::montree() const { return actuel && *actuel <= etat_alerte; }

void Alerte::comportement() {
  if (montree()) blit(image_propre[0], 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Temps_Limite

Temps_Limite::Temps_Limite(long limite, SDL_Rect pos)
    : ecriture(), temps_ecoule(0), temps_limite(limite), texte(nullptr) {
  cycle.en_cours = true;
  cycle.remise_a_zero();
  position = pos;
  layer = 3;
  ajouter_ligne(temps_texte(limite < 0 ? 0 : limite));
}

void Temps_Limite::comportement() {
  // The pause test comes first, so a paused game does not count down. One call takes off at most
  // one second, however late it comes.
  if (!general::pause && cycle.cycle(1000) == 3) {
    if (temps_ecoule >= temps_limite) {
      general::TimeUp = true;
    } else {
      ++temps_ecoule;
      retirer_ligne();
      ajouter_ligne(temps_texte(temps_limite - temps_ecoule));
      cycle.remise_a_zero();
    }
  }
  // Outside the pause and timer tests, so the second that reaches the limit raises the flag in the
  // same call, and a limit of 0 or less raises it on the first one.
  if (temps_ecoule >= temps_limite) general::TimeUp = true;
  ecriture::comportement();
}

// ---------------------------------------------------------------------------------------------
// Afficher_munitions

Afficher_munitions::Afficher_munitions(Armes* arme, SDL_Rect pos, int langue)
    : ecriture(),
      pointeur2(nullptr),
      derniere_valeur_charge(SANS_VALEUR),
      derniere_valeur_munition(SANS_VALEUR),
      langue_(langue) {
  position = pos;
  layer = 3;
  if (arme) {
    // Recording the counts with the first text spares a rebuild on the first frame if nothing has
    // changed.
    derniere_valeur_charge = arme->charge_actuelle;
    derniere_valeur_munition = arme->nb_munition;
    ajouter_ligne(
        munitions_texte(derniere_valeur_charge, derniere_valeur_munition, arme_a_feu(arme), langue_));
  }
}

void Afficher_munitions::comportement() {
  // The slot is read again at each call, so a weapon swapped into it is picked up without touching
  // the widget.
  Armes* a = pointeur2 ? *pointeur2 : nullptr;
  if (a && (a->charge_actuelle != derniere_valeur_charge || a->nb_munition != derniere_valeur_munition)) {
    derniere_valeur_charge = a->charge_actuelle;
    derniere_valeur_munition = a->nb_munition;
    retirer_ligne();
    ajouter_ligne(munitions_texte(derniere_valeur_charge, derniere_valeur_munition, arme_a_feu(a), langue_));
  }
  ecriture::comportement();
}

// ---------------------------------------------------------------------------------------------
// Afficher_OmbreArme

Afficher_OmbreArme::Afficher_OmbreArme(Armes** Ar, SDL_Rect pos) : Interface(), pointeur2(Ar) {
  position = pos;
}

void Afficher_OmbreArme::comportement() {
  Armes* a = pointeur2 ? *pointeur2 : nullptr;
  if (a) blit(a->Ombre, position.x, position.y);
}

// ---------------------------------------------------------------------------------------------
// Evenement_meteorologique

Evenement_meteorologique::Evenement_meteorologique(P_char nom)
    : Interface(), nb_frame(0), image(nullptr), tirage(nullptr), colonnes_(0), rangees_(0) {
  position = general::origine;
  layer = 2;
  cycle.en_cours = true;
  cycle.remise_a_zero();
  // This member hides Bliting::image, which Interface() pointed at image_propre. The array belongs
  // to this object.
  image = new SDL_Surface*[10]();
  for (int k = 1; k <= 10; ++k) {
    P_char fichier(nom.c_str());
    fichier + k;
    fichier + ".png";
    SDL_Surface* s = AllouerImage(fichier.c_str(), 0, false);
    // The series stops at the first gap: if picture 3 is missing, 1 and 2 are used even when 4
    // exists.
    if (!s) break;
    image[nb_frame++] = s;
  }
  // The tile counts below divide by this size.
  if (nb_frame > 0 && (image[0]->w == 0 || image[0]->h == 0)) nb_frame = 0;
  if (nb_frame == 0) return;
  const int w = image[0]->w, h = image[0]->h;
  TramePrincipale = Rect(0, 0, w, h);
  image_propre[0] = image[0];
  // The extra tile covers the remainder: a 960-pixel screen and 256-pixel pictures give 4 columns,
  // 1024 pixels wide. tirage must be allocated with these same counts, as the loops and the
  // destructor use them.
  colonnes_ = LargeurEcran() / w + 1;
  rangees_ = HauteurEcran() / h + 1;
  tirage = new int*[colonnes_];
  for (int c = 0; c < colonnes_; ++c) tirage[c] = new int[rangees_]();
  tirer();
}

Evenement_meteorologique::~Evenement_meteorologique() {
  if (tirage) {
    for (int c = 0; c < colonnes_; ++c) delete[] tirage[c];
    delete[] tirage;
  }
  delete[] image;  // the pictures belong to the image cache
}

void Evenement_meteorologique::tirer() {
  if (nb_frame == 0 || !tirage) return;
  for (int c = 0; c < colonnes_; ++c)
    for (int r = 0; r < rangees_; ++r) tirage[c][r] = std::abs(std::rand() % nb_frame);
}

void Evenement_meteorologique::comportement() {
  if (nb_frame == 0) return;
  if (cycle.cycle(75) == 3) {
    tirer();
    cycle.remise_a_zero();
  }
  // The grid step is the size of the first picture, so the others need that size to tile without
  // gaps or overlaps.
  const int w = image[0]->w, h = image[0]->h;
  for (int c = 0; c < colonnes_; ++c)
    for (int r = 0; r < rangees_; ++r) blit(image[tirage[c][r]], c * w, r * h);
}

// ---------------------------------------------------------------------------------------------
// The level HUD

std::vector<Interface*> ConstruireHUD(const SourcesHUD& h) {
  // Widgets register on construction and are drawn by layer, then in creation order. The
  // background picture is on layer 0, the silhouettes on 1, the weather on 2 and the bars on 3.
  // The tint is created first on layer 3, so the bars and ammunition counters are drawn over it.
  std::vector<Interface*> hud;
  auto* alerte = new Alerte();
  alerte->actuel = h.pv_restants;
  // Read once: a maximum of 250 sets the threshold at 75, and a later change of maximum moves the
  // bar but not this threshold.
  alerte->etat_alerte = h.pv_max ? *h.pv_max * 30 / 100 : 0;
  hud.push_back(alerte);
  if (general::temps_map >= 1) hud.push_back(new Temps_Limite(general::temps_map, Rect(600, 40, 0, 0)));
  hud.push_back(new Interface("HUD.png", general::origine));
  // A margin outside 1 to 99 counts as 0. A margin of 20 puts the silhouettes at 424 and the
  // ammunition at 495.
  const int bas = h.marge_basse > 0 && h.marge_basse < 100 ? h.marge_basse : 0;
  hud.push_back(new Afficher_OmbreArme(h.arme_principale, Rect(6, 444 - bas, 0, 0)));
  hud.push_back(new Afficher_OmbreArme(h.arme_secondaire, Rect(786, 444 - bas, 0, 0)));
  hud.push_back(new ecriture_dynamique(" ", h.nom ? h.nom : &general::nom_perso, Rect(6, 0, 0, 0)));

  auto* vie = new Barre("HUD/vie.png", Rect(8, 27, 0, 0));
  vie->assigner_valeur_suivie(h.pv_restants);
  vie->assigner_maximum_valeur_suivie(h.pv_max);
  // The width test avoids dividing by zero when the picture is missing. Cells 10 wide give 27, and
  // a full bar then spans 231 pixels because of the overlaps.
  vie->nb_gellule = vie->largeur_cellule() > 0 ? 278 / vie->largeur_cellule() : 0;
  hud.push_back(vie);
  auto* aura = new Barre("HUD/aura.png", Rect(90, 48, 0, 0));
  aura->assigner_valeur_suivie(h.aura);
  aura->assigner_maximum_valeur_suivie(&g_aura_maximum);
  aura->nb_gellule = aura->largeur_cellule() > 0 ? 200 / aura->largeur_cellule() : 0;
  hud.push_back(aura);

  hud.push_back(new CompteurNumerique(h.pv_restants, Rect(10, 64, 0, 0), general::Blanc));
  hud.push_back(new CompteurNumerique(&general::effectifs_map[0], Rect(215, 100, 0, 0), general::Bleu));
  hud.push_back(new CompteurNumerique(&general::effectifs_map[1], Rect(234, 120, 0, 0), general::Rouge));

  auto* m1 = new Afficher_munitions(h.arme_principale ? *h.arme_principale : nullptr,
                                    Rect(8, 515 - bas, 0, 0), h.langue);
  // The constructor took the weapon for its first text; the slot's address is what lets later
  // calls follow it.
  m1->pointeur2 = h.arme_principale;
  hud.push_back(m1);
  auto* m2 = new Afficher_munitions(h.arme_secondaire ? *h.arme_secondaire : nullptr,
                                    Rect(800, 515 - bas, 0, 0), h.langue);
  m2->pointeur2 = h.arme_secondaire;
  hud.push_back(m2);
  hud.push_back(new Evenement_meteorologique(general::Meteorologie));
  return hud;
}

void DetruireHUD(std::vector<Interface*>& hud) {
  // The Interface destructor takes the widget out of the drawing table, so none of these stays
  // there as a dangling pointer.
  for (Interface* w : hud) delete w;
  hud.clear();
}
