// The map properties form: the level-wide properties of the edited map, one row each, and the
// two actions (save the map, load or create another one).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Reglages.h"
#include "Mappeur.h"
#include "input/Passe.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/PlainFile.h"

namespace {

// Thirteen selectable rows, numbered 0 to 12. The arrays textes and cibles, the cases of changer
// and the row tests of the key loop use this same numbering, so inserting a row means shifting all
// of them together. The last row holds three widgets but counts once.
constexpr int NB_LIGNES = 13;
// The map file keeps the strengths in 4 signed bytes.
constexpr long EFFECTIF_MAX = INT32_MAX;

using reglages::T;
const char* nom_infiltration(char v) { return v != 0 ? T("Oui", "Yes") : T("Non", "No"); }
// Any value other than 0 and 1 reads as "Lisk", so a value outside the range still gets a name.
const char* nom_choix(char v) {
  if (v == 0) return "Varkon";
  if (v == 1) return T("Varkon ou Lisk", "Varkon or Lisk");
  return "Lisk";
}

// The label ends with a blank only in the text built when the form opens; changer passes false for
// its replacements.
std::string texte_infiltration(bool premier) {
  return std::string(premier ? "Infiltration : " : "Infiltration :") +
         nom_infiltration(general::infiltration);
}
std::string texte_choix(bool premier) {
  return std::string(premier ? T("Choix perso : ", "Hero : ") : T("Choix perso :", "Hero :")) +
         nom_choix(general::Choix_perso);
}

void remplir(Uint8 r, Uint8 g, Uint8 b) {
  if (general::ecran) SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, r, g, b));
}

// Typed characters of a text row: Backspace erases, any other key appends its character (a key
// without one appends nothing but still drops a lone placeholder blank). No NUL ever goes in.
void taper(P_char& texte, ecriture_dynamique2* w, int sym, Uint16 u) {
  if (sym == SDLK_BACKSPACE) {
    if (w) w->retirer_lettre();
    return;
  }
  char c[2] = {caractere_tape(u), '\0'};
  texte += c;
}

// Edits a number digit by digit: 12 then '5' gives 125, and Backspace gives 12 again. The limit is
// tested before multiplying, so v cannot overflow: 214748364 accepts a 7 (2147483647) but ignores
// an 8. A negative v accepts no digit.
void chiffre(long& v, int sym, Uint16 u) {
  if (u >= '0' && u <= '9') {
    const long d = u - '0';
    if (v >= 0 && v <= (EFFECTIF_MAX - d) / 10) v = v * 10 + d;
  } else if (sym == SDLK_BACKSPACE) {
    v /= 10;
  }
}

}  // namespace

// Runs the form in its own loop until it is closed or general::continuer drops. Each pass reads
// the keys, applies them, then redraws everything. Changes go straight into the general:: values,
// so closing has nothing to apply and Escape cancels nothing already typed or changed.
void proprietemap() {
  // Display copies of temps_map, which stays the only real value. The two duration counters
  // receive the addresses of these locals, and each pass recomputes them before drawing.
  long minutes = general::temps_map / 60;
  long secondes = general::temps_map % 60;

  // The rows, stacked from the top.
  long y = general::origine.y;
  // Moves y down by the height of the row above and returns the new place. Each call shifts all
  // the later rows, so it must be called once per row, from top to bottom: with rows 20 high, the
  // offsets are 0, 20, 40.
  auto position = [&](int hauteur_precedente) {
    y += hauteur_precedente;
    return Rect(general::origine.x, sature16(y), 0, 0);
  };
  // Owns the widgets. The raw pointers kept beside it (fond, allies, choix and so on) stay valid
  // until the function returns, and the widgets are drawn in the order they were added.
  std::vector<std::unique_ptr<ecriture2>> w;
  ecriture_dynamique2* fond = new ecriture_dynamique2(T("Nom du fond de la map : ", "Map background : "),
                                                      &general::nom_fond, position(0));
  w.emplace_back(fond);
  CompteurNumerique2* allies = new CompteurNumerique2(T("Effectif Allie : ", "Allied strength : "),
                                                      &general::effectifs_map[0],
                                                      position(fond->hauteur_premiere_ligne()));
  w.emplace_back(allies);
  CompteurNumerique2* ennemis = new CompteurNumerique2(T("Effectif Ennemi : ", "Enemy strength : "),
                                                       &general::effectifs_map[1],
                                                       position(allies->hauteur_premiere_ligne()));
  w.emplace_back(ennemis);
  ecriture_dynamique2* nom = new ecriture_dynamique2(T("Nom de la map : ", "Map name : "), &general::nom_map,
                                                     position(ennemis->hauteur_premiere_ligne()));
  w.emplace_back(nom);
  ecriture_dynamique2* sol = new ecriture_dynamique2(T("Nom du sol de la map : ", "Map ground : "),
                                                     &general::nom_sol,
                                                     position(nom->hauteur_premiere_ligne()));
  w.emplace_back(sol);
  ecriture2* infiltration = new ecriture2(general::Police, P_char(texte_infiltration(true).c_str()),
                                          position(sol->hauteur_premiere_ligne()));
  w.emplace_back(infiltration);
  ecriture2* choix = new ecriture2(general::Police, P_char(texte_choix(true).c_str()),
                                   position(infiltration->hauteur_premiere_ligne()));
  w.emplace_back(choix);
  ecriture_dynamique2* meteo = new ecriture_dynamique2(
      T("Meteorologie : ", "Weather : "), &general::Meteorologie, position(choix->hauteur_premiere_ligne()));
  w.emplace_back(meteo);
  ecriture_dynamique2* cine1 = new ecriture_dynamique2(
      T("Cinematique de debut de map : ", "Opening cinematic : "), &general::nom_cine_debut_de_map,
      position(meteo->hauteur_premiere_ligne()));
  w.emplace_back(cine1);
  ecriture_dynamique2* cine2 = new ecriture_dynamique2(
      T("Cinematique de fin de map : ", "Closing cinematic : "), &general::nom_cine_fin_de_map,
      position(cine1->hauteur_premiere_ligne()));
  w.emplace_back(cine2);
  ecriture2* sauver = new ecriture2(general::Police, P_char(T("Sauvegarder Map", "Save Map")),
                                    position(cine2->hauteur_premiere_ligne()));
  w.emplace_back(sauver);
  ecriture2* charger = new ecriture2(general::Police,
                                     P_char(T("Charger map / Creer map", "Load map / New map")),
                                     position(sauver->hauteur_premiere_ligne()));
  w.emplace_back(charger);
  // Kept in a variable because three widgets share this row; another call to position would move
  // down a line.
  const SDL_Rect p12 = position(charger->hauteur_premiere_ligne());
  CompteurNumerique2* duree = new CompteurNumerique2(T("Duree de la map : ", "Map time limit : "), &minutes,
                                                     p12);
  w.emplace_back(duree);
  // Each part starts 10 pixels after the one before: with widths of 150 and 60, " min " goes at x
  // 160 and " sec " at 150 + 60 + 20 = 230.
  CompteurNumerique2* sec = new CompteurNumerique2(" min ", &secondes,
                                                   Rect(duree->largeur_premiere_ligne() + 10, p12.y, 0, 0));
  w.emplace_back(sec);
  w.emplace_back(
      new ecriture2(general::Police, P_char(" sec "),
                    Rect(duree->largeur_premiere_ligne() + sec->largeur_premiere_ligne() + 20, p12.y, 0, 0)));

  // Widget of each text row, null elsewhere. It must be filled at the same rows as cibles (0, 3,
  // 4, 7, 8 and 9), since taper takes one entry from each.
  ecriture_dynamique2* textes[NB_LIGNES] = {fond,  nullptr, nullptr, nom,     sol,     nullptr, nullptr,
                                            meteo, cine1,   cine2,   nullptr, nullptr, nullptr};
  // String edited by each row. A null entry also tells the Return handling that the row is not a
  // text row.
  P_char* cibles[NB_LIGNES] = {&general::nom_fond,
                               nullptr,
                               nullptr,
                               &general::nom_map,
                               &general::nom_sol,
                               nullptr,
                               nullptr,
                               &general::Meteorologie,
                               &general::nom_cine_debut_de_map,
                               &general::nom_cine_fin_de_map,
                               nullptr,
                               nullptr,
                               nullptr};

  int ligne = 0;
  bool fin = false;
  // A text row takes letters only while it is being edited: Return starts and ends the edit, so
  // the letters of the editor's keys (the properties key, the undo chord) never land in a name.
  bool edition = false;
  // Applies the right or left arrow to the current row. Text rows and the two action rows fall to
  // the default and ignore it.
  auto changer = [&](bool droite) {
    switch (ligne) {
      case 1:
      case 2: {
        // Rows 1 and 2 map to strengths 0 and 1. The value stops at 0 and at EFFECTIF_MAX instead
        // of wrapping.
        long& v = general::effectifs_map[ligne - 1];
        if (droite && v < EFFECTIF_MAX) ++v;
        if (!droite && v - 1 >= 0) --v;
        break;
      }
      case 5:
        // With only two states, both arrows do the same thing.
        switchbool(general::infiltration);
        infiltration->remplacer_ligne(texte_infiltration(false).c_str());
        break;
      case 6: {
        char& c = general::Choix_perso;
        // Right cycles 0, 1, 2, 0 and left 0, 2, 1, 0. A value outside 0 to 2 comes back into
        // range, to 0 on the right and to 2 on the left.
        if (droite)
          c = (c == 0 || c == 1) ? static_cast<char>(c + 1) : 0;
        else
          c = (c == 1 || c == 2) ? static_cast<char>(c - 1) : 2;
        choix->remplacer_ligne(texte_choix(false).c_str());
        break;
      }
      case 12:
        // Steps of ten seconds, with both limits tested before the change: 65 becomes 75, shown as
        // 1 min 15 sec, while 5 stays at 5 on the left arrow.
        if (droite && general::temps_map <= INT32_MAX - 10) general::temps_map += 10;
        if (!droite && general::temps_map - 10 >= 0) general::temps_map -= 10;
        break;
      default:
        break;
    }
  };
  input::Passe passe;
  platform::FramePacer cadence(PERIODE_ECRAN_MS, 10);
  while (!fin && general::continuer) {
    // SDL fills keysym.unicode only while this is on, so it must come before the events are read.
    // The end of the pass turns it off again.
    SDL_EnableUNICODE(1);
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
      const Uint16 u = ev.key.keysym.unicode;
      // While editing, every key press stops here. The Return that ends the edit therefore cannot
      // start it again below, and Escape leaves only the edit, not the form. Up and Down end it
      // and also change row.
      if (edition) {
        if (sym == SDLK_RETURN || sym == SDLK_ESCAPE || sym == SDLK_UP || sym == SDLK_DOWN) {
          edition = false;
          if (sym == SDLK_UP) ligne = ligne == 0 ? NB_LIGNES - 1 : ligne - 1;
          if (sym == SDLK_DOWN) ligne = ligne == NB_LIGNES - 1 ? 0 : ligne + 1;
        } else if ((u & 0xFF00) == 0 && (sym == SDLK_BACKSPACE || caractere_tape(u))) {
          taper(*cibles[ligne], textes[ligne], sym, u);
        }
        continue;
      }
      // Strength rows take digits at once, without an edit mode.
      if ((ligne == 1 || ligne == 2) && ((u >= '0' && u <= '9') || sym == SDLK_BACKSPACE)) {
        chiffre(general::effectifs_map[ligne - 1], sym, u);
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
          ligne = ligne == NB_LIGNES - 1 ? 0 : ligne + 1;
          break;
        case SDLK_RIGHT:
        case SDLK_LEFT:
          changer(sym == SDLK_RIGHT);
          break;
        default:
          if (sym != SDLK_RETURN && sym != controles::C_PROP) break;
          // Ignores auto-repeat, so holding Return on the save row does not save again and again.
          if (lu.repete) break;
          // On a text row only Return acts; the properties key does nothing there. Rows that are
          // neither text nor actions close the form with either key.
          if (cibles[ligne]) {
            if (sym == SDLK_RETURN) edition = true;
          } else if (ligne == 10) {
            mappeur::Sauvegarder();
          } else if (ligne == 11) {
            autre = true;  // after the pass: the prompt takes the keys that follow
          } else {
            fin = true;
          }
          break;
      }
    }
    if (autre) {
      // Another map replaces this one: what was not saved of it is asked about first.
      if (mappeur::ProposerSauvegarde() && general::continuer) {
        CreerMap();
        // No map file under the chosen name means a new map, whose properties are then asked for.
        if (!platform::isPlainFile(std::string(general::nom_map.c_str()) + ".map"))
          mappeur::ProprietesNouvelleCarte();
        mappeur::ViderHistorique();  // another map: nothing of the last one to undo
        mappeur::MarquerEnregistre();
      }
      passe.oublier();
      SDL_EnableUNICODE(1);
    }
    if (general::ecran) {
      const int h = allies->hauteur_premiere_ligne();
      // The bar's place comes from the row number and the height of one row: row 3 with a height
      // of 20 gives y = 60. It is filled before the widgets are drawn, so the text stays on top.
      SDL_Rect barre = Rect(0, sature16(static_cast<long>(ligne) * h), 1000, h);
      // The row being typed into shows in a paler bar.
      const Uint32 c = edition ? SDL_MapRGB(general::ecran->format, 255, 200, 200)
                               : SDL_MapRGB(general::ecran->format, 255, 122, 122);
      SDL_FillRect(general::ecran, &barre, c);
    }
    // Done after the keys and before drawing, so a change of duration shows in the same pass: 125
    // gives 2 and 5.
    minutes = general::temps_map / 60;
    secondes = general::temps_map % 60;
    for (auto& b : w) b->comportement();
    platform::flip(general::ecran);
    cadence.endPass();
    SDL_EnableUNICODE(0);
  }
  Touches.effacer();
  SDL_EnableUNICODE(0);
}
