// Squad orders: the order screen freezes the level, lists the squads and the vehicles of one side
// (nearest to the hero first), lets the player pick one and then click a soldier, destructible
// object, vehicle or command centre in the world, which becomes the objective of every member of
// the squad (or of the vehicle). The frame loop opens it with the order key (side 0) and, in the
// hidden mode, with its letter key (side 1).
#ifndef ORVANTIS_HEADERS_ORDRES_H
#define ORVANTIS_HEADERS_ORDRES_H

#include <SDL.h>

class Mapping;
class Tramer;

// Order names [side of the objective][kind of the objective].
extern char* Noms_Ordres[3][20];
void Allouer_Ordres();

// The squad leaders of that side, nearest to the hero first (equal distances in squad order).
// Only squads that have at least one member are listed. Static array, overwritten by each call.
Tramer** Relever_Escouades(int camp, int* nb_escouade);
// The vehicles of that side, nearest to the hero first (equal distances in table order); null
// when there is none. Static array, overwritten by each call.
Mapping** Relever_Vehicules(int camp, int* nb_vehicules);
// The first soldier, destructible object, vehicle or command centre (table order) whose frame
// holds the screen point strictly; null when none does.
Mapping* ColliOrdre(SDL_Rect souris);

// The order screen for side 0 / side 1; return when the screen is closed.
void selectionner_cibleur();
void selectionner_cibleur2();

// Registers both screens into the frame loop. Safe to call more than once; also run at start-up.
void BrancherOrdres();

#endif
