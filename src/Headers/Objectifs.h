// The level's victory conditions: derived from what the map holds when it starts (command centres,
// destructible targets, target soldiers, infiltration), listed as texts for the player, and checked
// after every pass of the frame loop. Holding every command centre starts a 15-minute countdown
// after which the side holding more centres wins.
#ifndef ORVANTIS_HEADERS_OBJECTIFS_H
#define ORVANTIS_HEADERS_OBJECTIFS_H

#include <SDL.h>

class Mapping;
class Temps_Limite;

// An objective record. The table grows by one entry when no slot is free; slot 0 is never reused.
class Objectif {
 public:
  bool accompli;
  long element_actuel;  // index in Objectifs
  short type_objectif;
  Mapping* objectif;  // the object concerned (cleared when it is deleted)

  static Objectif** Objectifs;  // heap array of nb_objectif entries (null: free slot)
  static long nb_objectif;

  Objectif(Mapping* cible = nullptr, short type = 0);
  ~Objectif();  // frees its slot
  Objectif(const Objectif&) = delete;
  Objectif& operator=(const Objectif&) = delete;

  // Enters the record: the last free slot scanning down from the end (slot 0 excluded), else
  // appended.
  void initialisation();
  // Every record pointing at m forgets it.
  static void Oublier(Mapping* m);
  // Deletes every record and empties the table.
  static void Vider();
};

// Map start: general::sous_marin and the flags of namespace Jeu.
void Creer_Objectifs();
// The objective texts (English) into textes[0..nb-1]; *affiches[i] = true for each of them
// (null entries skipped). textes needs room for 4.
void LireObjectifs(char** textes, int& nb, bool** affiches);
// 0 won, 1 the level goes on, 2 lost. Also runs the command-centre countdown.
int check_statut_de_jeu();

// The command-centre countdown now running (a registered widget owned here), or null.
Temps_Limite* CompteAReboursCC();
// Removes the countdown (level change).
void SupprimerCompteAReboursCC();

// Plugs check_statut_de_jeu into the frame loop. Also run at start-up.
void BrancherObjectifs();

#endif
