// Start-up and the game-wide state.
#include "Headers.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "EtatGeneral.h"
#include "FormatEcran.h"
#include "ImagesRapides.h"
#include "Replay.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/SdlLibrary.h"
#include "platform/Video.h"
#include "Reglages.h"

// Fixed texts of the tables below: never written through.
#define TXT(s) const_cast<char*>(s)

namespace {
char* nouveau_texte(const char* t) {
  std::size_t n = std::strlen(t);
  char* r = new char[n + 1];
  std::memcpy(r, t, n + 1);
  return r;
}
}  // namespace

// ---------------------------------------------------------------- input tables
TableBooleens::TableBooleens() : valeurs_(), hors_table_(false) {}
void TableBooleens::effacer() {
  std::memset(valeurs_, 0, sizeof valeurs_);
  hors_table_ = false;
}

NomsTouchesLangue::NomsTouchesLangue() : noms_(), defaut_(nullptr), hors_table_(nullptr) {}
void NomsTouchesLangue::remplir(char* defaut) {
  defaut_ = defaut;
  for (long i = 0; i < NB_CODES_TOUCHES; ++i) noms_[i] = defaut;
}

TableBooleens Touches;
TableBooleens Souris;

Fleches FlechesTenues() {
  return Fleches{Touches[SDLK_RIGHT] && !Touches[SDLK_LEFT], Touches[SDLK_LEFT] && !Touches[SDLK_RIGHT],
                 Touches[SDLK_UP] && !Touches[SDLK_DOWN], Touches[SDLK_DOWN] && !Touches[SDLK_UP]};
}

void NoterEntree(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_KEYDOWN:
      Touches[ev.key.keysym.sym] = true;
      break;
    case SDL_KEYUP:
      Touches[ev.key.keysym.sym] = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      Souris[ev.button.button] = true;
      break;
    case SDL_MOUSEBUTTONUP:
      Souris[ev.button.button] = false;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- key assignments
namespace controles {
long C_DROITE = 100, C_GAUCHE = 113, C_SAUT = 32, C_HAUT = 115, C_BAS = 122, C_ARMEP = 276, C_ARMES = 275,
     C_DISCRET = 122, C_INTERRAGIR = 116, C_ORDRE = 99, C_RAMASSER = 101, C_VISER = 118, C_RECHARGER = 114,
     C_MENU = 13;
long C_ECHAP = 27;
long C_PROP = 120;
long* Assigns[14] = {&C_DROITE,  &C_GAUCHE,     &C_SAUT,  &C_HAUT,     &C_BAS,   &C_ARMEP,     &C_ARMES,
                     &C_DISCRET, &C_INTERRAGIR, &C_ORDRE, &C_RAMASSER, &C_VISER, &C_RECHARGER, &C_MENU};
// The up/down labels are the other way round from the variable names: C_HAUT moves down.
char* Noms_Assigns[14] = {TXT("Go Right : "),
                          TXT("Go Left : "),
                          TXT("To Jump : "),
                          TXT(" Go down : "),
                          TXT("Go up : "),
                          TXT("To Change main weapon : "),
                          TXT("To Change secondary weapon : "),
                          TXT("Be discreet : "),
                          TXT("Interraction with objects : "),
                          TXT("To give orders : "),
                          TXT("Take a weapon on the floor : "),
                          TXT("To aim(with a sniper) : "),
                          TXT("To recharge : "),
                          TXT("Open the menu : ")};
}  // namespace controles

// ---------------------------------------------------------------- general
namespace general {
SDL_Surface* ecran = nullptr;
SDL_Event event;
TTF_Font* Police = nullptr;
SDL_Color Noir = {20, 20, 20, 0}, Rouge = {200, 60, 40, 0}, Bleu = {0, 158, 224, 0}, Vert = {0, 255, 0, 0},
          Blanc = {254, 254, 254, 0};
FSOUND_SAMPLE* tirer = nullptr;
FSOUND_SAMPLE* Recharger = nullptr;
FSOUND_SAMPLE* Impact = nullptr;
FSOUND_SAMPLE* HeadShot = nullptr;
FSOUND_SAMPLE* explosion = nullptr;
FSOUND_SAMPLE* Mort[2] = {nullptr, nullptr};
#define DEFINIR(T, nom, ...) T nom{__VA_ARGS__};
ORVANTIS_GENERAL_DEPART(DEFINIR)
#undef DEFINIR
long effectifs_map[2] = ORVANTIS_EFFECTIFS_DEPART;
SDL_Rect pos_epaule[2];
SDL_Rect pos_bras[2][3][3];
int decalages_y[2][3];
char* Flammes[4][6];
char* Tirs[4][6];
NomsTouches Noms_Touches;
char* Intro[2][7] = {{TXT("Story"), TXT("Statistics"), TXT("Credits"), TXT("Controls"), TXT("Quit the Game"),
                      nullptr, nullptr},
                     {TXT("Histoire"), TXT("Statistiques"), TXT("Informations"),
                      TXT("Cr\xE9"
                          "dits"),
                      TXT("Controles"), TXT("Quitter"), nullptr}};
char* Infos[2][6] = {
    {TXT("Controls"), TXT("Weapon Experience"), TXT("Aura"), TXT("OMUS"), TXT("Nemesis"), nullptr},
    {TXT("Assignations"), TXT("Wex"), TXT("Aura"), TXT("L'OMUS"), TXT("Les Nemesis"), nullptr}};
char* Missions[8] = {TXT("Mission-1"), TXT("Mission-2"), TXT("Mission-3"), TXT("Mission-4"),
                     TXT("Mission-5"), TXT("Mission-6"), TXT("Mission-7"), nullptr};
char* FMissions[8] = {TXT("Mission1.txt"), TXT("Mission2.txt"), TXT("Mission3.txt"), TXT("Mission4.txt"),
                      TXT("Mission5.txt"), TXT("Mission6.txt"), TXT("Mission7.txt"), nullptr};
char* Images_Missions[8] = {TXT("Menus/histoire/Missions/1.png"), TXT("Menus/histoire/Missions/2.png"),
                            TXT("Menus/histoire/Missions/3.png"), TXT("Menus/histoire/Missions/4.png"),
                            TXT("Menus/histoire/Missions/5.png"), TXT("Menus/histoire/Missions/6.png"),
                            TXT("Menus/histoire/Missions/7.png"), nullptr};
#define FICHE(d, f) TXT("Menus/histoire/missions/armes/" d "/" f)
char* FichesFusils[8] = {FICHE("fusils", "rkar.png"),        FICHE("fusils", "N10.png"),
                         FICHE("fusils", "old.png"),         FICHE("fusils", "rksg.png"),
                         FICHE("fusils", "ne.png"),          FICHE("fusils", "ohg.png"),
                         FICHE("fusils", "ndestructor.png"), FICHE("fusils", "ndl.png")};
char* FichesPistolets[4] = {FICHE("legeres", "rkh.png"), FICHE("legeres", "Migal513.png"),
                            FICHE("legeres", "N897.png"), FICHE("legeres", "1SK.png")};
char* FichesProjectiles[4] = {FICHE("projectile", "grenade.png"), FICHE("projectile", "fumigene.png"),
                              FICHE("projectile", "bouclier.png"), FICHE("projectile", "mines.png")};
char* FichesMelee[5] = {FICHE("melee", "couteau.png"), FICHE("melee", "hg-2.png"), FICHE("melee", "hg.png"),
                        FICHE("melee", "kaiygh.png"), FICHE("melee", "azura.png")};
char* FichesAura[3] = {FICHE("aura", "vitesse.png"), FICHE("aura", "force.png"),
                       FICHE("aura", "regeneration.png")};
#undef FICHE
}  // namespace general

// The starting values of the list, as a run starts with them.
void general::RemettreEtatDeDepart() {
#define REMETTRE(T, nom, ...) nom = T{__VA_ARGS__};
  ORVANTIS_GENERAL_DEPART(REMETTRE)
#undef REMETTRE
  const long effectifs[2] = ORVANTIS_EFFECTIFS_DEPART;
  effectifs_map[0] = effectifs[0];
  effectifs_map[1] = effectifs[1];
}

namespace Jeu {
long nb_persos_base[2] = ORVANTIS_NB_PERSOS_BASE_DEPART;
#define DEFINIR(T, nom, ...) T nom{__VA_ARGS__};
ORVANTIS_JEU_DEPART(DEFINIR)
#undef DEFINIR

void RemettreEtatDeDepart() {
#define REMETTRE(T, nom, ...) nom = T{__VA_ARGS__};
  ORVANTIS_JEU_DEPART(REMETTRE)
#undef REMETTRE
  const long base[2] = ORVANTIS_NB_PERSOS_BASE_DEPART;
  nb_persos_base[0] = base[0];
  nb_persos_base[1] = base[1];
}
}  // namespace Jeu

char* Nom_Element[11] = {TXT("Bas 1 : "),   TXT("Bas 2 : "),  TXT("Bas 3 : "), TXT("Haut 1 : "),
                         TXT("Haut 2 : "),  TXT("Poches : "), TXT("Cou : "),   TXT("Lunettes : "),
                         TXT("Cheveux : "), TXT("Yeux : "),   TXT("Casque : ")};
char* Nom_Elements[11] = {TXT("/Bas-1/"),   TXT("/Bas-2/"),  TXT("/Bas-3/"), TXT("/Haut-1/"),
                          TXT("/Haut-2/"),  TXT("/Poches/"), TXT("/Cou/"),   TXT("/Lunettes/"),
                          TXT("/Cheveux/"), TXT("/Yeux/"),   TXT("/Casque/")};
char* Nombre[10] = {TXT("1.png"), TXT("2.png"), TXT("3.png"), TXT("4.png"), TXT("5.png"),
                    TXT("6.png"), TXT("7.png"), TXT("8.png"), TXT("9.png"), TXT("10.png")};
char* NombreJ[10] = {TXT("1.jpg"), TXT("2.jpg"), TXT("3.jpg"), TXT("4.jpg"), TXT("5.jpg"),
                     TXT("6.jpg"), TXT("7.jpg"), TXT("8.jpg"), TXT("9.jpg"), TXT("10.jpg")};
char* Nombres_Grecques[11] = {TXT("Zel"),   TXT("Alpha"),   TXT("Beta"),  TXT("Gamma"),
                              TXT("Delta"), TXT("Epsilon"), TXT("Sigma"), TXT("Supra"),
                              TXT("Omega"), TXT("Supron"),  TXT("Athis")};
char* RepertoiresPersos[11][20];

Partie* BCorps[2][2][20];
Partie* BBras[2][2][2][5];

// ---------------------------------------------------------------- start-up hooks
namespace demarrage {
int (*NettoyerTemporaires)() = nullptr;
void (*InitialiserMappeur)() = nullptr;
void (*ChargerAssign)() = nullptr;
void (*ChargerManette)() = nullptr;
void (*InitierPersos)() = nullptr;
void (*Reference_Objet_cle)(char*) = nullptr;
void (*Reference_Cible)(char*) = nullptr;
void (*LectureObjets)() = nullptr;
void (*LectureObjets_Destructibles)() = nullptr;
void (*LectureObstacles)() = nullptr;
void (*LectureOmbres)() = nullptr;
void (*LectureVehiculesTerrestres)() = nullptr;
void (*LectureVehiculesAeriens)() = nullptr;
void (*LectureVehiculesPolyvalents)() = nullptr;
void (*LecturePersos)() = nullptr;
void (*LectureObjetsAnimes)() = nullptr;
void (*PlacerCurseur)(int, int) = nullptr;
void (*EcranTitre)() = nullptr;
}  // namespace demarrage

namespace {
void appeler(void (*etape)()) {
  if (etape) etape();
}

// ---------------------------------------------------------------- step 2: key names
void nommer(long code, const char* anglais, const char* francais) {
  const char* noms[2] = {anglais, francais};
  for (int l = 0; l < 2; ++l) {
    char*& entree = general::Noms_Touches[l][code];
    if (entree != general::Noms_Touches[l][-1]) delete[] entree;  // renaming a key
    entree = nouveau_texte(noms[l]);
  }
}
void nommer(long code, const char* nom) { nommer(code, nom, nom); }

void remplir_noms_touches() {
  general::Noms_Touches[0].remplir(nouveau_texte("Not listed"));
  general::Noms_Touches[1].remplir(
      nouveau_texte("Pas list\xE9"
                    "e"));
  nommer(13, " Enter",
         " Entr\xE9"
         "e");
  nommer(27, " Escape", " Echap");
  nommer(32, " Space", " Espace");
  nommer(33, " ! ");
  nommer(36, " $");
  nommer(42, " * ");
  nommer(43, " + ");
  nommer(45, " - ");
  nommer(61, " = ");
  static const char* const chiffres[10] = {" \xE0", " &", " \xE9", " #", " '",
                                           " (",    " -", " \xE8", " _", " \xE7"};
  for (int i = 0; i < 10; ++i) nommer(48 + i, chiffres[i]);
  for (int c = 'a'; c <= 'z'; ++c) {
    char nom[3] = {' ', static_cast<char>(c), 0};
    nommer(c, nom);
  }
  // A French keyboard prints other letters on the keys that give these codes.
  nommer(97, " a", " q");
  nommer(113, " q", " a");
  nommer(119, " w ", " z ");
  nommer(122, " z ", " w");
  nommer(127, " Delete", " Supprimer");
  for (int i = 0; i < 10; ++i) nommer(256 + i, (" " + std::to_string(i) + " pad num").c_str());
  nommer(271, " Enter ( numeric pad)",
         " Entr\xE9"
         "e ( pad num\xE9rique)");
  nommer(273, " Up", " Touche Haut");
  nommer(274, " Down", " Touche Bas");
  nommer(275, " Right", " Touche Droite");
  nommer(276, " Left", " Touche Gauche");
  nommer(277, " Insert", " Ins\xE9rer");
  nommer(279, " End", " Fin");
  nommer(280, " Pag up", " Pagination haut");
  nommer(281, " Pag down", " Pagination bas");
  for (int i = 1; i <= 12; ++i) nommer(281 + i, (" Fonction " + std::to_string(i)).c_str());
  nommer(301, "CapsLock", " Verrouillage des caract\xE8res");
  nommer(303, " Right Shift", " Shift Droit");
  nommer(304, " Left Shift", " Shift Gauche");
  nommer(305, " Right Ctrl", " Contr\xF4le Droit");
  nommer(306, " Left Ctrl", " Contr\xF4le Gauche ");
  nommer(313, " %");
}

// ---------------------------------------------------------------- step 3: arm anchors
void remplir_ancrages() {
  static const int decalages[2][3] = {{15, 37, 84}, {15, 37, 58}};
  static const int bras[2][3][3][2] = {
      {{{67, 48}, {63, 50}, {62, 51}}, {{79, 62}, {77, 64}, {72, 62}}, {{94, 105}, {97, 108}, {0, 0}}},
      {{{70, 41}, {67, 42}, {61, 42}}, {{80, 52}, {76, 51}, {77, 49}}, {{94, 65}, {91, 66}, {0, 0}}}};
  std::memset(general::pos_epaule, 0, sizeof general::pos_epaule);
  std::memset(general::pos_bras, 0, sizeof general::pos_bras);
  for (int s = 0; s < 2; ++s)
    for (int p = 0; p < 3; ++p) {
      general::decalages_y[s][p] = decalages[s][p];
      for (int k = 0; k < 3; ++k) {
        general::pos_bras[s][p][k].x = static_cast<Sint16>(bras[s][p][k][0]);
        general::pos_bras[s][p][k].y = static_cast<Sint16>(bras[s][p][k][1]);
      }
    }
  general::pos_epaule[0].x = 9;
  general::pos_epaule[0].y = 33;
  general::pos_epaule[1].x = 16;
  general::pos_epaule[1].y = 33;
}

// ---------------------------------------------------------------- step 4: shot pictures
void remplir_tirs() {
  for (int c = 0; c < 3; ++c)
    for (int f = 0; f < 6; ++f) general::Flammes[c][f] = general::Tirs[c][f] = nullptr;
  general::Flammes[0][0] = TXT("Armes/Tirs/1/flamme1.png");
  general::Flammes[0][1] = TXT("Armes/Tirs/1/flamme2.png");
  general::Tirs[0][0] = TXT("Armes/Tirs/1/tir1.png");
  general::Tirs[0][1] = TXT("Armes/Tirs/1/tir2.png");
  general::Tirs[0][2] = TXT("Armes/Tirs/1/tir3.png");
  general::Flammes[1][0] = TXT("Armes/Tirs/2/flamme1.png");
  general::Flammes[1][1] = TXT("Armes/Tirs/2/flamme2.png");
  general::Tirs[1][0] = TXT("Armes/Tirs/2/tir.png");
  general::Flammes[2][0] = TXT("Armes/Tirs/3/flamme1.png");
  general::Flammes[2][1] = TXT("Armes/Tirs/3/flamme2.png");
  general::Tirs[2][0] = TXT("Armes/Tirs/3/tir.png");
  general::Flammes[3][0] = TXT("Armes/Tirs/4/1.png");
  general::Tirs[3][0] = TXT("Armes/Tirs/3/tir.png");
}

// ---------------------------------------------------------------- step 5: clothing strip names
void remplir_repertoires() {
  for (int j = 0; j < 11; ++j) {
    const char* d = Nom_Elements[j];
    auto nom = [d](const char* suffixe) { return nouveau_texte((std::string(d) + suffixe).c_str()); };
    RepertoiresPersos[j][0] = nom("run");
    RepertoiresPersos[j][4] = nom("saut");
    RepertoiresPersos[j][5] = nom("saut");
    RepertoiresPersos[j][7] = nom("die");
    RepertoiresPersos[j][8] = nom("discret");
    RepertoiresPersos[j][14] = nom("ejecte");
    RepertoiresPersos[j][15] = nom("couche");
  }
}

// ---------------------------------------------------------------- step 6: window and libraries
// One line on stderr saying what could not be opened, with the library's own reason.
bool echec(const char* quoi, const char* raison) {
  std::fprintf(stderr, "Orvantis: %s: %s\n", quoi, raison && raison[0] ? raison : "unknown error");
  return false;
}

// A busy X server now and then refuses the video layer's connection for a moment ("Couldn't open
// X11 display"), so the video start is tried a few times, a quarter of a second apart, before
// the game gives up.
constexpr int ESSAIS_VIDEO = 4;
constexpr long PAUSE_ESSAI_VIDEO_MS = 250;

// When it finds no display, the video layer falls back by itself on a driver that shows nothing
// anyone could play in: SDL 1.2.15 draws the game with letters in the terminal it was started
// from (the "caca" and "aalib" drivers), the compatibility library over SDL 2 draws into memory
// ("offscreen"). Asked for by name (SDL_VIDEODRIVER) they are left to whoever asked.
const char* pilote_demande() {
  const char* nom = std::getenv("SDL_VIDEODRIVER");
  return nom && nom[0] ? nom : nullptr;
}
bool pilote_sans_fenetre() {
  if (pilote_demande()) return false;
  char nom[32] = "";
  if (!SDL_VideoDriverName(nom, sizeof nom)) return false;
  return std::strcmp(nom, "caca") == 0 || std::strcmp(nom, "aalib") == 0 ||
         std::strcmp(nom, "offscreen") == 0;
}
const char* const SANS_ECRAN = "no graphical display (DISPLAY is not set or its X server cannot be reached)";

// What the graphics libraries print while the video starts ("XDG_RUNTIME_DIR is invalid" from a
// display server the compatibility library tries first, say) is held back: written out when the
// window opens, dropped when the start fails, which the game then says in its own one line.
class SortieRetenue {
 public:
  SortieRetenue() {
    std::fflush(stderr);
    copie_ = std::tmpfile();
    ancienne_ = copie_ ? dup(2) : -1;
    if (ancienne_ >= 0) dup2(fileno(copie_), 2);
  }
  SortieRetenue(const SortieRetenue&) = delete;
  SortieRetenue& operator=(const SortieRetenue&) = delete;
  // Puts stderr back; with `rendre`, what was written meanwhile follows on it.
  void finir(bool rendre) {
    if (ancienne_ < 0) return;
    std::fflush(stderr);
    dup2(ancienne_, 2);
    close(ancienne_);
    ancienne_ = -1;
    if (rendre) {
      std::rewind(copie_);
      char tampon[512];
      size_t n;
      while ((n = std::fread(tampon, 1, sizeof tampon, copie_)) > 0) std::fwrite(tampon, 1, n, stderr);
    }
  }
  ~SortieRetenue() {
    finir(true);
    if (copie_) std::fclose(copie_);
  }

 private:
  std::FILE* copie_ = nullptr;
  int ancienne_ = -1;
};

enum class Video { Ouverte, Echec, SansEcran };

// The display is looked for before the video starts, so that the terminal drivers never run
// (trying one already draws into the terminal): with no driver asked for by name, no X display
// and no Wayland one there is none to find; with an X display the X11 driver is asked for by
// name, so that a server out of reach fails as it is instead of falling back on letters.
enum class Ecran { Aucun, X11, Libre };
Ecran chercher_ecran() {
  if (std::getenv("SDL_VIDEODRIVER")) return Ecran::Libre;
  const char* x = std::getenv("DISPLAY");
  if (x && *x) return Ecran::X11;
  const char* w = std::getenv("WAYLAND_DISPLAY");
  if (w && *w) return Ecran::Libre;
  return Ecran::Aucun;
}

Video demarrer_video() {
  if (SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) return Video::Ouverte;
  // The window's class is the desktop entry's StartupWMClass, whatever the program file is called.
  setenv("SDL_VIDEO_X11_WMCLASS", "orvantis", 0);
  const Ecran ecran = chercher_ecran();
  if (ecran == Ecran::Aucun) return Video::SansEcran;
  platform::prepareVideoLibrary();
  for (int essai = 1;; ++essai) {
    bool sans_fenetre = false;
    // SDL 1.2.15 is asked for X11 by name; the compatibility library has no terminal drivers to
    // fall back on (its drawing into memory is caught below), and given the name it would say
    // that it found X11 when it did not.
    const bool nommer_x11 = ecran == Ecran::X11 && !platform::onSdl12Compat();
    if (nommer_x11) setenv("SDL_VIDEODRIVER", "x11", 1);
    const bool ouverte = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (nommer_x11) unsetenv("SDL_VIDEODRIVER");  // the player's environment as it was
    if (ouverte) {
      sans_fenetre = pilote_sans_fenetre();
      if (!sans_fenetre) return Video::Ouverte;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // An X display named but out of reach is no display either.
    if (essai == ESSAIS_VIDEO) return sans_fenetre || ecran == Ecran::X11 ? Video::SansEcran : Video::Echec;
    platform::delay(PAUSE_ESSAI_VIDEO_MS);
  }
}

// The one line saying why the video or the window did not open. The two libraries word the same
// failure differently (SDL 1.2.15 "No available video device", the compatibility library
// "x11 not available" or "Video subsystem has not been initialized", and the latter only when the
// window is asked for): the game says it in its own words.
bool echec_video(bool demarree) {
  if (const char* nom = pilote_demande()) {
    char actif[32] = "";
    if (!demarree || !SDL_VideoDriverName(actif, sizeof actif) || std::strcmp(actif, nom) != 0) {
      const std::string raison = std::string("the video driver \"") + nom +
                                 "\" named by SDL_VIDEODRIVER is not available here";
      return echec("cannot start the video", raison.c_str());
    }
    return echec("cannot open the 960x544 window", SDL_GetError());
  }
  if (!demarree) return echec("cannot open the 960x544 window", SANS_ECRAN);
  return echec("cannot open the 960x544 window", SDL_GetError());
}

// Without the video or the window the game cannot show anything; without the font no menu can be
// read: both stop the start. Without a sound device the game runs silent (FSOUND_Init refuses).
bool ouvrir_fenetre() {
  SortieRetenue retenue;
  const Video video = demarrer_video();
  if (video != Video::Ouverte) {
    retenue.finir(false);
    return echec_video(false);
  }
  platform::setWindowIcon("zel.bmp");
  SDL_WM_SetCaption("Orvantis 2.0", nullptr);
  // The display the player chose (or the command line asked for); the game draws its 960 x 544
  // picture and the window shows it at that scale.
  reglages::Charger();
  platform::Display affichage;
  affichage.fullscreen = reglages::PleinEcranVoulu();
  affichage.scale = reglages::EchelleVoulue();
  general::ecran = platform::openGameWindow(960, 544, affichage);
  if (!general::ecran) {
    retenue.finir(false);
    return echec_video(true);
  }
  retenue.finir(true);
  SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, 122, 122, 122));
  platform::flip(general::ecran);
  general::origine.x = general::origine.y = 0;
  general::origine.w = general::origine.h = 0;
  if (!TTF_WasInit() && TTF_Init() != 0) return echec("cannot start the font library", TTF_GetError());
  FSOUND_Init(44100, 128, 0);
  reglages::Brancher();
  general::Police = TTF_OpenFont("police.ttf", 18);
  if (!general::Police) return echec("cannot open the font police.ttf", TTF_GetError());
  general::Scrolling = general::origine;
  general::Scrolling_Mappeur = general::origine;
  return true;
}

// ---------------------------------------------------------------- step 7: common sounds
void charger_sons() {
  general::tirer = AllouerSon("Armes/tir.wav", false);
  general::Recharger = AllouerSon("Armes/recharger.wav", false);
  general::Mort[0] = AllouerSon("Armes/crihomme.wav", false);
  general::Mort[1] = AllouerSon("Armes/crifemme.wav", false);
  general::Impact = AllouerSon("Armes/Impact.wav", false);
  general::HeadShot = AllouerSon("Armes/Headshot.wav", false);
  general::explosion = AllouerSon("Armes/Explosion.wav", false);
}

// ---------------------------------------------------------------- steps 8 and 9: body and arm strips
const char* const DOSSIERS[2][2] = {{"Hommes/Blanc/", "Hommes/Noir/"}, {"Femmes/Blanc/", "Femmes/Noir/"}};

Partie* bande(const std::string& nom) { return Partie::AllouerPartie(nom.c_str()); }

// A new strip made of `n` copies of frame k of `source`; null when the source has no such frame.
Partie* bande_composee(Partie* source, int k, int n) {
  if (!source || k >= source->relever_nb_frame()) return nullptr;
  Partie* p = new Partie();
  for (int i = 0; i < n; ++i) p->ChangerImage(source->ReleverNoms(k), i);
  return p;
}

void charger_corps() {
  for (int s = 0; s < 2; ++s)
    for (int c = 0; c < 2; ++c) {
      const std::string d = DOSSIERS[s][c];
      Partie** slots = BCorps[s][c];
      Partie* run = bande(d + "run");
      for (int i = 0; i < 20; ++i) slots[i] = run;
      slots[2] = slots[8] = bande(d + "discret");
      if (Partie* arret = bande_composee(run, 4, 3)) slots[3] = slots[13] = arret;
      if (Partie* pose = bande_composee(run, 4, 1)) slots[6] = slots[9] = slots[11] = slots[12] = pose;
      slots[4] = slots[5] = bande(d + "saut");
      slots[7] = bande(d + "die");
      slots[14] = bande(d + "ejecte");
      if (slots[14])
        for (int k = 1; k <= 3; ++k) slots[14]->ChangerImage(slots[14]->ReleverNoms(0), k);
      // The dark female set lies down with the light female strip.
      slots[15] = bande(s == 1 && c == 1 ? std::string("Femmes/Blanc/couche") : d + "couche");
      if (s == 0) slots[16] = bande(d + "couche");
    }
  for (int k = 1; k <= 4; ++k) AllouerImage(("Explosion/" + std::to_string(k) + ".png").c_str(), 0, false);
}

void charger_bras() {
  std::memset(BBras, 0, sizeof BBras);
  for (int s = 0; s < 2; ++s)
    for (int c = 0; c < 2; ++c) {
      const std::string a = std::string(DOSSIERS[s][c]) + "Bras/";
      Partie* cc = bande(a + "cc");
      Partie* projectile = bande(a + "projectile");
      for (Partie* p : {cc, projectile})
        if (p) p->ChangerImage(p->ReleverNoms(1), 2);
      Partie* gun = bande(a + "gun");
      Partie* hrifle = bande(a + "hrifle");
      Partie* riflei = bande(a + "riflei");
      Partie* rifle = bande(a + "rifle");
      for (int r = 0; r < 2; ++r) {
        BBras[s][c][r][0] = gun;
        BBras[s][c][r][1] = r == 0 ? riflei : rifle;
        BBras[s][c][r][2] = hrifle;
        BBras[s][c][r][3] = cc;
        BBras[s][c][r][4] = projectile;
      }
    }
}

// ---------------------------------------------------------------- logos
// Logos are faded with per-surface alpha, which needs a surface without per-pixel alpha.
SDL_Surface* charger_logo(const char* nom) {
  SDL_Surface* brut = IMG_Load(nom);
  if (!brut || !SDL_GetVideoSurface()) return brut;
  SDL_Surface* s = FormatEcran(brut);
  if (!s) return brut;
  SDL_FreeSurface(brut);
  return s;
}

void dessiner_fond() {
  if (general::ecran) SDL_FillRect(general::ecran, nullptr, SDL_MapRGB(general::ecran->format, 180, 20, 20));
}
void poser(SDL_Surface* logo) {
  if (!logo || !general::ecran) return;
  // Faded by its surface alpha: BlitImage blends the rows as SDL does, without SDL's slow loop.
  BlitImage(logo, general::ecran, SDL_Rect{0, 0, 0, 0});
}
void montrer_etape() {
  if (general::ecran) platform::flip(general::ecran);
  platform::delay(1);
}

// The background, then the logos in turn; row by row when they are plain screen-format pictures
// (the same pixels, each screen row drawn while it is in the cache).
void composer(SDL_Surface* dessous, SDL_Surface* dessus) {
  SDL_Surface* const couches[2] = {dessous, dessus};
  if (general::ecran && dessous != dessus &&
      RemplirEtPoser(general::ecran, SDL_MapRGB(general::ecran->format, 180, 20, 20), couches, 2))
    return;
  dessiner_fond();
  poser(dessous);
  poser(dessus);
}

// Alpha 0, 10, ... 250 over the previous logo (left at its last alpha).
void fondu_entree(SDL_Surface* logo, SDL_Surface* precedent) {
  for (int a = 0; a <= 250; a += 10) {
    if (logo == precedent) {
      // One picture under itself: drawn first at its old alpha, then at the new one.
      dessiner_fond();
      poser(precedent);
      if (logo) SDL_SetAlpha(logo, SDL_SRCALPHA, static_cast<Uint8>(a));
      poser(logo);
    } else {
      if (logo) SDL_SetAlpha(logo, SDL_SRCALPHA, static_cast<Uint8>(a));
      composer(precedent, logo);
    }
    montrer_etape();
  }
}
// 255 (alpha unchanged), then 245, 235, ... 135.
void fondu_sortie(SDL_Surface* logo) {
  for (int a = 255; a >= 135; a -= 10) {
    if (logo && a != 255) SDL_SetAlpha(logo, SDL_SRCALPHA, static_cast<Uint8>(a));
    composer(nullptr, logo);
    montrer_etape();
  }
}
void liberer(SDL_Surface*& s) {
  if (s) SDL_FreeSurface(s);
  s = nullptr;
}
void palette(void (*h)(char*), const char* nom) {
  if (h) h(TXT(nom));
}
}  // namespace

// ---------------------------------------------------------------- text
namespace {
void (*g_ecoute_textes)(const char*) = nullptr;
}
void EcouterTextes(void (*ecoute)(const char* texte)) { g_ecoute_textes = ecoute; }

SDL_Surface* RendreTexte(TTF_Font* police, const char* texte, SDL_Color couleur) {
  if (!police || !texte || !texte[0]) return nullptr;
  if (g_ecoute_textes) g_ecoute_textes(texte);
  return TTF_RenderText_Solid(police, texte, couleur);
}
SDL_Surface* RendreTexte(const char* texte, SDL_Color couleur) {
  return RendreTexte(general::Police, texte, couleur);
}

// ---------------------------------------------------------------- start-up
bool initialisation() {
  remplir_noms_touches();
  remplir_ancrages();
  remplir_tirs();
  remplir_repertoires();
  if (!ouvrir_fenetre()) return false;
  charger_sons();
  charger_corps();
  charger_bras();
  general::nom_cine_fin_de_map = "khhio";
  general::nom_map = "map";
  general::nom_fond = "fond2.png";
  general::nom_sol = "base.png";
  general::nom_cine_debut_de_map = "Queno";
  return true;
}

int Logos(void*) {
  using namespace demarrage;
  SDL_Surface* logo0 = charger_logo("Logo0.png");
  fondu_entree(logo0, nullptr);
  appeler(InitierPersos);
  fondu_sortie(logo0);

  SDL_Surface* logo1 = charger_logo("Logo1.png");
  fondu_entree(logo1, logo0);
  palette(Reference_Objet_cle, "Ascenseur.png");
  palette(Reference_Objet_cle, "Debut.png");
  palette(Reference_Objet_cle, "Fin.png");
  palette(Reference_Objet_cle, "cc-allie.png");
  palette(Reference_Objet_cle, "cc-neutre.png");
  palette(Reference_Objet_cle, "cc-ennemi.png");
  palette(Reference_Cible, "defendre.png");
  palette(Reference_Cible, "detruire.png");
  palette(Reference_Objet_cle, "b-ascenseur.png");
  palette(Reference_Objet_cle, "eau.png");
  fondu_sortie(logo1);

  SDL_Surface* logo2 = charger_logo("Logo2.png");
  fondu_entree(logo2, logo1);
  appeler(LectureObjets);
  appeler(LectureObjets_Destructibles);
  appeler(LectureObstacles);
  appeler(LectureOmbres);
  appeler(LectureVehiculesTerrestres);
  fondu_sortie(logo2);

  SDL_Surface* logo3 = charger_logo("Logo3.png");
  liberer(logo1);
  fondu_entree(logo3, logo2);
  appeler(LectureVehiculesAeriens);
  appeler(LectureVehiculesPolyvalents);
  appeler(LecturePersos);
  appeler(LectureObjetsAnimes);
  fondu_sortie(logo3);
  liberer(logo2);
  liberer(logo3);
  liberer(logo0);
  return 0;
}

int demarrage::lancer() {
  if (NettoyerTemporaires) NettoyerTemporaires();
  replay::PreparerJeu();  // levels write their replays; the oldest ones go
  if (!initialisation()) return 1;
  appeler(InitialiserMappeur);
  if (general::ecran) platform::flip(general::ecran);
  appeler(ChargerAssign);
  appeler(ChargerManette);
  Logos(nullptr);
  if (PlacerCurseur) PlacerCurseur(general::event.motion.x, general::event.motion.y);
  if (!replay::DemandeAuDemarrage().empty()) return replay::RegarderFichier(replay::DemandeAuDemarrage());
  appeler(EcranTitre);
  return 0;
}
