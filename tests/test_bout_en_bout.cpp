// The whole game from the title screen, driven by scripted keys through the real screens: new
// game, the first mission, hero and loadout, a small first map that the player wins by destroying
// its only enemy target, and the save slot on disk counting the map as completed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CodesJeu.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Mapping.h"
#include "Menus.h"
#include "Missions.h"
#include "Ombre.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/Sandbox.h"

#ifndef ORVANTIS_DATA_DIR
#define ORVANTIS_DATA_DIR "data"
#endif

namespace {

Objet_de_Reference* entree(int type, const char* nom) {
  for (int i = 0; i < Objet_de_Reference::nb_Objet_de_reference; ++i) {
    Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
    if (e && e->type == type && std::string(nom) == e->Nom.c_str()) return e;
  }
  return nullptr;
}

// World top-left -> editor position.
SDL_Rect editeur(int x, int y) { return Rect((x + 480) / 2, (y + 544) / 2, 0, 0); }

// The first map of mission 1 replaced by a small one: the start, one enemy radar marked as the
// target to destroy, and an enemy command centre far away (so that the level is not won before
// the radar falls).
bool ecrire_petite_carte() {
  Objet_de_Reference* debut = entree(CATEGORIE_OBJETS_CLES, "Debut.png");
  Objet_de_Reference* cc_ennemi = entree(CATEGORIE_OBJETS_CLES, "cc-ennemi.png");
  Objet_de_Reference* radar = entree(CATEGORIE_DESTRUCTIBLES, "radar");
  Objet_de_Reference* detruire = entree(CATEGORIE_OBJECTIFS, "detruire.png");
  if (!debut || !cc_ennemi || !radar || !detruire) return false;
  DesallouerMap();
  new Reference(debut, editeur(100, 200));
  new Reference(cc_ennemi, editeur(6000, 300));
  Reference* cible = new Reference(radar, editeur(700, 300));
  new ReferenceCible(detruire, cible->position, 100);
  general::infiltration = 0;
  general::Choix_perso = 0;
  general::effectifs_map[1] = 5;
  general::effectifs_map[0] = 5;
  general::nom_fond = "desert/";
  general::nom_sol = "sable/";
  general::nom_cine_debut_de_map = "aucune";
  general::nom_cine_fin_de_map = "aucune";
  general::temps_map = 0;
  general::Meteorologie = "Rien/";
  general::nom_map = "Cartes/m1-1";
  const bool ok = SauvegarderMap();
  DesallouerMap();
  return ok;
}

Mapping* cible_ennemie() {
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* m = Mapping::Objets[i];
    if (m && !Mapping::est_emplacement_libre(m) && m->type_objet == OBJET_DESTRUCTIBLE && m->camp == 1)
      return m;
  }
  return nullptr;
}

TEST(BoutEnBout, TitleNewGameFirstMissionWonMapIsSavedInTheSlot) {
  if (!testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Persos.txt") ||
      !testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission1.txt"))
    GTEST_SKIP() << "the demo campaign was not generated";
  testsupport::Sandbox box;
  std::filesystem::copy(
      ORVANTIS_DATA_DIR, box.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove("Systeme0.sav");
  testsupport::headlessScreen();
  platform::useManualClock(0);
  platform::resetScript();
  platform::ignoreRealEvents(true);

  // The game's own start-up.
  initialisation();
  ViderPalette();
  if (demarrage::InitialiserMappeur) demarrage::InitialiserMappeur();
  Logos(nullptr);
  general::continuer = true;
  ASSERT_TRUE(ecrire_petite_carte()) << "the palette lacks the start, centre, radar or target entries";
  general::nb_mission_accompli = general::nb_map_accompli = general::nb_map_accompli_mission = 0;
  general::temps_de_jeu = 0;
  menus::OublierMemoire();  // the main menu of a new game opens on "Story"

  // Title -> New Game -> Story Mode -> mission 1 -> the single hero -> "Start the Mission".
  platform::resetScript();
  const int touches[] = {SDLK_RETURN, SDLK_RETURN, SDLK_RETURN, SDLK_RETURN,
                         SDLK_RETURN, SDLK_DOWN,   SDLK_DOWN,   SDLK_RETURN};
  long f = 5;
  for (int t : touches) {
    platform::scheduleKey(f, t, true);
    platform::scheduleKey(f + 1, t, false);
    f += 6;
  }
  // In the level: the player's shot destroys the radar; once the map is won the window is closed.
  bool detruite = false, ferme = false;
  long passes_niveau = 0;
  platform::setFrameHook([&](long frame) {
    Mapping* c = Tramer::Hero ? cible_ennemie() : nullptr;
    if (!detruite && c && general::statut_jeu == 1) {
      if (++passes_niveau == 20) {
        c->recevoirdegats(32000, Tramer::Hero, 0, 0.0, 0);
        detruite = true;
      }
    }
    if (detruite && !ferme && general::nb_map_accompli >= 1) {
      ferme = true;
      platform::scheduleQuit(frame + 3);
    }
    if (frame > 200000 && !ferme) {  // a safety net: never hang the suite
      ferme = true;
      platform::scheduleQuit(frame + 1);
    }
  });
  // The radar's blast would load the tree's explosion pictures into the process-wide image cache,
  // where later tests (which expect those folders empty) would find them: no blast here.
  void (*explosion_avant)(SDL_Rect) = props_crochets::creer_explosion;
  props_crochets::creer_explosion = nullptr;
  ASSERT_TRUE(demarrage::EcranTitre);
  demarrage::EcranTitre();
  platform::setFrameHook(nullptr);
  props_crochets::creer_explosion = explosion_avant;

  EXPECT_TRUE(detruite) << "the level with the radar was never reached";
  EXPECT_TRUE(ferme);
  EXPECT_FALSE(general::continuer);
  EXPECT_EQ(general::fichier_utilise, 0);
  const std::string s = testsupport::readBytes("Systeme0.sav");
  ASSERT_EQ(s.size(), 22u);
  EXPECT_EQ(static_cast<unsigned char>(s[10]), 1u) << "maps completed";
  EXPECT_EQ(static_cast<unsigned char>(s[13]), 1u) << "maps completed in the mission";
  EXPECT_EQ(static_cast<unsigned char>(s[14]), 0u) << "mission 1 has a second map";

  LibererNiveau();
  ViderPalette();
  general::continuer = true;
  platform::resetScript();
  platform::ignoreRealEvents(false);
  platform::useRealClock();
}

}  // namespace
