// The level run: a map set up in a fresh world, played through the frame loop, and what follows
// its end (campaign advance and save, game over, restart, back to the menus); the mission run
// that chains the maps of a mission; the two campaign figures of the statistics page.
#include <string>
#include "Branchements.h"
#include <vector>

#include "Barre.h"
#include "CodesJeu.h"
#include "FichiersAbsents.h"
#include "Fonctions.h"
#include "Fonds.h"
#include "Headers.h"
#include "ImagesPlusTard.h"
#include "ImagesRapides.h"
#include "Mapping.h"
#include "MemoireImages.h"
#include "Menus.h"
#include "Objectifs.h"
#include "OuvrirImage.h"
#include "Reglages.h"
#include "Replay.h"
#include "Missions.h"
#include "Terrain.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "platform/Clock.h"

namespace niveau_crochets {
void (*Creer_Objectifs)() = &::Creer_Objectifs;
}  // namespace niveau_crochets

namespace {

// Set once a level run has built a world: from then on the next run destroys it, even when the
// previous level ended before its first frame (general::debut_partie is then still set).
bool monde_construit = false;

// What the HUD watches when there is no hero (the soldier table was full): plain zeros.
long zero_pv = 0, zero_pv_max = 0, zero_aura = 0;
Armes* aucune_arme = nullptr;

// The level reset deletes the objects the table owns (Tas) and the soldiers and vehicles their
// own tables hold. Everything else the previous level made (props, shadows, water, lifts, command
// centres, its background layers) belongs to that level too: it is handed to the table so that
// the reset deletes it as well instead of dropping it.
void confier_monde_a_la_table() {
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* o = Mapping::Objets[i];
    if (!o || Mapping::est_emplacement_libre(o) || o->Tas) continue;
    if (dynamic_cast<Tramer*>(o) || dynamic_cast<Vehicule*>(o)) continue;
    o->Tas = true;
  }
}

// A background layer made for this level: the table owns it (deleted by the next level reset).
template <class T>
T* couche(T* m) {
  if (!m->enregistre) {
    delete m;
    return nullptr;
  }
  m->Tas = true;
  return m;
}

void placer_hero(Tramer* h) {
  h->camp = 0;
  Mapping::centre_scrolling = h;
  general::hero = static_cast<int>(h->element_actuel);
  h->comportement_actuel = COMPORTEMENT_HERO;
  h->layer = static_cast<Uint8>(h->layer + 1);
  h->classe = 4;
}

SourcesHUD sources_hud(Tramer* h) {
  SourcesHUD s;
  if (h) {
    s.pv_restants = &h->stats.pv_restants;
    s.pv_max = &h->stats.pv_max;
    s.aura = &h->aura;
    s.arme_principale = &h->ArmePrincipale;
    s.arme_secondaire = &h->ArmeSecondaire;
  } else {
    s.pv_restants = &zero_pv;
    s.pv_max = &zero_pv_max;
    s.aura = &zero_aura;
    s.arme_principale = &aucune_arme;
    s.arme_secondaire = &aucune_arme;
  }
  s.marge_basse = replay::HauteurBarre();
  s.langue = reglages::Langue();
  s.nom = &general::nom_perso;
  return s;
}

}  // namespace

const char* NomHeroNiveau() {
  const int v = general::Choix_perso == 1 ? general::perso_choisi : general::Choix_perso;
  if (v == 0) return "Varkon";
  if (v == 1) return "Erreur";  // the menus never choose it
  return "Lisk";
}

void LibererNiveau() {
  confier_monde_a_la_table();
  general::debut_partie = false;
  Tramer::ReinitialiserMap();
  Mapping::centre_scrolling = nullptr;
  monde_construit = false;
  terrain::reinitialiser();
}

namespace {
bool g_essai = false;  // a test play from the editor is running
int jouer(const std::string& fichier, int mission, int map, bool essai);
}  // namespace

bool EssaiEnCours() { return g_essai; }

int JouerMap(int mission, int map) { return jouer(LireNomMap(mission, map), mission, map, false); }

int JouerCarteEssai(const char* fichier) {
  g_essai = true;
  const int r = jouer(fichier ? fichier : "", -1, -1, true);
  g_essai = false;
  LibererNiveau();
  return r;
}

namespace {
int jouer(const std::string& fichier, int mission, int map, bool essai) {
  // A fresh world, and the pictures and sounds found missing so far looked for again: a map
  // maker may have added some since.
  absents::vider();
  Souris.effacer();
  if (monde_construit) {
    confier_monde_a_la_table();
    general::debut_partie = false;
  }
  Tramer::ReinitialiserMap();
  Mapping::centre_scrolling = nullptr;
  terrain::reinitialiser();
  Touches.effacer();
  // The replay notes the files the level reads from here on (a test play from the editor is not
  // recorded: its map is a temporary file, so its replay could never be watched).
  if (!essai) replay::OuvrirNiveau();
  // The campaign as saved (the loadout only when resuming exactly there); a test play keeps
  // the loadout as it is.
  if (!essai) {
    LectureSysteme(mission, map);
    replay::ApresLectureSysteme();
  }
  // The level starts unpaused and undecided (neither won nor lost), as a game under way.
  general::pause = false;
  general::statut_jeu = 1;
  general::debut_partie = true;
  // The map: its start marker and hero choice first, then everything placed on it.
  general::nom_map = fichier.c_str();
  LireMap3(general::nom_map.c_str());
  general::seconde_life = false;
  if (general::continuer) LireMap2();
  monde_construit = true;
  // The opening cinematic (a replay is watched without its cinematics).
  if (replay::RejouerCinematiques()) JouerCinoche(general::nom_cine_debut_de_map.c_str());
  if (!essai) replay::ApresCinematique();
  // The field's ends, from what the map placed and the hero's start (before the background
  // layers, which span the whole world).
  terrain::calculer(general::Debut_map.x);
  // Levels are played with full-size pictures.
  general::zoom = 1.0;
  general::dezoom = 0;
  // The backdrop, the ground and what lies under the ground.
  couche(new Fond((std::string("Fonds/") + general::nom_fond.c_str()).c_str()));
  Sol* sol = couche(new Sol((std::string("Sol/") + general::nom_sol.c_str()).c_str()));
  SSol* ssol = couche(new SSol((std::string("Sol/") + general::nom_sol.c_str()).c_str()));
  // The hero.
  general::nom_perso = NomHeroNiveau();
  Tramer* h = Tramer::AllouerPerso(general::nom_perso.c_str(), true);
  Tramer::Hero = h;
  if (h) placer_hero(h);
  // The HUD, in the order of its table (the weather last); the hero at the map's start.
  std::vector<Interface*> hud = ConstruireHUD(sources_hud(h));
  terrain::Fleche* fleche = new terrain::Fleche();
  if (h) {
    Mapping::centre_scrolling = h;
    h->position.x = general::Debut_map.x;
    h->position.y = general::Debut_map.y;
  }
  // A side never starts with less strength than soldiers standing.
  for (int c = 0; c < 2; ++c) {
    const long vivants = Tramer::relever_nb_persos(c);
    if (vivants > general::effectifs_map[c]) general::effectifs_map[c] = vivants;
  }
  // Keys held during the loading do not act in the level.
  Touches.effacer();
  // Soldiers placed on a vehicle start aboard it.
  EmbarquementInitial();
  // What wins and loses this level: the targets, centres and strengths the map starts with.
  if (niveau_crochets::Creer_Objectifs) niveau_crochets::Creer_Objectifs();
  // Under water the world below the ground line is drawn in front of the hero.
  if (general::sous_marin && h) {
    const Uint8 dessus = static_cast<Uint8>(h->layer + 1);
    if (sol) sol->layer = dessus;
    if (ssol) ssol->layer = dessus;
  }
  // What the loading freed goes back to the system before the level is played, and so do the
  // pixels of the pictures decoded or made on their first use (written again when next drawn).
  // The turned pieces kept for the soldiers and turrets of the level before are let go.
  rotations_soldats::vider();
  rotations_vehicules::vider();
  plus_tard::rendre();
  memoire_images::rendre_au_systeme();
  if (!essai) replay::NiveauPret(mission, map);
  bool recommencer = false, cont = true;
  BoucleDeJeu(recommencer, cont);

  // Level end. The replay is written first: whatever follows (a save, the game-over menu, a new
  // run of the map) is not part of this level.
  DetruireHUD(hud);
  delete fleche;
  if (essai) {
    if (recommencer && general::continuer) return jouer(fichier, mission, map, true);
    if (!general::continuer) return 3;
    return general::statut_jeu == 0 ? 0 : general::statut_jeu == 2 ? 2 : 1;
  }
  const std::uint8_t issue = general::statut_jeu == 0   ? replay::GAGNEE
                             : general::statut_jeu == 2 ? replay::PERDUE
                             : recommencer              ? replay::RECOMMENCEE
                             : !cont                    ? replay::QUITTEE
                                                        : replay::FERMEE;
  replay::FinNiveau(issue);
  // Watching a replay saves nothing and goes nowhere afterwards.
  if (replay::EnLecture()) return issue == replay::GAGNEE ? 0 : (issue == replay::PERDUE ? 2 : 1);
  if (general::statut_jeu == 0) {
    mettre_systeme_a_jour(mission, map);
    SauvegardeSysteme();
    JouerCinoche(general::nom_cine_fin_de_map.c_str());
    return 0;
  }
  if (general::statut_jeu == 2) return MenuOver(mission, map);
  if (recommencer && general::continuer) return JouerMap(mission, map);
  if (!cont) return general::continuer ? 1 : 3;
  return 3;
}
}  // namespace

int JouerMission(int id, int stade, SDL_Surface* Start) {
  const long courante = general::nb_mission_accompli;
  if (stade == 0 || id != courante) {
    LireMap3(LireNomMap(id, stade));
    const int mode = (id < courante || stade != 0) ? 1 : general::Choix_perso;
    if (!Selectionner_Perso(Start, mode) || !general::continuer) return 1;
    Selectionner_Armes(Start);
    if (id != general::nb_mission_accompli) return JouerMap(id, stade);
  }
  int r = 0;
  while (id == general::nb_mission_accompli && general::continuer) {
    r = JouerMap(id, stade);
    if (r == 0) ++stade;
    if (id != general::nb_mission_accompli || !general::continuer) return r;
    if (r != 0) return 0;
  }
  return r;
}

void mettre_systeme_a_jour(int mission_en_cours, int map_finie) {
  if (mission_en_cours != general::nb_mission_accompli) return;
  if (map_finie != general::nb_map_accompli_mission) return;
  general::nb_map_accompli_mission = map_finie + 1;
  general::nb_map_accompli += 1;
  if (general::nb_map_accompli_mission >= LireNbMapMission(mission_en_cours)) {
    general::nb_mission_accompli += 1;
    general::nb_map_accompli_mission = 0;
  }
}

int ReleverProgression() { return static_cast<int>(general::nb_map_accompli * 100 / 9.0); }

int ReleverTempsdeJeu() { return static_cast<int>(platform::ticks() / 1000 + general::temps_de_jeu); }

void BrancherNiveau() {
  menus_crochets::JouerMission = &JouerMission;
  menus_crochets::JouerMap = &JouerMap;
  menus_crochets::ReleverProgression = &ReleverProgression;
  sauvegarde::ReleverTempsdeJeu = &ReleverTempsdeJeu;
}
