// The order screen and its lists.
#include "Ordres.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Reglages.h"
#include "Replay.h"
#include "Missions.h"
#include "platform/Clock.h"
#include "OuvrirImage.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "input/Passe.h"
#include "platform/Events.h"
#include "ImagesPlusTard.h"

// Indexed by the side, then the type_objet, of the object aimed at. Entries are null until
// Allouer_Ordres runs and then point to the static names below, so they must not be freed.
char* Noms_Ordres[3][20] = {};

namespace {

// Writable arrays rather than literals because the table holds char*. The same texts serve as keys
// for the English names, so a new order needs an entry in en_anglais too.
char kNon[] = "Non Ordonnable";
char kSuivre[] = "Suivre Perso";
char kDetruireEsc[] = "Detruire Escouade";
char kProteger[] = "Proteger Objet";
char kDetruireObj[] = "Detruire Objet";
char kAllerVeh[] = "Aller vers Vehicule";
char kDetruireVeh[] = "Detruire Vehicule";
// The accented letter is written as its single Latin-1 byte, which keeps the text independent of
// the source file's encoding.
char kProtegerCC[] = "Prot\xE9ger Le CC";
char kConquerir[] = "Conqu\xE9rir le CC";

// Distance of a candidate to the hero, truncated.
int distance_hero(Mapping* m) {
  Tramer* h = Tramer::Hero;
  // With no hero every candidate gets the same key, so the lists fall back to creation order.
  if (!h || !m) return 0;
  const double dx = h->calcul_distance_x(m), dy = h->calcul_distance_y(m);
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// Indices 0..n-1 ordered by ascending key, equal keys kept in their order (the creation order),
// by the game's one ordering.
std::vector<int> ordre_croissant(std::vector<int> cles) {
  // The keys arrive by value, so the sort works on its own copy. Keys {30, 10, 10} give {1, 2, 0}:
  // the result holds positions in the caller's list, not distances.
  std::vector<int> ix(cles.size());
  if (cles.empty()) return ix;
  tri_creation_positions(cles.data(), ix.data(), static_cast<int>(cles.size()));
  // Positions the sort leaves at -1 are dropped, so callers can index with each result directly;
  // the result may then be shorter than the input.
  ix.erase(std::remove(ix.begin(), ix.end(), -1), ix.end());
  return ix;
}

// The orders' names are French in their table; in English they read as below.
const char* en_anglais(const char* n) {
  struct Paire {
    const char* fr;
    const char* en;
  };
  static const Paire paires[] = {{kNon, "No Order"},
                                 {kSuivre, "Follow the Soldier"},
                                 {kDetruireEsc, "Destroy the Squad"},
                                 {kProteger, "Protect the Object"},
                                 {kDetruireObj, "Destroy the Object"},
                                 {kAllerVeh, "Go to the Vehicle"},
                                 {kDetruireVeh, "Destroy the Vehicle"},
                                 {kProtegerCC, "Protect the CC"},
                                 {kConquerir, "Capture the CC"}};
  // charcmp answers true on equal texts here. A name with no pair is returned unchanged, so it
  // shows in French instead of vanishing.
  for (const Paire& p : paires)
    if (charcmp(const_cast<char*>(p.fr), const_cast<char*>(n))) return p.en;
  return n;
}

const char* nom_ordre(Mapping* o) {
  if (!o) return nullptr;
  // Keeps both indices inside the 3 x 20 table. An object aimed at but outside it reads as not
  // orderable, whereas a null one gives no text at all.
  if (o->camp < 0 || o->camp > 2 || o->type_objet < 0 || o->type_objet >= 20)
    return reglages::T(kNon, en_anglais(kNon));
  const char* n = Noms_Ordres[o->camp][o->type_objet] ? Noms_Ordres[o->camp][o->type_objet] : kNon;
  return reglages::T(n, en_anglais(n));
}

// A missing picture measures 0, so the layout closes up around it instead of reading a null
// surface.
int largeur(SDL_Surface* s) { return s ? s->w : 0; }
int hauteur(SDL_Surface* s) { return s ? s->h : 0; }

void blit(SDL_Surface* s, int x, int y) {
  if (!s || !general::ecran) return;
  SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  // This blit goes straight to SDL, so a picture whose making was put off has to be made here
  // first.
  plus_tard::preparer(s);
  SDL_BlitSurface(s, nullptr, general::ecran, &r);
}

// Puts the object's middle at the middle of the screen: on an 800 wide screen, an object 40 wide
// at x = 1000 gives a scrolling of 1000 + 20 - 400 = 620.
void centrer(Mapping* m) {
  if (!m) return;
  general::Scrolling.x = sature16(m->position.x + m->TramePrincipale.w / 2 - LargeurEcran() / 2);
  general::Scrolling.y = sature16(m->position.y + m->TramePrincipale.h / 2 - HauteurEcran() / 2);
}

// Centres across like centrer but sets the object's lower edge on the bottom of the screen: y =
// 900, height 50 and a 600 high screen give 350. Used when a row of the list is clicked.
void centrer_ligne(Mapping* m) {
  if (!m) return;
  general::Scrolling.x = sature16(m->position.x + m->TramePrincipale.w / 2 - LargeurEcran() / 2);
  general::Scrolling.y = sature16(m->position.y + m->TramePrincipale.h - HauteurEcran());
}

// One opening of the screen. The squads and vehicles are listed once, at construction, and are not
// owned; the texts are owned and deleted with the screen. textes_esc[i] names escouades[i] and
// textes_veh[i] names vehicules[i], so each pair must keep the same order and length, because a
// row number indexes both.
struct EcranOrdres {
  int camp;
  std::vector<Tramer*> escouades;
  std::vector<Mapping*> vehicules;
  std::vector<ecriture*> textes_esc, textes_veh;
  ecriture* ecrire_ordre = nullptr;
  // The title on the banner and the names of the two tabs (squads, vehicles).
  ecriture* titre = nullptr;
  ecriture* onglets[2] = {nullptr, nullptr};
  // True while the squads tab is shown, false for vehicles. Each tab keeps its own row in ligne,
  // so switching back finds the earlier choice.
  bool perso = true;
  int ligne[2] = {0, 0};  // [0] squads, [1] vehicles
  SDL_Rect souris = {0, 0, 0, 0};
  SDL_Surface *banniere, *liste, *squads, *vehic, *barre;
  // Banner height, list width and tab strip height, the measures from which the panels, tabs and
  // order text are placed.
  int B, L, SH;

  explicit EcranOrdres(int c) : camp(c) {
    int n = 0;
    Tramer** e = Relever_Escouades(camp, &n);
    // The returned array is static and rewritten by the next call, hence the copy.
    escouades.assign(e, e + n);
    int nv = 0;
    Mapping** v = Relever_Vehicules(camp, &nv);
    if (v) vehicules.assign(v, v + nv);
    banniere = AllouerImage("Menus/Ordres/banniere.png", 0);
    liste = AllouerImage("Menus/Ordres/liste.png", 0);
    squads = AllouerImage("Menus/Ordres/squads.png", 0);
    vehic = AllouerImage("Menus/Ordres/vehicules.png", 0);
    barre = AllouerImage("Menus/Ordres/barre.png", 0);
    B = hauteur(banniere);
    L = largeur(liste);
    SH = hauteur(squads);
    for (Tramer* t : escouades) {
      P_char txt(reglages::T("Escouade ", "Squad "));
      const int num = t->escouade_en_cours;
      // The table of numerals is read for 0 to 10 only; a squad outside that range keeps the bare
      // word as its label.
      txt = txt + (num >= 0 && num < 11 ? Nombres_Grecques[num] : "");
      textes_esc.push_back(new ecriture(general::Police, txt, Rect(20, 0, 0, 0), general::Blanc));
    }
    for (Mapping* m : vehicules) {
      P_char txt(reglages::T("Vehicule ", "Vehicle "));
      txt = txt + P_char(m->get_id()).texte;
      textes_veh.push_back(new ecriture(general::Police, txt, Rect(20, 0, 0, 0), general::Blanc));
    }
    placer(textes_esc);
    placer(textes_veh);
    titre = new ecriture(general::Police, P_char(reglages::T("Ordres", "Orders")), Rect(20, 14, 0, 0),
                         general::Blanc);
    const char* noms[2] = {reglages::T("Escouades", "Squads"), reglages::T("V\xE9hicules", "Vehicles")};
    for (int i = 0; i < 2; ++i) {
      onglets[i] = new ecriture(general::Police, P_char(noms[i]), Rect(0, 0, 0, 0), general::Blanc);
      const int w = onglets[i]->largeur_premiere_ligne(), h = onglets[i]->hauteur_premiere_ligne();
      // Each name is centred in its half of the strip. With L = 200, a strip 400 wide and a word
      // 100 wide, the first tab's text starts at 200 + 50 = 250 and the second's at 450.
      const int moitie = largeur(squads) / 2;
      onglets[i]->position = Rect(L + i * moitie + (moitie - w) / 2, B + (SH - h) / 2, 0, 0);
    }
    // Takes the pointer's place from the last event, so souris is meaningful before the mouse
    // first moves on this screen.
    if (general::event.type == SDL_MOUSEMOTION) {
      souris.x = general::event.motion.x;
      souris.y = general::event.motion.y;
    } else if (general::event.type == SDL_MOUSEBUTTONDOWN || general::event.type == SDL_MOUSEBUTTONUP) {
      souris.x = general::event.button.x;
      souris.y = general::event.button.y;
    }
    // The list is sorted by distance, so row 0, the nearest squad, is the one selected on opening.
    if (!escouades.empty()) montrer_ordre(escouades[0]->get_objectif());
  }

  ~EcranOrdres() {
    for (ecriture* e : textes_esc) delete e;
    for (ecriture* e : textes_veh) delete e;
    delete ecrire_ordre;
    delete titre;
    for (ecriture* o : onglets) delete o;
  }

  void placer(std::vector<ecriture*>& t) {
    // Uses the first text's height for all rows, as clic and dessiner do. Texts start at B + 10
    // while those two count rows from 64, so a change to the banner's height or to either figure
    // has to be carried to the others.
    const int h = t.empty() ? 0 : t[0]->hauteur_premiere_ligne();
    for (size_t i = 0; i < t.size(); ++i) t[i]->position = Rect(20, B + 10 + static_cast<int>(i) * h, 0, 0);
  }

  void montrer_ordre(Mapping* objectif) {
    // The former text is deleted and its pointer cleared first; a null objective then leaves the
    // order line empty.
    delete ecrire_ordre;
    ecrire_ordre = nullptr;
    const char* n = nom_ordre(objectif);
    if (n) ecrire_ordre = new ecriture(general::Police, P_char(n), Rect(L, B + SH, 0, 0), general::Blanc);
  }

  // The row needs no check here: it starts at 0 and clic keeps it below the number of texts, so
  // testing for an empty list is enough.
  Mapping* selection() {
    if (perso) return escouades.empty() ? nullptr : escouades[ligne[0]];
    return vehicules.empty() ? nullptr : vehicules[ligne[1]];
  }

  void clic() {
    const int SW = largeur(Retourner_Surface(squads, vehic, perso));
    const int demi = SW / 2;
    // Only the half of the strip showing the other tab reacts. With L = 200 and a strip 400 wide,
    // the squads view answers for x from 401 to 599 and the vehicles view from 201 to 399.
    const int x0 = perso ? L + demi : L;
    if (souris.x > x0 && souris.x < x0 + demi && souris.y > B && souris.y < B + SH) {
      perso = !perso;
      if (perso) {
        Mapping* m = selection();
        centrer(m);
        delete ecrire_ordre;
        ecrire_ordre = nullptr;
        if (m) montrer_ordre(m->get_objectif());
      } else {
        delete ecrire_ordre;
        ecrire_ordre = nullptr;
        if (Mapping* m = selection()) {
          centrer(m);
          montrer_ordre(m->get_objectif());
        }
      }
      // Leaves here because the tab strip can also lie right of x = 214, where the same click
      // would be taken as the choice of a target.
      return;
    }
    if (souris.x > 214) {
      Mapping* choisi = ColliOrdre(souris);
      // A click on empty ground keeps the current order.
      if (!choisi) return;
      if (perso) {
        if (escouades.empty()) return;
        Tramer* chef = escouades[ligne[0]];
        const int c = chef->camp, e = chef->escouade_en_cours;
        // The leader's side and squad number index the squad tables next, so values outside them
        // end the click without an order.
        if (c < 0 || c > 1 || e < 0 || e >= Tramer::NB_ESCOUADES) return;
        // The head count is capped at the row's length. Every member found gets the target, not
        // just the leader, and empty slots are skipped.
        const int n = std::min(Tramer::effectif_escouades[c][e], Tramer::TAILLE_ESCOUADE);
        for (int j = 0; j < n; ++j)
          if (Tramer::Escouade[c][e][j]) Tramer::Escouade[c][e][j]->set_objectif(choisi);
      } else {
        if (vehicules.empty()) return;
        vehicules[ligne[1]]->set_objectif(choisi);
      }
      montrer_ordre(choisi);
      return;
    }
    if (souris.y > 64) {
      std::vector<ecriture*>& t = perso ? textes_esc : textes_veh;
      if (!perso && vehicules.empty()) return;
      int& row = ligne[perso ? 0 : 1];
      // Set before the test on the rows, so a click under the last entry leaves row 0 selected.
      row = 0;
      const int h = t.empty() ? 0 : t[0]->hauteur_premiere_ligne();
      const int n = static_cast<int>(t.size());
      // Keeps the division valid and the row within the list: with three texts 20 high, y = 104
      // gives row 2, and so does 123, the last y accepted.
      if (h > 0 && souris.y < 64 + h * n) {
        row = (souris.y - 64) / h;
        Mapping* m = selection();
        centrer_ligne(m);
        delete ecrire_ordre;
        ecrire_ordre = nullptr;
        if (m) montrer_ordre(m->get_objectif());
      }
    }
  }

  void dessiner() {
    SDL_Surface* e = general::ecran;
    if (!e) return;
    SDL_FillRect(e, nullptr, SDL_MapRGB(e->format, 122, 122, 122));
    // One pass over the table per layer, from 0 to 9, so higher layers cover lower ones. blit_only
    // draws the objects without running their behaviour, and the panels come afterwards, on top of
    // the world.
    for (int c = 0; c < 10; ++c)
      for (long i = 0; i < Mapping::dernier_objet; ++i) {
        Mapping* o = Mapping::Objets[i];
        if (!o || Mapping::est_emplacement_libre(o) || o->layer != c) continue;
        o->blit_only();
      }
    blit(banniere, 0, 0);
    blit(liste, 0, B);
    blit(Retourner_Surface(squads, vehic, perso), L, B);
    blit(barre, L, B + SH);
    if (titre) titre->comportement();
    for (ecriture* o : onglets)
      if (o) o->comportement();
    std::vector<ecriture*>& t = perso ? textes_esc : textes_veh;
    // The highlight is filled before the texts are drawn so that the selected name stays readable
    // over it.
    if (!t.empty()) {
      const int h = t[0]->hauteur_premiere_ligne();
      const int w = textes_esc.empty() ? 0 : textes_esc[0]->largeur_premiere_ligne();
      SDL_Rect r = Rect(25, 64 + ligne[perso ? 0 : 1] * h, w, h);
      SDL_FillRect(e, &r, SDL_MapRGB(e->format, 255, 122, 255));
    }
    for (ecriture* x : t) x->comportement();
    if (ecrire_ordre) ecrire_ordre->comportement();
    platform::flip(e);
  }

  void boucle() {
    bool fin = false;
    // The screen scrolls 20 pixels a pass, at the level's pace.
    platform::FramePacer cadence(PERIODE_PASSE_MS);
    // The window closed or the game quit elsewhere also ends the screen.
    input::Passe passe;
    // Watching a replay, the screen reads what it read when recorded, pass by pass, and closes
    // when the recording did.
    const bool rejoue = replay::EnLecture();
    std::vector<input::Evenement> rejoues;
    while (!fin && general::continuer) {
      // The recording decides when a replayed screen closes: a false answer ends the loop before
      // anything more is read or drawn.
      if (rejoue && !replay::EcranOrdresRejoue(rejoues)) break;
      const std::vector<input::Evenement>& lus = rejoue ? rejoues : passe.lire();
      size_t i = 0;
      // Stops just after the event that closes the screen. i then counts the events used, the
      // closing one included: if the third of five closes it, i is 3.
      for (; i < lus.size() && !fin; ++i) {
        const input::Evenement& lu = lus[i];
        if (lu.repete) continue;  // the screen scrolls while the key is held
        const SDL_Event& ev = lu.e;
        general::event = ev;
        switch (ev.type) {
          case SDL_KEYDOWN:
            // Touches is indexed by key code, so codes from SDLK_LAST up must not reach it.
            if (ev.key.keysym.sym < SDLK_LAST) Touches[ev.key.keysym.sym] = true;
            if (ev.key.keysym.sym == controles::C_ORDRE) fin = true;
            break;
          case SDL_KEYUP:
            if (ev.key.keysym.sym < SDLK_LAST) Touches[ev.key.keysym.sym] = false;
            break;
          case SDL_MOUSEMOTION:
            souris.x = ev.motion.x;
            souris.y = ev.motion.y;
            break;
          case SDL_MOUSEBUTTONDOWN:
            Souris[ev.button.button] = true;
            if (ev.button.button == 1) {
              souris.x = ev.button.x;
              souris.y = ev.button.y;
              clic();
            }
            break;
          case SDL_MOUSEBUTTONUP:
            Souris[ev.button.button] = false;
            break;
          case SDL_QUIT:
            fin = true;  // only this screen closes; the level goes on
            break;
          default:
            break;
        }
      }
      // Given the number of events used, not the whole batch, so the recording can tell what this
      // screen took from what it left.
      replay::EcranOrdresLu(lus, i);
      if (!rejoue && i < lus.size()) passe.rendre(i);  // the rest is for what comes next
      // Tested once per pass on the held state rather than on key events, which gives a steady
      // scroll for as long as the key is down. deplacer_sature keeps the position from wrapping at
      // the 16-bit limits.
      if (Touches[controles::C_GAUCHE]) deplacer_sature(general::Scrolling.x, -20);
      if (Touches[controles::C_DROITE]) deplacer_sature(general::Scrolling.x, 20);
      if (Touches[controles::C_HAUT]) deplacer_sature(general::Scrolling.y, 20);
      if (Touches[controles::C_BAS]) deplacer_sature(general::Scrolling.y, -20);
      dessiner();
      cadence.endPass();
    }
  }
};

void ecran_ordres(int camp) {
  general::pause = true;
  // Has to come before the screen is built, as its constructor already looks up the name of the
  // first squad's order.
  Allouer_Ordres();
  replay::EcranOrdresOuvert(camp == 1);
  {
    // The inner block destroys the screen, and with it the texts, before the replay is told of the
    // closing and the pause is lifted.
    EcranOrdres ecran(camp);
    ecran.boucle();
  }
  replay::EcranOrdresFerme();
  general::pause = false;
}

}  // namespace

void Allouer_Ordres() {
  // Fills the whole table first, so a pair of side and type not set below reads as not orderable,
  // such as side 2 with type 1. Calling it again rebuilds the same table.
  for (auto& ligne : Noms_Ordres)
    for (char*& n : ligne) n = kNon;
  Noms_Ordres[0][1] = kSuivre;
  Noms_Ordres[1][1] = kDetruireEsc;
  Noms_Ordres[0][7] = kProteger;
  Noms_Ordres[1][7] = kDetruireObj;
  Noms_Ordres[2][7] = kDetruireObj;
  Noms_Ordres[0][8] = kAllerVeh;
  Noms_Ordres[1][8] = kDetruireVeh;
  Noms_Ordres[2][8] = kAllerVeh;
  Noms_Ordres[0][9] = kProtegerCC;
  Noms_Ordres[1][9] = kConquerir;
  Noms_Ordres[2][9] = kConquerir;
}

Tramer** Relever_Escouades(int camp, int* nb_escouade) {
  // Shared by all calls: a result is valid until the next one, and entries past the returned count
  // may be left over from an earlier call. The list itself is not null, even for a side other than
  // 0 or 1.
  static Tramer* liste[20];
  int n = 0;
  if (camp == 0 || camp == 1) {
    std::vector<Tramer*> chefs;
    // nb_escouade is used as the last squad's index, not as a count, hence the inclusive loop and
    // the cap at NB_ESCOUADES - 1.
    const int dernier = std::min(Tramer::nb_escouade[camp], Tramer::NB_ESCOUADES - 1);
    for (int e = 0; e <= dernier; ++e) {
      // A squad stands in the list by the soldier in its first slot; one with no members, or with
      // that slot empty, is passed over.
      if (Tramer::effectif_escouades[camp][e] <= 0 || !Tramer::Escouade[camp][e][0]) continue;
      chefs.push_back(Tramer::Escouade[camp][e][0]);
    }
    std::vector<int> d;
    for (Tramer* t : chefs) d.push_back(distance_hero(t));
    for (int i : ordre_croissant(d))
      if (n < 20) liste[n++] = chefs[i];
  }
  if (nb_escouade) *nb_escouade = n;
  return liste;
}

Mapping** Relever_Vehicules(int camp, int* nb_vehicules) {
  // Static like the squads' list, with the same limit on how long a result lasts. It cannot
  // overflow, since at most CAPACITE vehicles are collected.
  static Mapping* liste[Vehicule::CAPACITE];
  std::vector<Mapping*> v;
  for (long i = 0; i < Vehicule::nb_vehicule && i < Vehicule::CAPACITE; ++i)
    if (Vehicule::Vehicules[i] && Vehicule::Vehicules[i]->camp == camp) v.push_back(Vehicule::Vehicules[i]);
  std::vector<int> d;
  for (Mapping* m : v) d.push_back(distance_hero(m));
  int n = 0;
  for (int i : ordre_croissant(d)) liste[n++] = v[i];
  if (nb_vehicules) *nb_vehicules = n;
  // No vehicle gives a null pointer here, unlike the squads' list, so callers must test it before
  // reading.
  return n > 0 ? liste : nullptr;
}

Mapping* ColliOrdre(SDL_Rect s) {
  // Adding the scrolling turns the screen point into a world point: a click at x = 300 with a
  // scrolling of 1000 tests 1300, which falls inside an object 40 wide at 1280.
  const long px = s.x + general::Scrolling.x, py = s.y + general::Scrolling.y;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || Mapping::est_emplacement_libre(o)) continue;
    const short k = o->type_objet;
    // Soldiers, destructible targets, vehicles and command centres are the kinds that can be aimed
    // at, matching the types Allouer_Ordres gives names to.
    if (k != OBJET_SOLDAT && k != OBJET_DESTRUCTIBLE && k != OBJET_VEHICULE && k != OBJET_CC) continue;
    // Strict on all four sides, so a point on the border misses. Where objects overlap, the first
    // in table order wins, whatever layer it is drawn on.
    if (o->position.x < px && px < o->position.x + o->TramePrincipale.w && o->position.y < py &&
        py < o->position.y + o->TramePrincipale.h)
      return o;
  }
  return nullptr;
}

void selectionner_cibleur() { ecran_ordres(0); }
void selectionner_cibleur2() { ecran_ordres(1); }

// The two entry points differ by the side they list, 0 or 1. They are reached through these hooks,
// so this has to run before the level loop can open either screen.
void BrancherOrdres() {
  boucle_crochets::selectionner_cibleur = &selectionner_cibleur;
  boucle_crochets::selectionner_cibleur2 = &selectionner_cibleur2;
}
