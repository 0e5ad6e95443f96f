// The game-wide values of `general` and what a run starts with, in one list: Headers.cpp defines
// the variables from it, general::RemettreEtatDeDepart puts these values back, and the process
// state (EtatProcessus.h) snapshots and restores them. One line a variable:
//   X(type, name, starting value...)
// (a new value of `general` is one more line here, and nowhere else). Tables filled by start-up
// (key names, arm anchors, shot images, menu texts) are not here: they are built once and kept.
#ifndef ORVANTIS_HEADERS_ETATGENERAL_H
#define ORVANTIS_HEADERS_ETATGENERAL_H

#define ORVANTIS_GENERAL_DEPART(X)           \
  X(SDL_Rect, origine, 0, 0, 0, 0)           \
  X(SDL_Rect, Scrolling, 0, 0, 0, 0)         \
  X(SDL_Rect, Scrolling_Mappeur, 0, 0, 0, 0) \
  X(SDL_Rect, Debut_map, 0, 0, 0, 0)         \
  X(SDL_Rect, Fin_map, 0, 10000, 0, 0)       \
  X(double, zoom, 0.5)                       \
  X(int, dezoom, 1)                          \
  X(bool, continuer, true)                   \
  X(bool, code, false)                       \
  X(int, statut_jeu, 1)                      \
  X(bool, debut_partie, true)                \
  X(bool, pause, false)                      \
  X(bool, TimeUp, false)                     \
  X(bool, seconde_life, false)               \
  X(int, hero, 0)                            \
  X(int, perso_choisi, 0)                    \
  X(int, fusil_choisi, 0)                    \
  X(int, pistolet_choisi, 8)                 \
  X(int, projectile_choisi, 0)               \
  X(int, melee_choisie, 0)                   \
  X(int, aura_choisie, 0)                    \
  X(int, fichier_utilise, 0)                 \
  X(long, nb_tue, 0)                         \
  X(long, nb_mort, 0)                        \
  X(long, nb_hs, 0)                          \
  X(long, wex_actuelle, 0)                   \
  X(long, temps_de_jeu, 0)                   \
  X(long, nb_mission_accompli, 0)            \
  X(long, nb_map_accompli, 0)                \
  X(long, nb_map_mission, 0)                 \
  X(long, nb_map_accompli_mission, 0)        \
  X(P_char, nom_map, "map")                  \
  X(P_char, nom_fond, "fond2.png")           \
  X(P_char, nom_sol, "base.png")             \
  X(P_char, nom_cine_debut_de_map, "Queno")  \
  X(P_char, nom_cine_fin_de_map, "khhio")    \
  X(P_char, Meteorologie, "Rien/")           \
  X(long, temps_map, 0)                      \
  X(char, infiltration, 0)                   \
  X(bool, sous_marin, false)                 \
  X(P_char, nom_perso, "Queno")              \
  X(char, Choix_perso, 0)                    \
  X(char, armeprincipale, 0)                 \
  X(char, arme_melee, 0)                     \
  X(char, projectile, 0)                     \
  X(char, aura, 0)                           \
  X(char, camp_perso, 1)                     \
  X(char, couleur_de_peau, 0)                \
  X(char, sexe, 0)                           \
  X(long, Wex, 0)                            \
  X(long, vie_perso, 0)

// The victory flags of `Jeu`, in the same way (the per-camp base strengths are the table below).
#define ORVANTIS_JEU_DEPART(X)      \
  X(bool, objets_a_detruire, false) \
  X(bool, objets_a_defendre, false) \
  X(bool, cc_allies, false)         \
  X(bool, cc_ennemis, false)        \
  X(bool, ennemis_a_tuer, false)    \
  X(bool, allie_a_proteger, false)
#define ORVANTIS_NB_PERSOS_BASE_DEPART \
  { 0, 0 }

// The one table among them: the sides' strengths of the current map.
#define ORVANTIS_EFFECTIFS_DEPART \
  { 50, 0 }

#endif
