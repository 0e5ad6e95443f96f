// Watching replays: the "Replays" page of the main menu (the replays newest first, with their
// map, date, length and outcome; Return watches one, k keeps or lets go of one, Delete removes one
// after asking) and the playback itself, the level drawn as it was with a thin bar at the bottom
// (elapsed and total time, speed x1 x2 x4 x8 with + and - or 1-4, Space pauses, '.' steps one pass
// while paused, Escape leaves).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "Branchements.h"
#include "Classes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Menus.h"
#include "Missions.h"
#include "Reglages.h"
#include "Replay.h"
#include "input/Passe.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/PlainFile.h"

namespace {

// Lists the recorded replays in a menu and plays one back with a control bar over the picture.
// EcranReplays() builds its rows through lister() and hands the chosen file's bytes to
// RegarderAvecBarre(), which hooks the bar to the screen flip and apres_passe() to each pass read,
// then calls Regarder(). The hooks meet in the single Regard: apres_passe() writes the position,
// speed and pause that dessiner_barre() draws. RegarderAvecBarre() resets that state before
// playing and takes its hooks down afterwards, so the menu gets its own flips and keys back.
// RegarderFichier() plays one file without the menu.
const char* T(const char* fr, const char* en) { return reglages::T(fr, en); }

// A replay is at most this big (an hour of the busiest play is far less).
constexpr std::size_t TAILLE_MAX = 16u << 20;

// The playback's controls, for the one playback that runs at a time (see RemettreRegard()).
struct Regard {
  // Serves both as the index into the speed labels and as the shift that shortens the pass period,
  // so it must stay within 0..3.
  int vitesse = 0;  // 0..3: x1, x2, x4, x8
  bool en_pause = false;
  long passe = 0, total = 0;
  // Zero means no pass has been shown yet, so the first one is not delayed.
  Uint32 dernier_reel = 0;  // real time of the last pass shown
  bool barre = false;       // the bar is drawn over the frames
};
Regard& regard() {
  static Regard r;
  return r;
}
void RemettreRegard() { regard() = Regard(); }

// Game time, not viewing time: the speed chosen plays no part. Fractions of a second are dropped.
// With a 40 ms pass, 1600 passes make 64 s, shown as "1:04".
std::string minutes(long passes) {
  const long s = passes * PERIODE_PASSE_MS / 1000;
  char b[32];
  std::snprintf(b, sizeof b, "%ld:%02ld", s / 60, s % 60);
  return b;
}

constexpr int HAUTEUR_BARRE = 20;

// The bar, drawn over every frame while a replay plays.
void dessiner_barre(SDL_Surface* ecran) {
  // Runs at flip time, so it reads the shared state and changes none of it.
  if (!ecran) return;
  const Regard& r = regard();
  const int y = ecran->h - HAUTEUR_BARRE;
  SDL_Rect fond = {0, static_cast<Sint16>(y), static_cast<Uint16>(ecran->w), HAUTEUR_BARRE};
  SDL_FillRect(ecran, &fond, SDL_MapRGB(ecran->format, 16, 16, 16));
  // The total is also the divisor below, so no progress is drawn while it is zero. The position is
  // capped at the total to keep the strip within the screen: pass 750 of 1500 on a 1000-pixel
  // screen gives 500 pixels.
  if (r.total > 0) {
    const long fait = r.passe < r.total ? r.passe : r.total;
    SDL_Rect part = {0, static_cast<Sint16>(y), static_cast<Uint16>(ecran->w * fait / r.total), 3};
    SDL_FillRect(ecran, &part, SDL_MapRGB(ecran->format, 200, 170, 60));
  }
  static const char* const VITESSES[4] = {"x1", "x2", "x4", "x8"};
  std::string texte = minutes(r.passe) + " / " + minutes(r.total) + "   " + VITESSES[r.vitesse];
  if (r.en_pause) texte += std::string("   ") + T("pause", "paused");
  // The accented letter is a Latin-1 byte, as TTF_RenderText expects. The literal is cut right
  // after it because a hex escape takes in every hex digit that follows, and the "c" of the next
  // word is one.
  texte += std::string("      ") + T("+ - 1-4 vitesse   Espace pause   . une passe   \xc9"
                                     "chap quitter",
                                     "+ - 1-4 speed   Space pause   . one pass   Escape leave");
  if (!general::Police) return;
  SDL_Color blanc = {230, 230, 230, 0};
  // SDL_ttf returns a new surface at each call, so it is freed once blitted.
  SDL_Surface* s = TTF_RenderText_Blended(general::Police, texte.c_str(), blanc);
  if (!s) return;
  SDL_Rect ou = {8, static_cast<Sint16>(y + (HAUTEUR_BARRE - s->h) / 2 + 1), 0, 0};
  SDL_BlitSurface(s, nullptr, ecran, &ou);
  SDL_FreeSurface(s);
}
// Fills the second callback of setFlipOverlay(); the bar needs nothing done there.
void rien(SDL_Surface*) {}

// After every pass played back: the viewer's keys, the pause, and the pace of the chosen speed.
void apres_passe(long passe, long total) {
  Regard& r = regard();
  r.passe = passe;
  r.total = total;
  // Local on purpose: a step lasts for one call, and the next pass finds the pause still on and
  // waits again. Several presses read together still give one step.
  bool pas = false;
  for (;;) {
    SDL_Event ev;
    while (platform::pollEvent(&ev)) {
      if (ev.type == SDL_QUIT) {
        // Clearing continuer as well as stopping the playback makes the menu loop end too, where
        // Escape only returns to the list.
        general::continuer = false;
        replay::ArreterLecture();
        return;
      }
      if (ev.type != SDL_KEYDOWN) continue;
      switch (ev.key.keysym.sym) {
        case SDLK_ESCAPE:
          replay::ArreterLecture();
          return;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
          if (r.vitesse < 3) ++r.vitesse;
          break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
          if (r.vitesse > 0) --r.vitesse;
          break;
        case SDLK_1:
        case SDLK_2:
        case SDLK_3:
        case SDLK_4:
          // The four digit keys have consecutive codes, so 3 gives 2, which is x4.
          r.vitesse = ev.key.keysym.sym - SDLK_1;
          break;
        case SDLK_SPACE:
          r.en_pause = !r.en_pause;
          break;
        case SDLK_PERIOD:
        case SDLK_KP_PERIOD:
          if (r.en_pause) pas = true;
          break;
        default:
          break;
      }
    }
    // Leaves when running or stepping; otherwise the loop goes on reading keys, since the pause
    // can only be lifted from here.
    if (!r.en_pause || pas) break;
    // Paused: the picture stays, the bar says so.
    platform::flip(general::ecran);
    SDL_Delay(20);
  }
  // The pace: a pass lasts its period divided by the speed, in real time.
  const Uint32 periode = static_cast<Uint32>(PERIODE_PASSE_MS >> r.vitesse);
  const Uint32 maintenant = SDL_GetTicks();
  // Only the rest of the period is waited, so the time spent on the pass counts. The unsigned
  // subtraction stays right when the tick counter wraps. After a pause longer than the period
  // there is no wait.
  if (r.dernier_reel != 0 && maintenant - r.dernier_reel < periode)
    SDL_Delay(periode - (maintenant - r.dernier_reel));
  // Read again after the delay, so the next period starts when this pass really ended.
  r.dernier_reel = SDL_GetTicks();
}

// Files are opened, kept and deleted by fichier; texte is for display and is never parsed back.
struct Ligne {
  std::string fichier;  // its name in Replays/
  std::string texte;    // what the list shows
};

std::string date_de(std::int64_t date) {
  const std::time_t t = static_cast<std::time_t>(date);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d %H:%M", &tm);
  return b;
}

// Drops the folders and a final ".map", so "a/b/pont.map" becomes "pont". A name that is nothing
// but ".map" is left whole.
std::string nom_court(const std::string& carte) {
  std::string s = carte;
  const std::string::size_type barre = s.rfind('/');
  if (barre != std::string::npos) s = s.substr(barre + 1);
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".map") == 0) s.resize(s.size() - 4);
  return replay::Lisible(s);
}

std::vector<Ligne> lister() {
  std::vector<Ligne> lignes;
  for (const std::string& n : replay::ListerReplays()) {
    std::string octets;
    replay::Resume r;
    Ligne l{n, ""};
    // Resumer() runs only on bytes that were read. A file failing either test still gets a row, so
    // it can be selected and deleted.
    if (!platform::readPlainFile(std::string(replay::DOSSIER) + "/" + n, octets, TAILLE_MAX) ||
        !replay::Resumer(octets, r)) {
      l.texte = replay::Lisible(n) + "   " + T("illisible", "unreadable");
    } else {
      l.texte = nom_court(r.entete.carte) + "   " + date_de(r.entete.date) + "   " + minutes(r.passes) +
                "   ";
      if (r.complet)
        l.texte += replay::IssueAffichee(r.issue, r.passes);
      else
        l.texte += std::string(T("inachev\xe9"
                                 "e",
                                 "unfinished")) +
                   " (" +
                   T("ab\xeem\xe9"
                     "e",
                     "damaged") +
                   ")";
    }
    // Asked by file name, so an unreadable replay can carry the mark too.
    if (replay::EstGarde(n))
      l.texte += std::string("   [") +
                 T("conserv\xe9"
                   "e",
                   "kept") +
                 "]";
    lignes.push_back(l);
  }
  return lignes;
}

constexpr int LIGNES_VISIBLES = 7;

}  // namespace

namespace replay {

// Nonzero only while RegarderAvecBarre() is playing.
int HauteurBarre() { return regard().barre ? HAUTEUR_BARRE : 0; }

// The pass count appears only in the text for COUPEE; a code without its own case reads as a
// closed window.
std::string IssueAffichee(int issue, long passes) {
  switch (issue) {
    case GAGNEE:
      return T(
          "gagn\xe9"
          "e",
          "won");
    case PERDUE:
      return T("perdue", "lost");
    case RECOMMENCEE:
      return T(
          "recommenc\xe9"
          "e",
          "retried");
    case QUITTEE:
      return T(
          "abandonn\xe9"
          "e",
          "left");
    case COUPEE:
      return T("arr\xeat\xe9"
               "e \xe0 la passe ",
               "stopped at pass ") +
             std::to_string(passes);
    default:
      return T(
          "fen\xeatre ferm\xe9"
          "e",
          "window closed");
  }
}

bool RegarderAvecBarre(const std::string& octets, Lecture& resultat) {
  // Without this, the speed and pause of the previous playback would carry over.
  RemettreRegard();
  Resume r;
  // Gives the bar its full length before the first pass; apres_passe() then sets the total at
  // every pass.
  if (Resumer(octets, r)) regard().total = r.passes;
  platform::setFlipOverlay(&dessiner_barre, &rien);
  SurPasseLue(&apres_passe);
  regard().barre = true;
  const bool ok = Regarder(octets, resultat);
  regard().barre = false;
  SurPasseLue(nullptr);
  // The on-screen notice is drawn over every flip again.
  BrancherAvis();
  // Keys and buttons left down by the playback must not act on the screen that follows.
  Touches.effacer();
  Souris.effacer();
  return ok;
}

// Returns 1 when the file cannot be read or the playback fails with a message, otherwise 0.
int RegarderFichier(const std::string& chemin) {
  std::string octets;
  if (!platform::readPlainFile(chemin, octets, TAILLE_MAX)) {
    std::fprintf(stderr, "orvantis: cannot read the replay %s\n", chemin.c_str());
    return 1;
  }
  Lecture l;
  const bool ok = RegarderAvecBarre(octets, l);
  if (!ok && !l.message.empty()) {
    std::fprintf(stderr, "orvantis: %s\n", l.message.c_str());
    return 1;
  }
  return 0;
}

}  // namespace replay

void EcranReplays(SDL_Surface* fond) {
  std::vector<Ligne> lignes = lister();
  int choix = 0;
  std::string message;
  bool confirmer = false;  // Delete was pressed: Return removes, anything else keeps
  SDL_Surface* nav = menus::Charger("Menus/Start/navigation.png");
  menus::Fondu fondu;
  bool fini = false;
  input::Passe passe;
  while (general::continuer && !fini) {
    std::vector<SDLKey> symboles;
    // symboles is filled alongside the keys: entry i is the symbol of key i, which the AUTRE case
    // relies on.
    const std::vector<menus::Touche> lues = menus::Lire(passe, &symboles);
    for (std::size_t i = 0; i < lues.size() && !fini; ++i) {
      const menus::Touche t = lues[i];
      // Counted anew for each key, because an earlier one in the same batch may have reloaded the
      // list.
      const int n = static_cast<int>(lignes.size());
      // The answering key is used up here, so Escape cancels the deletion without also leaving the
      // screen.
      if (confirmer && t != menus::AUCUNE) {
        confirmer = false;
        if (t == menus::ENTREE && choix < n) {
          platform::removeFile(std::string(replay::DOSSIER) + "/" +
                               lignes[static_cast<std::size_t>(choix)].fichier);
          // Must come before the list is rebuilt, since the name is read from the old row.
          replay::ChangerGarde(lignes[static_cast<std::size_t>(choix)].fichier, false);
          lignes = lister();
          // Deleting the last of five rows leaves choix at 4 with four rows, so it moves to 3; an
          // empty list gives 0.
          if (choix >= static_cast<int>(lignes.size()))
            choix = lignes.empty() ? 0 : static_cast<int>(lignes.size()) - 1;
          message = T(
              "Rediffusion supprim\xe9"
              "e.",
              "Replay deleted.");
        } else {
          message.clear();
        }
      } else {
        switch (t) {
          case menus::HAUT:
            choix = menus::Monter(choix, n);
            message.clear();
            break;
          case menus::BAS:
            choix = menus::Descendre(choix, n);
            message.clear();
            break;
          case menus::ECHAP:
            fini = true;
            break;
          case menus::ENTREE:
            if (choix < n) {
              std::string octets;
              replay::Lecture l;
              const std::string& f = lignes[static_cast<std::size_t>(choix)].fichier;
              if (!platform::readPlainFile(std::string(replay::DOSSIER) + "/" + f, octets, TAILLE_MAX)) {
                message = T("Rediffusion illisible.", "The replay cannot be read.");
              } else {
                const bool ok = replay::RegarderAvecBarre(octets, l);
                // A message from the playback takes precedence. Otherwise the outcome is shown if
                // playback succeeded or at least one pass was played.
                if (!l.message.empty())
                  message = l.message;
                else if (ok || l.passes > 0)
                  message = std::string(T("Fin : ", "Ended: ")) + replay::IssueAffichee(l.issue, l.passes) +
                            " (" + minutes(l.passes) + ")";
              }
            }
            break;
          case menus::AUTRE: {
            const int sym = symboles[i];
            if (sym == SDLK_k && choix < n) {
              const std::string& f = lignes[static_cast<std::size_t>(choix)].fichier;
              replay::ChangerGarde(f, !replay::EstGarde(f));
              // Reloaded to refresh the "kept" mark. f refers into the old list and must not be
              // used after this.
              lignes = lister();
              message.clear();
            } else if (sym == SDLK_DELETE && choix < n) {
              confirmer = true;
              message = T(
                  "Supprimer cette rediffusion ? Entr\xe9"
                  "e : oui, une autre touche : non",
                  "Delete this replay? Return: yes, any other key: no");
            }
            break;
          }
          default:
            break;
        }
      }
    }
    // Drawn each frame: the list around the highlight, the line of the last message, the keys.
    fondu.appliquer(fond);
    // Blacks out the whole screen first, as the background is drawn at an offset and may not cover
    // it.
    menus::Rectangle(0, 0, general::ecran ? general::ecran->w : 0, general::ecran ? general::ecran->h : 0, 0,
                     0, 0);
    menus::Dessiner(fond, general::origine.x, general::origine.y);
    menus::DessinerBasGauche(nav);
    menus::Textes textes;
    menus::Texte(textes, T("Rediffusions", "Replays"), 26, 240);
    const int n2 = static_cast<int>(lignes.size());
    // Scrolls just enough to keep the highlight on the last visible row: choice 6 starts at row 0,
    // choice 9 at row 3, showing 3 to 9.
    const int debut = choix < LIGNES_VISIBLES ? 0 : choix - LIGNES_VISIBLES + 1;
    if (n2 == 0) menus::Texte(textes, T("Aucune rediffusion.", "No replay yet."), 250, 240);
    for (int i = debut; i < n2 && i < debut + LIGNES_VISIBLES; ++i) {
      const int y = 240 + (i - debut) * 22;
      if (i == choix) menus::Rectangle(230, y, 700, 18, 122, 122, 122);
      menus::Texte(textes, lignes[static_cast<std::size_t>(i)].texte.c_str(), 250, y);
    }
    if (!message.empty()) menus::Texte(textes, message.c_str(), 250, 240 + LIGNES_VISIBLES * 22 + 12);
    menus::Texte(textes,
                 T("Entr\xe9"
                   "e : regarder   k : garder   Suppr : supprimer   \xc9"
                   "chap : retour",
                   "Return: watch   k: keep   Delete: remove   Escape: back"),
                 250, 240 + LIGNES_VISIBLES * 22 + 44);
    menus::Dessiner(textes);
    platform::flip(general::ecran);
    platform::delay(50);
  }
  // Only nav was loaded here; fond came from the caller and is left to it.
  menus::Liberer(nav);
}
