// The wiring of the game: every module plugs its functions into the hooks of the others
// (`demarrage::*`, `boucle_crochets`, `monde_crochets`, `menus_crochets`, `tramer_crochets`,
// `eau_crochets`, `carte_crochets`, `armes_crochets`, `sauvegarde`, the flip overlay and the
// screenshot key) from one function, demarrage::Brancher(), called first thing by the entry
// point, and by the tools, the tests and the benchmarks through the same call. Nothing is wired
// by a static initialiser. docs/ARCHITECTURE.md has the table: hook, what sets it, who calls it.
#ifndef ORVANTIS_HEADERS_BRANCHEMENTS_H
#define ORVANTIS_HEADERS_BRANCHEMENTS_H

namespace demarrage {
// Wires every module, in start-up order. Calling it again wires the same again.
void Brancher();
}  // namespace demarrage

// Each module's own part, in the order Brancher() calls them.
void BrancherEcriture();    // FonctionsEcriture.cpp: leftover temporary files at start
void BrancherSauvegarde();  // FonctionsSauvegarde.cpp: key assignments
void BrancherManette();     // src/input/Gamepad.cpp: the pad and its remapping file
void BrancherArsenal();     // ArmesArsenal.cpp: the arsenal of the logo sequence
void BrancherWidgets();     // Classes.cpp: the widget pass, the mouse cursor
void BrancherAvis();        // Avis.cpp: the notice drawn at every flip
void BrancherCapture();     // Capture.cpp: the screenshot key on every screen
void BrancherTitre();       // MenusTitre.cpp: the title screen
void BrancherNiveau();      // MissionsNiveau.cpp: the level run for the menus
void BrancherPause();       // MenusPause.cpp: the pause screen, the objectives text
void BrancherEditeur();     // MappeurEditeur.cpp: the editor from the title and main menu, its exit
void BrancherDepot();       // ArmesLancees.cpp: the weapon a dying soldier drops
// Declared by their modules: catalogues::brancher (Fonctions.h), BrancherObjectifs (Objectifs.h),
// BrancherOrdres (Ordres.h), BrancherVehicules (Vehicules.h), BrancherTramer (Tramer.h),
// BrancherIA (TramerIA.h).

#endif
