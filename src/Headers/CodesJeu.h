// The game's numbered codes by name: what a soldier is doing (its behaviour) and what a palette
// entry or a map record is (its category). The numbers are the ones stored in map files, saves and
// tables: a code keeps its number for ever, new codes take new numbers.
#ifndef ORVANTIS_HEADERS_CODESJEU_H
#define ORVANTIS_HEADERS_CODESJEU_H

// A soldier's behaviour (Tramer::comportement_actuel): chosen and carried out every frame by the
// soldier AI (TramerIA.cpp).
enum ComportementSoldat : short {
  COMPORTEMENT_OBJECTIF = 0,      // goes for its objective, shooting first at a visible enemy in sight
  COMPORTEMENT_ATTAQUE = 1,       // attacks when alerted, else patrols round its start point
  COMPORTEMENT_HERO = 3,          // driven by the hero controls (the player's hero, a hero bot)
  COMPORTEMENT_EMBARQUER = 6,     // a pilot walking to a free vehicle to board it
  COMPORTEMENT_SUIVRE = 7,        // follows the nearest soldier of its side (infiltration companion)
  COMPORTEMENT_SANS_ENNEMI = 13,  // nobody left to fight; carried out as a plain attack
};

// The category of a palette entry (Objet_de_Reference::type) and of a map record (its first
// byte): which kind of thing the level reader makes of the record (FonctionsMap.cpp).
enum CategorieCarte : signed char {
  CATEGORIE_OBJECTIFS = 0,               // an objective, attached to the thing at its position
  CATEGORIE_OMBRES = 1,                  // shadows
  CATEGORIE_OBSTACLES = 2,               // solid scenery
  CATEGORIE_ENNEMIS = 3,                 // enemy soldiers
  CATEGORIE_ALLIES = 4,                  // allied soldiers
  CATEGORIE_OBJETS = 5,                  // scenery objects (each with its shadow)
  CATEGORIE_DESTRUCTIBLES = 6,           // destructible objects
  CATEGORIE_OBJETS_CLES = 7,             // lifts, markers, command centres, water
  CATEGORIE_VEHICULES_TERRESTRES = 8,    // ground vehicles
  CATEGORIE_VEHICULES_AERIENS = 9,       // air vehicles
  CATEGORIE_INUTILISEE = 10,             // never used: no entry, no record
  CATEGORIE_VEHICULES_POLYVALENTS = 11,  // multi-role vehicles
  CATEGORIE_OBJETS_ANIMES = 12,          // animated objects
  CATEGORIE_SENTINELLE = 13,             // the empty entry (Objet_de_Reference::Vide); never written
};

#endif  // ORVANTIS_HEADERS_CODESJEU_H
