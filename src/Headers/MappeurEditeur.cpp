// The map editor: the entry prompt, the half-scale map with the palette column, the category and
// scrolling keys, placing and deleting items, the draw pass and the exit chain.
#include <sys/stat.h>
#include "Branchements.h"
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Classes.h"
#include "CreerPerso.h"
#include "FichiersAbsents.h"
#include "Fonctions.h"
#include "Avis.h"
#include "Headers.h"
#include "Reglages.h"
#include "Mappeur.h"
#include "Menus.h"
#include "Missions.h"
#include "OuvrirImage.h"
#include "input/Passe.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "ImagesPlusTard.h"
#include "platform/PlainFile.h"

namespace mappeur {

const char* const NomsCategories[13] = {"Objectifs a placer",
                                        "Ombres",
                                        "Obstacles",
                                        "Ennemis",
                                        "Allies",
                                        "Objets",
                                        "Objets Destructibles",
                                        "Ascenseur etc",
                                        "Vehicules Terrestres",
                                        "Vehicules Aeriens",
                                        nullptr,
                                        "Vehicules Polyvalents",
                                        "Objets Animes"};

// The same categories in English, for the language setting.
const char* const NomsCategoriesAnglais[13] = {
    "Objectives to place",  "Shadows",   "Obstacles",       "Enemies",      "Allies", "Objects",
    "Destructible Objects", "Lifts etc", "Ground Vehicles", "Air Vehicles", nullptr,  "Multi-role Vehicles",
    "Animated Objects"};
const char* NomCategorie(int c) {
  if (c < 0 || c >= 13) return nullptr;
  return reglages::T(NomsCategories[c], NomsCategoriesAnglais[c]);
}

int categorie_actuelle = CATEGORIE_OBJETS;
Objet_de_Reference* selection = nullptr;

// Plugged in by BrancherEditeur (start-up), replaced by tests.
void (*CreerPerso)(char* nom) = nullptr;
void (*EcranTitre)() = nullptr;

// The categories in the order of their numbers, CATEGORIE_INUTILISEE left out: after the air
// vehicles come the multi-role ones, and after the last (the animated objects) the first.
int CategorieSuivante(int c) {
  if (c == CATEGORIE_VEHICULES_AERIENS) return CATEGORIE_VEHICULES_POLYVALENTS;
  if (c >= CATEGORIE_OBJETS_ANIMES || c < CATEGORIE_OBJECTIFS) return CATEGORIE_OBJECTIFS;
  return c + 1;
}

int CategoriePrecedente(int c) {
  if (c == CATEGORIE_VEHICULES_POLYVALENTS) return CATEGORIE_VEHICULES_AERIENS;
  if (c <= CATEGORIE_OBJECTIFS || c > CATEGORIE_OBJETS_ANIMES) return CATEGORIE_OBJETS_ANIMES;
  return c - 1;
}

bool Inscriptible(const char* chemin) {
  if (!chemin || !*chemin) return false;
  struct stat st;
  if (::stat(chemin, &st) != 0) return true;  // a new file: the writer finds out
  if (S_ISDIR(st.st_mode)) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool Sauvegarder() {
  const std::string nom = std::string(general::nom_map.c_str()) + ".map";
  if (!Inscriptible(nom.c_str())) {
    AfficherAvis(std::string(reglages::T("Sauvegarde impossible : ", "Could not save: ")) + nom,
                 DUREE_AVIS_SAUVEGARDE_MS);
    return false;
  }
  if (!SauvegarderMap()) return false;
  MarquerEnregistre();
  AfficherAvis(std::string(reglages::T("Enregistr\xE9 : ", "Saved: ")) + nom, DUREE_AVIS_SAUVEGARDE_MS);
  return true;
}

int (*JouerEssai)(const char* fichier) = &JouerCarteEssai;

std::string FichierEssai() {
  return "orvantis-essai-" + std::to_string(static_cast<long>(getpid())) + ".map";
}

int Essayer() {
  const std::string fichier = FichierEssai();
  if (!EcrireFichierJeu(fichier, EncoderMap())) return -1;
  // What the level changes and the editor needs back.
  const std::string nom(general::nom_map.c_str());
  MettreProprietesDeCote();
  const SDL_Rect scrolling = general::Scrolling, palette = general::Scrolling_Mappeur;
  const double zoom = general::zoom;
  const int dezoom = general::dezoom;
  Uint8 couche_curseur = 0;
  if (Interface::Curseur) couche_curseur = Interface::Curseur->layer;
  // The editor's frame stays out of the level (layers above 9 are never drawn).
  Interface* cadre = catalogues::cadre_editeur;
  const Uint8 couche_cadre = cadre ? cadre->layer : 0;
  if (cadre) cadre->layer = 10;
  if (Interface::Curseur) Interface::Curseur->layer = 10;
  const int r = JouerEssai ? JouerEssai(fichier.c_str()) : 1;
  if (cadre) cadre->layer = couche_cadre;
  platform::removeFile(fichier);
  general::nom_map = nom.c_str();
  RemettreProprietes();
  general::Scrolling = scrolling;
  general::Scrolling_Mappeur = palette;
  general::zoom = zoom;
  general::dezoom = dezoom;
  if (Interface::Curseur) {
    if (!Interface::Curseur->est_enregistre()) Interface::Curseur->initialisation();
    Interface::Curseur->layer = couche_curseur;
  }
  Touches.effacer();
  Souris.effacer();
  return r;
}

void ProprietesNouvelleCarte() {
  general::effectifs_map[0] = 110;
  general::effectifs_map[1] = 30;
  general::nom_fond = "foret/";
  general::nom_sol = "herbe/";
  general::Meteorologie = "Rien/";
  general::nom_cine_debut_de_map = "";
  general::nom_cine_fin_de_map = "";
  general::infiltration = 0;
  general::Choix_perso = 1;
  general::temps_map = 0;
}

bool ProposerSauvegarde() {
  if (!NonEnregistre()) return true;
  const std::string question = std::string(
                                   reglages::T("Enregistrer les modifications de ", "Save changes to ")) +
                               general::nom_map.c_str() +
                               reglages::T(
                                   " ? (o/n, \xC9"
                                   "chap pour rester)",
                                   "? (y/n, Escape to stay)");
  const bool fermee = !general::continuer;
  general::continuer = true;  // the question needs its own loop
  const int r = relever_oui_non(question.c_str());
  if (fermee && r != REPONSE_RESTER) general::continuer = false;
  if (r == REPONSE_RESTER) return false;
  if (r == REPONSE_OUI && !Sauvegarder()) {
    general::continuer = true;  // the map is still only here: stay with it
    return false;
  }
  return true;
}

namespace {

// Does the placed item contain map point (x, y)?
bool contient(const Reference* r, long x, long y) {
  return r->position.x <= x && x < static_cast<long>(r->position.x) + r->TramePrincipale.w &&
         r->position.y <= y && y < static_cast<long>(r->position.y) + r->TramePrincipale.h;
}

bool vivante(const Reference* r) {
  return r && r != Reference::Vide && r->type != Objet_de_Reference::SENTINELLE;
}

int nb_emplacements() {
  return std::min<int>(Reference::derniere_Reference, static_cast<int>(Reference::References.size()));
}

// The last placed item of that category containing (x, y), or null.
Reference* trouver(int categorie, long x, long y) {
  for (int i = nb_emplacements() - 1; i >= 0; --i) {
    Reference* r = Reference::References[static_cast<size_t>(i)];
    if (vivante(r) && r->type == categorie && contient(r, x, y)) return r;
  }
  return nullptr;
}

bool meme_nom(const Objet_de_Reference* e, const char* nom) { return std::strcmp(e->Nom.c_str(), nom) == 0; }

}  // namespace

int ligne_de_sol = -1;

bool Pose(int type) {
  switch (type) {
    case CATEGORIE_OBSTACLES:
    case CATEGORIE_OBJETS:
    case CATEGORIE_DESTRUCTIBLES:
    case CATEGORIE_OBJETS_CLES:
    case CATEGORIE_VEHICULES_TERRESTRES:
    case CATEGORIE_VEHICULES_POLYVALENTS:
    case CATEGORIE_OBJETS_ANIMES:
      return true;
    default:
      return false;
  }
}

void Placer(Objet_de_Reference* E, int cx, int cy) {
  if (!E) return;
  const long px = static_cast<long>(cx) + general::Scrolling.x;
  const long py = static_cast<long>(cy) + general::Scrolling.y;
  SDL_Rect Q = Rect(sature16(px - E->TramePrincipale.w / 2), sature16(py - E->TramePrincipale.h / 2), 0, 0);
  // Dropped near the ground line, a thing that stands on the ground rests on it (Shift: where
  // it was dropped).
  const bool libre = Touches[SDLK_LSHIFT] || Touches[SDLK_RSHIFT];
  if (!libre && ligne_de_sol >= 0 && Pose(E->type)) {
    const long bas = static_cast<long>(Q.y) + E->TramePrincipale.h;
    if (bas >= ligne_de_sol - AIMANT_SOL && bas <= ligne_de_sol + AIMANT_SOL)
      Q.y = sature16(static_cast<long>(ligne_de_sol) - E->TramePrincipale.h);
  }
  const int type = E->type;
  if (type == CATEGORIE_SENTINELLE || type == CATEGORIE_OBJETS_CLES || type == CATEGORIE_OBJECTIFS) {
    if (meme_nom(E, "Debut.png") || meme_nom(E, "Fin.png")) {
      // One start marker and one end marker: the new one replaces the old.
      for (int i = 0; i < nb_emplacements(); ++i) {
        Reference* r = Reference::References[static_cast<size_t>(i)];
        if (vivante(r) && r->Nom == E->Nom.texte) delete r;
      }
    }
    if (type == CATEGORIE_OBJECTIFS) {
      Reference* hote = trouver(CATEGORIE_DESTRUCTIBLES, px, py);
      if (!hote) hote = trouver(CATEGORIE_VEHICULES_TERRESTRES, px, py);
      if (!hote) hote = trouver(CATEGORIE_VEHICULES_POLYVALENTS, px, py);
      if (!hote) hote = trouver(CATEGORIE_VEHICULES_AERIENS, px, py);
      if (!hote && meme_nom(E, "detruire.png")) hote = trouver(CATEGORIE_ENNEMIS, px, py);
      if (!hote && meme_nom(E, "defendre.png")) hote = trouver(CATEGORIE_ALLIES, px, py);
      if (!hote || trouver(CATEGORIE_OBJECTIFS, px, py)) return;
      const SDL_Rect pos_hote = hote->position;
      const SDL_Rect trame_hote = hote->TramePrincipale;
      ReferenceCible* marque = new ReferenceCible(E, Q, 0);
      // The file keeps 2 signed bytes of hit points.
      marque->vie = relever_nombre(reglages::T("Veuillez choisir le nombre de point de vie : ",
                                               "Please choose the number of life points : "),
                                   reglages::T("Points de vie : ", "Life points : "), 10, 32767);
      marque->position = pos_hote;
      marque->TramePrincipale.w = trame_hote.w;
      marque->TramePrincipale.h = trame_hote.h;
      return;
    }
    new Reference(E, Q);
    return;
  }
  if (type == CATEGORIE_ENNEMIS || type == CATEGORIE_ALLIES) {
    const Perso p = LirePerso(E->Nom.c_str());
    const int n = p.camp_perso ? Reference_Perso::nb_ennemis : Reference_Perso::nb_allies;
    if (n >= 50 && Reference_Perso::compte(p)) return;
    Reference_Perso* soldat = new Reference_Perso(E, Q, p);
    soldat->compter();
    return;
  }
  new Reference(E, Q);
}

void Supprimer(int categorie, int cx, int cy) {
  const long px = static_cast<long>(cx) + general::Scrolling.x;
  const long py = static_cast<long>(cy) + general::Scrolling.y;
  Reference* r = trouver(categorie, px, py);
  if (!r) return;
  if (r->type != CATEGORIE_OBJECTIFS) {
    const Sint16 x = r->position.x, y = r->position.y;
    for (int i = 0; i < nb_emplacements(); ++i) {
      Reference* m = Reference::References[static_cast<size_t>(i)];
      if (vivante(m) && m != r && m->type == CATEGORIE_OBJECTIFS && m->position.x == x && m->position.y == y)
        delete m;
    }
  }
  delete r;
}

}  // namespace mappeur

// =============================================================================================

void BlitingMappeur(int categorie) {
  for (int L = 0; L <= 9; ++L) {
    const long n = std::max<long>({static_cast<long>(Objet_de_Reference::nb_Objet_de_reference),
                                   Interface::derniere_interface,
                                   static_cast<long>(Reference::derniere_Reference)});
    for (long i = 0; i < n; ++i) {
      if (i < Objet_de_Reference::nb_Objet_de_reference) {
        Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
        if (e && e->layer == L && e->type == categorie) e->comportement();
      }
      if (i < Interface::derniere_interface && Interface::Interfaces) {
        Interface* w = Interface::Interfaces[i];
        if (w && w->layer == L) w->comportement();
      }
      if (i < Reference::derniere_Reference && i < static_cast<long>(Reference::References.size())) {
        Reference* r = Reference::References[static_cast<size_t>(i)];
        if (r && r->layer == L && r->type != Objet_de_Reference::SENTINELLE) r->comportement();
      }
    }
  }
}

namespace {

void remplir(Uint8 r, Uint8 g, Uint8 b) {
  if (general::ecran) SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, r, g, b));
}

void dessiner(SDL_Surface* s, long x, long y) {
  if (!s || !general::ecran) return;
  SDL_Rect d = Rect(sature16(x), sature16(y), 0, 0);
  plus_tard::preparer(s);
  SDL_BlitSurface(s, nullptr, general::ecran, &d);
}

// The map's own ground ("Sol/<name>1.png", the level's first frame) at half size; the editor's
// plain strip when the map names none that exists.
SDL_Surface* image_sol() {
  const std::string nom = std::string("Sol/") + general::nom_sol.c_str() + "1.png";
  SDL_Surface* s = platform::isPlainFile(nom) ? AllouerImage(nom.c_str(), 1, false) : nullptr;
  return s ? s : AllouerImage("Sol/base.png", 1, false);
}

// The map's backdrop as the level shows it behind everything: its first picture at half size,
// its foot on the bottom of the screen of a level at rest, side by side along the map.
void fond_de_carte() {
  if (!general::ecran) return;
  const std::string nom = std::string("Fonds/") + general::nom_fond.c_str() + "1.jpg";
  SDL_Surface* f = platform::isPlainFile(nom) ? AllouerImage(nom.c_str(), 1, false) : nullptr;
  if (!f || f->w <= 0) return;
  const long sx = general::Scrolling.x;
  const long y = static_cast<long>(HauteurEcran()) - f->h - general::Scrolling.y;
  long x0 = -(((sx % f->w) + f->w) % f->w);
  SDL_Rect zone = Rect(200, 0, static_cast<Uint16>(std::max(0, general::ecran->w - 200)),
                       static_cast<Uint16>(general::ecran->h));
  SDL_SetClipRect(general::ecran, &zone);
  for (long x = x0; x < general::ecran->w - 200; x += f->w) dessiner(f, x + 200, y);
  SDL_SetClipRect(general::ecran, nullptr);
}

// The ground strip under the map; nothing without its picture.
void bande_de_sol(SDL_Surface* g) {
  if (!g || g->w <= 0 || !general::ecran) return;
  const long sx = general::Scrolling.x;
  const long y = static_cast<long>(general::ecran->h) - g->h + general::origine.y - general::Scrolling.y;
  // From the tile under the palette's edge to the right of the window, whatever the tile's width.
  for (long k = sx / g->w - 3; k * g->w - sx + 200 < general::ecran->w; ++k)
    dessiner(g, k * g->w - sx + 200, y);
}

void vider_evenements() {
  SDL_Event ev;
  while (platform::pollEvent(&ev)) {
  }
}

}  // namespace

int Mappeur() {
  using mappeur::categorie_actuelle;
  using mappeur::selection;
  // Pictures found missing so far are looked for again: the map maker may have added some.
  absents::vider();
  vider_evenements();
  Touches.effacer();
  general::Scrolling = general::origine;
  remplir(122, 122, 122);
  platform::flip(general::ecran);

  char* nom = relever_texte(reglages::T("Veuillez saisir le nom de la map voulue : ", "Name of the map : "),
                            "Aucun");
  general::nom_map = nom ? nom : "";
  delete[] nom;

  vider_evenements();
  Touches.effacer();
  Souris.effacer();

  selection = Objet_de_Reference::nb_Objet_de_reference > 2 ? Objet_de_Reference::Objets_de_Reference[2]
                                                            : Objet_de_Reference::Vide;
  // A map that does not exist yet starts with properties a map maker would keep.
  if (!platform::isPlainFile(std::string(general::nom_map.c_str()) + ".map"))
    mappeur::ProprietesNouvelleCarte();
  LireMap();
  mappeur::ViderHistorique();
  mappeur::MarquerEnregistre();

  categorie_actuelle = CATEGORIE_OBJETS;
  ecriture* message = new ecriture(general::Police,
                                   P_char(reglages::T("Ressources actuelles : ", "Current resources : ")),
                                   general::origine, general::Blanc);
  message->ajouter_ligne(mappeur::NomCategorie(categorie_actuelle));

  // The mouse pointer is on layer 4 here (drawn over the palette), back in the widget table if
  // an earlier editor release took it out.
  SDL_Rect curseur = Rect(0, 0, 0, 0);
  if (general::event.type == SDL_MOUSEMOTION)
    curseur = Rect(general::event.motion.x, general::event.motion.y, 0, 0);
  else if (general::event.type == SDL_MOUSEBUTTONDOWN || general::event.type == SDL_MOUSEBUTTONUP)
    curseur = Rect(general::event.button.x, general::event.button.y, 0, 0);
  if (Interface::Curseur) {
    if (!Interface::Curseur->est_enregistre()) Interface::Curseur->initialisation();
    Interface::Curseur->layer = 4;
    Interface::Curseur->position.x = curseur.x;
    Interface::Curseur->position.y = curseur.y;
  }
  AllouerImage("Armes/tir.png", 0, false);

  Timing action;
  action.en_cours = true;
  action.remise_a_zero();
  Timing defilement;
  defilement.en_cours = true;
  defilement.remise_a_zero();

  bool sortie = false, quitte = false;
  auto changer_categorie = [&](int nouvelle) {
    if (nouvelle == categorie_actuelle) return;
    categorie_actuelle = nouvelle;
    message->retirer_ligne();
    message->ajouter_ligne(mappeur::NomCategorie(categorie_actuelle));
    general::Scrolling_Mappeur.y = 0;
  };
  // A click acts when the button goes down; held, it acts again every 250 ms.
  auto cliquer = [&](int bouton, int cx, int cy) {
    if (bouton == 1 && cx < 200) {
      const long sy = general::Scrolling_Mappeur.y;
      for (int i = Objet_de_Reference::nb_Objet_de_reference - 1; i >= 0; --i) {
        Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
        if (!e || e->type != categorie_actuelle) continue;
        const long x = e->position.x, y = static_cast<long>(e->position.y) - sy;
        if (x <= cx && cx < x + e->TramePrincipale.w && y <= cy && cy < y + e->TramePrincipale.h) {
          selection = e;
          break;
        }
      }
    } else if (bouton == 1 && cx > 200) {
      mappeur::Modifier([&] { mappeur::Placer(selection, cx, cy); });
    } else if (bouton == 3 && cx > 200) {
      mappeur::Modifier([&] { mappeur::Supprimer(categorie_actuelle, cx, cy); });
    }
  };
  input::Passe passe;
  platform::FramePacer cadence(PERIODE_ECRAN_MS, 10);
  while (general::continuer && !sortie) {
    // Every event of the pass, in order.
    // A click on the map may open a prompt and the properties key opens the form: the pass
    // stops there, so that what was typed after them goes to them.
    bool proprietes = false;
    int clic_bouton = 0;
    // Escape leaves the editor and closing the window the game, both only once the map is safe.
    bool echap = false, fermeture = false, essai = false;
    const std::vector<input::Evenement>& lus = passe.lire();
    for (size_t i = 0; i < lus.size(); ++i) {
      if (sortie || proprietes || clic_bouton || echap || fermeture || essai || !general::continuer) {
        passe.rendre(i);  // the rest is for what comes next
        break;
      }
      const input::Evenement& lu = lus[i];
      const SDL_Event& ev = lu.e;
      general::event = ev;
      switch (ev.type) {
        case SDL_KEYDOWN: {
          // Ctrl+Z / Ctrl+Y are the history's; the letter's own role is not played then.
          if (mappeur::RaccourciHistorique(ev.key)) break;
          NoterEntree(ev);
          const int sym = ev.key.keysym.sym;
          if (sym == SDLK_RETURN) {
            sortie = true;
          } else if (sym == SDLK_ESCAPE) {
            echap = true;
          } else if (sym == SDLK_F5 && !lu.repete) {
            essai = true;
          } else if (sym == controles::C_DROITE) {
            changer_categorie(mappeur::CategorieSuivante(categorie_actuelle));
          } else if (sym == controles::C_GAUCHE) {
            changer_categorie(mappeur::CategoriePrecedente(categorie_actuelle));
          } else if (sym == controles::C_PROP && !lu.repete) {
            proprietes = true;
          }
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
          NoterEntree(ev);
          if ((ev.button.button == 1 && !Souris[3]) || (ev.button.button == 3 && !Souris[1]))
            clic_bouton = ev.button.button;
          break;
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONUP:
          NoterEntree(ev);
          break;
        case SDL_MOUSEMOTION:
          curseur = Rect(ev.motion.x, ev.motion.y, 0, 0);
          break;
        case SDL_QUIT:
          fermeture = true;
          break;
        default:
          break;
      }
    }
    if (essai) {
      // The editor's own texts stay out of the level.
      const Uint8 couche = message->layer;
      message->layer = 10;
      mappeur::Essayer();
      message->layer = couche;
      passe.oublier();
      // The window closed during the play: the map is asked about like any closing.
      if (!general::continuer) {
        general::continuer = true;
        fermeture = true;
      }
    }
    if (echap || fermeture) {
      if (mappeur::ProposerSauvegarde()) {
        if (fermeture) general::continuer = false;
        if (echap) quitte = true;
      }
      passe.oublier();
      if (quitte) break;
    }
    if (Interface::Curseur) {
      Interface::Curseur->position.x = curseur.x;
      Interface::Curseur->position.y = curseur.y;
    }
    if (!general::continuer || sortie) break;
    if (clic_bouton) {
      cliquer(clic_bouton, curseur.x, curseur.y);
      action.remise_a_zero();
    }

    // Map scrolling (unbounded; the view coordinate wraps at 16 bits).
    if (Touches[SDLK_UP]) general::Scrolling.y = static_cast<Sint16>(general::Scrolling.y - 10);
    if (Touches[SDLK_DOWN]) general::Scrolling.y = static_cast<Sint16>(general::Scrolling.y + 10);
    if (Touches[SDLK_LEFT]) general::Scrolling.x = static_cast<Sint16>(general::Scrolling.x - 10);
    if (Touches[SDLK_RIGHT]) general::Scrolling.x = static_cast<Sint16>(general::Scrolling.x + 10);

    // Palette scrolling (the "down" key scrolls up the list, as everywhere in the game).
    if (defilement.cycle(50) == 3) {
      defilement.remise_a_zero();
      if (Touches[controles::C_BAS])
        general::Scrolling_Mappeur.y = static_cast<Sint16>(general::Scrolling_Mappeur.y + 3);
      else if (Touches[controles::C_HAUT])
        general::Scrolling_Mappeur.y = static_cast<Sint16>(general::Scrolling_Mappeur.y - 3);
    }

    // A button held on the palette keeps picking; on the map it acts again every 250 ms.
    const int cx = curseur.x, cy = curseur.y;
    if (Souris[1] && !Souris[3] && cx < 200) {
      cliquer(1, cx, cy);
    } else if (((Souris[1] && !Souris[3]) || (Souris[3] && !Souris[1])) && cx > 200) {
      if (action.cycle(250) == 3) {
        action.remise_a_zero();
        cliquer(Souris[1] ? 1 : 3, cx, cy);
      }
    }

    // The map, its ground, the placed items, the palette and the selection frame.
    remplir(122, 122, 122);
    fond_de_carte();
    SDL_Surface* sol = image_sol();
    mappeur::ligne_de_sol = sol ? HauteurEcran() - sol->h + general::origine.y : -1;
    bande_de_sol(sol);
    BlitingMappeur(categorie_actuelle);
    if (selection && selection->type == categorie_actuelle && selection->TramePrincipale.w > 0 &&
        selection->TramePrincipale.h > 0) {
      SDL_Surface* cadre = GenererCadre(selection->TramePrincipale.w, selection->TramePrincipale.h,
                                        general::Rouge, 3);
      dessiner(cadre, selection->position.x,
               static_cast<long>(selection->position.y) - general::Scrolling_Mappeur.y);
      if (cadre) SDL_FreeSurface(cadre);
    }
    platform::flip(general::ecran);
    cadence.endPass();

    // The properties form, after the frame that asked for it.
    if (proprietes) {
      mappeur::Modifier(proprietemap);
      passe.oublier();
      Touches.effacer();
    }
  }

  // Left with Escape: the map on screen is let go (saved or not wanted), so that the editor opens
  // the next map on an empty table.
  if (quitte) DesallouerMap();
  if (sortie) {
    general::Scrolling = Rect(0, 0, 0, 0);
    mappeur::Sauvegarder();
    DesallouerMappeur();
    char* perso = relever_texte(
        reglages::T("Choix du Nom du Personnage \xE0 modifier : ", "Name of the soldier to edit : "),
        "Nouveau_soldat");
    if (mappeur::CreerPerso) mappeur::CreerPerso(perso);
    delete[] perso;
    if (mappeur::EcranTitre) mappeur::EcranTitre();
  }
  delete message;
  return 0;
}

namespace {
// The title screen's five-key chord and the main menu's "Map editor" open the editor.
void ouvrir_editeur() { Mappeur(); }
// The editor's way out on Return: the character creator on the name asked for, then a new title
// screen.
void creer_perso(char* nom) { ::creerPerso(nom); }
void ecran_titre() { ::EcranTitre(); }
}  // namespace

void BrancherEditeur() {
  menus_crochets::Mappeur = &ouvrir_editeur;
  mappeur::CreerPerso = &creer_perso;
  mappeur::EcranTitre = &ecran_titre;
}
