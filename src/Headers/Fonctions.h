// Shared helper functions. Each area of helpers has its own section below; add new areas in new
// sections at the end.
#ifndef ORVANTIS_HEADERS_FONCTIONS_H
#define ORVANTIS_HEADERS_FONCTIONS_H

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "Headers.h"

// ===================================================================================
// Surface toolkit (Fonctions.cpp)
// ===================================================================================
// Raw pixel at (x, y); the caller locks the surface and stays inside it.
Uint32 obtenirPixel(SDL_Surface* surface, int x, int y);
void definirPixel(SDL_Surface* surface, int x, int y, Uint32 pixel);
SDL_Rect Rect(int x, int y, int w, int h);
SDL_Surface* Retourner_Surface(SDL_Surface* oui, SDL_Surface* non, bool v);
// A new w x h surface: bars of LargeurTrait pixels in couleur around a transparent black inside.
SDL_Surface* GenererCadre(int w, int h, SDL_Color couleur, int LargeurTrait);
int y(int x, int a, int b);

// ===================================================================================
// Content catalogs (FonctionsCatalogues.cpp)
// ===================================================================================
// The text lists that fill the editor palette and the look items at start-up. Each reader makes
// one entry per line, in line order (the line order is part of the map format). Nothing is
// reported; a category stops taking entries at 127, the palette at 1,000, a sex at 256 elements.
void LectureObjets();                // "Objets.txt"               short list, category 5
void LectureObjets_Destructibles();  // "ObjetsDestructible.txt"   short list, category 6
void LectureObstacles();             // "Obstacles.txt"            long list,  category 2
void LectureOmbres();                // "Ombres.txt"               long list,  category 1
void LectureVehiculesTerrestres();   // "Vehicules/Terrestres.txt" long list,  category 8
void LectureVehiculesAeriens();      // "Vehicules/Aeriens.txt"    long list,  category 9
void LectureVehiculesPolyvalents();  // "Vehicules/Polyvalents.txt" long list, category 11
void LecturePersos();                // "Persos.txt"               short list, categories 3 / 4
void LectureObjetsAnimes();          // "Objets_Animes.txt"        short list, category 12
void LectureHommes();                // "Hommes/Hommes.txt"        short list, look items of sex 0
void LectureFemmes();                // "Femmes/Femmes.txt"        short list, look items of sex 1
// The editor's sentinels (empty palette entry, empty placed item) and its two widgets.
void InitialiserMappeur();
// Deletes the placed items and empties the widget table (the widgets themselves stay alive).
void DesallouerMappeur();

class Interface;

namespace catalogues {
// Short-list line rules: every LF ends a line, a CR right before an LF is dropped, the text after
// the last LF is one more line (empty after a final LF). A file that cannot be opened reads as
// one empty line.
std::vector<std::string> LignesListeCourte(const char* fichier);
// Long-list line rules: the same lines, but every CR is dropped wherever it is; the shadow list
// (ombres true) also drops every capital 'N' and 'R'. False (and no line) when the file cannot
// be opened.
bool LignesListeLongue(const char* fichier, bool ombres, std::vector<std::string>& lignes);
// The same two rules on a text already in memory.
std::vector<std::string> LignesCourtes(std::string_view texte);
std::vector<std::string> LignesLongues(std::string_view texte, bool ombres);
// The eleven catalogs, in the order of the readers above.
enum Catalogue {
  OBJETS,
  OBJETS_DESTRUCTIBLES,
  OBSTACLES,
  OMBRES,
  TERRESTRES,
  AERIENS,
  POLYVALENTS,
  PERSOS,
  OBJETS_ANIMES,
  HOMMES,
  FEMMES,
  NB_CATALOGUES
};
// The file a catalog is read from ("Objets.txt", ...).
const char* NomCatalogue(Catalogue c);
// Does the catalog follow the long-list line rules (obstacles, shadows, the three vehicle lists)?
bool ListeLongue(Catalogue c);
// The folder the catalog's lines are names in ("Obstacles/" and the three vehicle folders; empty
// for the others, whose entries add their folder themselves).
std::string_view DossierCatalogue(Catalogue c);
// A catalog's text cut into the names of the entries it makes, in line order (line k gives name
// k): the catalog's line rules, then its folder before every line. No entry is made; nothing
// else is read. An unknown catalog gives no name.
std::vector<std::string> NomsEntrees(Catalogue c, std::string_view texte);
// Makes the entries of a catalog from those names, while their category has room: palette
// entries (a soldier's camp comes from reading its character file) or look items.
void CreerEntrees(Catalogue c, const std::vector<std::string>& noms);
// The reader of a catalog on its text already in memory: CreerEntrees on NomsEntrees. The file
// readers read the file and hand its text to this; when it does not open they hand an empty
// text, except the long lists other than the shadows, which then read nothing at all.
void LireCatalogue(Catalogue c, std::string_view texte);
// Plugs the readers and the palette's key objects into the start-up steps and the look items'
// catalog hooks. Done automatically when the program is linked with this module; calling it
// again does nothing.
void brancher();
// The map editor's frame widget, made once at start-up.
extern Interface* cadre_editeur;
}  // namespace catalogues

// ===================================================================================
// Map files and mission lists (FonctionsMap.cpp)
// ===================================================================================
// Map file: N (4 bytes) records of 10 bytes (12 for an objective marker: + 2 bytes of hit
// points), then the level properties. Little-endian, no padding. Editor coordinates are half
// scale; the game places a record at world (2x - 480, 2y - 544).
//
// Writes general::nom_map + ".map" from the placed items and the general properties, atomically
// (the old file stays whole when the write fails). False when the file could not be written.
bool SauvegarderMap();
// The bytes SauvegarderMap writes.
std::string EncoderMap();
// Editor reader: general::nom_map + ".map" into placed items and the general properties.
void LireMap();
// Game reader: the file named general::nom_map into world objects, objectives attached.
void LireMap2();
// Game pre-pass: only the start marker (editor coordinates) and the infiltration / hero bytes.
void LireMap3(char* n);
void LireMap3(const char* n);
// The three readers above on a map file already in memory (the file readers read the file, a
// missing one changes nothing, and hand its bytes to these).
void LireMapOctets(std::string_view octets);
void LireMap2Octets(std::string_view octets);
void LireMap3Octets(std::string_view octets);
// Asks for a map name and loads it in the editor.
void CreerMap();
// Deletes every placed item (the empty sentinel stays); Reference::derniere_Reference = 0.
void DesallouerMap();
// The file name of map `map` of mission `mission` (0 .. 6), "" for any other mission. The text
// stays valid until the next call.
char* LireNomMap(int mission, int map);
// Number of maps of a mission (0 .. 6): ReleverNbMap of "mission1.txt" ... ; 0 otherwise.
int LireNbMapMission(int mission);
// Number of LF characters in the file plus one (1 for a file that cannot be opened).
int ReleverNbMap(char* file);
int ReleverNbMap(const char* file);
namespace listes {
// The rules of the two readers above on a list already in memory: line `map` (a CR before its
// LF dropped; past the end or below 0, the last line as far as it goes) and the line count.
std::string Ligne(std::string_view texte, int map);
int NbLignes(std::string_view texte);
}  // namespace listes

class Mapping;
namespace carte_crochets {
// Vehicle factory of the game reader: category 8 (ground), 9 (air) or 11 (multi-role), the
// palette entry's name (the vehicle folder) and the world position. Returns the new vehicle (a
// world object already registered) or null. Default: null (no vehicle is made).
extern Mapping* (*creer_vehicule)(int categorie, char* nom, SDL_Rect position);
// Attaches an objective marker to one host object (every object standing exactly at the
// marker's world position). Default: host->be_objectif(camp, vie).
extern void (*attacher_objectif)(Mapping* hote, int camp, int vie);
// Case-insensitive file resolution: the path of an existing file whose name matches `nom`
// letter for letter without regard to case (each folder too), or `nom` itself when none does.
std::string resoudre_sans_casse(const std::string& nom);
}  // namespace carte_crochets

// ===================================================================================
// Character files (FonctionsPerso.cpp)
// ===================================================================================
// 23 bytes, in this order: sex, skin, main weapon, melee weapon, thrown weapon, aura, the 11
// clothing layers, sleeves, life (16-bit little-endian), weapon experience (same), side.
#include "caracteristiques.h"
constexpr int TAILLE_FICHIER_PERSO = 23;
// The character named nom (its file name). A missing file gives the starting values of Perso
// (an enemy with every choice 0 and life 0); a short file fills the fields it holds, in order.
Perso LirePerso(const char* nom);
inline Perso LirePerso(char* nom) { return LirePerso(static_cast<const char*>(nom)); }
// The same layout into the creator's state (general::sexe ... general::camp_perso,
// Element::Construction_en_cours, Element::Bras_en_cours); nothing changes when the file is missing.
void LirePersoEditeur(const char* nom);
inline void LirePersoEditeur(char* nom) { LirePersoEditeur(static_cast<const char*>(nom)); }
// The two readings above on a record already in memory (`taille` bytes; past 23 are ignored).
Perso DecoderPerso(const Uint8* octets, std::size_t taille);
void DecoderPersoEditeur(const Uint8* octets, std::size_t taille);
// Writes the creator's state to the file named general::nom_perso, replacing it in one step (the
// old file stays whole if the write fails). Life and experience keep their low 16 bits. Returns
// false when nothing could be written (the game itself ignores it).
bool SauvegarderPerso();
// The 23 bytes of the creator's state, as SauvegarderPerso writes them.
void EncoderPersoEditeur(Uint8 octets[TAILLE_FICHIER_PERSO]);

// ===================================================================================
// Writing a game file (FonctionsEcriture.cpp)
// ===================================================================================
// Every file the game saves (slot, key file, map, character) is written through here: in one step
// (platform::writeFileAtomically, the old file stays whole when it fails), and when it fails the
// player sees "Could not save: <file>: <reason>" over the current screen for about 3 seconds,
// so nobody believes a game saved that was not. False when the file could not be written.
constexpr long DUREE_AVIS_SAUVEGARDE_MS = 3000;
bool EcrireFichierJeu(const std::string& nom, const void* octets, std::size_t taille);
bool EcrireFichierJeu(const std::string& nom, const std::string& contenu);
// At start-up: removes the temp files that writers killed before their last step left behind
// (platform::removeStaleTempFiles) in the folders the game writes to: the working folder (slots,
// key file), the screenshots' folder "Captures" and the folders of the characters of "Persos.txt"
// and of the maps of the mission lists, which the editors write. Returns the number of files
// removed.
int NettoyerFichiersTemporaires();

// ===================================================================================
// Save slots and key assignments (FonctionsSauvegarde.cpp)
// ===================================================================================
// Save slot "Systeme" + N + ".sav" (N = general::fichier_utilise), 22 bytes, little-endian:
//   0 play time (4) | 4 head shots (1) | 5 kills (1) | 6 deaths (1) | 7 weapon experience (3) |
//   10 maps completed (3) | 13 maps completed in the mission (1) | 14 missions completed (1) |
//   15 hero choice of the map (1) | 16 hero chosen (1) | 17 main weapon (1) | 18 handgun (1) |
//   19 thrown weapon (1) | 20 melee weapon (1) | 21 aura (1).
// Counters keep only their lowest bytes (300 kills are stored as 44).
constexpr int TAILLE_FICHIER_SYSTEME = 22;
// Key file "Touches.sp": the 14 assignments of controles::Assigns, 4 bytes each, little-endian.
constexpr int TAILLE_FICHIER_TOUCHES = 56;

// Writes the slot in use, replacing it in one step (the old slot stays whole when the write
// fails). False when nothing could be written (the game ignores it).
bool SauvegardeSysteme();
// Reads the slot in use. A missing file changes nothing, and so does anything under that name
// that is not a plain file (a device, a pipe, a folder); only the first 22 bytes are ever read. The play time is taken only while
// general::temps_de_jeu is still 0; the last loadout (bytes 15..21) only when map != 0 and
// (mission, map) is exactly the saved progress. A short file changes only the fields it holds
// whole. Values are kept as read: the places that use them bring them into range.
void LectureSysteme(int mission, int map);
// Writes "Touches.sp" from the 14 assignments (in one step, like the slot).
bool SauvegarderAssign();
// Reads "Touches.sp" over the assignments; nothing when it cannot be opened or is not a plain
// file; only the first 56 bytes are ever read. A short file leaves
// 0 in the assignments it does not reach; a code outside the key tables keeps that action's
// default key.
void ChargerAssign();
// Stable ascending sort of source into destination (equal values keep their source order).
void tri_creation(int* source, int* destination, int longueur);
// The same ordering as positions: positions[k] is the source position of the value tri_creation
// puts in slot k (-1 for a slot it leaves unchanged). Lists of things keyed by a number are
// ordered through it.
void tri_creation_positions(int* source, int* positions, int longueur);
// For the value v at `position`: the next position holding v, else the first position of the
// smallest value above v, else -1.
int position_suivant(int* tableau, int longueur, int position, int maximum);

namespace sauvegarde {
// "Systeme" + n + ".sav" and "Partie" + n + ".sav".
std::string NomSysteme(long n);
std::string NomPartie(long n);
// The 22 bytes SauvegardeSysteme writes, from the current state.
void EncoderSysteme(Uint8 octets[TAILLE_FICHIER_SYSTEME]);
// The reading rules of LectureSysteme applied to bytes already in memory.
void DecoderSysteme(const Uint8* octets, std::size_t taille, int mission, int map);
// The 56 bytes SauvegarderAssign writes, and the reading rules of ChargerAssign.
void EncoderAssign(Uint8 octets[TAILLE_FICHIER_TOUCHES]);
void DecoderAssign(const Uint8* octets, std::size_t taille);
// Default key of each assignment, in the order of controles::Assigns.
extern const long TouchesParDefaut[14];
// Play time in seconds as saved. The level run plugs its ReleverTempsdeJeu in here; until then
// the tick count / 1000 + general::temps_de_jeu.
extern int (*ReleverTempsdeJeu)();
int TempsDeJeu();  // the hook, or the default rule
// Called by SauvegarderAssign once the key file is written: the pad module writes its own
// remapping beside it while a pad plays (null without the pad module).
extern void (*EcrireManette)();
}  // namespace sauvegarde

#endif
