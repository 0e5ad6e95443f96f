// Text blocks: registered (ecriture and its watchers) and free (ecriture2 and its watchers).
#include <cstdio>
#include <cstring>

#include "Classes.h"

namespace {
// Shared by all blocks and returned by nom_de as a plain pointer, so it must not be freed.
char g_non_liste[] = "Not listed";

// Appends a surface to a heap line array of nb entries; false (surface freed) when full.
bool empiler(SDL_Surface**& lignes, short& nb, SDL_Surface* s) {
  // The surface belongs to this function from the call on: it is stored, or freed here at the
  // limit. The limit also keeps the short counter from overflowing. A null surface is stored as an
  // absent line and still counts in nb.
  if (nb >= SHRT_MAX) {
    if (s) SDL_FreeSurface(s);
    return false;
  }
  // The array grows by exactly one slot per call. The surface pointers move to the new array, so
  // the old array is deleted but not the surfaces.
  SDL_Surface** t = new SDL_Surface*[nb + 1];
  for (short i = 0; i < nb; ++i) t[i] = lignes[i];
  t[nb] = s;
  delete[] lignes;
  lignes = t;
  ++nb;
  return true;
}

// The array is not shrunk: going from 3 lines to 2 leaves an unused null slot, and the next
// empiler builds a new array anyway. At 0 lines the array goes too, so an emptied block has a null
// pointer again.
void depiler(SDL_Surface**& lignes, short& nb) {
  if (nb <= 0 || !lignes) return;
  --nb;
  if (lignes[nb]) SDL_FreeSurface(lignes[nb]);
  lignes[nb] = nullptr;
  if (nb == 0) {
    delete[] lignes;
    lignes = nullptr;
  }
}

// Used by the destructors. It leaves a null array and a count of 0, so a second call does nothing.
void vider(SDL_Surface**& lignes, short& nb) {
  for (short i = 0; i < nb; ++i)
    if (lignes && lignes[i]) SDL_FreeSurface(lignes[i]);
  delete[] lignes;
  lignes = nullptr;
  nb = 0;
}

// A null at either level reads as an empty text. The result points to the watched text itself, not
// to a copy.
const char* texte_de(P_char** t) {
  if (!t || !*t) return "";
  return (*t)->c_str();
}

// prefix + text, both untouched; a new[] text.
char* joindre(const char* a, const char* b) {
  if (!a) a = "";
  if (!b) b = "";
  size_t la = std::strlen(a), lb = std::strlen(b);
  char* r = new char[la + lb + 1];
  std::memcpy(r, a, la);
  // lb + 1 brings the terminator along: "HP " and "12" take 3 + 2 + 1 = 6 bytes.
  std::memcpy(r + la, b, lb + 1);
  return r;
}
}  // namespace

char* longchar(long n) {
  // Large enough for a 64-bit long, whose longest text is 20 characters with the sign, plus the
  // terminator.
  char tampon[32];
  std::snprintf(tampon, sizeof tampon, "%ld", n);
  char* r = new char[std::strlen(tampon) + 1];
  std::strcpy(r, tampon);
  return r;
}

// ---------------------------------------------------------------------------------------------
namespace lignes {
int largeur(const SDL_Surface* s) { return s ? s->w : 0; }
int hauteur(const SDL_Surface* s) { return s ? s->h : 0; }

void dessiner(SDL_Surface** l, short nb, SDL_Rect position, int visible) {
  if (!l || !general::ecran) return;
  int x = position.x, y = position.y;
  for (short i = 0; i < nb; ++i) {
    SDL_Surface* s = l[i];
    if (!s) continue;  // an absent line takes no room
    // Rebuilt for each line because SDL_BlitSurface writes the clipped rectangle back into it; x
    // and y keep the unclipped position.
    SDL_Rect dst{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    if (visible < 0) {
      SDL_BlitSurface(s, nullptr, general::ecran, &dst);
    } else if (visible > 0) {
      // With visible at 30, a 100 pixel line shows its first 30 columns; at 105 it shows its 100.
      // The limit applies to each line separately.
      SDL_Rect src{0, 0, static_cast<Uint16>(visible < s->w ? visible : s->w), static_cast<Uint16>(s->h)};
      SDL_BlitSurface(s, &src, general::ecran, &dst);
    }
    // The height is added even when visible is 0 and nothing was drawn, so lines do not shift
    // during a reveal.
    y += s->h;
  }
}
}  // namespace lignes

// ---------------------------------------------------------------------------------------------
// ecriture

ecriture::ecriture(TTF_Font* Police, P_char texte, SDL_Rect Position, SDL_Color c)
    : Interface(), nb_ligne(0), image(nullptr), police(Police), Couleur(c) {
  // Interface() has already registered the widget in layer 1; this moves it to the text layer.
  layer = 3;
  ajouter_ligne(texte);
  position = Position;
}

ecriture::ecriture()
    : Interface(), nb_ligne(0), image(nullptr), police(general::Police), Couleur(general::Blanc) {
  layer = 3;
  position = general::origine;
}

// Frees the lines first; the Interface destructor then takes the widget out of the table.
ecriture::~ecriture() { vider(image, nb_ligne); }

void ecriture::ajouter_ligne(const char* texte) {
  // The line takes the font and colour of this moment; changing Couleur later does not recolour
  // lines already rendered.
  empiler(image, nb_ligne, RendreTexte(police, texte, Couleur));
}
void ecriture::ajouter_ligne(P_char texte) { ajouter_ligne(texte.c_str()); }

void ecriture::retirer_ligne() { depiler(image, nb_ligne); }

void ecriture::comportement() { lignes::dessiner(image, nb_ligne, position); }

int ecriture::largeur_premiere_ligne() const { return nb_ligne > 0 && image ? lignes::largeur(image[0]) : 0; }
int ecriture::hauteur_premiere_ligne() const { return nb_ligne > 0 && image ? lignes::hauteur(image[0]) : 0; }

// ---------------------------------------------------------------------------------------------
// ecriture2

ecriture2::ecriture2(TTF_Font* Police, P_char t, SDL_Rect Position)
    : Bliting(), nb_ligne(0), police(Police), texte("") {
  ajouter_ligne(t.c_str());
  position = Position;
  layer = 3;
}

ecriture2::ecriture2() : Bliting(), nb_ligne(0), police(general::Police), texte("") {
  position = general::origine;
  layer = 3;
}

// The lines are in Bliting::image here, so the base destructor finds that pointer null.
ecriture2::~ecriture2() { vider(image, nb_ligne); }

void ecriture2::ajouter_ligne(const char* t) {
  // Unlike ecriture, an empty text does not even add an absent line, so nb_ligne stays as it was.
  if (!t || !t[0]) return;
  empiler(image, nb_ligne, RendreTexte(police, t, general::Blanc));
}
void ecriture2::ajouter_ligne(char* t) { ajouter_ligne(static_cast<const char*>(t)); }

void ecriture2::retirer_ligne() { depiler(image, nb_ligne); }

// Replaces the last line, which is the whole text in a one-line block. An empty t leaves such a
// block without lines; the next call then has nothing to remove and simply adds.
void ecriture2::remplacer_ligne(const char* t) {
  retirer_ligne();
  ajouter_ligne(t);
}

void ecriture2::actualiser() {}

void ecriture2::comportement() {
  // Virtual call: a derived block re-renders a changed line here, before it is drawn.
  actualiser();
  dessiner();
}

void ecriture2::dessiner(int visible) { lignes::dessiner(image, nb_ligne, position, visible); }

int ecriture2::largeur_premiere_ligne() const {
  return nb_ligne > 0 && image ? lignes::largeur(image[0]) : 0;
}
int ecriture2::hauteur_premiere_ligne() const {
  return nb_ligne > 0 && image ? lignes::hauteur(image[0]) : 0;
}

// ---------------------------------------------------------------------------------------------
// Watched texts

ecriture_dynamique::ecriture_dynamique(char* b, P_char** t, SDL_Rect pos)
    : ecriture(), base_message(b ? b : ""), texte(t), cible_(nullptr) {
  construire();
  position = pos;
}
// The cast just picks the other constructor, which copies b and does not write to it.
ecriture_dynamique::ecriture_dynamique(const char* b, P_char** t, SDL_Rect pos)
    : ecriture_dynamique(const_cast<char*>(b), t, pos) {}
ecriture_dynamique::ecriture_dynamique(const char* b, P_char* t, SDL_Rect pos)
    : ecriture(), base_message(b ? b : ""), texte(nullptr), cible_(t) {
  // Points to the object's own member, so both ways of watching share texte_de. This ties texte to
  // the object's address, which is one reason copies must stay disabled.
  texte = &cible_;
  construire();
  position = pos;
}

void ecriture_dynamique::construire() {
  layer = 3;
  dernier_message = texte_de(texte);
  char* ligne = joindre(base_message.c_str(), dernier_message.c_str());
  ajouter_ligne(ligne);
  delete[] ligne;
}

void ecriture_dynamique::actualiser() {
  const char* actuel = texte_de(texte);
  // Same text, nothing to do: this runs at each draw, and rendering is kept for real changes.
  if (charcmp(actuel, dernier_message.c_str())) return;
  char* ligne = joindre(base_message.c_str(), actuel);
  // Removed before the new one is added, so the block keeps exactly one line. With base "Name: ",
  // a change from "ab" to "abc" renders "Name: abc".
  retirer_ligne();
  ajouter_ligne(ligne);
  delete[] ligne;
  dernier_message = actuel;
}

void ecriture_dynamique::comportement() {
  actualiser();
  ecriture::comportement();
}

ecriture_dynamique2::ecriture_dynamique2(char* b, P_char** t, SDL_Rect pos)
    : ecriture2(), base_message(b ? b : ""), texte(t), cible_(nullptr) {
  construire();
  position = pos;
}
ecriture_dynamique2::ecriture_dynamique2(const char* b, P_char** t, SDL_Rect pos)
    : ecriture_dynamique2(const_cast<char*>(b), t, pos) {}
ecriture_dynamique2::ecriture_dynamique2(const char* b, P_char* t, SDL_Rect pos)
    : ecriture2(), base_message(b ? b : ""), texte(nullptr), cible_(t) {
  texte = &cible_;
  construire();
  position = pos;
}

void ecriture_dynamique2::construire() {
  layer = 3;
  // The shown text is copied so that actualiser can later compare it with the watched one.
  dernier_message = texte_de(texte);
  char* ligne = joindre(base_message.c_str(), dernier_message.c_str());
  ajouter_ligne(ligne);
  delete[] ligne;
}

void ecriture_dynamique2::actualiser() {
  const char* actuel = texte_de(texte);
  if (charcmp(actuel, dernier_message.c_str())) return;
  char* ligne = joindre(base_message.c_str(), actuel);
  remplacer_ligne(ligne);
  delete[] ligne;
  dernier_message = actuel;
}

void EffacerDerniereLettre(P_char& t) {
  size_t L = std::strlen(t.c_str());
  if (L == 0) return;
  // The blank keeps the text from becoming empty; it is the placeholder that the next typed
  // character replaces. Erasing again leaves it as it is.
  if (L == 1) {
    t = " ";
    return;
  }
  // L bytes hold the L - 1 kept characters and the terminator: "abc" copies 2 characters and ends
  // at index 2.
  char* court = new char[L];
  std::memcpy(court, t.c_str(), L - 1);
  court[L - 1] = '\0';
  t = court;
  delete[] court;
}

// Changes the watched text itself, not the line; the display follows at the next actualiser.
void ecriture_dynamique2::retirer_lettre() {
  if (!texte || !*texte) return;
  EffacerDerniereLettre(**texte);
}

// ---------------------------------------------------------------------------------------------
// Watched numbers

CompteurNumerique::CompteurNumerique(long* v, SDL_Rect pos, SDL_Color couleur)
    : ecriture(), valeur_suivie(v), derniere_valeur(v ? *v : 0) {
  // Must precede ajouter_ligne, which renders in Couleur; ecriture() has set it to white.
  Couleur = couleur;
  layer = 3;
  // A null v shows 0, and actualiser then leaves it so.
  char* n = longchar(derniere_valeur);
  ajouter_ligne(n);
  delete[] n;
  position = pos;
}

void CompteurNumerique::actualiser() {
  if (!valeur_suivie || *valeur_suivie == derniere_valeur) return;
  derniere_valeur = *valeur_suivie;
  char* n = longchar(derniere_valeur);
  retirer_ligne();
  ajouter_ligne(n);
  delete[] n;
}

void CompteurNumerique::comportement() {
  actualiser();
  ecriture::comportement();
}

CompteurNumerique2::CompteurNumerique2(char* t, long* v, SDL_Rect pos)
    : ecriture2(), valeur_suivie(v), derniere_valeur(v ? *v : 0) {
  // The prefix is kept in the base block's texte because actualiser joins it again at each change.
  texte = t ? t : "";
  char* n = longchar(derniere_valeur);
  char* ligne = joindre(texte.c_str(), n);
  ajouter_ligne(ligne);
  delete[] ligne;
  delete[] n;
  position = pos;
}
CompteurNumerique2::CompteurNumerique2(const char* t, long* v, SDL_Rect pos)
    : CompteurNumerique2(const_cast<char*>(t), v, pos) {}

void CompteurNumerique2::actualiser() {
  if (!valeur_suivie || *valeur_suivie == derniere_valeur) return;
  // Recorded before rendering, so the text and the next comparison use the same value.
  derniere_valeur = *valeur_suivie;
  char* n = longchar(derniere_valeur);
  char* ligne = joindre(texte.c_str(), n);
  remplacer_ligne(ligne);
  delete[] ligne;
  delete[] n;
}

// ---------------------------------------------------------------------------------------------
// Name by table

ecriturebytable::ecriturebytable(char* t, long* v, char** tab, SDL_Rect pos, long n)
    : ecriture2(), valeur_suivie(v), derniere_valeur(v ? *v : 0), table(tab), taille(n) {
  texte = t ? t : "";
  // nom_de reads table and taille, both already set by the initialiser list.
  char* ligne = joindre(texte.c_str(), nom_de(derniere_valeur));
  ajouter_ligne(ligne);
  delete[] ligne;
  position = pos;
}
ecriturebytable::ecriturebytable(const char* t, long* v, char** tab, SDL_Rect pos, long n)
    : ecriturebytable(const_cast<char*>(t), v, tab, pos, n) {}

const char* ecriturebytable::nom_de(long valeur) const {
  // The bounds are tested before the entry is read: with taille 3, index 2 is looked up while -1
  // and 3 give the fallback.
  if (!table || valeur < 0 || valeur >= taille || !table[valeur]) return g_non_liste;
  return table[valeur];
}

void ecriturebytable::actualiser() {
  // The index is compared, not the name: replacing a table entry under an unchanged index does not
  // refresh the line.
  if (!valeur_suivie || *valeur_suivie == derniere_valeur) return;
  derniere_valeur = *valeur_suivie;
  char* ligne = joindre(texte.c_str(), nom_de(derniere_valeur));
  remplacer_ligne(ligne);
  delete[] ligne;
}
