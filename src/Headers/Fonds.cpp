#include "Fonds.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FormatEcran.h"
#include "Headers.h"
#include "ImagesRapides.h"
#include "Ombre.h"
#include "platform/PlainFile.h"

namespace {
// A picture of one frame has nothing to advance: its timer is not looked at (a frozen screen
// showing it then has no timer coming due).
void avancer(Timing& cycle, int& frame_en_cours, int nb_frame) {
  if (nb_frame > 1 && cycle.cycle(200) == 3) {
    ++frame_en_cours;
    cycle.remise_a_zero();
  }
  if (frame_en_cours >= nb_frame) frame_en_cours = 0;
}

void demarrer(Timing& t) {
  t.en_cours = true;
  t.remise_a_zero();
}

// Ground and underground tiles: i from S.x / w - 2 to S.x / w + W / w + 1 (divisions truncating
// toward zero), the tile at (i * w - S.x, y).
void paver(SDL_Surface* s, long w, long y) {
  if (!s || w <= 0) return;
  const long sx = general::Scrolling.x;
  const long debut = sx / w - 2;
  const long fin = sx / w + LargeurEcran() / w + 1;
  for (long i = debut; i <= fin; ++i) BlitEntier(s, i * w - sx, y);
}

// The backdrops alive now (a level has one; tests may make more).
std::vector<const Fond*>& fonds_vivants() {
  static auto* v = new std::vector<const Fond*>();
  return *v;
}

// A frame SDL copies as it is (no transparency of any kind) over the whole screen from (x, y).
bool couvre(const SDL_Surface* f, long x, long y, const SDL_Surface* ecran) {
  return SansTransparence(f) && x <= 0 && y <= 0 && x + f->w >= ecran->w && y + f->h >= ecran->h;
}
}  // namespace

bool FondCouvreEcran(const SDL_Surface* ecran) {
  if (!ecran) return false;
  const SDL_Rect& c = ecran->clip_rect;
  if (c.x != 0 || c.y != 0 || c.w != ecran->w || c.h != ecran->h) return false;
  for (const Fond* f : fonds_vivants()) {
    // Drawn this pass: held by the object table, alive, with a frame, on a drawn layer.
    if (!f->enregistre || !f->vivant || !f->image[0] || f->layer > 9 || f->nb_frame <= 0) continue;
    const unsigned long k = f->element_actuel;
    if (k >= static_cast<unsigned long>(Mapping::dernier_objet) || Mapping::Objets[k] != f) continue;
    bool toutes = true;
    for (int k = 0; k < f->nb_frame && toutes; ++k)
      toutes = couvre(f->frames[k], f->position.x, f->position.y, ecran);
    if (toutes) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Fond

Fond::Fond(char* dir) : nb_frame(0), frame_en_cours(0), Ambiance(new Musique{nullptr}) {
  nb_frame = ChargerFrames(dir, NombreJ, 10, frames);
  image[0] = frames[0];
  image[1] = frames[0];
  if (frames[0]) {
    TramePrincipale = {0, 0, static_cast<Uint16>(frames[0]->w), static_cast<Uint16>(frames[0]->h)};
  }
  position = {0, 0, 0, 0};
  layer = 0;
  physique = false;
  demarrer(cycle);

  const std::string son = std::string(dir ? dir : "") + "Ambiance.wav";
  Ambiance->musique = platform::isPlainFile(son) ? FSOUND_Stream_Open(son.c_str(), 2, 0, 0) : nullptr;
  FSOUND_Stream_SetLoopCount(Ambiance->musique, -1);
  FSOUND_Stream_Play(0, Ambiance->musique);
  FSOUND_SetVolume(0, 128);
  fonds_vivants().push_back(this);
}

Fond::~Fond() {
  auto& v = fonds_vivants();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  image[0] = image[1] = nullptr;
  LibererFrames(frames, nb_frame);
  if (Ambiance) {
    // A missing ambience file never opened a stream: there is nothing to stop or close.
    if (Ambiance->musique) {
      FSOUND_Stream_Stop(Ambiance->musique);
      FSOUND_Stream_Close(Ambiance->musique);
    }
    FSOUND_SetVolume(0, 0);
    delete Ambiance;
    Ambiance = nullptr;
  }
}

void Fond::bliting() {
  avancer(cycle, frame_en_cours, nb_frame);
  if (frame_en_cours < nb_frame) BlitEntier(frames[frame_en_cours], position.x, position.y);
}

void Fond::blit_only() { bliting(); }

// ---------------------------------------------------------------------------------------------
// Sol

Sol::Sol(char* dir) : nb_frame(0), frame_en_cours(0) {
  nb_frame = ChargerFrames(dir, Nombre, 10, frames);
  image[0] = frames[0];
  image[1] = frames[0];
  TramePrincipale = {0, 0, 0, 0};
  if (frames[0]) {
    TramePrincipale.w = static_cast<Uint16>(frames[0]->w);
    TramePrincipale.h = static_cast<Uint16>(frames[0]->h);
  }
  layer = 1;
  position = {0, sature16(static_cast<long long>(HauteurEcran()) - TramePrincipale.h), 0, 0};
  physique = false;
  demarrer(cycle);
}

Sol::~Sol() {
  image[0] = image[1] = nullptr;
  LibererFrames(frames, nb_frame);
}

void Sol::bliting() {
  avancer(cycle, frame_en_cours, nb_frame);
  if (nb_frame <= 0 || !frames[0]) return;
  SDL_Surface* s = frames[frame_en_cours < nb_frame ? frame_en_cours : 0];
  paver(s, frames[0]->w, static_cast<long>(position.y) - general::Scrolling.y);
}

void Sol::blit_only() { bliting(); }

// ---------------------------------------------------------------------------------------------
// SSol

SSol::SSol(char* dir) : nb_frame(0), frame_en_cours(0), remplissage(nullptr) {
  const std::string nom = std::string(dir ? dir : "") + "ssol.png";
  SDL_Surface* brut = platform::isPlainFile(nom) ? IMG_Load(nom.c_str()) : nullptr;
  if (brut && SDL_GetVideoSurface()) {
    SDL_Surface* c = brut->format->Amask ? FormatEcranAlpha(brut) : FormatEcran(brut);
    if (c) {
      SDL_FreeSurface(brut);
      brut = c;
    }
  }
  remplissage = brut;
  // Tiled over the whole view below the ground line: drawn by its visible pixels, not by SDL's
  // per-pixel blender (unchanged until the destructor).
  images_rapides::garder(remplissage);
  nb_frame = remplissage ? 1 : 0;
  image[0] = remplissage;
  image[1] = nullptr;  // only the full-size image is kept
  TramePrincipale = {0, 0, 0, 0};
  if (remplissage) {
    TramePrincipale.w = static_cast<Uint16>(remplissage->w);
    TramePrincipale.h = static_cast<Uint16>(remplissage->h);
  }
  layer = 0;
  position = {0, sature16(static_cast<long long>(HauteurEcran()) - TramePrincipale.h), 0, 0};
  physique = false;
  demarrer(cycle);
}

SSol::~SSol() {
  image[0] = image[1] = nullptr;
  images_rapides::oublier(remplissage);
  if (remplissage) SDL_FreeSurface(remplissage);
  remplissage = nullptr;
}

void SSol::bliting() {
  avancer(cycle, frame_en_cours, nb_frame);
  if (!remplissage || remplissage->h <= 0) return;
  const long h = remplissage->h;
  const long sy = general::Scrolling.y;
  // Every row from the ground line down to where the camera looks (none above the line).
  for (long r = 0; r < sy / h + 1; ++r) paver(remplissage, remplissage->w, HauteurEcran() - sy + r * h);
}

void SSol::blit_only() { bliting(); }
