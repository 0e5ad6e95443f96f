// The pause and game-over menus drawn over the frozen level, the statistics page and the key page.
#include <algorithm>
#include <memory>
#include "Branchements.h"
#include <vector>

#include "Capture.h"
#include "Classes.h"
#include "Fonctions.h"
#include "Fonds.h"
#include "Headers.h"
#include "Mapping.h"
#include "Menus.h"
#include "Reglages.h"
#include "Missions.h"
#include "Objectifs.h"
#include "Timing.h"
#include "input/Passe.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace {
const char* T(const char* fr, const char* en) { return retourneur(fr, en, reglages::Langue()); }

using menus::Textes;

// The frozen level under the texts of the pause and game-over screens: the level as it stands,
// drawn without advancing it, then the widgets over it (the grey under it is left out where the
// backdrop covers the whole screen, as in the level itself).
//
// Its drawing reads the clock only through the timers of what it draws (an animated backdrop or
// prop, the rain, the smoke), so the screen keeps what it showed as long as none of those timers
// comes due and the world, the widgets and the screen stay the same: a pass then draws nothing
// and only looks at those timers as the drawing would have, so the level goes on exactly as after
// a redraw. When the timers that came due belong to objects that can say where they land (a puff
// of smoke, an animated prop), only that part of the screen is drawn again, everything clipped to
// it; otherwise everything is.
class NiveauFige {
 public:
  enum Etat { INCHANGE, PARTIE, TOUT };

  NiveauFige() = default;
  NiveauFige(const NiveauFige&) = delete;
  NiveauFige& operator=(const NiveauFige&) = delete;
  ~NiveauFige() { guet_.finir(); }

  // What drawing the level now would change on the screen (for PARTIE, the part to draw again is
  // kept for dessiner()).
  Etat etat() {
    if (!dessine_ || !general::ecran || pause_fige::chaque_passe || ecran_ != general::ecran ||
        objets_ != Mapping::dernier_objet || widgets_ != Interface::derniere_interface)
      return TOUT;
    const std::vector<long> dus = guet_.dus();
    if (dus.empty()) return INCHANGE;
    SDL_Surface* e = general::ecran;
    long x0 = e->w, y0 = e->h, x1 = 0, y1 = 0;
    for (long qui : dus) {
      Mapping* m = qui >= 0 && qui < Mapping::dernier_objet ? Mapping::Objets[qui] : nullptr;
      SDL_Rect z;
      if (!m || !m->zone_ecran(z)) return TOUT;
      x0 = std::min<long>(x0, z.x);
      y0 = std::min<long>(y0, z.y);
      x1 = std::max<long>(x1, static_cast<long>(z.x) + z.w);
      y1 = std::max<long>(y1, static_cast<long>(z.y) + z.h);
    }
    x0 = std::max(0L, x0);
    y0 = std::max(0L, y0);
    x1 = std::min<long>(e->w, x1);
    y1 = std::min<long>(e->h, y1);
    if (x1 <= x0 || y1 <= y0) {
      zone_ = {0, 0, 0, 0};  // off the screen: nothing to draw, but the timers are looked at
    } else {
      zone_ = {static_cast<Sint16>(x0), static_cast<Sint16>(y0), static_cast<Uint16>(x1 - x0),
               static_cast<Uint16>(y1 - y0)};
    }
    return PARTIE;
  }

  // Draws the level: all of it for TOUT, clipped to its changing part for PARTIE (and then the
  // screen stays clipped for what is drawn over the level, until fin()).
  void dessiner(Etat etat) {
    SDL_Surface* e = general::ecran;
    if (etat == INCHANGE) {
      guet_.revoir();
      return;
    }
    if (etat == PARTIE && e) {
      SDL_GetClipRect(e, &clip_avant_);
      SDL_SetClipRect(e, &zone_);
      decoupe_ = true;
    } else {
      ++pause_fige::compositions;
    }
    ecran_ = e;
    objets_ = Mapping::dernier_objet;
    widgets_ = Interface::derniere_interface;
    guet_.commencer();
    guet_.au_tour_de(-2);
    if (!e || !FondCouvreEcran(e)) menus::Rectangle(0, 0, e ? e->w : 0, e ? e->h : 0, 122, 122, 122);
    for (int couche = 0; couche < 10; ++couche) {
      // The table may grow while drawing (bullets still fly): read its end every time.
      for (long i = 0; i < Mapping::dernier_objet && i < Mapping::CAPACITE; ++i) {
        Mapping* m = Mapping::Objets[i];
        if (!m || m->layer != couche) continue;
        guet_.au_tour_de(i);
        m->blit_only();
      }
    }
    guet_.au_tour_de(-1);
    BlitingInterfaces();
    guet_.finir();
    dessine_ = true;
  }
  // Puts the screen's clipping back after a PARTIE drawing and what was drawn over it.
  void fin() {
    if (decoupe_ && general::ecran) SDL_SetClipRect(general::ecran, &clip_avant_);
    decoupe_ = false;
  }
  // A pass that draws nothing: the level's timers are looked at as its drawing would have.
  void passer() { guet_.revoir(); }

 private:
  bool dessine_ = false;
  SDL_Surface* ecran_ = nullptr;
  long objets_ = -1;
  long widgets_ = -1;
  SDL_Rect zone_ = {0, 0, 0, 0};
  SDL_Rect clip_avant_ = {0, 0, 0, 0};
  bool decoupe_ = false;
  GuetMinuteurs guet_;
};

// The full-screen picture of the pause and game-over menus, a registered widget on layer 3.
std::unique_ptr<Interface> image_menu(const char* nom) {
  std::unique_ptr<Interface> i(new Interface(nom, general::origine));
  i->layer = 3;
  return i;
}

// Keys of the pause and game-over menus: Up / Down over n items with wrap-around, Return
// confirms, Escape picks the first item and confirms. Every key and button also updates the
// input tables. The whole pass is read before the menu draws. True when the menu ends.
bool touches_menu(input::Passe& passe, int& choix, int n) {
  bool fini = false;
  const std::vector<input::Evenement>& lus = passe.lire();
  for (size_t i = 0; i < lus.size() && !fini; ++i) {
    const input::Evenement& ev = lus[i];
    general::event = ev.e;
    const SDL_Event& e = ev.e;
    switch (e.type) {
      case SDL_QUIT:
        general::continuer = false;
        fini = true;
        break;
      case SDL_KEYDOWN:
        Touches[e.key.keysym.sym] = true;
        if (e.key.keysym.sym == SDLK_UP)
          choix = menus::Monter(choix, n);
        else if (e.key.keysym.sym == SDLK_DOWN)
          choix = menus::Descendre(choix, n);
        else if (e.key.keysym.sym == SDLK_RETURN)
          fini = true;
        else if (e.key.keysym.sym == SDLK_ESCAPE) {
          choix = 0;
          fini = true;
        }
        break;
      case SDL_KEYUP:
        Touches[e.key.keysym.sym] = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        Souris[e.button.button] = true;
        break;
      case SDL_MOUSEBUTTONUP:
        Souris[e.button.button] = false;
        break;
      default:
        break;
    }
    if (fini) passe.rendre(i + 1);  // the rest is for the level or the next screen
  }
  return fini;
}
}  // namespace

int Pause() {
  general::pause = true;
  int choix = 0;
  {
    std::unique_ptr<Interface> image = image_menu("Menus/Pause/pause.png");
    CompteurNumerique2 wex(T("Wex Actuelle : ", "Actual Wex : "), &general::wex_actuelle,
                           Rect(600, 30, 0, 0));
    Textes items;
    int y = 88;
    const char* libelles[3] = {T("Reprendre", "Continue"), T("Recommencer", "Retry the level"),
                               T("Quitter", "Quit the Level")};
    for (const char* l : libelles) y += menus::Texte(items, l, 30, y)->hauteur_premiere_ligne();
    const int h = items[0]->hauteur_premiere_ligne();
    ecriture2 titre(general::Police, T("Objectifs :", "Objectives : "), Rect(376, 100, 0, 0));
    char* textes[100] = {};
    bool vus[100] = {};
    bool* affiches[100];
    for (int i = 0; i < 100; ++i) affiches[i] = &vus[i];
    int nb = 0;
    if (menus_crochets::LireObjectifs) menus_crochets::LireObjectifs(textes, nb, affiches);
    if (nb < 0) nb = 0;
    if (nb > 100) nb = 100;
    Textes objectifs;
    int ho = 0;
    for (int i = 0; i < nb; ++i) {
      ecriture2* e = menus::Texte(objectifs, textes[i], 334, 166 + i * ho);
      if (i == 0) {
        ho = e->hauteur_premiere_ligne();
      }
    }
    bool fini = false;
    // The screen keeps its pace of the level's passes (the frozen level's animations run on
    // it), but a pass that changes nothing draws and shows nothing new.
    platform::FramePacer cadence(PERIODE_PASSE_MS);
    input::Passe passe;
    NiveauFige fond;
    int choix_montre = -1;
    long wex_montree = general::wex_actuelle;
    while (general::continuer && !fini) {
      fini = touches_menu(passe, choix, 3);
      NiveauFige::Etat etat = fond.etat();
      if (choix != choix_montre || wex_montree != general::wex_actuelle) etat = NiveauFige::TOUT;
      if (etat == NiveauFige::INCHANGE) {
        fond.passer();
        platform::flipUnchanged(general::ecran);
      } else {
        fond.dessiner(etat);
        menus::Rectangle(24, 88 + choix * h, 272, h, 122, 122, 122);
        menus::Dessiner(items);
        wex.comportement();
        titre.comportement();
        menus::Dessiner(objectifs);
        fond.fin();
        platform::flip(general::ecran);
        choix_montre = choix;
        wex_montree = general::wex_actuelle;
      }
      cadence.endPass();
    }
  }
  general::pause = false;
  return general::continuer ? choix : 0;
}

int MenuOver(int mission, int map) {
  int choix = 0;
  {
    std::unique_ptr<Interface> image = image_menu("Menus/GameOver/over.png");
    Textes items;
    ecriture2* premier = menus::Texte(items, T("Recommencer le Niveau", "Retry ?"), 300, 320);
    const int h = premier->hauteur_premiere_ligne();
    menus::Texte(items, T("Quitter la partie", "Return to main screen"), 300, 320 + h);
    bool fini = false;
    platform::FramePacer cadence(PERIODE_PASSE_MS);
    input::Passe passe;
    NiveauFige fond;
    int choix_montre = -1;
    while (general::continuer && !fini) {
      fini = touches_menu(passe, choix, 2);
      NiveauFige::Etat etat = fond.etat();
      if (choix != choix_montre) etat = NiveauFige::TOUT;
      if (etat == NiveauFige::INCHANGE) {
        fond.passer();
        platform::flipUnchanged(general::ecran);
      } else {
        fond.dessiner(etat);
        menus::Rectangle(300, 320 + choix * h, 272, h, 122, 122, 122);
        menus::Dessiner(items);
        fond.fin();
        platform::flip(general::ecran);
        choix_montre = choix;
      }
      cadence.endPass();
    }
  }
  if (!general::continuer) return 1;
  if (choix == 0 && menus_crochets::JouerMap) return menus_crochets::JouerMap(mission, map);
  return 1;
}

void statistiques(SDL_Surface* fond) {
  bool echap = false;
  {
    SDL_Surface* nav2 = menus::Charger("Menus/Start/navigation2.png");
    long progression = menus::Progression();
    long heures = 0, minutes = 0, secondes = 0;
    auto temps = [&] {
      long t = menus::TempsDeJeu();
      heures = t / 3600;
      minutes = (t % 3600) / 60;
      secondes = t % 60;
    };
    temps();
    const int x = 249;
    CompteurNumerique2 prog(T("Progression : ", "Progress :"), &progression, Rect(x, 217, 0, 0));
    ecriture2 pour_cent(general::Police, " %", Rect(x + prog.largeur_premiere_ligne() + 10, 217, 0, 0));
    int y = 217 + prog.hauteur_premiere_ligne();
    CompteurNumerique2 h(T("Temps de Jeu : ", "Past Time : "), &heures, Rect(x, y, 0, 0));
    CompteurNumerique2 m(T("  heures ", "  Hours "), &minutes, Rect(x + h.largeur_premiere_ligne(), y, 0, 0));
    CompteurNumerique2 s("  min  ", &secondes, Rect(m.position.x + m.largeur_premiere_ligne() + 10, y, 0, 0));
    ecriture2 sec(general::Police, "  sec", Rect(s.position.x + s.largeur_premiere_ligne(), y, 0, 0));
    y += h.hauteur_premiere_ligne();
    CompteurNumerique2 wex(T("Wex Actuelle : ", "Actual Wex : "), &general::wex_actuelle, Rect(x, y, 0, 0));
    y += wex.hauteur_premiere_ligne();
    CompteurNumerique2 tues(T("Nombre de Tu\xE9s : ", "Killed : "), &general::nb_tue, Rect(x, y, 0, 0));
    y += tues.hauteur_premiere_ligne();
    CompteurNumerique2 morts(T("Nombre de Morts : ", "Deaths : "), &general::nb_mort, Rect(x, y, 0, 0));
    y += morts.hauteur_premiere_ligne();
    CompteurNumerique2 hs(T("Nombre de HS : ", "Executed HeadShots : "), &general::nb_hs, Rect(x, y, 0, 0));
    menus::Choix c = menus::Boucle(
        fond, 0, 0, true, nullptr, nav2,
        [&](int) {
          temps();
          prog.comportement();
          pour_cent.comportement();
          h.comportement();
          m.comportement();
          s.comportement();
          sec.comportement();
          wex.comportement();
          tues.comportement();
          morts.comportement();
          hs.comportement();
        },
        false);
    echap = c.echap;
    menus::Liberer(nav2);
  }
  if (general::continuer && echap) EcranTitre2(fond);
}

namespace {
// The actions' labels in French, in the order of controles::Noms_Assigns.
const char* const NOMS_ASSIGNS_FR[14] = {"Aller \xE0 droite : ",
                                         "Aller \xE0 gauche : ",
                                         "Sauter : ",
                                         " Descendre : ",
                                         "Monter : ",
                                         "Changer d'arme principale : ",
                                         "Changer d'arme secondaire : ",
                                         "Etre discret : ",
                                         "Interagir avec les objets : ",
                                         "Donner des ordres : ",
                                         "Ramasser une arme au sol : ",
                                         ("Viser (au fusil de pr\xE9"
                                          "cision) : "),
                                         "Recharger : ",
                                         "Ouvrir le menu : "};
}  // namespace

void Assignations() {
  SDL_Surface* fond = menus::Charger("Start.png");
  // Laid out as the other menus: its name in the left panel, the rows in the right one, the
  // hint bar at the bottom.
  SDL_Surface* nav = menus::Charger("Menus/Start/navigation.png");
  SDL_Surface* nav2 = menus::Charger("Menus/Start/navigation2.png");
  Touches.effacer();
  const int langue = reglages::Langue();
  {
    ecriture2 titre(general::Police, T("Touches", "Controls"), Rect(26, 230, 0, 0));
    std::vector<std::unique_ptr<ecriturebytable>> lignes;
    int y = 214;
    for (int i = 0; i < 14; ++i) {
      lignes.emplace_back(new ecriturebytable(
          langue == reglages::LANGUE_FRANCAIS ? NOMS_ASSIGNS_FR[i] : controles::Noms_Assigns[i],
          controles::Assigns[i], general::Noms_Touches[langue].table(), Rect(250, y, 0, 0)));
      lignes.back()->layer = 3;
      y += std::min(lignes.back()->hauteur_premiere_ligne(), (PANNEAU_BAS - 214) / 14);
    }
    int ligne = 0;
    bool attente = false, fini = false;
    long debut_clignote = platform::ticks();
    input::Passe passe;
    while (general::continuer && !fini) {
      const std::vector<input::Evenement>& lus = passe.lire();
      for (size_t i = 0; i < lus.size(); ++i) {
        if (fini) {
          passe.rendre(i);  // the rest is for what comes next
          break;
        }
        const input::Evenement& ev = lus[i];
        if (ev.repete && attente) continue;  // the key being assigned is taken once
        general::event = ev.e;
        const SDL_Event& e = ev.e;
        if (e.type == SDL_QUIT) {
          general::continuer = false;
        } else if (e.type == SDL_KEYDOWN) {
          const long code = e.key.keysym.sym;
          Touches[code] = true;
          if (!Touches[SDLK_ESCAPE]) {
            if (!attente) {
              if (code == SDLK_RETURN) {
                attente = true;
                debut_clignote = platform::ticks();
              } else if (code == SDLK_DOWN) {
                ligne = ligne >= 13 ? 0 : ligne + 1;
              } else if (code == SDLK_UP) {
                ligne = ligne <= 0 ? 13 : ligne - 1;
              }
            } else if (code != TOUCHE_CAPTURE) {
              // Any key, even one another action already uses, but the screenshot key: that one
              // keeps the page waiting.
              *controles::Assigns[ligne] = code;
              attente = false;
            }
          } else if (attente) {
            attente = false;
          } else {
            fini = true;
          }
        } else if (e.type == SDL_KEYUP) {
          Touches[e.key.keysym.sym] = false;
        }
      }
      reglages::actuels().saisie_de_touche = attente;  // M is a key to assign while waiting
      menus::Rectangle(0, 0, general::ecran ? general::ecran->w : 0, general::ecran ? general::ecran->h : 0,
                       0, 0, 0);
      menus::Dessiner(fond, general::origine.x, general::origine.y);
      menus::DessinerBasGauche(nav);
      menus::DessinerBasDroite(nav2);
      menus::Rectangle(26 - 14, 230, 206, 18, 122, 122, 122);
      titre.comportement();
      const ecriturebytable& l = *lignes[ligne];
      const bool violet = attente && ((platform::ticks() - debut_clignote) / 200) % 2 == 1;
      menus::Rectangle(l.position.x - 20, l.position.y, 680, l.hauteur_premiere_ligne(), violet ? 122 : 90,
                       violet ? 0 : 90, violet ? 255 : 110);
      for (auto& r : lignes) r->comportement();
      platform::flip(general::ecran);
      platform::delay(50);
    }
  }
  reglages::actuels().saisie_de_touche = false;
  menus::Liberer(fond);
  menus::Liberer(nav);
  menus::Liberer(nav2);
  SauvegarderAssign();
}

namespace pause_fige {
long compositions = 0;
bool chaque_passe = false;
}  // namespace pause_fige

void BrancherPause() {
  boucle_crochets::Pause = &Pause;
  menus_crochets::LireObjectifs = &LireObjectifs;
}
