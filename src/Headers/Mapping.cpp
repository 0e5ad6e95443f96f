// The drawable roots, the object table and its registration rules, the base behaviour of every
// world object. The frame pass lives in MappingPasse.cpp, collision and proximity in
// MappingCollision.cpp.
#include "Mapping.h"

#include <climits>

#include "Headers.h"
#include "ImagesRapides.h"
#include "MappingInterne.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"
#include "ImagesPlusTard.h"

// ---------------------------------------------------------------------------------------------
// Bliting

Bliting::Bliting()
    : vivant(true),
      layer(0),
      Tas(false),
      TramePrincipale{0, 0, 0, 0},
      image(nullptr),
      position{0, 0, 0, 0},
      type_objet(0),
      image_propre{nullptr, nullptr} {}

Bliting::Bliting(const Bliting& o)
    : vivant(o.vivant),
      layer(o.layer),
      Tas(o.Tas),
      TramePrincipale(o.TramePrincipale),
      image(o.image),
      position(o.position),
      type_objet(o.type_objet),
      image_propre{o.image_propre[0], o.image_propre[1]} {
  // A copy never shares the original's own array.
  if (o.image == o.image_propre) image = image_propre;
}

Bliting& Bliting::operator=(const Bliting& o) {
  if (this == &o) return *this;
  vivant = o.vivant;
  layer = o.layer;
  Tas = o.Tas;
  TramePrincipale = o.TramePrincipale;
  position = o.position;
  type_objet = o.type_objet;
  image_propre[0] = o.image_propre[0];
  image_propre[1] = o.image_propre[1];
  // A source that uses its own array leads to this object's own array, already filled above. A
  // table set from outside is shared by pointer, so both objects then read the same entries.
  image = (o.image == o.image_propre) ? image_propre : o.image;
  return *this;
}

void Bliting::comportement() {}

void Bliting::bliting() {
  if (!image || !image[0] || !general::ecran) return;
  // SDL writes the clipped rectangle back into dst, so it gets a copy; passing position itself
  // would move an object drawn across a screen border.
  SDL_Rect dst = position;
  plus_tard::preparer(image[0]);
  // A frame of zero width or height stands for the whole picture, so an object that never sets
  // TramePrincipale is still drawn complete.
  if (TramePrincipale.w != 0 && TramePrincipale.h != 0) {
    SDL_Rect src = TramePrincipale;
    SDL_BlitSurface(image[0], &src, general::ecran, &dst);
  } else {
    SDL_BlitSurface(image[0], nullptr, general::ecran, &dst);
  }
}

Bliting::~Bliting() {
  // Surfaces belong to the image cache: the object only forgets them.
  if (image == image_propre) {
    image_propre[0] = nullptr;
    image_propre[1] = nullptr;
  }
}

void Bliting::blit_only() { bliting(); }

// ---------------------------------------------------------------------------------------------
// The table

Mapping* Mapping::Objets[Mapping::CAPACITE] = {};
long Mapping::dernier_objet = 0;
Mapping* Mapping::centre_scrolling = nullptr;

namespace {

// The inert object that stands in a freed slot until the slot is reused or the table compacted.
class EmplacementLibre : public Mapping {
 public:
  // The tag constructor skips registration. The default one would reach enregistrer(), which calls
  // placeholder() while its static object is still being built.
  EmplacementLibre() : Mapping(SansEnregistrement{}) {
    vivant = false;
    affichage = false;
    layer = 0;
    camp = 2;
    type_objet = OBJET_QUELCONQUE;
    // No 16-bit position is below SHRT_MIN, so with a zero size the strict overlap test a.x < b.x
    // + b.w cannot hold: the placeholder overlaps nothing.
    position = {SHRT_MIN, SHRT_MIN, 0, 0};
    TramePrincipale = {0, 0, 0, 0};
    image = image_propre;  // both entries null: never acts, never drawn, never probed
  }
  bool recevoirdegats(short, Mapping*, short, double, short) override { return false; }
};

// Built at first use, so it exists even for objects created during static initialisation. Freed
// slots share this one address, which is why they are recognised by comparing pointers.
EmplacementLibre& placeholder() {
  static EmplacementLibre p;
  return p;
}

}  // namespace

namespace monde_internes {
long nb_libres = 0;
unsigned long marque[Mapping::CAPACITE] = {};
unsigned long passe_courante = 0;
bool comportements_en_cours = false;
Mapping* emplacement_libre() { return &placeholder(); }
}  // namespace monde_internes

using monde_internes::nb_libres;

namespace {
// Slot, index, flag and mark change together. An object born during pass 7 is marked 7 and skipped
// until pass 8; one born outside the pass gets 0, which never equals a running pass number.
void occuper(long i, Mapping* m) {
  Mapping::Objets[i] = m;
  m->element_actuel = static_cast<unsigned long>(i);
  m->enregistre = true;
  monde_internes::marque[i] = monde_internes::comportements_en_cours ? monde_internes::passe_courante : 0;
}
}  // namespace

bool Mapping::est_emplacement_libre(const Mapping* m) { return m == &placeholder(); }

long Mapping::places_libres() { return CAPACITE - dernier_objet + nb_libres; }

void Mapping::enregistrer() {
  if (enregistre) return;
  Mapping* libre = &placeholder();
  if (nb_libres > 0) {
    // Searching downwards gives the highest freed slot. The end of the table does not move, so
    // only the mark tells the running pass that the object taking this slot is new.
    for (long i = dernier_objet - 1; i >= 1; --i) {
      if (Objets[i] == libre) {
        occuper(i, this);
        --nb_libres;
        return;
      }
    }
    nb_libres = 0;  // only slot 0 was free: it is never reused
  }
  if (dernier_objet >= CAPACITE) {
    // Full table: the object is refused; its creator drops it.
    element_actuel = HORS_TABLE;
    enregistre = false;
    return;
  }
  occuper(dernier_objet, this);
  ++dernier_objet;
}

// The slot receives the placeholder instead of being closed up, so the indexes of the other
// objects stay valid and a scan under way neither skips nor repeats an entry. Closing up is left
// to the next frame pass.
void Mapping::quitter_table() {
  // DetruireMapping() and the removal of the dead clear enregistre before they delete, so the
  // destructor stops here and does not count a slot that has already gone.
  if (!enregistre) return;
  enregistre = false;
  unsigned long i = element_actuel;
  element_actuel = HORS_TABLE;
  if (i < static_cast<unsigned long>(dernier_objet) && Objets[i] == this) {
    Objets[i] = &placeholder();
    ++nb_libres;
    return;
  }
  // Index out of date (should not happen): find the object by identity.
  for (long k = 0; k < dernier_objet; ++k) {
    if (Objets[k] == this) {
      Objets[k] = &placeholder();
      ++nb_libres;
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Mapping

Mapping::Mapping(SansEnregistrement)
    : camp(2),
      vitesse(0),
      vie(0),
      direction(0),
      colliser(-1),
      affichage(false),
      element_actuel(HORS_TABLE),
      physique(false),
      enregistre(false) {}

Mapping::Mapping()
    : camp(2),
      vitesse(0),
      vie(0),
      direction(0),
      colliser(-1),
      affichage(true),
      element_actuel(HORS_TABLE),
      physique(false),
      enregistre(false) {
  // Registration comes first and may be refused. Construction still goes on to the end, so the
  // creator receives a complete object and has to test enregistre.
  initialisation();
  image = image_propre;
  // The same full-size surface fills both entries, so index 1 also finds a picture when
  // general::dezoom is set.
  SDL_Surface* defaut = AllouerImage("default.png", 0);
  image_propre[0] = defaut;
  image_propre[1] = defaut;
  TramePrincipale = {0, 0, 100, 100};
  physique = false;
  affichage = true;
  layer = 2;
}

// Calling it again on a registered object resets these fields only: position, vitesse, direction,
// pictures and slot keep their values.
void Mapping::initialisation() {
  vie = 0;
  camp = 2;
  Tas = false;
  type_objet = OBJET_QUELCONQUE;
  vivant = true;
  colliser = -1;
  enregistrer();
}

// ---- pre-delete observers ----
namespace monde_crochets {
bool (*hero_en_lunette)() = nullptr;
SDL_Rect* (*cible_du_hero)() = nullptr;
Mapping* (*soldat_controle)() = nullptr;
void (*nettoyer_renforts)() = nullptr;
void (*passe_interfaces)() = nullptr;

namespace {
constexpr int MAX_OBSERVATEURS = 32;
ObservateurDestruction g_observateurs[MAX_OBSERVATEURS] = {};
int g_nb_observateurs = 0;
}  // namespace

// True means the observer is in the list, whether added now or earlier; a null pointer or a full
// list gives false.
bool ajouter_avant_destruction(ObservateurDestruction f) {
  if (!f) return false;
  for (int i = 0; i < g_nb_observateurs; ++i)
    if (g_observateurs[i] == f) return true;
  if (g_nb_observateurs >= MAX_OBSERVATEURS) return false;
  g_observateurs[g_nb_observateurs++] = f;
  return true;
}

void retirer_avant_destruction(ObservateurDestruction f) {
  for (int i = 0; i < g_nb_observateurs; ++i) {
    if (g_observateurs[i] == f) {
      // Shifting the rest down keeps the list packed and the observers in the order they were
      // added.
      for (int k = i + 1; k < g_nb_observateurs; ++k) g_observateurs[k - 1] = g_observateurs[k];
      --g_nb_observateurs;
      return;
    }
  }
}

}  // namespace monde_crochets

void monde_internes::prevenir_destruction(Mapping* m) {
  using namespace monde_crochets;
  // A copy, so an observer may unregister itself while being called.
  ObservateurDestruction copie[MAX_OBSERVATEURS];
  // The count is fixed here too: an observer added during the calls waits for the next
  // destruction, and one removed by another observer is still called this time.
  int n = g_nb_observateurs;
  for (int i = 0; i < n; ++i) copie[i] = g_observateurs[i];
  for (int i = 0; i < n; ++i) copie[i](m);
}

Mapping::~Mapping() {
  // The placeholder is a static object destroyed at program exit. It holds no slot and concerns no
  // observer.
  if (Mapping::est_emplacement_libre(this)) return;
  monde_internes::prevenir_destruction(this);
  quitter_table();
  // Otherwise the camera and the volume computation would go on reading a deleted object.
  if (centre_scrolling == this) centre_scrolling = nullptr;
}

void Mapping::bliting() {
  if (!affichage || !image || !general::ecran) return;
  SDL_Surface* s = image[general::dezoom ? 1 : 0];
  if (!s) return;
  const int W = general::ecran->w;
  const int H = general::ecran->h;
  // The subtraction is done in int because two 16-bit values can differ by more than 16 bits hold:
  // 30000 - (-10000) gives 40000.
  const int sx = static_cast<int>(position.x) - general::Scrolling.x;
  const int sy = static_cast<int>(position.y) - general::Scrolling.y;
  // The frame is measured in world pixels, so it is scaled before the comparison. At zoom 1, a
  // frame 100 wide is drawn while sx is above -100 and below the screen width.
  if (!(sx < W && sx > -TramePrincipale.w * general::zoom && sy < H &&
        sy > -TramePrincipale.h * general::zoom))
    return;
  SDL_Rect src = TramePrincipale;
  SDL_Rect dst = {sature16(sx), sature16(sy), 0, 0};
  BlitImage(s, &src, general::ecran, dst);
}

void Mapping::blit_only() { bliting(); }

bool Mapping::zone_ecran(SDL_Rect&) const { return false; }

void Mapping::Init2() {}
void Mapping::set_cible(SDL_Rect) {}
void Mapping::interragir2(Mapping*) {}
bool Mapping::gethero() { return false; }
void Mapping::sethero(bool) {}
// p_collision() adds this offset to the top of the box, for the mover as well as for the object in
// its way; an override therefore changes where both begin.
int Mapping::relever_decalage_y() { return TramePrincipale.y; }
long Mapping::get_vecteur_y() { return 0; }
long Mapping::get_vecteur_x() { return 0; }
// It goes through the two virtual getters, so a subclass that overrides them need not override
// this one. A component of 40000 comes out as 32767.
SDL_Rect Mapping::get_vecteur() {
  SDL_Rect r = {sature16(get_vecteur_x()), sature16(get_vecteur_y()), 0, 0};
  return r;
}
int Mapping::get_vie_restante() { return vie; }
int Mapping::get_id() { return 0; }
void Mapping::set_objectif(Mapping*) {}
Mapping* Mapping::get_objectif() { return nullptr; }
bool Mapping::possibilite_avoir_objectif() { return false; }
void Mapping::crever() {}
void Mapping::evenementie_incontinue() {}
void Mapping::interragir(Mapping*) {}
bool Mapping::get_enclenche() { return false; }
void Mapping::be_objectif(int, int) {}
void Mapping::reformation(int, int, int, int) {}

// Only the sound is handled: vie is left alone and the result is false, so losing life is up to
// the overrides. With no followed object the volume is the full 127.
bool Mapping::recevoirdegats(short degats, Mapping*, short, double, short) {
  if (degats > 0) Jouer_son(general::Impact, calculer_volume(Mapping::centre_scrolling));
  return false;
}

void Mapping::supblit() {
  if (layer == 0 || !image || !image[0] || !general::ecran) return;
  SDL_Rect src = TramePrincipale;
  // Integer division drops the odd row: a frame 101 high shows its top 50. Unlike bliting(), this
  // one uses image[0] even when general::dezoom is set.
  src.h = static_cast<Uint16>(src.h / 2);
  SDL_Rect dst = {sature16(static_cast<long long>(position.x) - general::Scrolling.x),
                  sature16(static_cast<long long>(position.y) - general::Scrolling.y), 0, 0};
  plus_tard::preparer(image[0]);
  SDL_BlitSurface(image[0], &src, general::ecran, &dst);
}

Mapping* Mapping::get_conducteur() { return nullptr; }

// ---------------------------------------------------------------------------------------------
// Saturated 16-bit positions

Sint16 sature16(long long v) {
  if (v < SHRT_MIN) return SHRT_MIN;
  if (v > SHRT_MAX) return SHRT_MAX;
  return static_cast<Sint16>(v);
}

// The sum is made in long long before it is narrowed: 32760 + 20 gives 32780, stored as 32767,
// where a direct 16-bit addition could wrap to a negative position.
void deplacer_sature(Sint16& coord, long long delta) {
  coord = sature16(static_cast<long long>(coord) + delta);
}
