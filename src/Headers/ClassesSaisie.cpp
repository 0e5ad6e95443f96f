// The modal prompts of the editors: a line of text and a number, each in a loop of its own.
#include <cstring>

#include "Classes.h"
#include "Fonctions.h"
#include "input/Passe.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace {
// The texts of a prompt appear from the left, 5 more pixels every 50 ms.
struct Revelation {
  Timing minuteur;
  int visible = 0;
  Revelation() {
    minuteur.en_cours = true;
    minuteur.remise_a_zero();
  }
  // Meant to be called once per pass: a call adds at most 5 pixels, so slow passes slow the reveal
  // rather than make it jump. The count starts at 0, for which lignes::dessiner draws nothing, and
  // has no upper limit because dessiner cuts it to the width of the line.
  int avancer() {
    if (minuteur.cycle(50) == 3) {
      visible += 5;
      minuteur.remise_a_zero();
    }
    return visible;
  }
};

void remplir_ecran(Uint8 r, Uint8 g, Uint8 b) {
  // The null test has to come first, since SDL_MapRGB reads the format of that same surface.
  if (!general::ecran) return;
  SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, r, g, b));
}

}  // namespace

char caractere_tape(Uint16 unicode) {
  // The cast below keeps the byte: 233 (e acute) comes out as byte 0xE9, which is a negative value
  // where char is signed.
  if (unicode < 32 || unicode == 127 || unicode > 255) return '\0';
  return static_cast<char>(unicode);
}

// ---------------------------------------------------------------------------------------------

char* relever_texte(const char* description, const char* base) {
  // Editing works on this copy; the caller's base is left untouched and a null base counts as
  // empty.
  P_char texte(base ? base : "");
  P_char* cible = &texte;
  ecriture_dynamique2 widget(description ? description : "", &cible, general::origine);
  // The prompt shows description and text joined by constconcatenation (a leading blank of the
  // description is left out), so it manages the line itself.
  P_char affiche;
  // Forces the first render. The line built by the widget's constructor keeps a leading blank of
  // the description, and an empty text could already compare equal to affiche.
  bool premier = true;
  Revelation revelation;

  SDL_EnableUNICODE(1);
  platform::FramePacer cadence(PERIODE_ECRAN_MS, PAUSE_SAISIE);
  bool fin = false;
  input::Passe passe;
  // If general::continuer is already false at the call, no pass runs and the caller gets a plain
  // copy of base.
  while (!fin && general::continuer) {
    remplir_ecran(122, 122, 122);
    // charcmp is true for equal texts, so the line is rendered again just when the text has
    // changed.
    if (premier || !charcmp(texte.c_str(), affiche.c_str())) {
      char* ligne = constconcatenation(description ? description : "", texte.c_str());
      widget.remplacer_ligne(ligne);
      delete[] ligne;
      affiche = texte.c_str();
      widget.dernier_message = texte.c_str();
      premier = false;
    }
    // dessiner rather than comportement: comportement would run actualiser and draw the line at
    // full width at once.
    widget.dessiner(revelation.avancer());
    platform::flip(general::ecran);

    const std::vector<input::Evenement>& lus = passe.lire();
    for (size_t i = 0; i < lus.size(); ++i) {
      if (fin) {
        // Example: with five events read and Enter at index 2, the turn for index 3 hands back
        // from index 3 on, so keys typed right after Enter are not swallowed by this prompt.
        passe.rendre(i);  // the rest is for what comes next
        break;
      }
      const input::Evenement& lu = lus[i];
      const SDL_Event& ev = lu.e;
      general::event = ev;
      if (ev.type == SDL_QUIT) {
        general::continuer = false;
        fin = true;
      } else if (ev.type == SDL_KEYDOWN) {
        if (ev.key.keysym.sym == SDLK_BACKSPACE) {
          EffacerDerniereLettre(texte);
        } else if (ev.key.keysym.sym == SDLK_RETURN) {
          fin = true;
        } else {
          Uint16 u = ev.key.keysym.unicode;
          // A code above 255 skips the append altogether, so unlike a control key it leaves a lone
          // blank in place.
          if (u <= 255) {
            // A key without a character (Unicode 0, Escape, Tab...) appends nothing, yet the
            // append still drops a lone leading blank.
            char c[2] = {caractere_tape(u), '\0'};
            texte += c;
          }
        }
      }
    }
    cadence.endPass();
  }
  SDL_EnableUNICODE(0);
  Touches.effacer();

  const char* s = texte.c_str();
  // One extra byte for the terminator. The text typed so far is returned after a window close too;
  // general::continuer tells the two endings apart.
  char* r = new char[std::strlen(s) + 1];
  std::strcpy(r, s);
  return r;
}

char* relever_texte(char* description, char* base) {
  // The casts select the const overload; without them this function would call itself without end.
  return relever_texte(static_cast<const char*>(description), static_cast<const char*>(base));
}

// ---------------------------------------------------------------------------------------------

int relever_nombre(const char* enonce, const char* nom, int pas, long maximum) {
  (void)pas;
  if (maximum < 0) maximum = 0;
  // With this limit the value fits the int returned at the end.
  if (maximum > INT_MAX) maximum = INT_MAX;
  long valeur = 100;
  const int W = LargeurEcran();
  const int H = HauteurEcran();

  ecriture2 titre(general::Police, P_char(enonce ? enonce : ""), general::origine);
  // The title is built at the origin and moved afterwards because centring needs its rendered
  // width: on an 800 wide screen a 200 pixel title starts at 400 - 100 = 300.
  titre.position = Rect(W / 2 - titre.largeur_premiere_ligne() / 2, W / 8, 0, 0);
  // The counter keeps the address of valeur and follows each change through it, so valeur must
  // outlive the counter.
  CompteurNumerique2 compteur(nom ? nom : "", &valeur,
                              Rect(W / 4 - titre.largeur_premiere_ligne() / 2, H / 2, 0, 0));
  Revelation revelation;

  platform::FramePacer cadence(PERIODE_ECRAN_MS, PAUSE_SAISIE);
  bool fin = false;
  input::Passe passe;
  while (!fin) {
    // The digit test below reads the Unicode character, so translation is on before events are
    // read; it is switched off again at the end of each pass.
    SDL_EnableUNICODE(1);
    const std::vector<input::Evenement>& lus = passe.lire();
    for (size_t i = 0; i < lus.size(); ++i) {
      if (fin) {
        passe.rendre(i);  // the rest is for what comes next
        break;
      }
      const input::Evenement& lu = lus[i];
      const SDL_Event& ev = lu.e;
      general::event = ev;
      // Closing the window is not an answer: only Enter ends the prompt.
      if (ev.type == SDL_KEYDOWN) {
        const int sym = ev.key.keysym.sym;
        const Uint16 u = ev.key.keysym.unicode;
        if (sym == SDLK_RETURN) {
          fin = true;
        } else if (sym == SDLK_RIGHT) {
          if (valeur < maximum) ++valeur;
        } else if (sym == SDLK_LEFT) {
          // Tested before the step, so 0 stays 0.
          if (valeur - 1 >= 0) --valeur;
        } else if (u >= '0' && u <= '9') {
          const long chiffre = u - '0';
          // A digit that would take the number past its maximum is ignored.
          if (valeur <= (maximum - chiffre) / 10) valeur = valeur * 10 + chiffre;
        } else if (sym == SDLK_BACKSPACE) {
          // 123 gives (123 - 3) / 10 = 12, and a single digit gives 0.
          valeur = (valeur - valeur % 10) / 10;
        }
      }
    }
    remplir_ecran(0, 122, 0);
    const int visible = revelation.avancer();
    titre.dessiner(visible);
    // dessiner alone shows the line as last rendered, so the counter has to catch up with valeur
    // first.
    compteur.actualiser();
    compteur.dessiner(visible);
    platform::flip(general::ecran);
    SDL_EnableUNICODE(0);
    cadence.endPass();
  }
  Touches.effacer();
  Souris.effacer();
  return static_cast<int>(valeur);
}

int relever_nombre(char* enonce, char* nom, int pas, long maximum) {
  return relever_nombre(static_cast<const char*>(enonce), static_cast<const char*>(nom), pas, maximum);
}

// ---------------------------------------------------------------------------------------------

int relever_oui_non(const char* question) {
  ecriture2 texte(general::Police, P_char(question ? question : ""), general::origine);
  const int W = LargeurEcran(), H = HauteurEcran();
  // The bottom of the line sits at mid-height: with H = 600 and a 20 pixel line, y is 280.
  texte.position = Rect(W / 2 - texte.largeur_premiere_ligne() / 2, H / 2 - texte.hauteur_premiere_ligne(), 0,
                        0);
  SDL_EnableUNICODE(1);
  platform::FramePacer cadence(PERIODE_ECRAN_MS, PAUSE_SAISIE);
  input::Passe passe;
  int reponse = REPONSE_AUCUNE;
  // REPONSE_AUCUNE means still waiting; the loop cannot end on it, so callers do not receive it.
  while (reponse == REPONSE_AUCUNE) {
    const std::vector<input::Evenement>& lus = passe.lire();
    for (size_t i = 0; i < lus.size(); ++i) {
      if (reponse != REPONSE_AUCUNE) {
        passe.rendre(i);
        break;
      }
      const SDL_Event& ev = lus[i].e;
      general::event = ev;
      // The window closed while asking (the session ends): the safe answer, and the game ends.
      if (ev.type == SDL_QUIT) {
        general::continuer = false;
        reponse = REPONSE_OUI;
        continue;
      }
      // A press flagged repete does not count, so holding a key down cannot answer by its repeats.
      if (ev.type != SDL_KEYDOWN || lus[i].repete) continue;
      const Uint16 u = ev.key.keysym.unicode;
      const int sym = ev.key.keysym.sym;
      // The typed character decides, and the key code counts just when there is no character. On a
      // layout where the key coded y types n, the answer is therefore no.
      if (u == 'y' || u == 'Y' || u == 'o' || u == 'O' || (u == 0 && (sym == SDLK_y || sym == SDLK_o)))
        reponse = REPONSE_OUI;
      else if (u == 'n' || u == 'N' || (u == 0 && sym == SDLK_n))
        reponse = REPONSE_NON;
      else if (sym == SDLK_ESCAPE)
        reponse = REPONSE_RESTER;
    }
    remplir_ecran(122, 122, 122);
    // Drawn whole from the first pass, without the gradual reveal of the other prompts.
    texte.comportement();
    platform::flip(general::ecran);
    cadence.endPass();
  }
  SDL_EnableUNICODE(0);
  Touches.effacer();
  Souris.effacer();
  return reponse;
}
