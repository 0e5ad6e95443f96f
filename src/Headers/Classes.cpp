// The widget table and the picture widget. Text blocks are in ClassesTexte.cpp, the modal prompts
// in ClassesSaisie.cpp.
#include "Classes.h"
#include "Branchements.h"

#include "ImagesRapides.h"
#include "OuvrirImage.h"

Interface** Interface::Interfaces = nullptr;
long Interface::derniere_interface = 0;
Interface* Interface::Curseur = nullptr;

namespace {
char g_aucun[] = "Aucun";
char g_defaut[] = "default.png";

// Index of a widget in the table, or -1.
long chercher(const Interface* w) {
  for (long i = 0; i < Interface::derniere_interface; ++i)
    if (Interface::Interfaces[i] == w) return i;
  return -1;
}

// The widget pass: layer by layer, table order within a layer. The table is read afresh at every
// step, so a widget may register or leave during its own drawing without upsetting the walk.
void passe_widgets() {
  for (int couche = 0; couche <= 9; ++couche) {
    for (long i = 0; i < Interface::derniere_interface; ++i) {
      Interface* w = Interface::Interfaces[i];
      if (w && w->layer == couche) w->comportement();
    }
  }
}

void placer_curseur(int x, int y) {
  if (!Interface::Curseur) return;
  Interface::Curseur->position.x = static_cast<Sint16>(x);
  Interface::Curseur->position.y = static_cast<Sint16>(y);
}

}  // namespace

// Plug the widget pass and the pointer placement into the world core and the start-up.
void BrancherWidgets() {
  monde_crochets::passe_interfaces = &passe_widgets;
  demarrage::PlacerCurseur = &placer_curseur;
}

// ---------------------------------------------------------------------------------------------

Interface::Interface(char* nom, SDL_Rect Position) : Nom(nom), element_actuel(-1) {
  initialisation();
  image = image_propre;
  image_propre[0] = nom ? AllouerImage(nom, 0, false) : nullptr;
  image_propre[1] = nullptr;
  position = Position;
  layer = 0;
}

Interface::Interface(const char* nom, SDL_Rect Position) : Interface(const_cast<char*>(nom), Position) {}

Interface::Interface() : Nom(g_aucun), element_actuel(-1) {
  initialisation();
  image = image_propre;
  image_propre[0] = AllouerImage(g_defaut, 0, false);
  image_propre[1] = nullptr;
  position = general::origine;
  layer = 1;
}

void Interface::initialisation() {
  vivant = true;
  Tas = false;
  long deja = chercher(this);
  if (deja >= 0) {
    element_actuel = deja;
    return;
  }
  if (derniere_interface >= LONG_MAX - 1) return;  // cannot grow further
  Interface** table = new Interface*[derniere_interface + 1];
  for (long i = 0; i < derniere_interface; ++i) table[i] = Interfaces[i];
  delete[] Interfaces;
  Interfaces = table;
  element_actuel = derniere_interface;
  Interfaces[derniere_interface] = this;
  ++derniere_interface;
}

void Interface::desenregistrer() {
  long k = chercher(this);
  vivant = false;
  element_actuel = -1;
  if (k < 0) return;
  long n = derniere_interface - 1;
  Interface** table = n > 0 ? new Interface*[n] : nullptr;
  long j = 0;
  for (long i = 0; i < derniere_interface; ++i) {
    if (i == k) continue;
    table[j] = Interfaces[i];
    table[j]->element_actuel = j;
    ++j;
  }
  delete[] Interfaces;
  Interfaces = table;
  derniere_interface = n;
}

bool Interface::est_enregistre() const { return chercher(this) >= 0; }

void Interface::ToutDesenregistrer() {
  for (long i = 0; i < derniere_interface; ++i) {
    if (!Interfaces[i]) continue;
    Interfaces[i]->vivant = false;
    Interfaces[i]->element_actuel = -1;
  }
  delete[] Interfaces;
  Interfaces = nullptr;
  derniere_interface = 0;
}

void Interface::comportement() {
  SDL_Surface* s = Bliting::image ? Bliting::image[0] : nullptr;
  if (!s || !general::ecran) return;
  BlitImage(s, general::ecran, position);
}

Interface::~Interface() {
  desenregistrer();
  if (Curseur == this) Curseur = nullptr;
}
