// orvantis_screenshots [--full-size] <datadir> <outdir>: screenshots of the real game, for the
// README (at half size) or, with --full-size, at 960 x 544 for the published copies.
//
// Works in a private copy of the data tree (the walk through the menus writes a save slot, the
// editors write the map and the character they open), headless, on the driven clock, with nothing
// but scripted input. It saves, at half size:
//   title, slots, menu, missions, hero, loadout, rifles, cinematic, level, pause
//                                                                          (a new game, mission 1)
//   controls                                                               (the key rows)
//   settings                                                               (the Settings page)
//   editor, editor-properties, creator                                     (the title's m-a-p-e-r chord)
//   map-<name> for every map of the campaign's mission lists               (the real level run)
//   contact-sheet (soldiers, vehicles, weapons drawn by the game)
// Exits 0 when every picture was written; a screen that does not end is closed by a safety net.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "Branchements.h"
#include "Contact.h"
#include "Images.h"
#include "Fonctions.h"
#include "EtatProcessus.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Menus.h"
#include "Missions.h"
#include "Script.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace fs = std::filesystem;

namespace {

// The menus fade their background in by one step per frame: a screen is shot once it is opaque.
// The fade starts over after 255, so the shot is taken just before.
constexpr int FONDU = 236;

// Title -> New Game -> main menu -> Story Mode -> mission 1 -> hero -> loadout -> rifles ->
// Start the Mission -> cinematic -> the level with its HUD.
bool parcours(const std::string& sortie) {
  shots::Scenario s(sortie);
  s.attendre(FONDU).photo("title").entree();
  s.attendre(FONDU).photo("slots").entree();
  s.attendre(FONDU).photo("menu").entree();
  s.attendre(FONDU).photo("missions").entree();
  s.attendre(FONDU).photo("hero").entree();
  s.attendre(FONDU).photo("loadout").entree();  // Main Weapon
  s.attendre(FONDU).entree();                   // Rifle / Heavy Weapon
  s.attendre(FONDU).photo("rifles").entree();   // the first rifle, back to the sub-menu
  s.attendre(20).tape(SDLK_ESCAPE, 27);         // back to the loadout
  s.attendre(20).tape(SDLK_DOWN).attendre(5).tape(SDLK_DOWN).attendre(5);
  s.appeler(&shots::RemettrePassesNiveau).entree();  // Start the Mission
  s.attendre(60).photo("cinematic");
  s.niveau(20).souris(800, 330).niveau(160).photo("level");
  // The menu key pauses the level: the pause picture lies over the frozen level and its HUD.
  s.entree().attendre(20).photo("pause");
  s.quitter();
  return s.jouer([] { demarrage::EcranTitre(); });
}

// The title's five-key chord opens the editor on the first campaign map; Return saves it and asks
// for a character, which opens in the creator; Return saves it and comes back to the title.
bool editeurs(const std::string& sortie, const std::string& carte, const std::string& perso) {
  shots::Scenario s(sortie);
  s.attendre(30);
  for (char c : {'m', 'a', 'p', 'e', 'r'}) s.touche(c, true, static_cast<Uint16>(c));
  s.attendre(20).effacer(5).texte(carte).entree();
  s.attendre(30).souris(560, 300).attendre(40).photo("editor");
  // x opens the map's properties; Return on a row that is not a text row closes them.
  s.attendre(30).tenir('x', 3).attendre(60).photo("editor-properties").tape(SDLK_DOWN).entree();
  s.attendre(60).entree();
  s.attendre(20).effacer(14).texte(perso).entree();
  s.attendre(60).tenir(SDLK_DOWN, 3).attendre(60).photo("creator");
  s.attendre(20).entree();
  s.attendre(40).quitter();
  return s.jouer([] { demarrage::EcranTitre(); });
}

// The main menu's "Controls" page: the fourteen key rows over the menu background and its title.
bool commandes(const std::string& sortie) {
  shots::Scenario s(sortie);
  s.attendre(20).photo("controls").tape(SDLK_ESCAPE, 27);
  return s.jouer([] { Assignations(); });
}

// The main menu's "Settings" page over the menu background.
bool reglages_page(const std::string& sortie) {
  shots::Scenario s(sortie);
  s.attendre(FONDU).photo("settings").tape(SDLK_ESCAPE, 27);
  return s.jouer([] {
    SDL_Surface* fond = menus::Charger("Start.png", true);
    EcranReglages(fond);
    menus::Liberer(fond);
  });
}

// "Cartes/m1-1.map" -> "m1-1".
std::string base(const std::string& chemin) {
  const std::size_t k = chemin.find_last_of('/');
  std::string b = k == std::string::npos ? chemin : chemin.substr(k + 1);
  const std::size_t point = b.rfind('.');
  return point == std::string::npos || point == 0 ? b : b.substr(0, point);
}

// Every map of the mission lists, through the real level run: its opening cinematic skipped, the
// level played a few seconds with the camera on the hero.
bool cartes(const std::string& sortie, int& nb) {
  bool ok = true;
  nb = 0;
  for (int m = 0; m < 7; ++m) {
    const int n = LireNbMapMission(m);
    for (int k = 0; k < n; ++k) {
      const std::string nom = LireNomMap(m, k);
      if (nom.empty()) continue;
      shots::Scenario s(sortie);
      // The pointer ahead of the hero, so that he aims along the level.
      s.appeler(&shots::RemettrePassesNiveau).niveau(20).souris(800, 330).niveau(200);
      s.photo("map-" + base(nom)).quitter();
      const bool r = s.jouer([m, k] { JouerMap(m, k); });
      if (!r) std::fprintf(stderr, "orvantis_screenshots: map %s failed\n", nom.c_str());
      ok = ok && r;
      ++nb;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // --full-size: the pictures at the game's own size, to publish beside the metainfo.
  if (argc == 4 && std::string(argv[1]) == "--full-size") {
    shots::PleineTaille(true);
    --argc;
    ++argv;
  }
  demarrage::Brancher();
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvantis_screenshots [--full-size] <datadir> <outdir>\n");
    return 2;
  }
  std::error_code ec;
  const fs::path donnees = fs::absolute(argv[1], ec);
  const fs::path sortie = fs::absolute(argv[2], ec);
  if (!fs::is_directory(donnees) || !fs::exists(donnees / "police.ttf")) {
    std::fprintf(stderr, "orvantis_screenshots: %s is not a generated data tree\n", argv[1]);
    return 2;
  }
  fs::create_directories(sortie, ec);
  // A private copy: nothing the screens write reaches the real tree.
  char modele[] = "/tmp/orvantis-shots-XXXXXX";
  if (!mkdtemp(modele)) return 2;
  const fs::path travail = modele;
  fs::copy(donnees, travail, fs::copy_options::recursive, ec);
  if (ec || chdir(travail.c_str()) != 0) {
    std::fprintf(stderr, "orvantis_screenshots: cannot copy the data tree: %s\n", ec.message().c_str());
    fs::remove_all(travail, ec);
    return 2;
  }
  fs::remove(travail / "Touches.sp", ec);
  for (int i = 0; i < 10; ++i) fs::remove(travail / ("Systeme" + std::to_string(i) + ".sav"), ec);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  etat_processus::RepartirAZero();
  platform::useManualClock(0);
  platform::ignoreRealEvents(true);
  // The game's own start-up, as the entry point runs it.
  initialisation();
  if (demarrage::InitialiserMappeur) demarrage::InitialiserMappeur();
  if (demarrage::ChargerAssign) demarrage::ChargerAssign();
  Logos(nullptr);
  if (demarrage::PlacerCurseur) demarrage::PlacerCurseur(480, 272);
  shots::BrancherCompteurNiveau();
  const bool pret = general::ecran && demarrage::EcranTitre;
  bool ok = pret;
  if (!pret) std::fprintf(stderr, "orvantis_screenshots: no screen or no title screen\n");

  const std::string dossier = sortie.string();
  if (pret) ok = parcours(dossier) && ok;
  if (pret) ok = commandes(dossier) && ok;
  if (pret) ok = reglages_page(dossier) && ok;
  // The editor adds ".map" to the name typed.
  std::string premiere = LireNomMap(0, 0);
  if (premiere.size() > 4 && premiere.compare(premiere.size() - 4, 4, ".map") == 0)
    premiere.resize(premiere.size() - 4);
  // The maps before the editor, which saves the map it opens.
  int nb = 0;
  if (general::ecran) ok = cartes(dossier, nb) && ok;
  if (pret)
    ok = editeurs(dossier, premiere.empty() ? "Cartes/m1-1" : premiere, "Persos/allie_fusiliere") && ok;
  if (nb == 0) std::fprintf(stderr, "orvantis_screenshots: the mission lists name no map\n");
  if (general::ecran) ok = shots::PlancheContact(dossier + "/contact-sheet.png", 0.5) && ok;

  LibererNiveau();
  if (chdir("/") != 0) ok = false;
  fs::remove_all(travail, ec);
  platform::ignoreRealEvents(false);
  platform::useRealClock();
  return ok && nb > 0 ? 0 : 1;
}
