// Animation strips and their cache.
#include "Partie.h"

#include <string>
#include <unordered_map>

#include "Headers.h"
#include "ImagesPlusTard.h"
#include "ImagesRapides.h"
#include "OuvrirImage.h"

std::vector<Partie*>& Partie::Parties = *new std::vector<Partie*>();
std::deque<P_char> Partie::nom_Parties;
std::vector<long> Partie::nb_apparition;
std::uint32_t Partie::nb_parties = 0;
long Partie::derniere_Partie_demandee = -1;
long Partie::derniere_Partie_stockee = -1;

namespace {
constexpr int MAX_FRAMES = 10;

std::unordered_map<std::string, long>& index_parties() {
  static std::unordered_map<std::string, long> index;
  return index;
}

long chercher(const char* nom) {
  // One key buffer for every look-up: a strip is asked for by name many times a soldier.
  thread_local std::string cle;
  cle.assign(nom ? nom : "");
  auto it = index_parties().find(cle);
  return it == index_parties().end() ? -1 : it->second;
}

void ajouter(const char* nom, Partie* p) {
  long i = static_cast<long>(Partie::nb_parties);
  Partie::Parties.push_back(p);
  Partie::nom_Parties.emplace_back(nom ? nom : "");
  Partie::nb_apparition.push_back(1);
  index_parties().emplace(nom ? nom : "", i);
  Partie::nb_parties = static_cast<std::uint32_t>(i + 1);
  Partie::derniere_Partie_demandee = i;
}
}  // namespace

void Partie::OublierParties() {
  static std::vector<Partie*>& anciennes = *new std::vector<Partie*>();
  anciennes.insert(anciennes.end(), Parties.begin(), Parties.end());
  Parties.clear();
  nom_Parties.clear();
  nb_apparition.clear();
  index_parties().clear();
  nb_parties = 0;
  derniere_Partie_demandee = -1;
  derniere_Partie_stockee = -1;
}

Partie::Partie() : nb_frame(0), nb_utilisation(nullptr), ref(0), dm_image(), Noms(), Image() {}

Partie::Partie(P_char nom) : Partie() {
  for (int k = 0; k < MAX_FRAMES; ++k) {
    char* n = constconcatenation(nom.texte, Nombre[k]);
    Noms[0][k] = n;
    delete[] n;
    Noms[1][k] = Noms[0][k];
    Noms[1][k] + "1";
    if (!AllouerImage(Noms[0][k].texte, 0, false)) break;
    nb_frame = static_cast<Uint8>(k + 1);
  }
  for (int k = 0; k < nb_frame; ++k) {
    if (!AllouerImage(Noms[1][k].texte, 0, false))
      StockerMiroir(Noms[1][k].texte, AllouerImage(Noms[0][k].texte, 0, false));
    Image[0][0][k] = AllouerImage(Noms[0][k].texte, 0, false);
    Image[0][1][k] = AllouerImage(Noms[1][k].texte, 0, false);
    Image[1][0][k] = AllouerImage(Noms[0][k].texte, 1, false);
    Image[1][1][k] = AllouerImage(Noms[1][k].texte, 1, false);
  }
  if (nb_frame > 0 && Image[0][0][0]) {
    dm_image.h = static_cast<Uint16>(Image[0][0][0]->h);
    dm_image.w = static_cast<Uint16>(Image[0][0][0]->w);
  }
}

Partie* Partie::AllouerPartie(const char* nom) {
  long i = chercher(nom);
  if (i >= 0) {
    ++nb_apparition[i];
    derniere_Partie_demandee = i;
    return Parties[i];
  }
  // A strip whose first frame is known to be missing has no frame at all: most clothing layers
  // lack some movements, and a soldier asks for all of them. That is seen from the frame's name
  // alone, without building the strip to throw it away.
  {
    const char* n = nom ? nom : "";
    if (n[0] == ' ') ++n;
    thread_local std::string premiere;
    premiere.assign(n).append(Nombre[0]);
    if (ImageConnueAbsente(premiere)) return nullptr;
  }
  Partie* p = new Partie(P_char(nom ? nom : ""));
  if (p->nb_frame == 0) {
    delete p;
    return nullptr;
  }
  ajouter(nom, p);
  return p;
}

void Partie::StockerPartie(const char* nom, Partie* p) {
  long i = chercher(nom);
  if (i >= 0) {
    derniere_Partie_stockee = i;
    return;
  }
  if (!p) return;
  ajouter(nom, p);
}

int Partie::relever_nb_frame() { return nb_frame; }

P_char* Partie::ReleverNoms(int k) {
  static P_char paire[2];
  if (k < 0 || k >= nb_frame || k >= MAX_FRAMES || !Image[0][0][k]) {
    paire[0] = "";
    paire[1] = "";
  } else {
    paire[0] = Noms[0][k];
    paire[1] = Noms[1][k];
  }
  return paire;
}

void Partie::ChangerImage(P_char* noms, int k) {
  if (!noms || k < 0 || k >= MAX_FRAMES || k > nb_frame) return;
  Noms[0][k] = noms[0];
  Noms[1][k] = noms[1];
  if (k == nb_frame) ++nb_frame;
  Image[0][0][k] = AllouerImage(Noms[0][k].texte, 0, false);
  Image[0][1][k] = AllouerImage(Noms[1][k].texte, 0, false);
  Image[1][0][k] = AllouerImage(Noms[0][k].texte, 1, false);
  Image[1][1][k] = AllouerImage(Noms[1][k].texte, 1, false);
  if (k == 0) {
    dm_image.w = Image[0][0][0] ? static_cast<Uint16>(Image[0][0][0]->w) : 0;
    dm_image.h = Image[0][0][0] ? static_cast<Uint16>(Image[0][0][0]->h) : 0;
  }
}

SDL_Surface* Partie::ReleverImage(int k, int direction) {
  if (k < 0 || k >= nb_frame || k >= MAX_FRAMES) return nullptr;
  return Image[general::dezoom ? 1 : 0][direction == 1 ? 1 : 0][k];
}

int Partie::relever_largeur() { return dm_image.w; }

int Partie::relever_largeur(int k) {
  if (k < 0 || k >= nb_frame || k >= MAX_FRAMES || !Image[0][0][k]) return 0;
  return Image[0][0][k]->w;
}

void Partie::bliting(int frame, SDL_Rect pos, int direction, bool scale) {
  if (nb_frame == 0 || !general::ecran) return;
  int f = frame % nb_frame;
  if (f < 0) f += nb_frame;
  SDL_Surface* s = Image[scale ? 1 : 0][direction == 1 ? 1 : 0][f];
  if (!s) return;
  // The first frame drawn (turned, zoomed out, or at all) brings the strip's other frames with it,
  // the animation shows them within the second, and then the frames facing the other way, which
  // the soldier shows as soon as it turns: they are written in the waits after this pass, ahead of
  // their first drawing, rather than all in this one.
  if (plus_tard::preparer_maintenant(s)) {
    const int sens = direction == 1 ? 1 : 0;
    for (int k = 1; k < nb_frame; ++k)
      plus_tard::preparer_dans_l_attente(Image[scale ? 1 : 0][sens][(f + k) % nb_frame]);
    for (int k = 0; k < nb_frame; ++k)
      plus_tard::preparer_dans_l_attente(Image[scale ? 1 : 0][1 - sens][(f + k) % nb_frame]);
  }
  BlitImage(s, general::ecran, pos);
}

void Partie::preparer_d_avance(int frame, int direction) {
  if (nb_frame == 0) return;
  int f = frame % nb_frame;
  if (f < 0) f += nb_frame;
  for (int k = 0; k < nb_frame; ++k)
    plus_tard::preparer_dans_l_attente(Image[0][direction == 1 ? 1 : 0][(f + k) % nb_frame]);
}
