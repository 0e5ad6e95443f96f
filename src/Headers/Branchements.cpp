#include "Branchements.h"

#include "Fonctions.h"
#include "Objectifs.h"
#include "Ordres.h"
#include "Tramer.h"
#include "TramerIA.h"
#include "Vehicules.h"

void demarrage::Brancher() {
  // Start-up (initialisation, editor palette, keys, pad, logo sequence, cursor, title screen).
  BrancherEcriture();
  catalogues::brancher();
  BrancherSauvegarde();
  BrancherManette();
  BrancherArsenal();
  BrancherWidgets();
  BrancherAvis();
  BrancherCapture();
  BrancherTitre();
  // The menus' level run, the pause screen and the editor.
  BrancherNiveau();
  BrancherPause();
  BrancherEditeur();
  // A level: the outcome check, the order screen, vehicles, soldiers, their AI, dropped weapons.
  BrancherObjectifs();
  BrancherOrdres();
  BrancherVehicules();
  BrancherTramer();
  BrancherIA();
  BrancherDepot();
}
