// The notice over every screen (Avis.h).
#include "Avis.h"
#include "Branchements.h"

#include <algorithm>

#include "Headers.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace {

// Distance of the box from the bottom of the window: above the weapon gauges of a level and the
// navigation hints of the menus.
constexpr int MARGE_BAS = 96;
constexpr int BORD = 6;

std::string g_texte;
long g_debut = 0;
long g_fin = 0;

// The rendered line, made once per notice (and again if the font changes).
SDL_Surface* g_rendu = nullptr;
TTF_Font* g_police_rendu = nullptr;

// What the box covered on the screen before the flip, put back after it.
SDL_Surface* g_dessous = nullptr;
SDL_Surface* g_ecran_dessous = nullptr;
SDL_Rect g_zone = {0, 0, 0, 0};
bool g_couvert = false;
// The frame (flip count and clock) the copy was taken in: a copy from another frame is stale.
long g_frame_dessous = -1;
long g_temps_dessous = -1;

void liberer(SDL_Surface*& s) {
  if (s) SDL_FreeSurface(s);
  s = nullptr;
}

// Also false when the clock went back (a new game clock): the notice belonged to the old one.
bool encore_du() {
  if (g_texte.empty()) return false;
  const long t = platform::ticks();
  return t >= g_debut && t < g_fin;
}

void oublier() {
  g_texte.clear();
  liberer(g_rendu);
  g_police_rendu = nullptr;
}

// Keeps a copy of zone of the screen in g_dessous; false when there is no memory for it.
bool garder_dessous(SDL_Surface* ecran, SDL_Rect zone) {
  if (!g_dessous || g_dessous->w != zone.w || g_dessous->h != zone.h ||
      g_dessous->format->BitsPerPixel != ecran->format->BitsPerPixel) {
    liberer(g_dessous);
    const SDL_PixelFormat* f = ecran->format;
    g_dessous = SDL_CreateRGBSurface(SDL_SWSURFACE, zone.w, zone.h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                     f->Bmask, f->Amask);
    if (!g_dessous) return false;
  }
  SDL_Rect source = zone;
  SDL_BlitSurface(ecran, &source, g_dessous, nullptr);
  return true;
}

void EffacerAvis(SDL_Surface* ecran) {
  if (!g_couvert) return;
  g_couvert = false;
  if (!g_dessous || ecran != g_ecran_dessous) return;
  SDL_Rect dest = g_zone;
  SDL_BlitSurface(g_dessous, nullptr, ecran, &dest);
}

}  // namespace

void AfficherAvis(const std::string& texte, long duree_ms) {
  oublier();
  if (texte.empty() || duree_ms <= 0) return;
  g_texte = texte;
  g_debut = platform::ticks();
  g_fin = g_debut + duree_ms;
}

std::string AvisEnCours() { return encore_du() ? g_texte : std::string(); }

void DessinerAvis(SDL_Surface* ecran) {
  if (!encore_du()) {
    if (!g_texte.empty()) oublier();
    return;
  }
  if (!ecran || !ecran->format) return;
  if (!g_rendu || g_police_rendu != general::Police) {
    liberer(g_rendu);
    g_police_rendu = general::Police;
    g_rendu = RendreTexte(g_texte.c_str(), general::Blanc);
  }
  if (!g_rendu) return;  // no font: nothing to show
  // A line wider than the window starts at its left edge (the end is cut).
  const int w = std::min(g_rendu->w + 2 * BORD, ecran->w);
  const int h = std::min(g_rendu->h + 2 * BORD, ecran->h);
  const int x = (ecran->w - w) / 2;
  const int y = std::max(0, ecran->h - MARGE_BAS - h);
  const SDL_Rect zone = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                         static_cast<Uint16>(h)};
  // A second call before the same flip must not take the box itself for what lies under it.
  const bool meme_image = g_couvert && g_ecran_dessous == ecran &&
                          g_frame_dessous == platform::frameCount() && g_temps_dessous == platform::ticks();
  if (!meme_image) {
    if (!garder_dessous(ecran, zone)) return;
    g_couvert = true;
    g_ecran_dessous = ecran;
    g_zone = zone;
    g_frame_dessous = platform::frameCount();
    g_temps_dessous = platform::ticks();
  }
  SDL_Rect fond = zone;
  SDL_FillRect(ecran, &fond, SDL_MapRGB(ecran->format, 24, 24, 24));
  SDL_Rect bord = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), 1};
  const Uint32 gris = SDL_MapRGB(ecran->format, 122, 122, 122);
  SDL_FillRect(ecran, &bord, gris);
  bord.y = static_cast<Sint16>(y + h - 1);
  SDL_FillRect(ecran, &bord, gris);
  SDL_Rect texte = {static_cast<Sint16>(x + BORD), static_cast<Sint16>(y + BORD), 0, 0};
  SDL_BlitSurface(g_rendu, nullptr, ecran, &texte);
}

// Every flip shows the notice; a screen that keeps its picture shows it again while the notice lasts.
void BrancherAvis() {
  platform::setFlipOverlay(&DessinerAvis, &EffacerAvis);
  platform::setFlipOverlayShowing(&encore_du);
}
