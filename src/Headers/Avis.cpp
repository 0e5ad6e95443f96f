#include "Avis.h"

#include "Headers.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace {
std::string g_texte;
long g_debut = 0, g_fin = 0;
SDL_Surface* g_rendu = nullptr;  // the text, rendered once per notice
bool g_a_rendre = false;
}  // namespace

void AfficherAvis(const std::string& texte, long duree_ms) {
  g_texte = texte;
  g_debut = platform::ticks();
  g_fin = g_debut + (duree_ms > 0 ? duree_ms : 0);
  g_a_rendre = true;
}

void DessinerAvis(SDL_Surface* ecran) {
  // A clock set back (a new driven clock) ends the notice too.
  const long t = platform::ticks();
  if (!ecran || g_texte.empty() || t < g_debut || t >= g_fin) return;
  if (g_a_rendre) {
    if (g_rendu) SDL_FreeSurface(g_rendu);
    g_rendu = RendreTexte(g_texte.c_str(), general::Blanc);
    g_a_rendre = false;
  }
  // A dark band the width of the screen, the text centred in it.
  const int h = (g_rendu ? g_rendu->h : 18) + 8;
  SDL_Rect bande{0, 0, static_cast<Uint16>(ecran->w), static_cast<Uint16>(h)};
  SDL_FillRect(ecran, &bande, SDL_MapRGB(ecran->format, 20, 24, 32));
  if (g_rendu) {
    SDL_Rect ou{static_cast<Sint16>((ecran->w - g_rendu->w) / 2), 4, 0, 0};
    SDL_BlitSurface(g_rendu, nullptr, ecran, &ou);
  }
}

static const bool branche_avis = (platform::setPreFlipHook(&DessinerAvis), true);
