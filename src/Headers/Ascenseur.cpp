/*
 * Moves the lifts and draws them and their stop buttons. In one step of comportement a lift scans
 * Mapping::Objets for soldiers overlapping it, sets their height, chooses a direction from living
 * riders and button contact, and moves itself last. Buttons are found by type in that same shared
 * list, so a lift holds no pointer to one.
 */
#include "Ascenseur.h"

#include "Headers.h"
#include "Ombre.h"
#include "OuvrirImage.h"

int Ascenseur::nb_ascenseurs = 0;
Ascenseur* Ascenseur::Ascenseurs[Ascenseur::CAPACITE] = {};

bool Ascenseur::plein() { return nb_ascenseurs >= CAPACITE; }

namespace {
// The frame size comes from picture 0, the one drawn without dezoom, so overlap tests do not
// change with the zoom. Without that picture the frame stays 0 by 0.
void image_du_cache(Mapping* m, const char* nom) {
  m->image[0] = AllouerImage(nom, 0);
  m->image[1] = AllouerImage(nom, 1);
  m->TramePrincipale = {0, 0, 0, 0};
  if (m->image[0]) {
    m->TramePrincipale.w = static_cast<Uint16>(m->image[0]->w);
    m->TramePrincipale.h = static_cast<Uint16>(m->image[0]->h);
  }
}
}  // namespace

Ascenseur::Ascenseur(SDL_Rect p) : monterdescendre(false), etage(false), position_de_depart(p) {
  if (nb_ascenseurs < 0) nb_ascenseurs = 0;
  // With the table full, the lift is still built but left out of it; the destructor then finds no
  // match and leaves the count alone.
  if (nb_ascenseurs < CAPACITE) Ascenseurs[nb_ascenseurs++] = this;
  image_du_cache(this, "Divers/Ascenseur.png");
  position = p;
  layer = 3;
  physique = true;
  type_objet = OBJET_ASCENSEUR;
}

Ascenseur::~Ascenseur() {
  const int n = nb_ascenseurs < CAPACITE ? nb_ascenseurs : CAPACITE;
  for (int i = 0; i < n; ++i) {
    if (Ascenseurs[i] == this) {
      // Closing the gap keeps the live entries contiguous from 0, which the append in the
      // constructor relies on.
      for (int k = i + 1; k < n; ++k) Ascenseurs[k - 1] = Ascenseurs[k];
      Ascenseurs[n - 1] = nullptr;
      --nb_ascenseurs;
      break;
    }
  }
}

int Ascenseur::contact_bouton() {
  const long x = position.x, y = position.y, w = TramePrincipale.w, h = TramePrincipale.h;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || o->type_objet != OBJET_BOUTON_ASCENSEUR) continue;
    const long ox = o->position.x, oy = o->position.y;
    if (x < ox + o->TramePrincipale.w && x + w > ox && y < oy + o->TramePrincipale.h && y + h > oy) return 1;
  }
  return 2;
}

void Ascenseur::comportement() {
  if (contact_bouton() == 1 && !etage) {
    monterdescendre = false;
    etage = true;
  }
  bool trouve = false;
  monterdescendre = false;
  const long x = position.x, y = position.y, w = TramePrincipale.w, h = TramePrincipale.h;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || o->type_objet != OBJET_SOLDAT) continue;
    const long ox = o->position.x, oy = o->position.y;
    // A fixed 130 x 126 soldier box.
    if (!(ox < x + w && ox + 130 > x && oy < y + h && oy + 126 > y)) continue;
    if (o->vivant) trouve = true;
    // The 126-row box now reaches 16 rows into the lift, so the next scan still finds a rider who
    // has not moved otherwise: by 26 rows after a rise, by 6 after a descent.
    o->position.y = sature16(y - 110);  // the rider stands on the lift
    if (o->vivant) etage = false;
    if (contact_bouton() == 1) {
      monterdescendre = false;
      etage = true;
    } else if (o->vivant) {
      monterdescendre = true;
    }
    if (!trouve) monterdescendre = true;
  }
  // Decided after the whole scan, because one living rider anywhere in the list is enough to
  // prevent the descent.
  if (!trouve) {
    etage = true;
    monterdescendre = true;
  }
  if (monterdescendre) {
    if (!etage) {
      deplacer_sature(position.y, -10);  // stops at the top of the world instead of wrapping
    } else if (static_cast<long>(position.y) + 10 <= position_de_depart.y) {
      // A downward step is taken whole or not at all: with a start of 400, a lift at 390 moves to
      // 400 and one at 395 stays.
      deplacer_sature(position.y, 10);
    }
  }
}

void Ascenseur::bliting() {
  if (!image) return;
  SDL_Rect p = PointEcranZoome(position);
  if (!SurEcran(p.x, p.y, TramePrincipale.w, TramePrincipale.h)) return;
  BlitEntier(image[general::dezoom ? 1 : 0], p.x, p.y);
}

// ---------------------------------------------------------------------------------------------

Bouton_Ascenseur::Bouton_Ascenseur(SDL_Rect p) : enclenche(false) {
  image_du_cache(this, "Divers/b-ascenseur.png");
  position = p;
  physique = false;
  type_objet = OBJET_BOUTON_ASCENSEUR;
  layer = 2;
}

Bouton_Ascenseur::~Bouton_Ascenseur() {}

void Bouton_Ascenseur::comportement() {}

void Bouton_Ascenseur::bliting() {
  if (image) {
    SDL_Rect p = PointEcranZoome(position);
    BlitEntier(image[general::dezoom ? 1 : 0], p.x, p.y);
  }
  enclenche = false;
}

void Bouton_Ascenseur::interragir(Mapping*) { enclenche = true; }

bool Bouton_Ascenseur::get_enclenche() { return enclenche; }
