// Impact effects: blood on a wounded object, explosions with their area damage, smoke puffs.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "Armes.h"
#include "Headers.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"

// ---------------------------------------------------------------------------------------------
// Blood

namespace {
std::vector<Sang*>& SangsVivants() {
  static std::vector<Sang*> v;
  return v;
}

// The cached mirror of each blood frame drawn on a turned target, found once by name and then
// by the frame itself (a name look-up belongs to loading, not to every frame).
SDL_Surface* MiroirDeFrame(SDL_Surface* frame) {
  static auto* connus = new std::unordered_map<SDL_Surface*, SDL_Surface*>();
  auto it = connus->find(frame);
  if (it != connus->end()) return it->second;
  SDL_Surface* m = MiroirDuCache(frame);
  if (m) connus->emplace(frame, m);
  return m;
}
}  // namespace

void Sang::OublierCible(Mapping* detruit) {
  for (Sang* s : SangsVivants())
    if (s->cible == detruit) s->cible = nullptr;
}

Sang::Sang(char* nom, short Direction, Mapping* Cible, SDL_Rect Where, short, double)
    : Mapping(), DirBaseCible(0), nb_image(0), cible(Cible), where(Where), image_en_cours(0), image(nullptr) {
  Tas = true;
  direction = Direction;
  const std::string base = std::string(nom ? nom : "") + (Direction == 1 ? "Gauche/" : "Droite/");
  std::vector<SDL_Surface*> frames;
  for (int k = 1; k <= 100; ++k) {
    SDL_Surface* s = AllouerImage((base + std::to_string(k) + ".png").c_str(), 0);
    if (!s) break;
    frames.push_back(s);
  }
  nb_image = static_cast<short>(frames.size());
  if (nb_image > 0) {
    image = new SDL_Surface*[nb_image];
    std::copy(frames.begin(), frames.end(), image);
  }
  SDL_Surface* premier = nb_image > 0 ? image[0] : nullptr;
  ImageDeBase(this, premier, premier);
  const int h = premier ? premier->h : 0;
  TramePrincipale = {0, 0, static_cast<Uint16>(premier ? premier->w : 0), static_cast<Uint16>(h)};
  DirBaseCible = cible ? cible->direction : 0;
  layer = 5;
  where.y = sature16(static_cast<long>(where.y) - h / 2 + 5);
  cycle.en_cours = true;
  cycle.remise_a_zero();
  if (enregistre) {
    monde_crochets::ajouter_avant_destruction(&Sang::OublierCible);
    SangsVivants().push_back(this);
  }
}

Sang::~Sang() {
  auto& v = SangsVivants();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  delete[] image;
  image = nullptr;
}

void Sang::bliting() {
  if (cycle.cycle(50) == 3) {
    ++image_en_cours;
    cycle.remise_a_zero();
  }
  // Without frames the blood shows nothing and ends at its first frame change.
  if (image_en_cours >= std::max<short>(nb_image, 1) || !cible) {
    vivant = false;
    return;
  }
  if (!affichage || image_en_cours >= nb_image) return;
  const bool retourne = cible->direction != DirBaseCible;
  long x = static_cast<long>(cible->position.x) - general::Scrolling.x;
  const long y = static_cast<long>(cible->position.y) - general::Scrolling.y;
  if ((direction == 0 && !retourne) || (direction == 1 && retourne))
    x += static_cast<long>(cible->TramePrincipale.w) - 2L * cible->TramePrincipale.x;
  SDL_Surface* s = image[image_en_cours];
  if (!retourne) {
    BlitEcran(s, nullptr, x, y);
    return;
  }
  // The frames are pictures of the image cache, and so are their mirrors, made the first time a
  // target turns under that frame and kept like every other mirror. A frame from elsewhere is
  // mirrored for this drawing only.
  if (SDL_Surface* m = MiroirDeFrame(s)) {
    BlitEcran(m, nullptr, x, y);
    return;
  }
  SDL_Surface* m = Symetrie_Horizontale(s);
  BlitEcran(m, nullptr, x, y);
  if (m) SDL_FreeSurface(m);
}

void Sang::blit_only() {}

void Sang::crever() {
  if (Bliting::image) {
    Bliting::image[0] = nullptr;
    Bliting::image[1] = nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Explosions

Explosion::Explosion(P_char dossier, SDL_Rect pos, int Degat)
    : Mapping(), nb_frame(0), degat(Degat), dm_image{0, 0, 0, 0}, frame_en_cours(0), surfaces{} {
  Tas = true;
  camp = 2;
  // The sound is heard from where the explosion happens.
  position = pos;
  const SDL_Rect trame = TramePrincipale;
  TramePrincipale.w = TramePrincipale.h = 0;
  Jouer_son(general::explosion, calculer_volume(Mapping::centre_scrolling));
  TramePrincipale = trame;
  layer = 8;
  const std::string d = dossier.c_str();
  for (int k = 0; k < 10; ++k) {
    const std::string n = d + std::to_string(k + 1) + ".png";
    SDL_Surface* s0 = AllouerImage(n.c_str(), 0);
    if (!s0) break;
    Noms[k] = n.c_str();
    surfaces[0][k] = s0;
    surfaces[1][k] = AllouerImage(n.c_str(), 1);
    nb_frame = static_cast<Uint8>(k + 1);
  }
  ImageDeBase(this, surfaces[0][0], surfaces[1][0]);
  if (nb_frame > 0) {
    position.x = sature16(static_cast<long>(pos.x) - surfaces[0][0]->w / 2);
    position.y = sature16(static_cast<long>(pos.y) - surfaces[0][0]->h / 2);
  }
  cycle.en_cours = true;
  cycle.remise_a_zero();
}

Explosion::~Explosion() {}

void Explosion::comportement() {
  // Without any frame there is nothing to strike with: the explosion ends at once.
  if (nb_frame == 0) {
    vivant = false;
    return;
  }
  vivant = frame_en_cours < nb_frame;
  if (!vivant || cycle.cycle(100) != 3) return;
  const int part = degat / nb_frame;
  const long x = position.x, y = position.y;
  const long n = Mapping::dernier_objet;
  for (long i = 0; i < n && i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || o == this || o->camp == camp || Mapping::est_emplacement_libre(o)) continue;
    const long ox = o->position.x, oy = o->position.y;
    if (x - 100 < ox && ox < x + 100 && y - 100 < oy && oy < y + 100)
      o->recevoirdegats(static_cast<short>(part), this, 0, 0, 0);
  }
  ++frame_en_cours;
  cycle.remise_a_zero();
}

void Explosion::bliting() {
  if (frame_en_cours >= nb_frame) {
    vivant = false;
    return;
  }
  if (!affichage) return;
  BlitEcran(surfaces[general::dezoom ? 1 : 0][frame_en_cours], nullptr,
            static_cast<long>(position.x) - general::Scrolling.x,
            static_cast<long>(position.y) - general::Scrolling.y);
}

void Explosion::blit_only() { bliting(); }

void Creer_Explosion(SDL_Rect pos) {
  Explosion* e = new Explosion(P_char("Armes/Explosion3/"), pos, 0);
  if (!e->enregistre) delete e;
}

// ---------------------------------------------------------------------------------------------
// Smoke puffs

Fumee::Fumee(SDL_Rect pos) : Mapping(), diffusion(0), img(nullptr) {
  Tas = true;
  position = pos;
  physique = false;
  layer = 2;
  img = Partie::AllouerPartie("Armes/Fumee/");
  SDL_Surface* premier = img ? img->Image[0][0][0] : nullptr;
  ImageDeBase(this, premier, img ? img->Image[1][0][0] : nullptr);
  cycle.en_cours = true;
  cycle.remise_a_zero();
  duree.en_cours = true;
  duree.remise_a_zero();
}

Fumee::~Fumee() {}

void Fumee::bliting() {
  const int n = img ? img->relever_nb_frame() : 0;
  if (cycle.cycle(500) == 3) {
    if (n > 0) diffusion = (diffusion + 1) % n;
    cycle.remise_a_zero();
  }
  if (affichage && n > 0) {
    const SDL_Rect p = PositionVue(position.x, position.y);
    const int W = general::ecran ? general::ecran->w : 960;
    const int H = general::ecran ? general::ecran->h : 544;
    const int fw = img->dm_image.w, fh = img->dm_image.h;
    if (-fw < p.x && p.x < W && -fh < p.y && p.y < H && general::ecran)
      img->bliting(diffusion, p, 0, general::dezoom != 0);
  }
  // Once out, its time is no longer looked at (the frozen screens still show it until the level
  // goes on and takes it away).
  if (vivant && duree.cycle(2000) == 3) vivant = false;
}

void Fumee::blit_only() { bliting(); }

bool Fumee::zone_ecran(SDL_Rect& zone) const {
  const SDL_Rect p = PositionVue(position.x, position.y);
  int w = 0, h = 0;
  const int n = img ? img->relever_nb_frame() : 0;
  for (int e = 0; e < 2; ++e)
    for (int d = 0; d < 2; ++d)
      for (int k = 0; k < n && k < 11; ++k)
        if (const SDL_Surface* s = img->Image[e][d][k]) {
          w = std::max(w, s->w);
          h = std::max(h, s->h);
        }
  zone = {p.x, p.y, static_cast<Uint16>(w), static_cast<Uint16>(h)};
  return true;
}
