/*
 * Builds, draws, damages and releases the props of a level, and tells the objectives which targets
 * are in the object table. Constructors get pictures in two ways: from the shared cache, which
 * keeps them, or as a private frame series that the destructor must free. Drawing subtracts
 * general::Scrolling from the world position and blits the whole picture; animated props and smoke
 * also step their animation at that moment. Damage lowers vie until a target or shield stops being
 * solid, and comportement then finishes timed changes. The look-ups at the end scan
 * Mapping::Objets afresh at each call.
 */
#include "Ombre.h"

#include <algorithm>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "Armes.h"
#include "FormatEcran.h"
#include "Headers.h"
#include "ImagesRapides.h"
#include "OuvrirImage.h"
#include "platform/PlainFile.h"
#include "ImagesPlusTard.h"

// ---------------------------------------------------------------------------------------------
// Shared helpers

bool SurEcran(long sx, long sy, int w, int h) {
  // The strict tests leave out a frame that only touches an edge: at zoom 0.5 a frame 40 wide
  // needs sx above -20, so -19 passes and -20 does not.
  return sx < LargeurEcran() && sx > -w * general::zoom && sy < HauteurEcran() && sy > -h * general::zoom;
}

// Scales the point and the scrolling, then adds the margin the zoom frees: half of it on the left,
// all of it on top, so the zoomed view is centred across and rests on the bottom edge. On an 800
// wide screen at zoom 0.5, p.x = 1000 with Scrolling.x = 200 gives 500 - 100 + 200 = 600. Each
// intermediate value is truncated and held in 16 bits, so the order of the steps affects the last
// pixel.
SDL_Rect PointEcranZoome(SDL_Rect p) {
  const double z = general::zoom;
  double x = static_cast<double>(sature16(static_cast<long long>(p.x * z))) - general::Scrolling.x * z;
  x = static_cast<double>(sature16(static_cast<long long>(x)));
  x = x + LargeurEcran() * (1 - z) * 0.5;
  double y = static_cast<double>(sature16(static_cast<long long>(p.y * z))) - general::Scrolling.y * z;
  y = static_cast<double>(sature16(static_cast<long long>(y)));
  y = y + HauteurEcran() * (1 - z);
  SDL_Rect r = {sature16(static_cast<long long>(x)), sature16(static_cast<long long>(y)), 0, 0};
  return r;
}

void BlitEntier(SDL_Surface* s, long sx, long sy) {
  if (!s || !general::ecran) return;
  // SDL_Rect holds 16-bit coordinates; a plain cast of a far-off position such as 40000 would wrap
  // to a negative one and could bring the picture back on screen.
  BlitImage(s, general::ecran, SDL_Rect{sature16(sx), sature16(sy), 0, 0});
}

namespace {
// Pictures straight from the image loader are converted once for fast blits, like the cache does.
SDL_Surface* convertir(SDL_Surface* brut) {
  // Takes ownership of brut: the caller must go on with the returned pointer only, since a
  // successful conversion frees the original. With no video mode set there is no display format to
  // convert to, so the picture comes back as it is.
  if (!brut || !SDL_GetVideoSurface()) return brut;
  SDL_Surface* s = brut->format->Amask ? FormatEcranAlpha(brut) : FormatEcran(brut);
  // A failed conversion keeps the slower original rather than losing the picture.
  if (!s) return brut;
  SDL_FreeSurface(brut);
  return s;
}

// The copy is made with new[], so its owner must release it with delete[]. A null name becomes an
// empty string, which spares the destructors and readers of nom a special case.
char* copie(const char* t) {
  if (!t) t = "";
  char* c = new char[std::strlen(t) + 1];
  std::strcpy(c, t);
  return c;
}

std::string avec(const char* a, const char* b) { return std::string(a ? a : "") + (b ? b : ""); }

// Frame (0, 0, w, h) of a picture, 0 x 0 when it is missing.
SDL_Rect trame_de(SDL_Surface* s) {
  SDL_Rect r = {0, 0, 0, 0};
  if (s) {
    r.w = static_cast<Uint16>(s->w);
    r.h = static_cast<Uint16>(s->h);
  }
  return r;
}

// A shade's picture drawn at half: per-surface alpha 128, which SDL applies to pictures without
// an alpha channel only; a picture with its own alpha has every pixel's alpha halved instead, so
// the veil is the same whatever the file's format. Done before the picture is ever drawn (the
// fast drawing lists a picture's visible pixels once).
void voiler(SDL_Surface* s) {
  if (!s) return;
  // The pixels are read and rewritten below, so a picture whose making was put off has to exist
  // first.
  plus_tard::preparer(s);
  SDL_SetAlpha(s, SDL_SRCALPHA, 128);
  const SDL_PixelFormat* f = s->format;
  if (!f->Amask) return;
  const int b = f->BytesPerPixel;
  // Pixels are handled as packed values of 2 to 4 bytes copied through a 32-bit word; other depths
  // keep just the surface alpha set above.
  if (b < 2 || b > 4) return;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    Uint8* ligne = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint8* p = ligne + x * b;
      Uint32 v = 0;
      std::memcpy(&v, p, b);
      Uint8 r, g, bl, a;
      SDL_GetRGBA(v, s->format, &r, &g, &bl, &a);
      // The added 127 rounds to the nearest value: 255 becomes 128 and 0 stays 0. The change is
      // written into the picture, so a second pass would take 128 down to 64.
      v = SDL_MapRGBA(s->format, r, g, bl, static_cast<Uint8>((a * 128 + 127) / 255));
      std::memcpy(p, &v, b);
    }
  }
  SDL_UnlockSurface(s);
}

// The 200 ms animation step shared by animated props and smoke clouds.
// Where frames drawn at the object's place land: the largest of them, from its top-left corner.
bool zone_des_frames(SDL_Surface* const* frames, int nb_frame, const SDL_Rect& position, SDL_Rect& zone) {
  // Width and height are maximised separately, so frames of 40 x 30 and 32 x 50 give a zone of 40
  // x 50 that covers them both. With no frame the zone is empty but the answer is still true.
  int w = 0, h = 0;
  for (int k = 0; k < nb_frame && k < 10; ++k)
    if (frames[k]) {
      w = std::max(w, frames[k]->w);
      h = std::max(h, frames[k]->h);
    }
  zone = {sature16(static_cast<long>(position.x) - general::Scrolling.x),
          sature16(static_cast<long>(position.y) - general::Scrolling.y), static_cast<Uint16>(w),
          static_cast<Uint16>(h)};
  return true;
}

// One frame has nothing to advance: its timer is not looked at (a frozen screen showing it then
// has no timer coming due).
void avancer_frame(Timing& cycle, int& frame_en_cours, int nb_frame) {
  if (nb_frame > 1 && cycle.cycle(200) == 3) {
    ++frame_en_cours;
    cycle.remise_a_zero();
  }
  // Wraps after the last frame. It also covers an empty series: the index stays 0, and the
  // callers' test against nb_frame then draws nothing.
  if (frame_en_cours >= nb_frame) frame_en_cours = 0;
}
}  // namespace

int ChargerFrames(const char* prefixe, char* const* noms, int max, SDL_Surface** frames) {
  // The owners' frames arrays have 10 entries; noms must hold at least as many names as the capped
  // max.
  if (max > 10) max = 10;
  for (int k = 0; k < max; ++k) frames[k] = nullptr;
  int n = 0;
  for (int k = 0; k < max; ++k) {
    std::string nom = avec(prefixe, noms[k]);
    SDL_Surface* s = convertir(platform::isPlainFile(nom) ? IMG_Load(nom.c_str()) : nullptr);
    // Stopping at the first gap keeps the loaded frames contiguous from 0, so the count alone is
    // enough to walk, draw and free them.
    if (!s) break;
    images_rapides::garder(s);  // unchanged until LibererFrames: drawn by its visible pixels
    frames[n++] = s;
  }
  return n;
}

void LibererFrames(SDL_Surface** frames, int n) {
  for (int k = 0; k < n; ++k) {
    // The fast-drawing entry goes while the surface still exists; once freed, its address could be
    // given to another picture.
    images_rapides::oublier(frames[k]);
    if (frames[k]) SDL_FreeSurface(frames[k]);
    frames[k] = nullptr;
  }
}

namespace props_crochets {
void (*creer_explosion)(SDL_Rect centre) = &Creer_Explosion;
}

// ---------------------------------------------------------------------------------------------
// Objet

Objet::Objet(char* N, SDL_Rect p) {
  std::string nom = avec("Objets/", N);
  // Index 0 is the full-size picture and index 1 the half-size copy; the prop's frame is measured
  // on the full-size one.
  image[0] = AllouerImage(nom.c_str(), 0);
  image[1] = AllouerImage(nom.c_str(), 1);
  TramePrincipale = trame_de(image[0]);
  position = p;
  physique = false;
  layer = 2;
}

// Nothing to free: both pictures belong to the cache and may be shared with other props of the
// same name.
Objet::~Objet() {}

void Objet::interragir(Mapping* m) {
  // Layers are drawn in ascending order, so layer 0 comes before this prop's layer 2 and the
  // soldier ends up covered. One already on layer 0, 1 or 2 is left where it is.
  if (m && m->layer > 2) m->layer = 0;
}

// ---------------------------------------------------------------------------------------------
// Objets_Animes

Objets_Animes::Objets_Animes(char* N, SDL_Rect p) : nb_frame(0), frame_en_cours(0) {
  nb_frame = ChargerFrames(N, Nombre, 10, frames);
  // Both scales point to the first frame, as a private series has no half-size copies. These are
  // aliases: the frames array is the owner.
  image[0] = frames[0];
  image[1] = frames[0];
  TramePrincipale = trame_de(frames[0]);
  position = p;
  physique = false;
  layer = 2;
  cycle.en_cours = true;
  cycle.remise_a_zero();
}

Objets_Animes::~Objets_Animes() {
  // The aliases are cleared before the frames are freed, so the base destructor, which runs after
  // this body, finds no dangling pointer.
  image[0] = image[1] = nullptr;
  LibererFrames(frames, nb_frame);
}

void Objets_Animes::bliting() {
  avancer_frame(cycle, frame_en_cours, nb_frame);
  if (frame_en_cours < nb_frame)
    BlitEntier(frames[frame_en_cours], static_cast<long>(position.x) - general::Scrolling.x,
               static_cast<long>(position.y) - general::Scrolling.y);
}

// Goes through bliting, so a draw-only pass moves the animation on too.
void Objets_Animes::blit_only() { bliting(); }

bool Objets_Animes::zone_ecran(SDL_Rect& zone) const {
  return zone_des_frames(frames, nb_frame, position, zone);
}

void Objets_Animes::interragir(Mapping* m) {
  if (m && m->layer > 2) m->layer = 1;
}

// ---------------------------------------------------------------------------------------------
// Ombre

Ombre::Ombre(char* M, SDL_Rect p) : nom(copie(M)) {
  std::string n = avec("Ombres/", M);
  // Must be asked before AllouerImage, which brings the picture into the cache. Without it, a
  // second shade of the same name would veil the shared picture again and make it fainter with
  // each construction.
  const bool deja_en_cache = ReleverSlotImage(n.c_str()) >= 0;
  image[0] = AllouerImage(n.c_str(), 0);
  image[1] = AllouerImage(n.c_str(), 1);
  if (!deja_en_cache) {
    // Shades are half transparent; only the construction that brings the picture in sets it.
    voiler(image[0]);
    // A half-size copy not made yet picks its pixels from the veiled picture when first drawn:
    // the veil acts on each pixel alone, so they come out veiled as well.
    if (plus_tard::en_attente(image[1]))
      SDL_SetAlpha(image[1], SDL_SRCALPHA, 128);
    else
      voiler(image[1]);
  }
  TramePrincipale = trame_de(image[0]);
  position = p;
  layer = 6;
}

Ombre::~Ombre() {
  delete[] nom;
  nom = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Fumi

Fumi::Fumi(char* dir, SDL_Rect pos) : nb_frame(0), frame_en_cours(0) {
  type_objet = OBJET_FUMEE;
  cycle.en_cours = true;
  cycle.remise_a_zero();
  Mort.en_cours = true;
  Mort.remise_a_zero();
  nb_frame = ChargerFrames(dir, Nombre, 10, frames);
  image[0] = frames[0];
  image[1] = frames[0];
  physique = false;
  layer = 2;
  TramePrincipale = trame_de(frames[0]);
  position = pos;
  // pos is the centre of the cloud while position is its top-left corner: a 64 x 48 frame at (100,
  // 100) is placed at (68, 76). With no frame loaded the shift is zero.
  deplacer_sature(position.x, -(TramePrincipale.w / 2));
  deplacer_sature(position.y, -(TramePrincipale.h / 2));
}

Fumi::~Fumi() {
  image[0] = image[1] = nullptr;
  LibererFrames(frames, nb_frame);
}

void Fumi::bliting() {
  avancer_frame(cycle, frame_en_cours, nb_frame);
  if (frame_en_cours < nb_frame)
    BlitEntier(frames[frame_en_cours], static_cast<long>(position.x) - general::Scrolling.x,
               static_cast<long>(position.y) - general::Scrolling.y);
}

void Fumi::blit_only() { bliting(); }

bool Fumi::zone_ecran(SDL_Rect& zone) const { return zone_des_frames(frames, nb_frame, position, zone); }

// ---------------------------------------------------------------------------------------------
// Objet_Destructible

namespace {
// Life is stored in a short; clamping turns 40000 into 32767, where a bare cast would give a
// negative life.
short en_16_bits(int v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<short>(v);
}
}  // namespace

Objet_Destructible::Objet_Destructible(char* N, SDL_Rect p) : vie_max(100), nom(copie(N)), detruit(false) {
  static const char* const etats[3] = {"intact.png", "endommage.png", "detruit.png"};
  std::string D = avec("Objets_destructibles/", N) + "/";
  for (int e = 0; e < 3; ++e) {
    std::string n = D + etats[e];
    Images[0][e] = AllouerImage(n.c_str(), 0);
    Images[1][e] = AllouerImage(n.c_str(), 1);
  }
  camp = 2;
  affichage = true;
  vivant = true;
  // Stays off while the target stands; recevoirdegats starts it at the fatal hit, and comportement
  // shows the wreck 500 ms later.
  cycle.en_cours = false;
  type_objet = OBJET_DESTRUCTIBLE;
  image[0] = Images[0][0];
  image[1] = Images[1][0];
  vie = 100;
  TramePrincipale = trame_de(Images[0][0]);
  position = p;
  layer = 2;
  physique = true;
}

Objet_Destructible::~Objet_Destructible() {
  delete[] nom;
  nom = nullptr;
}

void Objet_Destructible::comportement() {
  if (cycle.cycle(500) == 3) detruit = true;
}

void Objet_Destructible::bliting() {
  if (!affichage) return;
  const long sx = static_cast<long>(position.x) - general::Scrolling.x;
  const long sy = static_cast<long>(position.y) - general::Scrolling.y;
  if (!SurEcran(sx, sy, TramePrincipale.w, TramePrincipale.h)) return;
  // The half uses integer division: with vie_max 100 the intact picture lasts down to 51 and the
  // damaged one starts at 50. The damaged picture also covers the delay between vie reaching 0 and
  // detruit being set.
  const int e = detruit ? 2 : (vie > vie_max / 2 ? 0 : 1);
  BlitEntier(Images[general::dezoom ? 1 : 0][e], sx, sy);
}

void Objet_Destructible::blit_only() { bliting(); }

void Objet_Destructible::be_objectif(int c, int v) {
  camp = static_cast<short>(c);
  vie = en_16_bits(v);
  vie_max = vie;
}

bool Objet_Destructible::recevoirdegats(short degats, Mapping*, short, double, short) {
  // Refusing hits once vie is 0 makes the blast and the timer start once per life given to the
  // target.
  if (vie <= 0 || degats <= 0) return false;
  vie = static_cast<short>(vie > degats ? vie - degats : 0);
  if (vie == 0) {
    SDL_Rect coin = {sature16(static_cast<long long>(position.x) + TramePrincipale.w),
                     sature16(static_cast<long long>(position.y) + TramePrincipale.h), 0, 0};
    if (props_crochets::creer_explosion) props_crochets::creer_explosion(coin);
    cycle.en_cours = true;
    cycle.remise_a_zero();
    physique = false;
  }
  return true;
}

bool Objet_Destructible::get_be_objectif() { return camp == 2; }

// ---------------------------------------------------------------------------------------------
// Boucliers

Boucliers::Boucliers() : vie_max(0), nom(nullptr), detruit(false) {}

Boucliers::Boucliers(const char* image_nom, SDL_Rect pos, int v)
    : vie_max(0), nom(copie(image_nom)), detruit(false) {
  image[0] = AllouerImage(image_nom, 0);
  image[1] = AllouerImage(image_nom, 1);
  TramePrincipale = trame_de(image[0]);
  position = pos;
  vie = en_16_bits(v);
  vie_max = vie;
  physique = true;
  affichage = true;
  camp = 2;
  layer = 5;
  cycle.en_cours = true;
  cycle.remise_a_zero();
}

Boucliers::~Boucliers() {
  delete[] nom;
  nom = nullptr;
}

void Boucliers::comportement() {
  // Age ends the wall whatever life it has left; clearing vivant is the same signal that a fatal
  // hit gives.
  if (cycle.cycle(10000) == 3) vivant = false;
}

void Boucliers::bliting() {
  if (!affichage || !image) return;
  const long sx = static_cast<long>(position.x * general::zoom) - general::Scrolling.x;
  const long sy = static_cast<long>(position.y * general::zoom) - general::Scrolling.y;
  if (!SurEcran(sx, sy, TramePrincipale.w, TramePrincipale.h)) return;
  BlitEntier(image[0], sx, sy);
}

void Boucliers::blit_only() { bliting(); }

void Boucliers::be_objectif(int c, int v) {
  camp = static_cast<short>(c);
  vie = en_16_bits(v);
  vie_max = vie;
}

bool Boucliers::recevoirdegats(short degats, Mapping*, short, double, short) {
  if (degats < 1) return false;
  // Damage equal to the remaining life is fatal: 30 against 30 takes the else branch. The wall has
  // no wreck stage, so it stops being solid and alive in the same call.
  if (vie - degats > 0) {
    vie = static_cast<short>(vie - degats);
  } else {
    vie = 0;
    physique = false;
    vivant = false;
  }
  return true;
}

bool Boucliers::get_be_objectif() { return camp == 2; }

// ---------------------------------------------------------------------------------------------
// Look-ups

namespace {
// Stops at the first object that satisfies f. Slots of the table can be null, so f is called on
// real objects only.
template <class F>
bool un_objet(F f) {
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* m = Mapping::Objets[i];
    if (m && f(m)) return true;
  }
  return false;
}
}  // namespace

// Looks at kind and side but not at life, so a target already destroyed still counts while it is
// in the table.
bool ReleverObjetsaDetruire() {
  return un_objet([](Mapping* m) { return m->type_objet == OBJET_DESTRUCTIBLE && m->camp == 1; });
}

bool ReleverObjetsaDefendre() {
  return un_objet([](Mapping* m) { return m->type_objet == OBJET_DESTRUCTIBLE && m->camp == 0; });
}

// Unlike the two look-ups above, leaves out targets whose life is spent, which makes it the one
// that tells how many are still standing.
int Relever_nb_Objets_Destructibles(int c) {
  int n = 0;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* m = Mapping::Objets[i];
    if (m && m->type_objet == OBJET_DESTRUCTIBLE && m->camp == c && m->vie > 0) ++n;
  }
  return n;
}
