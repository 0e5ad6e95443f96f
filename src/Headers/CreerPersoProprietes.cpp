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
  Timing sortie;
  sortie.en_cours = true;
  sortie.remise_a_zero();
  Timing navigation;
  navigation.en_cours = true;
  navigation.remise_a_zero();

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
  platform::FramePacer cadence(PERIODE_ECRAN_MS, 10);
  while (!fin && general::continuer) {
    // 2.
    remplir(0, 0, 0);
    // 1 and 3. One event: the input tables follow it; typing edits the name row.
    SDL_Event ev;
    if (platform::pollEvent(&ev)) {
      general::event = ev;
      NoterEntree(ev);
      if (ev.type == SDL_QUIT) general::continuer = false;
      if (ligne == 4 && ev.type == SDL_KEYDOWN && (ev.key.keysym.unicode & 0xFF00) == 0 &&
          ev.key.keysym.sym != SDLK_RETURN) {
        if (ev.key.keysym.sym == SDLK_BACKSPACE) {
          effacer(general::nom_perso);
        } else {
          // A key without a character appends nothing, yet still drops a lone placeholder blank.
          char c[2] = {caractere_tape(ev.key.keysym.unicode), '\0'};
          general::nom_perso += c;
        }
      }
    }
    // 4. Navigation.
    if (navigation.cycle(100) == 3) {
      const auto [droite, gauche, haut, bas] = FlechesTenues();
      if (droite || gauche) {
        switch (ligne) {
          case 0:
            tourner(general::armeprincipale, 12, droite);
            remplacer(0);
            break;
          case 1:
            tourner(general::arme_melee, 5, droite);
            remplacer(1, gauche);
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
            if (gauche && v - 10 >= 0) v -= 10;
            break;
          }
          default:
            break;
        }
        navigation.remise_a_zero();
      } else if (haut) {
        ligne = ligne == 0 ? NB_LIGNES - 1 : ligne - 1;
        navigation.remise_a_zero();
      } else if (bas) {
        if (ligne < NB_LIGNES - 1) ++ligne;
        navigation.remise_a_zero();
      } else if (Touches[13]) {
        if (ligne == 10) {
          createur::Sauvegarder();
        } else if (ligne == 11) {
          for (int& c : Element::Construction_en_cours) c = 0;
          char* nom = relever_texte(
              T("Saisissez le pseudo du nouveau perso", "Type the name of the new character"), "Nouveau");
          general::nom_perso = nom ? nom : "";
          delete[] nom;
          if (fichier_existe(general::nom_perso.c_str()))
            LirePersoEditeur(general::nom_perso.c_str());
          else
            general::sexe = static_cast<char>(ReleverSexe());
          for (int i : {0, 1, 2, 3, 5, 6, 7}) remplacer(i);
        }
      }
    }
    // 5. Draw.
    if (general::ecran) {
      const int h = w[0]->hauteur_premiere_ligne();
      SDL_Rect barre = Rect(0, sature16(static_cast<long>(ligne) * h), 1000, h);
      SDL_FillRect(general::ecran, &barre, SDL_MapRGB(general::ecran->format, 255, 122, 122));
    }
    for (auto& b : w) b->comportement();
    platform::flip(general::ecran);
    cadence.endPass();
    // 6.
    if (Touches[13] && sortie.cycle(500) == 3) fin = true;
  }
  SDL_EnableUNICODE(0);
}
