// The character creator: the 12 rows (11 clothing layers and the sleeves), choosing elements
// layer by layer, the full-size preview, the sex choice of a new character, saving on Return.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Armes.h"
#include "Avis.h"
#include "Classes.h"
#include "FichiersAbsents.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Reglages.h"
#include "Mapping.h"
#include "Partie.h"
#include "platform/Clock.h"
#include "input/Passe.h"
#include "platform/Events.h"
#include "platform/PlainFile.h"
#include "ImagesPlusTard.h"

ecriture* Element::Noms[Element::NB_COUCHES] = {};
ecriture* Element::Nom_bras = nullptr;

namespace createur {

int ligne_actuelle = 0;

int sexe() { return general::sexe == 1 ? 1 : 0; }
int peau_image() {
  const int c = general::couleur_de_peau;
  return (c >= 0 && c <= 2) ? c : 0;
}
int peau_corps() { return general::couleur_de_peau == 1 ? 1 : 0; }
int element(int numero) {
  const int s = sexe();
  return (numero >= 0 && numero < Element::dernier_element[s]) ? numero : 0;
}

namespace {
// The layer of a creator row, -1 for the sleeve row, -2 outside the rows.
int couche(int row) {
  if (row >= 0 && row <= 4) return row;
  if (row == 5) return -1;
  if (row >= 6 && row <= 11) return row - 1;
  return -2;
}
ecriture*& widget(int row) {
  static ecriture* aucun = nullptr;
  const int c = couche(row);
  if (c == -1) return Element::Nom_bras;
  if (c >= 0) return Element::Noms[c];
  aucun = nullptr;
  return aucun;
}
int& choix(int row) {
  static int aucun = 0;
  const int c = couche(row);
  if (c == -1) return Element::Bras_en_cours;
  if (c >= 0) return Element::Construction_en_cours[c];
  aucun = 0;
  return aucun;
}
// Does element n of the current sex fit that row (element 0 always does)?
bool convient(int row, int n) {
  if (n == 0) return true;
  Element* e = Element::Relever(sexe(), n);
  if (!e) return false;
  const int c = couche(row);
  return c == -1 ? e->existence_bras : e->existence[c];
}
void remplacer(int row) {
  ecriture* w = widget(row);
  if (!w) return;
  w->retirer_ligne();
  w->ajouter_ligne(LabelLigne(row));
}
bool fichier_existe(const char* nom) { return nom && platform::isPlainFile(nom); }
}  // namespace

const char* LabelLigne(int row) {
  static std::string t;
  const int c = couche(row);
  if (c == -2) {
    t.clear();
    return t.c_str();
  }
  // The layers' labels are French in their table; in English they read as below.
  static const char* const anglais[11] = {
      "Legs 1 : ", "Legs 2 : ",  "Legs 3 : ", "Top 1 : ", "Top 2 : ", "Pockets : ",
      "Neck : ",   "Glasses : ", "Hair : ",   "Eyes : ",  "Helmet : "};
  t = c == -1 ? reglages::T("Bras : ", "Arms : ")
              : (c >= 0 && c < 11 && Nom_Element[c] ? reglages::T(Nom_Element[c], anglais[c]) : "");
  Element* e = Element::Relever(sexe(), element(choix(row)));
  // "Aucun" names the empty look item of every layer.
  const char* nom = e ? e->nom.c_str() : "Aucun";
  t += std::strcmp(nom, "Aucun") == 0 ? reglages::T("Aucun", "None") : nom;
  return t.c_str();
}

namespace {
// The character as it was last read or written (its name and its file's bytes).
std::string g_enregistre;
std::string photo() {
  Uint8 o[TAILLE_FICHIER_PERSO];
  EncoderPersoEditeur(o);
  return std::string(general::nom_perso.c_str()) + '\n' + std::string(reinterpret_cast<char*>(o), sizeof o);
}
}  // namespace

void MarquerEnregistre() { g_enregistre = photo(); }
bool NonEnregistre() { return photo() != g_enregistre; }

bool Sauvegarder() {
  const char* nom = general::nom_perso.c_str();
  if (!*nom) return false;
  struct stat st;
  if (::stat(nom, &st) == 0 && (S_ISDIR(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)) {
    AfficherAvis(std::string(reglages::T("Sauvegarde impossible : ", "Could not save: ")) + nom,
                 DUREE_AVIS_SAUVEGARDE_MS);
    return false;  // a read-only character file keeps its bytes
  }
  if (!SauvegarderPerso()) return false;
  MarquerEnregistre();
  AfficherAvis(std::string(reglages::T("Enregistr\xE9 : ", "Saved: ")) + nom, DUREE_AVIS_SAUVEGARDE_MS);
  return true;
}

bool ProposerSauvegarde() {
  if (!NonEnregistre()) return true;
  const std::string question = std::string(
                                   reglages::T("Enregistrer les modifications de ", "Save changes to ")) +
                               general::nom_perso.c_str() +
                               reglages::T(
                                   " ? (o/n, \xC9"
                                   "chap pour rester)",
                                   "? (y/n, Escape to stay)");
  const bool fermee = !general::continuer;
  general::continuer = true;
  const int r = relever_oui_non(question.c_str());
  if (fermee && r != REPONSE_RESTER) general::continuer = false;
  if (r == REPONSE_RESTER) return false;
  if (r == REPONSE_OUI && !Sauvegarder()) {
    general::continuer = true;
    return false;
  }
  return true;
}

}  // namespace createur

// =============================================================================================

void Element::Next(int row) {
  using namespace createur;
  if (couche(row) == -2) return;
  int& v = choix(row);
  const int n = dernier_element[sexe()];
  if (v < 0 || v >= n) {
    v = 0;
  } else {
    do {
      ++v;
      if (v >= n) v = 0;
    } while (!convient(row, v));
  }
  remplacer(row);
}

void Element::Previous(int row) {
  using namespace createur;
  if (couche(row) == -2) return;
  int& v = choix(row);
  const int n = dernier_element[sexe()];
  if (v < 0 || v >= n) v = n;  // from outside the table: the last element that fits
  do {
    --v;
    if (v < 0) v = n > 0 ? n - 1 : 0;
  } while (!convient(row, v));
  remplacer(row);
}

namespace {
void dessiner(SDL_Surface* s, long x, long y) {
  if (!s || !general::ecran) return;
  SDL_Rect d = Rect(sature16(x), sature16(y), 0, 0);
  plus_tard::preparer(s);
  SDL_BlitSurface(s, nullptr, general::ecran, &d);
}
void bras(Partie* p) {
  if (!p || p->nb_frame == 0) return;
  dessiner(p->Image[0][0][0], 170 + (366 - p->dm_image.w) / 2, 108);
}
void remplir(Uint8 r, Uint8 g, Uint8 b) {
  if (general::ecran) SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, r, g, b));
}
}  // namespace

void Element::AfficherCreation(SDL_Rect) {
  const int s = createur::sexe();
  const int cb = createur::peau_corps();
  bras(BBras[s][cb][0][1]);
  // The main weapon number of a character file counts in arsenal order, as the properties form
  // names it and as a soldier of that file is armed (not in the loadout order of ArmesAuChoix).
  const int a = general::armeprincipale;
  if (a >= 0 && a < 12 && Element::ArmesPrincipales[a]) {
    SDL_Surface* img = Element::ArmesPrincipales[a]->donnerImage(0, general::dezoom);
    if (img) dessiner(img, 170 + (366 - img->w) / 2, 108);
  }
  dessiner(CouleurPeau[0][createur::peau_image()][s], 300, 100);
  for (int i = 0; i < NB_COUCHES; ++i) {
    const int e = Construction_en_cours[i];
    if (e >= 0 && e < dernier_element[s] && Elements[s][e])
      dessiner(Elements[s][e]->Images[0][0][i], 300, 100);
    if (i != 4) continue;
    bras(BBras[s][cb][1][1]);
    const int b = Bras_en_cours;
    if (b >= 0 && b < dernier_element[s] && Elements[s][b] && Elements[s][b]->Bras[0]) {
      SDL_Surface* m = Elements[s][b]->Bras[0];
      dessiner(m, 170 + (366 - m->w) / 2, 108);
    }
  }
}

void InitierEditeurPersos() {
  DesallouerPersos();
  long y = general::origine.y;
  for (int row = 0; row < 12; ++row) {
    ecriture* w = new ecriture(general::Police, P_char(createur::LabelLigne(row)),
                               Rect(general::origine.x, sature16(y), 0, 0), general::Blanc);
    createur::widget(row) = w;
    y += w->hauteur_premiere_ligne();
  }
  Element::Evenementie.en_cours = true;
  Element::Evenementie.remise_a_zero();
}

void DesallouerPersos() {
  for (int row = 0; row < 12; ++row) {
    ecriture*& w = createur::widget(row);
    delete w;
    w = nullptr;
  }
}

int ReleverSexe() {
  const int W = general::ecran ? general::ecran->w : 960;
  const int H = general::ecran ? general::ecran->h : 544;
  ecriture2 titre(general::Police, P_char(reglages::T("Choix du sexe :", "Choose the sex :")),
                  general::origine);
  const int tw = titre.largeur_premiere_ligne();
  titre.position = Rect(W / 2 - tw / 2, W / 8, 0, 0);
  ecriture2 homme(general::Police, P_char(reglages::T("Homme", "Male")), Rect(W / 4 - tw / 2, H / 2, 0, 0));
  ecriture2 femme(general::Police, P_char(reglages::T("Femme", "Female")), Rect(3 * (W / 4), H / 2, 0, 0));
  Timing ouverture;
  ouverture.en_cours = true;
  ouverture.remise_a_zero();
  int choix = 0;
  bool fin = false;
  platform::FramePacer cadence(PERIODE_ECRAN_MS);
  // A closed window ends the choice too (nothing else would).
  input::Passe passe;
  while (!fin && general::continuer) {
    const std::vector<input::Evenement>& lus = passe.lire();
    for (size_t i = 0; i < lus.size(); ++i) {
      if (fin) {
        passe.rendre(i);  // the rest is for what comes next
        break;
      }
      const input::Evenement& lu = lus[i];
      const SDL_Event& ev = lu.e;
      general::event = ev;
      NoterEntree(ev);
      switch (ev.type) {
        case SDL_KEYDOWN:
          if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == controles::C_PROP) fin = true;
          // The arrows pick a side once the screen has been up long enough for the key that
          // opened it to be let go.
          if (ouverture.cycle(250) == 3) {
            if (ev.key.keysym.sym == SDLK_LEFT) choix = 0;
            if (ev.key.keysym.sym == SDLK_RIGHT) choix = 1;
          }
          break;
        case SDL_MOUSEMOTION:
          if (Interface::Curseur) {
            Interface::Curseur->position.x = static_cast<Sint16>(ev.motion.x);
            Interface::Curseur->position.y = static_cast<Sint16>(ev.motion.y);
          }
          break;
        case SDL_QUIT:
          general::continuer = false;
          break;
        default:
          break;
      }
    }
    remplir(0, 122, 0);
    ecriture2& choisi = choix == 0 ? homme : femme;
    if (general::ecran) {
      SDL_Rect boite = Rect(choisi.position.x, choisi.position.y, choisi.largeur_premiere_ligne(),
                            choisi.hauteur_premiere_ligne());
      SDL_FillRect(general::ecran, &boite, SDL_MapRGB(general::ecran->format, 0, 0, 255));
    }
    titre.comportement();
    homme.comportement();
    femme.comportement();
    platform::flip(general::ecran);
    cadence.endPass();
  }
  return choix;
}

void creerPerso(const char* nom) {
  // Pictures found missing so far are looked for again: the look items may have new ones.
  absents::vider();
  general::nom_perso = nom ? nom : "";
  if (createur::fichier_existe(general::nom_perso.c_str()))
    LirePersoEditeur(general::nom_perso.c_str());
  else
    general::sexe = static_cast<char>(ReleverSexe());

  InitierEditeurPersos();
  createur::ligne_actuelle = 0;
  Element::Evenementie.en_cours = true;
  Element::Evenementie.remise_a_zero();
  remplir(0, 122, 0);
  platform::flip(general::ecran);
  Touches.effacer();

  createur::MarquerEnregistre();
  int& ligne = createur::ligne_actuelle;
  bool fin = false, enregistrer = true;
  platform::FramePacer cadence(PERIODE_ECRAN_MS);
  input::Passe passe;
  while (!fin && general::continuer) {
    // Each press acts once when it goes down, and again while held (the pass's repeats).
    bool proprietes = false;
    // Return writes the character and leaves; Escape leaves and closing the window ends the
    // game, both once the character is safe.
    bool echap = false, fermeture = false;
    const std::vector<input::Evenement>& lus = passe.lire();
    for (size_t i = 0; i < lus.size(); ++i) {
      if (fin || proprietes || echap || fermeture || !general::continuer) {
        passe.rendre(i);  // the rest is for what comes next
        break;
      }
      const input::Evenement& lu = lus[i];
      const SDL_Event& ev = lu.e;
      general::event = ev;
      NoterEntree(ev);
      if (ev.type == SDL_QUIT) fermeture = true;
      if (ev.type != SDL_KEYDOWN) continue;
      const int sym = ev.key.keysym.sym;
      if (sym == SDLK_RETURN) {
        fin = true;
      } else if (sym == SDLK_ESCAPE) {
        echap = true;
      } else if (sym == controles::C_PROP && !lu.repete) {
        proprietes = true;  // the form takes the keys that follow
      } else if (sym == SDLK_LEFT) {
        Element::Previous(ligne);
      } else if (sym == SDLK_RIGHT) {
        Element::Next(ligne);
      } else if (sym == SDLK_UP) {
        ligne = ligne == 0 ? 11 : ligne - 1;
      } else if (sym == SDLK_DOWN) {
        ligne = ligne == 11 ? 0 : ligne + 1;
      }
    }
    if (echap || fermeture) {
      if (createur::ProposerSauvegarde()) {
        fin = true;
        enregistrer = false;  // saved just now, or not wanted
        if (fermeture) general::continuer = false;
      }
      passe.oublier();
    }
    if (proprietes) {
      proprieteperso();
      passe.oublier();
      Touches.effacer();
    }
    remplir(0, 122, 0);
    if (ecriture* w = createur::widget(ligne); w && general::ecran) {
      SDL_Rect barre = Rect(0, w->position.y, 1000, w->hauteur_premiere_ligne());
      SDL_FillRect(general::ecran, &barre, SDL_MapRGB(general::ecran->format, 122, 0, 0));
    }
    Element::AfficherCreation(general::origine);
    BlitingInterfaces();
    platform::flip(general::ecran);
    cadence.endPass();
  }
  if (enregistrer) createur::Sauvegarder();
  DesallouerPersos();
}

void creerPerso(char* nom) { creerPerso(static_cast<const char*>(nom)); }
