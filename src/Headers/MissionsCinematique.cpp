// The cinematic player: the numbered pictures of a cinematic, each faded in, held until a key is
// pressed and faded out.
#include <SDL_image.h>

#include <string>

#include "Fonctions.h"
#include "FormatEcran.h"
#include "Headers.h"
#include "Missions.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/PlainFile.h"
#include "ImagesPlusTard.h"

namespace {

// Picture k of the cinematic, as the player's own copy (null when missing).
SDL_Surface* charger_image(const char* nom, int k) {
  const std::string chemin = carte_crochets::resoudre_sans_casse(std::string("Cinematiques/") + nom +
                                                                 std::to_string(k) + ".jpg");
  // The cinematic's name comes from the map file: only plain files are opened.
  SDL_Surface* brut = platform::isPlainFile(chemin) ? IMG_Load(chemin.c_str()) : nullptr;
  if (!brut || !SDL_GetVideoSurface()) return brut;
  SDL_Surface* s = FormatEcran(brut);
  if (!s) return brut;
  SDL_FreeSurface(brut);
  return s;
}

// The picture fades in by 10 every PAS_FONDU_MS; a pass of the player lasts that long too (and
// waits at least 1 ms), so a picture held on screen does not keep the machine busy.
constexpr long PAS_FONDU_MS = 20;

// Opacity of a picture whose fade-in began `ecoule` ms ago at `depart`: one step of 10 for every
// whole PAS_FONDU_MS of the fade's own clock, capped at full opacity. Reading the steps off the
// clock, rather than restarting a timer at each pass, keeps the fade at its 320 ms from 100 to
// full whatever the pace of the passes.
int opacite_du_fondu(int depart, long ecoule) {
  if (ecoule < 0) ecoule = 0;
  const long pas = ecoule / PAS_FONDU_MS;
  if (pas >= 26) return 255;
  const long a = depart + 10 * pas;
  return a > 255 ? 255 : static_cast<int>(a);
}

// dessiner false: the screen already holds the picture at that opacity and is only flipped again.
void montrer(SDL_Surface* image, int a, platform::FramePacer& cadence, bool dessiner = true) {
  SDL_SetAlpha(image, SDL_SRCALPHA, static_cast<Uint8>(a));
  if (dessiner && general::ecran) {
    SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, 0, 0, 0));
    SDL_Rect o = {0, 0, 0, 0};
    plus_tard::preparer(image);
    SDL_BlitSurface(image, nullptr, general::ecran, &o);
  }
  platform::flip(general::ecran);
  cadence.endPass();
}

enum class Suite { IMAGE_SUIVANTE, ARRET };

// Fade-in and hold of one picture; ARRET when the viewer skipped or the window was closed.
Suite tenir(SDL_Surface* image, int& a, platform::FramePacer& cadence) {
  const long debut_fondu = platform::ticks();
  const int depart = a;
  int montre = -1;  // the opacity on screen, -1 before the first pass
  for (;;) {
    if (!general::continuer) return Suite::ARRET;
    // Every event queued since the last pass is read before the picture is drawn again: a key
    // behind a moving mouse acts at once.
    while (platform::pollEvent(&general::event)) {
      const SDL_Event& e = general::event;
      if (e.type == SDL_QUIT) {
        general::continuer = false;
        return Suite::ARRET;
      }
      if (e.type == SDL_KEYDOWN) {
        const long sym = e.key.keysym.sym;
        if (sym == controles::C_ECHAP || sym == controles::C_PROP) return Suite::ARRET;
        return Suite::IMAGE_SUIVANTE;
      }
    }
    a = opacite_du_fondu(depart, platform::ticks() - debut_fondu);
    // A picture held at full opacity is not drawn again on every pass.
    montrer(image, a, cadence, a != montre || a < 255);
    montre = a;
  }
}

}  // namespace

bool JouerCinoche(const char* nom) {
  if (!nom) nom = "";
  int k = 1;
  SDL_Surface* image = charger_image(nom, k);
  platform::FramePacer cadence(PAS_FONDU_MS, 1);
  while (image) {
    int a = 100;
    const Suite s = tenir(image, a, cadence);
    if (s == Suite::ARRET) {
      SDL_FreeSurface(image);
      return false;
    }
    for (; a > 0; a -= 50) montrer(image, a, cadence);
    SDL_FreeSurface(image);
    ++k;
    image = charger_image(nom, k);
  }
  return true;
}

bool JouerCinoche(char* nom) { return JouerCinoche(static_cast<const char*>(nom)); }
