// A tiny game world for the fuzz targets of the map, character and catalog readers: a headless
// screen, soldier body strips and an arsenal (so map soldiers can be built), a palette holding
// entries of every category, and a way to empty the world again after every input so that
// nothing accumulates from one input to the next.
//
// Everything is drawn on the spot into the fuzzer's private working folder, in memory (BMP
// pictures under the names the game looks for: the image loader recognises them by their
// content). The pictures the world asks for and the fixture lacks are noted as missing by the
// image cache after the first input, so later inputs do not look for them again.
#ifndef ORVANTIS_FUZZ_MONDE_H
#define ORVANTIS_FUZZ_MONDE_H

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Armes.h"
#include "Ascenseur.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Mapping.h"
#include "Ombre.h"
#include "Partie.h"
#include "Tramer.h"
#include "Vehicules.h"
#include "cc.h"
#include "eau.h"
#include "fuzz/FuzzSupport.h"

namespace fuzzmonde {

inline void parents(const std::string& rel) {
  std::filesystem::path p(rel);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

inline void image(const std::string& rel, int w, int h, Uint32 couleur = 0x808080) {
  parents(rel);
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  if (!s) return;
  SDL_FillRect(s, nullptr, couleur);
  SDL_SaveBMP(s, rel.c_str());
  SDL_FreeSurface(s);
}

inline void octets(const std::string& rel, const std::string& contenu) {
  parents(rel);
  if (std::FILE* f = std::fopen(rel.c_str(), "wb")) {
    std::fwrite(contenu.data(), 1, contenu.size(), f);
    std::fclose(f);
  }
}

// A 23-byte character file: sex, skin, weapons, clothing, sleeves, life, Wex, side.
inline void personnage(const std::string& nom, int sexe, int arme, int camp) {
  std::string o(23, '\0');
  o[0] = static_cast<char>(sexe);
  o[2] = static_cast<char>(arme);
  o[18] = 100;
  o[22] = static_cast<char>(camp);
  octets(nom, o);
}

inline void ecran() {
  if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) SDL_Init(SDL_INIT_VIDEO);
  general::ecran = SDL_GetVideoSurface();
  if (!general::ecran) general::ecran = SDL_SetVideoMode(960, 544, 32, SDL_SWSURFACE);
}

inline Partie* bande(const std::string& nom, int n, int w, int h) {
  for (int k = 1; k <= n; ++k) image(nom + std::to_string(k) + ".png", w, h, 0x4060A0u + 8u * k);
  return Partie::AllouerPartie(nom.c_str());
}

// Body and arm strips, the twelve main weapons, blades, thrown weapons and auras, and a few
// clothing elements of each sex: what a soldier is built from. Once per process.
inline void soldats() {
  static bool fait = false;
  if (fait) return;
  fait = true;
  image("default.png", 8, 8, 0xFF00FF);
  Partie* run = bande("fz-soldat/run", 5, 30, 30);
  Partie* die = bande("fz-soldat/die", 3, 30, 30);
  Partie* ejecte = bande("fz-soldat/ejecte", 4, 30, 30);
  Partie* bras = bande("fz-soldat/bras", 3, 12, 4);
  for (int s = 0; s < 2; ++s)
    for (int c = 0; c < 2; ++c) {
      for (int j = 0; j < 20; ++j) BCorps[s][c][j] = run;
      BCorps[s][c][7] = die;
      BCorps[s][c][14] = ejecte;
      for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 5; ++k) BBras[s][c][r][k] = bras;
    }
  static const int decalages[2][3] = {{15, 37, 84}, {15, 37, 58}};
  for (int s = 0; s < 2; ++s)
    for (int p = 0; p < 3; ++p) {
      general::decalages_y[s][p] = decalages[s][p];
      for (int k = 0; k < 3; ++k)
        general::pos_bras[s][p][k] = {static_cast<Sint16>(10 + k), static_cast<Sint16>(5 + 5 * p), 0, 0};
    }
  general::pos_epaule[0] = {3, 8, 0, 0};
  general::pos_epaule[1] = {4, 8, 0, 0};
  // A weapon picture (turned with the arms) and a three-frame blade strip.
  image("Armes/fz-arme/fz-arme.png", 20, 6);
  for (int k = 1; k <= 3; ++k) image("Armes/fz-lame/" + std::to_string(k) + ".png", 16, 4);
  for (int i = 0; i < 12; ++i) {
    Armes* a = new Armes("fz-arme", static_cast<short>(i == 2 ? 2 : (i >= 8 ? 0 : 1)), 10, 80, 50, 30, 90,
                         1000, i == 3);
    a->id = static_cast<short>(i);
    ArmesPrincipales[i] = Element::ArmesPrincipales[i] = a;
  }
  for (int i = 0; i < 5; ++i) Melee[i] = Element::ArmesMelee[i] = new Katana(P_char("fz-lame/"), 20);
  for (int i = 0; i < 4; ++i) Projectiles[i] = Element::Projectile[i] = new Grenade();
  for (int i = 0; i < 3; ++i) Element::Auras[i] = new Aura("fz-aura", static_cast<short>(6 + i));
  Inventaire = new Armes*[2];
  Inventaire[0] = Inventaire[1] = nullptr;
  // The clothing strip names of every layer ("/Haut-1/run", ...), as the start-up sets them.
  static const char* const couches[11] = {"/Bas-1/",   "/Bas-2/",  "/Bas-3/", "/Haut-1/",
                                          "/Haut-2/",  "/Poches/", "/Cou/",   "/Lunettes/",
                                          "/Cheveux/", "/Yeux/",   "/Casque/"};
  static const char* const mouvements[][2] = {{"run", nullptr},   {"saut", nullptr},    {"saut", nullptr},
                                              {"die", nullptr},   {"discret", nullptr}, {"ejecte", nullptr},
                                              {"couche", nullptr}};
  static const int cases[] = {0, 4, 5, 7, 8, 14, 15};
  static std::vector<std::string> noms_couches;
  noms_couches.reserve(11 * 7);
  for (int j = 0; j < 11; ++j)
    for (int m = 0; m < 7; ++m)
      if (!RepertoiresPersos[j][cases[m]]) {
        noms_couches.push_back(std::string(couches[j]) + mouvements[m][0]);
        RepertoiresPersos[j][cases[m]] = const_cast<char*>(noms_couches.back().c_str());
      }
  // "None" and two dressed elements of each sex: a jacket (a run strip of three frames and a
  // death strip of two) and sleeves (arm strips of every kind, two-frame melee and throw strips
  // that the soldier completes to three).
  for (int s = 0; s < 2; ++s) {
    const std::string dossier = s ? "Femmes/" : "Hommes/";
    for (int k = 1; k <= 3; ++k) image(dossier + "veste/Haut-1/run" + std::to_string(k) + ".png", 30, 30);
    for (int k = 1; k <= 2; ++k) image(dossier + "veste/Haut-1/die" + std::to_string(k) + ".png", 30, 30);
    for (const char* b : {"gun", "rifle", "riflei", "hrifle"})
      image(dossier + "manches/Bras/" + b + "1.png", 12, 4);
    for (const char* b : {"cc", "projectile"})
      for (int k = 1; k <= 2; ++k) image(dossier + "manches/Bras/" + b + std::to_string(k) + ".png", 12, 4);
    new Element("Aucun", s);
    new Element("veste", s);
    new Element("manches", s);
  }
  general::effectifs_map[0] = general::effectifs_map[1] = 50;
}

// Empties the world: soldiers, vehicles and table objects are deleted (the table owns only its
// Tas objects; what the map reader made and left in the table is deleted here).
inline void viderMonde() {
  std::vector<Mapping*> a_effacer;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* m = Mapping::Objets[i];
    if (!m || Mapping::est_emplacement_libre(m) || m->Tas) continue;
    if (dynamic_cast<Tramer*>(m) || dynamic_cast<Vehicule*>(m)) continue;
    a_effacer.push_back(m);
  }
  general::debut_partie = false;
  Tramer::ReinitialiserMap();
  general::debut_partie = true;
  for (Mapping* m : a_effacer) delete m;
  Ascenseur::nb_ascenseurs = 0;
  Eau::nb_eaux = 0;
  cc::nb_cc = 0;
}

// A palette with entries of every category, made from a fixture tree (each a picture or a
// character file that exists, plus one of each that names nothing).
inline void palette() {
  ViderPalette();
  image("Obstacles/mur.png", 20, 10);
  new Reference_Obstacle("Obstacles/mur.png");
  new Reference_Obstacle("Obstacles/absent.png");
  image("Objets/caisse.png", 12, 12);
  image("Ombres/caisse.png", 12, 4);
  new Reference_Objet("caisse.png");
  new Reference_Objet("absent.png");
  image("Objets_destructibles/baril/intact.png", 10, 14);
  image("Objets_destructibles/baril/detruit.png", 10, 6);
  new Reference_ObjetDestructible("baril");
  image("Objets_Animes/flamme1.png", 8, 8);
  image("Objets_Animes/flamme2.png", 8, 8);
  new Reference_Objet_Animes("flamme");
  {
    Ombre o("caisse.png", general::origine);
    new Reference_Ombre(o);
  }
  for (const char* n : {"Ascenseur.png", "Debut.png", "Fin.png", "cc-allie.png", "cc-neutre.png",
                        "cc-ennemi.png", "b-ascenseur.png", "eau.png"}) {
    image(std::string("Divers/") + n, 16, 16);
    new Reference_Objet_cle(n);
  }
  image("Divers/defendre.png", 8, 8);
  image("Divers/detruire.png", 8, 8);
  new Reference_Cible("defendre.png");
  new Reference_Cible("detruire.png");
  personnage("fz-ennemi", 0, 0, 1);
  personnage("fz-lourd", 1, 2, 1);
  personnage("fz-allie", 1, 4, 0);
  personnage("Varkon", 0, 0, 0);
  new Reference_Ennemi("fz-ennemi");
  new Reference_Ennemi("fz-lourd");
  new Reference_Allie("fz-allie");
  new Reference_Allie("Varkon");
  // Characters whose file is a device or a pipe (see FuzzSupport.h): they read as missing files.
  new Reference_Ennemi("fz-tube");
  new Reference_Allie("fz-zero");
  for (const char* v :
       {"Vehicules/Terrestres/jeep/", "Vehicules/Aeriens/heli/", "Vehicules/Polyvalents/amphi/"}) {
    image(std::string(v) + "normal.png", 40, 20);
    image(std::string(v) + "die.png", 40, 20);
  }
  new Reference_Vehicules_Terrestres("Vehicules/Terrestres/jeep/");
  new Reference_Vehicules_Aeriens("Vehicules/Aeriens/heli/");
  new Reference_Vehicules_Polyvalents("Vehicules/Polyvalents/amphi/");
}

// The world a target asks for, made once per process before its first input: the working folder,
// the headless screen, then the soldier kit (SOLDATS) and the palette (PALETTE) when asked, in
// that order. True only on that first call, so that the target can note its starting state.
enum Monde { ECRAN = 0, SOLDATS = 1, PALETTE = 2 };
inline bool preparer(int monde) {
  static bool pret = false;
  if (pret) return false;
  pret = true;
  fuzzsupport::initialise();
  ecran();
  if (monde & SOLDATS) soldats();
  if (monde & PALETTE) palette();
  return true;
}

}  // namespace fuzzmonde

#endif
