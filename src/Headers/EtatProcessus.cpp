/*
 * Lets one process start a run afresh, or undo what a run changed, in two separate ways. A list
 * built once describes the library's variables by name and by how each is kept; Instantane walks
 * it, copies the values that have a copier, and writes them back on request and again when it is
 * destroyed. RepartirAZero does not read that list: it calls resets in a fixed order, the level
 * first and the clock last. Nothing in the code ties the two together, so a new variable may need
 * both an entry and a reset call.
 */
#include "EtatProcessus.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>

#include "Armes.h"
#include "Classes.h"
#include "CreerPerso.h"
#include "DemiTaille.h"
#include "EtatGeneral.h"
#include "FichiersAbsents.h"
#include "FormatEcran.h"
#include "Fonctions.h"
#include "Headers.h"
#include "ImagesPlusTard.h"
#include "ImagesRapides.h"
#include "LecturePNG.h"
#include "Mappeur.h"
#include "Mapping.h"
#include "MemoireImages.h"
#include "Menus.h"
#include "Missions.h"
#include "Objectifs.h"
#include "Ombre.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"
#include "Partie.h"
#include "Tramer.h"
#include "eau.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace etat_processus {

namespace {

// What copies a value now and what puts that copy back later.
template <class T>
Variable valeur(const char* nom, T& v) {
  // The entry starts with a null copier, which one of the two branches below fills in. That
  // function is what counts later: Instantane copies a variable when copier is set and passes over
  // it when it is null, without looking at the Tenue.
  Variable r{nom, Tenue::VALEUR, "", nullptr};
  // Chosen at compile time for types whose bytes are their whole value. T is deduced from a
  // reference, so a C array keeps its bound and is copied whole, and an SDL_Rect of four 16-bit
  // numbers becomes an 8-byte block. If T is a pointer, only the address is saved: what it points
  // to is neither copied nor kept alive, and must still exist when the address is put back.
  if constexpr (std::is_trivially_copyable_v<T>) {
    r.copier = [&v]() -> std::function<void()> {
      auto copie = std::make_shared<std::array<unsigned char, sizeof(T)>>();
      std::memcpy(copie->data(), static_cast<const void*>(&v), sizeof(T));
      return [&v, copie] { std::memcpy(static_cast<void*>(&v), copie->data(), sizeof(T)); };
    };
  } else {
    // Other types, those that own memory for example, must not be copied byte by byte, or two
    // objects would own the same block. Here the copy constructor takes the value and the copy
    // assignment puts it back, leaving the saved copy intact for another restore. The shared_ptr
    // makes the closure cheap to copy, as std::function requires a copyable one, and all its
    // copies share the one saved value.
    r.copier = [&v]() -> std::function<void()> {
      auto copie = std::make_shared<T>(v);
      return [&v, copie] { v = *copie; };
    };
  }
  // Nothing has been copied yet: the value is read when copier is called, not when the list is
  // built. The closures keep a reference to the variable itself and live as long as the list, so
  // valeur must be given variables that last for the whole process, never a local.
  return r;
}

// With a null copier the entry only makes the name known. A snapshot passes over it, so a table
// changed after start-up would stay changed after a restore.
Variable table(const char* nom) { return {nom, Tenue::TABLE_DE_DEPART, "", nullptr}; }
// Also without a copier. The text in qui tells the reader who puts the variable back; no code here
// acts on it, so writing a reset's name there does not make it run.
Variable module(const char* nom, const char* qui) { return {nom, Tenue::MODULE, qui, nullptr}; }

// The argument is used twice, as text and as the variable: VALEUR(demi_taille::actif) becomes
// valeur("demi_taille::actif", demi_taille::actif). Name and variable therefore cannot drift
// apart, and a misspelt one does not compile. The variable has to be visible here through one of
// the included headers.
#define VALEUR(x) valeur(#x, x)
// Takes a string, because many of these variables sit in the anonymous namespace of another source
// file and cannot be named from here. The compiler therefore does not check the name: after a
// rename the old text still compiles and has to be changed by hand.
#define TABLE(nom) table(nom)
// Also a plain string, unchecked by the compiler, followed by the text that names the holder.
#define MODULE(nom, qui) module(nom, qui)

// Every namespace-scope variable and static data member of the game library, one a line. A new
// one gets its line here: VALEUR(name) for a plain value (a setting, a flag, a hook, a counter),
// TABLE("name") for what start-up fills once, MODULE("name", "who puts it back") for a module's
// own state (with that module's reset called from RepartirAZero below).
std::vector<Variable> Construire() {
  // The lists of EtatGeneral.h are expanded in place, each line dropping its type and starting
  // values: X(int, dezoom, 1) becomes valeur("general::dezoom", general::dezoom). A new line there
  // thus gets its entry here by itself. Jeu::nb_persos_base and general::effectifs_map are written
  // out by hand because their starting values are separate macros outside those lists. The entries
  // keep the order written here, and snapshots copy and restore in that order.
  return {
  // Values: copied by a snapshot and put back by its restore.
#define VALEUR_GENERALE(T, nom, ...) valeur("general::" #nom, general::nom),
      ORVANTIS_GENERAL_DEPART(VALEUR_GENERALE)
#undef VALEUR_GENERALE
#define VALEUR_JEU(T, nom, ...) valeur("Jeu::" #nom, Jeu::nom),
          ORVANTIS_JEU_DEPART(VALEUR_JEU)
#undef VALEUR_JEU
              VALEUR(Jeu::nb_persos_base),
      VALEUR(Eau::Init_Eau),
      VALEUR(Element::Bras_en_cours),
      VALEUR(Element::Construction_en_cours),
      VALEUR(Element::CouleurPeau),
      VALEUR(Element::Evenementie),
      VALEUR(Element::cycle),
      VALEUR(ElementsCrochets::LectureFemmes),
      VALEUR(ElementsCrochets::LectureHommes),
      VALEUR(Mapping::centre_scrolling),
      VALEUR(Reference_Perso::nb_allies),
      VALEUR(Reference_Perso::nb_ennemis),
      VALEUR(Tramer::Fin),
      VALEUR(Tramer::SurvivalMode),
      VALEUR(Tramer::TLimites),
      VALEUR(Tramer::limite),
      VALEUR(armes_crochets::dessin_seul),
      VALEUR(boucle_crochets::Pause),

      VALEUR(boucle_crochets::check_statut_de_jeu),
      VALEUR(boucle_crochets::selectionner_cibleur),
      VALEUR(boucle_crochets::selectionner_cibleur2),
      VALEUR(canal_actuel),
      VALEUR(carte_crochets::attacher_objectif),
      VALEUR(carte_crochets::creer_vehicule),
      VALEUR(controles::C_ARMEP),
      VALEUR(controles::C_ARMES),
      VALEUR(controles::C_BAS),
      VALEUR(controles::C_DISCRET),
      VALEUR(controles::C_DROITE),
      VALEUR(controles::C_ECHAP),
      VALEUR(controles::C_GAUCHE),
      VALEUR(controles::C_HAUT),
      VALEUR(controles::C_INTERRAGIR),
      VALEUR(controles::C_MENU),
      VALEUR(controles::C_ORDRE),
      VALEUR(controles::C_PROP),
      VALEUR(controles::C_RAMASSER),
      VALEUR(controles::C_RECHARGER),
      VALEUR(controles::C_SAUT),
      VALEUR(controles::C_VISER),
      VALEUR(createur::ligne_actuelle),
      VALEUR(demarrage::ChargerAssign),
      VALEUR(demarrage::ChargerManette),
      VALEUR(demarrage::EcranTitre),
      VALEUR(demarrage::InitialiserMappeur),
      VALEUR(demarrage::InitierPersos),
      VALEUR(demarrage::LectureObjets),
      VALEUR(demarrage::LectureObjetsAnimes),
      VALEUR(demarrage::LectureObjets_Destructibles),
      VALEUR(demarrage::LectureObstacles),
      VALEUR(demarrage::LectureOmbres),
      VALEUR(demarrage::LecturePersos),
      VALEUR(demarrage::LectureVehiculesAeriens),
      VALEUR(demarrage::LectureVehiculesPolyvalents),
      VALEUR(demarrage::LectureVehiculesTerrestres),
      VALEUR(demarrage::NettoyerTemporaires),
      VALEUR(demarrage::PlacerCurseur),
      VALEUR(demarrage::Reference_Cible),
      VALEUR(demarrage::Reference_Objet_cle),
      VALEUR(demi_taille::actif),
      VALEUR(demi_taille::rapides),
      VALEUR(eau_crochets::action_soldat),
      VALEUR(eau_crochets::nb_soldats),
      VALEUR(eau_crochets::soldat),
      VALEUR(eau_crochets::soldat_en_mouvement),
      VALEUR(format_ecran::actif),
      VALEUR(format_ecran::rapides),
      VALEUR(general::ecran),
      VALEUR(general::effectifs_map),
      VALEUR(general::event),
      VALEUR(images_rapides::actif),
      VALEUR(images_rapides::bandes_seulement),
      VALEUR(images_rapides::vecteurs),
      VALEUR(lecture_png::actif),
      VALEUR(mappeur::CreerPerso),
      VALEUR(mappeur::EcranTitre),
      VALEUR(mappeur::categorie_actuelle),
      VALEUR(mappeur::JouerEssai),
      VALEUR(mappeur::ligne_de_sol),
      VALEUR(memoire_images::actif),
      VALEUR(plus_tard::d_avance),
      VALEUR(menus_crochets::JouerMap),
      VALEUR(menus_crochets::JouerMission),
      VALEUR(menus_crochets::LireObjectifs),
      VALEUR(menus_crochets::Mappeur),
      VALEUR(menus_crochets::ReleverProgression),
      VALEUR(monde_crochets::cible_du_hero),
      VALEUR(monde_crochets::hero_en_lunette),
      VALEUR(monde_crochets::nettoyer_renforts),
      VALEUR(monde_crochets::passe_interfaces),
      VALEUR(monde_crochets::soldat_controle),
      VALEUR(niveau_crochets::Creer_Objectifs),
      VALEUR(pause_fige::chaque_passe),
      VALEUR(pause_fige::compositions),
      VALEUR(props_crochets::creer_explosion),
      VALEUR(sauvegarde::EcrireManette),
      VALEUR(sauvegarde::ReleverTempsdeJeu),
      VALEUR(tramer_crochets::comportement_ia),
      VALEUR(tramer_crochets::deposer_arme),
      VALEUR(tramer_crochets::reinitialiser_vehicules),
      // Tables built once by start-up, and constants: only read afterwards.
      TABLE("(anonymous namespace)::DOSSIERS"),
      TABLE("(anonymous namespace)::aucune_arme"),
      TABLE("(anonymous namespace)::g_defaut"),
      TABLE("replay::VERSION_JEU"),
      TABLE("(anonymous namespace)::NOMS_ASSIGNS_FR"),
      TABLE("mappeur::NomsCategoriesAnglais"),
      TABLE("(anonymous namespace)::g_non_liste"),
      TABLE("(anonymous namespace)::kAllerVeh"),
      TABLE("(anonymous namespace)::kArmesPrincipales"),
      TABLE("(anonymous namespace)::kConquerir"),
      TABLE("(anonymous namespace)::kDetruireEsc"),
      TABLE("(anonymous namespace)::kDetruireObj"),
      TABLE("(anonymous namespace)::kDetruireVeh"),
      TABLE("(anonymous namespace)::kGenres"),
      TABLE("(anonymous namespace)::kLames"),
      TABLE("(anonymous namespace)::kLamesArsenal"),
      TABLE("(anonymous namespace)::kNon"),
      TABLE("(anonymous namespace)::kProteger"),
      TABLE("(anonymous namespace)::kProtegerCC"),
      TABLE("(anonymous namespace)::kSuivre"),
      TABLE("(anonymous namespace)::zero_aura"),
      TABLE("(anonymous namespace)::zero_pv"),
      TABLE("(anonymous namespace)::zero_pv_max"),
      TABLE("BBras"),
      TABLE("BCorps"),
      TABLE("IconesEtat"),
      TABLE("Nom_Element"),
      TABLE("Nom_Elements"),
      TABLE("Nombre"),
      TABLE("NombreJ"),
      TABLE("Nombres_Grecques"),
      TABLE("Noms_Ordres"),
      TABLE("Objet_de_Reference::Vide"),
      TABLE("Reference::Vide"),
      TABLE("Reference_Allie::mise_en_page"),
      TABLE("Reference_Cible::mise_en_page"),
      TABLE("Reference_Ennemi::mise_en_page"),
      TABLE("Reference_Objet::mise_en_page"),
      TABLE("Reference_ObjetDestructible::mise_en_page"),
      TABLE("Reference_Objet_Animes::mise_en_page"),
      TABLE("Reference_Objet_cle::mise_en_page"),
      TABLE("Reference_Obstacle::mise_en_page"),
      TABLE("Reference_Ombre::mise_en_page"),
      TABLE("Reference_Vehicules_Aeriens::mise_en_page"),
      TABLE("Reference_Vehicules_Polyvalents::mise_en_page"),
      TABLE("Reference_Vehicules_Terrestres::mise_en_page"),
      TABLE("RepertoiresPersos"),
      TABLE("controles::Assigns"),
      TABLE("controles::Noms_Assigns"),
      TABLE("gamepad::(anonymous namespace)::kChamps"),
      TABLE("gamepad::kFile"),
      TABLE("general::Blanc"),
      TABLE("general::Bleu"),
      TABLE("general::FMissions"),
      TABLE("general::FichesAura"),
      TABLE("general::FichesFusils"),
      TABLE("general::FichesMelee"),
      TABLE("general::FichesPistolets"),
      TABLE("general::FichesProjectiles"),
      TABLE("general::Flammes"),
      TABLE("general::HeadShot"),
      TABLE("general::Images_Missions"),
      TABLE("general::Impact"),
      TABLE("general::Infos"),
      TABLE("general::Intro"),
      TABLE("general::Missions"),
      TABLE("general::Mort"),
      TABLE("general::Noir"),
      TABLE("general::Noms_Touches"),
      TABLE("general::Police"),
      TABLE("general::Recharger"),
      TABLE("general::Rouge"),
      TABLE("general::Tirs"),
      TABLE("general::Vert"),
      TABLE("general::decalages_y"),
      TABLE("general::explosion"),
      TABLE("general::pos_bras"),
      TABLE("general::pos_epaule"),
      TABLE("general::tirer"),
      TABLE("mappeur::NomsCategories"),
      // State held by a module, put back by the module itself.
      MODULE("memoire_images::plus_tard_debut",
             "the picture cache's address-space reserve, taken once for the process (MemoireImages.cpp)"),
      MODULE("memoire_images::plus_tard_fin",
             "the picture cache's address-space reserve, taken once for the process (MemoireImages.cpp)"),
      MODULE("(anonymous namespace)::g_ambienceLevel",
             "the sound layer (fsound.cpp: setLevels, resetLimiter)"),
      MODULE("(anonymous namespace)::g_effectsLevel",
             "the sound layer (fsound.cpp: setLevels, resetLimiter)"),
      MODULE("(anonymous namespace)::g_muted", "the sound layer (fsound.cpp: setLevels, resetLimiter)"),
      MODULE("(anonymous namespace)::g_gain", "the sound layer (fsound.cpp: setLevels, resetLimiter)"),
      MODULE("(anonymous namespace)::g_limiterGain", "the sound layer (fsound.cpp: setLevels, resetLimiter)"),
      MODULE("(anonymous namespace)::g_peak", "the sound layer (fsound.cpp: setLevels, resetLimiter)"),
      MODULE("(anonymous namespace)::g_mixedFrames", "the sound layer (fsound.cpp: setLevels, resetLimiter)"),
      MODULE("(anonymous namespace)::g_limitedFrames",
             "the sound layer (fsound.cpp: setLevels, resetLimiter)"),
      MODULE("(anonymous namespace)::g_clippedInside",
             "the sound layer (fsound.cpp: setLevels, resetLimiter)"),
      MODULE("(anonymous namespace)::g_essai",
             "the level run (MissionsNiveau.cpp: set only while a test play from the editor runs)"),
      MODULE("(anonymous namespace)::g_ecoute_textes",
             "the text listener tests set and clear (Headers.cpp: EcouterTextes)"),
      MODULE("reglages::(anonymous namespace)::g_reglages", "the settings (Reglages.cpp: RemettreAZero)"),
      MODULE("createur::(anonymous namespace)::g_enregistre",
             "the creator (CreerPersoCreateur.cpp: marked at each opening and saving)"),
      MODULE("mappeur::(anonymous namespace)::g_de_cote",
             "the editor's history (MappeurHistorique.cpp: ViderHistorique)"),
      MODULE("mappeur::(anonymous namespace)::g_enregistre",
             "the editor's history (MappeurHistorique.cpp: MarquerEnregistre)"),
      MODULE("platform::(anonymous namespace)::g_unread", "the event queue (Events.cpp: resetScript)"),
      MODULE("platform::(anonymous namespace)::g_box", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_changed", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_columns", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_columnsOf", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_deskH", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_deskKnown", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_deskW", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_display", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_filtered", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_lastWorkMicros",
             "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_needsPicture",
             "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_picture", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_showPassTime",
             "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_window", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("platform::(anonymous namespace)::g_workStart", "the game window (Video.cpp: closeGameWindow)"),
      MODULE("terrain::(anonymous namespace)::g_bornes",
             "the field's ends (Terrain.cpp: reinitialiser, at each level start and end)"),
      MODULE(
          "platform::(anonymous namespace)::g_held",
          "the clock (Clock.cpp: held during a pass, let go by releaseClock and by every change of clock)"),
      MODULE(
          "platform::(anonymous namespace)::g_held_at",
          "the clock (Clock.cpp: held during a pass, let go by releaseClock and by every change of clock)"),
      MODULE("platform::(anonymous namespace)::g_observer",
             "the plain-file reader (PlainFile.cpp: set by a replay while a level loads, cleared when it is "
             "ready)"),
      MODULE("mappeur::selection", "the editor palette (ViderPalette): the entry picked in it"),
      MODULE("catalogues::cadre_editeur", "the editor's frame widget (the widget table)"),
      MODULE("Interface::Curseur", "the mouse-cursor widget (the widget table)"),
      MODULE("(anonymous namespace)::g_arsenal_construit",
             "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("(anonymous namespace)::g_aucun", "the widget table's empty entry (Classes.cpp)"),
      MODULE("(anonymous namespace)::g_aura_maximum",
             "the HUD gauges (Barre.cpp: rebuilt with each level HUD)"),
      MODULE("(anonymous namespace)::g_chan",
             "the sound layer (src/sound: opened once, channels reset by sound::resetChannels)"),
      MODULE("(anonymous namespace)::g_channels",
             "the sound layer (src/sound: opened once, channels reset by sound::resetChannels)"),
      MODULE("(anonymous namespace)::g_compte",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("(anonymous namespace)::g_couvert", "the on-screen notice (Avis.cpp: ends with its time)"),
      MODULE("(anonymous namespace)::g_currentStream",
             "the sound layer (src/sound: opened once, channels reset by sound::resetChannels)"),
      MODULE("(anonymous namespace)::g_debut", "the on-screen notice (Avis.cpp: ends with its time)"),
      MODULE("(anonymous namespace)::g_dessous", "the on-screen notice (Avis.cpp: ends with its time)"),
      MODULE("(anonymous namespace)::g_ecran_dessous", "the on-screen notice (Avis.cpp: ends with its time)"),
      MODULE("(anonymous namespace)::g_fin", "the on-screen notice (Avis.cpp: ends with its time)"),
      MODULE("(anonymous namespace)::g_frame_dessous", "the on-screen notice (Avis.cpp: ends with its time)"),
      MODULE("(anonymous namespace)::g_guet",
             "the watch of timers (Timing.cpp: on only while a frozen screen draws)"),
      MODULE("(anonymous namespace)::g_open",
             "the sound layer (src/sound: opened once, channels reset by sound::resetChannels)"),
      MODULE("(anonymous namespace)::g_police_rendu", "the on-screen notice (Avis.cpp: ends with its time)"),
      MODULE("(anonymous namespace)::g_rendu", "the on-screen notice (Avis.cpp: ends with its time)"),
      MODULE("(anonymous namespace)::g_temps_dessous", "the on-screen notice (Avis.cpp: ends with its time)"),
      MODULE("(anonymous namespace)::g_texte", "the on-screen notice (Avis.cpp: ends with its time)"),
      MODULE("(anonymous namespace)::g_triedInit",
             "the sound layer (src/sound: opened once, channels reset by sound::resetChannels)"),
      MODULE("(anonymous namespace)::g_zone", "the on-screen notice (Avis.cpp: ends with its time)"),
      MODULE("(anonymous namespace)::liberer_toutes_vignettes", "the editor palette (ViderPalette)"),
      MODULE("(anonymous namespace)::monde_construit",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("ArmesAuChoix", "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("ArmesPrincipales", "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("Ascenseur::Ascenseurs",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Ascenseur::nb_ascenseurs",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Eau::Animations",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Eau::Eaux",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Eau::nb_eaux",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Element::ArmesMelee", "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("Element::ArmesPrincipales", "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("Element::Auras", "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("Element::Dossiers", "the look items: built by the start-up logos (Element)"),
      MODULE("Element::Elements", "the look items: built by the start-up logos (Element)"),
      MODULE("Element::Nom_bras", "the look items: built by the start-up logos (Element)"),
      MODULE("Element::Noms", "the look items: built by the start-up logos (Element)"),
      MODULE("Element::Projectile", "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("Element::dernier_element", "the look items: built by the start-up logos (Element)"),
      MODULE("Fusils", "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("Images", "the image cache (OublierImages)"),
      MODULE("Interface::Interfaces",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Interface::derniere_interface",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Inventaire", "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("Mapping::Objets",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Mapping::dernier_objet",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Melee", "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("Objectif::Objectifs",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Objectif::nb_objectif",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Objet_de_Reference::Objets_de_Reference", "the editor palette (ViderPalette)"),
      MODULE("Objet_de_Reference::nb_Objet_de_reference", "the editor palette (ViderPalette)"),
      MODULE("Partie::Parties", "the strip cache (Partie::OublierParties)"),
      MODULE("Partie::derniere_Partie_demandee", "the strip cache (Partie::OublierParties)"),
      MODULE("Partie::derniere_Partie_stockee", "the strip cache (Partie::OublierParties)"),
      MODULE("Partie::nb_apparition", "the strip cache (Partie::OublierParties)"),
      MODULE("Partie::nb_parties", "the strip cache (Partie::OublierParties)"),
      MODULE("Partie::nom_Parties", "the strip cache (Partie::OublierParties)"),
      MODULE("Pistolets", "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("Projectiles", "the arsenal: built by InitierPersos, released by LibererArsenal"),
      MODULE("Reference::References", "the editor palette (ViderPalette)"),
      MODULE("Reference::derniere_Reference", "the editor palette (ViderPalette)"),
      MODULE("Sons", "the sound cache (OublierSons)"),
      MODULE("Souris", "the input tables (TableBooleens::effacer)"),
      MODULE("Touches", "the input tables (TableBooleens::effacer)"),
      MODULE("Tramer::Escouade",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Tramer::Hero",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Tramer::Noms",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Tramer::Persos",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Tramer::Renforts",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Tramer::effectif_escouades",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Tramer::nb_escouade",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Tramer::nb_persos",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Tramer::nb_renfort",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Tramer::ordre_escouades",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Vehicule::Vehicules",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("Vehicule::nb_vehicule",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("cc::CCs",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("cc::nb_cc",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("derniere_image_demandee", "the image cache (OublierImages)"),
      MODULE("derniere_image_stockee", "the image cache (OublierImages)"),
      MODULE("gamepad::(anonymous namespace)::g", "the gamepad (gamepad::, set up by ChargerManette)"),
      MODULE("gamepad::(anonymous namespace)::g_adaptateur",
             "the gamepad (gamepad::, set up by ChargerManette)"),
      MODULE("gamepad::(anonymous namespace)::g_mapping",
             "the gamepad (gamepad::, set up by ChargerManette)"),
      MODULE("garderImage", "the image cache (OublierImages)"),
      MODULE("garderSon", "the sound cache (OublierSons)"),
      MODULE("mappeur::(anonymous namespace)::g_annuler", "the editor undo history (mappeur)"),
      MODULE("mappeur::(anonymous namespace)::g_generation", "the editor undo history (mappeur)"),
      MODULE("mappeur::(anonymous namespace)::g_retablir", "the editor undo history (mappeur)"),
      MODULE("monde_crochets::(anonymous namespace)::g_nb_observateurs",
             "the pre-delete observers: added and taken away by their holders"),
      MODULE("monde_crochets::(anonymous namespace)::g_observateurs",
             "the pre-delete observers: added and taken away by their holders"),
      MODULE("monde_internes::comportements_en_cours",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("monde_internes::marque",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("monde_internes::nb_libres",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("monde_internes::passe_courante",
             "the level: world table, soldiers, vehicles, props, objectives, widgets (LibererNiveau)"),
      MODULE("nb_Sons", "the sound cache (OublierSons)"),
      MODULE("nb_apparition", "the image cache (OublierImages)"),
      MODULE("nb_apparition_Son", "the sound cache (OublierSons)"),
      MODULE("nb_images", "the image cache (OublierImages)"),
      MODULE("nom_Images", "the image cache (OublierImages)"),
      MODULE("nom_Sons", "the sound cache (OublierSons)"),
      MODULE("platform::(anonymous namespace)::g_adapter",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_afterEnd",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_due",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_frame",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_hook",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_ignoreReal",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_manual",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_now",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_overlayDraw",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_overlayShowing",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_overlayWasShowing",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_shown",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_overlayUndo",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_scheduled",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_scratch",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_steps",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_translated",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
      MODULE("platform::(anonymous namespace)::g_waited",
             "the clock, the event script and the flip overlay (platform::useRealClock, resetScript)"),
  };
}

#undef VALEUR
#undef TABLE
#undef MODULE

}  // namespace

// Gives every caller the same list, built on the first call. Building it reads none of the
// variables, only takes references to them and their names, so it does not matter what state the
// game is in at that moment.
const std::vector<Variable>& Variables() {
  // The vector is allocated and deliberately never freed: a plain static object would be destroyed
  // at exit, while destructors of other static objects might still ask for the list. The language
  // runs this initialisation once, even if two threads arrive together.
  static const std::vector<Variable>& v = *new std::vector<Variable>(Construire());
  return v;
}

// Tells whether a name has an entry, whichever way it is kept. The name must be written exactly as
// in the list, qualifiers included: "general::zoom" is found, "zoom" is not, and a variable of an
// unnamed namespace needs its "(anonymous namespace)::" part.
bool Connue(const std::string& nom) {
  const auto& v = Variables();
  // Since nom is a std::string, this compares characters, not the addresses of two literals. The
  // scan is linear, which suits an occasional check better than a call made in each frame.
  return std::any_of(v.begin(), v.end(), [&](const Variable& x) { return nom == x.nom; });
}

// Takes the snapshot: each copier saves the present value of its variable and returns the function
// that will write it back, and those functions are all the object keeps. The variables are only
// read. Should an allocation fail halfway, the object never comes to exist, its destructor does
// not run, and nothing has been changed.
Instantane::Instantane() {
  // Entries made by table and module have no copier and are skipped, so a snapshot holds neither
  // the level's objects nor the picture and sound caches. Code that changes those must have them
  // put back by their own module.
  for (const Variable& v : Variables())
    if (v.copier) remises_.push_back(v.copier());
}

// Puts the values back at the end of the scope, also when it is left by an exception, and even if
// restaurer was already called, so changes made after that call are undone too. With nested
// snapshots the inner one must end first: ended the other way round, it would write its later
// values over those the outer one had just restored.
Instantane::~Instantane() { restaurer(); }

// Can be called as often as needed, since the saved copies are read and not used up. It is const
// because it changes the game's variables and not the snapshot.
void Instantane::restaurer() const {
  // If general::dezoom was 1 at the snapshot and is now 3, its function writes 1; set to 2
  // afterwards, it goes back to 1 at the next call or at destruction.
  for (const auto& remettre : remises_) remettre();
}

// Brings the process back to where a new run can begin, from fixed starting values and not from a
// snapshot. The order matters: what the last run built is released first, then the plain values
// and input tables are reset, then the caches forget their names, and the platform layer comes
// last. An Instantane still alive during this call will write its older values over the fresh ones
// when it ends. The VALEUR entries are not reset as a group, so a new one that must return to its
// starting value needs a line here.
void RepartirAZero() {
  // The level goes first, while the arsenal, the caches and the clock it was played with are all
  // still in place, so whatever its objects do while being released finds them as they were during
  // play.
  LibererNiveau();
  // Widgets an earlier screen left registered (the mouse cursor, a menu's texts) would be drawn
  // over every frame of the next level.
  Interface::ToutDesenregistrer();
  // The arsenal is built again by the next start-up: its models and the spare weapons carry
  // timers started on the clock of the run that built them, and a hero of that run may have
  // fired or swapped the spares.
  LibererArsenal();
  // Comes after the releases above, so these still saw the values of the run they were ending. The
  // starting values are not all zero: continuer returns to true, statut_jeu to 1, zoom to 0.5 and
  // pistolet_choisi to 8, so clearing the memory would not do the same.
  general::RemettreEtatDeDepart();
  // The flags of Jeu have their own list, in which all six start false. Left as they were, the
  // goals of the last map could still count in the next.
  Jeu::RemettreEtatDeDepart();
  // An input still marked as held when the last run stopped would count as held in the next one,
  // since the event that releases it may never arrive there.
  Touches.effacer();
  // The second input table needs its own call, for the same reason.
  Souris.effacer();
  // Names cached from another folder may name other files, and a name found missing there may
  // exist here.
  OublierImages();
  // The strip cache also finds its entries by name and is separate from the picture cache, so
  // forgetting the pictures alone would leave strips from the earlier folder in use.
  Partie::OublierParties();
  // The sound cache keeps names as well: without this a sound of the earlier folder could be
  // played for a file of the same name in the new one.
  OublierSons();
  // This is the call that forgets the names found missing. It belongs with the three cache resets:
  // with empty caches but old missing names, a file present in the new folder could still be taken
  // as absent.
  absents::vider();
  // The starting lists in EtatGeneral.h cover general and Jeu only, so what belongs to Tramer
  // needs a call of its own.
  Tramer::ReinitialiserLimites();
  // Set directly because this flag is in neither starting list. It also has a VALEUR entry, so a
  // snapshot taken while it was true makes it true again when restored after this point.
  Eau::Init_Eau = false;
  // The main menu opens on its first entry, as in a new game.
  menus::OublierMemoire();
  // A hook left by the last run may refer to objects released above, so it is removed before the
  // script and the clock are touched.
  platform::setFrameHook(nullptr);
  // Events queued by the last run and not yet read would otherwise be delivered to the next one as
  // if they were its own input.
  platform::resetScript();
  // A run driven by a script may have shut out the real keyboard and mouse; the next run has to
  // receive them again unless it asks otherwise.
  platform::ignoreRealEvents(false);
  // Done last, so the resets above still run on the clock of the run they are clearing. Timers
  // store the tick at which they started, and such a number means nothing on another clock: one
  // started at 500 on a hand-driven clock and read at 90000 on the real one would seem to have run
  // for 89500. Objects that carry timers must therefore be released before this line or restarted
  // after it.
  platform::useRealClock();
}

}  // namespace etat_processus
