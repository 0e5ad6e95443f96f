// The soldiers' own minds: every soldier that is not player-controlled aims, keeps its alert state
// on infiltration levels, calls reinforcements, picks a behaviour (pursue an objective, fight or
// patrol, board a vehicle, follow the leader, idle) and moves its body with it. The hero only gets
// regeneration, its alert state and the keys. The behaviours themselves (Attaque, Accomplir_Objectif,
// Effectuer_Ronde, Aucun, the target searches, appeler_renfort) are members of Tramer.
//
// Files: TramerIA.cpp (frame step, alert, behaviours, reinforcements, objective clean-up),
// TramerIACibles.cpp (the three target searches and the free-seat search).
#ifndef ORVANTIS_HEADERS_TRAMERIA_H
#define ORVANTIS_HEADERS_TRAMERIA_H

class Tramer;
class Vehicule;

// The per-frame step of a soldier (plugged into tramer_crochets::comportement_ia at start-up).
void ComportementIA(Tramer* soldat);

// The nearest vehicle (camp 2 or the soldier's own, still standing) with a free seat within
// 10,000 pixels, or null.
Vehicule* ReleverVehiculeLibre(Tramer* soldat);

// Most reinforcements out at once.
constexpr int MAX_RENFORTS = 10;

// Plugs the AI into the soldier and the world core's pre-delete observers. Safe to call more than
// once; also run at start-up.
void BrancherIA();

#endif
