// The character properties form: weapons, name, sex, skin, camp, life and weapon experience of the
// character being made, and the two actions (save it, start or load another one).
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Armes.h"
#include "Classes.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "input/Passe.h"
#include "Reglages.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/PlainFile.h"

namespace {

constexpr int NB_LIGNES = 12;
// The character file keeps life and weapon experience in 16 bits.
constexpr long MAX_SEIZE_BITS = 65535;

const char* nom_arme(Armes* a) { return a && a->nom_arme.texte ? a->nom_arme.texte : ""; }

// Entry v of a table of n entries, entry 0 for a value outside it.
int dans(int v, int n) { return (v >= 0 && v < n) ? v : 0; }

using reglages::T;

std::string texte_ligne(int ligne, bool melee_sans_blanc = false) {
  switch (ligne) {
    case 0:
      return std::string(T("Arme Principale : ", "Main weapon : ")) +
             nom_arme(Element::ArmesPrincipales[dans(general::armeprincipale, 12)]);
    case 1:
      // The soldier takes the melee number modulo 5.
      return std::string(melee_sans_blanc ? T("Arme de melee :", "Melee weapon :")
                                          : T("Arme de melee : ", "Melee weapon : ")) +
             nom_arme(Element::ArmesMelee[static_cast<unsigned char>(general::arme_melee) % 5]);
    case 2:
      return std::string(T("Projectile : ", "Thrown weapon : ")) +
             nom_arme(Element::Projectile[dans(general::projectile, 4)]);
    case 3:
      return std::string("Aura : ") + nom_arme(Element::Auras[dans(general::aura, 3)]);
    case 5: {
      const char* const noms[2] = {T("Homme", "Male"), T("Femme", "Female")};
      return std::string(T("Sexe : ", "Sex : ")) + noms[dans(general::sexe, 2)];
    }
    case 6: {
      const char* const noms[3] = {T("Blanc", "Light"), T("Noir", "Dark"), T("Chinois", "Asian")};
      return std::string(T("Peau : ", "Skin : ")) + noms[dans(general::couleur_de_peau, 3)];
    }
    case 7: {
      const char* const noms[3] = {T("Allie", "Ally"), T("Ennemi", "Enemy"), T("Aucun", "None")};
      return std::string(T("Camp : ", "Side : ")) + noms[dans(general::camp_perso, 3)];
    }
    case 10:
      return T("Sauvegarder Perso", "Save Character");
    case 11:
      return T("Creer/Charger Perso", "New/Load Character");
    default:
      return "";
  }
}

// Right / Left over a table of n entries with wrap-around; from a value outside the table Right
// gives the first entry and Left the last.
void tourner(char& v, int n, bool droite) {
  const int c = v;
  if (c < 0 || c >= n) {
    v = static_cast<char>(droite ? 0 : n - 1);
    return;
  }
  if (droite)
    v = static_cast<char>(c + 1 >= n ? 0 : c + 1);
  else
    v = static_cast<char>(c - 1 < 0 ? n - 1 : c - 1);
}

void remplir(Uint8 r, Uint8 g, Uint8 b) {
  if (general::ecran) SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, r, g, b));
}

bool fichier_existe(const char* nom) { return nom && platform::isPlainFile(nom); }

// Backspace of the name row: the last character goes; a one-character name becomes the
// placeholder blank; an empty name stays empty.
void effacer(P_char& t) {
  const size_t L = std::strlen(t.c_str());
  if (L == 0) return;
  if (L == 1) {
    t = " ";
    return;
  }
  std::string s(t.c_str(), L - 1);
  t = s.c_str();
}

}  // namespace

void proprieteperso() {
  SDL_EnableUNICODE(1);
  std::vector<std::unique_ptr<ecriture2>> w(NB_LIGNES);
  long y = general::origine.y;
  for (int i = 0; i < NB_LIGNES; ++i) {
    const SDL_Rect pos = Rect(general::origine.x, sature16(y), 0, 0);
    if (i == 4)
      w[i].reset(new ecriture_dynamique2(T("Nom du Perso :", "Character name :"), &general::nom_perso, pos));
    else if (i == 8)
      w[i].reset(new CompteurNumerique2(T("Vie : ", "Life : "), &general::vie_perso, pos));
    else if (i == 9)
      w[i].reset(new CompteurNumerique2("Wex : ", &general::Wex, pos));
    else
      w[i].reset(new ecriture2(general::Police, P_char(texte_ligne(i).c_str()), pos));
    y += w[i]->hauteur_premiere_ligne();
  }
  auto remplacer = [&](int i, bool sans_blanc = false) {
    w[i]->remplacer_ligne(texte_ligne(i, sans_blanc).c_str());
  };

  int ligne = 0;
  bool fin = false;
  // The name row takes letters only while it is being edited: Return starts and ends the edit.
  bool edition = false;
  auto changer = [&](bool droite) {
    switch (ligne) {
      case 0:
        tourner(general::armeprincipale, 12, droite);
        remplacer(0);
        break;
      case 1:
        tourner(general::arme_melee, 5, droite);
        remplacer(1, !droite);
        break;
      case 2:
        tourner(general::projectile, 4, droite);
        remplacer(2);
        break;
      case 3:
        tourner(general::aura, 3, droite);
        remplacer(3);
        break;
      case 6: {
        // Only the two body sets can be chosen here; a "Chinois" skin read from a file shows.
        char& c = general::couleur_de_peau;
        if (c < 0 || c > 2)
          c = droite ? 0 : 1;
        else if (droite)
          c = c + 1 > 1 ? 0 : static_cast<char>(c + 1);
        else
          c = c - 1 < 0 ? 1 : static_cast<char>(c - 1);
        remplacer(6);
        break;
      }
      case 7: {
        char& c = general::camp_perso;
        if (c == 0 || c == 1)
          c = static_cast<char>(1 - c);
        else
          c = droite ? 0 : 1;
        remplacer(7);
        break;
      }
      case 8:
      case 9: {
        long& v = ligne == 8 ? general::vie_perso : general::Wex;
        if (droite) v = v + 10 > MAX_SEIZE_BITS ? (v > MAX_SEIZE_BITS ? v : MAX_SEIZE_BITS) : v + 10;
        if (!droite && v - 10 >= 0) v -= 10;
        break;
      }
      default:
        break;
    }
  };
  auto nouveau = [&] {
    // Another character: what was not saved of this one is asked about first; then a bare body,
    // and every row and the creator's own rows say so.
    if (!createur::ProposerSauvegarde() || !general::continuer) return;
    for (int& c : Element::Construction_en_cours) c = 0;
    Element::Bras_en_cours = 0;
    char* nom = relever_texte(T("Saisissez le pseudo du nouveau perso", "Type the name of the new character"),
                              "Nouveau");
    general::nom_perso = nom ? nom : "";
    delete[] nom;
    if (fichier_existe(general::nom_perso.c_str()))
      LirePersoEditeur(general::nom_perso.c_str());
    else
      general::sexe = static_cast<char>(ReleverSexe());
    SDL_EnableUNICODE(1);
    for (int i : {0, 1, 2, 3, 5, 6, 7}) remplacer(i);
    if (Element::Noms[0]) InitierEditeurPersos();  // the creator behind shows the new rows
    createur::MarquerEnregistre();
  };
  input::Passe passe;
  platform::FramePacer cadence(PERIODE_ECRAN_MS, 10);
  while (!fin && general::continuer) {
    remplir(0, 0, 0);
    bool autre = false;
    const std::vector<input::Evenement>& lus = passe.lire();
    for (size_t i = 0; i < lus.size(); ++i) {
      if (fin || autre || !general::continuer) {
        passe.rendre(i);  // the rest is for what comes next
        break;
      }
      const input::Evenement& lu = lus[i];
      const SDL_Event& ev = lu.e;
      general::event = ev;
      NoterEntree(ev);
      if (ev.type == SDL_QUIT) general::continuer = false;
      if (ev.type != SDL_KEYDOWN) continue;
      const int sym = ev.key.keysym.sym;
      if (edition) {
        if (sym == SDLK_RETURN || sym == SDLK_ESCAPE || sym == SDLK_UP || sym == SDLK_DOWN) {
          edition = false;
          if (sym == SDLK_UP) ligne = ligne == 0 ? NB_LIGNES - 1 : ligne - 1;
          if (sym == SDLK_DOWN && ligne < NB_LIGNES - 1) ++ligne;
        } else if (sym == SDLK_BACKSPACE) {
          effacer(general::nom_perso);
        } else if ((ev.key.keysym.unicode & 0xFF00) == 0 && caractere_tape(ev.key.keysym.unicode)) {
          char c[2] = {caractere_tape(ev.key.keysym.unicode), '\0'};
          general::nom_perso += c;
        }
        continue;
      }
      switch (sym) {
        case SDLK_ESCAPE:
          fin = true;
          break;
        case SDLK_UP:
          ligne = ligne == 0 ? NB_LIGNES - 1 : ligne - 1;
          break;
        case SDLK_DOWN:
          if (ligne < NB_LIGNES - 1) ++ligne;
          break;
        case SDLK_RIGHT:
        case SDLK_LEFT:
          changer(sym == SDLK_RIGHT);
          break;
        case SDLK_RETURN:
          if (ligne == 4)
            edition = true;
          else if (ligne == 10)
            createur::Sauvegarder();
          else if (ligne == 11)
            autre = true;  // after the pass: the prompt takes the keys that follow
          else
            fin = true;
          break;
        default:
          break;
      }
    }
    if (autre) {
      nouveau();
      passe.oublier();
    }
    if (general::ecran) {
      const int h = w[0]->hauteur_premiere_ligne();
      SDL_Rect barre = Rect(0, sature16(static_cast<long>(ligne) * h), 1000, h);
      // The row being typed into shows in a paler bar.
      const Uint32 c = edition ? SDL_MapRGB(general::ecran->format, 255, 200, 200)
                               : SDL_MapRGB(general::ecran->format, 255, 122, 122);
      SDL_FillRect(general::ecran, &barre, c);
    }
    for (auto& b : w) b->comportement();
    platform::flip(general::ecran);
    cadence.endPass();
  }
  Touches.effacer();
  SDL_EnableUNICODE(0);
}
