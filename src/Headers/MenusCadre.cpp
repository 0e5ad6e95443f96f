// The shared frame of the menus: their pictures, the background fade, reading one key per frame.
#include <SDL_image.h>

#include "Classes.h"
#include "FormatEcran.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Menus.h"
#include "input/Passe.h"
#include "Reglages.h"
#include "platform/PlainFile.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "ImagesPlusTard.h"

namespace menus_crochets {
// These null values are set at compile time, before any start-up code runs, so they cannot
// overwrite a pointer that a module assigns during its own initialisation.
int (*JouerMission)(int, int, SDL_Surface*) = nullptr;
int (*JouerMap)(int, int) = nullptr;
void (*Mappeur)() = nullptr;
void (*LireObjectifs)(char**, int&, bool**) = nullptr;
int (*ReleverProgression)() = nullptr;
}  // namespace menus_crochets

namespace menus {

std::string NomImage(const char* nom) {
  if (!nom) return std::string();
  const std::string n = nom;
  // The length test comes before the subtraction: size() is unsigned, and size() - 4 would wrap
  // round on a shorter name.
  if (reglages::Langue() != reglages::LANGUE_FRANCAIS || n.size() < 4 ||
      n.compare(n.size() - 4, 4, ".png") != 0)
    return n;
  // "Menus/a.png" becomes "Menus/a-fr.png", used only if that file exists.
  const std::string fr = n.substr(0, n.size() - 4) + "-fr.png";
  return platform::isPlainFile(fr) ? fr : n;
}

SDL_Surface* Charger(const char* nom, bool opaque) {
  if (!nom) return nullptr;
  SDL_Surface* brut = IMG_Load(NomImage(nom).c_str());
  if (!brut) return nullptr;
  // Without a video mode there is no screen format to convert to, so the picture is returned as
  // loaded.
  if (!SDL_GetVideoSurface()) return brut;
  // SDL 1.2 ignores a surface's overall alpha when its pixels carry their own, so a background
  // that must fade is converted without its alpha channel.
  SDL_Surface* s = (brut->format->Amask && !opaque) ? FormatEcranAlpha(brut) : FormatEcran(brut);
  // If the conversion fails the loaded picture serves instead; it is freed only once a converted
  // copy exists.
  if (!s) return brut;
  SDL_FreeSurface(brut);
  return s;
}

// Taking the pointer by reference and clearing it makes a second call harmless; liste_armes relies
// on this when it swaps cards.
void Liberer(SDL_Surface*& s) {
  if (s) SDL_FreeSurface(s);
  s = nullptr;
}

void Dessiner(SDL_Surface* s, int x, int y) {
  if (!s || !general::ecran) return;
  SDL_Rect r = Rect(x, y, 0, 0);
  // Must precede the blit: a picture whose pixels are written on first use would otherwise be
  // copied before they exist.
  plus_tard::preparer(s);
  SDL_BlitSurface(s, nullptr, general::ecran, &r);
}

void DessinerBasGauche(SDL_Surface* s) {
  if (!s || !general::ecran) return;
  Dessiner(s, 0, general::ecran->h - s->h);
}

void DessinerBasDroite(SDL_Surface* s) {
  if (!s || !general::ecran) return;
  Dessiner(s, general::ecran->w - s->w, general::ecran->h - s->h);
}

void Rectangle(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  if (!general::ecran || w <= 0 || h <= 0) return;
  SDL_Rect z = Rect(x, y, w, h);
  SDL_FillRect(general::ecran, &z, SDL_MapRGB(general::ecran->format, r, g, b));
}

void Fondu::appliquer(SDL_Surface* fond) {
  if (fond) SDL_SetAlpha(fond, SDL_SRCALPHA, static_cast<Uint8>(alpha));
  // Steps after use, so the first frame has alpha 0. The value stays within 0 to 255 and the cast
  // above loses nothing; at 50 ms a frame a full cycle takes about 13 seconds.
  alpha = alpha >= 255 ? 0 : alpha + 1;
}

std::vector<Touche> Lire(input::Passe& passe, std::vector<SDLKey>* symboles) {
  std::vector<Touche> touches;
  const std::vector<input::Evenement>& lus = passe.lire();
  for (size_t i = 0; i < lus.size(); ++i) {
    // Return and Escape may end the menu: what follows them is for the next pass or screen.
    if (!touches.empty() && (touches.back() == ENTREE || touches.back() == ECHAP)) {
      // For Up, Return, Down in one pass, the result is HAUT, ENTREE, and Down, at index 2, is
      // handed back.
      passe.rendre(i);
      break;
    }
    const input::Evenement& ev = lus[i];
    general::event = ev.e;
    const SDL_Event& e = ev.e;
    if (e.type == SDL_QUIT) {
      general::continuer = false;
      continue;
    }
    if (e.type != SDL_KEYDOWN) continue;
    // One symbol is added for each Touche, so a list that was empty on entry matches the result
    // index by index.
    if (symboles) symboles->push_back(e.key.keysym.sym);
    switch (e.key.keysym.sym) {
      case SDLK_UP:
        touches.push_back(HAUT);
        break;
      case SDLK_DOWN:
        touches.push_back(BAS);
        break;
      case SDLK_LEFT:
        touches.push_back(GAUCHE);
        break;
      case SDLK_RIGHT:
        touches.push_back(DROITE);
        break;
      case SDLK_RETURN:
        touches.push_back(ENTREE);
        break;
      case SDLK_ESCAPE:
        touches.push_back(ECHAP);
        break;
      default:
        touches.push_back(AUTRE);
        break;
    }
  }
  return touches;
}

Memoire& memoire() {
  static Memoire m;
  return m;
}

// Assigning a fresh Memoire restores the default of each field, including those added later.
void OublierMemoire() { memoire() = Memoire(); }

bool ConfirmerQuitter() {
  const int r = relever_oui_non(reglages::T("Quitter le jeu ? (o/n)", "Quit the game? (y/n)"));
  return r == REPONSE_OUI || !general::continuer;
}

// With n = 3, 0 goes to 2 and 2 goes to 1.
int Monter(int choix, int n) {
  if (n <= 0) return 0;
  return choix <= 0 ? n - 1 : choix - 1;
}

// With n = 3, 2 goes to 0; an index past the end also lands on 0.
int Descendre(int choix, int n) {
  if (n <= 0) return 0;
  return choix >= n - 1 ? 0 : choix + 1;
}

int Progression() {
  if (menus_crochets::ReleverProgression) return menus_crochets::ReleverProgression();
  // Multiplied before dividing, then truncated: 4 maps give 400 / 9.0 = 44.4, so 44.
  return static_cast<int>(general::nb_map_accompli * 100 / 9.0);
}

int TempsDeJeu() { return sauvegarde::TempsDeJeu(); }

ecriture2* Texte(Textes& t, const char* s, int x, int y) {
  t.emplace_back(new ecriture2(general::Police, s ? s : "", Rect(x, y, 0, 0)));
  // The pointer stays valid as t grows, since the vector moves only its unique_ptrs; it dies with
  // t.
  return t.back().get();
}

void Dessiner(Textes& t) {
  for (auto& e : t) e->comportement();
}

}  // namespace menus

namespace menus {
Choix Boucle(SDL_Surface* fond, int n, int depart, bool fondu, SDL_Surface* nav, SDL_Surface* nav2,
             const std::function<void(int)>& dessiner, bool entree) {
  // A starting entry outside the list falls back to 0.
  Choix c{n > 0 && depart >= 0 && depart < n ? depart : 0, false};
  Fondu f;
  bool fini = false;
  input::Passe passe;
  while (general::continuer && !fini) {
    for (Touche t : Lire(passe)) {
      if (fini) break;  // what follows the key that closed the menu is not for it
      switch (t) {
        case HAUT:
          c.index = Monter(c.index, n);
          break;
        case BAS:
          c.index = Descendre(c.index, n);
          break;
        case ENTREE:
          // With entree false, Return leaves the loop running.
          fini = entree;
          break;
        case ECHAP:
          fini = c.echap = true;
          break;
        default:
          break;
      }
    }
    if (fondu) f.appliquer(fond);
    // A faded background is blended over what the screen holds, so without this black fill the
    // frames would pile up.
    Rectangle(0, 0, general::ecran ? general::ecran->w : 0, general::ecran ? general::ecran->h : 0, 0, 0, 0);
    Dessiner(fond, general::origine.x, general::origine.y);
    DessinerBasGauche(nav);
    DessinerBasDroite(nav2);
    // Called last so that it draws over the background and navigation pictures; calling an empty
    // std::function would throw.
    if (dessiner) dessiner(c.index);
    platform::flip(general::ecran);
    platform::delay(50);
  }
  // A closed window leaves echap false, so callers test general::continuer before trusting the
  // index.
  return c;
}
}  // namespace menus
